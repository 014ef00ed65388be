// The board layer's one bridge between the game's UTF-8 text and the grid's UTF-16 code units.
// Bad input is rejected with a message naming the first bad byte or unit; nothing is guessed or
// replaced, so a broken word file never turns into letters nobody wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexora {

class Utf16 {
  public:
    // Decodes UTF-8. Rejects stray or missing continuation bytes, overlong forms, encoded
    // surrogates and values beyond U+10FFFF. On failure returns nothing and, when asked, the
    // reason.
    static std::optional<std::u16string> FromUtf8(std::string_view text,
                                                  std::string* error = nullptr);

    // Encodes UTF-16 as UTF-8. Rejects a surrogate that is not part of a pair.
    static std::optional<std::string> ToUtf8(std::u16string_view text,
                                             std::string* error = nullptr);
};

}  // namespace lexora
