// The running screen of the app on the phone: starts other apps, and runs work on the UI thread.
#pragma once

#include <functional>

#include "platform/device/ApplicationContext.h"
#include "platform/device/Intent.h"

namespace lexora {

class Activity {
  public:
    virtual ~Activity() = default;
    virtual void startActivity(const Intent& intent) = 0;
    // Queues `runnable` for the UI thread; called from the game's thread, returns at once.
    virtual void runOnUiThread(std::function<void()> runnable) = 0;
    virtual ApplicationContext& getApplicationContext() = 0;
};

}  // namespace lexora
