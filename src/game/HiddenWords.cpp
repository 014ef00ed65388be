/*
 * Pairs a board's listed words with their placements by spaceless text, works out the cells they
 * run between, and can narrow the result by a found set. UnfoundWords filters what HiddenWords
 * returns, so a listed word without a placement appears in neither.
 */
#include "game/HiddenWords.h"

#include <algorithm>

#include "board/Utf16.h"

namespace lexora {
namespace {

std::u16string WithoutSpaces(std::u16string word) {
    word.erase(std::remove(word.begin(), word.end(), u' '), word.end());
    return word;
}

}  // namespace

std::vector<HiddenWord> HiddenWords(const Board& board) {
    std::vector<HiddenWord> words;
    std::vector<bool> taken(board.wordPlacements.size(), false);
    for (size_t i = 0; i < board.usedWords.size(); ++i) {
        const std::u16string key = WithoutSpaces(board.usedWords[i]);
        // The same word twice on one board is placed twice; each entry takes its own placement.
        for (size_t p = 0; p < board.wordPlacements.size(); ++p) {
            const WordPlacement& placement = board.wordPlacements[p];
            // Placements are compared in spaceless form, hence the stripped key; a taken placement
            // is passed over so that a repeated word moves on to the next one.
            if (taken[p] || placement.word != key || placement.word.empty()) continue;
            taken[p] = true;
            // A four-letter word from row 2, column 5 with directions 0 and -1 has n = 3 and ends
            // at row 2, column 2.
            const int n = static_cast<int>(placement.word.size()) - 1;
            HiddenWord w;
            w.word = Utf16::ToUtf8(board.usedWords[i]).value_or("");
            if (i < board.usedQuestions.size())
                w.question = Utf16::ToUtf8(board.usedQuestions[i]).value_or("");
            w.first = placement.startingPosition;
            w.last = Position(placement.startingPosition.row + n * placement.verticalDirection,
                              placement.startingPosition.col + n * placement.horizontalDirection);
            words.push_back(std::move(w));
            break;
        }
    }
    return words;
}

std::vector<HiddenWord> UnfoundWords(const Board& board,
                                     const std::set<std::string, std::less<>>& found) {
    std::vector<HiddenWord> words = HiddenWords(board);
    std::erase_if(words, [&found](const HiddenWord& w) {
        std::string key = w.word;
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        return found.count(key) != 0;
    });
    return words;
}

}  // namespace lexora
