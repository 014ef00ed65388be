// What the e2e tests share: waiting in game time, finding nodes in the state tree, tapping.
#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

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

using nlohmann::json;

// The node whose clickable button calls `handler` (with `arg` when given), anywhere in the tree;
// a tap at its centre reaches it.
inline const json* FindButton(const json& node, std::string_view handler, std::optional<int> arg) {
    if (auto b = node.find("buttons"); b != node.end() && node.value("clickable", false))
        for (const json& binding : *b)
            if (binding.value("handler", "") == handler &&
                (!arg || (binding.contains("arg") && binding["arg"] == *arg)))
                return &node;
    if (auto children = node.find("children"); children != node.end())
        for (const json& c : *children)
            if (const json* found = FindButton(c, handler, arg)) return found;
    return nullptr;
}

// The first node named `name`, depth-first.
inline const json* FindByName(const json& node, std::string_view name) {
    if (node.value("name", "") == name) return &node;
    if (auto children = node.find("children"); children != node.end())
        for (const json& c : *children)
            if (const json* found = FindByName(c, name)) return found;
    return nullptr;
}

// The node at a path of names below `node` ("Canvas/Popups/Pop_Challenge/InBox/Title_Level").
inline const json* FindPath(const json& node, std::string_view path) {
    const json* at = &node;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const json* next = nullptr;
        if (auto children = at->find("children"); children != at->end())
            for (const json& c : *children)
                if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// A finger's tap: press and release at one canvas point.
inline void TapAt(AppProcess& app, double x, double y) {
    ASSERT_EQ(app.Send("press " + std::to_string(x) + " " + std::to_string(y)), "ok");
    ASSERT_EQ(app.Send("release " + std::to_string(x) + " " + std::to_string(y)), "ok");
    app.Send("wait 0.05");
}

// Taps the button bound to `handler` (and `arg`) in `tree`; fails the test when none is on show.
inline void TapButton(AppProcess& app, const json& tree, std::string_view handler,
                      std::optional<int> arg) {
    const json* node = FindButton(tree, handler, arg);
    ASSERT_NE(node, nullptr) << "no clickable button for " << handler;
    const json& r = (*node)["rect"];
    TapAt(app, r[0].get<double>() + r[2].get<double>() / 2,
          r[1].get<double>() + r[3].get<double>() / 2);
}

}  // namespace lexora::e2e
