#pragma once

// The letters a board's empty cells are filled from: the game language's alphabet, and every
// letter of the board's words that the alphabet lacks (a small kana, the long-vowel mark, a rare
// syllable, a capital). Without those "decoys" such a letter could only belong to a word, and the
// player would find the word by its odd letter instead of by reading.
//
// A decoy is repeated so that it stands in the filler about as often as in the words themselves,
// and in at least three filler cells of the board on average: one expected cell would leave it
// out of the filler on a third of the boards, three on one board in twenty. The result is the
// alphabet, in its order, followed by the decoys in the order they first occur in the words; with
// no decoy it is the alphabet itself, so a board without one is drawn exactly as before.

#include <string>
#include <string_view>
#include <vector>

namespace lexora {

std::u16string FillerCandidates(std::u16string_view alphabet,
                                const std::vector<std::u16string>& words, int rowSize,
                                int columnSize);

}  // namespace lexora
