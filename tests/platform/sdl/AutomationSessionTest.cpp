/*
 * Feeds text commands to an AutomationSession and checks the replies, the input that reaches the
 * engine and the JSON it reports. A line goes in through Begin, which answers at once or, for a
 * command that has to wait, leaves the answer to a later AfterFrame call. The fixture joins an
 * engine, a recording host and a session around one button, whose known place ties canvas units,
 * frame pixels and clicks together. The last test builds its own scene for each case, to compare
 * what is reported about a button with the state it was put in.
 */
#include "platform/engine/automation/AutomationSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"

namespace lexora {
namespace {

// Stands in for the real host: it writes no file, only records the names asked for and reports
// success, so a test can tell both that a shot was requested and under what name.
class FakeHost final : public AutomationHost {
  public:
    bool SaveScreenshot(const std::string& file, std::string*) override {
        shots.push_back(file);
        return true;
    }
    std::vector<std::string> shots;
};

// A canvas of 720 x 1280 units on a 360 x 640 frame (scale 0.5) with one button near the top
// right: 200 x 100 units, its top-left corner 460 units from the left and 40 down.
class AutomationSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetScreenSize({360, 640});
        Element& canvas = engine.CreateElement("Canvas");
        canvas.AddComponent<Canvas>();
        Element& b = engine.CreateElement("Button", &canvas);
        b.SetAnchors({1, 1}, {1, 1});
        b.SetPivot({1, 1});
        // Anchor and pivot are the top-right corner, so the right edge is at 720 - 60 = 660 and
        // the left one at 660 - 200 = 460. The negative y goes down from the top, as these units
        // are y-up.
        b.SetAnchoredPosition({-60, -40});
        b.SetSizeDelta({200, 100});
        b.AddComponent<Image>().raycastTarget = true;
        button = &b.AddComponent<Button>();
        subscription = button->OnClick().Subscribe([this] { ++clicks; });
        engine.Tick(1.0f / 60);
    }

    // Turns a reply that is still to come into a fixed text, so a command that unexpectedly waits
    // fails a comparison with "ok" instead of reading an empty optional.
    std::string Run(const std::string& line) {
        auto reply = session.Begin(line);
        return reply ? *reply : "(waiting)";
    }

    Engine engine;
    FakeHost host;
    // Built from references to the engine and the host, so it has to be declared after both;
    // members are made in this order and destroyed in reverse.
    AutomationSession session{engine, host};
    Button* button = nullptr;
    Subscription subscription;
    int clicks = 0;
};

TEST_F(AutomationSessionTest, MalformedCommandsAnswerAnErrorAndChangeNothing) {
    // Kept to show at the end that no refused line ran a frame.
    const int64_t frame = engine.Time().frameCount;
    // The lines are std::string because one holds a zero byte: its length of 12 is given, or the
    // text would end at that byte. Besides missing and extra words, the table covers numbers that
    // parse but are not finite, one too large to hold, a wait that is well formed but too long, a
    // command in capitals and file names without a proper .png name.
    for (const std::string& line : std::vector<std::string>{"",
                                                            "   ",
                                                            "jump",
                                                            "PRESS 500 80",
                                                            "press",
                                                            "press 500",
                                                            "press 500 80 1",
                                                            "press x 80",
                                                            "press 500 80px",
                                                            "press screen 250",
                                                            "press nan 80",
                                                            "move inf 80",
                                                            "release 1e999 0",
                                                            "wait",
                                                            "wait -1",
                                                            "wait soon",
                                                            "wait 4000",
                                                            "frames",
                                                            "frames 1.5",
                                                            "frames -2",
                                                            "shot",
                                                            "shot frame.jpg",
                                                            "shot .png",
                                                            std::string("shot a\0b.png", 12),
                                                            "shot a\x01b.png",
                                                            "back now",
                                                            "key",
                                                            "key Nope",
                                                            "key Tab Tab",
                                                            "keydown",
                                                            "keyup shift+",
                                                            "key super+Tab",
                                                            "state please",
                                                            "quit now"}) {
        const std::string reply = Run(line);
        EXPECT_TRUE(reply.starts_with("error: ")) << '"' << line << "\" -> " << reply;
    }
    // These checks run once, after the whole table, so a failure here does not tell which line had
    // the effect.
    EXPECT_FALSE(engine.Input().IsPressed());
    EXPECT_FALSE(engine.Input().BackKeyReleasedThisFrame());
    EXPECT_FALSE(engine.Keys().KeyboardInUse());
    EXPECT_FALSE(session.Waiting());
    EXPECT_FALSE(session.QuitRequested());
    EXPECT_TRUE(host.shots.empty());
    EXPECT_EQ(engine.Time().frameCount, frame);
}

TEST_F(AutomationSessionTest, CanvasAndFramePointsReachTheButtonThatStateReports) {
    const nlohmann::json state = session.State();
    // The steps go from the world to the canvas to the button. This is a reference into state,
    // which must stay alive as long as it is used.
    const nlohmann::json& node = state["tree"]["children"][0]["children"][0];
    ASSERT_EQ(node["name"], "Button");
    // Left, top, width and height in canvas units with y down, the same units a plain press takes,
    // so a script can aim from what it reads here.
    EXPECT_EQ(node["rect"], nlohmann::json({460, 40, 200, 100}));
    EXPECT_EQ(state["canvas"], nlohmann::json({720, 1280}));

    struct Case {
        const char* press;
        const char* release;
        int clicks;
    };
    for (const Case& c : {
             // The button covers x 460 to 660 and y 40 to 140, so its centre is 560, 90, or 280,
             // 45 in frame pixels at scale 0.5. In the last case 100 pixels down are 200 units,
             // past the lower edge at 140.
             Case{"press 560 90", "release 560 90", 1},                  // canvas units
             Case{"press screen 280 45", "release screen 280 45", 1},    // frame pixels
             Case{"press 450 90", "release 450 90", 0},                  // left of it
             Case{"press 560 90", "release 560 300", 0},                 // released off it
             Case{"press screen 280 100", "release screen 280 100", 0},  // below it
         }) {
        // The counter belongs to the fixture and would otherwise carry clicks over from the case
        // before.
        clicks = 0;
        EXPECT_EQ(Run(c.press), "ok");
        EXPECT_EQ(Run(c.release), "ok");
        EXPECT_EQ(clicks, c.clicks) << c.press << " / " << c.release;
    }
}

TEST_F(AutomationSessionTest, WaitAndFramesAnswerAfterTheRightNumberOfFrames) {
    struct Case {
        const char* line;
        int frames;
    };
    // At 60 frames a second, 0.5 seconds are 30 frames. Steps of 1/60 are not exact in floating
    // point, yet the count must match without one frame more. The zero cases answer from Begin, so
    // the loop below never runs.
    for (const Case& c : {Case{"frames 3", 3}, Case{"wait 0.5", 30}, Case{"wait 1", 60},
                          Case{"frames 0", 0}, Case{"wait 0", 0}}) {
        std::optional<std::string> reply = session.Begin(c.line);
        int ran = 0;
        // The limit makes a wait that never ends fail the test instead of hanging it; the longest
        // case needs 60.
        while (!reply && ran < 1000) {
            ++ran;
            // Only the session is told of the frame; the loop does not tick the engine.
            reply = session.AfterFrame(1.0f / 60);
        }
        // An empty optional is not equal to "ok", so running into the limit fails here too.
        EXPECT_EQ(reply, "ok") << c.line;
        EXPECT_EQ(ran, c.frames) << c.line;
        EXPECT_FALSE(session.Waiting());
    }
}

TEST_F(AutomationSessionTest, KeyCommandsPressAndReleaseWithTheirModifiers) {
    std::vector<std::string> heard;
    auto listen = engine.Keys().AddHandler(0, [&](const KeyEvent& e) {
        // Writes each event as one word, with v for down and ^ for up, so a single list checks
        // keys, modifiers and order.
        heard.push_back((e.mods.shift ? "shift+" : "") + KeyName(e.key) + (e.down ? "v" : "^"));
        return true;
    });
    EXPECT_EQ(Run("key shift+Tab"), "ok");
    // Up stays held while Space is pressed and released, so the list must show Space's pair
    // between Up's two events.
    EXPECT_EQ(Run("keydown Up"), "ok");
    EXPECT_TRUE(engine.Keys().IsDown(Key::Up));
    EXPECT_EQ(Run("key space"), "ok");
    EXPECT_EQ(Run("keyup Up"), "ok");
    EXPECT_FALSE(engine.Keys().IsDown(Key::Up));
    EXPECT_EQ(heard, (std::vector<std::string>{"shift+Tabv", "shift+Tab^", "Upv", "Spacev",
                                               "Space^", "Up^"}));
    // The listener takes every key it hears, Escape included, so it has to go before the next
    // step.
    listen.Reset();
    // Escape nobody takes is the back key.
    EXPECT_EQ(Run("key Escape"), "ok");
    EXPECT_TRUE(engine.Input().BackKeyReleasedThisFrame());
}

TEST_F(AutomationSessionTest, BackShotQuitAndStateSections) {
    EXPECT_EQ(Run("back"), "ok");
    // The flag holds for the current frame only, so it is read before any tick.
    EXPECT_TRUE(engine.Input().BackKeyReleasedThisFrame());
    // Spaces around the name are dropped and those inside it are kept, so the rest of the line is
    // one file name, not several words.
    EXPECT_EQ(Run("shot  out dir/frame one.png "), "ok");
    EXPECT_EQ(host.shots, std::vector<std::string>{"out dir/frame one.png"});

    // The function's result appears in the state under the given name, beside built-in parts such
    // as the tree.
    session.AddStateSection("game", [] { return nlohmann::json{{"score", 7}}; });
    const nlohmann::json state = nlohmann::json::parse(Run("state"));
    EXPECT_EQ(state["game"]["score"], 7);
    EXPECT_EQ(state["tree"]["name"], "(world)");
    EXPECT_EQ(state["tree"]["children"][0]["active"], true);

    EXPECT_EQ(Run("quit"), "ok");
    // Quitting only raises a flag; ending the program is left to whoever runs the session.
    EXPECT_TRUE(session.QuitRequested());
}

TEST_F(AutomationSessionTest, AppCommandsRunAndUnknownLinesComeBackShortAndPrintable) {
    std::vector<std::string> seen;
    session.AddCommand("device", [&](const std::vector<std::string_view>& words) {
        // The words are views, so they are copied into strings that outlive the line passed to
        // Run. The command's own name is the first of them, which is why a full command counts
        // three.
        for (std::string_view w : words) seen.emplace_back(w);
        return std::string(words.size() == 3 ? "ok" : "error: expected: device WHAT on|off");
    });
    EXPECT_EQ(Run("device network off"), "ok");
    EXPECT_EQ(seen, (std::vector<std::string>{"device", "network", "off"}));
    // One word alone fails the handler's count, and its error text comes back unchanged.
    EXPECT_EQ(Run("device"), "error: expected: device WHAT on|off");

    // Two unprintable bytes and 5 x 1024 x 1024 letters, 5242882 bytes in all.
    const std::string huge = "\x01\xff" + std::string(5 << 20, 'z');
    const std::string reply = Run(huge);
    // The quote stops after 40 bytes of input, the two escaped ones and 38 letters, while the size
    // given is that of the whole line. The added command is listed after the built-in ones.
    EXPECT_EQ(reply, "error: unknown command \"\\x01\\xFF" + std::string(38, 'z') + "…\" (" +
                         std::to_string(huge.size()) +
                         " bytes) (press, move, release, back, key, keydown, keyup, wait, frames, "
                         "state, shot, quit, "
                         "device)");
}

// A button's node tells what it calls and whether a tap at its centre would click it now.
TEST(AutomationButtonState, ReportsBindingsAndWhetherATapWouldClick) {
    struct Case {
        const char* what;
        // Gets the finished scene and makes the one change that the case is about.
        std::function<void(Element& panel, Element& button)> change;
        bool clickable;
    };
    const Case cases[] = {
        {"plain", [](Element&, Element&) {}, true},
        {"inactive", [](Element&, Element& b) { b.SetActive(false); }, false},
        {"not interactable",
         [](Element&, Element& b) { b.GetComponent<Button>()->interactable = false; }, false},
        {"in a group that is not interactable",
         [](Element& p, Element&) { p.AddComponent<CanvasGroup>().interactable = false; }, false},
        {"in a group that lets taps through",
         [](Element& p, Element&) { p.AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
        {"covered by a later sibling",
         [](Element& p, Element&) {
             // Made after the button under the same parent, so it lies over it and catches the
             // tap.
             Element& cover = p.CreateChild("Cover");
             cover.SetAnchors({0, 0}, {1, 1});
             cover.AddComponent<Image>().raycastTarget = true;
         },
         false},
        {"covered only by a decoration",
         [](Element& p, Element&) {
             Element& cover = p.CreateChild("Cover");
             cover.SetAnchors({0, 0}, {1, 1});
             // raycastTarget is left as it is, so unlike the cover above, this image lets the tap
             // through to the button.
             cover.AddComponent<Image>();
         },
         true},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps one case's change out of the next.
        Engine engine;
        FakeHost host;
        AutomationSession session(engine, host);
        Element& canvas = engine.CreateElement("Canvas");
        canvas.AddComponent<Canvas>();
        Element& panel = engine.CreateElement("Panel", &canvas);
        panel.SetAnchors({0, 0}, {1, 1});
        Element& b = panel.CreateChild("Home");
        b.SetSizeDelta({200, 100});
        b.AddComponent<Image>().raycastTarget = true;
        auto& button = b.AddComponent<Button>();
        // An empty target and kNoArg stand for nothing given: the JSON below has no "target" for
        // the first binding and no "arg" for the second.
        button.onClickBindings = {{"", "UIGameScreen", "OnMainMenuButtonClicked", 8},
                                  {"Canvas/Panel", "Sounds", "Play", ButtonBinding::kNoArg}};
        c.change(panel, b);
        // The change has to come before this frame, so that the state is read from a scene that
        // has taken it in.
        engine.Tick(1.0f / 60);

        // A copy, not a reference, because the state it is taken from is a temporary that ends
        // with this statement. The path is one step longer than in the fixture's scene, as the
        // panel lies between canvas and button.
        const nlohmann::json node =
            session.State()["tree"]["children"][0]["children"][0]["children"][0];
        ASSERT_EQ(node["name"], "Home") << c.what;
        // The bindings are expected in every case, also where the button cannot be clicked.
        EXPECT_EQ(node["buttons"], nlohmann::json::parse(R"([
                      {"component": "UIGameScreen", "handler": "OnMainMenuButtonClicked", "arg": 8},
                      {"component": "Sounds", "handler": "Play", "target": "Canvas/Panel"}])"))
            << c.what;
        EXPECT_EQ(node["clickable"], c.clickable) << c.what;
        EXPECT_FALSE(session.State()["tree"]["children"][0].contains("clickable"))
            << "an element without a button reports neither";
    }
}

}  // namespace
}  // namespace lexora
