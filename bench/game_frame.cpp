// The game screen in play, drawn by the software renderer at 720 x 1280: a 12 x 12 Classic "hard"
// board, the word list, the top bar and the banner, with a drag held over the letters and a found
// word floating away. Reached like a player: Classic on the main screen, "hard", the first
// category, then drags over the real cells.
//
// Goals for a steady frame (tick + draw): under 8 ms, 0 text or sprite rasterisations, 0
// allocations (counted by the operator new below). Each timed frame is one iteration; between
// them, untimed, a new word is found whenever the last floating word is gone, and a new board is
// started when the words run out. The last row plays boards one after another for the memory
// figures.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "GameBench.h"
#include "board/Utf16.h"
#include "screens/UIOption.h"

// Every allocation in the process is counted; a frame reads the count before and after.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace lexora::bench {
namespace {

// Drives the game screen: starts hard boards, finds their words one by one, holds a drag.
class Play {
  public:
    Play() : data(true), game(data.Path(), true) {
        game.Frames(30);
        game.Tap(game.Require("Btn_Classic"));
        game.Tap(game.Require("Btn_Hard"));
        StartBoard();
    }

    // Untimed: makes sure a floating word is rising and a drag is held.
    void Keep() {
        if (FloatingWords() > 0 && holding) return;
        if (holding) game.ReleaseHeld();
        holding = false;
        const Board* board = game.Controller().ActiveBoard();
        // The last word stays hidden, so the board never ends in a popup.
        if (game.Controller().ActiveBoardState() != BoardState::BoardActive || !board ||
            next + 1 >= board->wordPlacements.size())
            StartBoard();
        board = game.Controller().ActiveBoard();
        if (!board || board->wordPlacements.empty()) throw std::runtime_error("no board in play");
        FindWord(board->wordPlacements[next++]);
        // Hold a new drag along the first row, away from nothing in particular.
        game.DragHeld({0, 0}, {0, 4});
        holding = true;
        game.Frames(2);  // the new floating word's first frames
    }

    int FloatingWords() {
        Element* overlay = game.Find("found_word_floating_text");
        int n = 0;
        if (!overlay || !overlay->Parent()) return 0;
        Element& parent = *overlay->Parent();
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            if (parent.Child(i)->Name() == "found_word_floating_text" &&
                !parent.Child(i)->IsBeingDestroyed())
                ++n;
        return n;
    }

    // Home through the pause popup and a new board as a player starts one.
    void NewBoard() {
        if (holding) game.ReleaseHeld();
        holding = false;
        StartBoard();
    }

    GameBench& Game() { return game; }
    int boardsStarted = 0;

  private:
    void StartBoard() {
        auto* option = game.GetEngine().FindComponent<UIOption>(true);
        if (!option || option->Btn_Category.empty() || !option->Btn_Category[0].Get())
            throw std::runtime_error("no category button");
        if (boardsStarted > 0) {
            // Home through the pause popup, then Classic, "hard" and the category again.
            game.Tap(game.Require("Btn_Pause"));
            Element* main = game.Find("Btn_Main", &game.Require("Pop_Pause"));
            if (!main) throw std::runtime_error("no Main button on the pause popup");
            game.Tap(*main, 60);
            CloseAd();
            game.Tap(game.Require("Btn_Classic"));
            game.Tap(game.Require("Btn_Hard"));
        }
        game.Tap(*option->Btn_Category[0].Get());
        CloseAd();
        if (!game.WaitForBoard()) throw std::runtime_error("the board never came");
        game.Frames(180);  // the screen's zoom, the letters' and the list's fades
        next = 0;
        ++boardsStarted;
    }

    void CloseAd() {
        for (int i = 0; i < 5 && game.Devices().AppPaused(); ++i) {
            if (Element* close = game.Find("Btn_Close")) game.Tap(*close);
        }
    }

    void FindWord(const WordPlacement& w) {
        const int n = static_cast<int>(w.word.size()) - 1;
        const Position from = w.startingPosition;
        const Position to(from.row + w.verticalDirection * n, from.col + w.horizontalDirection * n);
        game.DragHeld(from, to);
        game.ReleaseHeld();
    }

    DataFolder data;
    GameBench game;
    size_t next = 0;
    bool holding = false;
};

void BM_SteadyGameFrame(benchmark::State& state) {
    Play play;
    GameBench& game = play.Game();
    play.Keep();
    game.Frames(3);  // every label and sprite of the scene on show has been drawn once
    long long rasterText = 0, rasterSprite = 0, allocated = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.Keep();
        state.ResumeTiming();
        const long long before = allocations.load(std::memory_order_relaxed);
        game.Step();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        rasterText += game.Renderer().LastFrame().textRasterizations;
        rasterSprite += game.Renderer().LastFrame().spriteRasterizations;
        ++frames;
    }
    const auto per = [&](long long v) {
        return benchmark::Counter(static_cast<double>(v) / static_cast<double>(frames));
    };
    state.counters["text_rasterisations_per_frame"] = per(rasterText);
    state.counters["sprite_rasterisations_per_frame"] = per(rasterSprite);
    state.counters["allocations_per_frame"] = per(allocated);
    state.counters["draw_calls"] = game.Renderer().LastFrame().drawCalls;
    state.counters["boards"] = play.boardsStarted;
}
BENCHMARK(BM_SteadyGameFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same frames without drawing: what the tick (updates, tweens, layout) costs alone.
void BM_SteadyGameTick(benchmark::State& state) {
    Play play;
    GameBench& game = play.Game();
    play.Keep();
    long long allocated = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.Keep();
        state.ResumeTiming();
        const long long before = allocations.load(std::memory_order_relaxed);
        game.Step(false);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(frames));
}
BENCHMARK(BM_SteadyGameTick)->Unit(benchmark::kMillisecond)->Iterations(300);

// Memory over a long session: boards one after another, each with a word found and a drag held,
// every frame drawn. Goal: a peak under 150 MB, and no growth after board 20 (the resident set at
// board 20 against board 200). One iteration is one more board.
void BM_BoardsOneAfterAnother(benchmark::State& state) {
    Play play;
    double at20 = 0, at200 = 0;
    for (auto _ : state) {
        play.Keep();
        play.Game().Frames(60);
        play.NewBoard();
        if (play.boardsStarted == 20) at20 = RssMb();
        if (play.boardsStarted == 200) at200 = RssMb();
    }
    state.counters["rss_at_board_20_mb"] = at20;
    state.counters["rss_at_board_200_mb"] = at200;
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["boards"] = play.boardsStarted;
    // What the drawing caches hold at the end, of that.
    const SceneRenderer& r = play.Game().Renderer();
    state.counters["text_cache_mb"] = static_cast<double>(r.Texts().Bytes()) / (1 << 20);
    state.counters["sprite_cache_mb"] = static_cast<double>(r.Sprites().Bytes()) / (1 << 20);
    state.counters["turned_cache_mb"] = static_cast<double>(r.Turned().Bytes()) / (1 << 20);
}
BENCHMARK(BM_BoardsOneAfterAnother)->Unit(benchmark::kMillisecond)->Iterations(199);

}  // namespace
}  // namespace lexora::bench

BENCHMARK_MAIN();
