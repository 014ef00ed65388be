// Pieces of the text caches' keys, appended to a kept buffer without a temporary string.
#pragma once

#include <charconv>
#include <string>

namespace lexora::CacheKey {

// A separator, then the number in plain digits (floats in their shortest exact form).
template <class Number>
void Append(std::string& key, Number value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    key += '\x1f';
    key.append(digits, end);
}

}  // namespace lexora::CacheKey
