// The system's scheduler of the app's local notifications.
#pragma once

#include "platform/device/NotificationRequest.h"

namespace lexora {

class NotificationScheduler {
  public:
    virtual ~NotificationScheduler() = default;
    virtual void Send(const NotificationRequest& request) = 0;
    // Cancels every notification this app has scheduled.
    virtual void CancelAll() = 0;
};

}  // namespace lexora
