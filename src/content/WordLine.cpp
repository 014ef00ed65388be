#include "content/WordLine.h"

#include <algorithm>

namespace lexora {

std::string CleanWordLine(std::string_view line) {
    std::string s(line);
    std::erase(s, '\r');
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; };
    const auto first = std::find_if_not(s.begin(), s.end(), blank);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace lexora
