/*
 * Checks how the desktop versions of the phone's services are configured and driven. Command-line
 * flags fill a DeviceOptions, a DesktopDevices is built from it and a hand-moved clock, and text
 * commands then change the devices while State(), Today() and AppPaused() show the result. Time
 * comes from two sides: the clock is advanced for notification delays, while Tick() is given
 * seconds and moves the video. The date test installs the devices with a DeviceServices::Scope
 * before it asks the static DeviceServices::Today().
 */
#include "platform/device/desktop/DesktopDevices.h"

#include <gtest/gtest.h>

#include "platform/device/DeviceServices.h"
#include "platform/device/desktop/DesktopAds.h"
#include "platform/device/desktop/DesktopGameService.h"
#include "platform/device/desktop/DesktopNotifications.h"
#include "platform/device/desktop/DesktopRuntime.h"
#include "platform/engine/core/Clock.h"

namespace lexora {
namespace {

TEST(DeviceOptions, ParsesTheDeviceFlags) {
    DeviceOptions o;
    std::string error;
    // The return value says whether the flag is one of the device flags, not whether its value is
    // good. A bad value is reported through the error text, so "--platform tablet" returns true
    // with an error and "--scene" returns false.
    EXPECT_TRUE(DeviceOptions::ParseFlag("--network", "off", o, &error));
    EXPECT_EQ(o.network, false);
    EXPECT_TRUE(DeviceOptions::ParseFlag("--ad-fill", "off", o, &error));
    EXPECT_FALSE(o.adFill);
    EXPECT_TRUE(DeviceOptions::ParseFlag("--platform", "desktop", o, &error));
    EXPECT_EQ(o.platform, DevicePlatform::Desktop);
    EXPECT_TRUE(error.empty());

    for (const auto& [flag, value] : {std::pair{"--network", "maybe"}, std::pair{"--ad-fill", ""},
                                      std::pair{"--platform", "tablet"}}) {
        // The error string is shared by the rounds, so a message left from the round before would
        // satisfy the check below.
        error.clear();
        EXPECT_TRUE(DeviceOptions::ParseFlag(flag, value, o, &error)) << flag;
        EXPECT_FALSE(error.empty()) << flag;
    }
    EXPECT_FALSE(DeviceOptions::ParseFlag("--scene", "demo", o, &error));
}

TEST(DesktopDevices, TodayFollowsTheFlagThenTheDateCommand) {
    DeviceOptions o;
    std::string error;
    // The first date has the right shape but names a day that does not exist; the next two lack
    // the full number of digits.
    for (const char* bad : {"2026-02-30", "2026-2-03", "26-02-03", "today", ""}) {
        error.clear();
        EXPECT_TRUE(DeviceOptions::ParseFlag("--today", bad, o, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(o.today.has_value());
    // 2028 is a leap year, so this day exists and a plain limit of 28 days for February would
    // wrongly refuse it.
    ASSERT_TRUE(DeviceOptions::ParseFlag("--today", "2028-02-29", o, &error));
    EXPECT_TRUE(error.empty());

    o.locale = "C";
    ManualWallClock clock(0);  // the clock's own date would be 1970-01-01 or -02
    DesktopDevices devices(o, &clock);
    DeviceServices::Scope scope(devices.Services());
    EXPECT_EQ(DeviceServices::Today().ToString(), "2028-02-29");
    EXPECT_EQ(devices.Command({"device", "date", "2028-03-01"}), "ok");
    EXPECT_EQ(DeviceServices::Today().ToString(), "2028-03-01");
    EXPECT_EQ(devices.Command({"device", "date", "2028-03-32"}),
              "error: device date expects a date as YYYY-MM-DD");
    EXPECT_EQ(DeviceServices::Today().ToString(), "2028-03-01") << "a bad date changes nothing";
}

TEST(DesktopDevices, CommandsAndStateSection) {
    ManualWallClock clock;
    DeviceOptions options;
    options.network = true;
    options.locale = "C";
    DesktopDevices devices(options, &clock);

    // The JSON library iterates an object in key order, so the expected names are alphabetical. A
    // new section in State() has to be added there at its sorted place.
    const nlohmann::json start = devices.State();
    std::vector<std::string> keys;
    for (const auto& [k, v] : start.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "achievements", "banner", "clipboard", "fill", "interstitial", "network",
                        "notifications", "openedUrls", "platform", "toasts", "user", "video"}));
    EXPECT_EQ(start["platform"], "phone");
    EXPECT_TRUE(start["video"].is_null());
    EXPECT_TRUE(start["clipboard"].is_null());
    EXPECT_TRUE(start["user"].is_null());

    EXPECT_EQ(devices.Command({"device", "network", "off"}), "ok");
    EXPECT_EQ(devices.Command({"device", "fill", "off"}), "ok");
    // In turn: no subcommand, no value, a value other than on or off, and an unknown subcommand.
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    for (const std::vector<std::string_view>& bad : {std::vector<std::string_view>{"device"},
                                                     {"device", "network"},
                                                     {"device", "network", "yes"},
                                                     {"device", "wifi", "on"}})
        EXPECT_EQ(devices.Command(bad).rfind("error: ", 0), 0u);
    const nlohmann::json after = devices.State();
    EXPECT_EQ(after["network"], false);
    EXPECT_EQ(after["fill"], false);

    NotificationRequest r;
    r.id = 42;
    r.delaySeconds = 604800;
    r.title = "T";
    r.message = "B";
    devices.Notifications().Send(r);
    // The clock counts milliseconds: 604800 s less 1.5 s leaves 604798.5 s, which the state
    // reports as 604799 and not cut down to 604798.
    clock.Advance(1500);
    EXPECT_EQ(devices.State()["notifications"],
              nlohmann::json::parse(
                  R"([{"id": 42, "dueInSeconds": 604799, "title": "T", "body": "B"}])"));

    RewardedVideo& video = devices.Ads().RewardedVideoInstance();
    // Both were switched off above and have to be on again before an ad is requested.
    devices.Command({"device", "network", "on"});
    devices.Command({"device", "fill", "on"});
    video.LoadAd({}, "u");
    devices.Tick(1);
    EXPECT_FALSE(devices.AppPaused());
    video.Show();
    // A ten-second video less 2.5 s leaves 7.5 s. Both numbers are exact in binary, so the JSON
    // can be compared for equality.
    devices.Tick(2.5f);
    EXPECT_EQ(devices.State()["video"], nlohmann::json::parse(R"({"secondsLeft": 7.5})"));
    EXPECT_TRUE(devices.AppPaused());  // the game stands still under a full-screen ad
    devices.Ads().CloseVideo();
    EXPECT_FALSE(devices.AppPaused());
    devices.Game().ShowAchievementsUI();
    EXPECT_TRUE(devices.AppPaused());
    EXPECT_TRUE(devices.BackKey());  // the back key closes what is on top
    EXPECT_FALSE(devices.AppPaused());
    EXPECT_FALSE(devices.BackKey());
}

}  // namespace
}  // namespace lexora
