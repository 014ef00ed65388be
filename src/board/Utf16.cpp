#include "board/Utf16.h"

#include <cstdint>
#include <cstdio>

namespace lexora {
namespace {

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

template <class T>
std::optional<T> Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> Utf16::FromUtf8(std::string_view text, std::string* error) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        size_t length;
        char32_t cp;
        char32_t smallest;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07, smallest = 0x10000;
        } else if (IsContinuation(lead)) {
            return Fail<std::u16string>(error, "Invalid UTF-8 at byte " + std::to_string(i) +
                                                   ": continuation byte " + Hex(lead, 2) +
                                                   " without a lead byte.");
        } else {
            return Fail<std::u16string>(error, "Invalid UTF-8 at byte " + std::to_string(i) +
                                                   ": byte " + Hex(lead, 2) +
                                                   " never occurs in UTF-8.");
        }
        for (size_t k = 1; k < length; ++k) {
            if (i + k >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i + k]))) {
                return Fail<std::u16string>(error, "Invalid UTF-8 at byte " + std::to_string(i) +
                                                       ": sequence of " + std::to_string(length) +
                                                       " bytes is cut short.");
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (cp < smallest) {
            return Fail<std::u16string>(error, "Invalid UTF-8 at byte " + std::to_string(i) +
                                                   ": overlong form of U+" + Hex(cp, 4).substr(2) +
                                                   ".");
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            return Fail<std::u16string>(error, "Invalid UTF-8 at byte " + std::to_string(i) +
                                                   ": encoded surrogate U+" + Hex(cp, 4).substr(2) +
                                                   ".");
        }
        if (cp > 0x10FFFF) {
            return Fail<std::u16string>(
                error, "Invalid UTF-8 at byte " + std::to_string(i) + ": value beyond U+10FFFF.");
        }
        AppendUtf16(out, cp);
        i += length;
    }
    return out;
}

std::optional<std::string> Utf16::ToUtf8(std::u16string_view text, std::string* error) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return Fail<std::string>(error, "Invalid UTF-16 at unit " + std::to_string(i) +
                                                ": unpaired surrogate " + Hex(unit, 4) + ".");
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace lexora
