// The words hidden on a board with the cells they run between, and which of them the player has
// not found: what a board that ran out of time shows as missed, and where a Classic hint points.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Position.h"

namespace lexora {

struct HiddenWord {
    std::string word;      // as written in usedWords (UTF-8, spaces kept)
    std::string question;  // the Quiz question of the word; empty outside the Quiz
    Position first;        // the cell of the word's first letter
    Position last;         // the cell of its last letter
};

// Every placed word, in usedWords order (the order the word list shows them in).
std::vector<HiddenWord> HiddenWords(const Board& board);

// The placed words whose spaceless form is not in `found`, in usedWords order.
std::vector<HiddenWord> UnfoundWords(const Board& board,
                                     const std::set<std::string, std::less<>>& found);

}  // namespace lexora
