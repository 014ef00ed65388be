// Breaks a label's text into lines: at every line feed, and, when wrapping inside a width, between
// words for English and between characters for Korean and Japanese. A word wider than the whole
// line is broken between its letters. Closing punctuation never starts a line and opening
// punctuation never ends one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora {

struct TextLine {
    std::string text;
    float width = 0;
};

class TextLayout {
  public:
    // Width of a run of text in layout units.
    using MeasureFn = std::function<float(std::string_view)>;

    // wrapWidth <= 0: no wrapping, only line feeds.
    static std::vector<TextLine> BreakLines(std::string_view text, float wrapWidth,
                                            const MeasureFn& measure);

    // Letters of scripts that break between any two characters (Hangul, kana, ideographs,
    // full-width forms).
    static bool IsCharacterBreaking(char32_t c);
};

}  // namespace lexora
