// Drives the real app, headless, on the demo scene: real pointer input through the automation
// interface, state read back as JSON, and a real screenshot.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "E2eHelpers.h"

namespace lexora {
namespace {

using e2e::AppDriver;
using e2e::FindPath;
using nlohmann::json;

// A rectangle in canvas units, given by its top left corner and its size; y grows downwards.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// Gives each test an app process and a data folder of its own. Commands go to the app one at a
// time and their answers are compared in the test body, so no state carries over from one test to
// the next.
class DemoSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep runs that go on at the same time out of each
        // other's folders.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("lexora-e2e-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        app = std::make_unique<AppDriver>(
            std::vector<std::string>{"--headless", "--automation", "--scene", "demo", "--data-dir",
                                     (dir / "data").string()},
            (dir / "stderr.txt").string());
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(app->Started());
    }
    void TearDown() override {
        // Null if SetUp failed before the app was created.
        if (app) {
            // The app must be told to quit before Finish waits for its exit code, and the folder
            // is removed last because the app's data and error output lie in it.
            EXPECT_EQ(app->Send("quit"), "ok");
            EXPECT_EQ(app->Finish(), 0);
        }
        std::filesystem::remove_all(dir);
    }

    json State() { return e2e::StateOf(*app); }
    Box Rect(const json& state, std::string_view path) {
        const json* n = FindPath(state["tree"], path);
        // ASSERT returns without a value and so cannot be used in a function that returns one. A
        // missing path is recorded as a failure and yields an all-zero box instead.
        EXPECT_NE(n, nullptr) << path;
        if (!n) return {};
        const json& r = (*n)["rect"];
        return {r[0], r[1], r[2], r[3]};
    }
    // A missing element reads "(missing)" and one without text reads "", so either shows up as a
    // plain mismatch in the caller's comparison.
    std::string Text(const json& state, std::string_view path) {
        const json* n = FindPath(state["tree"], path);
        return n ? n->value("text", "") : "(missing)";
    }
    std::string Point(const char* cmd, double x, double y) {
        return app->Send(appdriver::PointerCommand(cmd, {x, y}));
    }

    std::filesystem::path dir;
    std::unique_ptr<AppDriver> app;
};

TEST_F(DemoSceneTest, TheButtonCountsAndPlaysItsSoundAndTheScreenshotShowsTheScene) {
    json before = State();
    EXPECT_EQ(Text(before, "Canvas/Counter"), "Taps: 0");
    EXPECT_TRUE(before["audio"]["plays"].empty());
    const Box button = Rect(before, "Canvas/Button");

    // A malformed command answers an error and leaves everything as it was.
    EXPECT_TRUE(app->Send("press here").starts_with("error: "));
    EXPECT_EQ(Point("press", button.cx(), button.cy()), "ok");
    EXPECT_EQ(Point("release", button.cx(), button.cy()), "ok");
    EXPECT_EQ(app->Send("wait 0.25"), "ok");
    json after = State();
    EXPECT_EQ(Text(after, "Canvas/Counter"), "Taps: 1");
    // Fatal, because the first play is read next; one tap must cause exactly one sound.
    ASSERT_EQ(after["audio"]["plays"].size(), 1u);
    EXPECT_EQ(after["audio"]["plays"][0]["clip"], "ui_tap");
    // 0.25 s at 60 frames a second is 15 frames. Press, release and reading the state must not
    // advance the clock themselves, or the difference would be larger.
    EXPECT_EQ(after["frame"].get<int>(), before["frame"].get<int>() + 15);

    // Pressed on the button but released away from it: no tap.
    EXPECT_EQ(Point("press", button.cx(), button.cy()), "ok");
    EXPECT_EQ(Point("release", button.cx(), button.cy() + 300), "ok");
    EXPECT_EQ(Text(State(), "Canvas/Counter"), "Taps: 1");

    const std::filesystem::path shot = dir / "demo.png";
    ASSERT_EQ(app->Send("shot " + shot.string()), "ok");
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to one known format makes each pixel a 32-bit value with red in bits 16 to 23,
    // green in 8 to 15 and blue in 0 to 7, whatever the PNG was stored as. The conversion makes a
    // new surface, so the loaded one is freed here and the new one at the end.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    const json screen = after["screen"], canvas = after["canvas"];
    EXPECT_EQ(image->w, screen[0].get<int>());
    EXPECT_EQ(image->h, screen[1].get<int>());
    // Pixels per canvas unit: a screen 1080 wide over a canvas 720 wide would give 1.5, taking
    // canvas x 100 to pixel 150. The same factor serves both axes.
    const double scale = screen[0].get<double>() / canvas[0].get<double>();
    auto pixel = [&](double cx, double cy) {
        const int x = static_cast<int>(cx * scale), y = static_cast<int>(cy * scale);
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // with a byte pointer before it is read as 32-bit pixels.
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return std::array<int, 3>{static_cast<int>((p >> 16) & 255),
                                  static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    };

    // Not blank: many colours, and much of the frame differs from the background.
    std::set<uint32_t> colours;
    int differs = 0;
    // A point close to the top left corner stands for the background.
    const auto background = pixel(4, 4);
    for (int y = 0; y < image->h; y += 3)
        for (int x = 0; x < image->w; x += 3) {
            const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
            // The mask drops alpha, so the value can be compared with the colour put together from
            // the three background channels.
            const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
            colours.insert(p);
            differs += p != ((static_cast<uint32_t>(background[0]) << 16) |
                             (static_cast<uint32_t>(background[1]) << 8) |
                             static_cast<uint32_t>(background[2]));
        }
    EXPECT_GT(colours.size(), 100u);
    // Every third pixel both ways samples about a ninth of the image; more than a quarter of those
    // samples must differ.
    EXPECT_GT(differs, image->w * image->h / 9 / 4);

    // The bar's colour (#ff8c42 at three quarters over the white board) at the bar's centre, and
    // the board's white just off the bar's side.
    const Box bar = Rect(after, "Canvas/Board/Overlay/Bar");
    const auto onBar = pixel(bar.cx(), bar.cy());
    // Three quarters of the bar's colour plus one quarter of white: green 140 * 0.75 + 63.75 =
    // 168.75, blue 66 * 0.75 + 63.75 = 113.25, and red stays 255. The tolerance of 6 absorbs
    // rounding.
    EXPECT_NEAR(onBar[0], 255, 6);
    EXPECT_NEAR(onBar[1], 168, 6);
    EXPECT_NEAR(onBar[2], 113, 6);
    const auto offBar = pixel(bar.cx() + 100, bar.cy() - 100);
    for (int c : offBar) EXPECT_GT(c, 240);
    SDL_FreeSurface(image);
}

TEST_F(DemoSceneTest, TheFadingGroupKeepsFadingOutAndBackIn) {
    // Asks the app for a fresh state on each call. A missing element or alpha gives -1, which lies
    // outside every range expected below.
    auto alpha = [&] {
        const json state = State();
        const json* n = FindPath(state["tree"], "Canvas/Fader");
        return n ? n->value("alpha", -1.0) : -1.0;
    };
    EXPECT_DOUBLE_EQ(alpha(), 1.0);
    // One fade takes half the authored 2.5 s period, eased in and out.
    EXPECT_EQ(app->Send("wait 0.625"), "ok");
    // Halfway between 1.0 and 0.15 is about 0.58; the wide range leaves room for the shape of the
    // easing.
    const double halfway = alpha();
    EXPECT_GT(halfway, 0.3);
    EXPECT_LT(halfway, 0.85);
    // 0.625 + 0.65 = 1.275 s, just past the end of the first fade at 1.25 s.
    EXPECT_EQ(app->Send("wait 0.65"), "ok");
    EXPECT_NEAR(alpha(), 0.15, 0.05) << "faded out";
    // 2.525 s in all, just past the full period of 2.5 s.
    EXPECT_EQ(app->Send("wait 1.25"), "ok");
    EXPECT_NEAR(alpha(), 1.0, 0.05) << "and back in";
}

TEST_F(DemoSceneTest, TheListScrollsUnderTheFingerAndStopsAtItsEnds) {
    const json start = State();
    const Box view = Rect(start, "Canvas/List/Viewport");
    const Box content = Rect(start, "Canvas/List/Viewport/Content");
    // Content no taller than the viewport would leave nothing to scroll.
    ASSERT_GT(content.h, view.h);
    EXPECT_NEAR(content.y, view.y, 0.5);

    // A slow drag up by 100 units moves the content up by as much.
    EXPECT_EQ(Point("press", view.cx(), view.cy()), "ok");
    // Ten moves of 10 units, each followed by a frame so that the list follows the finger step by
    // step.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(Point("move", view.cx(), view.cy() - 10 * i), "ok");
        EXPECT_EQ(app->Send("frames 1"), "ok");
    }
    // Measured while the finger is still down, so no coasting after the release can add to the
    // distance.
    EXPECT_NEAR(Rect(State(), "Canvas/List/Viewport/Content").y, content.y - 100, 0.5);
    EXPECT_EQ(Point("release", view.cx(), view.cy() - 100), "ok");

    // A hard fling up coasts to the last row and stops there.
    EXPECT_TRUE(
        app->Run(appdriver::DragCommands({view.cx(), view.cy()}, {view.cx(), view.cy() - 180}, 3)));
    // The fling covers 180 units in three moves with one frame each. Four seconds give the
    // coasting time to run out before the position is read.
    EXPECT_EQ(app->Send("wait 4"), "ok");
    const Box end = Rect(State(), "Canvas/List/Viewport/Content");
    // At the lower end the bottom edges of content and viewport coincide, with no gap below the
    // last row.
    EXPECT_NEAR(end.y + end.h, view.y + view.h, 0.5);
}

// Needs no running scene: each check starts the binary anew through the shell and looks at its
// output or exit code.
TEST(AppCommandLineTest, HelpListsEveryFlagAndBadFlagsAreRefused) {
    std::string help;
    {
        FILE* p = popen((AppProcess::BinaryPath() + " --help").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) help.append(buf, n);
        // A status of 0 means that asking for help counts as success.
        EXPECT_EQ(pclose(p), 0);
    }
    for (const char* flag :
         {"--help", "--headless", "--automation", "--data-dir DIR", "--scene NAME", "--width W",
          "--height H", "--frames N", "--shot FILE.png"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    // An unknown flag, a missing value, a refused number, a scene name with a path in it and a
    // picture type other than PNG. Each string starts with a blank because it is appended directly
    // to the binary's path.
    for (const char* bad :
         {" --fly", " --width", " --width 10", " --scene ../x", " --shot a.jpg"}) {
        // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The error
        // text is discarded, as just the code 2 matters here.
        const int status = std::system((AppProcess::BinaryPath() + bad + " 2>/dev/null").c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
    }
}

}  // namespace
}  // namespace lexora
