/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, giving nullopt rather than
 * partial text when the input is malformed.
 */
#include "board/Utf16.h"

#include <cstdio>

#include "platform/engine/core/Utf8.h"

namespace lexora {

std::optional<std::u16string> Utf16::FromUtf8(std::string_view text, std::string* error) {
    const std::optional<std::u32string> codePoints = Utf8::Decode(text, error);
    if (!codePoints) return std::nullopt;
    std::u16string out;
    out.reserve(codePoints->size());
    for (char32_t cp : *codePoints) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600 here: its high ten bits, 0x3D, give 0xD83D and its low ten,
            // 0x200, give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::optional<std::string> Utf16::ToUtf8(std::u16string_view text, std::string* error) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The length check comes before text[i + 1] is read, so a high surrogate that ends the
        // text falls to the error branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            Utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // Steps over the low half, which the next pass would otherwise report as unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (error) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(unit));
                *error = "Invalid UTF-16 at unit " + std::to_string(i) + ": unpaired surrogate " +
                         hex + ".";
            }
            return std::nullopt;
        } else {
            Utf8::Append(out, unit);
        }
    }
    return out;
}

}  // namespace lexora
