#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "screens/Tween.h"

namespace lexora {
namespace {

constexpr double kT0 = 1.7e12;  // a wall-clock time of today, in ms

// A list item sliding in when the list copies it: the copy brings its own slide along, and the
// engine copies it without knowing the game's Tween (nothing is registered here).
TEST(TweenInstantiate, ACopyKeepsItsRunningTweenAndAnimatesItself) {
    ManualWallClock clock{kT0};
    Engine engine;
    engine.SetWallClock(&clock);
    auto frameAt = [&](double ms) {
        clock.Set(kT0 + ms);
        engine.Tick(1.0f / 60);
    };
    Element& list = engine.CreateElement("List");
    Element& item = list.CreateChild("Item");
    std::vector<Element*> finished;
    Tween::PositionX(item, TweenStyle::Linear, 0, 100, 1000, true, LoopType::None)
        .SetFinishCallback([&](Element& e) { finished.push_back(&e); });
    frameAt(0);
    frameAt(500);
    ASSERT_NEAR(item.LocalPosition().x, 50, 0.5f);

    LogCapture log;
    Element& copy = engine.Instantiate(item, &list);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "nothing is dropped";
    Tween* own = Tween::GetTween(copy, TweenType::PositionX);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, Tween::GetTween(item, TweenType::PositionX));
    EXPECT_EQ(own->toValue, 100);
    EXPECT_EQ(own->duration, 1000);

    // The copy starts its own run when it starts; the original keeps its clock.
    frameAt(600);
    frameAt(1100);
    EXPECT_FLOAT_EQ(item.LocalPosition().x, 100);
    EXPECT_EQ(Tween::GetTween(item, TweenType::PositionX), nullptr) << "the original is done";
    ASSERT_NE(Tween::GetTween(copy, TweenType::PositionX), nullptr);
    EXPECT_NEAR(copy.LocalPosition().x, 50, 0.5f);
    frameAt(1600);
    EXPECT_FLOAT_EQ(copy.LocalPosition().x, 100);
    EXPECT_EQ(Tween::GetTween(copy, TweenType::PositionX), nullptr);
    EXPECT_EQ(finished, (std::vector<Element*>{&item, &copy})) << "each calls back with its own";
    engine.SetWallClock(nullptr);
}

}  // namespace
}  // namespace lexora
