// What the game asks of the phone's runtime besides the other services: which platform this is,
// the system language, the current activity, opening a link and quitting.
#pragma once

#include <string>
#include <string_view>

#include "platform/device/Activity.h"

namespace lexora {

enum class DevicePlatform { Phone, Desktop };

enum class SystemLanguage { Other, Korean, Japanese };

class RuntimeBridge {
  public:
    virtual ~RuntimeBridge() = default;
    virtual DevicePlatform Platform() const = 0;
    virtual SystemLanguage Language() const = 0;
    virtual Activity& CurrentActivity() = 0;
    // Hands the link to the system; a failure is logged, never thrown.
    virtual void OpenUrl(const std::string& url) = 0;
    // Asks the app to end after this frame.
    virtual void Quit() = 0;
};

// "ko_KR.UTF-8" is Korean, "ja_JP" Japanese, anything else (also "C" or empty) Other.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace lexora
