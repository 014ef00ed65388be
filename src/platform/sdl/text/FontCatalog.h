// The logical fonts of assets/fonts.json and the open font faces behind them.
//
//   { "package": "fonts-noto-cjk",
//     "fonts": { "regular": { "file": ".../NotoSansCJK-Regular.ttc", "face": 1, "bold": "bold" },
//                "bold":    { "file": ".../NotoSansCJK-Bold.ttc", "face": 1, "bold": "bold" } } }
//
// "bold" names the font used for the bold style (a bold font names itself); without one, bold is
// synthesised. "package" (at the top or per font) names the Debian package that installs the
// files, for the message when a file is missing.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/ui/Text.h"

namespace lexora {

struct FontFace {
    std::string name;
    std::string file;
    int face = 0;
    std::string bold;  // logical font for the bold style, empty = synthesised
    std::string package;
};

class FontCatalog {
  public:
    FontCatalog();
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // Reads the catalog and checks that every font file exists and that each face named opens.
    // On failure nothing is kept and `error` holds one message naming the file and the package
    // that provides it.
    bool Load(const std::filesystem::path& file, std::string* error);
    bool LoadFromString(const std::string& json, const std::string& fileName, std::string* error);

    // The font for a logical name, "regular" for an unknown one (with one warning per name).
    const FontFace* Find(const std::string& name);
    const std::vector<FontFace>& Fonts() const { return fonts; }

    // An open face at a pixel size for a style, or null. Kept open for reuse (a bounded number);
    // one face serves every size, so it is at this size only until the next Open.
    TTF_Font* Open(const std::string& name, FontStyle style, int pixelSize);

    // The checkout's assets/fonts.json, for tests and benchmarks (the app names its own).
    static std::filesystem::path DefaultFile();

  private:
    struct OpenFace {
        std::string key;
        TTF_Font* font;
        int pixelSize;  // the size it is set to now
    };
    void CloseAll();

    std::vector<FontFace> fonts;
    std::vector<std::string> warnedNames;
    std::list<OpenFace> open;  // most recently used first
    bool ttfReady = false;
};

}  // namespace lexora
