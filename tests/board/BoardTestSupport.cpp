/*
 * Supplies filler alphabets and judges finished boards by spelling words over the grid cell by
 * cell. ReadsAlong is the core: it walks one placement and compares letters exactly.
 * ReadableFilterWords tries it from each cell in each direction on a lowercased copy of the grid,
 * so case is ignored there but not in ReadsAlong itself. The functions keep no state and can be
 * called in any order.
 */
#include "board/BoardTestSupport.h"

#include "board/Utf16.h"

namespace lexora::testing {

std::u16string EnglishLetters() {
    return u"abcdefghijklmnopqrstuvwxyz";
}

std::u16string KoreanLetters() {
    std::u16string letters = u"고라니사자호랑이표범치타하에나기린거북조";
    // Syllables follow from U+AC00 upward, and the find skips those already among the first
    // twenty, such as U+ACE0, so no letter appears twice.
    for (char16_t c = 0xAC00; letters.size() < 512; ++c)
        if (letters.find(c) == std::u16string::npos) letters.push_back(c);
    return letters;
}

std::u16string JapaneseLetters() {
    return u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろ"
           u"わをん"
           u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"
           u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロ"
           u"ワヲン"
           u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
}

std::string U8(const std::u16string& text) {
    return Utf16::ToUtf8(text).value_or("<bad UTF-16>");
}

std::u16string WithoutSpaces(const std::u16string& word) {
    std::u16string out;
    for (char16_t c : word)
        if (c != u' ') out.push_back(c);
    return out;
}

bool ReadsAlong(const Board& board, const WordPlacement& placement) {
    const int dr = placement.verticalDirection;
    const int dc = placement.horizontalDirection;
    // A zero step would read the same cell for each letter, so "aa" would match a single a.
    if (dr < -1 || dr > 1 || dc < -1 || dc > 1 || (dr == 0 && dc == 0)) return false;
    for (size_t i = 0; i < placement.word.size(); ++i) {
        const int row = placement.startingPosition.row + static_cast<int>(i) * dr;
        const int col = placement.startingPosition.col + static_cast<int>(i) * dc;
        // Bounds are tested before the grid is indexed. From (0,1) with step (0,-1), the third
        // letter falls on column -1 and the answer is false.
        if (row < 0 || col < 0 || row >= board.rowSize || col >= board.columnSize) return false;
        if (board.boardCharacters[row][col] != placement.word[i]) return false;
    }
    return true;
}

std::vector<std::string> ReadableFilterWords(const Board& shown,
                                             const std::vector<std::u16string>& filterWords) {
    // The player sees capitals: compare Latin letters without case.
    auto lower = [](std::u16string s) {
        for (char16_t& c : s)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        return s;
    };
    // Work on a copy, lowered once here, so the caller's board keeps its capitals.
    Board board = shown;
    for (std::u16string& row : board.boardCharacters) row = lower(row);
    std::vector<std::string> hits;
    for (int row = 0; row < board.rowSize; ++row) {
        for (int col = 0; col < board.columnSize; ++col) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    for (const std::u16string& filter : filterWords) {
                        // ReadsAlong is true for an empty word in bounds or not, as it has no
                        // letter to compare, so an empty filter would be reported at each cell.
                        if (filter.empty()) continue;
                        WordPlacement line{lower(filter), Position(row, col), dr, dc};
                        if (ReadsAlong(board, line)) {
                            // The hit shows the filter as configured, not lowered. One spot can
                            // give several hits: a one-letter filter matches in all eight
                            // directions, and a palindrome from both ends.
                            hits.push_back(U8(filter) + " at (" + std::to_string(row) + "," +
                                           std::to_string(col) + ") step (" + std::to_string(dr) +
                                           "," + std::to_string(dc) + ")");
                        }
                    }
                }
            }
        }
    }
    return hits;
}

int BlankCells(const Board& board) {
    int blanks = 0;
    for (const std::u16string& row : board.boardCharacters)
        for (char16_t c : row) blanks += c == u' ';
    return blanks;
}

}  // namespace lexora::testing
