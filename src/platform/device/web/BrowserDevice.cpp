/*
 * Bridges the device services to the browser through small JavaScript functions: strings cross as
 * UTF-8 pointers, and Apply installs the static methods as hooks in the device options.
 */
#include "platform/device/web/BrowserDevice.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/device/desktop/DesktopDevices.h"

EM_JS(char*, lexora_browser_language, (), {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return stringToNewUTF8(language);
});

EM_JS(int, lexora_browser_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(void, lexora_browser_copy, (const char* text), { LexoraPage.copy(UTF8ToString(text)); });

EM_JS(void, lexora_browser_open, (const char* url), { LexoraPage.open(UTF8ToString(url)); });

namespace lexora {

std::string BrowserDevice::Locale() {
    char* raw = lexora_browser_language();
    std::string locale = raw ? raw : "";
    // stringToNewUTF8 allocates with malloc, so the text is freed here once it has been copied.
    std::free(raw);
    // The browser says "ko-KR" where a desktop's locale says "ko_KR".
    for (char& c : locale)
        if (c == '-') c = '_';
    return locale;
}

bool BrowserDevice::Online() {
    return lexora_browser_online() != 0;
}

void BrowserDevice::Copy(const std::string& text) {
    lexora_browser_copy(text.c_str());
}

void BrowserDevice::OpenTab(const std::string& url) {
    lexora_browser_open(url.c_str());
}

// Overwrites these four options and leaves the rest, so it must run before the services are built
// from them. The hooks are static functions and need no BrowserDevice object.
void BrowserDevice::Apply(DeviceOptions& options) {
    options.locale = Locale();
    options.reachability = &Online;
    options.systemClipboard = &Copy;
    options.linkOpener = &OpenTab;
}

}  // namespace lexora
