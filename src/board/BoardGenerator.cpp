#include "board/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>

#include "board/Direction.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexora {
namespace {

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
std::u16string QuestionFor(const BoardConfig& config, const std::vector<std::u16string>& usedWords,
                           const std::u16string& word) {
    // usedWords does not hold this placement yet.
    auto earlier = std::count(usedWords.begin(), usedWords.end(), word);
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

#if defined(__SSE2__)
// For each pattern of eight cells, the offsets of the marked ones in order, and how many there
// are: the start cell scan writes eight cells' candidates with two stores.
struct Compaction {
    std::array<std::array<std::uint8_t, 8>, 256> offsets{};
    std::array<std::uint8_t, 256> counts{};
};

constexpr Compaction MakeCompaction() {
    Compaction table;
    for (unsigned mask = 0; mask < 256; ++mask) {
        std::uint8_t n = 0;
        for (std::uint8_t bit = 0; bit < 8; ++bit)
            if ((mask >> bit) & 1u) table.offsets[mask][n++] = bit;
        table.counts[mask] = n;
    }
    return table;
}

constexpr Compaction kCompaction = MakeCompaction();
#endif

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

BoardGenerator::BoardGenerator(MessageSink messages) : messages(std::move(messages)) {}

void BoardGenerator::Report(MessageLevel level, std::string_view text) const {
    if (messages) messages(level, text);
}

// What the routine cannot work with at all; refused before any attempt.
bool BoardGenerator::Usable(const BoardConfig& config) {
    if (config.rowSize <= 0 || config.columnSize <= 0) {
        Report(MessageLevel::Error, "[WordSearch] The board size must be positive, not " +
                                        std::to_string(config.rowSize) + " x " +
                                        std::to_string(config.columnSize) + ".");
        return false;
    }
    if (IsQuiz(config) && config.words_question.size() < config.words.size()) {
        Report(MessageLevel::Error,
               "[WordSearch] Every word needs a question in Quiz mode, but there are " +
                   std::to_string(config.words.size()) + " words and " +
                   std::to_string(config.words_question.size()) + " questions.");
        return false;
    }
    return true;
}

// An empty board in its frame, and the working grids of its size.
void BoardGenerator::FrameGrids(int rowCount, int columnCount) {
    rows = rowCount;
    cols = columnCount;
    stride = cols + 2 * FilterIndex::kFrame;
    emptyGrid.assign(
        static_cast<size_t>(rows + 2 * FilterIndex::kFrame) * static_cast<size_t>(stride),
        filters.FrameLetter());
    for (int row = 0; row < rows; ++row)
        std::fill_n(emptyGrid.begin() + At(row, 0), cols, BlankChar);
    grid = emptyGrid;
    bestGrid = emptyGrid;
}

void BoardGenerator::Prepare(const BoardConfig& config, bool tutorial) {
    filters.Build(config.filterWords);
    FrameGrids(config.rowSize, config.columnSize);
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols);

    // Longest first, so long words find room before short ones take it. The tutorial and the Quiz
    // keep the configured order (the Quiz pairs words with questions by index).
    const std::vector<std::u16string>& words = config.words;
    order.resize(words.size());
    std::iota(order.begin(), order.end(), 0);
    if (!tutorial && !IsQuiz(config)) {
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return words[a].size() > words[b].size(); });
    }

    letters.clear();
    letterBegin.resize(words.size());
    letterLength.resize(words.size());
    size_t longest = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        letterBegin[i] = static_cast<int>(letters.size());
        for (char16_t c : words[i])
            if (c != BlankChar) letters.push_back(c);
        letterLength[i] = static_cast<int>(letters.size()) - letterBegin[i];
        longest = std::max(longest, static_cast<size_t>(letterLength[i]));
    }

    placed.clear();
    bestPlaced.clear();
    placed.reserve(words.size());
    bestPlaced.reserve(words.size());
    candidates.resize(cells + kCandidateSlack);
    written.reserve(longest);
    fillerCandidates.reserve(config.randomCharacters.size());
}

std::optional<Board> BoardGenerator::Generate(const BoardConfig& config, bool tutorial,
                                              Stats* stats, const Clock& clock) {
    const auto began = std::chrono::steady_clock::now();
    if (stats) *stats = {};
    if (!Usable(config)) return std::nullopt;
    Prepare(config, tutorial);
    checkEveryLetter = false;

    BoardRandom random(config.seed);
    const auto now = [&clock] { return clock ? clock() : SteadyMilliseconds(); };
    const std::int64_t start = now();
    bool haveBest = false;
    int attempts = 0;
    for (;;) {
        if (config.maxAttempts > 0
                ? attempts >= config.maxAttempts
                : attempts > 0 && now() - start >= config.algoTimeoutInMilliseconds)
            break;
        ++attempts;
        std::copy(emptyGrid.begin(), emptyGrid.end(), grid.begin());
        placed.clear();
        PlaceEveryWord(tutorial ? nullptr : &random);
        // Ties keep the earlier board.
        if (haveBest && bestPlaced.size() >= placed.size()) continue;
        grid.swap(bestGrid);
        placed.swap(bestPlaced);
        haveBest = true;
        if (bestPlaced.size() == config.words.size()) break;
    }

    const bool filled = Fill(bestGrid, config.randomCharacters, random);
    if (stats) {
        stats->attempts = attempts;
        stats->elapsedMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now() - began)
                                         .count();
    }
    if (!filled) return std::nullopt;
    return Deliver(config);
}

void BoardGenerator::PlaceEveryWord(BoardRandom* random) {
    for (const int i : order) {
        const int length = letterLength[static_cast<size_t>(i)];
        // A word of spaces only has no first letter either: skip it like an empty one.
        if (length == 0) {
            Report(MessageLevel::Warning, kEmptyWordWarning);
            continue;
        }
        Placed one{i, 0, 0};
        if (PlaceOne(letters.data() + letterBegin[static_cast<size_t>(i)], length, random, one))
            placed.push_back(one);
    }
}

// With a random generator: a random start cell, then a random direction, each drawn without
// replacement. Without one (the tutorial): the first start cell and the first direction that fit.
bool BoardGenerator::PlaceOne(const char16_t* word, int length, BoardRandom* random, Placed& one) {
    // Written without a branch per cell: whether a cell is blank is as good as a coin toss once
    // a few words are in, and a mispredicted branch costs more than the store.
    int* const list = candidates.data();
    int count = 0;
#if defined(__SSE2__)
    // Eight cells at a time. The last eight of a row may reach into the frame (the next row's or
    // the one below the board), which is read but masked out; the list has room for the eight
    // stores past its last candidate.
    const __m128i blank = _mm_set1_epi16(static_cast<short>(BlankChar));
    const __m128i first = _mm_set1_epi16(static_cast<short>(word[0]));
    const __m128i zero = _mm_setzero_si128();
    for (int row = 0; row < rows; ++row) {
        const int begin = At(row, 0);
        for (int col = 0; col < cols; col += 8) {
            const __m128i cells =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(grid.data() + begin + col));
            const __m128i hit =
                _mm_or_si128(_mm_cmpeq_epi16(cells, blank), _mm_cmpeq_epi16(cells, first));
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(hit, zero)));
            if (cols - col < 8) mask &= (1u << (cols - col)) - 1u;
            const __m128i offsets = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompaction.offsets[mask].data())),
                zero);
            const __m128i at = _mm_set1_epi32(begin + col);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(list + count),
                             _mm_add_epi32(_mm_unpacklo_epi16(offsets, zero), at));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(list + count + 4),
                             _mm_add_epi32(_mm_unpackhi_epi16(offsets, zero), at));
            count += kCompaction.counts[mask];
        }
    }
#else
    for (int row = 0; row < rows; ++row) {
        for (int i = At(row, 0), end = i + cols; i < end; ++i) {
            const char16_t c = grid[static_cast<size_t>(i)];
            list[count] = i;
            count += (c == BlankChar) | (c == word[0]);
        }
    }
#endif

    if (!random) {
        for (int k = 0; k < count; ++k) {
            const Position start = PositionOf(list[k]);
            for (int d = 0; d < 8; ++d) {
                if (TryLine(word, length, start.row, start.col, d)) {
                    one.start = list[k];
                    one.direction = d;
                    return true;
                }
            }
        }
        return false;
    }

    // Which directions keep a word of this length on the board, by what the start cell's row
    // and column allow: bit d for kDirections[d].
    const int reach = length - 1;
    const unsigned upOk = 0b00000111u, downOk = 0b01110000u;
    const unsigned leftOk = 0b11000001u, rightOk = 0b00011100u;
    const unsigned allRows = 0xFFu & ~upOk & ~downOk, allCols = 0xFFu & ~leftOk & ~rightOk;

    while (count > 0) {
        const int pick = random->Range(count);
        const int start = list[pick];
        // Taken out in place: the order of the rest decides which cell the next draw names.
        std::copy(list + pick + 1, list + count, list + pick);
        --count;
        const Position cell = PositionOf(start);
        const int row = cell.row;
        const int col = cell.col;
        const unsigned onBoard =
            (allRows | (row >= reach ? upOk : 0u) | (row + reach < rows ? downOk : 0u)) &
            (allCols | (col >= reach ? leftOk : 0u) | (col + reach < cols ? rightOk : 0u));
        if (onBoard == 0) {
            // Every line from here runs off the board: the eight draws are made all the same, as
            // they decide what the later draws are.
            for (int left = 8; left > 0; --left) random->Range(left);
            continue;
        }

        // The directions not drawn yet, four bits each, in list order: taking one out shifts
        // the ones after it down, as erasing from a list would.
        std::uint32_t directions = 0x76543210u;
        for (int left = 8; left > 0; --left) {
            const int shift = 4 * random->Range(left);
            const int direction = static_cast<int>((directions >> shift) & 0xFu);
            const std::uint32_t below = (std::uint32_t{1} << shift) - 1;
            directions = (directions & below) | ((directions >> 4) & ~below);
            // Most lines run off the board; no need to call for those.
            if (((onBoard >> direction) & 1u) == 0) continue;
            if (TryLine(word, length, row, col, direction)) {
                one.start = start;
                one.direction = direction;
                return true;
            }
        }
    }
    return false;
}

// Bounds, fit, write, filter test with undo: everything a start cell and a direction decide.
bool BoardGenerator::TryLine(const char16_t* word, int length, int row, int col, int direction) {
    const Direction d = kDirections[static_cast<size_t>(direction)];
    const int endRow = row + (length - 1) * d.row;
    const int endCol = col + (length - 1) * d.col;
    if (endRow < 0 || endCol < 0 || endRow >= rows || endCol >= cols) return false;

    const int step = d.row * stride + d.col;
    char16_t* const first = grid.data() + At(row, col);
    // A word must cover at least one blank cell, or it would lie wholly on other words' letters.
    bool coversBlank = false;
    const char16_t* cell = first;
    for (int i = 0; i < length; ++i, cell += step) {
        if (*cell == BlankChar) {
            coversBlank = true;
        } else if (*cell != word[i]) {
            return false;
        }
    }
    if (!coversBlank) return false;

    written.clear();
    char16_t* out = first;
    for (int i = 0; i < length; ++i, out += step) {
        if (*out == BlankChar) {
            *out = word[i];
            written.push_back(i);
        }
    }
    if (filters.Empty()) return true;

    bool blocked = false;
    if (checkEveryLetter) {
        for (int i = 0; i < length && !blocked; ++i)
            blocked = filters.ReadableThroughFramed(grid.data(), stride, rows, cols,
                                                    row + i * d.row, col + i * d.col);
    } else {
        for (size_t w = 0; w < written.size() && !blocked; ++w)
            blocked =
                filters.ReadableThroughFramed(grid.data(), stride, rows, cols,
                                              row + written[w] * d.row, col + written[w] * d.col);
    }
    if (!blocked) return true;
    for (const int i : written) first[i * step] = BlankChar;
    return false;
}

// Row by row, a random letter for every blank cell, drawn again (without the refused ones) while
// the letter makes a filter word readable.
bool BoardGenerator::Fill(std::vector<char16_t>& cells, const std::u16string& alphabet,
                          BoardRandom& random) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            char16_t& cell = cells[static_cast<size_t>(At(row, col))];
            if (cell != BlankChar) continue;
            // The candidate set is copied only once a letter is refused; most cells take the
            // first letter drawn, and the Korean alphabet has 512 of them.
            bool copied = false;
            for (;;) {
                const size_t size = copied ? fillerCandidates.size() : alphabet.size();
                if (size == 0) {
                    Report(MessageLevel::Error, kNoFillerError);
                    return false;
                }
                const int pick = random.Range(static_cast<int>(size));
                cell = copied ? fillerCandidates[static_cast<size_t>(pick)]
                              : alphabet[static_cast<size_t>(pick)];
                // A space drawn from the list would leave the cell blank: refuse it too.
                if (cell != BlankChar &&
                    (filters.Empty() ||
                     !filters.ReadableThroughFramed(cells.data(), stride, rows, cols, row, col)))
                    break;
                if (!copied) {
                    fillerCandidates.assign(alphabet);
                    copied = true;
                }
                fillerCandidates.erase(static_cast<size_t>(pick), 1);
            }
        }
    }
    return true;
}

Board BoardGenerator::Deliver(const BoardConfig& config) const {
    Board board;
    board.rowSize = rows;
    board.columnSize = cols;
    board.boardCharacters.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        board.boardCharacters.emplace_back(bestGrid.data() + At(row, 0), static_cast<size_t>(cols));
    board.wordPlacements.reserve(bestPlaced.size());
    board.usedWords.reserve(bestPlaced.size());
    const bool quiz = IsQuiz(config);
    for (const Placed& p : bestPlaced) {
        const size_t i = static_cast<size_t>(p.word);
        WordPlacement placement;
        placement.word.assign(letters.data() + letterBegin[i],
                              static_cast<size_t>(letterLength[i]));
        placement.startingPosition = PositionOf(p.start);
        placement.verticalDirection = kDirections[static_cast<size_t>(p.direction)].row;
        placement.horizontalDirection = kDirections[static_cast<size_t>(p.direction)].col;
        board.wordPlacements.push_back(std::move(placement));
        if (quiz)
            board.usedQuestions.push_back(QuestionFor(config, board.usedWords, config.words[i]));
        board.usedWords.push_back(config.words[i]);
    }
    return board;
}

// --- Steps on a Board -------------------------------------------------------------------------

void BoardGenerator::Load(const BoardConfig& config, const Board& board) {
    filters.Build(config.filterWords);
    FrameGrids(std::max(board.rowSize, 0), std::max(board.columnSize, 0));
    for (int row = 0; row < rows && row < static_cast<int>(board.boardCharacters.size()); ++row) {
        const std::u16string& line = board.boardCharacters[static_cast<size_t>(row)];
        std::copy_n(line.begin(), std::min(line.size(), static_cast<size_t>(cols)),
                    grid.begin() + At(row, 0));
    }
    candidates.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols) + kCandidateSlack);
    checkEveryLetter = true;
}

void BoardGenerator::Store(Board& board) const {
    board.boardCharacters.resize(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        board.boardCharacters[static_cast<size_t>(row)].assign(grid.data() + At(row, 0),
                                                               static_cast<size_t>(cols));
}

bool BoardGenerator::PlaceOnBoard(const BoardConfig& config, BoardRandom* random, Board& board,
                                  const std::u16string& word, const std::u16string& wordNoSpaces) {
    if (wordNoSpaces.empty()) return false;
    Load(config, board);
    Placed one{0, 0, 0};
    if (!PlaceOne(wordNoSpaces.data(), static_cast<int>(wordNoSpaces.size()), random, one))
        return false;
    Store(board);
    WordPlacement placement;
    placement.word = wordNoSpaces;
    placement.startingPosition = PositionOf(one.start);
    placement.verticalDirection = kDirections[static_cast<size_t>(one.direction)].row;
    placement.horizontalDirection = kDirections[static_cast<size_t>(one.direction)].col;
    board.wordPlacements.push_back(std::move(placement));
    if (IsQuiz(config)) board.usedQuestions.push_back(QuestionFor(config, board.usedWords, word));
    board.usedWords.push_back(word);
    return true;
}

void BoardGenerator::PlaceWordsOnBoard(const BoardConfig& config, BoardRandom& random,
                                       Board& board) {
    for (const std::u16string& word : config.words) {
        const std::u16string noSpaces = WithoutSpaces(word);
        if (noSpaces.empty()) {
            Report(MessageLevel::Warning, kEmptyWordWarning);
            continue;
        }
        PlaceOnBoard(config, &random, board, word, noSpaces);
    }
}

bool BoardGenerator::PlaceWordOnBoard(const BoardConfig& config, BoardRandom& random, Board& board,
                                      const std::u16string& word,
                                      const std::u16string& wordNoSpaces) {
    return PlaceOnBoard(config, &random, board, word, wordNoSpaces);
}

void BoardGenerator::TutorialPlaceWordsOnBoard(const BoardConfig& config, Board& board) {
    for (const std::u16string& word : config.words) {
        const std::u16string noSpaces = WithoutSpaces(word);
        if (noSpaces.empty()) {
            Report(MessageLevel::Warning, kEmptyWordWarning);
            continue;
        }
        PlaceOnBoard(config, nullptr, board, word, noSpaces);
    }
}

bool BoardGenerator::TutorialPlaceWordOnBoard(const BoardConfig& config, Board& board,
                                              const std::u16string& word,
                                              const std::u16string& wordNoSpaces) {
    return PlaceOnBoard(config, nullptr, board, word, wordNoSpaces);
}

bool BoardGenerator::CheckForFilterWord(const BoardConfig& config, const Board& board, Position p) {
    if (p.row < 0 || p.col < 0 || p.row >= board.rowSize || p.col >= board.columnSize) return false;
    Load(config, board);
    return !filters.Empty() &&
           filters.ReadableThroughFramed(grid.data(), stride, rows, cols, p.row, p.col);
}

bool BoardGenerator::FillEmptyCells(const BoardConfig& config, BoardRandom& random, Board& board) {
    Load(config, board);
    const bool filled = Fill(grid, config.randomCharacters, random);
    Store(board);
    return filled;
}

std::vector<Position> BoardGenerator::GetPossibleBoardIndices(
    const std::vector<std::u16string>& grid, char16_t startingChar) {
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

Board BoardGenerator::EmptyBoard(const BoardConfig& config) {
    Board board;
    board.rowSize = config.rowSize;
    board.columnSize = config.columnSize;
    board.boardCharacters.assign(
        static_cast<size_t>(std::max(config.rowSize, 0)),
        std::u16string(static_cast<size_t>(std::max(config.columnSize, 0)), BlankChar));
    return board;
}

}  // namespace lexora
