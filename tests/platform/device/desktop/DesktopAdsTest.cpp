/*
 * Drives the desktop's simulated ads through loading, showing and closing, with time moved on by
 * hand in frames. A request needs ticks before its ad is ready, and whether it arrives depends on
 * the network and on fill. Banner, interstitial and rewarded video are each requested first and
 * shown through their own object, while the player's closing goes through the shared ads object.
 */
#include "platform/device/desktop/DesktopAds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/desktop/DesktopNetwork.h"

namespace lexora {
namespace {

class DesktopAdsTest : public ::testing::Test {
  protected:
    // Runs game time in frames, as the overlay would.
    void Run(float seconds) {
        // The small margin absorbs float rounding; without it a sum ending just short of the
        // target would run one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) ads.Tick(kFrame);
    }
    static constexpr float kFrame = 1.0f / 60;
    // Must stay declared before the ads, which are built with a reference to it.
    DesktopNetwork network{true};
    DesktopAds ads{network};
};

TEST_F(DesktopAdsTest, BannerShowsOnceItsAdArrivesAndWaitsForTheNetwork) {
    network.Force(false);
    BannerView* banner = ads.CreateBanner("unit-b", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequestBuilder().Build());
    banner->Show();
    Run(2);
    EXPECT_FALSE(ads.BannerVisible());  // shown, but nothing arrived
    network.Force(true);
    // No second LoadAd: the banner's one request outlasts the offline spell, as the load count of
    // 1 below confirms.
    Run(DesktopAds::kLoadSeconds + 0.1f);
    EXPECT_TRUE(ads.BannerVisible());
    banner->Hide();
    EXPECT_FALSE(ads.BannerVisible());
    EXPECT_EQ(ads.BannerLoads(), 1);
}

TEST_F(DesktopAdsTest, InterstitialShowsOnlyWhenLoadedAndClosesOnce) {
    InterstitialAd* ad = ads.CreateInterstitial("unit-i");
    int closed = 0;
    Subscription sub = ad->OnAdClosed().Subscribe([&] { ++closed; });
    ad->Show();  // nothing loaded yet
    EXPECT_FALSE(ads.InterstitialShowing());

    ad->LoadAd(AdRequestBuilder().Build());
    Run(DesktopAds::kLoadSeconds / 2);
    EXPECT_FALSE(ad->IsLoaded());
    Run(DesktopAds::kLoadSeconds);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(ads.InterstitialShowing());
    EXPECT_FALSE(ad->IsLoaded());  // an ad is shown once
    ads.CloseInterstitial();
    // The second close finds nothing open and must not raise the event again.
    ads.CloseInterstitial();
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopAdsTest, LoadsFailWithoutFillOrNetworkAndAreNotRetried) {
    for (const auto& [name, net, fill] :
         {std::tuple{"no fill", true, false}, std::tuple{"offline", false, true}}) {
        SCOPED_TRACE(name);
        DesktopNetwork n{net};
        DesktopAds a{n, fill};
        RewardedVideo& video = a.RewardedVideoInstance();
        video.LoadAd(AdRequestBuilder().Build(), "unit-r");
        // Run ticks the fixture's ads, so this local instance gets its own 120 frames, or two
        // seconds.
        for (int i = 0; i < 120; ++i) a.Tick(kFrame);
        EXPECT_FALSE(video.IsLoaded());
        // Both obstacles are lifted in either case, so only the lack of a new request can keep the
        // video unloaded.
        n.Force(true);
        a.SetFill(true);
        for (int i = 0; i < 120; ++i) a.Tick(kFrame);
        EXPECT_FALSE(video.IsLoaded());  // needs a new request
        EXPECT_EQ(a.VideoLoads(), 1);
    }
}

TEST_F(DesktopAdsTest, VideoRewardComesBeforeTheCloseOnlyWhenWatchedToTheEnd) {
    RewardedVideo& video = ads.RewardedVideoInstance();
    // One letter per event, R for reward and C for close, so the string checks order as well as
    // count.
    std::string events;
    Subscription r = video.OnRewarded().Subscribe([&] { events += "R"; });
    Subscription c = video.OnAdClosed().Subscribe([&] { events += "C"; });

    video.LoadAd(AdRequestBuilder().Build(), "unit-r");
    Run(1);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    ASSERT_EQ(ads.VideoSecondsLeft(), DesktopAds::kVideoSeconds);
    Run(3);
    // Not exact, because some 180 frame steps of 1/60 add up with rounding.
    EXPECT_NEAR(*ads.VideoSecondsLeft(), DesktopAds::kVideoSeconds - 3, 1e-3);
    ads.CloseVideo();  // early: no reward
    EXPECT_EQ(events, "C");
    EXPECT_FALSE(ads.VideoSecondsLeft());

    video.LoadAd(AdRequestBuilder().Build(), "unit-r");
    Run(1);
    video.Show();
    Run(DesktopAds::kVideoSeconds + 1);
    EXPECT_EQ(events, "CR");
    // Zero means finished but still open; once closed, the value is empty, as after the early
    // close above.
    EXPECT_EQ(ads.VideoSecondsLeft(), 0.0f);  // stays up until the player closes it
    ads.CloseVideo();
    EXPECT_EQ(events, "CRC");
}

}  // namespace
}  // namespace lexora
