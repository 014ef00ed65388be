/*
 * Gives the content checks their file reading, line splitting and text helpers. The comparison
 * helpers work on decoded code points, while AsciiLower works on bytes.
 */
#include "content/check/ContentText.h"
#include "content/Categories.h"

#include <cstdio>

#include "platform/engine/core/Printable.h"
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

// Never returns an empty vector: "" gives one empty line, and "a\n" gives "a" and "". Callers may
// rely on lines[0].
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

std::string Echo(std::string_view text) {
    return Quoted(text, kEchoCharacters);
}

std::string Hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte UTF-8 characters lie outside A to Z, so they pass through unchanged.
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
    // An empty part counts as not contained, although find would match it at 0. Callers turn
    // undecodable text into an empty string, which must not match everything.
    return !part.empty() && text.find(part) != std::u32string_view::npos;
}

bool EndsWith(std::u32string_view text, std::u32string_view tail) {
    // The size test comes first, since the subtraction would wrap for a text shorter than the
    // tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

const char* LanguageName(Language language) {
    return LanguageFolder(language).data();  // the folder names are literals
}

}  // namespace lexora
