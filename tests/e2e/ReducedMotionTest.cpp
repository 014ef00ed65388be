// Reduced motion, watched frame by frame: no screen zooms or slides, no letter pulses, the found
// word does not rise; what the game waits on keeps its time.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "E2eHelpers.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::json;

class ReducedMotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lexora-still-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "display.json") << R"({"reducedMotion": true})"
                                                     << "\n";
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
    // Runs `frames` frames one by one, handing each frame's state to `look`.
    void EachFrame(int frames, const std::function<void(const json&)>& look) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_EQ(app->Send("frames 1"), "ok");
            look(State());
        }
    }
    // The rect of every active screen, drawn or not: at rest it is the whole canvas.
    static void ExpectScreensAtRest(const json& s) {
        const json* screens = e2e::FindPath(s["tree"], "Canvas/Screens");
        ASSERT_TRUE(screens);
        for (const json& screen : (*screens)["children"]) {
            if (!screen.value("active", false) || !screen.contains("alpha")) continue;
            EXPECT_EQ(screen["rect"], json({0, 0, 720, 1280}))
                << screen["name"] << " at frame " << s["frame"];
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

TEST_F(ReducedMotionTest, ScreensCrossOverByTheirFadeAloneAndLettersNeitherPulseNorRise) {
    ASSERT_TRUE(e2e::AdvanceUntil(
        *app, [](const json& s) { return s["game"]["boardState"] == "BoardActive"; }, 20));
    EXPECT_EQ(State()["display"]["reducedMotion"], true);
    e2e::TapButton(*app, "OnClicked_Skip");
    // The cross-over to the main screen: both screens fade, neither zooms, and it takes as long
    // as it always does (the game screen is gone after its half second).
    bool gameSeen = false;
    EachFrame(40, [&](const json& s) {
        ExpectScreensAtRest(s);
        const json* game = e2e::FindPath(s["tree"], "Canvas/Screens/Game");
        if (game && (*game)["active"] == true) gameSeen = true;
    });
    EXPECT_TRUE(gameSeen) << "the game screen fades out over the first frames";
    const json after = State();
    const json* game = e2e::FindPath(after["tree"], "Canvas/Screens/Game");
    ASSERT_TRUE(game);
    EXPECT_EQ((*game)["active"], false);

    // Classic, then a word dragged: its cells keep their size from press to release, and the
    // word found fades where it was found.
    e2e::TapButton(*app, "OnClick_StartButton", 0);
    EachFrame(40, ExpectScreensAtRest);
    e2e::TapButton(*app, "OnClick_Select_Category", 0);
    ASSERT_TRUE(e2e::AdvanceUntil(
        *app,
        [](const json& s) {
            return s["game"]["boardState"] == "BoardActive" && !s["game"]["paused"].get<bool>();
        },
        20));
    app->Wait(0.7);
    const json g = State()["game"];
    const json p = g["placements"][0];
    const json cells = g["cells"];
    auto centre = [&](const json& cell) {
        return appdriver::Centre(cells[cell[0].get<int>()][cell[1].get<int>()]);
    };
    const appdriver::Point a = centre(p["first"]), b = centre(p["last"]);
    ASSERT_EQ(app->Send(appdriver::PointerCommand("press", a)), "ok");
    for (int step = 1; step <= 4; ++step) {
        const appdriver::Point at{a.x + (b.x - a.x) * step / 4, a.y + (b.y - a.y) * step / 4};
        ASSERT_EQ(app->Send(appdriver::PointerCommand("move", at)), "ok");
        EachFrame(3, [&](const json& s) {
            EXPECT_EQ(s["game"]["cells"], cells) << "a cell changed size at frame " << s["frame"];
        });
    }
    ASSERT_EQ(app->Send(appdriver::PointerCommand("release", b)), "ok");
    std::optional<json> risen;
    EachFrame(50, [&](const json& s) {
        EXPECT_EQ(s["game"]["cells"], cells);
        if (const json* f = e2e::FindByName(s["tree"], "found_word_floating_text")) {
            if (!risen) risen = (*f)["rect"];
            EXPECT_EQ((*f)["rect"], *risen) << "the found word moved at frame " << s["frame"];
        }
    });
    EXPECT_TRUE(risen) << "no found word was shown";
    EXPECT_EQ(State()["game"]["found"].size(), 1u);
}

}  // namespace
}  // namespace lexora
