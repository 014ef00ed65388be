/*
 * Drives tweens with fixed engine ticks and checks values, callbacks and lifetimes after each
 * step. A tween, delayed call or sequence is created through the runner, bound to an element or
 * component, and advanced only by Engine::Tick, so the tests count frames of 0.1 s to know where
 * each should be. Two parameterised suites run the same script over tables, one entry per animated
 * property and one per way a target can be destroyed. The remaining tests cover easing, delays,
 * replacement, sequences, callbacks that change the runner, and reduced motion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"

namespace lexora {
namespace {

constexpr float kFrame = 0.1f;  // the engine's cap on one frame, and a round step

// A 200 x 100 panel with a box inside it that has an image and a canvas group.
class TweenRunnerTest : public ::testing::Test {
  public:  // the case tables below reach in
    TweenRunnerTest()
        : panel(engine.CreateElement("panel")),
          box(panel.CreateChild("box")),
          image(box.AddComponent<Image>()),
          group(box.AddComponent<CanvasGroup>()) {
        panel.SetSizeDelta({200, 100});
        box.SetSizeDelta({50, 50});
    }
    // Each step is 0.1 s, so a tween of 0.4 s needs four of them and is halfway after two.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // The lexora:: prefix is required: inside the class the plain name finds this method and hides
    // the free function that takes the engine.
    TweenRunner& Tweens() { return lexora::Tweens(engine); }

    // Members are initialised in the order they are declared, and each one here is built from one
    // above it. The engine must stay first and the box must come before its two components.
    Engine engine;
    Element& panel;
    Element& box;
    Image& image;
    CanvasGroup& group;
};

// Each property, linear over 0.4 s: the value at a quarter, at half, and exactly the end value.
struct PropertyCase {
    const char* name;
    std::function<void(TweenRunnerTest&)> start;  // begins a linear 0.4 s tween
    // The values read include parts that should not change. LocalX, for instance, returns y as
    // well, so a tween that disturbed it would be caught.
    std::function<std::vector<float>(TweenRunnerTest&)> read;
    std::vector<float> quarter, half, end;
};

// GoogleTest finds this function through the type's namespace and uses it to name a case in its
// output instead of dumping the object's bytes.
void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenPropertyTest : public TweenRunnerTest,
                          public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(TweenPropertyTest, MovesLinearlyAndEndsOnTheEndValue) {
    const PropertyCase& c = GetParam();
    c.start(*this);
    Frames(1);
    // The running values allow a small rounding error, and a different number of values counts as
    // a mismatch. The end value is compared exactly further down, since it must be set as given
    // and not merely approached.
    const auto near = [](const std::vector<float>& got, const std::vector<float>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i] - want[i]) > 1e-3f) return false;
        return true;
    };
    EXPECT_TRUE(near(c.read(*this), c.quarter)) << "after 0.1 s";
    Frames(1);
    EXPECT_TRUE(near(c.read(*this), c.half)) << "after 0.2 s";
    Frames(2);
    EXPECT_EQ(c.read(*this), c.end) << "after 0.4 s, exactly";
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    // One more frame after the tween has gone shows that nothing writes to the property again.
    Frames(1);
    EXPECT_EQ(c.read(*this), c.end) << "and it stays";
}

INSTANTIATE_TEST_SUITE_P(
    Properties, TweenPropertyTest,
    ::testing::Values(
        PropertyCase{"LocalX",
                     [](TweenRunnerTest& t) {
                         // A y other than 0 makes it visible if moving x resets it. A quarter of
                         // the way from 10 to 50 is 20, and half is 30.
                         t.box.SetLocalPosition({10, 7});
                         t.Tweens().MoveLocalX(t.box, 50, 0.4f).SetEase(Ease::Linear);
                     },
                     [](TweenRunnerTest& t) {
                         const Vector2 p = t.box.LocalPosition();
                         return std::vector<float>{p.x, p.y};
                     },
                     {20, 7},
                     {30, 7},
                     {50, 7}},
        PropertyCase{"LocalY",
                     [](TweenRunnerTest& t) {
                         t.box.SetLocalPosition({10, 7});
                         t.Tweens().MoveLocalY(t.box, -33, 0.4f).SetEase(Ease::Linear);
                     },
                     [](TweenRunnerTest& t) {
                         const Vector2 p = t.box.LocalPosition();
                         return std::vector<float>{p.x, p.y};
                     },
                     {10, -3},
                     {10, -13},
                     {10, -33}},
        PropertyCase{"AnchoredPosition",
                     [](TweenRunnerTest& t) {
                         t.box.SetAnchoredPosition({0, 100});
                         t.Tweens().MoveAnchored(t.box, {40, 0}, 0.4f).SetEase(Ease::Linear);
                     },
                     [](TweenRunnerTest& t) {
                         const Vector2 p = t.box.AnchoredPosition();
                         return std::vector<float>{p.x, p.y};
                     },
                     {10, 75},
                     {20, 50},
                     {40, 0}},
        PropertyCase{"LocalScale",
                     [](TweenRunnerTest& t) {
                         // The scale begins at 1 on every axis, and each axis goes its own way:
                         // after a quarter, x is 1 + 2 * 0.25 = 1.5, y is 0.75 and z is 1.25.
                         t.Tweens().Scale(t.box, Vector3{3, 0, 2}, 0.4f).SetEase(Ease::Linear);
                     },
                     [](TweenRunnerTest& t) {
                         const Vector3 s = t.box.LocalScale();
                         return std::vector<float>{s.x, s.y, s.z};
                     },
                     {1.5f, 0.75f, 1.25f},
                     {2, 0.5f, 1.5f},
                     {3, 0, 2}},
        PropertyCase{
            "CanvasGroupAlpha",
            [](TweenRunnerTest& t) { t.Tweens().Fade(t.group, 0.2f, 0.4f).SetEase(Ease::Linear); },
            [](TweenRunnerTest& t) { return std::vector<float>{t.group.alpha}; },
            {0.8f},
            {0.6f},
            {0.2f}},
        PropertyCase{
            "GraphicColor",
            [](TweenRunnerTest& t) {
                // The image starts out opaque white, so after a quarter green is 1 - 0.5 * 0.25 =
                // 0.875. Blue stays at 1 throughout because start and end agree.
                t.Tweens().Blend(t.image, Color{0, 0.5f, 1, 0}, 0.4f).SetEase(Ease::Linear);
            },
            [](TweenRunnerTest& t) {
                const Color c = t.image.color;
                return std::vector<float>{c.r, c.g, c.b, c.a};
            },
            {0.75f, 0.875f, 1, 0.75f},
            {0.5f, 0.75f, 1, 0.5f},
            {0, 0.5f, 1, 0}},
        PropertyCase{"SizeDelta",
                     [](TweenRunnerTest& t) {
                         // Starts from the fixture's 50 by 50: a quarter of the way is 50 + 10 =
                         // 60 wide and 50 - 10 = 40 high.
                         t.Tweens().Resize(t.box, {90, 10}, 0.4f).SetEase(Ease::Linear);
                     },
                     [](TweenRunnerTest& t) {
                         const Vector2 s = t.box.SizeDelta();
                         return std::vector<float>{s.x, s.y};
                     },
                     {60, 40},
                     {70, 30},
                     {90, 10}}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

TEST_F(TweenRunnerTest, DefaultEaseIsQuadraticEaseOut) {
    box.SetAnchoredPosition({0, 0});
    Tweens().MoveAnchored(box, {100, 0}, 0.4f);
    Frames(1);
    // Quadratic ease-out at 0.25 is 1 - 0.75 * 0.75 = 0.4375, so the box is at 43.75 where a
    // linear move would be at 25.
    EXPECT_NEAR(box.AnchoredPosition().x, 100 * easing::quad::Out(0.25f), 1e-3f);
    // Ends the first tween without moving the box on to its target, so the next one has to start
    // from 43.75.
    Tweens().KillAll();
    Tweens().MoveAnchored(box, {0, 0}, 0.4f).SetEase(Ease::InExpo);
    Frames(2);
    // Halfway through, the exponential ease-in is 2^-5 = 0.03125, so the box has come back by only
    // about 1.37, to roughly 42.38.
    const float left = 100 * easing::quad::Out(0.25f);
    EXPECT_NEAR(box.AnchoredPosition().x, left - left * easing::expo::In(0.5f), 1e-3f)
        << "the chosen easing replaces the default, from where the first tween left it";
}

TEST_F(TweenRunnerTest, DelayThenStartValueReadWhenItStartsThenCallbacksOnce) {
    std::vector<std::string> events;
    box.SetAnchoredPosition({0, 0});
    // The delay takes frames 1 and 2 and the move frames 3 and 4. The start callback records the
    // position, which shows both when the tween begins and which start value it takes.
    Tweens()
        .MoveAnchored(box, {100, 0}, 0.2f)
        .SetEase(Ease::Linear)
        .SetDelay(0.2f)
        .OnStart([&] { events.push_back("start at " + std::to_string(box.AnchoredPosition().x)); })
        .OnComplete([&] { events.push_back("complete"); });
    Frames(1);
    // Something else moves the box while the tween waits: the tween starts from there.
    box.SetAnchoredPosition({60, 0});
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start at 60.000000"});
    EXPECT_FLOAT_EQ(box.AnchoredPosition().x, 60) << "the delay ends exactly on this frame";
    // Halfway from 60 to 100 is 80. Had the start value been read when the tween was created, the
    // box would be at 50 now.
    Frames(1);
    EXPECT_NEAR(box.AnchoredPosition().x, 80, 1e-3f);
    Frames(1);
    EXPECT_EQ(box.AnchoredPosition().x, 100);
    // The tween is already over; the extra frames would expose a callback that runs a second time.
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start at 60.000000", "complete"}));
}

TEST_F(TweenRunnerTest, AFromValueWinsOverTheCurrentValue) {
    group.alpha = 0.5f;
    // Halfway from 0 to 1 is 0.5, while starting from the current 0.5 would give 0.75.
    Tweens().Fade(group, 1, 0.2f).From(0).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f) << "halfway from 0, not from 0.5";
    Frames(1);
    EXPECT_EQ(group.alpha, 1);
}

TEST_F(TweenRunnerTest, ZeroDurationSetsTheEndValueOnItsFirstFrame) {
    int completed = 0;
    Tweens().Resize(box, {7, 8}, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(box.SizeDelta(), Vector2(50, 50)) << "nothing moves before a frame";
    Frames(1);
    EXPECT_EQ(box.SizeDelta(), Vector2(7, 8));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenRunnerTest, TweensOfOnePropertyBothRunUnlessAskedToReplace) {
    int firstDone = 0;
    Tweens().MoveLocalX(box, 100, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++firstDone; });
    Tweens().MoveLocalX(box, -100, 0.2f).SetEase(Ease::Linear);
    EXPECT_EQ(Tweens().ActiveCount(), 2u);
    // The second move ends after two frames, and the first goes on alone to its own end at 0.4 s.
    // Its callback is the proof that both were running.
    Frames(4);
    EXPECT_EQ(firstDone, 1) << "the second did not end the first";

    int replacedDone = 0;
    box.SetLocalPosition({0, 0});
    Tweens().MoveLocalX(box, 100, 0.4f).OnComplete([&] { ++replacedDone; });
    Tweens().Fade(group, 0, 0.4f);  // another property of the same element: untouched
    // Three tweens exist for a moment. The older x move is dropped because it drives the same
    // property of the same element, leaving this one and the fade, hence the count of 2 right
    // away.
    Tweens().MoveLocalX(box, 30, 0.2f).SetEase(Ease::Linear).KillOthers();
    EXPECT_EQ(Tweens().ActiveCount(), 2u);
    Frames(4);
    // Four frames is when the replaced move would have completed, so a zero here means its
    // callback was dropped and not just late.
    EXPECT_EQ(replacedDone, 0) << "a replaced tween ends silently";
    EXPECT_EQ(box.LocalPosition().x, 30);
    EXPECT_EQ(group.alpha, 0);
}

TEST_F(TweenRunnerTest, KillingAnElementEndsEverythingBoundToItAndNothingElse) {
    Element& other = engine.CreateElement("other");
    int calls = 0;
    const auto count = [&] { ++calls; };
    Tweens().MoveAnchored(box, {100, 100}, 0.3f).OnComplete(count);
    Tweens().Fade(group, 0, 0.3f).OnComplete(count);  // a component of the element
    Tweens().CallAfter(box, 0.1f, count);
    // A sequence bound elsewhere loses only its step on the element.
    Sequence& seq = Tweens().CreateSequence(other);
    // When the box is killed this step goes, but the sequence belongs to the other element and
    // must still reach its callback. Adding 100 rather than 1 keeps that callback distinguishable
    // from the ones that must not run.
    seq.Append(Tweens().Blend(image, Color::Clear(), 0.3f).OnComplete(count)).AppendCallback([&] {
        calls += 100;
    });
    TweenHandle elsewhere = Tweens().MoveAnchored(other, {5, 5}, 0.3f);

    Frames(1);  // let them start: killing must work mid-run too
    // The delayed call of 0.1 s has just run in that first frame, as it should, so the counter
    // starts again from zero before the kill.
    calls = 0;
    // Naming the element is enough to reach tweens bound to its components too: the fade on the
    // canvas group and the colour blend inside the sequence.
    Tweens().Kill(box);
    EXPECT_FALSE(Tweens().IsTweening(box));
    EXPECT_TRUE(Tweens().IsTweening(other));
    Frames(5);
    // Had any of the killed callbacks run as well, the total would be above 100.
    EXPECT_EQ(calls, 100) << "only the sequence's own callback ran";
    EXPECT_EQ(other.AnchoredPosition(), Vector2(5, 5));
    // This move was left alone and finished after 0.3 s, so its handle is inactive because it
    // completed, not because it was killed.
    EXPECT_FALSE(elsewhere.IsActive());
}

// What goes away in the middle of a run, one frame before the step would finish. Destruction
// itself waits for the end of the frame, yet nothing is called back, not even in that frame, and
// nothing touches freed memory (the sanitizer build checks the latter).
struct DeathCase {
    const char* name;
    // Starts something bound to the box (or a part of it) that counts into `calls`.
    std::function<void(TweenRunnerTest&, int& calls)> start;
    std::function<void(TweenRunnerTest&)> kill;
};

void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenTargetDeathTest : public TweenRunnerTest,
                             public ::testing::WithParamInterface<DeathCase> {};

TEST_P(TweenTargetDeathTest, EndsSilently) {
    int calls = 0;
    // The cases use steps of 0.2 s, so after the one frame below they are halfway: running, but
    // with nothing called back yet.
    GetParam().start(*this, calls);
    Frames(1);
    ASSERT_EQ(calls, 0);
    GetParam().kill(*this);
    // Enough frames for the step to have completed several times over, so a callback that was
    // merely postponed would show up.
    Frames(6);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

const auto kDestroyBox = [](TweenRunnerTest& t) { t.engine.Destroy(t.box); };
// Destroying the panel takes its child with it. The tween in that case is bound to the box alone,
// so it must notice a death that was requested higher up.
const auto kDestroyPanel = [](TweenRunnerTest& t) { t.engine.Destroy(t.panel); };

INSTANTIATE_TEST_SUITE_P(
    Targets, TweenTargetDeathTest,
    ::testing::Values(
        DeathCase{
            "ElementOfAPositionTween",
            [](TweenRunnerTest& t, int& calls) {
                t.Tweens().MoveAnchored(t.box, {9, 9}, 0.2f).OnComplete([&calls] { ++calls; });
            },
            kDestroyBox},
        DeathCase{"ParentOfTheElement",
                  [](TweenRunnerTest& t, int& calls) {
                      t.Tweens().Scale(t.box, 2.0f, 0.2f).OnComplete([&calls] { ++calls; });
                  },
                  kDestroyPanel},
        DeathCase{"ComponentAlone",
                  [](TweenRunnerTest& t, int& calls) {
                      // Only the component goes here. The box stays alive, so it isn't enough to
                      // watch the element that carries the component.
                      t.Tweens().Fade(t.group, 0, 0.2f).OnComplete([&calls] { ++calls; });
                  },
                  [](TweenRunnerTest& t) { t.engine.Destroy(t.group); }},
        DeathCase{"OwnerOfADelayedCall",
                  [](TweenRunnerTest& t, int& calls) {
                      // The owner is a component, and it dies because its element does, which is
                      // the reverse of the case above.
                      t.Tweens().CallAfter(t.image, 0.2f, [&calls] { ++calls; });
                  },
                  kDestroyBox},
        DeathCase{"OwnerOfASequence",
                  [](TweenRunnerTest& t, int& calls) {
                      // This element outlives the test's destruction, so the step inside the
                      // sequence still has a living target. What must end everything is the loss
                      // of the sequence's own owner.
                      Element& free = t.engine.CreateElement("free");
                      t.Tweens()
                          .CreateSequence(t.box)
                          .Append(t.Tweens().MoveAnchored(free, {1, 1}, 0.2f))
                          .AppendCallback([&calls] { ++calls; })
                          .OnComplete([&calls] { ++calls; });
                  },
                  kDestroyBox},
        DeathCase{
            "SecondOwnerBoundWithBindTo",
            [](TweenRunnerTest& t, int& calls) {
                Element& free = t.engine.CreateElement("free");
                // The animated element survives, and only the image added through BindTo is
                // destroyed. Losing either owner therefore has to end the tween.
                t.Tweens().MoveAnchored(free, {1, 1}, 0.2f).BindTo(t.image).OnComplete([&calls] {
                    ++calls;
                });
            },
            [](TweenRunnerTest& t) { t.engine.Destroy(t.image); }}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return info.param.name; });

TEST_F(TweenRunnerTest, SequenceRunsGroupsInTurnWithJoinedStepsTogether) {
    std::vector<std::string> events;
    int frame = 0;
    std::vector<int> at;  // the frame each event happened in
    // Makes a callback that notes its label and the current frame. The label is captured by copy
    // because the parameter is gone once mark returns, while the lists and the frame counter are
    // captured by reference so that each call sees their present state.
    const auto mark = [&](std::string what) {
        return [&, what] {
            events.push_back(what);
            at.push_back(frame);
        };
    };
    // Join puts the scale in the same group as the fade, so that group lasts as long as its longer
    // step, 0.4 s. Each Append after it opens a new group that waits for the previous one.
    Tweens()
        .CreateSequence(panel)
        .Append(Tweens().Fade(group, 0, 0.2f).OnComplete(mark("fade")))
        .Join(Tweens().Scale(box, 2.0f, 0.4f).OnComplete(mark("scale")))
        .AppendInterval(0.1f)
        .AppendCallback(mark("callback"))
        .Append(Tweens().Resize(box, {0, 0}, 0.2f).OnStart(mark("resize start")))
        .OnStart(mark("sequence start"))
        .OnComplete(mark("sequence complete"));
    EXPECT_EQ(Tweens().ActiveCount(), 1u) << "appended tweens belong to the sequence";
    // The loop counts with the variable the callbacks read, so it must not declare its own. It
    // runs two frames past the end to catch anything late.
    for (frame = 1; frame <= 9; ++frame) engine.Tick(kFrame);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence start", "fade", "scale", "callback",
                                                "resize start", "sequence complete"}));
    // Frame 2 ends the fade, frame 4 the scale (the group), the interval takes frame 5, the
    // callback and the resize's start come straight after, the resize takes frames 6 and 7.
    EXPECT_EQ(at, (std::vector<int>{1, 2, 4, 5, 5, 7}));
    EXPECT_EQ(box.SizeDelta(), Vector2(0, 0));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, SequenceCarriesLeftoverTimeAndReadsEachStartValueWhenItsTurnComes) {
    box.SetAnchoredPosition({0, 0});
    Tweens()
        .CreateSequence(box)
        .Append(Tweens().MoveAnchored(box, {30, 0}, 0.2f).SetEase(Ease::Linear))
        .Append(Tweens().MoveAnchored(box, {0, 0}, 0.2f).SetEase(Ease::Linear));
    // 0.2 is not a multiple of 0.08, so the change from the first move to the second falls inside
    // a frame.
    constexpr float kStep = 0.08f;
    engine.Tick(kStep);
    engine.Tick(kStep);
    // After 0.16 s the first move has done 0.8 of its way to 30, which is 24.
    EXPECT_NEAR(box.AnchoredPosition().x, 24, 1e-3f);
    // 0.24 s: 0.04 s past the first move, spent on the second, which starts from 30.
    engine.Tick(kStep);
    // A fifth of the way back from 30 is again 24. If the leftover time were lost, the box would
    // still be at 30.
    EXPECT_NEAR(box.AnchoredPosition().x, 30 - 30 * (0.04f / 0.2f), 1e-3f);
    engine.Tick(kStep);
    EXPECT_NEAR(box.AnchoredPosition().x, 30 - 30 * (0.12f / 0.2f), 1e-3f);
    // The fifth step brings the total to 0.4 s, the length of both moves together, so the box must
    // be exactly on its end value.
    engine.Tick(kStep);
    EXPECT_EQ(box.AnchoredPosition().x, 0);
}

TEST_F(TweenRunnerTest, SequencesNestAndAStepJoinsOnlyOne) {
    // The refusals below are reported only as warnings in the log, so the log is captured to be
    // counted.
    LogCapture log;
    std::vector<std::string> events;
    Sequence& inner = Tweens().CreateSequence(panel);
    inner.AppendInterval(0.1f).AppendCallback([&] { events.push_back("inner"); });
    ValueTween<float>& fade = Tweens().Fade(group, 0, 0.1f);
    Sequence& outer = Tweens().CreateSequence(panel);
    // This makes three groups: the inner sequence, the fade and the callback. From now on the
    // inner sequence and the fade belong to the outer one and cannot be given to another.
    outer.Append(inner).Append(fade).AppendCallback([&] { events.push_back("outer"); });

    // Refused: steps that are in a sequence already, a sequence in itself, a loop of two.
    Sequence& thief = Tweens().CreateSequence(panel);
    // Each line attempts something that must be refused: two steps that are already owned, then
    // the outer sequence in itself, then the outer one inside its own part. That makes four
    // warnings, and the group counts stay as they were.
    thief.Append(fade).Join(inner);
    outer.Append(outer);
    inner.Append(outer);
    EXPECT_EQ(thief.GroupCount(), 0u);
    EXPECT_EQ(outer.GroupCount(), 3u);
    EXPECT_EQ(inner.GroupCount(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);

    // The inner interval and the fade take 0.1 s each. Both events arriving once and in order
    // shows that the refused calls did no harm to the running sequences.
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(group.alpha, 0);
}

TEST_F(TweenRunnerTest, DelayedCallRunsOnceAfterItsGameTime) {
    int calls = 0;
    TweenHandle handle = Tweens().CallAfter(panel, 0.25f, [&] { ++calls; });
    Frames(2);
    // Only 0.2 s of the 0.25 s have passed, so the call is still pending and its handle active.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handle.IsActive());
    engine.Tick(0.05f);
    EXPECT_EQ(calls, 1) << "0.25 s reached by 0.1 + 0.1 + 0.05";
    EXPECT_FALSE(handle.IsActive());
    Frames(5);
    EXPECT_EQ(calls, 1);

    // A handle kills it before its time.
    TweenHandle later = Tweens().CallAfter(panel, 0.2f, [&] { ++calls; });
    Frames(1);
    // Killed halfway through its 0.2 s; the frames that follow go past its time, and the count
    // must stay at 1.
    later.Kill();
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenRunnerTest, CallbacksMayStartAndKillTweensWhileTheRunnerRuns) {
    std::vector<float> seen;
    box.SetAnchoredPosition({0, 0});
    // This callback runs in the middle of a tick and both adds a tween and removes one, so the
    // runner must cope with its set of tweens changing while it goes through them.
    Tweens().MoveAnchored(box, {10, 0}, 0.1f).OnComplete([&] {
        // A follow-up starts on the next frame; everything else is killed from inside.
        Tweens().MoveAnchored(box, {20, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
            seen.push_back(box.AnchoredPosition().x);
        });
        // The box is a child of the panel, yet the follow-up just created for it survives. Killing
        // an element reaches what is bound to that element itself, not to its children.
        Tweens().Kill(panel);
    });
    Tweens().MoveAnchored(panel, {5, 5}, 0.3f).OnComplete([&] { seen.push_back(-1); });
    // The first move finishes in this frame, and the box is still at 10 afterwards because the
    // follow-up uses none of it. The next frame then takes it to 20.
    Frames(1);
    EXPECT_EQ(box.AnchoredPosition().x, 10);
    Frames(1);
    EXPECT_EQ(seen, std::vector<float>{20});
    Frames(3);
    EXPECT_EQ(seen, std::vector<float>{20}) << "the killed panel tween never completes";
}

TEST_F(TweenRunnerTest, ReducedMotionPutsMovesAtTheirEndAtOnceButKeepsEveryTimeAndTheFades) {
    // Set before anything is created, so it applies to all four tweens below. Three of them change
    // position, scale or size, and one changes only the alpha.
    Tweens().SetMotionReduced(true);
    box.SetAnchoredPosition({0, 0});
    std::vector<std::string> events;
    Tweens().MoveAnchored(box, {100, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("moved");
    });
    Tweens().Scale(box, 2.0f, 0.4f).SetDelay(0.2f).OnComplete([&] { events.push_back("scaled"); });
    Tweens().Resize(box, {80, 80}, 0.4f);
    Tweens().Fade(group, 0, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
        events.push_back("faded");
    });
    Frames(1);
    EXPECT_EQ(box.AnchoredPosition().x, 100);
    EXPECT_EQ(box.SizeDelta(), (Vector2{80, 80}));
    EXPECT_EQ(box.LocalScale().x, 1) << "still waiting for its delay";
    EXPECT_NEAR(group.alpha, 0.75f, 1e-3f) << "a fade still fades";
    // The scale's delay ends after 0.2 s. It then jumps to 2 straight away but still counts as
    // running, and so has not reported completion.
    Frames(2);
    EXPECT_EQ(box.LocalScale().x, 2);
    EXPECT_TRUE(events.empty());
    // Frame 4 is 0.4 s, the full length of the move and the fade. The move has looked finished
    // since frame 1, but it reports only now, so code waiting for it keeps its timing.
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "faded"}));
    // The delay of 0.2 s and the duration of 0.4 s add up to 0.6 s, which is frame 6.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "faded", "scaled"}));
}

}  // namespace
}  // namespace lexora
