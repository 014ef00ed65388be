#include "board/BoardCreator.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "board/AsyncTask.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// Latin capitals to lower case; every other character (Hangul, kana) has no case and stays.
char16_t FoldCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

constexpr std::string_view kEmptyWordWarning = "[WordSearch] One of the words is an empty string.";
constexpr std::string_view kNoFillerError =
    "[WordSearch] A random character could not be placed because all letters in the "
    "randomCharacters list create a word in filterWords.";

struct Direction {
    int row;
    int col;
};

// Up-left, up, up-right, right, down-right, down, down-left, left: the order every list of
// directions is built in.
constexpr std::array<Direction, 8> kDirections{
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

bool Inside(const Board& board, int row, int col) {
    return row >= 0 && col >= 0 && row < board.rowSize && col < board.columnSize;
}

bool IsQuiz(const BoardConfig& config) {
    return config.modeName == "Quiz";
}

std::u16string WithoutSpaces(const std::u16string& word) {
    std::u16string out;
    out.reserve(word.size());
    for (char16_t c : word)
        if (c != u' ') out.push_back(c);
    return out;
}

// The question of the entry being placed. An answer may be configured more than once with different
// questions: the n-th placement of it takes the question of its n-th configured entry, so no
// question is shown twice while another is lost.
std::u16string QuestionFor(const BoardConfig& config, const Board& board,
                           const std::u16string& word) {
    // board.usedWords does not hold this placement yet.
    auto earlier = std::count(board.usedWords.begin(), board.usedWords.end(), word);
    size_t first = config.words.size();
    for (size_t k = 0; k < config.words.size(); ++k) {
        if (config.words[k] != word) continue;
        if (first == config.words.size()) first = k;
        if (earlier-- == 0)
            return k < config.words_question.size() ? config.words_question[k] : u"";
    }
    // Placed more often than configured (only a direct caller can do that): the first entry's.
    return first < config.words_question.size() ? config.words_question[first] : u"";
}

// Bounds, fit, write, filter test with undo, and the record of a placed word: everything a start
// cell and a direction decide, shared by the random and the tutorial placement.
bool TryLine(const BoardConfig& config, Board& board, const std::u16string& word,
             const std::u16string& wordNoSpaces, Position start, Direction d) {
    const int length = static_cast<int>(wordNoSpaces.size());
    if (!Inside(board, start.row + (length - 1) * d.row, start.col + (length - 1) * d.col))
        return false;

    // A word must cover at least one blank cell, or it would lie wholly on other words' letters.
    bool coversBlank = false;
    for (int i = 0; i < length; ++i) {
        const char16_t cell = board.boardCharacters[start.row + i * d.row][start.col + i * d.col];
        if (cell == BoardCreator::BlankChar) {
            coversBlank = true;
        } else if (cell != wordNoSpaces[i]) {
            return false;
        }
    }
    if (!coversBlank) return false;

    std::vector<Position> written;
    for (int i = 0; i < length; ++i) {
        char16_t& cell = board.boardCharacters[start.row + i * d.row][start.col + i * d.col];
        if (cell == BoardCreator::BlankChar) {
            cell = wordNoSpaces[i];
            written.emplace_back(start.row + i * d.row, start.col + i * d.col);
        }
    }
    for (int i = 0; i < length; ++i) {
        if (BoardCreator::CheckForFilterWord(
                config, board, Position(start.row + i * d.row, start.col + i * d.col))) {
            for (Position p : written)
                board.boardCharacters[p.row][p.col] = BoardCreator::BlankChar;
            return false;
        }
    }

    WordPlacement placement;
    placement.word = wordNoSpaces;
    placement.startingPosition = start;
    placement.verticalDirection = d.row;
    placement.horizontalDirection = d.col;
    board.wordPlacements.push_back(std::move(placement));
    if (IsQuiz(config)) board.usedQuestions.push_back(QuestionFor(config, board, word));
    board.usedWords.push_back(word);
    return true;
}

template <class PlaceWord>
void PlaceEveryWord(const BoardConfig& config, PlaceWord placeWord) {
    for (const std::u16string& word : config.words) {
        std::u16string wordNoSpaces = WithoutSpaces(word);
        // A word of spaces only has no first letter either: skip it like an empty one.
        if (wordNoSpaces.empty()) {
            Log::Warning(kEmptyWordWarning);
            continue;
        }
        placeWord(word, wordNoSpaces);
    }
}

// What the routine cannot work with at all; refused before any attempt.
bool RequestIsUsable(const BoardConfig& config) {
    if (config.rowSize <= 0 || config.columnSize <= 0) {
        Log::Error("[WordSearch] The board size must be positive, not " +
                   std::to_string(config.rowSize) + " x " + std::to_string(config.columnSize) +
                   ".");
        return false;
    }
    if (IsQuiz(config) && config.words_question.size() < config.words.size()) {
        Log::Error("[WordSearch] Every word needs a question in Quiz mode, but there are " +
                   std::to_string(config.words.size()) + " words and " +
                   std::to_string(config.words_question.size()) + " questions.");
        return false;
    }
    return true;
}

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<Board> Generate(BoardConfig config, bool tutorial, BoardCreator::Stats* stats,
                              const BoardCreator::Clock& clock) {
    const auto began = std::chrono::steady_clock::now();
    if (stats) *stats = {};
    if (!RequestIsUsable(config)) return std::nullopt;

    // Longest first, so long words find room before short ones take it. The tutorial and the Quiz
    // keep the configured order (the Quiz pairs words with questions by index).
    if (!tutorial && !IsQuiz(config)) {
        std::stable_sort(config.words.begin(), config.words.end(),
                         [](const auto& a, const auto& b) { return a.size() > b.size(); });
    }

    BoardRandom random(config.seed);
    const BoardCreator::Clock& now = clock ? clock : BoardCreator::Clock(SteadyMilliseconds);
    const std::int64_t start = now();
    std::optional<Board> best;
    int attempts = 0;
    for (;;) {
        if (attempts > 0 && now() - start >= config.algoTimeoutInMilliseconds) break;
        ++attempts;
        Board board = BoardCreator::EmptyBoard(config);
        if (tutorial) {
            BoardCreator::TutorialPlaceWordsOnBoard(config, board);
        } else {
            BoardCreator::PlaceWordsOnBoard(config, random, board);
        }
        // Ties keep the earlier board.
        if (best && best->usedWords.size() >= board.usedWords.size()) continue;
        best = std::move(board);
        if (best->usedWords.size() == config.words.size()) break;
    }

    const bool filled = BoardCreator::FillEmptyCells(config, random, *best);
    if (stats) {
        stats->attempts = attempts;
        stats->elapsedMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now() - began)
                                         .count();
    }
    if (!filled) return std::nullopt;
    return best;
}

AsyncTask::Task GenerationTask(bool tutorial) {
    return [tutorial](std::any in) -> std::any {
        auto* config = std::any_cast<BoardConfig>(&in);
        if (!config) return {};
        std::optional<Board> board = Generate(std::move(*config), tutorial, nullptr, {});
        if (!board) return {};
        return std::move(*board);
    };
}

AsyncTask::Callback Delivery(BoardCreator::OnBoardCompleted onBoardCompleted) {
    return [onBoardCompleted = std::move(onBoardCompleted)](std::any out) {
        if (!onBoardCompleted) return;
        if (auto* board = std::any_cast<Board>(&out)) {
            onBoardCompleted(std::move(*board));
        } else {
            onBoardCompleted(std::nullopt);
        }
    };
}

}  // namespace

void BoardCreator::CreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted) {
    AsyncTask::Start(std::move(boardConfig), GenerationTask(false),
                     Delivery(std::move(onBoardCompleted)));
}

void BoardCreator::TutorialCreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted) {
    AsyncTask::Start(std::move(boardConfig), GenerationTask(true),
                     Delivery(std::move(onBoardCompleted)));
}

void BoardCreator::CreateBoard(Engine& engine, BoardConfig boardConfig,
                               OnBoardCompleted onBoardCompleted) {
    AsyncTask::Start(engine, std::move(boardConfig), GenerationTask(false),
                     Delivery(std::move(onBoardCompleted)));
}

void BoardCreator::TutorialCreateBoard(Engine& engine, BoardConfig boardConfig,
                                       OnBoardCompleted onBoardCompleted) {
    AsyncTask::Start(engine, std::move(boardConfig), GenerationTask(true),
                     Delivery(std::move(onBoardCompleted)));
}

std::optional<Board> BoardCreator::GenerateBoard(BoardConfig boardConfig, Stats* stats,
                                                 const Clock& clock) {
    return Generate(std::move(boardConfig), false, stats, clock);
}

std::optional<Board> BoardCreator::TutorialGenerateBoard(BoardConfig boardConfig, Stats* stats,
                                                         const Clock& clock) {
    return Generate(std::move(boardConfig), true, stats, clock);
}

Board BoardCreator::EmptyBoard(const BoardConfig& boardConfig) {
    Board board;
    board.rowSize = boardConfig.rowSize;
    board.columnSize = boardConfig.columnSize;
    board.boardCharacters.assign(
        static_cast<size_t>(std::max(boardConfig.rowSize, 0)),
        std::u16string(static_cast<size_t>(std::max(boardConfig.columnSize, 0)), BlankChar));
    return board;
}

void BoardCreator::PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                     Board& board) {
    PlaceEveryWord(boardConfig, [&](const std::u16string& word, const std::u16string& noSpaces) {
        PlaceWordOnBoard(boardConfig, random, board, word, noSpaces);
    });
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                    Board& board, const std::u16string& word,
                                    const std::u16string& wordNoSpaces) {
    if (wordNoSpaces.empty()) return false;
    std::vector<Position> candidates =
        GetPossibleBoardIndices(board.boardCharacters, wordNoSpaces[0]);
    while (!candidates.empty()) {
        const int pick = random.Range(static_cast<int>(candidates.size()));
        const Position start = candidates[static_cast<size_t>(pick)];
        candidates.erase(candidates.begin() + pick);

        std::vector<Direction> directions(kDirections.begin(), kDirections.end());
        while (!directions.empty()) {
            const int d = random.Range(static_cast<int>(directions.size()));
            const Direction direction = directions[static_cast<size_t>(d)];
            directions.erase(directions.begin() + d);
            if (TryLine(boardConfig, board, word, wordNoSpaces, start, direction)) return true;
        }
    }
    return false;
}

void BoardCreator::TutorialPlaceWordsOnBoard(const BoardConfig& boardConfig, Board& board) {
    PlaceEveryWord(boardConfig, [&](const std::u16string& word, const std::u16string& noSpaces) {
        TutorialPlaceWordOnBoard(boardConfig, board, word, noSpaces);
    });
}

bool BoardCreator::TutorialPlaceWordOnBoard(const BoardConfig& boardConfig, Board& board,
                                            const std::u16string& word,
                                            const std::u16string& wordNoSpaces) {
    if (wordNoSpaces.empty()) return false;
    // Always the first remaining cell and direction: walking both lists in order is the same.
    for (Position start : GetPossibleBoardIndices(board.boardCharacters, wordNoSpaces[0])) {
        for (Direction direction : kDirections) {
            if (TryLine(boardConfig, board, word, wordNoSpaces, start, direction)) return true;
        }
    }
    return false;
}

std::vector<Position> BoardCreator::GetPossibleBoardIndices(const std::vector<std::u16string>& grid,
                                                            char16_t startingChar) {
    std::vector<Position> cells;
    for (size_t row = 0; row < grid.size(); ++row) {
        for (size_t col = 0; col < grid[row].size(); ++col) {
            const char16_t c = grid[row][col];
            if (c == BlankChar || c == startingChar)
                cells.emplace_back(static_cast<std::int32_t>(row), static_cast<std::int32_t>(col));
        }
    }
    return cells;
}

bool BoardCreator::CheckForFilterWord(const BoardConfig& boardConfig, const Board& board,
                                      Position p) {
    if (!Inside(board, p.row, p.col)) return false;
    const char16_t c = board.boardCharacters[p.row][p.col];
    if (c == BlankChar) return false;
    // Letters are compared without case: the grid shows every letter in capitals, so a capital
    // from a Quiz answer ("Kids") reads the same as the filler's lower case.
    const char16_t folded = FoldCase(c);
    for (const std::u16string& filter : boardConfig.filterWords) {
        const int length = static_cast<int>(filter.size());
        for (int offset = 0; offset < length; ++offset) {
            if (FoldCase(filter[static_cast<size_t>(offset)]) != folded) continue;
            for (Direction d : kDirections) {
                // Letter `offset` of the filter word falls on p.
                const int row = p.row - offset * d.row;
                const int col = p.col - offset * d.col;
                if (!Inside(board, row, col) ||
                    !Inside(board, row + (length - 1) * d.row, col + (length - 1) * d.col))
                    continue;
                int j = 0;
                while (j < length &&
                       FoldCase(board.boardCharacters[row + j * d.row][col + j * d.col]) ==
                           FoldCase(filter[static_cast<size_t>(j)]))
                    ++j;
                if (j == length) return true;
            }
        }
    }
    return false;
}

bool BoardCreator::FillEmptyCells(const BoardConfig& boardConfig, BoardRandom& random,
                                  Board& board) {
    const std::u16string& letters = boardConfig.randomCharacters;
    std::u16string candidates;
    for (int row = 0; row < board.rowSize; ++row) {
        for (int col = 0; col < board.columnSize; ++col) {
            char16_t& cell = board.boardCharacters[row][col];
            if (cell != BlankChar) continue;
            // The candidate set is copied only once a letter is refused; most cells take the
            // first letter drawn, and the Korean alphabet has 512 of them.
            bool copied = false;
            for (;;) {
                const size_t size = copied ? candidates.size() : letters.size();
                if (size == 0) {
                    Log::Error(kNoFillerError);
                    return false;
                }
                const int pick = random.Range(static_cast<int>(size));
                cell = copied ? candidates[static_cast<size_t>(pick)]
                              : letters[static_cast<size_t>(pick)];
                // A space drawn from the list would leave the cell blank: refuse it too.
                if (cell != BlankChar &&
                    !CheckForFilterWord(boardConfig, board, Position(row, col)))
                    break;
                if (!copied) {
                    candidates = letters;
                    copied = true;
                }
                candidates.erase(static_cast<size_t>(pick), 1);
            }
        }
    }
    return true;
}

}  // namespace lexora
