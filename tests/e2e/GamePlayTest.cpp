// The real app, headless, on the game's scene: a player's taps, drags and back key, with the game
// read back through the `game` section of `state`.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "E2eHelpers.h"
#include "content/FillerAlphabet.h"
#include "game/GameNumbers.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::FindButton;
using e2e::FindByName;
using e2e::FindPath;
using nlohmann::json;

// The pivot of the Tutorial's pointing hand, as authored: the tip of its finger.
std::pair<double, double> HandPivot() {
    std::ifstream in(std::filesystem::path(LEXORA_SOURCE_DIR) / "assets" / "scene" / "lexora" /
                     "wordlist.json");
    const json scene = json::parse(in, nullptr, false);
    const json* hand =
        scene.is_object() && scene.contains("root") ? FindByName(scene["root"], "Hand") : nullptr;
    if (!hand || !hand->contains("pivot")) {
        ADD_FAILURE() << "no pivot for the hand in the panel's scene";
        return {0.5, 0.5};
    }
    return {(*hand)["pivot"][0].get<double>(), (*hand)["pivot"][1].get<double>()};
}

// The letters of a row as shown: one UTF-8 sequence per cell.
std::vector<std::string> Letters(const std::string& row) {
    std::vector<std::string> letters;
    for (unsigned char c : row) {
        if ((c & 0xC0) != 0x80 || letters.empty()) letters.emplace_back();
        letters.back().push_back(static_cast<char>(c));
    }
    return letters;
}

// Two neighbouring cells of a row whose letters, read either way, are none of the board's words.
std::pair<json, json> TwoCellsThatSpellNoWord(const json& game) {
    std::set<std::string> words;
    for (const json& w : game["usedWords"]) {
        std::string key;
        for (char c : w.get<std::string>())
            if (c != ' ') key += c;
        words.insert(key);
    }
    for (size_t r = 0; r < game["rows"].size(); ++r) {
        const std::vector<std::string> row = Letters(game["rows"][r]);
        for (size_t c = 0; c + 1 < row.size(); ++c)
            if (!words.count(row[c] + row[c + 1]) && !words.count(row[c + 1] + row[c]))
                return {json::array({r, c}), json::array({r, c + 1})};
    }
    ADD_FAILURE() << "every pair of neighbours spells a word";
    return {json::array({0, 0}), json::array({0, 0})};
}

class GamePlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("lexora-play-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        if (app) {
            // Whatever was played, the store holds the game's own keys and no others.
            static const std::set<std::string> kKeys = {
                "Language",      "IsSound",          "IsPushAlert",        "First_Start_Tutorial",
                "GamePlayTotal", "Open_Review_Flag", "ChallengeModeLevel", "QuizModeLevel"};
            const json prefs = Game()["prefs"];
            for (const auto& [key, value] : prefs.items())
                EXPECT_TRUE(kKeys.count(key)) << "unknown preference " << key;
            app->Send("quit");
            EXPECT_EQ(app->Finish(), 0);
        }
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }

    // Stored preferences the run starts with (as a returning player's would be).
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
    }

    json State() { return e2e::StateOf(*app); }
    json Game() { return State()["game"]; }

    // Runs the game a tenth of a second at a time until `done` holds (at most `seconds`).
    bool WaitFor(const std::function<bool(const json& game)>& done, double seconds) {
        return e2e::AdvanceUntil(
            *app, [&](const json& s) { return done(s["game"]); }, seconds);
    }
    bool WaitForScreen(const std::string& id) {
        return WaitFor([&](const json& g) { return g["screen"] == id; }, 5);
    }
    // Waits until the button is on show and takes a tap (the main screen shows before any switch).
    bool WaitForButton(std::string_view handler, std::optional<int> arg) {
        for (int i = 0; i < 50; ++i) {
            if (FindButton(State()["tree"], handler, arg)) return true;
            app->Send("wait 0.1");
        }
        return false;
    }
    // Waits for a board in play that the player can act on (the ready countdown is over).
    bool WaitForPlay() {
        return WaitFor(
            [](const json& g) {
                return g["boardState"] == "BoardActive" && !g["paused"].get<bool>();
            },
            15);
    }

    // From the main screen: a Challenge or Quiz run, until its first board is in play.
    void StartRun(int modeChoice) {
        ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Classic));
        Tap("OnClick_StartButton", modeChoice);
        ASSERT_TRUE(WaitForScreen("game"));
        ASSERT_TRUE(WaitForPlay());
    }

    // From the main screen: Classic, a difficulty and a category, until the board takes drags.
    void StartClassic(int level, int category) {
        ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Classic));
        Tap("OnClick_StartButton", ModeChoice::Classic);
        ASSERT_TRUE(WaitForScreen("option"));
        Tap("OnClick_Select_Level", level);
        Tap("OnClick_Select_Category", category);
        ASSERT_TRUE(WaitForScreen("game"));
        ASSERT_TRUE(WaitForPlay());
        app->Send("wait 1");  // the screens finish their cross-fade before the grid takes drags
    }

    void TapAt(double x, double y) { e2e::TapAt(*app, x, y); }
    // Taps the button bound to `handler` (and `arg`); fails the test when there is none on show.
    void Tap(std::string_view handler, std::optional<int> arg = std::nullopt) {
        e2e::TapButton(*app, handler, arg);
    }

    void Drag(const json& game, const json& from, const json& to) {
        e2e::Drag(*app, game, from, to);
    }
    void Find(const json& game, const std::string& word, bool backwards) {
        e2e::FindWord(*app, game, word, backwards);
    }

    // The board cells that the Tutorial hand's fingertip (the pivot of its element) comes to
    // rest on, sampled every tenth of a second for `seconds` of game time.
    std::set<std::pair<int, int>> CellsUnderTheHand(double seconds) {
        const auto [px, py] = HandPivot();
        std::set<std::pair<int, int>> touched;
        for (double t = 0; t < seconds; t += 0.1) {
            const json s = State();
            const json* hand = FindByName(s["tree"], "Hand");
            if (hand && hand->value("active", false)) {
                const json& r = (*hand)["rect"];
                // Canvas y runs down; the pivot's y is measured up from the bottom edge.
                const double x = r[0].get<double>() + px * r[2].get<double>();
                const double y = r[1].get<double>() + (1 - py) * r[3].get<double>();
                const json& cells = s["game"]["cells"];
                for (size_t row = 0; row < cells.size(); ++row)
                    for (size_t col = 0; col < cells[row].size(); ++col) {
                        const json& c = cells[row][col];
                        const double w = c[2].get<double>(), h = c[3].get<double>();
                        if (std::abs(x - (c[0].get<double>() + w / 2)) < w / 2 &&
                            std::abs(y - (c[1].get<double>() + h / 2)) < h / 2)
                            touched.insert({static_cast<int>(row), static_cast<int>(col)});
                    }
            }
            app->Send("wait 0.1");
        }
        return touched;
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

// Each game language: its words and letters on the board, judged cell by cell.
class ClassicPlayTest : public GamePlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClassicPlayTest, BoardIsFoundByDraggingSomeWordsBackwardsToTheCompletionPopup) {
    const int language = GetParam();
    Prefs({{"First_Start_Tutorial", 1}, {"Language", language}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartClassic(0, 5));  // FOOD
    json g = Game();
    std::vector<std::string> keys;
    for (const auto& [key, value] : g.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "boardState", "category",   "cells",          "challengeLevel", "classicHints",
                  "cursor",     "difficulty", "found",          "hintRefillUsed", "hinted",
                  "hints",      "language",   "missed",         "mode",           "paused",
                  "placements", "popups",     "prefs",          "quizLevel",      "rows",
                  "screen",     "selection",  "sequentialWord", "timeLeft",       "usedQuestions",
                  "usedWords"}))
        << "the game section has exactly its documented keys";
    EXPECT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["difficulty"], "easy");
    EXPECT_EQ(g["category"], "FOOD");
    EXPECT_EQ(g["language"], language);
    ASSERT_EQ(g["rows"].size(), 8u);
    // Latin letters are one byte of UTF-8; Hangul and kana three.
    const size_t bytesPerLetter = language == 0 ? 1 : 3;
    for (const json& row : g["rows"]) EXPECT_EQ(row.get<std::string>().size(), 8 * bytesPerLetter);
    const size_t total = g["usedWords"].size();
    ASSERT_GE(total, 4u);
    EXPECT_EQ(g["prefs"]["GamePlayTotal"], 1);

    // A drag that spells nothing changes nothing. Two neighbours can spell a two-letter word
    // (Hangul and kana lists have them), so the pair is one that reads as no word either way.
    const auto [from, to] = TwoCellsThatSpellNoWord(g);
    Drag(g, from, to);
    const json after = Game();
    EXPECT_TRUE(after["found"].empty());
    EXPECT_EQ(after["boardState"], "BoardActive");

    const json words = g["usedWords"];
    for (size_t i = 0; i < words.size(); ++i) Find(g, words[i].get<std::string>(), i % 2 == 1);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "Completed"; }, 2));
    g = Game();
    EXPECT_EQ(g["found"].size(), total);
    ASSERT_TRUE(WaitFor(
        [](const json& s) {
            for (const json& p : s["popups"])
                if (p == 5) return true;
            return false;
        },
        5))
        << "the completion popup opens";
}

INSTANTIATE_TEST_SUITE_P(Languages, ClassicPlayTest, ::testing::Values(0, 1, 2));

// The box of a reported rect holds another, give or take a unit.
bool Holds(const json& outer, const json& inner) {
    const double ox = outer[0], oy = outer[1], ow = outer[2], oh = outer[3];
    const double ix = inner[0], iy = inner[1], iw = inner[2], ih = inner[3];
    return ix >= ox - 1 && iy >= oy - 1 && ix + iw <= ox + ow + 1 && iy + ih <= oy + oh + 1;
}

// The pause popup's HOME label shows, on the main-menu button it names.
TEST_F(GamePlayTest, ThePausePopupsHomeLabelStandsOnTheHomeButton) {
    Prefs({{"First_Start_Tutorial", 1}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartClassic(1, 0));
    Tap("OnClick_Pause");
    app->Send("wait 0.5");
    const json tree = State()["tree"];
    const json* label = FindByName(tree, "PopPause_Btn_Confirm");
    const json* home = FindButton(tree, "Onclick_Main");
    ASSERT_TRUE(label && home);
    EXPECT_TRUE(label->value("active", false));
    EXPECT_EQ(label->value("text", ""), "HOME");
    EXPECT_TRUE(Holds((*home)["rect"], (*label)["rect"]));
}

// A found word floats up inside the board, over its outline, also from the board's left and
// right edges (Korean names along the first or last column used to drift off the window).
TEST_F(GamePlayTest, TheFoundWordFloatsInsideTheBoard) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 1}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartClassic(2, 3));  // CHARACTER: 신데렐라, 미키마우스 …
    const json g = Game();
    // The board's panel, the grid element the cells and the floating words belong to.
    const json before = State()["tree"];
    const json* grid = FindByName(before, "Grid");
    ASSERT_TRUE(grid);
    const json board = (*grid)["rect"];
    int seen = 0;
    for (const json& p : g["placements"]) {
        const std::string word = p["word"];
        Find(g, word, false);
        for (int frame = 0; frame < 60; frame += 10) {
            const json tree = State()["tree"];
            const json* floating = FindByName(tree, "found_word_floating_text");
            const json* outline = FindByName(tree, "found_word_floating_outline");
            if (!floating) break;
            ++seen;
            ASSERT_TRUE(outline) << word;
            EXPECT_TRUE(Holds(board, (*floating)["rect"]))
                << word << " at " << (*floating)["rect"].dump() << " in " << board.dump();
            app->Send("frames 10");
        }
        app->Send("wait 1");
    }
    EXPECT_GT(seen, 0);
}

// A new player's first games: the Tutorial played to its end, and Play on its popup gives a
// Classic game on the difficulty and category the slot drew, with no hand and no skip button.
TEST_F(GamePlayTest, AFinishedTutorialsPlayStartsAClassicGameOnTheSlotsDraw) {
    Launch();
    ASSERT_TRUE(WaitForScreen("game"));
    ASSERT_TRUE(WaitForPlay());
    app->Send("wait 1");
    json g = Game();
    ASSERT_EQ(g["mode"], "Tutorial");
    for (size_t i = 0; i < g["usedWords"].size(); ++i) {
        const json now = Game();
        Find(now, now["sequentialWord"].get<std::string>(), false);
        app->Send("wait 1.2");  // the next word slides in
    }
    ASSERT_TRUE(WaitFor(
        [](const json& s) {
            for (const json& p : s["popups"])
                if (p == Popup::TutorialComplete) return true;
            return false;
        },
        5));
    app->Send("wait 0.5");
    Tap("OnNewGameButtonClicked", Popup::TutorialComplete);
    // The reels stop at 2.7 s; the board starts 1.5 s later.
    ASSERT_TRUE(WaitFor(
        [](const json& s) { return s["mode"] == "Classic" && s["boardState"] == "BoardActive"; },
        10));
    const json tree = State()["tree"];
    const json* level = FindByName(tree, "LevelBox");
    const json* category = FindByName(tree, "CategoryBox");
    ASSERT_TRUE(level && category);
    g = Game();
    const std::string drawnLevel = (*level)["children"][1]["text"];
    const std::string drawnCategory = (*category)["children"][1]["text"];
    const std::map<std::string, std::pair<std::string, size_t>> levels = {
        {"easy", {"EASY", 8}}, {"normal", {"NORMAL", 10}}, {"hard", {"HARD", 12}}};
    ASSERT_TRUE(levels.count(g["difficulty"].get<std::string>())) << g["difficulty"];
    const auto& [label, size] = levels.at(g["difficulty"].get<std::string>());
    EXPECT_EQ(drawnLevel, label) << "the board is the slot's difficulty";
    EXPECT_EQ(drawnCategory, g["category"]) << "and its category";
    EXPECT_EQ(g["rows"].size(), size);
    EXPECT_EQ(g["sequentialWord"], "") << "every word is listed at once";
    const json* hand = FindByName(tree, "Hand");
    EXPECT_TRUE(!hand || !hand->value("active", false));
    const json* skip = FindButton(tree, "OnClicked_Skip");
    EXPECT_TRUE(!skip || !skip->value("clickable", false));
    // The Classic board plays to the Classic completion popup, not the Tutorial's.
    app->Send("wait 1");
    g = Game();
    for (const json& w : g["usedWords"]) Find(g, w.get<std::string>(), false);
    ASSERT_TRUE(WaitFor(
        [](const json& s) {
            for (const json& p : s["popups"])
                if (p == Popup::ClassicComplete) return true;
            return false;
        },
        5));
    const json popups = Game()["popups"];  // kept: a loop over a temporary's member dangles
    for (const json& p : popups) EXPECT_NE(p, Popup::TutorialComplete);
}

// Escape during a Challenge level's ready countdown opens the exit popup: the clock stands still
// under it even after the countdown has ended, and runs again once it is closed.
TEST_F(GamePlayTest, TheClockStandsStillUnderTheExitPopupOpenedDuringTheCountdown) {
    Prefs({{"First_Start_Tutorial", 1}});
    Launch();
    ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Challenge));
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitFor(
        [](const json& g) {
            return g["screen"] == "game" && g["boardState"] == "BoardActive" && g["paused"] == true;
        },
        10));
    ASSERT_EQ(app->Send("back"), "ok");
    ASSERT_TRUE(WaitFor(
        [](const json& g) {
            for (const json& p : g["popups"])
                if (p == Popup::Exit) return true;
            return false;
        },
        2));
    const double before = Game()["timeLeft"];
    app->Send("wait 4");  // the countdown takes 2.1 s
    json g = Game();
    EXPECT_EQ(g["paused"], false) << "the countdown has ended beneath the popup";
    EXPECT_EQ(g["timeLeft"].get<double>(), before);
    EXPECT_EQ(g["boardState"], "BoardActive");
    EXPECT_EQ(g["popups"], json::array({Popup::Exit}));
    Tap("Onclick_Close", Popup::Exit);
    app->Send("wait 1.5");
    g = Game();
    EXPECT_EQ(g["popups"], json::array());
    EXPECT_LT(g["timeLeft"].get<double>(), before);
}

// Korean and Japanese words hold letters the filler alphabet lacks (ー, ッ, a rare syllable);
// on the boards the player meets, such a letter also stands in cells no word covers, and the
// word holding it is found by dragging like any other.
class DecoyLetterTest : public GamePlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(DecoyLetterTest, ALetterTheAlphabetLacksAlsoStandsInTheFiller) {
    const int language = GetParam();
    const std::vector<std::string> alphabet =
        Letters(FillerAlphabet(language == 1 ? Language::Korean : Language::Japanese));
    const std::set<std::string> inAlphabet(alphabet.begin(), alphabet.end());
    Prefs({{"First_Start_Tutorial", 1}, {"Language", language}});
    Launch();
    ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Classic));
    int boards = 0, withDecoy = 0, shown = 0;
    bool dragged = false;
    for (; boards < 6 && !(shown > 0 && dragged); ++boards) {
        if (boards > 0) {
            Tap("OnClick_Pause");
            ASSERT_TRUE(WaitFor([](const json& g) { return g["paused"] == true; }, 2));
            Tap("Onclick_Main");
            ASSERT_TRUE(WaitForScreen("main"));
        }
        ASSERT_NO_FATAL_FAILURE(StartClassic(2, 6));  // IT: コンピューター, 컴퓨터 …
        const json g = Game();
        std::vector<std::vector<std::string>> rows;
        for (const json& r : g["rows"]) rows.push_back(Letters(r.get<std::string>()));
        std::set<std::pair<size_t, size_t>> covered;
        std::set<std::string> decoys;
        std::string decoyWord;
        for (const json& p : g["placements"]) {
            const int n = static_cast<int>(Letters(p["word"].get<std::string>()).size());
            const int r0 = p["first"][0], c0 = p["first"][1], r1 = p["last"][0], c1 = p["last"][1];
            const int dr = (r1 > r0) - (r1 < r0), dc = (c1 > c0) - (c1 < c0);
            for (int i = 0; i < n; ++i) covered.insert({r0 + i * dr, c0 + i * dc});
            for (const std::string& letter : Letters(p["word"].get<std::string>()))
                if (!inAlphabet.count(letter)) {
                    decoys.insert(letter);
                    decoyWord = p["word"];
                }
        }
        if (decoys.empty()) continue;
        ++withDecoy;
        bool all = true;
        for (const std::string& d : decoys) {
            bool inFiller = false;
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t c = 0; c < rows[r].size(); ++c)
                    inFiller = inFiller || (!covered.count({r, c}) && rows[r][c] == d);
            all = all && inFiller;
        }
        if (all) ++shown;
        for (const json& w : g["usedWords"])
            if (appdriver::Squeeze(w.get<std::string>()) == decoyWord) {
                Find(g, w.get<std::string>(), false);
                ASSERT_TRUE(WaitFor(
                    [&](const json& s) {
                        for (const json& f : s["found"])
                            if (f == decoyWord) return true;
                        return false;
                    },
                    2))
                    << decoyWord << " is found by dragging over it";
                dragged = true;
            }
    }
    EXPECT_GT(withDecoy, 0) << "no board of " << boards << " held a letter the alphabet lacks";
    EXPECT_GT(shown, 0) << "on none of " << withDecoy << " boards did it stand in the filler";
}

INSTANTIATE_TEST_SUITE_P(KoreanAndJapanese, DecoyLetterTest, ::testing::Values(1, 2));

TEST_F(GamePlayTest, QuizLevelWithOneHintIsPlayedToTheNextLevel) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartRun(ModeChoice::Quiz));
    json g = Game();
    EXPECT_EQ(g["mode"], "Quiz");
    EXPECT_EQ(g["quizLevel"], 0);
    EXPECT_EQ(g["hints"], 3);
    EXPECT_EQ(g["usedWords"].size(), 5u);
    EXPECT_EQ(g["usedQuestions"].size(), 5u);
    EXPECT_EQ(g["sequentialWord"], g["usedWords"][0]);

    Tap("BtnHint");
    g = Game();
    EXPECT_EQ(g["hints"], 2);
    Tap("BtnHint");  // the same word's hint again costs nothing
    EXPECT_EQ(Game()["hints"], 2);

    const json words = g["usedWords"];
    for (size_t i = 0; i < words.size(); ++i) {
        ASSERT_TRUE(WaitFor([&](const json& s) { return s["sequentialWord"] == words[i]; }, 3));
        Find(Game(), words[i].get<std::string>(), i % 2 == 0);
    }
    ASSERT_TRUE(WaitFor([](const json& s) { return s["quizLevel"] == 1; }, 5)) << "level up";
    ASSERT_TRUE(WaitForPlay());
    g = Game();
    EXPECT_EQ(g["hints"], 2) << "hints carry over to the next level";
    EXPECT_FALSE(g["hintRefillUsed"].get<bool>());
}

TEST_F(GamePlayTest, ChallengeRunEndsAtTheTimeOutAndStoresTheBestLevel) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartRun(ModeChoice::Challenge));
    json g = Game();
    EXPECT_EQ(g["mode"], "Challenge");
    EXPECT_EQ(g["rows"].size(), 7u);
    EXPECT_LE(g["timeLeft"].get<double>(), 20.0);

    // Level 1 cleared: the run goes on at level 2 on a new board.
    for (const json& w : g["usedWords"]) Find(g, w.get<std::string>(), false);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["challengeLevel"] == 1; }, 5));
    ASSERT_TRUE(WaitForPlay());
    g = Game();
    EXPECT_GT(g["timeLeft"].get<double>(), 15.0);

    // Level 2 (17 seconds) runs out.
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "TimesUp"; }, 20));
    ASSERT_TRUE(WaitFor(
        [](const json& s) {
            for (const json& p : s["popups"])
                if (p == 6) return true;
            return false;
        },
        3))
        << "the Challenge result opens";
    EXPECT_EQ(Game()["prefs"]["ChallengeModeLevel"], 1);
    // Level 1 never came near the end of its clock; level 2 ran through 4 seconds left once.
    int hurryUps = 0;
    const json plays = State()["audio"]["plays"];
    for (const json& play : plays) hurryUps += play["clip"] == "play_hurry_up";
    EXPECT_EQ(hurryUps, 1) << "the hurry-up warning, once as the clock shows 4";
}

// Two games on one data folder, both started before either stored anything: what one stores
// (a best level, games played) survives the other's change of language, and the other way round.
TEST_F(GamePlayTest, TwoGamesOnOneDataFolderKeepWhatTheOtherStored) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();  // the first game; each helper drives `app`
    auto second =
        std::make_unique<AppDriver>(std::vector<std::string>{"--headless", "--automation",
                                                             "--data-dir", (dir / "data").string()},
                                    (dir / "second-stderr.txt").string());
    ASSERT_TRUE(second->Started());
    auto challengeResultOpen = [](const json& g) {
        for (const json& p : g["popups"])
            if (p == 6) return true;
        return false;
    };

    // The first game: a Challenge run clears level 1 and runs out at level 2.
    ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Challenge));
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitForPlay());
    const json g = Game();
    for (const json& w : g["usedWords"]) Find(g, w.get<std::string>(), false);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["challengeLevel"] == 1; }, 5));
    ASSERT_TRUE(WaitFor(challengeResultOpen, 40));
    EXPECT_EQ(Game()["prefs"]["ChallengeModeLevel"], 1);

    // The second game picks Korean and starts a Challenge.
    std::swap(app, second);
    Tap("OnClick_Language");
    app->Send("wait 0.4");
    Tap("OnClick_Language_Select", 1);
    app->Send("wait 0.4");
    json prefs = Game()["prefs"];
    EXPECT_EQ(prefs["Language"], 1);
    EXPECT_EQ(prefs["ChallengeModeLevel"], 1) << "the first game's best level is kept";
    EXPECT_EQ(prefs["GamePlayTotal"], 1) << "and its game";
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitForScreen("game"));
    EXPECT_EQ(Game()["prefs"]["GamePlayTotal"], 2) << "both games count";
    EXPECT_EQ(app->Send("quit"), "ok");
    EXPECT_EQ(app->Finish(), 0);

    // The first game, still on its result, plays again: the second game's language stays.
    app = std::move(second);
    Tap("OnNewGameButtonClicked");  // (an interstitial ad may come up first)
    ASSERT_TRUE(WaitFor([](const json& g) { return g["prefs"]["GamePlayTotal"] == 3; }, 5));
    prefs = Game()["prefs"];
    EXPECT_EQ(prefs["Language"], 1);
    const PreferenceStore stored(dir / "data" / "preferences.txt");
    EXPECT_EQ(stored.GetInt("Language"), 1);
    EXPECT_EQ(stored.GetInt("ChallengeModeLevel"), 1);
    EXPECT_EQ(stored.GetInt("GamePlayTotal"), 3);
}

// Stored numbers no game could have written are read within what the game produces: the best
// level shows (and counts on) without wrapping, the game count stays at its top.
TEST_F(GamePlayTest, StoredNumbersOutOfRangeAreReadWithinWhatTheGameProduces) {
    Prefs({{"First_Start_Tutorial", 1},
           {"Language", 0},
           {"ChallengeModeLevel", 2147483647},
           {"GamePlayTotal", 2147483647},
           {"QuizModeLevel", -5}});
    Launch();
    json prefs = Game()["prefs"];
    EXPECT_EQ(prefs["ChallengeModeLevel"], 2147483646);
    EXPECT_EQ(prefs["QuizModeLevel"], 0);
    ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Challenge));
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitForPlay());
    const json s = State();
    const json* best = FindByName(s["tree"], "BestLevel");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ((*best)["text"], "My Best Lv.2147483647");
    EXPECT_EQ(s["game"]["prefs"]["GamePlayTotal"], 2147483647);
}

TEST_F(GamePlayTest, FirstStartPlaysOneTutorialBoardWordByWordWithTheHandOnEachWord) {
    Launch({"--network", "off"});
    ASSERT_TRUE(WaitFor([](const json& g) { return g["boardState"] == "BoardActive"; }, 5))
        << "the Tutorial starts by itself";
    const json first = Game()["rows"];
    // Past the controller's own delayed start: the board on show is never replaced.
    for (int i = 0; i < 20; ++i) {
        const json g = Game();
        EXPECT_EQ(g["boardState"], "BoardActive");
        EXPECT_EQ(g["rows"], first);
        app->Send("wait 0.1");
    }
    json g = Game();
    EXPECT_EQ(g["mode"], "Tutorial");
    EXPECT_EQ(g["screen"], "game");
    EXPECT_EQ(g["prefs"]["First_Start_Tutorial"], 1);
    EXPECT_EQ(g["rows"].size(), 6u);
    const json words = g["usedWords"];
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words, json::array({"emu", "lion", "zebra"}));
    EXPECT_EQ(g["prefs"].count("GamePlayTotal"), 0u) << "the Tutorial is not counted";

    // Only the word on show can be found.
    Find(g, "lion", false);
    EXPECT_TRUE(Game()["found"].empty());
    for (size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].get<std::string>());
        ASSERT_TRUE(WaitFor([&](const json& s) { return s["sequentialWord"] == words[i]; }, 3));
        // One round of the hand's animation presses the word's first cell and drags to its last.
        const auto touched = CellsUnderTheHand(2.6);
        for (const json& p : g["placements"])
            if (p["word"] == words[i]) {
                EXPECT_TRUE(touched.count({p["first"][0], p["first"][1]})) << "starts on " << p;
                EXPECT_TRUE(touched.count({p["last"][0], p["last"][1]})) << "ends on " << p;
            }
        Find(Game(), words[i].get<std::string>(), i == 1);
    }
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "Completed"; }, 2));
    EXPECT_EQ(Game()["found"].size(), 3u);
    EXPECT_EQ(Game()["rows"], first) << "the same board all along";
}

// Skipping leaves the Tutorial's board where it was, unfinished: nothing ends it, the main screen
// is simply shown over it, and the next game replaces it.
TEST_F(GamePlayTest, ASkippedTutorialKeepsItsBoardUntilTheNextGame) {
    Launch({"--network", "off"});
    ASSERT_TRUE(WaitFor([](const json& g) { return g["boardState"] == "BoardActive"; }, 5));
    app->Send("wait 1");
    const json before = Game();
    ASSERT_TRUE(WaitForButton("OnClicked_Skip", std::nullopt));
    Tap("OnClicked_Skip");
    ASSERT_TRUE(WaitForScreen("main"));
    app->Send("wait 1");
    json g = Game();
    EXPECT_EQ(g["mode"], "Tutorial");
    EXPECT_EQ(g["boardState"], "BoardActive");
    EXPECT_EQ(g["rows"], before["rows"]);
    EXPECT_EQ(g["sequentialWord"], before["sequentialWord"]);
    EXPECT_TRUE(g["found"].empty());
    EXPECT_TRUE(g["popups"].empty());

    ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Classic));
    Tap("OnClick_StartButton", ModeChoice::Classic);
    ASSERT_TRUE(WaitForScreen("option"));
    ASSERT_TRUE(WaitForButton("OnClick_Select_Category", 5));
    Tap("OnClick_Select_Category", 5);
    ASSERT_TRUE(WaitForPlay());
    g = Game();
    EXPECT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["sequentialWord"], "");
    EXPECT_NE(g["rows"], before["rows"]);
}

// Leaving a timed game ends nothing either: a Challenge left through the pause popup keeps its
// board, and its clock stands still while the main screen is shown.
TEST_F(GamePlayTest, AChallengeLeftFromThePausePopupKeepsItsBoardAndItsClockStandsStill) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_TRUE(WaitForButton("OnClick_StartButton", ModeChoice::Challenge));
    Tap("OnClick_StartButton", ModeChoice::Challenge);
    ASSERT_TRUE(WaitForScreen("game"));
    ASSERT_TRUE(WaitForPlay());
    Tap("OnClick_Pause");
    ASSERT_TRUE(WaitForButton("Onclick_Main", std::nullopt));
    Tap("Onclick_Main");
    ASSERT_TRUE(WaitForScreen("main"));
    app->Send("wait 1");
    const json left = Game();
    EXPECT_EQ(left["mode"], "Challenge");
    EXPECT_EQ(left["boardState"], "BoardActive");
    EXPECT_FALSE(left["paused"].get<bool>());
    app->Send("wait 3");
    const json later = Game();
    EXPECT_EQ(later["timeLeft"], left["timeLeft"]);
    EXPECT_EQ(later["boardState"], "BoardActive");
    EXPECT_EQ(later["rows"], left["rows"]);
}

// --- After the board: what was missed, the same game again, Classic hints ----------------------

bool PopupOpen(const json& game, int popup) {
    for (const json& p : game["popups"])
        if (p == popup) return true;
    return false;
}

// The placement of `word` (spaces removed) in `game`, or null.
const json* PlacementOf(const json& game, const std::string& word) {
    for (const json& p : game["placements"])
        if (p["word"] == appdriver::Squeeze(word)) return &p;
    return nullptr;
}

// The children of the grid's overlay (its bars, hint rings and floating words) named `name`.
std::vector<json> OverlayChildren(const json& state, std::string_view name) {
    std::vector<json> found;
    if (const json* overlay = FindByName(state["tree"], "grid_overlay_container"))
        for (const json& c : overlay->value("children", json::array()))
            if (c["name"] == name && c.value("active", true)) found.push_back(c);
    return found;
}

// A Quiz run that runs out of time lists the answers that were not found, each with its question,
// and the board behind the result shows each of them with a missed bar from its first letter to
// its last.
TEST_F(GamePlayTest, AQuizThatTimesOutListsItsUnfoundAnswersAndShowsTheirMissedBars) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartRun(ModeChoice::Quiz));
    json g = Game();
    EXPECT_TRUE(g["missed"].empty()) << "nothing is missed while the board is in play";
    EXPECT_TRUE(g["classicHints"].is_null()) << "the Classic hint is Classic's alone";
    Find(g, g["usedWords"][0].get<std::string>(), false);
    ASSERT_TRUE(WaitFor([](const json& s) { return s["boardState"] == "TimesUp"; }, 120));
    ASSERT_TRUE(WaitFor([](const json& s) { return PopupOpen(s, Popup::QuizResult); }, 3));

    const json s = State();
    g = s["game"];
    const json& missed = g["missed"];
    ASSERT_EQ(missed.size(), g["usedWords"].size() - 1);
    const json* list =
        FindPath(s["tree"], "Canvas/Popups/Pop_Quiz/InBox/Missed/Viewport/Missed_List");
    ASSERT_TRUE(list);
    const std::string shown = (*list)["text"];
    for (size_t i = 0; i < missed.size(); ++i) {
        const std::string word = g["usedWords"][i + 1];
        SCOPED_TRACE(word);
        EXPECT_EQ(missed[i]["word"], word);
        EXPECT_EQ(missed[i]["question"], g["usedQuestions"][i + 1]);
        const json* placement = PlacementOf(g, word);
        ASSERT_TRUE(placement);
        EXPECT_EQ(missed[i]["first"], (*placement)["first"]);
        EXPECT_EQ(missed[i]["last"], (*placement)["last"]);
        EXPECT_NE(shown.find(g["usedQuestions"][i + 1].get<std::string>() + "\n→ " + word),
                  std::string::npos)
            << "the result names the question and its answer";
    }
    EXPECT_EQ(shown.find(g["usedWords"][0].get<std::string>() + "\n"), std::string::npos)
        << "the answer found is not listed";
    const json* title = FindPath(s["tree"], "Canvas/Popups/Pop_Quiz/InBox/Missed_Title");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["text"], "Words you missed");

    // One missed bar per answer not found, centred between its first and last letter.
    const std::vector<json> bars = OverlayChildren(s, "missed_highlight");
    ASSERT_EQ(bars.size(), missed.size());
    for (const json& m : missed) {
        const auto a =
            appdriver::Centre(g["cells"][m["first"][0].get<int>()][m["first"][1].get<int>()]);
        const auto b =
            appdriver::Centre(g["cells"][m["last"][0].get<int>()][m["last"][1].get<int>()]);
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        bool covered = false;
        for (const json& bar : bars) {
            const auto c = appdriver::Centre(bar["rect"]);
            covered = covered || (std::abs(c.x - mx) < 4 && std::abs(c.y - my) < 6);
        }
        EXPECT_TRUE(covered) << "a missed bar over " << m["word"];
    }
    EXPECT_EQ(OverlayChildren(s, "highlight").size(), 1u) << "the found answer keeps its own bar";
}

// A Classic clear says how long it took, and beating that on the next board of its difficulty
// says so; "Same again" deals that next board at once, same difficulty and category.
TEST_F(GamePlayTest, AClassicClearShowsItsTimeAndSameAgainDealsTheSameKindOfBoard) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 0}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartClassic(0, 5));  // FOOD
    app->Send("wait 5");                          // a slow first clear, for the second to beat
    json g = Game();
    for (const json& w : g["usedWords"]) Find(g, w.get<std::string>(), false);
    ASSERT_TRUE(WaitFor([](const json& s) { return PopupOpen(s, Popup::ClassicComplete); }, 5));
    json s = State();
    const json* time = FindPath(s["tree"], "Canvas/Popups/Pop_Complete/InBox/Review_Time");
    const json* best = FindPath(s["tree"], "Canvas/Popups/Pop_Complete/InBox/Review_Best");
    ASSERT_TRUE(time && best);
    const double first = s["progress"]["stats"]["bestSeconds"]["easy"].get<double>();
    EXPECT_GE(first, 5.0);
    const std::string firstText = (*time)["text"];
    EXPECT_EQ(firstText.rfind("Time 0:", 0), 0u) << firstText;
    EXPECT_EQ((*best)["text"], "") << "a first clear has no best to beat";
    EXPECT_TRUE(g["missed"].empty());
    const json* label =
        FindPath(s["tree"], "Canvas/Popups/Pop_Complete/InBox/Btn_SameAgain/Review_SameAgain");
    ASSERT_TRUE(label);
    EXPECT_EQ((*label)["text"], "Same again");

    const json firstRows = g["rows"];
    app->Send("wait 0.5");  // the popup is up before the player reads it and taps
    Tap("OnSameAgainButtonClicked", Popup::ClassicComplete);
    // Leaving a finished board may bring up an interstitial ad first; the player closes it.
    app->Send("wait 0.3");
    if (State()["device"].value("interstitial", false)) Tap("OnClick_CloseInterstitial");
    ASSERT_TRUE(WaitForPlay());
    app->Send("wait 0.5");
    g = Game();
    EXPECT_FALSE(PopupOpen(g, Popup::ClassicComplete));
    EXPECT_FALSE(PopupOpen(g, Popup::Slot)) << "no slot: the board is dealt at once";
    EXPECT_EQ(g["screen"], "game");
    EXPECT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["difficulty"], "easy");
    EXPECT_EQ(g["category"], "FOOD");
    EXPECT_TRUE(g["found"].empty());
    EXPECT_NE(g["rows"], firstRows) << "a new board";
    EXPECT_EQ(g["prefs"]["GamePlayTotal"], 2) << "the board counts as a game played";

    for (const json& w : g["usedWords"]) Find(g, w.get<std::string>(), true);
    ASSERT_TRUE(WaitFor([](const json& st) { return PopupOpen(st, Popup::ClassicComplete); }, 5));
    s = State();
    best = FindPath(s["tree"], "Canvas/Popups/Pop_Complete/InBox/Review_Best");
    ASSERT_TRUE(best);
    EXPECT_EQ((*best)["text"], "New best time!");
    EXPECT_LT(s["progress"]["stats"]["bestSeconds"]["easy"].get<double>(), first);
}

// Three Classic hints light the first letters of three different words not yet found, mark
// their entries and count down on the button; a fourth press does nothing.
TEST_F(GamePlayTest, ThreeClassicHintsLightThreeFirstLettersAndAFourthDoesNothing) {
    Prefs({{"First_Start_Tutorial", 1}, {"Language", 1}});
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartClassic(1, 0));
    json g = Game();
    EXPECT_EQ(g["classicHints"], 3);
    EXPECT_TRUE(g["hinted"].empty());
    // One word found first: hints go to the words still hidden.
    const std::string foundWord = g["usedWords"][0];
    Find(g, foundWord, false);

    std::set<json> firsts;
    for (const json& w : g["usedWords"])
        if (w != foundWord) firsts.insert((*PlacementOf(g, w.get<std::string>()))["first"]);
    for (int i = 1; i <= 3; ++i) {
        Tap("OnClick_ClassicHint");
        g = Game();
        EXPECT_EQ(g["classicHints"], 3 - i);
        ASSERT_EQ(g["hinted"].size(), static_cast<size_t>(i));
        EXPECT_TRUE(firsts.count(g["hinted"].back())) << "the first letter of a word not found";
        const json s = State();
        const json* counter = FindByName(s["tree"], "Btn_ClassicHint");
        ASSERT_TRUE(counter);
        EXPECT_EQ((*FindByName(*counter, "Hint_Counter"))["text"], std::to_string(3 - i));
    }
    EXPECT_EQ(std::set<json>(g["hinted"].begin(), g["hinted"].end()).size(), 3u)
        << "three different words";
    EXPECT_EQ(OverlayChildren(State(), "hint_marker").size(), 3u) << "each lit cell pulses";

    // The spent button takes no tap: a press at its centre changes nothing.
    json s = State();
    const json* button = FindByName(s["tree"], "Btn_ClassicHint");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->value("clickable", true));
    const auto centre = appdriver::Centre((*button)["rect"]);
    TapAt(centre.x, centre.y);
    g = Game();
    EXPECT_EQ(g["classicHints"], 0);
    EXPECT_EQ(g["hinted"].size(), 3u);

    // The rings go after their two seconds; the lit cells stay counted for the board.
    app->Send("wait 2.5");
    EXPECT_TRUE(OverlayChildren(State(), "hint_marker").empty());
    EXPECT_EQ(Game()["hinted"].size(), 3u);
}

}  // namespace
}  // namespace lexora
