// The font catalog: a damaged fonts.json gives one clear message and keeps nothing.
#include "FuzzInput.h"
#include "platform/sdl/text/FontCatalog.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    FontCatalog fonts;
    std::string error;
    const bool ok = fonts.LoadFromString(std::string(fuzz::AsText(data, size)), "fonts.json", &error);
    if (!ok) {
        fuzz::Require(!error.empty() && error.find('\n') == std::string::npos,
                      "a refusal is one message");
        fuzz::Require(fonts.Fonts().empty(), "a refused catalog keeps nothing");
    } else {
        fonts.Find("regular");
        fonts.Find("no such font");
    }
    return 0;
}
