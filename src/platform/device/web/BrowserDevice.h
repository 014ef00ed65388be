// What the browser gives the device services in place of the desktop's: the language it is set
// to, whether it is online, its clipboard (with a fallback where the clipboard API is refused) and
// new tabs for links. The page's script (app/web/lexora-page.js) does the browser's part.
#pragma once

#include <string>

namespace lexora {

struct DeviceOptions;

class BrowserDevice {
  public:
    // The browser's first language as a locale name ("ko_KR"); empty when it tells none.
    static std::string Locale();
    static bool Online();
    static void Copy(const std::string& text);
    // In a new tab; a tab the browser refuses becomes a link on the page to tap.
    static void OpenTab(const std::string& url);

    // Points the desktop services' hooks at the browser: locale, reachability, clipboard, links.
    static void Apply(DeviceOptions& options);
};

}  // namespace lexora
