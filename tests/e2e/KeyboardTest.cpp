// The whole game by keys: every command here is a `key`, `keydown` or `keyup` (and `wait` for the
// game's own time); the state is read back through `state`, never acted on.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "E2eHelpers.h"
#include "game/GameNumbers.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::json;

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The path of the clickable button bound to `handler` (and `arg`), as state.focus names it.
std::optional<std::string> ButtonPath(const json& node, std::string_view handler,
                                      std::optional<int> arg, const std::string& at = "") {
    const std::string path = at.empty() ? std::string() : at;
    if (node.value("clickable", false))
        for (const json& b : node["buttons"])
            if (b["handler"] == handler && (!arg || b.value("arg", -1) == *arg)) return path;
    if (auto children = node.find("children"); children != node.end())
        for (const json& c : *children) {
            const std::string name = c.value("name", "");
            if (auto found = ButtonPath(c, handler, arg, path.empty() ? name : path + "/" + name))
                return found;
        }
    return std::nullopt;
}

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lexora-keys-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        app = std::make_unique<AppDriver>(
            std::vector<std::string>{"--headless", "--automation", "--data-dir",
                                     (dir / "data").string()},
            (dir / "stderr.txt").string());
        ASSERT_TRUE(app->Started());
    }
    void TearDown() override {
        if (app) {
            app->Send("quit");
            EXPECT_EQ(app->Finish(), 0);
        }
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    json State() { return e2e::StateOf(*app); }
    json Game() { return State()["game"]; }
    void Key(const std::string& name) { ASSERT_EQ(app->Send("key " + name), "ok") << name; }
    void Wait(double s) { app->Wait(s); }
    bool WaitFor(const std::function<bool(const json& state)>& done, double seconds) {
        return e2e::AdvanceUntil(*app, done, seconds);
    }
    // A board in play with the board's cursor on show: the keys can act on it.
    bool WaitForBoardKeys() {
        return WaitFor(
            [](const json& s) {
                const json& g = s["game"];
                return g["boardState"] == "BoardActive" && !g["paused"].get<bool>() &&
                       g["popups"].empty() && g["cursor"].is_array();
            },
            20);
    }

    // Tab until the button bound to `handler` has the focus, then Enter: as a player would.
    void Press(std::string_view handler, std::optional<int> arg = std::nullopt) {
        ASSERT_TRUE(WaitFor(
            [&](const json& s) { return ButtonPath(s["tree"], handler, arg).has_value(); }, 5))
            << "no " << handler << " on show";
        const std::string path = *ButtonPath(State()["tree"], handler, arg);
        for (int i = 0; i < 60 && State()["focus"] != path; ++i) Key("Tab");
        ASSERT_EQ(State()["focus"], path) << "Tab never reaches " << handler;
        Key("Return");
        Wait(0.1);
    }

    // Moves the cursor onto a cell with the arrows.
    void CursorTo(const json& cell) {
        json at = Game()["cursor"];
        ASSERT_TRUE(at.is_array());
        for (int r = at[0]; r < cell[0].get<int>(); ++r) Key("Down");
        for (int r = at[0]; r > cell[0].get<int>(); --r) Key("Up");
        for (int c = at[1]; c < cell[1].get<int>(); ++c) Key("Right");
        for (int c = at[1]; c > cell[1].get<int>(); --c) Key("Left");
        ASSERT_EQ(Game()["cursor"], cell);
    }

    // Selects from `first` to `last` by keys and submits: diagonals by the diagonal keys, or, with
    // `twoArrows`, by holding the arrow of one axis and tapping the other's.
    void SelectByKeys(const json& first, const json& last, bool twoArrows = false) {
        CursorTo(first);
        Key("Return");
        const int dr = Sign(last[0].get<int>() - first[0].get<int>());
        const int dc = Sign(last[1].get<int>() - first[1].get<int>());
        const int n = std::max(std::abs(last[0].get<int>() - first[0].get<int>()),
                               std::abs(last[1].get<int>() - first[1].get<int>()));
        const std::string vertical = dr < 0 ? "Up" : "Down", horizontal = dc < 0 ? "Left" : "Right";
        if (dr != 0 && dc != 0 && twoArrows) {
            ASSERT_EQ(app->Send("keydown " + vertical), "ok");
            for (int i = 0; i < n; ++i) Key(horizontal);
            ASSERT_EQ(app->Send("keyup " + vertical), "ok");
        } else {
            std::string step = dr == 0 ? horizontal : dc == 0 ? vertical : "";
            if (step.empty())
                step = dr < 0 ? (dc < 0 ? "Home" : "PageUp") : (dc < 0 ? "End" : "PageDown");
            for (int i = 0; i < n; ++i) Key(step);
        }
        const json selection = Game()["selection"];
        EXPECT_EQ(selection, (json{{"first", first}, {"last", last}}));
        Key("Return");
        Wait(0.1);
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

TEST_F(KeyboardTest, TheTutorialThenAWholeClassicBoardByKeysOnly) {
    // The first start plays the Tutorial: the board has the focus as soon as it is made.
    ASSERT_TRUE(WaitForBoardKeys());
    json g = Game();
    ASSERT_EQ(g["mode"], "Tutorial");
    EXPECT_EQ(State()["focus"], "Canvas/Screens/Game/Grid");
    EXPECT_EQ(g["cursor"], json::array({0, 0}));
    for (int i = 0; i < 3; ++i) {
        g = Game();
        const std::string word = appdriver::Squeeze(g["sequentialWord"].get<std::string>());
        for (const json& p : g["placements"])
            if (p["word"] == word) SelectByKeys(p["first"], p["last"]);
        ASSERT_TRUE(WaitFor([&](const json& s) { return s["game"]["found"].size() == i + 1u; }, 3))
            << word;
        Wait(1.5);  // the next word slides in
    }
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["popups"] == json{8}; }, 3));

    // Tutorial complete -> main -> Classic -> easy -> the first category (a roomy board, where
    // diagonal words are common).
    Press("OnMainMenuButtonClicked", 8);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["screen"] == "main"; }, 3));
    Press("OnClick_StartButton", ModeChoice::Classic);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["screen"] == "option"; }, 3));
    Press("OnClick_Select_Level", 0);
    Press("OnClick_Select_Category", 0);
    ASSERT_TRUE(WaitForBoardKeys());
    g = Game();
    ASSERT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["difficulty"], "easy");

    // A diagonal whatever the board holds: two arrows held, a line that spells nothing is no find.
    SelectByKeys(json::array({0, 0}), json::array({2, 2}), true);
    EXPECT_TRUE(Game()["selection"].is_null()) << "Enter ended the selection";

    // Every word: every other one backwards, diagonals by the diagonal keys or by two arrows.
    int backwards = 0, diagonal = 0;
    const json placements = g["placements"];
    for (size_t i = 0; i < placements.size(); ++i) {
        const json& p = placements[i];
        const bool back = i % 2 == 1;
        const json first = back ? p["last"] : p["first"], last = back ? p["first"] : p["last"];
        const bool diag = first[0] != last[0] && first[1] != last[1];
        const size_t before = Game()["found"].size();
        SelectByKeys(first, last, diag && diagonal % 2 == 1);
        backwards += back;
        diagonal += diag;
        const json found = Game()["found"];
        // The diagonal above may have found this word already.
        ASSERT_TRUE(found.size() == before + 1 ||
                    std::find(found.begin(), found.end(), p["word"]) != found.end())
            << p["word"];
    }
    EXPECT_GT(backwards, 0);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["popups"] == json{5}; }, 3));
    EXPECT_EQ(Game()["boardState"], "Completed");
    Press("OnMainMenuButtonClicked", 5);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["screen"] == "main"; }, 3));
}

TEST_F(KeyboardTest, EscapeEndsASelectionFirstThenIsTheBackKeyAndPPauses) {
    ASSERT_TRUE(WaitForBoardKeys());
    // The cursor stops at the board's edges.
    Key("Up");
    Key("Left");
    EXPECT_EQ(Game()["cursor"], json::array({0, 0}));
    Key("space");
    Key("Right");
    Key("Right");
    EXPECT_EQ(Game()["selection"], (json{{"first", {0, 0}}, {"last", {0, 2}}}));
    // Turning keeps the length: two down-right.
    Key("PageDown");
    EXPECT_EQ(Game()["selection"], (json{{"first", {0, 0}}, {"last", {2, 2}}}));
    // Back the other way shortens it, and the board's edge ends it.
    Key("Home");
    EXPECT_EQ(Game()["selection"], (json{{"first", {0, 0}}, {"last", {1, 1}}}));
    Key("Home");
    Key("Home");
    EXPECT_EQ(Game()["selection"], (json{{"first", {0, 0}}, {"last", {0, 0}}}));
    Key("Escape");
    Wait(0.1);
    json g = Game();
    EXPECT_TRUE(g["selection"].is_null());
    EXPECT_TRUE(g["found"].empty());
    EXPECT_TRUE(g["popups"].empty()) << "the first Escape only ends the selection";
    Key("Escape");
    Wait(0.5);
    EXPECT_EQ(Game()["popups"], json{2}) << "the second is the back key: pause";
    EXPECT_TRUE(Game()["paused"].get<bool>());
    Key("Escape");
    Wait(0.5);
    EXPECT_TRUE(Game()["popups"].empty());
    // The Tutorial hides its pause button, so P has nothing to tap.
    Key("P");
    Wait(0.5);
    EXPECT_TRUE(Game()["popups"].empty());
}

TEST_F(KeyboardTest, AQuizLevelWithAHintByH) {
    ASSERT_TRUE(WaitForBoardKeys());
    // Leave the Tutorial by its skip button, then start a Quiz from the main screen.
    Press("OnClicked_Skip");
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["screen"] == "main"; }, 3));
    Press("OnClick_StartButton", ModeChoice::Quiz);
    ASSERT_TRUE(WaitForBoardKeys());
    json g = Game();
    ASSERT_EQ(g["mode"], "Quiz");
    ASSERT_EQ(g["hints"], 3);
    Key("H");
    Wait(0.2);
    g = Game();
    EXPECT_EQ(g["hints"], 2);
    // The answer shows in the word list instead of its mask.
    const std::string answer = g["sequentialWord"];
    const json shown = State();
    const json* entry = e2e::FindByName(shown["tree"], "QuizContainer");
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->dump().find("\"text\":\"" + answer + "\""), std::string::npos)
        << answer << " not on show";
    const std::string key = appdriver::Squeeze(answer);
    for (const json& p : g["placements"])
        if (p["word"] == key) SelectByKeys(p["last"], p["first"]);
    EXPECT_EQ(Game()["found"], json{key});

    // P pauses; the pause popup takes the focus, and Escape closes it again.
    Key("P");
    Wait(0.5);
    EXPECT_EQ(Game()["popups"], json{2});
    const json s = State();
    EXPECT_TRUE(s["focus"].get<std::string>().starts_with("Canvas/Popups/Pop_Pause/"))
        << s["focus"];
    Key("Escape");
    Wait(0.5);
    EXPECT_TRUE(Game()["popups"].empty());
    EXPECT_FALSE(Game()["paused"].get<bool>());
}

TEST_F(KeyboardTest, TheSettingsAndTheDisplayPopupByKeysAndWhatTheyKeep) {
    ASSERT_TRUE(WaitForBoardKeys());
    Press("OnClicked_Skip");
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["screen"] == "main"; }, 3));
    Press("Onclick_Setting_Open");
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["popups"] == json{1}; }, 2));
    const size_t soundsBefore = State()["audio"]["plays"].size();
    Press("Onclick_Display");
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["popups"] == json({1, 12}); }, 2));
    json s = State();
    EXPECT_EQ(s["focus"], "Canvas/Popups/Pop_Display/InBox/Btn_TextSize");
    // (The suite's second run starts with reduced motion on.)
    const bool motion = s["display"]["reducedMotion"];
    EXPECT_EQ(s["display"], (json{{"textSize", "normal"},
                                  {"theme", "light"},
                                  {"reducedMotion", motion},
                                  {"fullscreen", false}}));
    const json* title =
        e2e::FindPath(s["tree"], "Canvas/Popups/Pop_Display/InBox/PopDisplay_Title");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["text"], "Display");

    Key("Return");
    EXPECT_EQ(State()["display"]["textSize"], "large");
    Key("Tab");
    std::vector<std::string> themes;
    for (int i = 0; i < 3; ++i) {
        Key("space");
        themes.push_back(State()["display"]["theme"]);
    }
    EXPECT_EQ(themes, (std::vector<std::string>{"dark", "contrast", "light"}));
    Press("Onclick_Motion");
    Press("Onclick_Fullscreen");
    s = State();
    EXPECT_EQ(s["display"]["reducedMotion"], !motion);
    EXPECT_EQ(s["display"]["fullscreen"], true);
    // Each tap sounded as a finger's would.
    EXPECT_GE(s["audio"]["plays"].size(), soundsBefore + 6);
    // F11 is full screen wherever the player is.
    Key("F11");
    EXPECT_EQ(State()["display"]["fullscreen"], false);

    // The back key closes the Display popup first, then the settings.
    Key("Escape");
    ASSERT_TRUE(WaitFor([](const json& st) { return st["game"]["popups"] == json{1}; }, 2));
    Key("Escape");
    ASSERT_TRUE(WaitFor([](const json& st) { return st["game"]["popups"].empty(); }, 2));

    // A new run starts as the last one left off.
    app->Send("quit");
    EXPECT_EQ(app->Finish(), 0);
    app =
        std::make_unique<AppDriver>(std::vector<std::string>{"--headless", "--automation",
                                                             "--data-dir", (dir / "data").string()},
                                    (dir / "stderr2.txt").string());
    ASSERT_TRUE(app->Started());
    EXPECT_EQ(State()["display"], (json{{"textSize", "large"},
                                        {"theme", "light"},
                                        {"reducedMotion", !motion},
                                        {"fullscreen", false}}));
}

}  // namespace
}  // namespace lexora
