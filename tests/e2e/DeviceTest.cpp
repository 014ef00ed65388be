// The device layer in the real app, headless: the rewarded video that refills the Quiz hints
// (online, and offline), and the review request's link to the store. Driven with taps and drags
// only, read back through the `game` and `device` sections of `state`.
#include <gtest/gtest.h>
#include <stdlib.h>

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

// The toasts of the services under test: the unlock toasts that the Quiz's found answers bring
// come between them and are not what these tests look at.
nlohmann::json ServiceToasts(const nlohmann::json& state) {
    nlohmann::json out = nlohmann::json::array();
    for (const nlohmann::json& t : state["device"]["toasts"])
        if (!t.get<std::string>().starts_with("Achievement unlocked: ")) out.push_back(t);
    return out;
}

using e2e::AppDriver;
using e2e::FindButton;
using e2e::FindByName;
using e2e::FindPath;
using nlohmann::json;

const char* const kStoreLink = "market://details?id=com.lexora.wordsearch";

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("lexora-device-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // Links are "opened" by a program that takes one argument and does nothing; the system
        // language picks the video's failure toast (and the first game language).
        SetEnv("LEXORA_URL_OPENER", "true");
        SetEnv("LC_ALL", "en_US.UTF-8");
        // A returning player: the first-start Tutorial is behind them.
        Prefs({{"First_Start_Tutorial", 1}});
    }
    void TearDown() override {
        Quit();
        for (const auto& [name, value] : savedEnv)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        if (HasFailure()) {
            std::ifstream log(dir / "stderr.txt");
            std::string line;
            while (std::getline(log, line))
                if (line.rfind("[info]", 0) != 0) std::cerr << "app: " << line << '\n';
        }
        std::filesystem::remove_all(dir);
    }

    // Sets a variable the app inherits, for this test only.
    void SetEnv(const std::string& name, const char* value) {
        const char* old = getenv(name.c_str());
        savedEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value, 1);
    }
    void Prefs(std::initializer_list<std::pair<const char*, int>> values) {
        PreferenceStore store(dir / "data" / "preferences.txt");
        for (const auto& [key, value] : values) store.SetInt(key, value);
    }
    void Launch(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--automation", "--data-dir",
                                      (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        app = std::make_unique<AppDriver>(args, (dir / "stderr.txt").string());
        ASSERT_TRUE(app->Started());
        app->Send("wait 0.5");
    }
    void Quit() {
        if (!app) return;
        EXPECT_EQ(app->Send("quit"), "ok");
        EXPECT_EQ(app->Finish(), 0);
        app.reset();
    }

    json State() { return e2e::StateOf(*app); }
    // Runs the game `step` seconds at a time until `done` holds (at most `seconds` of game time).
    bool WaitFor(const std::function<bool(const json& state)>& done, double seconds,
                 double step = 0.1) {
        return e2e::AdvanceUntil(*app, done, seconds, step);
    }
    // A board the player can act on: generated, the countdown over, no popup.
    bool WaitForPlay() {
        return WaitFor(
            [](const json& s) {
                const json& g = s["game"];
                return g["boardState"] == "BoardActive" && !g["paused"].get<bool>() &&
                       g["popups"].empty();
            },
            15);
    }

    void TapAt(double x, double y) { e2e::TapAt(*app, x, y); }
    void Tap(std::string_view handler, std::optional<int> arg = std::nullopt) {
        e2e::TapButton(*app, handler, arg);
    }
    // Drags over the Quiz answer on show, first letter to last.
    void FindAnswer() {
        const json g = State()["game"];
        e2e::FindWord(*app, g, g["sequentialWord"].get<std::string>());
    }

    // Starts a Quiz run and spends its three hints, one per answer, then asks for a fourth:
    // the offer of a video opens.
    void UseUpTheQuizHints() {
        Tap("OnClick_StartButton", ModeChoice::Quiz);
        ASSERT_TRUE(WaitForPlay());
        ASSERT_EQ(State()["game"]["hints"], 3);
        for (int left = 2; left >= 0; --left) {
            Tap("BtnHint");
            ASSERT_EQ(State()["game"]["hints"], left);
            FindAnswer();
            ASSERT_TRUE(WaitForPlay());
        }
        Tap("BtnHint");
        ASSERT_TRUE(WaitFor(
            [](const json& s) { return s["game"]["popups"] == json::array({Popup::NoHints}); }, 2));
        EXPECT_EQ(State()["game"]["hints"], 0);
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

TEST_F(DeviceTest, WatchingTheVideoToTheEndRefillsTheQuizHints) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(UseUpTheQuizHints());
    const double clock = State()["game"]["timeLeft"].get<double>();
    Tap("Onclick_Admob_Reward");  // the offer's "Yes"
    json s = State();
    ASSERT_TRUE(s["device"]["video"].is_object());
    EXPECT_GT(s["device"]["video"]["secondsLeft"].get<double>(), 9);
    EXPECT_EQ(s["game"]["hints"], 0);
    // The video's own lines, below its element in the device overlay.
    const auto line = [](const json& tree, const char* name) -> json {
        const json* video = FindByName(tree, "Video");
        const json* e = video ? FindPath(*video, name) : nullptr;
        return e ? *e : json::object();
    };
    EXPECT_TRUE(line(s["tree"], "Hint").value("active", false))
        << "while closing early is a choice";

    // The video covers the game: its buttons take no tap until the video is closed.
    EXPECT_EQ(FindButton(s["tree"], "BtnHint", std::nullopt), nullptr);
    ASSERT_TRUE(
        WaitFor([](const json& s) { return s["device"]["video"]["secondsLeft"] == 0; }, 11, 0.5));
    s = State();
    EXPECT_EQ(s["game"]["hints"], 0);  // granted only after the close
    // At its end the overlay says only what is true: the reward is earned.
    EXPECT_EQ(line(s["tree"], "Counter").value("text", ""), "Reward earned");
    EXPECT_FALSE(line(s["tree"], "Hint").value("active", true));
    // The game stood still under the video: the Quiz clock lost no time to it.
    EXPECT_NEAR(s["game"]["timeLeft"].get<double>(), clock, 0.5);
    Tap("OnClick_CloseVideo");
    s = State();
    EXPECT_TRUE(s["device"]["video"].is_null());
    app->Send("wait 0.6");
    s = State();
    EXPECT_EQ(s["game"]["hints"], 3);
    EXPECT_EQ(s["game"]["hintRefillUsed"], true);
    EXPECT_EQ(ServiceToasts(s), json::array());

    // One refill a run. A second press on an answer already shown costs nothing and says so.
    Tap("BtnHint");
    Tap("BtnHint");
    ASSERT_TRUE(WaitFor([](const json& s) { return !ServiceToasts(s).empty(); }, 1));
    s = State();
    EXPECT_EQ(ServiceToasts(s), json::array({"You got hint"}));
    EXPECT_EQ(s["game"]["hints"], 2);
    FindAnswer();
    ASSERT_TRUE(WaitForPlay());
    Tap("BtnHint");
    FindAnswer();  // the level's last answer
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["quizLevel"] == 1; }, 5));
    ASSERT_TRUE(WaitForPlay());
    Tap("BtnHint");
    ASSERT_EQ(State()["game"]["hints"], 0);
    // Spent again: no second offer of a video, only the toast.
    Tap("BtnHint");
    ASSERT_TRUE(WaitFor([](const json& s) { return ServiceToasts(s).size() == 2; }, 1));
    app->Send("wait 0.5");
    s = State();
    EXPECT_EQ(ServiceToasts(s), json::array({"You got hint", "There is no hints"}));
    EXPECT_EQ(s["game"]["popups"], json::array());
    EXPECT_EQ(s["game"]["hints"], 0);
}

// The back key goes to the video on top, not to the game: it closes the video before its end,
// which earns nothing, and opens no popup.
TEST_F(DeviceTest, BackKeyClosesTheVideoEarlyForNoReward) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(UseUpTheQuizHints());
    Tap("Onclick_Admob_Reward");
    app->Send("wait 2");
    ASSERT_TRUE(State()["device"]["video"].is_object());
    ASSERT_EQ(app->Send("back"), "ok");
    app->Send("wait 1");
    const json s = State();
    EXPECT_TRUE(s["device"]["video"].is_null());
    EXPECT_EQ(s["game"]["popups"], json::array());
    EXPECT_EQ(s["game"]["hints"], 0);
    EXPECT_EQ(s["game"]["hintRefillUsed"], false);
}

// Without network the offer gives nothing; with network but no video to show, the player is told
// and gets the hints anyway, half a second later.
TEST_F(DeviceTest, AcceptingTheOfferWithoutAVideo) {
    struct Case {
        std::vector<std::string> flags;
        const char* toast;
        int hints;
    };
    for (const Case& c : {Case{{"--network", "off"}, "Unconnected to the network.", 0},
                          Case{{"--ad-fill", "off"}, "Failed to load video AD", 3}}) {
        SCOPED_TRACE(c.flags[0]);
        Launch(c.flags);
        ASSERT_NO_FATAL_FAILURE(UseUpTheQuizHints());
        Tap("Onclick_Admob_Reward");
        app->Send("wait 0.3");
        json s = State();
        EXPECT_TRUE(s["device"]["video"].is_null());
        EXPECT_EQ(ServiceToasts(s), json::array({c.toast}));
        EXPECT_EQ(s["game"]["hints"], 0);
        app->Send("wait 0.3");
        s = State();
        EXPECT_EQ(s["game"]["hints"], c.hints);
        EXPECT_EQ(s["game"]["hintRefillUsed"], c.hints > 0);
        EXPECT_FALSE(s["device"]["banner"].get<bool>());  // no ad ever arrived for it
        Quit();
    }
}

TEST_F(DeviceTest, RemindersFollowThePushSwitch) {
    auto dueDays = [this] {
        std::vector<long long> days;
        const json s = State();
        for (const json& n : s["device"]["notifications"]) {
            EXPECT_EQ(n["title"], "Lexora");
            EXPECT_EQ(n["body"], "New words are hiding on the board. Come back and find them!");
            days.push_back(n["dueInSeconds"].get<long long>() / 86400);
        }
        return days;
    };
    Launch();
    EXPECT_EQ(dueDays(), (std::vector<long long>{7, 14, 28}));  // armed at the start
    // The banner comes up with the game, once its ad has arrived.
    EXPECT_TRUE(WaitFor([](const json& s) { return s["device"]["banner"] == true; }, 2));
    Tap("Onclick_Setting_Open");
    ASSERT_TRUE(WaitFor(
        [](const json& s) { return s["game"]["popups"] == json::array({Popup::Settings}); }, 2));
    Tap("Onclick_Push");  // off
    EXPECT_EQ(State()["game"]["prefs"]["IsPushAlert"], 0);
    EXPECT_TRUE(dueDays().empty());
    Tap("Onclick_Push");  // on again
    EXPECT_EQ(dueDays(), (std::vector<long long>{7, 14, 28}));
    Tap("Onclick_Push");
    Quit();

    // Stored off: a new start leaves nothing pending.
    Launch();
    EXPECT_TRUE(dueDays().empty());
}

TEST_F(DeviceTest, ReviewAfterTheFifthGameOpensTheStoreOnceAndIsNeverAskedAgain) {
    Prefs({{"GamePlayTotal", 4}});
    Launch();
    Tap("OnClick_StartButton", ModeChoice::Challenge);  // the fifth game
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WaitFor(
        [](const json& s) {
            return s["game"]["popups"] == json::array({Popup::Review, Popup::ChallengeResult});
        },
        120, 1));
    Tap("Onclick_Review_Yes");
    json s = State();
    EXPECT_EQ(s["device"]["openedUrls"], json::array({kStoreLink}));
    EXPECT_EQ(s["game"]["prefs"]["Open_Review_Flag"], 1);
    EXPECT_TRUE(WaitFor(
        [](const json& s) { return s["game"]["popups"] == json::array({Popup::ChallengeResult}); },
        2));
    Quit();

    // Ten games later the count is at a review number again, but the player already said yes.
    Prefs({{"GamePlayTotal", 14}});
    Launch();
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WaitFor([](const json& s) { return !s["game"]["popups"].empty(); }, 120, 1));
    app->Send("wait 1");
    s = State();
    EXPECT_EQ(s["game"]["prefs"]["GamePlayTotal"], 15);
    EXPECT_EQ(s["game"]["popups"], json::array({Popup::ChallengeResult}));
    EXPECT_EQ(s["device"]["openedUrls"], json::array());
}

}  // namespace
}  // namespace lexora
