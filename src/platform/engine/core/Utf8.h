// The one UTF-8 codec of the game. Word files, texts and the scene are UTF-8; the board works in
// UTF-16 code units and layout in code points, and all of them decode here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexora {

class Utf8 {
  public:
    // Strict: the whole text or nothing. Rejects stray or missing continuation bytes, overlong
    // forms, encoded surrogates and values beyond U+10FFFF, saying where when asked.
    static std::optional<std::u32string> Decode(std::string_view text,
                                                std::string* error = nullptr);
    // Lenient, for drawing: the code point at `at`, advancing past it; a broken byte reads as
    // U+FFFD and is skipped alone, so one bad byte never hides the rest of a label.
    static char32_t Next(std::string_view text, size_t& at);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);
    // Code points in a valid text.
    static std::optional<size_t> Length(std::string_view text);
};

}  // namespace lexora
