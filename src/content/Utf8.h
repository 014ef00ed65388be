#pragma once

// Small UTF-8 helpers for the content: the word files and compiled texts are UTF-8, the board
// works in UTF-16 code units, and every length rule counts characters (code points).

#include <optional>
#include <string>
#include <string_view>

namespace lexora {

// Decodes strict UTF-8 (no overlong forms, no surrogates); nullopt on the first bad byte.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// Number of code points, or nullopt when the text is not valid UTF-8.
std::optional<size_t> Utf8Length(std::string_view text);

std::string EncodeUtf8(std::u32string_view text);

// Code points above U+FFFF become surrogate pairs; invalid UTF-8 gives an empty string.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace lexora
