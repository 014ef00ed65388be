// The real app, headless, driven like a player through the menus: Quick start from the main
// screen to a Classic board of the drawn pair, and the language popup switching every text to
// Korean and to Japanese, the category buttons and the reels included, kept across a restart.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "E2eHelpers.h"
#include "content/UIText.h"
#include "game/GameNumbers.h"
#include "platform/engine/io/PreferenceStore.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::FindButton;
using e2e::FindByName;
using e2e::FindPath;
using nlohmann::json;

// The category names per language as the game's content authors them.
std::vector<std::array<std::string, 3>> CategoryNames() {
    std::vector<std::array<std::string, 3>> out;
    const auto file =
        std::filesystem::path(LEXORA_SOURCE_DIR) / "assets/scene/lexora/controllers.json";
    std::ifstream in(file);
    const json scene = json::parse(in, nullptr, false);
    std::function<void(const json&)> walk = [&](const json& n) {
        if (auto comps = n.find("components"); comps != n.end())
            for (const json& c : *comps)
                if (c.value("type", "") == "WordSearchController")
                    for (const json& cat : c["categoryInfos"])
                        out.push_back({cat["categoryName_ENG"], cat["categoryName_KOR"],
                                       cat["categoryName_JPN"]});
        if (auto children = n.find("children"); children != n.end())
            for (const json& ch : *children) walk(ch);
    };
    if (scene.is_object()) walk(scene["root"]);
    return out;
}

class MenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("lexora-menus-e2e-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // A returning English player: no Tutorial over the menus.
        PreferenceStore store(dir / "data" / "preferences.txt");
        store.SetInt("First_Start_Tutorial", 1);
        store.SetInt("Language", 0);
    }
    void TearDown() override {
        Quit();
        std::filesystem::remove_all(dir);
    }
    void Launch() {
        app = std::make_unique<AppDriver>(
            // Online whatever the machine's interfaces say: the extras need the network.
            std::vector<std::string>{"--headless", "--automation", "--network", "on", "--data-dir",
                                     (dir / "data").string()},
            (dir / "stderr.txt").string());
        ASSERT_TRUE(app->Started());
        app->Send("wait 0.2");
    }
    void Quit() {
        if (!app) return;
        app->Send("quit");
        EXPECT_EQ(app->Finish(), 0);
        app.reset();
    }
    json State() { return e2e::StateOf(*app); }
    json Game() { return State()["game"]; }
    // Runs the game a tenth of a second at a time until `done` holds (at most `seconds`).
    bool WaitFor(const std::function<bool(const json& state)>& done, double seconds) {
        return e2e::AdvanceUntil(*app, done, seconds);
    }
    void TapAt(double x, double y) { e2e::TapAt(*app, x, y); }
    void Tap(std::string_view handler, std::optional<int> arg = std::nullopt) {
        e2e::TapButton(*app, handler, arg);
    }
    // The text of the first node named `name` below `tree`.
    static std::string TextOf(const json& tree, std::string_view name) {
        const json* n = FindByName(tree, name);
        return n ? n->value("text", std::string("?")) : "(none)";
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

TEST_F(MenusTest, QuickStartDrawsAPairAndStartsThatClassicBoard) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Tap("OnClick_StartButton", ModeChoice::QuickStart);
    json s = State();
    const json* popup = FindPath(s["tree"], "Canvas/Popups/Pop_Slot");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE((*popup)["active"].get<bool>());
    EXPECT_EQ(s["game"]["screen"], "") << "the main screen stays while the reels spin";

    // What the reels will stop on: the second label of each reel.
    const json* level = FindPath(s["tree"], "Canvas/Popups/Pop_Slot/Panel/LevelWindow/LevelBox");
    const json* cate =
        FindPath(s["tree"], "Canvas/Popups/Pop_Slot/Panel/CategoryWindow/CategoryBox");
    ASSERT_TRUE(level && cate);
    ASSERT_EQ((*level)["children"].size(), 27u);
    ASSERT_EQ((*cate)["children"].size(), 27u);
    const std::string drawnLevel = (*level)["children"][1]["text"];
    const std::string drawnCategory = (*cate)["children"][1]["text"];

    app->Send("wait 2.0");
    EXPECT_EQ(Game()["screen"], "") << "still spinning";
    ASSERT_TRUE(WaitFor([](const json& st) { return st["game"]["screen"] == "game"; }, 2));
    ASSERT_TRUE(
        WaitFor([](const json& st) { return st["game"]["boardState"] == "BoardActive"; }, 20));
    const json g = Game();
    EXPECT_EQ(g["mode"], "Classic");
    EXPECT_EQ(g["category"], drawnCategory);
    const std::map<std::string, std::pair<std::string, size_t>> levels = {
        {"EASY", {"easy", 8}}, {"NORMAL", {"normal", 10}}, {"HARD", {"hard", 12}}};
    ASSERT_TRUE(levels.count(drawnLevel)) << drawnLevel;
    EXPECT_EQ(g["difficulty"], levels.at(drawnLevel).first);
    EXPECT_EQ(g["rows"].size(), levels.at(drawnLevel).second);
    EXPECT_EQ(g["prefs"]["GamePlayTotal"], 1);
    EXPECT_TRUE(WaitFor(
        [](const json& st) {
            const json* p = FindPath(st["tree"], "Canvas/Popups/Pop_Slot");
            return p && !(*p)["active"].get<bool>();
        },
        3))
        << "the slot popup fades out after the game has started";
}

TEST_F(MenusTest, LanguageSwitchRelabelsTheMenusAndIsKept) {
    const auto categories = CategoryNames();
    ASSERT_EQ(categories.size(), 11u);

    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(TextOf(State()["tree"], "UIScreenMain_Btn_Quick"), "Quick\nStart");
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        Tap("OnClick_Language");
        app->Send("wait 0.4");
        Tap("OnClick_Language_Select", language);
        app->Send("wait 0.4");
        const json s = State();
        EXPECT_EQ(s["game"]["language"], language);
        EXPECT_EQ(s["game"]["prefs"]["Language"], language);
        // Every label of every screen and popup, drawn or not.
        for (const UITextSlot& row : UITextTable()) {
            if (row.label.empty()) continue;
            EXPECT_EQ(TextOf(s["tree"], row.label), row.text[language]) << row.label;
        }
        // Korean retries a Challenge or Quiz but starts a new Classic game.
        EXPECT_EQ(TextOf(s["tree"], "PopFinishiChallenge_Btn_NewGame"),
                  language == 1 ? "재도전" : "新しいゲーム");
        EXPECT_EQ(TextOf(s["tree"], "PopFinishiClassic_Btn_NewGame"),
                  language == 1 ? "새로운게임" : "新しいゲーム");
        const json* box = FindPath(s["tree"], "Canvas/Screens/Option/CategoryView/Btn_Box_Parent");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ((*box)["children"].size(), categories.size());
        for (size_t i = 0; i < categories.size(); ++i)
            EXPECT_EQ(TextOf((*box)["children"][i], "Text"), categories[i][language]) << i;
        const json* reel =
            FindPath(s["tree"], "Canvas/Popups/Pop_Slot/Panel/CategoryWindow/CategoryBox");
        ASSERT_NE(reel, nullptr);
        EXPECT_EQ((*reel)["children"][0]["text"], language == 1 ? "동물" : "どうぶつ");
        const char* flags[] = {"ENG", "KOR", "JPN"};
        for (int f = 0; f < 3; ++f) {
            const json* flag =
                FindPath(s["tree"], std::string("Canvas/Screens/Main/Btn_Language/") + flags[f]);
            ASSERT_NE(flag, nullptr);
            EXPECT_EQ((*flag)["active"].get<bool>(), f == language) << flags[f];
        }
        const json* popup = FindPath(s["tree"], "Canvas/Popups/Popup_Language");
        EXPECT_FALSE((*popup)["active"].get<bool>()) << "choosing a language closes the list";
    }

    // The choice survives a restart, category buttons included.
    Quit();
    ASSERT_NO_FATAL_FAILURE(Launch());
    const json s = State();
    EXPECT_EQ(s["game"]["language"], 2);
    EXPECT_EQ(TextOf(s["tree"], "UIScreenMain_Btn_Classic"), "クラシック\nモード");
    const json* box = FindPath(s["tree"], "Canvas/Screens/Option/CategoryView/Btn_Box_Parent");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf((*box)["children"][2], "Text"), categories[2][2]);
    const json* flag = FindPath(s["tree"], "Canvas/Screens/Main/Btn_Language/JPN");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE((*flag)["active"].get<bool>()) << "the button shows the stored language's flag";

    // The language list is no numbered popup: the back key leaves it open and opens the exit
    // popup over it.
    Tap("OnClick_Language");
    app->Send("wait 0.4");
    ASSERT_EQ(app->Send("back"), "ok");
    app->Send("wait 0.4");
    const json after = State();
    EXPECT_EQ(after["game"]["popups"], json::array({3}));
    const json* list = FindPath(after["tree"], "Canvas/Popups/Popup_Language");
    EXPECT_TRUE((*list)["active"].get<bool>());
}

TEST_F(MenusTest, EveryButtonOfEveryScreenAndPopupIsFingerSized) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // The tree holds every screen and popup, shown or not; a template without bindings is no
    // button anyone taps.
    std::vector<std::string> small;
    std::function<void(const json&, const std::string&)> walk = [&](const json& n,
                                                                    const std::string& path) {
        const std::string at = path + "/" + n.value("name", "");
        if (auto b = n.find("buttons"); b != n.end() && !b->empty()) {
            const json& r = n["rect"];
            if (r[2].get<double>() < 88 || r[3].get<double>() < 88) small.push_back(at);
        }
        if (auto children = n.find("children"); children != n.end())
            for (const json& c : *children) walk(c, at);
    };
    walk(State()["tree"], "");
    EXPECT_EQ(small, std::vector<std::string>{}) << "buttons under 88 x 88 canvas units";
}

TEST_F(MenusTest, MainScreenExtrasReachTheDevice) {
    // Links are "opened" by a program that does nothing, for this test only.
    const char* opener = std::getenv("LEXORA_URL_OPENER");
    const std::string savedOpener = opener ? opener : "";
    ::setenv("LEXORA_URL_OPENER", "true", 1);
    struct Restore {
        bool had;
        std::string value;
        ~Restore() {
            if (had)
                ::setenv("LEXORA_URL_OPENER", value.c_str(), 1);
            else
                ::unsetenv("LEXORA_URL_OPENER");
        }
    } restore{opener != nullptr, savedOpener};
    ASSERT_NO_FATAL_FAILURE(Launch());
    Tap("ShareAndroidText");
    app->Send("wait 0.3");
    json device = State()["device"];
    EXPECT_TRUE(device["clipboard"].is_string()) << "the invitation is shared";
    Tap("go_developer");
    app->Send("wait 0.3");
    device = State()["device"];
    EXPECT_EQ(device["openedUrls"].size(), 1u) << "the maker's page opens";
    Tap("ShowAchievement");
    app->Send("wait 0.3");
    EXPECT_EQ(State()["device"]["achievements"], true);
}

}  // namespace
}  // namespace lexora
