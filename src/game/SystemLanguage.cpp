#include "game/SystemLanguage.h"

#include <cstdlib>
#include <string>

#include "platform/device/DeviceServices.h"
#include "platform/device/RuntimeBridge.h"

namespace lexora {

int LanguageIndexFromLocale(std::string_view locale) {
    // The language is the part before the territory, codeset and modifier.
    const size_t end = locale.find_first_of("_.@-");
    std::string lang(locale.substr(0, end));
    for (char& c : lang)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lang == "ko" || lang == "kor") return 1;
    if (lang == "ja" || lang == "jpn") return 2;
    return 0;
}

int SystemLanguageIndex() {
    // The device knows best; without device services (tests, tools) read the locale ourselves.
    if (DeviceServices* device = DeviceServices::Current(); device && device->runtime) {
        switch (device->runtime->Language()) {
            case SystemLanguage::Korean:
                return 1;
            case SystemLanguage::Japanese:
                return 2;
            default:
                return 0;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageIndexFromLocale(value);
    }
    return 0;
}

}  // namespace lexora
