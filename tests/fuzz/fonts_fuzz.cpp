// The font catalog: a damaged fonts.json gives one clear message and keeps nothing; what it
// accepts opens, in every style and at any size asked, without a crash.
#include "FuzzInput.h"
#include "platform/sdl/text/FontCatalog.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    FontCatalog fonts;
    std::string error;
    const bool ok =
        fonts.LoadFromString(std::string(fuzz::AsText(data, size)), "fonts.json", &error);
    if (!ok) {
        fuzz::Require(!error.empty() && error.find('\n') == std::string::npos,
                      "a refusal is one message");
        fuzz::Require(fonts.Fonts().empty(), "a refused catalog keeps nothing");
        return 0;
    }
    fonts.Find("regular");
    fonts.Find("no such font");
    const int sizes[] = {1, 16, 200};
    for (const FontFace& f : std::vector<FontFace>(fonts.Fonts()))
        for (FontStyle style :
             {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic})
            for (int px : sizes) {
                TTF_Font* font = fonts.Open(f.name, style, px);
                fuzz::Require(font != nullptr, "a face that loaded opens");
                int w = 0, h = 0;
                TTF_SizeUTF8(font, "Ag", &w, &h);
            }
    return 0;
}
