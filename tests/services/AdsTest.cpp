/*
 * Checks when banners, interstitials and reward videos are loaded and shown, and when a reward is
 * granted, against the desktop ads service. A test starts a run, adds the component and runs a
 * second of frames so that its start and first load complete; then it calls the show methods and
 * advances time to see what follows. The network and the supply of ads can be switched in between.
 * The reward tests have no word list, so they recognise a grant by the error it logs.
 */
#include <gtest/gtest.h>

#include "DeviceServicesFixture.h"
#include "platform/engine/core/Log.h"
#include "services/AdMob.h"
#include "services/AdMob_Banner.h"
#include "services/AdMob_Reward.h"
#include "services/AdsController.h"
#include "services/Global.h"

namespace lexora {
namespace {

class AdsTest : public DeviceServicesFixture {};

TEST_F(AdsTest, BannerIsMadeHiddenOncePerRunAndShowsWhenAsked) {
    Start();
    AdMob_Banner& banner = Add<AdMob_Banner>();
    Run(1);
    EXPECT_FALSE(devices->Ads().BannerVisible());
    banner.show_BannerView();
    Run(kFrame);
    EXPECT_TRUE(devices->Ads().BannerVisible());

    // A second component in the same run makes no second banner.
    AdMob_Banner& again = engine->CreateElement("Again").AddComponent<AdMob_Banner>();
    // Start resets the once-per-run flags in Entity, and it is not called again here, so this
    // component finds the banner already made and keeps a null view.
    EXPECT_EQ(again.bannerView, nullptr);
    EXPECT_EQ(devices->Ads().BannerLoads(), 1);
}

TEST_F(AdsTest, InterstitialOnAboutHalfOfTheExitsOnlineAndNeverOffline) {
    Start();
    AdMob& admob = Add<AdMob>();
    Run(1);
    int shown = 0;
    constexpr int kExits = 400;
    for (int i = 0; i < kExits; ++i) {
        admob.show_InterstitialAd();
        if (devices->Ads().InterstitialShowing()) {
            ++shown;
            devices->Ads().CloseInterstitial();  // the close asks for the next one at once
            // The next ad has to finish loading before the next exit, or a missing ad would be
            // counted as a decision not to show one.
            Run(DesktopAds::kLoadSeconds + kFrame);
        }
    }
    // A fair coin over 400 exits gives 200 on average with a standard deviation of 10, so the
    // limits of 160 and 240 lie four deviations away.
    EXPECT_GT(shown, kExits * 2 / 5);
    EXPECT_LT(shown, kExits * 3 / 5);
    // One load at the start and one after each close. Exits that show nothing ask for no new ad.
    EXPECT_EQ(devices->Ads().InterstitialLoads(), 1 + shown);

    SetNetwork(false);
    // Repeated because a single exit shows nothing about half the time even when online.
    for (int i = 0; i < 50; ++i) admob.show_InterstitialAd();
    EXPECT_FALSE(devices->Ads().InterstitialShowing());
}

class RewardTest : public DeviceServicesFixture {
  protected:
    // With no word list authored, a grant shows up as this error: it tells when hints were given.
    static constexpr const char* kGranted = "[AdMob_Reward] No word list to give the hints to.";

    AdMob_Reward& StartReward(DevicePlatform platform = DevicePlatform::Phone,
                              std::string locale = "C") {
        Start(platform, std::move(locale));
        Add<Global>();
        AdMob_Reward& r = Add<AdMob_Reward>();
        Run(1);  // Start, and the first video loads
        return r;
    }
};

TEST_F(RewardTest, OfflineShowsTheToastAndGrantsNothing) {
    AdMob_Reward& reward = StartReward();
    SetNetwork(false);
    LogCapture log;
    reward.show_rewardAd();
    // Well past the half-second delay after which a grant would appear.
    Run(2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Unconnected to the network."});
    EXPECT_FALSE(log.Contains(LogLevel::Error, kGranted));
    EXPECT_FALSE(devices->Ads().VideoSecondsLeft());
}

TEST_F(RewardTest, NoVideoToShowSaysSoInTheSystemLanguageAndGrantsHalfASecondLater) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ko_KR.UTF-8", "비디오 광고를 로드하지 못했습니다."},
        {"ja_JP.UTF-8", "ビデオ広告をロードできませんでした。"},
        {"en_GB.UTF-8", "Failed to load video AD"},
    };
    for (const auto& [locale, toast] : cases) {
        SCOPED_TRACE(locale);
        Start(DevicePlatform::Phone, locale);
        // Set after Start, which makes a new ads service, and before the component's first load.
        // StartReward would already have loaded a video.
        devices->Ads().SetFill(false);
        Add<Global>();
        AdMob_Reward& reward = Add<AdMob_Reward>();
        Run(1);
        LogCapture log;
        reward.show_rewardAd();
        EXPECT_EQ(Toasts(), std::vector<std::string>{toast});
        // The checks at 0.4 s and 0.6 s bracket the half-second delay.
        Run(0.4f);
        EXPECT_FALSE(log.Contains(LogLevel::Error, kGranted));
        Run(0.2f);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, kGranted));
        EXPECT_EQ(devices->Ads().VideoLoads(), 2);  // and a new load
    }
}

TEST_F(RewardTest, WatchedToTheEndGrantsHalfASecondAfterTheCloseAndAnEarlyCloseNothing) {
    AdMob_Reward& reward = StartReward();
    LogCapture log;
    reward.show_rewardAd();
    ASSERT_TRUE(devices->Ads().VideoSecondsLeft());
    Run(3);
    devices->Ads().CloseVideo();  // closed early
    Run(2);
    EXPECT_FALSE(log.Contains(LogLevel::Error, kGranted));
    // Both flags must be down again, or leftovers from the early close could count towards the
    // next video.
    EXPECT_FALSE(reward.rewarded_flag);
    EXPECT_FALSE(reward.reward_close_flag);

    Run(DesktopAds::kLoadSeconds);  // the close asked for the next video
    reward.show_rewardAd();
    ASSERT_TRUE(devices->Ads().VideoSecondsLeft());
    Run(DesktopAds::kVideoSeconds + 1);
    EXPECT_FALSE(log.Contains(LogLevel::Error, kGranted));  // nothing before the close
    devices->Ads().CloseVideo();
    Run(0.4f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, kGranted));
    Run(0.2f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(AdsTest, AdsControllerNeverShowsAnAd) {
    Start();
    AdsController& ads = Add<AdsController>();
    bool called = false;
    // Just the enabled EngineAds row logs an error; AdMob and the disabled row are refused
    // silently. In all three the callback must stay uncalled.
    for (const auto& [enabled, type, errors] :
         {std::tuple{true, InterstitialType::EngineAds, 1u},
          std::tuple{true, InterstitialType::AdMob, 0u},
          std::tuple{false, InterstitialType::EngineAds, 0u}}) {
        ads.enableInterstitialAds = enabled;
        ads.interstitialType = type;
        LogCapture log;
        EXPECT_EQ(ads.IsInterstitialAdsEnabled(), enabled);
        EXPECT_FALSE(ads.ShowInterstitialAd([&] { called = true; }));
        EXPECT_EQ(log.Count(LogLevel::Error), errors);
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lexora
