/*
 * Checks keyframe animation on an element loaded from a JSON scene. The loader builds the Animator
 * with its states, engine ticks move the state's time, and the tests compare the element's scale,
 * position and rotation with values worked out from the keys. One state loops and the other runs
 * once, so both ways of reaching the end are covered. The last test feeds a malformed key and
 * expects the load to fail with a precise message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneLoader.h"

namespace lexora {
namespace {

// A pointing hand: "Tap" loops a press, "Slide" moves and turns once and holds its last pose.
// Keys are written out of order on purpose.
constexpr const char* kScene = R"({"root": {"name": "Hand", "components": [
    {"type": "Animator", "defaultState": "Tap", "states": [
      {"name": "Tap", "duration": 1, "loop": true,
       "localScale": [{"time": 0.5, "value": [0.5, 0.5, 1]},
                      {"time": 0, "value": [1, 1, 1]},
                      {"time": 1, "value": [1, 1, 1]}]},
      {"name": "Slide",
       "anchoredPosition": [{"time": 0, "value": [0, 0]}, {"time": 0.4, "value": [200, -100]}],
       "rotation": [{"time": 0.2, "value": 90}]}]}]}})";

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The component types are registered before the load so that the loader can resolve the
        // name "Animator" in the scene.
        RegisterEngineComponents(engine.Registry());
        std::string error;
        hand = SceneLoader::LoadFromString(engine, kScene, "hand.json", &error);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // both pointers without checking them.
        ASSERT_NE(hand, nullptr) << error;
        animator = hand->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    Engine engine;
    Element* hand = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStateLoopsLinearlyBetweenKeys) {
    // The default state starts in the first frame, whose update already moves it 0.1 s.
    const struct {
        // Counted from the start, not from the row before. Scale falls from 1 to 0.5 in half a
        // second and rises again: 0.1 s gives 0.9, 0.7 s gives 0.5 + 0.2 = 0.7, and 1.1 s has
        // wrapped round to 0.1 s and gives 0.9.
        int frames;
        float scale;
    } kCases[] = {{1, 0.9f}, {2, 0.8f}, {5, 0.5f}, {7, 0.7f}, {10, 1}, {11, 0.9f}};
    int done = 0;
    for (const auto& c : kCases) {
        // Runs just the frames missing since the last row; for the row with 5 after the one with
        // 2, that is 3.
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(hand->LocalScale().x, c.scale, 1e-4f) << "after frame " << c.frames;
        EXPECT_NEAR(hand->LocalScale().y, c.scale, 1e-4f) << "after frame " << c.frames;
    }
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentState(), "Tap");
    EXPECT_EQ(hand->Rotation(), 0) << "a track the state lacks is left alone";
}

TEST_F(AnimatorTest, PlayStartsFromTheBeginningAndAOneShotHoldsItsLastPose) {
    Frames(3);
    // A rotation unlike the clip's, so that the 90 below must have been written by Play.
    hand->SetRotation(-30);
    animator->Play("Slide");
    EXPECT_EQ(hand->AnchoredPosition(), Vector2(0, 0)) << "posed at time 0 at once";
    EXPECT_EQ(hand->Rotation(), 90) << "a single key holds for the whole clip";
    Frames(1);
    // 0.1 s is a quarter of the way to the key at 0.4 s: 200 / 4 = 50 and -100 / 4 = -25.
    EXPECT_NEAR(hand->AnchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(hand->AnchoredPosition().y, -25, 1e-3f);
    // Six frames in total make 0.6 s, past the end. The state gives no duration, so its length is
    // 0.4 s, from the latest key of its tracks and not from the rotation key at 0.2 s.
    Frames(5);
    EXPECT_EQ(hand->AnchoredPosition(), Vector2(200, -100));
    EXPECT_FALSE(animator->IsPlaying()) << "the clip lasts up to its last key";
    // A position the clip does not contain, so any further write by the animator would show.
    hand->SetAnchoredPosition({1, 1});
    Frames(2);
    EXPECT_EQ(hand->AnchoredPosition(), Vector2(1, 1)) << "an ended state no longer writes";

    animator->Play("Slide");
    // 0.2 s is half way, so x is 100; continuing from the old end would have left it at 200.
    Frames(2);
    EXPECT_NEAR(hand->AnchoredPosition().x, 100, 1e-3f) << "played again from its beginning";
}

TEST_F(AnimatorTest, AnUnknownStateWarnsAndChangesNothing) {
    // Moves the running state to 0.3 s, where a restart or a jump to another pose can be told from
    // no change.
    Frames(3);
    const Vector3 scale = hand->LocalScale();
    LogCapture log;
    animator->Play("Wave");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[Animator] No state named Wave"});
    EXPECT_EQ(hand->LocalScale(), scale);
    EXPECT_EQ(animator->CurrentState(), "Tap");
    EXPECT_NEAR(animator->StateTime(), 0.3f, 1e-5f) << "the running state keeps its time";
}

TEST(AnimatorSceneTest, AKeyOfTheWrongShapeStopsTheLoadNamingTheField) {
    Engine engine;
    RegisterEngineComponents(engine.Registry());
    std::string error;
    // The key gives two numbers where a scale needs three. The message has to lead to the spot:
    // the file, the element and the field, with the key's index counted from 0.
    Element* top = SceneLoader::LoadFromString(engine, R"({"root": {"name": "Hand",
        "components": [{"type": "Animator", "states": [{"name": "Tap",
          "localScale": [{"time": 0, "value": [1, 1]}]}]}]}})",
                                               "hand.json", &error);
    EXPECT_EQ(top, nullptr);
    EXPECT_NE(error.find("hand.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Hand"), std::string::npos) << error;
    EXPECT_NE(error.find("localScale[0].value"), std::string::npos) << error;
}

}  // namespace
}  // namespace lexora
