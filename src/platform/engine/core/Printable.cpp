/*
 * Makes outside text fit for a message by walking it one character at a time and copying, escaping
 * or cutting. Escape does the work for both public functions: it checks each sequence with the
 * strict decoder, so what is copied unescaped is valid UTF-8. Printable and Quoted then add the
 * ellipsis and the byte count if something was left out.
 */
#include "platform/engine/core/Printable.h"

#include <cstdio>

#include "platform/engine/core/Utf8.h"

namespace lexora {
namespace {

// Length of the UTF-8 sequence a lead byte announces, 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Covers both control ranges and the Unicode line and paragraph separators, which could break a
// line. Quote and backslash are included so that quoted text can't seem to end early.
bool NeedsEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == U'"' ||
           c == U'\\';
}

void AppendEscape(std::string& out, char32_t c) {
    if (c == U'"' || c == U'\\') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
    } else if (c == U'\t') {
        out += "\\t";
    } else if (c == U'\n') {
        out += "\\n";
    } else if (c == U'\r') {
        out += "\\r";
    } else {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, c < 0x100 ? "\\x%02X" : "\\u%04X",
                      static_cast<unsigned>(c));
        out += buffer;
    }
}

// The escaped text; `cut` tells whether characters were left out.
std::string Escape(std::string_view text, size_t maxCharacters, bool& cut) {
    std::string out;
    size_t shown = 0, at = 0;
    while (at < text.size() && shown < maxCharacters) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        const auto decoded = length && at + length <= text.size()
                                 ? Utf8::Decode(text.substr(at, length))
                                 : std::nullopt;
        // Steps over one byte, not the announced length, so valid text right after a broken lead
        // survives. The two bytes E2 82 alone come out as \xE2\x82 and count as two characters.
        if (!decoded) {
            AppendEscape(out, static_cast<unsigned char>(text[at]));  // a raw byte, as \xNN
            ++at;
        } else {
            const char32_t c = (*decoded)[0];
            if (NeedsEscape(c))
                AppendEscape(out, c);
            else
                out.append(text.substr(at, length));
            at += length;
        }
        // Counts input characters, so a four-character escape still uses up one of the limit.
        ++shown;
    }
    // A text of exactly maxCharacters characters is not cut.
    cut = at < text.size();
    return out;
}

std::string Size(std::string_view text) {
    return " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string Printable(std::string_view text, size_t maxCharacters) {
    bool cut = false;
    std::string out = Escape(text, maxCharacters, cut);
    return cut ? out + "…" + Size(text) : out;
}

std::string Quoted(std::string_view text, size_t maxCharacters) {
    bool cut = false;
    const std::string out = Escape(text, maxCharacters, cut);
    return cut ? "\"" + out + "…\"" + Size(text) : "\"" + out + "\"";
}

}  // namespace lexora
