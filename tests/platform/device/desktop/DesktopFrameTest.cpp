#include "platform/device/desktop/DesktopFrame.h"

#include <gtest/gtest.h>

#include "platform/device/RewardedVideo.h"
#include "platform/device/desktop/DesktopAds.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopGameService.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Engine.h"

namespace lexora {
namespace {

// Counts the frames in which the game saw the back key.
class BackKeyWatcher final : public Component {
  public:
    static constexpr std::string_view kTypeName = "BackKeyWatcher";
    void Update(float) override {
        if (GetEngine().Input().BackKeyReleasedThisFrame()) ++seen;
    }
    int seen = 0;
};

// A scene with no device overlay at all: the frame loop alone keeps the devices running.
class DesktopFrameTest : public ::testing::Test {
  protected:
    DesktopFrameTest() : devices(Options(), &wall), frame(engine, devices) {
        engine.SetWallClock(&wall);
    }
    static DeviceOptions Options() {
        DeviceOptions options;
        options.network = true;
        options.locale = "C";
        return options;
    }
    void Frames(int n, double wallMsPerFrame = 1000.0 / 60) {
        for (int i = 0; i < n; ++i) {
            wall.Advance(wallMsPerFrame);
            frame.Step(1.0f / 60);
        }
    }

    ManualWallClock wall;
    Engine engine;
    DesktopDevices devices;
    DesktopFrame frame;
};

TEST_F(DesktopFrameTest, DevicesRunOnTheWallClockAndTheGameStandsStillUnderAVideo) {
    RewardedVideo& video = devices.Ads().RewardedVideoInstance();
    video.LoadAd({}, "u");
    Frames(60);
    video.Show();
    const float gameTime = engine.Time().time;
    Frames(60);
    EXPECT_FLOAT_EQ(engine.Time().time, gameTime);  // paused under the video
    const std::optional<float> left = devices.Ads().VideoSecondsLeft();
    ASSERT_TRUE(left.has_value());
    Frames(1);
    EXPECT_NEAR(*left - *devices.Ads().VideoSecondsLeft(), 1.0f / 60, 1e-4);

    // A stall on the wall clock moves the countdown by a tenth of a second at most.
    const float beforeStall = *devices.Ads().VideoSecondsLeft();
    Frames(1, 5000);
    EXPECT_NEAR(beforeStall - *devices.Ads().VideoSecondsLeft(), 0.1f, 1e-4);
    EXPECT_FLOAT_EQ(engine.Time().time, gameTime);
}

TEST_F(DesktopFrameTest, TheBackKeyGoesToTheDeviceScreenOnTopAndNotToTheGame) {
    auto& watcher = engine.CreateElement("Watcher").AddComponent<BackKeyWatcher>();
    devices.Game().ShowAchievementsUI();
    Frames(1);
    engine.Input().BackKey();
    Frames(1);
    EXPECT_FALSE(devices.AppPaused());
    EXPECT_EQ(watcher.seen, 0);
    const float gameTime = engine.Time().time;
    Frames(1);
    EXPECT_GT(engine.Time().time, gameTime);  // running again

    engine.Input().BackKey();  // nothing of the device's on top: the game has it
    Frames(1);
    EXPECT_EQ(watcher.seen, 1);
}

}  // namespace
}  // namespace lexora
