// The size of text when no font can measure it (headless runs, a missing font file): half an em
// per Latin letter, a full em for every other character, lines 1.2 em apart.
#pragma once

#include <string_view>

#include "platform/engine/core/Math.h"

namespace lexora {

class TextEstimate {
  public:
    static float Width(int fontSize, std::string_view run);
    static float LineHeight(int fontSize) { return 1.2f * static_cast<float>(fontSize); }
    // The block of the text's lines (split at line feeds only).
    static Vector2 Block(int fontSize, std::string_view text, float lineSpacing);
};

}  // namespace lexora
