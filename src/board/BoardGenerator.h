// The board generator itself: turns a BoardConfig into a Board on the calling thread. It hides the
// words along the eight straight directions, lets words cross where they share a letter, keeps
// every filter word unreadable, and fills the rest with random letters. Randomized attempts run
// until one holds every word or the time budget is spent; the attempt with the most words wins.
// The tutorial variant places words deterministically. It knows nothing of the engine: messages
// go to the sink it is given, and BoardCreator delivers its boards to the game.
//
//   Generate                         one request, start to finish
//   the steps on a Board             placement, fit and filter tests, filler, for callers that
//                                    build a board by hand
//
// Speed: one generator keeps its buffers (grid, candidates, filter index) from request to request,
// so once a request's buffers exist the attempt loop allocates nothing; every attempt works on a
// flat grid, the placed words are kept as indices, and the Board is built once, from the best
// attempt. The random draws are the same ones in the same order as a plain reading of the
// algorithm makes, so one seed still gives one board.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/BoardConfig.h"
#include "board/BoardRandom.h"
#include "board/FilterIndex.h"
#include "board/Position.h"

namespace lexora {

class BoardGenerator {
  public:
    // Marks a cell that holds no letter yet; a delivered board has none.
    static constexpr char16_t BlankChar = u' ';

    static constexpr std::string_view kEmptyWordWarning =
        "[WordSearch] One of the words is an empty string.";
    static constexpr std::string_view kNoFillerError =
        "[WordSearch] A random character could not be placed because all letters in the "
        "randomCharacters list create a word in filterWords.";

    enum class MessageLevel { Warning, Error };
    // Where the generator's messages go; none drops them.
    using MessageSink = std::function<void(MessageLevel, std::string_view)>;

    // What one run of the routine cost.
    struct Stats {
        int attempts = 0;
        std::int64_t elapsedMicroseconds = 0;
    };

    // A monotonic reading in milliseconds; the routine's stopwatch. Tests replace it.
    using Clock = std::function<std::int64_t()>;

    explicit BoardGenerator(MessageSink messages = {});

    // One request. The words are tried longest first, except in Quiz mode and in the tutorial;
    // the configuration itself is left as it is.
    std::optional<Board> Generate(const BoardConfig& config, bool tutorial, Stats* stats = nullptr,
                                  const Clock& clock = {});

    // --- Steps on a Board ---------------------------------------------------------------------

    void PlaceWordsOnBoard(const BoardConfig& config, BoardRandom& random, Board& board);
    bool PlaceWordOnBoard(const BoardConfig& config, BoardRandom& random, Board& board,
                          const std::u16string& word, const std::u16string& wordNoSpaces);
    void TutorialPlaceWordsOnBoard(const BoardConfig& config, Board& board);
    bool TutorialPlaceWordOnBoard(const BoardConfig& config, Board& board,
                                  const std::u16string& word, const std::u16string& wordNoSpaces);
    bool CheckForFilterWord(const BoardConfig& config, const Board& board, Position p);
    // False (and the error reported) when some cell can take no letter.
    bool FillEmptyCells(const BoardConfig& config, BoardRandom& random, Board& board);

    // Cells, in row-major order, that are blank or hold startingChar.
    static std::vector<Position> GetPossibleBoardIndices(const std::vector<std::u16string>& grid,
                                                         char16_t startingChar);
    // A fresh board of the configured size with every cell blank.
    static Board EmptyBoard(const BoardConfig& config);

  private:
    // A placed word: which configured word, its first cell (index into the framed grid) and its
    // direction (index into the direction list).
    struct Placed {
        int word;
        int start;
        int direction;
    };

    bool Usable(const BoardConfig& config);
    void Prepare(const BoardConfig& config, bool tutorial);
    void FrameGrids(int rowCount, int columnCount);
    void PlaceEveryWord(BoardRandom* random);
    bool PlaceOne(const char16_t* word, int length, BoardRandom* random, Placed& placed);
    bool TryLine(const char16_t* word, int length, int row, int col, int direction);
    bool Fill(std::vector<char16_t>& cells, const std::u16string& letters, BoardRandom& random);
    Board Deliver(const BoardConfig& config) const;
    void Report(MessageLevel level, std::string_view text) const;

    // Board-level steps go through the flat grid too.
    void Load(const BoardConfig& config, const Board& board);
    void Store(Board& board) const;
    bool PlaceOnBoard(const BoardConfig& config, BoardRandom* random, Board& board,
                      const std::u16string& word, const std::u16string& wordNoSpaces);

    MessageSink messages;
    FilterIndex filters;
    int rows = 0;
    int cols = 0;
    // A grid whose lines were clean before a word goes in stays clean unless a newly written
    // letter completes a filter word, so only those need the test. A grid handed in from outside
    // may already hold one; then every letter of the word is tested.
    bool checkEveryLetter = false;
    // Grids are stored with a frame of FilterIndex::kFrame cells around the board, so the filter
    // test reads a cell's neighbours without bounds checks; a cell's index is At(row, col).
    int At(int row, int col) const {
        return (row + FilterIndex::kFrame) * stride + col + FilterIndex::kFrame;
    }
    Position PositionOf(int index) const {
        return Position(index / stride - FilterIndex::kFrame, index % stride - FilterIndex::kFrame);
    }
    int stride = 0;
    std::vector<char16_t> emptyGrid;
    std::vector<char16_t> grid;
    std::vector<char16_t> bestGrid;
    std::vector<Placed> placed;
    std::vector<Placed> bestPlaced;
    // The configured words in the order they are tried, without their spaces, end to end.
    std::vector<int> order;
    std::u16string letters;
    std::vector<int> letterBegin;
    std::vector<int> letterLength;
    // Start cells of the word being placed; the scan stores eight at a time, so it may write up to
    // kCandidateSlack entries past the last one.
    static constexpr size_t kCandidateSlack = 8;
    std::vector<int> candidates;
    std::vector<int> written;
    std::u16string fillerCandidates;
};

}  // namespace lexora
