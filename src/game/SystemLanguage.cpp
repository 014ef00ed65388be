/*
 * Both routes, the device's own answer and a locale name, end in one switch, so they cannot
 * disagree on an index. The environment is read only when device services are absent or hold no
 * runtime.
 */
#include "game/SystemLanguage.h"

#include <cstdlib>

#include "platform/device/DeviceServices.h"
#include "platform/device/RuntimeBridge.h"

namespace lexora {
namespace {

int ToIndex(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Korean:
            return 1;
        case SystemLanguage::Japanese:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

int LanguageIndexFromLocale(std::string_view locale) {
    return ToIndex(SystemLanguageFromLocale(locale));
}

int SystemLanguageIndex() {
    // The device knows best; without device services (tests, tools) read the locale ourselves.
    if (DeviceServices* device = DeviceServices::Current(); device && device->runtime)
        return ToIndex(device->runtime->Language());
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the loop tries the next name.
        if (value && *value) return LanguageIndexFromLocale(value);
    }
    return 0;
}

}  // namespace lexora
