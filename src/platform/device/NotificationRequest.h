// One local notification to be delivered later.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/Math.h"

namespace lexora {

struct NotificationRequest {
    int32_t id = 0;
    int64_t delaySeconds = 0;  // from the moment it is sent
    std::string title;
    std::string message;
    std::string tickerText;
    bool sound = true;
    bool vibrate = false;
    bool lights = true;
    std::string smallIcon = "bell";  // one of the scheduler's own icons
    Color smallIconColor{0, 0.5f, 0, 1};
    std::string largeIcon;  // an app resource name, e.g. "app_icon"
    bool repeats = false;
};

}  // namespace lexora
