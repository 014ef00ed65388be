// Reading content files and quoting their text in messages, shared by every content check.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/Language.h"

namespace lexora {

// Far above any word file, quiz source or filter list; a bigger file is refused, not read.
inline constexpr size_t kMaxContentFileBytes = 4 * 1024 * 1024;
// Characters of a quoted text that a message shows before it cuts the rest off: more than the
// longest quiz question, far less than a runaway line.
inline constexpr size_t kEchoCharacters = 160;

struct ContentFile {
    bool ok = false;
    bool missing = false;  // nothing at the path (as opposed to something unreadable there)
    std::string text;      // the whole file when ok
    std::string why;       // "no such file", "not a regular file", "larger than …"
    // "missing-file" or "unreadable-file", the rule a failed read is reported under.
    const char* Rule() const { return missing ? "missing-file" : "unreadable-file"; }
};

// Reads a regular file of at most kMaxContentFileBytes. A directory, FIFO or device is refused
// without blocking, so a stray special file can neither hang the check nor pass for empty.
ContentFile ReadContentFile(const std::filesystem::path& file);

// Split at every line feed, as the loader does: a final line feed leaves an empty last line.
std::vector<std::string> SplitLines(const std::string& text);

// The text in double quotes for a message: at most kEchoCharacters characters, then "…" and the
// full size; control characters and bytes that are not UTF-8 are written as escapes, so a broken
// line can neither flood the output nor write raw bytes to the terminal.
std::string Echo(std::string_view text);

// "U+30FC"
std::string Hex(char32_t codePoint);

// A to Z lowered, everything else as it is (the loader's case rule for filter words).
std::string AsciiLower(std::string_view text);

std::u32string WithoutSpaces(std::u32string_view text);
bool Contains(std::u32string_view text, std::u32string_view part);
bool EndsWith(std::u32string_view text, std::u32string_view tail);

// "eng", "kor" or "jpn", for summary lines.
const char* LanguageName(Language language);

}  // namespace lexora
