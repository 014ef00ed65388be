#include "content/check/ContentText.h"

#include <cstdio>

#include "platform/engine/core/Utf8.h"
#include "platform/engine/io/AtomicFile.h"

namespace lexora {

ContentFile ReadContentFile(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file, kMaxContentFileBytes);
    ContentFile out;
    out.ok = read.Ok();
    out.missing = read.status == FileRead::Status::Missing;
    out.text = std::move(read.text);
    out.why = out.missing ? "no such file" : read.error;
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

namespace {

// Length of the UTF-8 sequence a lead byte announces, 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool NeedsEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == U'"' ||
           c == U'\\';
}

void AppendEscape(std::string& out, char32_t c) {
    char buffer[16];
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
        std::snprintf(buffer, sizeof buffer, c < 0x100 ? "\\x%02X" : "\\u%04X",
                      static_cast<unsigned>(c));
        out += buffer;
    }
}

}  // namespace

std::string Echo(std::string_view text) {
    std::string out = "\"";
    size_t shown = 0;
    size_t at = 0;
    while (at < text.size() && shown < kEchoCharacters) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        const auto decoded = length && at + length <= text.size()
                                 ? Utf8::Decode(text.substr(at, length))
                                 : std::nullopt;
        if (!decoded) {
            AppendEscape(out, static_cast<unsigned char>(text[at]));  // a raw byte, shown as \xNN
            ++at;
        } else {
            const char32_t c = (*decoded)[0];
            if (NeedsEscape(c)) {
                AppendEscape(out, c);
            } else {
                out.append(text.substr(at, length));
            }
            at += length;
        }
        ++shown;
    }
    out += "\"";
    if (at < text.size()) {
        out.insert(out.size() - 1, "…");
        out += " (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

std::string Hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::u32string WithoutSpaces(std::u32string_view text) {
    std::u32string out;
    for (const char32_t c : text) {
        if (c != U' ') out.push_back(c);
    }
    return out;
}

bool Contains(std::u32string_view text, std::u32string_view part) {
    return !part.empty() && text.find(part) != std::u32string_view::npos;
}

bool EndsWith(std::u32string_view text, std::u32string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

const char* LanguageName(int language) {
    return language == 1 ? "kor" : language == 2 ? "jpn" : "eng";
}

}  // namespace lexora
