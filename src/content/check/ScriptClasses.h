// The character classes the content rules speak of: blanks, Hangul syllables, kana, kanji and
// the Latin letters.
#pragma once

#include <string_view>

#include "content/WordLine.h"

namespace lexora {

// What the line format refuses at a line's edges and doubled inside: white space, plus the
// byte-order mark and the zero-width space, which look like nothing and are no letters.
inline bool IsBlank(char32_t c) {
    return IsWhiteSpace(c) || c == 0xFEFF || c == 0x200B;
}
inline bool IsHangulSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}
inline bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x3096;
}
inline bool IsKatakana(char32_t c) {
    return c >= 0x30A1 && c <= 0x30FA;
}
inline bool IsKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005;
}
inline bool IsKana(char32_t c) {
    return IsHiragana(c) || IsKatakana(c) || c == 0x30FC;
}
inline bool IsLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
inline bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
// Small kana are no letters of the filler alphabet; a board's filler holds them only as decoys.
inline bool IsSmallKana(char32_t c) {
    constexpr std::u32string_view small = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return small.find(c) != std::u32string_view::npos;
}

}  // namespace lexora
