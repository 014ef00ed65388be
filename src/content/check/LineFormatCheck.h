// The format every line file shares (word files and the filter list): UTF-8 without a byte-order
// mark, no carriage returns, no empty lines, no blanks at the edges, single plain spaces inside.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexora {

// Reports a problem on a line (1-based) under a rule id.
using LineReporter = std::function<void(int line, const char* rule, const std::string& message)>;

// Checks `text` under the rules bom, utf8, carriage-return, empty-line, blank-edge and
// blank-inside, and returns each line's cleaned form (CleanWordLine) decoded; a line that is
// not valid UTF-8 comes back empty, as does an empty one.
std::vector<std::u32string> CheckLineFormat(const std::string& text, const LineReporter& report);

}  // namespace lexora
