// A generated puzzle: the grid and the words hidden in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/WordPlacement.h"

namespace lexora {

struct Board {
    std::int32_t rowSize = 0;
    std::int32_t columnSize = 0;
    // The hidden words in placement order, each exactly as configured (spaces kept).
    std::vector<std::u16string> usedWords;
    // Quiz only: the question of each entry of usedWords, at the same index.
    std::vector<std::u16string> usedQuestions;
    // rowSize rows of columnSize characters each; indexed [row][col].
    std::vector<std::u16string> boardCharacters;
    // One entry per hidden word, in placement order.
    std::vector<WordPlacement> wordPlacements;

    bool operator==(const Board&) const = default;
};

}  // namespace lexora
