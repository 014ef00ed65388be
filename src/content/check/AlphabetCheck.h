// The three filler alphabets compiled into the game.
#pragma once

#include "content/check/ContentReport.h"

namespace lexora {

// English a to z; Korean 512 distinct precomposed syllables with the fixed beginning; Japanese
// 71 full-size hiragana and the same in katakana.
void CheckAlphabets(ContentReport& report);

}  // namespace lexora
