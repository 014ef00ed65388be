// The automation client's reading of a `state` answer and the command lines of its gestures,
// on a small tree of the shape the app reports.
#include <gtest/gtest.h>

#include "AppDriver.h"

namespace lexora::appdriver {
namespace {

// Covers the cases that matter to the lookup: one element with two bindings, one handler shared by
// two elements and told apart by its argument, a button that is not clickable, and a clickable one
// below an inactive parent. A rect is x, y, width, height; cells are listed row by row.
const json kState = json::parse(R"({
  "tree": {"name": "Root", "children": [
    {"name": "Canvas", "rect": [0, 0, 720, 1280], "children": [
      {"name": "Start", "rect": [10, 20, 100, 40], "clickable": true,
       "buttons": [{"component": "UIMain", "handler": "OnClick_StartButton", "arg": 0},
                   {"component": "UIMain", "handler": "Onclick_Sound"}]},
      {"name": "Quick", "rect": [10, 80, 100, 40], "clickable": true,
       "buttons": [{"component": "UIMain", "handler": "OnClick_StartButton", "arg": 1}]},
      {"name": "Faded", "rect": [0, 0, 10, 10], "clickable": false,
       "buttons": [{"component": "UIMain", "handler": "OnClick_Pause"}]},
      {"name": "Hidden", "active": false, "children": [
        {"name": "Inner", "rect": [0, 0, 10, 10], "clickable": true,
         "buttons": [{"component": "UIMain", "handler": "OnClick_Hidden"}]}]}]}]},
  "game": {"screen": "game", "boardState": "BoardActive", "popups": [2, 5], "paused": true,
           "timeLeft": 12.5,
           "placements": [{"word": "LION", "first": [0, 1], "last": [1, 1]}],
           "cells": [[[0, 0, 10, 10], [10, 0, 10, 10]], [[0, 10, 10, 10], [10, 10, 10, 20]]]}
})");

// A button is found by handler and, if given, argument. Without an argument the first match in
// tree order wins, so OnClick_StartButton alone gives Start, not Quick.
TEST(AppDriverTest, FindsButtonsByWhatTheyDoAndOnlyWhereATapWouldClick) {
    const StateView s(kState);
    struct Case {
        const char* handler;
        std::optional<int> arg;
        const char* path;  // null: no such button on show
    } const cases[] = {
        {"OnClick_StartButton", std::nullopt, "Root/Canvas/Start"},
        {"OnClick_StartButton", 1, "Root/Canvas/Quick"},
        {"Onclick_Sound", std::nullopt, "Root/Canvas/Start"},  // a second binding counts
        {"OnClick_StartButton", 7, nullptr},
        {"OnClick_Pause", std::nullopt, nullptr},   // not clickable now
        {"OnClick_Hidden", std::nullopt, nullptr},  // below an inactive element
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const auto b = s.Button(c.handler, c.arg);
        // Fatal on a mismatch, so the path is compared just when a button was both expected and
        // found.
        ASSERT_EQ(b.has_value(), c.path != nullptr);
        if (b) {
            EXPECT_EQ(b->path, c.path);
        }
    }
    const auto quick = s.Button("OnClick_StartButton", 1);
    ASSERT_TRUE(quick);
    // Quick's rect is [10, 80, 100, 40], so its centre is 10 + 100 / 2 = 60 and 80 + 40 / 2 = 100.
    EXPECT_EQ(quick->centre.x, 60);
    EXPECT_EQ(quick->centre.y, 100);
    std::vector<std::string> paths;
    for (const ButtonView& b : s.ClickableButtons()) paths.push_back(b.path);
    // Start has two bindings but is listed once, and the order is that of the tree.
    EXPECT_EQ(paths, (std::vector<std::string>{"Root/Canvas/Start", "Root/Canvas/Quick"}));
    // Find goes by path alone, starting below the root, so it also reaches elements that are
    // inactive.
    EXPECT_NE(s.Find("Canvas/Hidden/Inner"), nullptr);
    EXPECT_EQ(s.Find("Canvas/Nowhere"), nullptr);
}

TEST(AppDriverTest, ReadsTheGameSectionAndTheBoardsCells) {
    const StateView s(kState);
    EXPECT_EQ(s.Screen(), "game");
    EXPECT_TRUE(s.Paused());
    EXPECT_EQ(s.TimeLeft(), 12.5);
    EXPECT_TRUE(s.PopupOpen(5));
    EXPECT_FALSE(s.PopupOpen(3));
    // The blank in the searched word is ignored: "LI ON" matches the placement stored as "LION".
    const auto p = s.Placement("LI ON");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->second.row, 1);
    const auto centre = s.CellCentre(p->second);
    ASSERT_TRUE(centre);
    // The cell at row 1, column 1 is [10, 10, 10, 20], giving 10 + 5 = 15 and 10 + 10 = 20. Its
    // odd height keeps x and y from being confused.
    EXPECT_EQ(centre->x, 15);
    EXPECT_EQ(centre->y, 20);
    // The board has rows 0 and 1, so row 2 and a negative column both give no centre.
    EXPECT_FALSE(s.CellCentre({2, 0}));
    EXPECT_FALSE(s.CellCentre({0, -1}));
    EXPECT_FALSE(s.Placement("TIGER"));
}

TEST(AppDriverTest, GesturesAreTheCommandLinesAPlayersFingerMakes) {
    EXPECT_EQ(TapCommands({12.5, 0.1}),
              (std::vector<std::string>{"press 12.5 0.1", "release 12.5 0.1"}));
    // Two steps from (0, 0) to (100, -50) stop at one half and at the end, with one frame after
    // each move so that the app sees the finger at both points.
    EXPECT_EQ(DragCommands({0, 0}, {100, -50}, 2),
              (std::vector<std::string>{"press 0 0", "move 50 -25", "frames 1", "move 100 -50",
                                        "frames 1", "release 100 -50"}));
    EXPECT_EQ(Number(1e-7), "0.0000001");  // never in exponent form
}

}  // namespace
}  // namespace lexora::appdriver
