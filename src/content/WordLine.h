// The cleaned form in which a word file's line is tested: every carriage return removed, then
// white space trimmed at both ends. The word loader and the content checker share it.
#pragma once

#include <string>
#include <string_view>

namespace lexora {

std::string CleanWordLine(std::string_view line);

}  // namespace lexora
