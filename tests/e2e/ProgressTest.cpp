// The daily board, streaks, the calendar, sharing, resuming a killed game and achievements, all
// through a player's taps and drags on the real app, read back through `state.progress`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "E2eHelpers.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::FindButton;
using e2e::FindByName;
using e2e::FindPath;
using nlohmann::json;
namespace fs = std::filesystem;

// Each test gets its own directory, named by process id and test name, with one or more data
// folders inside it. A test starts the app itself through Launch, so it can run the app several
// times on one folder and see what lasts from one run to the next. The other helpers dereference
// `app`, so they need a launched one.
class ProgressTest : public ::testing::Test {
  protected:
    // Leaves `dir` absent after clearing it. Folder creates it as the parent of the data folder,
    // so Folder comes before Launch, which puts the app's stderr.txt there.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("lexora-progress-e2e-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    // The app is ended first, as a failed ASSERT may have left it running. Its exit code then
    // still counts towards HasFailure, and its error output is printed before the directory goes.
    void TearDown() override {
        Quit();
        if (HasFailure()) {
            std::ifstream err(dir / "stderr.txt");
            std::cerr << "app's standard error:\n" << err.rdbuf();
        }
        fs::remove_all(dir);
    }

    // A data folder whose player has had the first start's Tutorial.
    fs::path Folder(const std::string& name) {
        const fs::path data = dir / name;
        fs::create_directories(data);
        // Written before the app starts, because a folder without this entry would open on the
        // Tutorial instead of the main screen.
        PreferenceStore(data / "preferences.txt").SetInt("First_Start_Tutorial", 1);
        return data;
    }
    // `today` fixes the app's date, so boards and streaks don't depend on the machine's clock. End
    // the previous run first, with Quit or with Kill and a reset: the new driver is built before
    // the assignment drops the old one, so two apps would otherwise overlap.
    void Launch(const fs::path& data, const std::string& today) {
        app = std::make_unique<AppDriver>(
            std::vector<std::string>{"--headless", "--automation", "--data-dir", data.string(),
                                     "--today", today, "--ad-fill", "off"},
            (dir / "stderr.txt").string());
        ASSERT_TRUE(app->Started());
        app->Send("wait 1");
    }
    // Does nothing without an app, so TearDown can call it after a test that has already quit.
    // Tests that kill the app reset the pointer themselves, which keeps the exit code check away
    // from a killed process.
    void Quit() {
        if (!app) return;
        app->Send("quit");
        EXPECT_EQ(app->Finish(), 0);
        app.reset();
    }

    json State() { return e2e::StateOf(*app); }
    void Tap(std::string_view handler, std::optional<int> arg = std::nullopt) {
        e2e::TapButton(*app, handler, arg);
        app->Send("wait 0.6");
    }
    // `seconds` is the game's time, not the wall clock's. The result is false if the condition
    // still fails when that time is used up.
    bool WaitFor(const std::function<bool(const json& s)>& done, double seconds = 15) {
        return e2e::AdvanceUntil(*app, done, seconds);
    }
    bool WaitForPlay() {
        // The result is taken before the extra second runs, so it tells whether the board became
        // active in time.
        const bool ok = WaitFor([](const json& s) {
            return s["game"]["screen"] == "game" && s["game"]["boardState"] == "BoardActive";
        });
        app->Send("wait 1");  // the cross-fade ends before the grid takes drags
        return ok;
    }
    // Plays today's board from the main screen's tile: the calendar, then its Play button.
    json StartDaily() {
        Tap("OnClick_Daily");
        // Popup 13 is the calendar. The checks here are EXPECTs because the function returns a
        // value, and a failing ASSERT returns from its function without one.
        EXPECT_EQ(State()["game"]["popups"], json::array({13}));
        Tap("OnClick_Action");
        EXPECT_TRUE(WaitForPlay());
        return State()["game"];
    }
    // `game` may be a snapshot from before any word was found, even from an earlier run of the
    // same board, since just its layout is used. `from` skips placements already found: with 2,
    // the drags begin at the third word.
    void FindAll(const json& game, size_t from = 0) {
        for (size_t i = from; i < game["placements"].size(); ++i) {
            const json& p = game["placements"][i];
            e2e::Drag(*app, game, p["first"], p["last"]);
            app->Send("wait 0.3");
        }
    }
    // Back to the main screen through pause -> main.
    void ToMain() {
        // Back has to reach the game screen itself to open the pause popup that holds the main
        // button, so close other popups before calling this.
        ASSERT_EQ(app->Send("back"), "ok");
        app->Send("wait 0.6");
        Tap("Onclick_Main");
        app->Send("wait 0.6");
    }
    // The day numbers of the calendar marked solved, and the one ringed as today.
    std::pair<std::vector<std::string>, std::string> CalendarMarks() {
        const json s = State();
        const json* grid = FindPath(s["tree"], "Canvas/Popups/Pop_Calendar/InBox/Grid");
        std::vector<std::string> solved;
        std::string today;
        // Without a grid both results are empty, so the caller's comparisons fail instead of a
        // null pointer being read.
        if (!grid) return {};
        for (const json& day : (*grid)["children"]) {
            // Other children of the grid and hidden day cells are passed over, so their numbers
            // can't get into the result. The solved days come out in the order of the cells.
            if (day["name"] != "Day" || !day["active"].get<bool>()) continue;
            const json* number = FindByName(day, "Number");
            const json* disc = FindByName(day, "Solved");
            const json* ring = FindByName(day, "Today");
            if (disc && (*disc)["active"].get<bool>()) solved.push_back((*number)["text"]);
            if (ring && (*ring)["active"].get<bool>()) today = (*number)["text"];
        }
        return {solved, today};
    }

    fs::path dir;
    std::unique_ptr<AppDriver> app;
};

// Two players who share nothing but the date must get the same board, and it must equal the stored
// one. The second check catches a change in generation that would alter both boards alike.
TEST_F(ProgressTest, TwoFreshFoldersOnOneDayGetTheSameDailyBoardThePinnedOne) {
    json boards[2];
    for (int i = 0; i < 2; ++i) {
        Launch(Folder("player" + std::to_string(i)), "2026-12-25");
        const json g = StartDaily();
        EXPECT_EQ(g["mode"], "Daily");
        EXPECT_EQ(g["rows"].size(), 10u);
        EXPECT_EQ(g["usedWords"].size(), 9u);
        EXPECT_EQ(g["timeLeft"], 0) << "untimed";
        boards[i] = {
            {"rows", g["rows"]}, {"placements", g["placements"]}, {"category", g["category"]}};
        Quit();
    }
    EXPECT_EQ(boards[0], boards[1]);
    // It is the day the unit tests pin, not only the same twice.
    std::ifstream in(fs::path(LEXORA_SOURCE_DIR) / "tests/game/fixtures/daily_boards.json");
    // A missing or malformed fixture makes parse throw, which fails the test. The two asserts
    // after it make sure that entry 0 is the day and language meant before any board is compared.
    const json pinned = json::parse(in);
    ASSERT_EQ(pinned[0]["date"], "2026-12-25");
    ASSERT_EQ(pinned[0]["language"], 0);
    EXPECT_EQ(boards[0]["rows"], pinned[0]["rows"]);
    EXPECT_EQ(boards[0]["category"], pinned[0]["category"]);
    // A plain copy in the game's own order. Equal sizes and a lookup of each pinned placement make
    // the comparison independent of order.
    json sorted = boards[0]["placements"];
    EXPECT_EQ(sorted.size(), pinned[0]["placements"].size());
    for (const json& p : pinned[0]["placements"])
        EXPECT_NE(std::find(sorted.begin(), sorted.end(), p), sorted.end()) << p.dump();
}

// One run of the app covers all the dates, moved by `device date`, so the streak has to follow a
// clock that changes while the game is open. It goes forward day by day, then back one, then past
// a day left unplayed.
TEST_F(ProgressTest, ThreeDaysInARowMakeAStreakOfThreeAndASkippedDayEndsIt) {
    Launch(Folder("player"), "2026-12-23");
    for (const char* day : {"2026-12-23", "2026-12-24", "2026-12-25"}) {
        SCOPED_TRACE(day);
        ASSERT_EQ(app->Send(std::string("device date ") + day), "ok");
        app->Send("wait 0.2");
        FindAll(StartDaily());
        ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["boardState"] == "Completed"; }));
        app->Send("wait 1");
        // The solved day ends on its calendar.
        EXPECT_EQ(State()["game"]["popups"], json::array({13}));
        const json daily = State()["progress"]["daily"];
        EXPECT_EQ(daily["date"], day);
        EXPECT_TRUE(daily["solved"].get<bool>());
        EXPECT_TRUE(daily["seconds"].is_number());
        // The calendar must be closed before ToMain, whose back key is meant for the game screen
        // beneath it.
        Tap("OnClick_Close");
        ToMain();
    }
    json daily = State()["progress"]["daily"];
    EXPECT_EQ(daily["streak"], 3);
    EXPECT_EQ(daily["bestStreak"], 3);
    EXPECT_EQ(daily["solvedDates"], json({"2026-12-23", "2026-12-24", "2026-12-25"}));

    // The calendar marks the three days and rings today; its button shares the result.
    Tap("OnClick_Daily");
    const auto [solved, today] = CalendarMarks();
    EXPECT_EQ(solved, (std::vector<std::string>{"23", "24", "25"}));
    EXPECT_EQ(today, "25");
    const double seconds = daily["seconds"].get<double>();
    char time[16];
    // Fractions of a second are cut off, not rounded: 125.9 seconds becomes 125, which gives 2
    // minutes and 5 seconds, written "2:05".
    std::snprintf(time, sizeof time, "%d:%02d", static_cast<int>(seconds) / 60,
                  static_cast<int>(seconds) % 60);
    // The button that started the board on an unsolved day shares the result on a solved one.
    Tap("OnClick_Action");
    EXPECT_EQ(State()["device"]["clipboard"],
              std::string("Lexora Daily — December 25, 2026\nWords found: 9/9\nTime: ") + time +
                  "\nStreak: 3 days");
    Tap("OnClick_Close");

    // The clock turned back a day: the solved day stays solved, nothing is counted twice.
    ASSERT_EQ(app->Send("device date 2026-12-24"), "ok");
    daily = State()["progress"]["daily"];
    EXPECT_TRUE(daily["solved"].get<bool>());
    EXPECT_EQ(daily["streak"], 3);

    // The 26th goes by unplayed: on the 27th the streak is over, the best stays.
    ASSERT_EQ(app->Send("device date 2026-12-27"), "ok");
    daily = State()["progress"]["daily"];
    EXPECT_EQ(daily["streak"], 0);
    EXPECT_FALSE(daily["solved"].get<bool>());
    FindAll(StartDaily());
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["boardState"] == "Completed"; }));
    daily = State()["progress"]["daily"];
    EXPECT_EQ(daily["streak"], 1);
    EXPECT_EQ(daily["bestStreak"], 3);
    const json stats = State()["progress"]["stats"];
    // Four boards were played, on the 23rd, 24th, 25th and 27th, with 9 words each: 4 x 9 = 36
    // words found.
    EXPECT_EQ(stats["started"]["Daily"], 4);
    EXPECT_EQ(stats["completed"]["Daily"], 4);
    EXPECT_EQ(stats["wordsFound"], 36);
    EXPECT_TRUE(stats["bestSeconds"]["daily"].is_number());
}

// Plays the same story twice, killing the app in the middle of a board: the first time the player
// continues the saved game, the second time they turn it down.
TEST_F(ProgressTest, AClassicGameKilledHalfwayComesBackThroughPopupZeroOrGoes) {
    const fs::path data = Folder("player");
    Launch(data, "2026-12-25");
    Tap("OnClick_StartButton", 0);
    Tap("OnClick_Select_Level", 1);
    Tap("OnClick_Select_Category", 5);  // FOOD
    ASSERT_TRUE(WaitForPlay());
    const json before = State()["game"];
    const size_t total = before["placements"].size();
    // Two words are found before the kill, so a third is needed to leave the board unfinished and
    // something to resume.
    ASSERT_GE(total, 3u);
    for (size_t i = 0; i < 2; ++i) {
        const json& p = before["placements"][i];
        e2e::Drag(*app, before, p["first"], p["last"]);
        app->Send("wait 0.3");
    }
    const json found = State()["game"]["found"];
    ASSERT_EQ(found.size(), 2u);
    // No `quit` is sent, so the next run has just what the app stored while the game was being
    // played.
    app->Kill();
    app.reset();

    // Yes: the same board, the same words found, on the game screen.
    Launch(data, "2026-12-25");
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["popups"] == json::array({0}); }, 3));
    const json resume = State()["progress"]["resume"];
    EXPECT_EQ(resume["mode"], "Classic");
    EXPECT_EQ(resume["difficulty"], "normal");
    EXPECT_EQ(resume["category"], "FOOD");
    Tap("OnClick_Yes");
    ASSERT_TRUE(WaitForPlay());
    json after = State()["game"];
    EXPECT_EQ(after["rows"], before["rows"]);
    EXPECT_EQ(after["placements"], before["placements"]);
    EXPECT_EQ(after["found"], found);
    EXPECT_EQ(after["mode"], "Classic");
    // The rest of the board is there to be found, and clearing it unlocks what it should.
    FindAll(before, 2);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["boardState"] == "Completed"; }));
    json s = State();
    EXPECT_TRUE(s["progress"]["resume"].is_null());
    std::map<std::string, json> unlocked;
    // Maps each achievement's id to the day it was unlocked, or to null while it is locked.
    // Clearing a normal board must leave the easy one locked.
    for (const json& a : s["progress"]["achievements"]) unlocked[a["id"]] = a["unlocked"];
    EXPECT_EQ(unlocked["first_word"], "2026-12-25");
    EXPECT_EQ(unlocked["classic_normal"], "2026-12-25");
    EXPECT_TRUE(unlocked["classic_easy"].is_null());
    EXPECT_EQ(s["progress"]["stats"]["completed"]["Classic"], 1);
    EXPECT_TRUE(s["progress"]["stats"]["bestSeconds"]["normal"].is_number());
    bool toasted = false;
    for (const json& t : s["device"]["toasts"])
        toasted = toasted || t == "Achievement unlocked: Getting Serious";
    EXPECT_TRUE(toasted);

    // The game service's list names them with their day.
    Tap("OnMainMenuButtonClicked", 5);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["screen"] == "main"; }, 3));
    Tap("ShowAchievement");
    s = State();
    ASSERT_TRUE(s["device"]["achievements"].get<bool>());
    const json* list = FindPath(s["tree"], "Canvas/Device/Achievements/Panel/List");
    ASSERT_TRUE(list);
    using Row = std::pair<std::string, std::string>;
    std::vector<Row> rows;
    std::string name;
    // The list is flat: a Name child comes before the Unlocked child that belongs to it, so the
    // last name seen is paired with the next day or dash.
    for (const json& part : (*list)["children"]) {
        if (part["name"] == "Name") name = part["text"];
        if (part["name"] == "Unlocked") rows.emplace_back(name, part["text"]);
    }
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], Row("First Find", "2026-12-25"));
    EXPECT_EQ(rows[2], Row("Getting Serious", "2026-12-25"));
    EXPECT_EQ(rows[1].second, "–") << "Warming Up is still to come";
    Tap("OnClick_CloseAchievements");

    // No: the board left unfinished this time goes for good.
    Tap("OnClick_StartButton", 0);
    Tap("OnClick_Select_Level", 0);
    Tap("OnClick_Select_Category", 5);
    ASSERT_TRUE(WaitForPlay());
    const json second = State()["game"];
    e2e::Drag(*app, second, second["placements"][0]["first"], second["placements"][0]["last"]);
    app->Send("wait 0.3");
    app->Kill();
    app.reset();
    Launch(data, "2026-12-25");
    ASSERT_TRUE(WaitFor([](const json& s) { return s["game"]["popups"] == json::array({0}); }, 3));
    EXPECT_EQ(State()["progress"]["resume"]["found"].size(), 1u);
    Tap("OnClick_No");
    EXPECT_TRUE(State()["progress"]["resume"].is_null());
    // The name is empty on a fresh start, while the player has not yet left the main screen;
    // coming back to it later reads "main".
    EXPECT_EQ(State()["game"]["screen"], "");
    Quit();
    Launch(data, "2026-12-25");
    // Together with the second in Launch this gives the question three seconds of game time to
    // appear before its absence is checked. The restart shows that the refusal was stored.
    app->Send("wait 2");
    EXPECT_EQ(State()["game"]["popups"], json::array()) << "nothing left to continue";
}

}  // namespace
}  // namespace lexora
