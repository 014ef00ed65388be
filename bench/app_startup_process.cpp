// Start-up of the real app as a player meets it: from fork and exec of the headless game
// (`lexora --headless --automation`, the real scene, the desktop services) to the first frame of
// the main screen that takes a tap, that is, Classic Mode reports itself clickable. Goal: under
// 300 ms, median of 20 starts of a returning player (the Tutorial done).
//
// Columns, each a median in milliseconds from the fork:
//   first_answer_ms  the app answers its first command: loaded, SDL up, the scene built, the
//                    first frame ticked
//   ready_ms         the main screen takes input (frames are run until it does)
//   drawn_ms         that frame drawn and saved as a PNG
//   png_ms           drawing and saving it once more, for what the PNG alone costs
// Where the time inside the app goes is split by bench_app_startup. LEXORA_APP names another
// build of the app to start instead, to compare two builds in one run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "GameBench.h"

namespace lexora::bench {
namespace {

bool Clickable(const nlohmann::json& e, const std::string& name) {
    if (e.value("name", "") == name) return e.value("clickable", false);
    if (const auto c = e.find("children"); c != e.end() && c->is_array())
        for (const nlohmann::json& child : *c)
            if (Clickable(child, name)) return true;
    return false;
}

bool MainScreenTakesInput(const std::string& stateLine) {
    const nlohmann::json s = nlohmann::json::parse(stateLine, nullptr, false);
    if (s.is_discarded() || !s.contains("game") || !s.contains("tree")) return false;
    // The opening screen is the main screen before any switch, so it is known by its button.
    return s["game"]["popups"].empty() && Clickable(s["tree"], "Btn_Classic");
}

void BM_ProcessStartToMainScreen(benchmark::State& state) {
    const char* other = std::getenv("LEXORA_APP");
    const std::string binary = other && *other ? other : AppProcess::BinaryPath();
    std::vector<double> answer, ready, drawn, png, frames;
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data(true);
        const std::string dir = data.Path().string();
        const std::string shot = dir + "/first.png";
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        AppProcess app(binary,
                       {"--headless", "--automation", "--data-dir", dir, "--network", "off"},
                       dir + "/app.log");
        if (app.Send("frames 0") != "ok") throw std::runtime_error("the app did not answer");
        answer.push_back(Millis(start));
        int ran = 0;
        while (!MainScreenTakesInput(app.Send("state"))) {
            if (++ran > 600 || app.Send("frames 1") != "ok")
                throw std::runtime_error("the main screen never took input");
        }
        ready.push_back(Millis(start));
        frames.push_back(ran);
        if (app.Send("shot " + shot) != "ok") throw std::runtime_error("no screenshot");
        drawn.push_back(Millis(start));
        const auto again = std::chrono::steady_clock::now();
        app.Send("shot " + shot);
        png.push_back(Millis(again));

        state.PauseTiming();  // quitting is not part of starting
        app.Send("quit");
        app.Finish();
        state.ResumeTiming();
    }
    state.counters["first_answer_ms"] = Median(answer);
    state.counters["ready_ms"] = Median(ready);
    state.counters["drawn_ms"] = Median(drawn);
    state.counters["png_ms"] = Median(png);
    state.counters["frames_to_ready"] = Median(frames);
}
BENCHMARK(BM_ProcessStartToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace lexora::bench

BENCHMARK_MAIN();
