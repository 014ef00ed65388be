/*
 * Guesses text size from character counts alone: Block splits at line feeds, takes the widest line
 * from Width and multiplies the line count by the line height.
 */
#include "platform/engine/ui/TextEstimate.h"

#include <algorithm>

#include "platform/engine/core/Utf8.h"

namespace lexora {

float TextEstimate::Width(int fontSize, std::string_view run) {
    float w = 0;
    for (size_t at = 0; at < run.size();) {
        const char32_t c = Utf8::Next(run, at);
        w += (c < 0x80 ? 0.55f : 1.0f) * static_cast<float>(fontSize);
    }
    return w;
}

Vector2 TextEstimate::Block(int fontSize, std::string_view text, float lineSpacing) {
    float widest = 0;
    int lines = 0;
    for (size_t start = 0;; ++lines) {
        const size_t end = text.find('\n', start);
        widest = std::max(widest, Width(fontSize, text.substr(start, end - start)));
        if (end == std::string_view::npos) {
            // The last line has no line feed to end it, so it is counted here; empty text still
            // makes one line.
            ++lines;
            break;
        }
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * LineHeight(fontSize) * lineSpacing};
}

}  // namespace lexora
