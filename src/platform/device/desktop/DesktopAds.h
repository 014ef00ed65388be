// A local stand-in for the ads service: a banner strip, a full-screen interstitial with a close
// button, and a rewarded video with a countdown that can be closed early. Loads take a moment of
// game time and succeed only with network and fill, as a real service's would; a failed load is
// not retried (the banner excepted: a banner keeps asking until an ad arrives).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/AdsSdk.h"

namespace lexora {

class NetworkReachability;

class DesktopAds final : public AdsSdk {
  public:
    static constexpr float kLoadSeconds = 0.5f;    // from a request to an ad in hand
    static constexpr float kVideoSeconds = 10.0f;  // one rewarded video, start to reward

    explicit DesktopAds(const NetworkReachability& network, bool fill = true);
    ~DesktopAds() override;

    BannerView* CreateBanner(const std::string& adUnitId, AdSize size,
                             AdPosition position) override;
    InterstitialAd* CreateInterstitial(const std::string& adUnitId) override;
    RewardedVideo& RewardedVideoInstance() override;

    void SetFill(bool value) { fill = value; }
    bool Fill() const { return fill; }

    // Game time: finishes loads and runs the video's clock. Raises the reward on the game's
    // thread when the countdown ends.
    void Tick(float deltaSeconds);

    // What is on screen.
    bool BannerVisible() const;
    bool InterstitialShowing() const;
    // Seconds left of the video on screen; none when no video is on screen.
    std::optional<float> VideoSecondsLeft() const;

    // The player dismissed what is on screen (the overlays' close buttons).
    void CloseInterstitial();
    void CloseVideo();

    // How many times each placement was asked to load, for tests.
    int BannerLoads() const;
    int InterstitialLoads() const;
    int VideoLoads() const;

  private:
    class Banner;
    class Interstitial;
    class Video;

    bool CanServe() const;

    const NetworkReachability& network;  // non-owning: outlives the service
    bool fill;
    std::vector<std::unique_ptr<Banner>> banners;
    std::vector<std::unique_ptr<Interstitial>> interstitials;
    std::unique_ptr<Video> video;
};

}  // namespace lexora
