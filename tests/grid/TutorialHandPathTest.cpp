// The Tutorial's authored hand against the boards the game really makes: every hand state starts
// on the first cell of its word and ends on the last, in each language; and the English and
// Korean boards put their words in the same cells, since they share the hand's states.
#include <gtest/gtest.h>

#include "board/BoardCreator.h"
#include "game/PanelFixture.h"
#include "grid/CharacterGridItem.h"
#include "platform/engine/animation/Animator.h"

namespace lexora {

void PrintTo(const Position& p, std::ostream* os) {
    *os << "(" << p.row << ", " << p.col << ")";
}

namespace {

using test::Assets;
using test::ReadText;

struct Placement {
    Position first, last;
    bool operator==(const Placement&) const = default;
};

Placement Cells(const WordPlacement& p) {
    const int n = static_cast<int>(p.word.size()) - 1;
    return {p.startingPosition, Position(p.startingPosition.row + n * p.verticalDirection,
                                         p.startingPosition.col + n * p.horizontalDirection)};
}

class TutorialHandPath : public test::PanelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialHandPath, EachStateRunsFromTheFirstToTheLastCellOfItsWord) {
    const int language = GetParam();
    Load(language);
    StartMode(4);
    const Board& board = *controller->ActiveBoard();
    ASSERT_EQ(board.usedWords.size(), 3u);
    Element* hand = canvas->Find("Screens/Game/WordList/Hand");
    const Animator* animator = hand->GetComponent<Animator>();
    const char* states[] = {"hand_ke1", language == 2 ? "hand_j2" : "hand_ke2",
                            language == 2 ? "hand_j3" : "hand_ke3"};
    // Where the hand's pivot (its fingertip) lands on the board at a key.
    const auto cellAt = [&](Vector2 anchored) -> Position {
        hand->SetAnchoredPosition(anchored);
        const CharacterGridItem* cell = grid->GetCharacterItemAtPosition(hand->WorldPosition());
        return cell ? Position(cell->Row, cell->Col) : Position(-1, -1);
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(states[i]);
        const std::u16string& word = board.usedWords[i];  // in the order the panel shows them
        const WordPlacement* placement = nullptr;
        for (const WordPlacement& p : board.wordPlacements)
            if (p.word == word) placement = &p;
        ASSERT_NE(placement, nullptr);
        const Animator::State* state = nullptr;
        for (const Animator::State& s : animator->states)
            if (s.name == states[i]) state = &s;
        ASSERT_NE(state, nullptr);
        const auto& keys = state->clip.anchoredPosition.keys;
        ASSERT_GE(keys.size(), 2u);
        const Placement want = Cells(*placement);
        EXPECT_EQ(cellAt(keys.front().value), want.first);
        EXPECT_EQ(cellAt(keys.back().value), want.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialHandPath, ::testing::Values(0, 1, 2));

TEST(TutorialBoards, EnglishAndKoreanWordsLieInTheSameCellsAndTheFirstInAllThree) {
    std::vector<std::u16string> filter;
    std::istringstream lines(ReadText(Assets() / "words" / "filter.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) filter.push_back(*Utf16::FromUtf8(line));
    std::vector<Placement> layouts[3];
    const char* folders[] = {"eng", "kor", "jpn"};
    for (int language = 0; language < 3; ++language) {
        BoardConfig config;
        config.rowSize = config.columnSize = 6;
        std::istringstream words(ReadText(Assets() / "words" / folders[language] / "tutorial.txt"));
        for (std::string w; std::getline(words, w);) config.words.push_back(*Utf16::FromUtf8(w));
        config.filterWords = filter;
        const std::optional<Board> board = BoardCreator::TutorialGenerateBoard(config);
        ASSERT_TRUE(board) << folders[language];
        ASSERT_EQ(board->wordPlacements.size(), 3u) << folders[language] << ": every word placed";
        // Shown shortest first: the 3-, 4- and 5-letter words.
        for (size_t length = 3; length <= 5; ++length)
            for (const WordPlacement& p : board->wordPlacements)
                if (p.word.size() == length) layouts[language].push_back(Cells(p));
        ASSERT_EQ(layouts[language].size(), 3u) << folders[language];
    }
    EXPECT_EQ(layouts[0], layouts[1]);
    EXPECT_EQ(layouts[0][0], layouts[2][0]) << "hand_ke1 serves all three languages";
}

}  // namespace
}  // namespace lexora
