// The real app, headless, on the game's scene, driven like a player through the screens and
// popups: the first start's Tutorial, a Classic game to its end and on to the next, a Challenge
// run to its time-outs, the sound switch across a restart and quitting from the exit popup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "E2eHelpers.h"
#include "game/GameNumbers.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::FindButton;
using e2e::FindByName;
using e2e::FindPath;
using nlohmann::json;

bool Has(const json& list, int value) {
    for (const json& v : list)
        if (v == value) return true;
    return false;
}

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("lexora-screens-e2e-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        Quit();
        if (HasFailure()) {
            std::ifstream err(dir / "stderr.txt");
            std::cerr << "app's standard error:\n" << err.rdbuf();
        }
        std::filesystem::remove_all(dir);
    }

    void Prefs(std::initializer_list<std::pair<const char*, int>> values) {
        PreferenceStore store(dir / "data" / "preferences.txt");
        for (const auto& [key, value] : values) store.SetInt(key, value);
    }
    void Launch() {
        app = std::make_unique<AppDriver>(
            std::vector<std::string>{"--headless", "--automation", "--data-dir",
                                     (dir / "data").string()},
            (dir / "stderr.txt").string());
        ASSERT_TRUE(app->Started());
    }
    void Quit() {
        if (!app) return;
        app->Send("quit");
        EXPECT_EQ(app->Finish(), 0);
        app.reset();
    }

    json State() { return e2e::StateOf(*app); }
    json Game() { return State()["game"]; }
    // The element at `path` below the world root in a fresh state.
    json Node(const std::string& path) {
        const json s = State();
        const json* n = FindPath(s["tree"], path);
        return n ? *n : json();
    }
    std::string TextAt(const std::string& path) {
        return Node(path).value("text", std::string("?"));
    }
    bool ActiveAt(const std::string& path) { return Node(path).value("active", false); }

    // The last sound the headless app played (clip, channel, volume).
    json LastPlay() {
        const json plays = State()["audio"]["plays"];
        return plays.empty() ? json::object() : plays.back();
    }

    // Runs the game a tenth of a second at a time until `done` holds (at most `seconds`).
    bool WaitFor(const std::function<bool(const json& game)>& done, double seconds) {
        return e2e::AdvanceUntil(
            *app, [&](const json& s) { return done(s["game"]); }, seconds);
    }
    bool WaitForScreen(const std::string& id) {
        return WaitFor([&](const json& g) { return g["screen"] == id; }, 5);
    }
    // A returning player's start: the main screen on show, no screen switched to yet.
    bool StartedOnMain() {
        app->Send("wait 0.2");
        return Game()["screen"] == "" && ActiveAt("Canvas/Screens/Main");
    }
    bool WaitForPlay() {
        return WaitFor(
            [](const json& g) {
                return g["boardState"] == "BoardActive" && !g["paused"].get<bool>();
            },
            20);
    }
    bool WaitForPopups(const json& expected, double seconds = 5) {
        return WaitFor([&](const json& g) { return g["popups"] == expected; }, seconds);
    }

    void TapAt(double x, double y) { e2e::TapAt(*app, x, y); }
    void Tap(std::string_view handler, std::optional<int> arg = std::nullopt) {
        e2e::TapButton(*app, handler, arg);
    }
    // Leaving a finished game may bring up an interstitial ad; the player closes it.
    void CloseAdIfShown() {
        app->Send("wait 0.3");
        if (State()["device"].value("interstitial", false)) Tap("OnClick_CloseInterstitial");
    }
    // Drags over every placed word of the board in play, in the order they are asked for.
    void FindAll() {
        const json g = Game();
        for (const json& w : g["usedWords"]) e2e::FindWord(*app, g, w.get<std::string>());
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

TEST_F(ScreensTest, FirstStartPlaysOneTutorialBoardThatSkipLeavesForTheMainScreen) {
    Launch();
    ASSERT_TRUE(WaitForScreen("game"));
    ASSERT_TRUE(WaitFor([](const json& g) { return g["boardState"] == "BoardActive"; }, 60));
    json g = Game();
    EXPECT_EQ(g["mode"], "Tutorial");
    EXPECT_EQ(g["prefs"]["First_Start_Tutorial"], 1);
    // The top bar names the board's category as in every game (the word list names the
    // Tutorial): before any choice, the first one, whose animals the Tutorial's words are.
    EXPECT_EQ(TextAt("Canvas/Screens/Game/TopBar/GameContent/CategoryName"), "ANIMAL");
    EXPECT_EQ(g["category"], "ANIMAL");
    EXPECT_TRUE(ActiveAt("Canvas/Screens/Game/TopBar/GameContent/CategoryIcon"));
    const json rows = g["rows"];
    // Past the controller's own delayed start, and long enough in real time for a second board
    // from a worker thread to have come in: the board on show never changes.
    app->Send("wait 2");
    for (int i = 0; i < 50; ++i) {
        g = Game();
        ASSERT_EQ(g["rows"], rows) << "exactly one Tutorial board is shown";
        ASSERT_EQ(g["boardState"], "BoardActive");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app->Send("frames 1");
    }

    const json before = State();
    const json* hand = FindByName(before["tree"], "Hand");
    ASSERT_NE(hand, nullptr) << "the Tutorial's pointing hand";
    EXPECT_TRUE(hand->value("active", false));
    Tap("OnClicked_Skip");
    ASSERT_TRUE(WaitForScreen("main"));
    const json after = State();
    hand = FindByName(after["tree"], "Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->value("active", true)) << "skipping hides the hand";
    app->Send("wait 0.7");
    EXPECT_FALSE(ActiveAt("Canvas/Screens/Game"));
    EXPECT_TRUE(ActiveAt("Canvas/Screens/Main"));

    // The back key on the main screen asks to leave the app; its "No" closes the question.
    ASSERT_EQ(app->Send("back"), "ok");
    ASSERT_TRUE(WaitForPopups(json::array({3})));
    Tap("Onclick_Close", 3);
    ASSERT_TRUE(WaitForPopups(json::array()));
}

TEST_F(ScreensTest, ClassicGameToItsEndThenNewGameDrawsTheNextBoardFromTheSlot) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_TRUE(StartedOnMain());
    Tap("OnClick_StartButton", ModeChoice::Classic);
    ASSERT_TRUE(WaitForScreen("option"));
    Tap("OnClick_Select_Level", 2);
    Tap("OnClick_Select_Category", 0);
    ASSERT_TRUE(WaitForScreen("game"));
    ASSERT_TRUE(WaitForPlay());
    json g = Game();
    EXPECT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["difficulty"], "hard");
    EXPECT_EQ(TextAt("Canvas/Screens/Game/TopBar/GameContent/CategoryName"), g["category"]);
    EXPECT_EQ(TextAt("Canvas/Screens/Game/TopBar/GameContent/WordsFound"),
              "Found: 0/" + std::to_string(g["usedWords"].size()));
    EXPECT_FALSE(ActiveAt("Canvas/Screens/Game/TopBar/GameContent/TimeLeft"))
        << "Classic is untimed";

    // Pause and resume on the way.
    Tap("OnClick_Pause");
    ASSERT_TRUE(WaitForPopups(json::array({2})));
    EXPECT_TRUE(Game()["paused"].get<bool>());
    Tap("Onclick_Close", 2);
    ASSERT_TRUE(WaitForPopups(json::array()));
    EXPECT_FALSE(Game()["paused"].get<bool>());

    FindAll();
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "Completed"; }, 3));
    ASSERT_TRUE(WaitFor([](const json& s) { return Has(s["popups"], 5); }, 3));
    const json before = Game();

    Tap("OnNewGameButtonClicked", 5);
    CloseAdIfShown();
    ASSERT_TRUE(WaitFor([](const json& s) { return Has(s["popups"], 9); }, 3)) << "the slot opens";
    ASSERT_TRUE(WaitFor(
        [&](const json& s) {
            return s["boardState"] == "BoardActive" && s["rows"] != before["rows"];
        },
        60))
        << "the slot starts the next board";
    ASSERT_TRUE(
        WaitFor([](const json& s) { return !Has(s["popups"], 5) && !Has(s["popups"], 9); }, 10));
    g = Game();
    EXPECT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["screen"], "game");
    EXPECT_EQ(g["found"].size(), 0u);
    EXPECT_EQ(g["prefs"]["GamePlayTotal"], 2);
}

TEST_F(ScreensTest, ChallengeTimeOutsShowNewRecordThenGameOver) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_TRUE(StartedOnMain());
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitForScreen("game"));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_TRUE(ActiveAt("Canvas/Screens/Game/TopBar/GameContent/TimeLeft"));

    // Clear level 1; level 2 follows the level-up banner and its own countdown.
    FindAll();
    ASSERT_TRUE(WaitFor([](const json& s) { return s["challengeLevel"] == 1; }, 5))
        << "found " << Game()["found"] << " of " << Game()["usedWords"] << " in "
        << Game()["category"] << " rows " << Game()["rows"];
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "TimesUp"; }, 30));
    ASSERT_TRUE(WaitFor([](const json& s) { return Has(s["popups"], 6); }, 3));
    const std::string box = "Canvas/Popups/Pop_Challenge/InBox/";
    EXPECT_EQ(TextAt(box + "Title_Gameover"), "NEW RECORD!");
    EXPECT_EQ(TextAt(box + "Title_Level"), "Lv.2");
    EXPECT_TRUE(ActiveAt(box + "ChallengeFace"));
    EXPECT_FALSE(ActiveAt(box + "ChallengeFace_Sad"));
    EXPECT_EQ(Game()["prefs"]["ChallengeModeLevel"], 1);

    // A new run that times out on level 1 does not beat it.
    Tap("OnNewGameButtonClicked", 6);
    CloseAdIfShown();
    ASSERT_TRUE(WaitForPlay());
    EXPECT_FALSE(Has(Game()["popups"], 6));
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "TimesUp"; }, 30));
    ASSERT_TRUE(WaitFor([](const json& s) { return Has(s["popups"], 6); }, 3));
    EXPECT_EQ(TextAt(box + "Title_Gameover"), "GAME OVER!");
    EXPECT_EQ(TextAt(box + "Title_Level"), "Lv.1");
    EXPECT_TRUE(ActiveAt(box + "ChallengeFace_Sad"));
    EXPECT_EQ(Game()["prefs"]["ChallengeModeLevel"], 1);

    Tap("OnMainMenuButtonClicked", 6);
    CloseAdIfShown();
    ASSERT_TRUE(WaitForScreen("main"));
    ASSERT_TRUE(WaitFor([](const json& s) { return s["popups"].empty(); }, 3));
}

TEST_F(ScreensTest, SoundSwitchedOffInSettingsStaysOffAfterARestart) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_TRUE(StartedOnMain());
    Tap("Onclick_Setting_Open");
    ASSERT_TRUE(WaitForPopups(json::array({1})));
    const std::string sw = "Canvas/Popups/Pop_Setting/InBox/Btn_Sound/";
    EXPECT_TRUE(ActiveAt(sw + "On"));
    Tap("Onclick_Sound");
    EXPECT_TRUE(ActiveAt(sw + "Off"));
    EXPECT_FALSE(ActiveAt(sw + "On"));
    EXPECT_EQ(Game()["prefs"]["IsSound"], 0);
    EXPECT_EQ(LastPlay()["volume"], 0.0) << "switching off is silent";
    Tap("Onclick_Close", 1);
    ASSERT_TRUE(WaitForPopups(json::array()));
    Quit();

    Launch();
    ASSERT_TRUE(StartedOnMain());
    EXPECT_EQ(Game()["prefs"]["IsSound"], 0);
    Tap("Onclick_Setting_Open");
    ASSERT_TRUE(WaitForPopups(json::array({1})));
    EXPECT_TRUE(ActiveAt(sw + "Off"));
    EXPECT_FALSE(ActiveAt(sw + "On"));
    EXPECT_EQ(LastPlay()["volume"], 0.0) << "the popup opened muted";
    Tap("Onclick_Sound");
    EXPECT_TRUE(ActiveAt(sw + "On"));
    EXPECT_EQ(LastPlay()["volume"], 1.0) << "switching on plays the click";
}

TEST_F(ScreensTest, HelpTextScrollsToItsEndInEachLanguageAndTheBackKeyClosesHelpFirst) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        Prefs({{"First_Start_Tutorial", 1}, {"Language", language}});
        Launch();
        ASSERT_TRUE(StartedOnMain());
        Tap("Onclick_Setting_Open");
        Tap("Onclick_Help");
        ASSERT_TRUE(WaitForPopups(json::array({1, 11})));
        app->Send("wait 0.4");
        const std::string text = "Canvas/Popups/Pop_Help/InBox/Scroll/Viewport/PopHelp_Contents";
        const json before = Node(text);
        const json view = Node("Canvas/Popups/Pop_Help/InBox/Scroll");
        const double viewTop = view["rect"][1].get<double>();
        const double viewBottom = viewTop + view["rect"][3].get<double>();
        EXPECT_GT(before["rect"][3].get<double>(), view["rect"][3].get<double>())
            << "more text than fits";
        // Drag up until the text stops moving: its last line then stands inside the view.
        const double x = view["rect"][0].get<double>() + view["rect"][2].get<double>() / 2;
        const double y = viewTop + view["rect"][3].get<double>() * 0.8;
        for (int drag = 0; drag < 4; ++drag) {
            ASSERT_TRUE(app->Run(appdriver::DragCommands({x, y}, {x, y - 360}, 6)));
            app->Wait(1);
        }
        const json after = Node(text);
        const double top = after["rect"][1].get<double>();
        const double bottom = top + after["rect"][3].get<double>();
        EXPECT_LT(top, before["rect"][1].get<double>() - 100) << "the later paragraphs come up";
        EXPECT_LE(bottom, viewBottom + 1) << "the end of the text can be read";
        EXPECT_GT(bottom, viewBottom - view["rect"][3].get<double>() / 2)
            << "and the text stops there";

        ASSERT_EQ(app->Send("back"), "ok");
        ASSERT_TRUE(WaitForPopups(json::array({1})));
        ASSERT_EQ(app->Send("back"), "ok");
        EXPECT_TRUE(WaitForPopups(json::array())) << "closing a popup opens no exit question";
        Quit();
    }
}

TEST_F(ScreensTest, ExitPopupsQuitEndsTheApp) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_TRUE(StartedOnMain());
    ASSERT_EQ(app->Send("back"), "ok");
    ASSERT_TRUE(WaitForPopups(json::array({3})));
    app->Send("wait 0.4");
    Tap("Onclick_AppQuit");
    EXPECT_EQ(app->Finish(), 0) << "the app ends by itself";
    app.reset();
}

}  // namespace
}  // namespace lexora
