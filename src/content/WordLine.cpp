/*
 * Trims a line from both ends by whole characters, not bytes, since white space such as U+3000
 * takes several bytes in UTF-8. A line of white space alone comes out empty.
 */
#include "content/WordLine.h"

#include <algorithm>

#include "platform/engine/core/Utf8.h"

namespace lexora {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string CleanWordLine(std::string_view line) {
    std::string s(line);
    std::erase(s, '\r');
    size_t begin = 0;
    while (begin < s.size()) {
        size_t next = begin;
        if (!IsWhiteSpace(Utf8::Next(s, next))) break;
        begin = next;
    }
    size_t end = s.size();
    while (end > begin) {
        // Step back to the lead byte of the last character (at most three continuation bytes).
        size_t start = end - 1;
        while (start > begin && end - start < 4 &&
               (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
            --start;
        size_t next = start;
        const char32_t c = Utf8::Next(s, next);
        // The character must end exactly at `end`; otherwise the tail is malformed and stays. For
        // E3 80 80, start moves back two bytes and all three go.
        if (next != end || !IsWhiteSpace(c)) break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

}  // namespace lexora
