/*
 * Checks the board generator through its two ways in, GenerateBoard with random placement and
 * TutorialGenerateBoard with fixed placement. Most tests build a request with Config, generate
 * over a range of seeds and look at the used words, the placements, the grid or the captured log.
 * Where a word cannot fit, the attempt loop would run until its time budget ends, so those tests
 * pass a small budget, often with CountingClock, to keep the number of attempts exact and
 * independent of the machine. A few tests call the single steps directly on a hand-made grid.
 */
#include "board/BoardCreator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardTestSupport.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

using testing::U8;

// The log texts are compared whole, so a change of wording in the generator has to be made here
// too.
const std::string kEmptyWord = "[WordSearch] One of the words is an empty string.";
const std::string kNoFiller =
    "[WordSearch] A random character could not be placed because all letters in the "
    "randomCharacters list create a word in filterWords.";

// A stopwatch that moves one millisecond each time it is read, so a budget of n milliseconds
// allows exactly n attempts.
BoardCreator::Clock CountingClock() {
    // The counter sits behind a shared pointer, so copies of the clock go on counting together
    // instead of each starting from its own value.
    auto reads = std::make_shared<std::int64_t>(0);
    return [reads] { return (*reads)++; };
}

// The defaults give a Classic request without filter words under seed 1. The timeout and the
// filler letters keep the defaults of BoardConfig, so a test that needs others sets them
// afterwards.
BoardConfig Config(int rows, int cols, std::vector<std::u16string> words,
                   std::vector<std::u16string> filterWords = {}, std::uint64_t seed = 1) {
    BoardConfig config;
    config.rowSize = rows;
    config.columnSize = cols;
    config.words = std::move(words);
    config.filterWords = std::move(filterWords);
    config.modeName = "Classic";
    config.seed = seed;
    return config;
}

std::vector<std::u16string> Rows(const Board& board) {
    return board.boardCharacters;
}

// Other tests lean on these values: those that set no randomCharacters get a to z as filler, and
// those that set no timeout have 2000 milliseconds.
TEST(BoardRecords, Defaults) {
    const BoardConfig config;
    EXPECT_EQ(config.rowSize, 0);
    EXPECT_EQ(config.columnSize, 0);
    EXPECT_EQ(config.randomCharacters, u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(config.algoTimeoutInMilliseconds, 2000);
    EXPECT_EQ(config.seed, 0u);
    EXPECT_TRUE(config.words.empty() && config.words_question.empty() &&
                config.filterWords.empty());
}

TEST(BoardCreator, WordsAreTriedLongestFirstExceptInQuizAndTutorial) {
    struct Case {
        const char* mode;
        bool tutorial;
        std::vector<std::u16string> expected;
    };
    // The lengths are 5, 4 and 6, so longest first gives banana, apple, kiwi. The last case keeps
    // the Classic mode but takes the tutorial path, which shows that the path alone is enough to
    // keep the given order.
    const Case cases[] = {
        {"Classic", false, {u"banana", u"apple", u"kiwi"}},
        {"Challenge", false, {u"banana", u"apple", u"kiwi"}},
        {"Quiz", false, {u"apple", u"kiwi", u"banana"}},
        {"Classic", true, {u"apple", u"kiwi", u"banana"}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            BoardConfig config = Config(10, 10, {u"apple", u"kiwi", u"banana"}, {}, seed);
            config.modeName = c.mode;
            // The Quiz case needs one question per word or the request is refused; the other modes
            // ignore the list.
            config.words_question = {u"q-apple", u"q-kiwi", u"q-banana"};
            const auto board = c.tutorial ? BoardCreator::TutorialGenerateBoard(config)
                                          : BoardCreator::GenerateBoard(config);
            ASSERT_TRUE(board);
            EXPECT_EQ(board->usedWords, c.expected) << c.mode << " tutorial=" << c.tutorial;
        }
    }
}

TEST(BoardCreator, SpacesStayInUsedWordsButNotInTheGrid) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // With its space the word has 9 characters and would not fit a side of 8. It fits only
        // because the 8 letters of "icecream" are what is placed, while usedWords keeps the text
        // as given.
        const auto board = BoardCreator::GenerateBoard(Config(8, 8, {u"ice cream"}, {}, seed));
        ASSERT_TRUE(board);
        ASSERT_EQ(board->usedWords, std::vector<std::u16string>{u"ice cream"});
        ASSERT_EQ(board->wordPlacements.size(), 1u);
        EXPECT_EQ(board->wordPlacements[0].word, u"icecream");
        EXPECT_TRUE(testing::ReadsAlong(*board, board->wordPlacements[0]));
    }
}

TEST(BoardCreator, OneRowBoardTakesOnlyHorizontalWordsThatFit) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // "abcdef" has 6 letters for 5 columns, so no attempt can place every word and the loop
        // always uses up its budget of 3.
        BoardConfig config = Config(1, 5, {u"abcdef", u"vwxyz"}, {}, seed);
        config.algoTimeoutInMilliseconds = 3;
        const auto board = BoardCreator::GenerateBoard(config, nullptr, CountingClock());
        ASSERT_TRUE(board);
        ASSERT_EQ(board->usedWords, std::vector<std::u16string>{u"vwxyz"});
        const WordPlacement& p = board->wordPlacements[0];
        EXPECT_EQ(p.verticalDirection, 0);
        EXPECT_EQ(std::abs(p.horizontalDirection), 1);
        // "vwxyz" fills the whole row, so no filler is mixed in and the row is either the word or
        // its mirror image, depending on the direction.
        EXPECT_EQ(Rows(*board)[0], p.horizontalDirection == 1 ? u"vwxyz" : u"zyxwv");
    }
}

TEST(BoardCreator, AttemptsRunUntilTheBudgetUnlessEveryWordIsPlaced) {
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        std::int64_t budget;
        // The attempts expected from both generators under CountingClock. "sevenlong" has 9
        // letters and cannot lie on a 6 x 6 board, so its cases run to the budget, while cat and
        // dog end the loop after one attempt.
        int attempts;
        std::vector<std::u16string> placed;
    };
    const Case cases[] = {
        {"complete board stops at once", {u"cat", u"dog"}, 50, 1, {u"cat", u"dog"}},
        {"too long for both sides", {u"sevenlong", u"cat"}, 12, 12, {u"cat"}},
        {"budget zero still makes one attempt", {u"sevenlong"}, 0, 1, {}},
        {"negative budget likewise", {u"sevenlong"}, -5, 1, {}},
    };
    for (const Case& c : cases) {
        for (bool tutorial : {false, true}) {
            BoardConfig config = Config(6, 6, c.words);
            config.algoTimeoutInMilliseconds = c.budget;
            BoardCreator::Stats stats;
            const auto board =
                tutorial ? BoardCreator::TutorialGenerateBoard(config, &stats, CountingClock())
                         : BoardCreator::GenerateBoard(config, &stats, CountingClock());
            ASSERT_TRUE(board) << c.name;
            EXPECT_EQ(stats.attempts, c.attempts) << c.name << " tutorial=" << tutorial;
            EXPECT_EQ(board->usedWords, c.placed) << c.name << " tutorial=" << tutorial;
        }
    }
}

// Replays the attempt loop with the same seed to learn every attempt's word count, then checks the
// generator kept the first of the attempts with the most words.
TEST(BoardCreator, KeepsTheEarliestBoardWithTheMostWords) {
    bool sawLaterBest = false;
    bool sawTie = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Already longest first, so the generator's sort leaves the order alone.
        BoardConfig config = Config(3, 3, {u"abc", u"def", u"ghi", u"adg", u"beh"}, {}, seed);
        config.algoTimeoutInMilliseconds = 25;

        // One random source serves all attempts, as the replay must draw the same numbers in the
        // same order as the generator. Creating it anew inside the loop would repeat the first
        // attempt 25 times.
        BoardRandom random(seed);
        std::optional<Board> best;
        int bestAttempt = 0;
        int attempts = 0;
        while (attempts < 25) {
            ++attempts;
            Board board = BoardCreator::EmptyBoard(config);
            BoardCreator::PlaceWordsOnBoard(config, random, board);
            // Has to stand before the skip below, which would otherwise pass over the ties.
            if (best && best->usedWords.size() == board.usedWords.size()) sawTie = true;
            // Equal counts do not replace the best. With attempts of 2, 3, 3 and 4 words the
            // second and fourth are taken, and the third is a tie that leaves the second in place.
            if (best && best->usedWords.size() >= board.usedWords.size()) continue;
            best = board;
            bestAttempt = attempts;
            // A full board ends the search early, so the attempts counted here can be compared
            // with the generator's own count.
            if (best->usedWords.size() == config.words.size()) break;
        }
        sawLaterBest |= bestAttempt > 1;

        BoardCreator::Stats stats;
        const auto board = BoardCreator::GenerateBoard(config, &stats, CountingClock());
        ASSERT_TRUE(board);
        EXPECT_EQ(stats.attempts, attempts) << "seed " << seed;
        EXPECT_EQ(board->usedWords, best->usedWords) << "seed " << seed;
        // Placements are compared as well as words, because two attempts can place the same words
        // on different cells.
        EXPECT_EQ(board->wordPlacements, best->wordPlacements) << "seed " << seed;
    }
    // The fixture must exercise both rules, or the test proves nothing.
    EXPECT_TRUE(sawLaterBest);
    EXPECT_TRUE(sawTie);
}

TEST(BoardCreator, EmptyAndBlankWordsAreSkippedWithAWarningInEveryAttempt) {
    for (bool tutorial : {false, true}) {
        // Declared inside the loop, so each generator is judged by its own warnings.
        LogCapture log;
        BoardConfig config = Config(5, 5, {u"", u"cat", u"   "});
        config.algoTimeoutInMilliseconds = 4;
        BoardCreator::Stats stats;
        const auto board =
            tutorial ? BoardCreator::TutorialGenerateBoard(config, &stats, CountingClock())
                     : BoardCreator::GenerateBoard(config, &stats, CountingClock());
        ASSERT_TRUE(board);
        EXPECT_EQ(board->usedWords, std::vector<std::u16string>{u"cat"});
        // The board can never hold every configured word, so the whole budget is spent.
        EXPECT_EQ(stats.attempts, 4);
        // Two of the three words are blank, and each is reported once per attempt: 2 x 4 = 8
        // warnings. The word of three spaces counts as empty too.
        EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>(8, kEmptyWord));
    }
}

TEST(BoardCreator, DuplicateWordNeverLiesOnTheSameCellsTwice) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // Two copies fit a 1 x 4 row only if they overlap on no more than part of their length.
        BoardConfig config = Config(1, 4, {u"abab", u"abab", u"abab"}, {}, seed);
        config.algoTimeoutInMilliseconds = 3;
        const auto board = BoardCreator::GenerateBoard(config, nullptr, CountingClock());
        ASSERT_TRUE(board);
        // The word covers all four cells, so a second copy would lie on the same cells. Laid
        // backwards it would need "baba" and clash with the "abab" already there.
        EXPECT_EQ(board->usedWords.size(), 1u) << "seed " << seed;
    }
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        // On 1 x 6 two copies of the palindrome "aba" may share a cell, never all three.
        BoardConfig config = Config(1, 6, {u"aba", u"aba"}, {}, seed);
        config.algoTimeoutInMilliseconds = 3;
        const auto board = BoardCreator::GenerateBoard(config, nullptr, CountingClock());
        ASSERT_TRUE(board);
        // Wherever the first copy lies there is room for the second: one on columns 1 to 3, for
        // example, leaves 3 to 5, sharing the "a" in column 3.
        ASSERT_EQ(board->wordPlacements.size(), 2u) << "seed " << seed;
        std::vector<std::vector<int>> columns;
        for (const WordPlacement& p : board->wordPlacements) {
            std::vector<int> cols;
            for (int i = 0; i < 3; ++i)
                cols.push_back(p.startingPosition.col + i * p.horizontalDirection);
            // Sorting makes the direction irrelevant. A copy from column 2 running left covers 2,
            // 1, 0 and one from column 0 running right covers 0, 1, 2; both are the same cells and
            // must count as equal.
            std::sort(cols.begin(), cols.end());
            columns.push_back(cols);
        }
        EXPECT_NE(columns[0], columns[1]) << "seed " << seed;
    }
}

TEST(BoardCreator, AWordHoldingAFilterWordEitherWayIsNeverPlaced) {
    struct Case {
        std::u16string filter;
        bool placed;
    };
    // "ta" is refused because "cat" read backwards is "tac", and "A" because case does not matter.
    // "ct" is allowed since its letters are not neighbours in the word, and "cats" since the word
    // does not contain it.
    const Case cases[] = {
        {u"a", false},   {u"at", false}, {u"ta", false}, {u"tac", false},
        {u"cat", false}, {u"ct", true},  {u"A", false},  {u"cats", true},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            BoardConfig config = Config(5, 5, {u"cat"}, {c.filter}, seed);
            // A budget of zero leaves a single attempt, which is enough here: on an otherwise
            // empty 5 x 5 board a word of 3 letters always has room.
            config.algoTimeoutInMilliseconds = 0;
            const auto board = BoardCreator::GenerateBoard(config);
            ASSERT_TRUE(board);
            EXPECT_EQ(board->usedWords.size(), c.placed ? 1u : 0u) << U8(c.filter);
            // Also covers the filler: with "cats" as the filter, the letters around a placed "cat"
            // must not extend it to the filter word.
            EXPECT_TRUE(testing::ReadableFilterWords(*board, {c.filter}).empty()) << U8(c.filter);
        }
    }
}

// An "a" next to a "b" reads "ab" in one direction or the other, so neighbours must be equal and
// the first letter drawn spreads over the grid. Which letter it is depends on the seed, so the
// test takes it from the corner.
TEST(BoardCreator, FillerOfTwoLettersUnderFilterAbRepeatsOneLetter) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {4, 4}, {7, 3}, {2, 9}};
    for (auto [rows, cols] : sizes) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            BoardConfig config = Config(rows, cols, {}, {u"ab"}, seed);
            config.randomCharacters = u"ab";
            const auto board = BoardCreator::GenerateBoard(config);
            ASSERT_TRUE(board);
            const char16_t first = board->boardCharacters[0][0];
            for (const auto& row : board->boardCharacters)
                EXPECT_EQ(row, std::u16string(cols, first)) << rows << "x" << cols;
        }
    }
}

TEST(BoardCreator, FillerTakesOnlyLettersThatKeepTheGridClean) {
    struct Case {
        std::u16string letters;
        std::vector<std::u16string> filterWords;
        // The one letter that may stand in the cell. The board is 1 x 1, so no neighbour plays a
        // part and the result must be the same under every seed.
        char16_t only;
    };
    const Case cases[] = {
        {u"abc", {u"a", u"b"}, u'c'},
        {u"aab", {u"a"}, u'b'},  // a letter listed twice is refused twice
        {u" q", {}, u'q'},       // a space would leave the cell blank
    };
    for (const Case& c : cases) {
        BoardConfig config = Config(1, 1, {}, c.filterWords);
        config.randomCharacters = c.letters;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            config.seed = seed;
            const auto board = BoardCreator::GenerateBoard(config);
            ASSERT_TRUE(board);
            EXPECT_EQ(board->boardCharacters[0][0], c.only) << U8(c.letters);
        }
    }
}

TEST(BoardCreator, FillerFailureDeliversNoBoardAndLogsTheError) {
    struct Case {
        const char* name;
        int cols;
        std::vector<std::u16string> words;
        std::u16string letters;
        // False when a blank cell is left that no letter can fill. In the last case "xy" covers
        // both columns, so an empty letter list does no harm.
        bool delivered;
    };
    const Case cases[] = {
        // "a" goes to column 0; "b" is refused next to it and goes to column 2, leaving a blank
        // between a and b where neither letter may stand.
        {"blank between a and b", 3, {u"a", u"b"}, u"ab", false},
        {"no letters for a blank cell", 3, {u"xy"}, u"", false},
        {"no letters needed", 2, {u"xy"}, u"", true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        BoardConfig config = Config(1, c.cols, c.words, {u"ab"});
        config.randomCharacters = c.letters;
        // The tutorial generator is used because its placement does not depend on the seed, which
        // the gap in the first case needs.
        const auto board = BoardCreator::TutorialGenerateBoard(config);
        EXPECT_EQ(board.has_value(), c.delivered) << c.name;
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  c.delivered ? std::vector<std::string>{} : std::vector<std::string>{kNoFiller})
            << c.name;
    }
    // The layout the first case relies on.
    BoardConfig config = Config(1, 3, {u"a", u"b"}, {u"ab"});
    // Runs the placement step without the filler step, so the gap is still visible as a space.
    Board board = BoardCreator::EmptyBoard(config);
    BoardCreator::TutorialPlaceWordsOnBoard(config, board);
    EXPECT_EQ(Rows(board), std::vector<std::u16string>{u"a b"});
}

TEST(BoardCreator, QuizQuestionsFollowTheirWordsWhenSomeAreLeftOut) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        BoardConfig config =
            Config(4, 4, {u"hippopotamus", u"cat", u"elephant", u"dog", u"cat"}, {}, seed);
        config.modeName = "Quiz";
        config.words_question = {u"q0", u"q1", u"q2", u"q3", u"q4"};
        config.algoTimeoutInMilliseconds = 2;
        const auto board = BoardCreator::GenerateBoard(config, nullptr, CountingClock());
        ASSERT_TRUE(board);
        // The words of 12 and 8 letters do not fit 4 x 4. Those left have the indexes 1, 3 and 4
        // in the request, and the questions must be taken by these indexes: a search by text would
        // give q1 for both cats.
        EXPECT_EQ(board->usedWords, (std::vector<std::u16string>{u"cat", u"dog", u"cat"}));
        // The second "cat" keeps its own question.
        EXPECT_EQ(board->usedQuestions, (std::vector<std::u16string>{u"q1", u"q3", u"q4"}));
    }
    // Outside the Quiz no question is looked up.
    BoardConfig classic = Config(6, 6, {u"cat"});
    classic.words_question = {u"q0"};
    EXPECT_TRUE(BoardCreator::GenerateBoard(classic)->usedQuestions.empty());
}

TEST(BoardCreator, RefusesRequestsItCannotWorkWith) {
    struct Case {
        const char* name;
        int rows;
        int cols;
        const char* mode;
        size_t questions;
        std::string error;
    };
    const Case cases[] = {
        {"no rows", 0, 5, "Classic", 0, "[WordSearch] The board size must be positive, not 0 x 5."},
        {"negative columns", 3, -1, "Classic", 0,
         "[WordSearch] The board size must be positive, not 3 x -1."},
        {"quiz without every question", 5, 5, "Quiz", 1,
         "[WordSearch] Every word needs a question in Quiz mode, but there are 2 words and 1 "
         "questions."},
    };
    for (const Case& c : cases) {
        for (bool tutorial : {false, true}) {
            LogCapture log;
            BoardConfig config = Config(c.rows, c.cols, {u"cat", u"dog"});
            config.modeName = c.mode;
            config.words_question.assign(c.questions, u"q");
            const auto board = tutorial ? BoardCreator::TutorialGenerateBoard(config)
                                        : BoardCreator::GenerateBoard(config);
            EXPECT_FALSE(board) << c.name;
            // Comparing the whole list shows that the refusal is the only error, with no filler
            // error after it.
            EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error}) << c.name;
        }
    }
}

TEST(BoardCreator, SameSeedSameBoardWhenEveryWordFits) {
    BoardConfig config =
        Config(9, 9, {u"lantern", u"owl", u"meadow", u"fox", u"river"}, {u"zz", u"qx"}, 77);
    const auto first = BoardCreator::GenerateBoard(config);
    ASSERT_TRUE(first);
    // Needed for the comparison below. These calls use the real clock, and if a word were left out
    // the number of attempts, and with it the board, could depend on the speed of the machine.
    ASSERT_EQ(first->usedWords.size(), 5u);
    EXPECT_EQ(BoardCreator::GenerateBoard(config), first);
    config.seed = 78;
    EXPECT_NE(BoardCreator::GenerateBoard(config), first);
}

TEST(TutorialBoardCreator, FirstWordOnAnEmptyBoardStartsTopLeftRunningRight) {
    const auto board = BoardCreator::TutorialGenerateBoard(Config(5, 5, {u"apple"}));
    ASSERT_TRUE(board);
    ASSERT_EQ(board->wordPlacements.size(), 1u);
    // The fixed start is row 0, column 0, with a vertical step of 0 and a horizontal step of 1.
    // Five letters then fill row 0 exactly, so the row can be compared with the word.
    EXPECT_EQ(board->wordPlacements[0], (WordPlacement{u"apple", Position(0, 0), 0, 1}));
    EXPECT_EQ(board->boardCharacters[0], u"apple");
}

TEST(TutorialBoardCreator, SamePlacementsForTheSameRequestDifferentFiller) {
    BoardConfig config = Config(6, 6, {u"sun", u"moon", u"star", u"sky"}, {u"zz"}, 5);
    const auto first = BoardCreator::TutorialGenerateBoard(config);
    config.seed = 6;
    const auto second = BoardCreator::TutorialGenerateBoard(config);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->usedWords, (std::vector<std::u16string>{u"sun", u"moon", u"star", u"sky"}));
    EXPECT_EQ(first->wordPlacements, second->wordPlacements);
    // The four words hold 14 letters, so at least 22 of the 36 cells are filler and show the
    // change of seed.
    EXPECT_NE(first->boardCharacters, second->boardCharacters);
}

TEST(BoardCreator, CheckForFilterWordReadsEveryLineThroughTheCell) {
    struct Case {
        const char* name;
        std::vector<std::u16string> grid;
        std::vector<std::u16string> filterWords;
        Position cell;
        bool found;
    };
    // Cells are given as row, then column. For "aab" at column 1, lining up the first "a" there
    // would run off the end; the word is found only when its second "a" is tried on that cell. The
    // blank cell gives false even though the filter word itself has a space in that place.
    const Case cases[] = {
        {"through the middle letter", {u"cat"}, {u"cat"}, {0, 1}, true},
        {"read backwards", {u"tac"}, {u"cat"}, {0, 0}, true},
        {"down", {u"c", u"a", u"t"}, {u"cat"}, {2, 0}, true},
        {"up-right diagonal", {u"xxt", u"xax", u"cxx"}, {u"cat"}, {1, 1}, true},
        {"down-left diagonal", {u"xxc", u"xax", u"txx"}, {u"cat"}, {0, 2}, true},
        {"not through this cell", {u"catx", u"xxxx"}, {u"cat"}, {1, 0}, false},
        {"blank cell", {u"c t"}, {u"c t"}, {0, 1}, false},
        {"runs off the board", {u"ca"}, {u"cat"}, {0, 0}, false},
        {"a capital reads like its small letter", {u"Cat"}, {u"cat"}, {0, 1}, true},
        {"a capital in the filter word too", {u"cat"}, {u"cAt"}, {0, 2}, true},
        {"one letter", {u"xyz"}, {u"y"}, {0, 1}, true},
        {"one letter elsewhere", {u"xyz"}, {u"y"}, {0, 0}, false},
        {"empty filter word", {u"xyz"}, {u""}, {0, 0}, false},
        {"second occurrence aligns", {u"aab"}, {u"aab"}, {0, 1}, true},
        {"later filter word", {u"dog"}, {u"cat", u"og"}, {0, 2}, true},
        {"bent line is no line", {u"ca", u"xt"}, {u"cat"}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        BoardConfig config;
        config.filterWords = c.filterWords;
        Board board;
        board.rowSize = static_cast<int>(c.grid.size());
        // The width is taken from the first row, so all rows of a case must have the same length.
        board.columnSize = static_cast<int>(c.grid[0].size());
        board.boardCharacters = c.grid;
        EXPECT_EQ(BoardCreator::CheckForFilterWord(config, board, c.cell), c.found) << c.name;
    }
}

TEST(BoardCreator, ACapitalFromAnAnswerNeverCompletesAFilterWord) {
    // "A" then a filler "b" would show "AB", which the player reads as the filter word "ab".
    for (bool tutorial : {false, true}) {
        BoardConfig config = Config(1, 2, {u"A"}, {u"ab"});
        // With "b" as the only filler there is no way out: the answer takes one of the two cells,
        // and "Ab" and "bA" both read as the filter word in one direction.
        config.randomCharacters = u"b";
        LogCapture log;
        const auto board = tutorial ? BoardCreator::TutorialGenerateBoard(config)
                                    : BoardCreator::GenerateBoard(config);
        EXPECT_FALSE(board);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error,
                         "[WordSearch] A random character could not be placed because all letters "
                         "in the randomCharacters list create a word in filterWords."));
    }
}

TEST(BoardCreator, PossibleStartCellsAreBlankOrTheFirstLetterInRowMajorOrder) {
    const std::vector<std::u16string> grid = {u" ab", u"ba ", u"xxa"};
    const auto cells = BoardCreator::GetPossibleBoardIndices(grid, u'a');
    const std::vector<Position> expected = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}};
    EXPECT_EQ(cells, expected);
    // For "x" the same two blanks count again, (0, 0) and (1, 2), together with the two letters at
    // the start of the last row.
    EXPECT_EQ(BoardCreator::GetPossibleBoardIndices(grid, u'x').size(), 4u);
}

}  // namespace
}  // namespace lexora
