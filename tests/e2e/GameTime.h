// Waiting in game time for the e2e tests.
#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "AppProcess.h"

namespace lexora::e2e {

// Runs the game `step` seconds at a time until `done` holds for `state()` (at most `seconds` of
// game time). Time spent while a board is generated is not counted: the board comes from a
// worker thread in real time, which a loaded machine stretches over many frames, and no clock
// runs before it is up. A minute of real time is the limit for that.
inline bool AdvanceUntil(AppProcess& app, const std::function<nlohmann::json()>& state,
                         const std::function<bool(const nlohmann::json& state)>& done,
                         double seconds, double step = 0.1) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (double t = 0; t <= seconds && std::chrono::steady_clock::now() < limit;) {
        const nlohmann::json s = state();
        if (done(s)) return true;
        if (s["game"]["boardState"] == "Generating")
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
            t += step;
        app.Send("wait " + std::to_string(step));
    }
    return done(state());
}

}  // namespace lexora::e2e
