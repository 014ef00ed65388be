// The cleaned form in which a word file's line is tested: every carriage return removed, then
// white space trimmed at both ends. The word loader and the content checker share it.
#pragma once

#include <string>
#include <string_view>

namespace lexora {

// Unicode white space: the ASCII blanks and controls, NEL, the no-break and typographic spaces,
// the line and paragraph separators and the ideographic space U+3000 that Japanese input
// methods type for a blank. Not U+FEFF, which is a byte-order mark and never trimmed.
bool IsWhiteSpace(char32_t c);

// Trims white space as above, so a word typed with a full-width blank at its end tests (and
// loads) the same as the word without it. Bytes that are not valid UTF-8 stop the trimming.
std::string CleanWordLine(std::string_view line);

}  // namespace lexora
