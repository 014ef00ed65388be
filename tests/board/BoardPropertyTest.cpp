// Many seeded random requests, each delivered board checked against the board's invariants with
// checks of our own rather than the generator's.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/BoardCreator.h"
#include "board/BoardTestSupport.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

using testing::U8;

struct Language {
    const char* name;
    std::u16string letters;
};

// A random request: small letter pools for words and filter words, so that words cross and filter
// words actually bite; odd words (spaces, duplicates, blanks) now and then.
BoardConfig RandomRequest(std::mt19937& rng, const std::u16string& letters, bool quiz) {
    auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::u16string pool = letters.substr(static_cast<size_t>(range(0, 10)), 6);
    auto randomWord = [&](int length) {
        std::u16string word;
        for (int i = 0; i < length; ++i) word.push_back(pool[static_cast<size_t>(range(0, 5))]);
        return word;
    };

    BoardConfig config;
    config.rowSize = range(1, 14);
    config.columnSize = range(1, 14);
    config.randomCharacters = letters;
    config.modeName = quiz ? "Quiz" : (range(0, 1) ? "Classic" : "Challenge");
    config.algoTimeoutInMilliseconds = range(0, 2);

    const int wordCount = range(0, 9);
    for (int w = 0; w < wordCount; ++w) {
        const int kind = range(0, 19);
        std::u16string word;
        if (kind == 0) {
            word = range(0, 1) ? u"" : u"  ";
        } else if (kind <= 2 && !config.words.empty()) {
            word = config.words[static_cast<size_t>(range(0, w - 1))];
        } else {
            word =
                randomWord(range(1, std::min(15, std::max(config.rowSize, config.columnSize) + 1)));
            if (kind <= 4 && word.size() > 1)
                word.insert(static_cast<size_t>(range(1, static_cast<int>(word.size()) - 1)), u" ");
            // Quiz answers keep their capitals ("Kids"); the grid shows them like any letter.
            if (quiz && word[0] >= u'a' && word[0] <= u'z' && range(0, 1))
                word[0] = static_cast<char16_t>(word[0] - 32);
        }
        config.words.push_back(word);
        if (quiz) config.words_question.push_back(u"question " + std::u16string(1, u'A' + w));
    }

    const int filterCount = range(0, 6);
    for (int f = 0; f < filterCount; ++f) config.filterWords.push_back(randomWord(range(1, 4)));
    // One-letter filter words from the pool would starve most words; keep them rare.
    std::erase_if(config.filterWords,
                  [&](const std::u16string& f) { return f.size() == 1 && range(0, 3) != 0; });
    return config;
}

// Whether `part` can be had from `whole` by dropping entries, keeping the order.
bool IsSubsequence(const std::vector<std::u16string>& part,
                   const std::vector<std::u16string>& whole) {
    size_t i = 0;
    for (const auto& w : whole)
        if (i < part.size() && part[i] == w) ++i;
    return i == part.size();
}

void CheckBoard(const BoardConfig& config, const Board& board, bool tutorial,
                const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(board.rowSize, config.rowSize);
    ASSERT_EQ(board.columnSize, config.columnSize);
    ASSERT_EQ(board.boardCharacters.size(), static_cast<size_t>(config.rowSize));
    for (const auto& row : board.boardCharacters)
        ASSERT_EQ(row.size(), static_cast<size_t>(config.columnSize));
    EXPECT_EQ(testing::BlankCells(board), 0);
    // Every letter is a filler letter or a letter of some configured word.
    std::u16string letters = config.randomCharacters;
    for (const auto& w : config.words) letters += w;
    for (const auto& row : board.boardCharacters)
        for (char16_t c : row) EXPECT_NE(letters.find(c), std::u16string::npos);

    ASSERT_EQ(board.usedWords.size(), board.wordPlacements.size());
    std::vector<std::vector<bool>> covered(config.rowSize, std::vector<bool>(config.columnSize));
    for (size_t k = 0; k < board.wordPlacements.size(); ++k) {
        const WordPlacement& p = board.wordPlacements[k];
        EXPECT_EQ(p.word, testing::WithoutSpaces(board.usedWords[k])) << "entry " << k;
        EXPECT_FALSE(p.word.empty());
        ASSERT_TRUE(testing::ReadsAlong(board, p)) << U8(p.word);
        bool writesNewCell = false;
        for (size_t i = 0; i < p.word.size(); ++i) {
            const int row = p.startingPosition.row + static_cast<int>(i) * p.verticalDirection;
            const int col = p.startingPosition.col + static_cast<int>(i) * p.horizontalDirection;
            writesNewCell |= !covered[row][col];
            covered[row][col] = true;
        }
        EXPECT_TRUE(writesNewCell) << U8(p.word) << " lies wholly on earlier words";
    }

    const auto hits = testing::ReadableFilterWords(board, config.filterWords);
    EXPECT_TRUE(hits.empty()) << hits.front();

    const bool quiz = config.modeName == "Quiz";
    std::vector<std::u16string> order = config.words;
    if (!quiz && !tutorial) {
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.size() > b.size(); });
    }
    EXPECT_TRUE(IsSubsequence(board.usedWords, order));
    if (!quiz) {
        EXPECT_TRUE(board.usedQuestions.empty());
        return;
    }
    ASSERT_EQ(board.usedQuestions.size(), board.usedWords.size());
    for (size_t k = 0; k < board.usedWords.size(); ++k) {
        // Some entry configured with this word carries this question.
        bool paired = false;
        for (size_t j = 0; j < config.words.size(); ++j)
            paired |= config.words[j] == board.usedWords[k] &&
                      config.words_question[j] == board.usedQuestions[k];
        EXPECT_TRUE(paired) << "entry " << k << " " << U8(board.usedWords[k]);
    }
    // Distinct configured entries give distinct questions.
    std::vector<std::u16string> questions = board.usedQuestions;
    std::sort(questions.begin(), questions.end());
    EXPECT_EQ(std::adjacent_find(questions.begin(), questions.end()), questions.end());
}

TEST(BoardProperties, EveryDeliveredBoardKeepsTheInvariants) {
    const Language languages[] = {{"English", testing::EnglishLetters()},
                                  {"Korean", testing::KoreanLetters()},
                                  {"Japanese", testing::JapaneseLetters()}};
    LogCapture quiet;  // empty words warn; that is expected here
    std::mt19937 rng(20240611);
    for (const Language& language : languages) {
        for (int i = 0; i < 400; ++i) {
            const bool quiz = i % 3 == 0;
            BoardConfig config = RandomRequest(rng, language.letters, quiz);
            config.seed = static_cast<std::uint64_t>(i + 1);
            const std::string where = std::string(language.name) + " request " + std::to_string(i) +
                                      " " + std::to_string(config.rowSize) + "x" +
                                      std::to_string(config.columnSize);
            // Filter words are drawn from a few letters of a large alphabet, so every cell
            // always has a clean letter left: a missing board is a fault.
            for (bool tutorial : {false, true}) {
                const auto board = tutorial ? BoardCreator::TutorialGenerateBoard(config)
                                            : BoardCreator::GenerateBoard(config);
                ASSERT_TRUE(board) << where;
                CheckBoard(config, *board, tutorial, where + (tutorial ? " tutorial" : ""));
                if (HasFatalFailure()) return;
            }
        }
    }
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0u);
}

TEST(BoardProperties, TutorialPlacesTheSameWayWhateverTheSeed) {
    std::mt19937 rng(7);
    LogCapture quiet;
    for (int i = 0; i < 300; ++i) {
        BoardConfig config = RandomRequest(rng, testing::EnglishLetters(), i % 2 == 0);
        config.seed = 1000 + i;
        const auto first = BoardCreator::TutorialGenerateBoard(config);
        config.seed = 5000 + i;
        const auto second = BoardCreator::TutorialGenerateBoard(config);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->usedWords, second->usedWords) << "request " << i;
        EXPECT_EQ(first->wordPlacements, second->wordPlacements) << "request " << i;
        EXPECT_EQ(first->usedQuestions, second->usedQuestions) << "request " << i;
    }
}

}  // namespace
}  // namespace lexora
