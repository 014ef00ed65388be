// Start-up of the real game, in process: from nothing to the first frame drawn of the screen the
// player starts on, split into phases (fonts, engine and services, the scene with every creation
// hook, the first tick, the first drawing). Goal: under 300 ms in all.
//
// Rows: a returning player (the Tutorial done, the main screen shows) and a first start (the
// Tutorial comes up by itself; its board is made after the first frame, so it is not counted).
// Each iteration builds and tears down everything; the phases are medians over the iterations.
// The whole process (loading the binary, SDL, the pipe to a driver) is measured by
// bench_app_startup_process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "GameBench.h"

namespace lexora::bench {
namespace {

void RunStarts(benchmark::State& state, bool tutorialDone) {
    std::vector<StartPhases> runs;
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data(tutorialDone);
        state.ResumeTiming();
        {
            GameBench game(data.Path());
            runs.push_back(game.Phases());
            state.PauseTiming();  // tearing down is not part of starting
        }
        state.ResumeTiming();
    }
    auto median = [&](double StartPhases::*field) {
        std::vector<double> v;
        for (const StartPhases& p : runs) v.push_back(p.*field);
        return Median(v);
    };
    std::vector<double> totals;
    for (const StartPhases& p : runs) totals.push_back(p.Total());
    state.counters["fonts_ms"] = median(&StartPhases::fonts);
    state.counters["engine_ms"] = median(&StartPhases::engine);
    state.counters["scene_ms"] = median(&StartPhases::scene);
    state.counters["first_tick_ms"] = median(&StartPhases::firstTick);
    state.counters["first_draw_ms"] = median(&StartPhases::firstDraw);
    state.counters["median_total_ms"] = Median(totals);
}

void BM_StartToMainScreen(benchmark::State& state) {
    RunStarts(state, true);
}
BENCHMARK(BM_StartToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstStart(benchmark::State& state) {
    RunStarts(state, false);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace lexora::bench

BENCHMARK_MAIN();
