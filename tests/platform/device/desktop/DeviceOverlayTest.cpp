/*
 * Checks that the on-screen overlay mirrors the state of the desktop devices. Tests change a
 * service, run frames, and then look at which named child elements are active and what their texts
 * say. Clicks go the other way: a close button's handler changes the service, and the next frame
 * hides the part. Toasts wait in line and take turns on one element.
 */
#include "platform/device/desktop/DeviceOverlay.h"

#include <gtest/gtest.h>

#include "platform/device/desktop/DesktopAds.h"
#include "platform/device/desktop/DesktopDevices.h"
#include "platform/device/desktop/DesktopFrame.h"
#include "platform/device/desktop/DesktopGameService.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"

namespace lexora {
namespace {

// The "Device" element with the parts the overlay looks up by name.
class DeviceOverlayTest : public ::testing::Test {
  protected:
    // The order matters: the devices are made and registered with the engine, then the named parts
    // are built, and the overlay is added last. The one frame at the end lets it settle the parts'
    // visibility before a test looks.
    void SetUp() override {
        engine.SetWallClock(&wall);
        DeviceOptions options;
        options.network = true;
        options.locale = "C";
        devices = std::make_unique<DesktopDevices>(options);
        scope = std::make_unique<DeviceServices::Scope>(devices->Services());
        engine.SetService<DesktopDevices>(devices.get());
        frame = std::make_unique<DesktopFrame>(engine, *devices);
        Element& device = engine.CreateElement("Device");
        for (const char* part : {"Banner", "Interstitial", "Video", "Achievements"})
            device.CreateChild(part);
        device.Find("Video")->CreateChild("Counter").AddComponent<Text>();
        device.Find("Achievements")->CreateChild("Panel").CreateChild("User").AddComponent<Text>();
        Element& toast = device.CreateChild("Toast");
        toast.AddComponent<CanvasGroup>();
        toast.CreateChild("Text").AddComponent<Text>();
        overlay = &device.AddComponent<DeviceOverlay>();
        Frames(1);
    }
    // The wall clock and the frame step move by the same 1/60 s, so frame counts can be read as
    // seconds for both the devices and the game.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            wall.Advance(1000.0 / 60);
            frame->Step(1.0f / 60);
        }
    }
    // Reads the part's own flag, which the parents' state does not affect.
    bool Shown(const char* part) {
        return engine.Root().Find(std::string("Device/") + part)->ActiveSelf();
    }

    // Members are destroyed in reverse order, so the frame goes before the engine and devices it
    // was built on, and the scope before the devices whose services it installed.
    ManualWallClock wall;
    Engine engine;
    std::unique_ptr<DesktopDevices> devices;
    std::unique_ptr<DeviceServices::Scope> scope;
    std::unique_ptr<DesktopFrame> frame;
    DeviceOverlay* overlay = nullptr;
};

TEST_F(DeviceOverlayTest, ToastsShowOneAfterAnotherForAboutTwoSecondsEach) {
    EXPECT_FALSE(Shown("Toast"));
    devices->Runtime().ShowSystemToast("first");
    devices->Runtime().ShowSystemToast("second");
    Frames(1);
    EXPECT_EQ(overlay->ToastOnScreen(), "first");
    EXPECT_TRUE(Shown("Toast"));
    Frames(60 + 50);  // 1.85 s in
    EXPECT_EQ(overlay->ToastOnScreen(), "first");
    // That makes 121 frames, about 2.02 s, so the first toast has ended and the second has taken
    // its place.
    Frames(10);
    EXPECT_EQ(overlay->ToastOnScreen(), "second");
    EXPECT_EQ(engine.Root().Find("Device/Toast/Text")->GetComponent<Text>()->text, "second");
    // Another 2.02 s outlasts the second toast as well. With nothing waiting, the text is empty of
    // a value and the element is hidden.
    Frames(121);
    EXPECT_FALSE(overlay->ToastOnScreen());
    EXPECT_FALSE(Shown("Toast"));
}

TEST_F(DeviceOverlayTest, PartsFollowTheServicesAndCloseButtonsCloseThem) {
    RewardedVideo& video = devices->Ads().RewardedVideoInstance();
    video.LoadAd({}, "unit");
    // About 0.67 s for the requested ad to arrive before it is shown.
    Frames(40);
    video.Show();
    Frames(1);
    EXPECT_TRUE(Shown("Video"));
    // One frame has passed, so about 9.98 s remain; the counter shows 10 and does not cut down to
    // 9.
    EXPECT_EQ(engine.Root().Find("Device/Video/Counter")->GetComponent<Text>()->text,
              "Reward in 10 s");
    overlay->OnClick_CloseVideo();
    Frames(1);
    EXPECT_FALSE(Shown("Video"));

    // Signing in comes first because the panel prints the user's name.
    devices->Game().Authenticate(nullptr);
    devices->Game().ShowAchievementsUI();
    Frames(1);
    EXPECT_TRUE(Shown("Achievements"));
    EXPECT_EQ(engine.Root().Find("Device/Achievements/Panel/User")->GetComponent<Text>()->text,
              "Signed in as " + devices->Game().LocalUserName());
    overlay->OnClick_CloseAchievements();
    Frames(1);
    EXPECT_FALSE(Shown("Achievements"));
    EXPECT_FALSE(Shown("Interstitial"));
    EXPECT_FALSE(Shown("Banner"));
}

}  // namespace
}  // namespace lexora
