// Text from outside (a file, a command line) shown in a message: short, and with control
// characters and bytes that are not UTF-8 written as escapes, so a broken or hostile input can
// neither flood a log nor write raw bytes (or a forged second line) to a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lexora {

// At most `maxCharacters` characters, then "…" and the full size in bytes.
std::string Printable(std::string_view text, size_t maxCharacters = 160);
// The same in double quotes: "text", or "text…" (N bytes) when cut.
std::string Quoted(std::string_view text, size_t maxCharacters = 160);

}  // namespace lexora
