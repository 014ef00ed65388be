// Delivers generated boards to the game: CreateBoard and TutorialCreateBoard run the generator
// (BoardGenerator) on a worker thread through the task runner and hand the board over on the main
// thread; the generator's messages go to the engine's log.
//
//   CreateBoard / TutorialCreateBoard      run the routine on a worker thread, deliver on the
//                                          main thread
//   GenerateBoard / TutorialGenerateBoard  the same routine, run here and now
//   the steps                              placement, fit and filter tests, filler (public for
//                                          tests)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardConfig.h"
#include "board/BoardGenerator.h"
#include "board/BoardRandom.h"
#include "board/Position.h"

namespace lexora {

class Engine;

class BoardCreator {
  public:
    // Marks a cell that holds no letter yet; a delivered board has none.
    static constexpr char16_t BlankChar = BoardGenerator::BlankChar;

    // Receives the board, or nothing when no board could be made.
    using OnBoardCompleted = std::function<void(std::optional<Board>)>;

    using Stats = BoardGenerator::Stats;
    using Clock = BoardGenerator::Clock;

    // --- Entry points -----------------------------------------------------------------------

    // Return at once; the board arrives through onBoardCompleted on a later frame tick of the
    // running engine (or of the one given).
    static void CreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted);
    static void TutorialCreateBoard(BoardConfig boardConfig, OnBoardCompleted onBoardCompleted);
    static void CreateBoard(Engine& engine, BoardConfig boardConfig,
                            OnBoardCompleted onBoardCompleted);
    static void TutorialCreateBoard(Engine& engine, BoardConfig boardConfig,
                                    OnBoardCompleted onBoardCompleted);

    // The generation routine itself, on the calling thread, with a generator kept per thread so
    // its buffers serve the next request too. The configuration is read, never changed.
    static std::optional<Board> GenerateBoard(const BoardConfig& boardConfig,
                                              Stats* stats = nullptr, const Clock& clock = {});
    static std::optional<Board> TutorialGenerateBoard(const BoardConfig& boardConfig,
                                                      Stats* stats = nullptr,
                                                      const Clock& clock = {});

    // --- Steps --------------------------------------------------------------------------------

    // Tries every configured word in the order of boardConfig.words.
    static void PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                  Board& board);
    // Tries to hide one word from a random start cell in a random direction; true when placed.
    static bool PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                                 const std::u16string& word, const std::u16string& wordNoSpaces);
    static void TutorialPlaceWordsOnBoard(const BoardConfig& boardConfig, Board& board);
    // Like PlaceWordOnBoard, but always the first remaining start cell and direction.
    static bool TutorialPlaceWordOnBoard(const BoardConfig& boardConfig, Board& board,
                                         const std::u16string& word,
                                         const std::u16string& wordNoSpaces);

    // Cells, in row-major order, that are blank or hold startingChar.
    static std::vector<Position> GetPossibleBoardIndices(const std::vector<std::u16string>& grid,
                                                         char16_t startingChar);
    // True when some filter word can be read along a straight line through cell p.
    static bool CheckForFilterWord(const BoardConfig& boardConfig, const Board& board, Position p);
    // Fills every blank cell, row by row, with a letter that makes no filter word readable.
    // False (and the error logged) when some cell can take no letter.
    static bool FillEmptyCells(const BoardConfig& boardConfig, BoardRandom& random, Board& board);

    // A fresh board of the configured size with every cell blank.
    static Board EmptyBoard(const BoardConfig& boardConfig);
};

}  // namespace lexora
