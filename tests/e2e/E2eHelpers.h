// What the e2e tests share on top of the automation client (tools/appdriver): its calls as test
// assertions, the state as plain JSON, and words found by dragging over their placements.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "AppDriver.h"

namespace lexora::e2e {

using appdriver::AppDriver;
using appdriver::FindButton;
using appdriver::FindByName;
using appdriver::FindPath;
using nlohmann::json;

// The `state` answer; fails the test (and gives an empty object) when the app answered none.
inline json StateOf(AppDriver& app) {
    std::optional<appdriver::StateView> s = app.State();
    EXPECT_TRUE(s) << app.LastAnswer().substr(0, 300);
    return s ? std::move(*s).Take() : json::object();
}

// Runs the game `step` seconds at a time until `done` holds for the state (AppDriver::
// AdvanceUntil: at most `seconds` of game time, board generation not counted).
inline bool AdvanceUntil(AppDriver& app, const std::function<bool(const json& state)>& done,
                         double seconds, double step = 0.1) {
    return app.AdvanceUntil([&](const appdriver::StateView& s) { return done(s.Raw()); }, seconds,
                            step);
}

// A finger's tap at one canvas point.
inline void TapAt(AppDriver& app, double x, double y) {
    ASSERT_TRUE(app.Tap({x, y})) << app.LastAnswer();
}

// Taps the button bound to `handler` (and `arg`); fails the test when none is on show.
inline void TapButton(AppDriver& app, std::string_view handler,
                      std::optional<int> arg = std::nullopt) {
    ASSERT_TRUE(app.TapButton(handler, arg)) << "no clickable button for " << handler;
}

// Drags from the centre of cell `from` to the centre of cell `to` ([row, col]) of `game`.
inline void Drag(AppDriver& app, const json& game, const json& from, const json& to) {
    const auto centre = [&](const json& cell) {
        return appdriver::Centre(game["cells"][cell[0].get<int>()][cell[1].get<int>()]);
    };
    ASSERT_TRUE(app.Drag(centre(from), centre(to))) << app.LastAnswer();
}

// Finds the placement of `word` (spaces ignored) of `game` by dragging, last letter to first
// when `backwards`.
inline void FindWord(AppDriver& app, const json& game, std::string_view word,
                     bool backwards = false) {
    const std::string key = appdriver::Squeeze(word);
    for (const json& p : game["placements"])
        if (p["word"] == key) {
            if (backwards)
                Drag(app, game, p["last"], p["first"]);
            else
                Drag(app, game, p["first"], p["last"]);
            return;
        }
    ADD_FAILURE() << "no placement for " << word;
}

}  // namespace lexora::e2e
