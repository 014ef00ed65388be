// Board requests through the engine: the worker builds the board, the main thread receives it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/BoardCreator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

template <class Done>
bool TickUntil(Engine& engine, Done done) {
    for (int i = 0; i < 20000; ++i) {
        if (done()) return true;
        engine.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// The four words take 3 + 7 + 5 + 3 = 18 letters of the 64 cells. The seed is passed in so that a
// test can ask for the same board twice.
BoardConfig Request(std::uint64_t seed) {
    BoardConfig config;
    config.rowSize = 8;
    config.columnSize = 8;
    config.words = {u"owl", u"lantern", u"river", u"fox"};
    config.filterWords = {u"zz"};
    config.modeName = "Classic";
    config.seed = seed;
    return config;
}

TEST(CreateBoard, DeliversOnTheMainThreadTheBoardTheRoutineMakes) {
    struct Case {
        bool tutorial;
        std::uint64_t seed;
    };
    // Both entry points are covered, each case with a new engine so that no earlier request can
    // deliver into it.
    for (Case c : {Case{false, 11}, Case{true, 12}, Case{false, 13}}) {
        Engine engine;
        int calls = 0;
        std::optional<Board> received;
        std::thread::id thread;
        auto done = [&](std::optional<Board> board) {
            ++calls;
            received = std::move(board);
            thread = std::this_thread::get_id();
        };
        if (c.tutorial) {
            BoardCreator::TutorialCreateBoard(Request(c.seed), done);
        } else {
            BoardCreator::CreateBoard(Request(c.seed), done);
        }
        EXPECT_EQ(calls, 0) << "never inside the request";
        ASSERT_TRUE(TickUntil(engine, [&] { return calls > 0; }));
        // One more tick after the delivery, so that a repeated callback would raise the count to
        // 2.
        engine.Tick(1.0f / 60);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(thread, std::this_thread::get_id());
        ASSERT_TRUE(received);
        // Every word fits at once, so the seed fixes the board.
        const auto expected = c.tutorial ? BoardCreator::TutorialGenerateBoard(Request(c.seed))
                                         : BoardCreator::GenerateBoard(Request(c.seed));
        EXPECT_EQ(received, expected);
    }
}

TEST(CreateBoard, AFailedRequestDeliversNoBoardAndItsMessage) {
    Engine engine;
    LogCapture log;
    BoardConfig config = Request(5);
    config.randomCharacters = u"";
    int calls = 0;
    // Starts out holding a board, so the check for an empty optional passes only if the callback
    // really overwrote it.
    std::optional<Board> received = Board{};
    BoardCreator::CreateBoard(engine, config, [&](std::optional<Board> board) {
        ++calls;
        received = std::move(board);
    });
    ASSERT_TRUE(TickUntil(engine, [&] { return calls > 0; }));
    EXPECT_FALSE(received);
    // Comparing the whole list asks for exactly one error, worded as here.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "[WordSearch] A random character could not be placed because all letters in "
                  "the randomCharacters list create a word in filterWords."});
}

}  // namespace
}  // namespace lexora
