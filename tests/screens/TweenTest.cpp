/*
 * Runs tweens on a wall clock set by hand and checks what they write to a panel, its image and its
 * canvas group. Tweens are components of the panel, looked up by kind, and the fixture gives each
 * case a fresh engine. A case creates a tween, then steps through absolute times in milliseconds:
 * the first frame starts the run, later ones show its progress, and the frame at or past the end
 * time finishes it. The cases cover coordinate spaces, easing, start and finish, retargeting,
 * lookup, loops and changes to the clock.
 */
#include "screens/Tween.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Image.h"

namespace lexora {
namespace {

// Kept as a double because a float of this size moves in steps of 131072 ms, far too coarse for
// these tests.
constexpr double kT0 = 1.7e12;  // a wall-clock time of today, in ms

// A screen whose pivot sits at world (100, 200), and a panel anchored to its lower-left corner,
// so that the panel's world, parent-relative and anchored positions all differ.
class OwnTweenTest : public ::testing::Test {
  public:
    // The references are bound in the order of the member declarations: the engine has to exist
    // before it creates the screen, and the panel before it receives its components.
    OwnTweenTest()
        : screen(engine.CreateElement("Screen")),
          panel(screen.CreateChild("Panel")),
          image(panel.AddComponent<Image>()),
          group(panel.AddComponent<CanvasGroup>()) {
        engine.SetWallClock(&clock);
        screen.SetAnchors({0, 0}, {0, 0});
        screen.SetSizeDelta({400, 400});
        screen.SetAnchoredPosition({100, 200});
        panel.SetAnchors({0, 0}, {0, 0});
        panel.SetSizeDelta({50, 50});
        panel.SetAnchoredPosition({10, 20});
    }
    ~OwnTweenTest() override { engine.SetWallClock(nullptr); }

    // One frame at the wall-clock time start + ms.
    void FrameAt(double ms) {
        // The clock is set before the tick so that the frame sees the new time. Times are
        // absolute, so a case may jump ahead or return to 0 without adding up steps.
        clock.Set(kT0 + ms);
        engine.Tick(1.0f / 60);
    }
    // Counts by component type, so a tween marked as destroyed is still included until the engine
    // removes it at the end of a frame.
    size_t TweenCount() const {
        size_t n = 0;
        for (size_t i = 0; i < panel.ComponentCount(); ++i)
            n += dynamic_cast<Tween*>(panel.ComponentAt(i)) != nullptr;
        return n;
    }

    // The clock is declared before the engine and so outlives it. The engine in turn comes before
    // the references to its elements and components.
    ManualWallClock clock{kT0};
    Engine engine;
    Element& screen;
    Element& panel;
    Image& image;
    CanvasGroup& group;
};

// Which position a position tween writes.
struct SpaceCase {
    const char* name;
    TweenType type;
    bool useLocal;
    bool useRectTransform;
    // The getter for the space under test, so that one test body can compare world, local and
    // anchored positions.
    Vector2 (Element::*read)() const;
};

// GoogleTest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const SpaceCase& c, std::ostream* os) {
    *os << c.name;
}

class OwnTweenSpaceTest : public OwnTweenTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(OwnTweenSpaceTest, WritesOneCoordinateOfItsSpaceAndKeepsTheOther) {
    const SpaceCase& c = GetParam();
    // The three starting positions differ, so writing to the wrong space shows up. The screen is
    // 400 wide with its pivot in the middle, so the panel's local x is 10 - 200 = -190 and its
    // world x is 100 - 190 = -90.
    ASSERT_EQ(panel.AnchoredPosition(), Vector2(10, 20));
    ASSERT_EQ(panel.LocalPosition(), Vector2(-190, -180));
    ASSERT_EQ(panel.WorldPosition(), Vector2(-90, 20));
    const Vector2 before = (panel.*c.read)();
    Tween& tween = Tween::CreateTween(panel, c.type, TweenStyle::Linear, 0, 40, 1000, c.useLocal,
                                      LoopType::None);
    tween.SetUseRectTransform(c.useRectTransform);
    // The first frame fixes the start time. Without it the frame at 500 would start the run and
    // show 0 instead of the halfway value 20.
    FrameAt(0);
    FrameAt(500);
    const Vector2 mid = (panel.*c.read)();
    const bool x = c.type == TweenType::PositionX;
    EXPECT_NEAR(x ? mid.x : mid.y, 20, 1e-3f);
    EXPECT_NEAR(x ? mid.y : mid.x, x ? before.y : before.x, 1e-3f) << "the other coordinate stays";
    FrameAt(1000);
    const Vector2 end = (panel.*c.read)();
    EXPECT_EQ(x ? end.x : end.y, 40);
}

// The last case sets both flags and reads the local position, which covers local x and the order
// of precedence together. The lambda turns the names into test name suffixes, so they must stay
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Spaces, OwnTweenSpaceTest,
    ::testing::Values(
        SpaceCase{"WorldX", TweenType::PositionX, false, false, &Element::WorldPosition},
        SpaceCase{"WorldY", TweenType::PositionY, false, false, &Element::WorldPosition},
        SpaceCase{"AnchoredX", TweenType::PositionX, false, true, &Element::AnchoredPosition},
        SpaceCase{"AnchoredY", TweenType::PositionY, false, true, &Element::AnchoredPosition},
        SpaceCase{"LocalY", TweenType::PositionY, true, false, &Element::LocalPosition},
        SpaceCase{"LocalWinsOverAnchored", TweenType::PositionX, true, true,
                  &Element::LocalPosition}),
    [](const ::testing::TestParamInfo<SpaceCase>& info) { return info.param.name; });

// Ease-in cubes the linear progress, so 0.5 gives 0.125. Ease-out cubes what remains, so 0.5 gives
// 1 - 0.125 = 0.875. Times outside the run give progress below 0 or above 1: 1500 ms eased in is
// 1.5 cubed, 3.375. At -500 ms the progress is -0.5, yet the position stays at the from value,
// 100.
TEST_F(OwnTweenTest, ProgressIsEasedButNotClampedWhileTheValueIs) {
    const struct {
        TweenStyle style;
        double ms;
        float t;
    } kCases[] = {
        {TweenStyle::Linear, 250, 0.25f},   {TweenStyle::EaseIn, 500, 0.125f},
        {TweenStyle::EaseOut, 500, 0.875f}, {TweenStyle::EaseOut, 250, 1 - 0.75f * 0.75f * 0.75f},
        {TweenStyle::Linear, -500, -0.5f},  {TweenStyle::EaseIn, 1500, 3.375f},
    };
    for (const auto& c : kCases) {
        Tween& tween = Tween::PositionX(panel, c.style, 100, 200, 1000, false, LoopType::None);
        tween.useRectTransform = true;
        FrameAt(0);
        // Sets the clock without a tick, so the progress can be read past the end while the tween
        // still exists.
        clock.Set(kT0 + c.ms);
        EXPECT_NEAR(tween.GetLerpT(), c.t, 1e-5f) << c.ms << " ms";
        // A tick past the end would finish the tween and remove it, but it is still needed below.
        if (c.ms < 1000) {
            engine.Tick(1.0f / 60);
            EXPECT_NEAR(panel.AnchoredPosition().x, 100 + 100 * Clamp01(c.t), 1e-3f) << c.ms;
        }
        // Without this, the next round would retarget the live tween instead of making a new one.
        // The frame after it lets the engine remove the component.
        tween.DestroyTween();
        FrameAt(0);
    }
}

TEST_F(OwnTweenTest, StartsOnItsFirstTickAndTakesItsStartTimeThen) {
    Tween& tween = Tween::PositionX(panel, TweenStyle::Linear, 0, 100, 1000, true, LoopType::None);
    EXPECT_EQ(panel.LocalPosition().x, -190) << "nothing moves until the next frame";
    FrameAt(300);
    EXPECT_EQ(tween.startTime, kT0 + 300);
    EXPECT_EQ(tween.endTime, kT0 + 1300);
    EXPECT_EQ(panel.LocalPosition().x, 0) << "the from value, not 30% of the way";
    // Half of the run counted from the first tick: (800 - 300) / 1000 = 0.5. Counted from the
    // creation at 0 it would be 80.
    FrameAt(800);
    EXPECT_NEAR(panel.LocalPosition().x, 50, 1e-3f);
}

TEST_F(OwnTweenTest, ARunEndsOnTheEndValueRemovesItselfAndCallsBackOnce) {
    std::vector<Element*> calls;
    Tween* chained = nullptr;
    Tween& tween = Tween::PositionY(panel, TweenStyle::EaseOut, 0, 75, 1000, false, LoopType::None);
    tween.SetUseRectTransform(true);
    tween.SetFinishCallback([&](Element& e) {
        calls.push_back(&e);
        // The game chains slides like this: the old tween is on its way out, so this is new.
        chained = &Tween::PositionY(e, TweenStyle::Linear, 75, 0, 1000, false, LoopType::None);
    });
    FrameAt(0);
    FrameAt(999);
    EXPECT_TRUE(calls.empty());
    FrameAt(1000);
    EXPECT_EQ(panel.AnchoredPosition().y, 75);
    EXPECT_EQ(calls, std::vector<Element*>{&panel});
    ASSERT_NE(chained, nullptr);
    EXPECT_NE(chained, &tween);
    EXPECT_EQ(TweenCount(), 1u) << "the finished tween was removed at the end of the frame";
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionY), chained);
    EXPECT_FALSE(chained->useRectTransform) << "a fresh component, with its own defaults";
    // The chained tween has no callback of its own, so the count stays at 1 unless the finished
    // tween calls back again.
    FrameAt(3000);
    EXPECT_EQ(calls.size(), 1u);
}

// Moves the wall clock on during its update, as real time passes between a tween's start and
// its first update when a frame is slow.
struct SlowFrame : Component {
    // Not owned; it must be set before the first update, which uses it unchecked.
    ManualWallClock* clock = nullptr;
    void Update(float) override { clock->Advance(50); }
};

TEST_F(OwnTweenTest, AnEndTimePassedByTheFirstTickGoesStraightToTheEnd) {
    // With the tween started at 100 and due to end at 110, the screen's update moves the clock to
    // 150 before the panel's first update.
    screen.AddComponent<SlowFrame>().clock = &clock;  // the screen updates before the panel
    FrameAt(0);
    int calls = 0;
    Tween& move = Tween::PositionX(panel, TweenStyle::Linear, 0, 30, 10, false, LoopType::None);
    move.useRectTransform = true;
    move.finishCallback = [&](Element&) { ++calls; };
    // With a duration of 0 the start and end times are the same, so the first update already ends
    // the run on the final colour.
    Tween::Colour(image, TweenStyle::Linear, Color{1, 0, 0, 1}, Color{0, 0, 1, 0}, 0,
                  LoopType::None)
        .finishCallback = [&](Element&) { ++calls; };
    FrameAt(100);
    EXPECT_EQ(panel.AnchoredPosition().x, 30);
    EXPECT_EQ(image.color, Color(0, 0, 1, 0));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TweenCount(), 0u);
}

TEST_F(OwnTweenTest, ASecondCreationRetargetsTheLiveTweenOnItsOldClock) {
    Tween& first = Tween::PositionX(panel, TweenStyle::Linear, 0, 100, 1000, false, LoopType::None);
    first.useRectTransform = true;
    int calls = 0;
    first.finishCallback = [&](Element&) { ++calls; };
    FrameAt(0);
    FrameAt(500);
    EXPECT_NEAR(panel.AnchoredPosition().x, 50, 1e-3f);

    // A live tween of the same kind is reused: it takes the new from and to values but keeps its
    // start time, flags and callback.
    Tween& second =
        Tween::PositionX(panel, TweenStyle::Linear, 200, 300, 1000, false, LoopType::None);
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.useRectTransform) << "not reset";
    EXPECT_EQ(second.endTime, kT0 + 1000) << "the clock of the run in progress";
    // Three quarters of the old run applied to the new range: 200 + 0.75 * 100 = 275. A clock
    // restarted at 500 would give 225.
    FrameAt(750);
    EXPECT_NEAR(panel.AnchoredPosition().x, 275, 1e-3f);
    FrameAt(1000);
    EXPECT_EQ(panel.AnchoredPosition().x, 300);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenCount(), 0u);
}

TEST_F(OwnTweenTest, LookupsStopAtATweenBeingDestroyed) {
    Tween& old = Tween::PositionX(panel, TweenStyle::Linear, 0, 100, 1000, false, LoopType::None);
    FrameAt(0);
    old.DestroyTween();
    EXPECT_TRUE(old.isDestroyed);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionX), nullptr);

    // A tween on its way out is not reused, so this adds a second component of the same kind
    // behind the old one.
    Tween& fresh = Tween::PositionX(panel, TweenStyle::Linear, 5, 6, 1000, false, LoopType::None);
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionX), nullptr)
        << "the first of the kind is on its way out, so none is found";
    // The lookup stops at the old tween and does not see the fresh one, so creation adds a third
    // component instead of retargeting.
    Tween& third = Tween::PositionX(panel, TweenStyle::Linear, 7, 8, 1000, false, LoopType::None);
    EXPECT_NE(&third, &fresh);
    EXPECT_EQ(TweenCount(), 3u);

    FrameAt(100);
    EXPECT_EQ(TweenCount(), 2u) << "the destroyed one went at the end of the frame";
    // With the old tween gone, the fresh one is the first of its kind and is found again.
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionX), &fresh);

    // A tween removed by the engine directly counts as on its way out too.
    engine.Destroy(fresh);
    // The third tween is still alive, but the lookup stops at the first of the kind and returns
    // null.
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionX), nullptr);
}

TEST_F(OwnTweenTest, KindsOnOneElementRunApart) {
    Tween& move = Tween::PositionX(panel, TweenStyle::Linear, 0, 10, 1000, false, LoopType::None);
    Tween& fade = Tween::CanvasGroupAlpha(group, TweenStyle::Linear, 1, 0, 500);
    Tween& tint = Tween::Colour(image, TweenStyle::Linear, Color{1, 1, 1, 1}, Color{0, 0.5f, 0, 0},
                                2000, LoopType::None);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionX), &move);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::CanvaGroup), &fade);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::ColourGraphic), &tint);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionY), nullptr);
    EXPECT_FALSE(fade.useLocal);
    EXPECT_EQ(fade.loopType, LoopType::None);
    FrameAt(0);
    // Each kind goes by its own duration: the fade is at 250 / 500 = 0.5 and the tint at 250 /
    // 2000 = 0.125. Green runs from 1 to 0.5, so it shows 1 - 0.125 * 0.5 = 0.9375.
    FrameAt(250);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(image.color.r, 0.875f, 1e-5f);
    EXPECT_NEAR(image.color.g, 0.9375f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.875f, 1e-5f);
    FrameAt(500);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(Tween::GetTween(panel, TweenType::PositionX), &move) << "still running";
    // This one frame ends both remaining tweens, the move being 1000 ms past its end time.
    FrameAt(2000);
    EXPECT_EQ(image.color, Color(0, 0.5f, 0, 0));
    EXPECT_EQ(TweenCount(), 0u);
}

TEST_F(OwnTweenTest, LoopsRestartOrTurnBackAndCallBackOncePerRun) {
    int resets = 0, reverses = 0, tints = 0;
    Tween& reset = Tween::CanvasGroupAlpha(group, TweenStyle::Linear, 0, 1, 1000);
    reset.loopType = LoopType::Reset;
    reset.finishCallback = [&](Element&) { ++resets; };
    Tween& reverse =
        Tween::PositionX(panel, TweenStyle::Linear, 0, 100, 1000, false, LoopType::Reverse);
    reverse.useRectTransform = true;
    reverse.finishCallback = [&](Element&) { ++reverses; };
    Tween& tint = Tween::Colour(image, TweenStyle::Linear, Color{0, 0, 0, 0}, Color{1, 1, 1, 1},
                                1000, LoopType::Reverse);
    tint.finishCallback = [&](Element&) { ++tints; };

    FrameAt(0);
    // Both loop types begin the next run in the frame that ends the last one. Reset keeps its
    // values and jumps back to 0; Reverse swaps from and to, so its new start value is the 100 it
    // has just reached.
    FrameAt(1000);  // the first run ends
    EXPECT_EQ(group.alpha, 0) << "a reset run starts over from its start value";
    EXPECT_EQ(panel.AnchoredPosition().x, 100) << "a reversed run shows its end value";
    EXPECT_EQ(reverse.fromValue, 100);
    EXPECT_EQ(reverse.toValue, 0);
    EXPECT_EQ(tint.fromColour, Color(1, 1, 1, 1));
    EXPECT_EQ(reset.startTime, kT0 + 1000);
    // A quarter into the second run: the reset alpha climbs again to 0.25, while the reversed
    // tweens come down from their ends to 75 and 0.75.
    FrameAt(1250);
    EXPECT_NEAR(group.alpha, 0.25f, 1e-5f);
    EXPECT_NEAR(panel.AnchoredPosition().x, 75, 1e-3f);
    EXPECT_NEAR(image.color.r, 0.75f, 1e-5f);
    FrameAt(2000);
    FrameAt(2500);
    EXPECT_NEAR(panel.AnchoredPosition().x, 50, 1e-3f) << "on its way out again";
    // Runs end at 1000, 2000 and 3000, so each callback has fired three times.
    FrameAt(3000);
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(reverses, 3);
    EXPECT_EQ(tints, 3);
    EXPECT_EQ(TweenCount(), 3u) << "looping tweens never remove themselves";
}

TEST_F(OwnTweenTest, RunsOnTheWallClockWhateverTheGameClockDoes) {
    Tween& move = Tween::PositionX(panel, TweenStyle::Linear, 0, 100, 1000, false, LoopType::None);
    move.useRectTransform = true;
    FrameAt(0);
    // The game is paused: frames carry no game time, the wall clock goes on.
    clock.Set(kT0 + 400);
    // A frame with zero game time still moves the tween, since its progress comes from the wall
    // clock: 400 of 1000 ms gives 40.
    engine.Tick(0);
    EXPECT_NEAR(panel.AnchoredPosition().x, 40, 1e-3f);

    // The device clock is set back half a second: the tween goes back and ends that much later.
    clock.Set(kT0 - 100);
    // The clock is now before the start time, so the progress is -0.1 and the value is held at the
    // from value, 0. The start time does not change, which is why 900 later gives 90.
    engine.Tick(0);
    EXPECT_EQ(panel.AnchoredPosition().x, 0);
    clock.Set(kT0 + 900);
    engine.Tick(0);
    EXPECT_NEAR(panel.AnchoredPosition().x, 90, 1e-3f);
    // Set forward past the end: the next frame finishes it.
    clock.Set(kT0 + 60000);
    engine.Tick(0);
    EXPECT_EQ(panel.AnchoredPosition().x, 100);
    EXPECT_EQ(TweenCount(), 0u);
}

}  // namespace
}  // namespace lexora
