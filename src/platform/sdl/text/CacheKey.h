// Pieces of the text caches' keys, appended to a kept buffer without a temporary string.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <version>

namespace lexora::CacheKey {

// A separator, then the number in plain digits (floats in their shortest exact form).
template <class Number>
void Append(std::string& key, Number value) {
    char digits[32];
    char* end = nullptr;
#if !defined(__cpp_lib_to_chars)
    // A library without floating-point to_chars (the browser build's): the float's bits, which
    // tell sizes apart just as exactly.
    if constexpr (std::is_floating_point_v<Number>) {
        std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint64_t> bits;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        end = std::to_chars(digits, digits + sizeof digits, bits).ptr;
    } else
#endif
    {
        end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    }
    key += '\x1f';
    key.append(digits, end);
}

}  // namespace lexora::CacheKey
