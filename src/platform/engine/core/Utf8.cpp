/*
 * Converts between UTF-8 bytes and code points. DecodeOne holds the validity rules for both
 * readers: Decode stops at its first failure and reports the byte offset, while Next substitutes
 * U+FFFD and moves on. Append is the writing side, and Encode calls it for each code point. Length
 * runs a full Decode, so it allocates and fails on the same input.
 */
#include "platform/engine/core/Utf8.h"

#include <cstdio>

namespace lexora {
namespace {

// The digits are a minimum width, padded with zeros. Callers that want the U+ form drop the
// leading "0x" with substr(2).
std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// One code point at `i`: its length in bytes, or 0 with the reason.
size_t DecodeOne(std::string_view text, size_t i, char32_t& cp, std::string* why) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t length;
    char32_t smallest;
    // Each mask keeps the payload bits of the lead, and smallest is the first value that needs
    // this length. C0 and C1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        if (why)
            *why = IsContinuation(lead)
                       ? "continuation byte " + Hex(lead, 2) + " without a lead byte."
                       : "byte " + Hex(lead, 2) + " never occurs in UTF-8.";
        return 0;
    }
    // The bounds test comes before the read. For C3 A9 the lead gives 3, then 3 << 6 | 0x29 makes
    // 0xE9.
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i + k]))) {
            if (why) *why = "sequence of " + std::to_string(length) + " bytes is cut short.";
            return 0;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // E0 80 80 has the right shape but yields 0, below 0x800, so it is refused.
    if (cp < smallest) {
        if (why) *why = "overlong form of U+" + Hex(cp, 4).substr(2) + ".";
        return 0;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        if (why) *why = "encoded surrogate U+" + Hex(cp, 4).substr(2) + ".";
        return 0;
    }
    // Still possible with an F4 lead: F4 90 80 80 gives 0x110000.
    if (cp > 0x10FFFF) {
        if (why) *why = "value beyond U+10FFFF.";
        return 0;
    }
    return length;
}

}  // namespace

std::optional<std::u32string> Utf8::Decode(std::string_view text, std::string* error) {
    std::u32string out;
    // Enough for any input, since a code point takes at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::string why;
        const size_t n = DecodeOne(text, i, cp, error ? &why : nullptr);
        if (n == 0) {
            if (error) *error = "Invalid UTF-8 at byte " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Needs at < text.size(), as the lead byte is read unchecked. It moves at least one byte on, so a
// loop over the text ends.
char32_t Utf8::Next(std::string_view text, size_t& at) {
    char32_t cp = 0;
    const size_t n = DecodeOne(text, at, cp, nullptr);
    at += n == 0 ? 1 : n;
    return n == 0 ? U'\uFFFD' : cp;
}

// The ranges pick the shortest form. U+20AC takes the three-byte branch: 2 goes into E2, 2 into 82
// and 0x2C into AC.
void Utf8::Append(std::string& out, char32_t cp) {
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

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

std::optional<size_t> Utf8::Length(std::string_view text) {
    const auto decoded = Decode(text);
    if (!decoded) return std::nullopt;
    return decoded->size();
}

}  // namespace lexora
