/*
 * Carries a board request to a generator and its result back. The asynchronous calls pack the
 * configuration into a std::any, GenerationTask unpacks it and runs the generator of the thread it
 * finds itself on, and Delivery turns what comes back into an optional board for the caller. The
 * two ends agree only through the types inside the std::any: BoardConfig going in, Board or
 * nothing coming out. The synchronous calls and the single steps skip that trip and run on the
 * calling thread.
 */
#include "board/BoardCreator.h"

#include <algorithm>
#include <cstdint>

#include "board/AsyncTask.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

// Runs on whichever thread is generating, which may be a worker. Every level other than Error is
// logged as a warning.
void ToLog(BoardGenerator::MessageLevel level, std::string_view text) {
    if (level == BoardGenerator::MessageLevel::Error) {
        Log::Error(text);
    } else {
        Log::Warning(text);
    }
}

// One generator per thread: a worker thread makes one board and ends, a tool or benchmark thread
// makes many and keeps the buffers warm.
BoardGenerator& ThisThreadsGenerator() {
    // Built at a thread's first call and destroyed when that thread ends, so the returned
    // reference must not be kept or passed to another thread.
    thread_local BoardGenerator generator(ToLog);
    return generator;
}

#ifdef LEXORA_NO_THREADS
// Without a worker thread the routine runs inside a frame tick: its randomized attempts stop after
// this long (the first attempt always runs to its end), so even a board whose words do not all
// fit keeps the frame well inside a sixtieth of a second. A board that fits takes microseconds.
constexpr std::int64_t kMainThreadBudgetMs = 8;
#endif

AsyncTask::Task GenerationTask(bool tutorial) {
    return [tutorial](std::any in) -> std::any {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the
        // task then returns an empty result.
        auto* config = std::any_cast<BoardConfig>(&in);
        if (!config) return {};
#ifdef LEXORA_NO_THREADS
        // Only ever lowers the budget: 2000 becomes 8, while 5 stays 5. It changes the task's own
        // copy, not the caller's configuration.
        config->algoTimeoutInMilliseconds =
            std::min(config->algoTimeoutInMilliseconds, kMainThreadBudgetMs);
#endif
        std::optional<Board> board = ThisThreadsGenerator().Generate(*config, tutorial);
        if (!board) return {};
        // Returns the Board itself, not the optional around it, because Delivery casts to exactly
        // Board and would take anything else for a failure.
        return std::move(*board);
    };
}

AsyncTask::Callback Delivery(BoardCreator::OnBoardCompleted onBoardCompleted) {
    return [onBoardCompleted = std::move(onBoardCompleted)](std::any out) {
        // Calling an empty std::function would throw, so a request without a callback just drops
        // its board.
        if (!onBoardCompleted) return;
        if (auto* board = std::any_cast<Board>(&out)) {
            onBoardCompleted(std::move(*board));
        } else {
            // Reached when the generator made no board, and also when the task threw, since
            // RunTask then leaves the result unassigned.
            onBoardCompleted(std::nullopt);
        }
    };
}

}  // namespace

// Needs a running engine: without one AsyncTask::Start logs an error and returns, and
// onBoardCompleted is never called.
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

// Blocks the caller until the generator is done. The shorter budget of a build without threads is
// applied in GenerationTask, so it does not affect this call.
std::optional<Board> BoardCreator::GenerateBoard(const BoardConfig& boardConfig, Stats* stats,
                                                 const Clock& clock) {
    return ThisThreadsGenerator().Generate(boardConfig, false, stats, clock);
}

std::optional<Board> BoardCreator::TutorialGenerateBoard(const BoardConfig& boardConfig,
                                                         Stats* stats, const Clock& clock) {
    return ThisThreadsGenerator().Generate(boardConfig, true, stats, clock);
}

Board BoardCreator::EmptyBoard(const BoardConfig& boardConfig) {
    return BoardGenerator::EmptyBoard(boardConfig);
}

// Each step changes the caller's board in place and draws from the caller's random generator, so a
// test controls both.
void BoardCreator::PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                     Board& board) {
    ThisThreadsGenerator().PlaceWordsOnBoard(boardConfig, random, board);
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                    Board& board, const std::u16string& word,
                                    const std::u16string& wordNoSpaces) {
    return ThisThreadsGenerator().PlaceWordOnBoard(boardConfig, random, board, word, wordNoSpaces);
}

void BoardCreator::TutorialPlaceWordsOnBoard(const BoardConfig& boardConfig, Board& board) {
    ThisThreadsGenerator().TutorialPlaceWordsOnBoard(boardConfig, board);
}

bool BoardCreator::TutorialPlaceWordOnBoard(const BoardConfig& boardConfig, Board& board,
                                            const std::u16string& word,
                                            const std::u16string& wordNoSpaces) {
    return ThisThreadsGenerator().TutorialPlaceWordOnBoard(boardConfig, board, word, wordNoSpaces);
}

std::vector<Position> BoardCreator::GetPossibleBoardIndices(const std::vector<std::u16string>& grid,
                                                            char16_t startingChar) {
    return BoardGenerator::GetPossibleBoardIndices(grid, startingChar);
}

bool BoardCreator::CheckForFilterWord(const BoardConfig& boardConfig, const Board& board,
                                      Position p) {
    return ThisThreadsGenerator().CheckForFilterWord(boardConfig, board, p);
}

bool BoardCreator::FillEmptyCells(const BoardConfig& boardConfig, BoardRandom& random,
                                  Board& board) {
    return ThisThreadsGenerator().FillEmptyCells(boardConfig, random, board);
}

}  // namespace lexora
