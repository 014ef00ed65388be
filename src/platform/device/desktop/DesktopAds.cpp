/*
 * Imitates ad loading and display with timers driven by Tick. A placement's LoadAd starts its
 * Load, later ticks finish it, and Show then uses up the loaded interstitial or video. The close
 * calls end what is on screen and raise the closed events. Nothing advances between ticks, so the
 * owner must keep calling Tick.
 */
#include "platform/device/desktop/DesktopAds.h"

#include <algorithm>

#include "platform/device/NetworkReachability.h"
#include "platform/engine/core/Log.h"

namespace lexora {

namespace {

// One placement's load: requested -> (after the load time) loaded, or failed with no retry.
struct Load {
    bool pending = false;
    bool loaded = false;
    float wait = 0;
    int requests = 0;

    // Asking again while a load is pending restarts the wait. With ticks of 0.2 s, the 0.5 s wait
    // ends on the third tick.
    void Request() {
        pending = true;
        wait = DesktopAds::kLoadSeconds;
        ++requests;
    }
    // True when this tick ended the load.
    bool Tick(float dt, bool canServe) {
        if (!pending) return false;
        wait -= dt;
        if (wait > 0) return false;
        pending = false;
        // Network and fill count at the moment the wait ends, so a request made offline succeeds
        // if the network is back by then.
        loaded = canServe;
        return true;
    }
};

}  // namespace

class DesktopAds::Banner final : public BannerView {
  public:
    explicit Banner(std::string unit) : unit(std::move(unit)) {}
    void LoadAd(const AdRequest&) override { load.Request(); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }

    // After a failure the wait is already used up, so the next tick tries again at once, without
    // adding to the request count.
    void Tick(float dt, bool canServe) {
        // A banner keeps asking until an ad arrives, so it appears once the network is back.
        if (load.Tick(dt, canServe) && !load.loaded) load.pending = true;
    }

    std::string unit;
    Load load;
    bool shown = false;
};

class DesktopAds::Interstitial final : public InterstitialAd {
  public:
    explicit Interstitial(std::string unit) : unit(std::move(unit)) {}
    void LoadAd(const AdRequest&) override { load.Request(); }
    // An ad loaded while another is showing is reported only after that one closes.
    bool IsLoaded() const override { return load.loaded && !showing; }
    void Show() override {
        if (!IsLoaded()) return;
        load.loaded = false;  // an ad is shown once
        showing = true;
    }
    Sink<> OnAdClosed() override { return closed.GetSink(); }

    void Close() {
        if (!showing) return;
        // Cleared before the event, so a handler that loads or shows the next ad finds this one
        // already gone.
        showing = false;
        closed.Raise();
    }

    std::string unit;
    Load load;
    bool showing = false;
    Signal<> closed;
};

class DesktopAds::Video final : public RewardedVideo {
  public:
    void LoadAd(const AdRequest&, const std::string& adUnitId) override {
        unit = adUnitId;
        load.Request();
    }
    // A value in secondsLeft, even 0, means a video is on screen.
    bool IsLoaded() const override { return load.loaded && !secondsLeft; }
    void Show() override {
        if (!IsLoaded()) return;
        load.loaded = false;
        secondsLeft = kVideoSeconds;
        rewardGiven = false;
    }
    Sink<> OnAdClosed() override { return closed.GetSink(); }
    Sink<> OnRewarded() override { return rewarded.GetSink(); }

    void Tick(float dt) {
        // A finished video stays at 0 until it is closed, and rewardGiven keeps later ticks from
        // rewarding it again. With ticks of 0.25 s, the 10 s video raises its reward on the 40th.
        if (!secondsLeft || rewardGiven) return;
        *secondsLeft = std::max(0.0f, *secondsLeft - dt);
        if (*secondsLeft <= 0) {
            rewardGiven = true;
            rewarded.Raise();  // watched to the end: the reward comes before the close
        }
    }
    // Closing after 4 s raises only the closed event, since the reward comes from Tick reaching 0.
    void Close() {
        if (!secondsLeft) return;
        secondsLeft.reset();
        closed.Raise();
    }

    std::string unit;
    Load load;
    std::optional<float> secondsLeft;
    bool rewardGiven = false;
    Signal<> closed;
    Signal<> rewarded;
};

DesktopAds::DesktopAds(const NetworkReachability& network, bool fill)
    : network(network), fill(fill), video(std::make_unique<Video>()) {}

// Defined here because the unique_ptr members need the complete nested classes to delete them.
DesktopAds::~DesktopAds() = default;

BannerView* DesktopAds::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    if (adUnitId.empty()) Log::Warning("[DesktopAds] A banner was made without an ad unit id.");
    // Each banner is its own allocation, so pointers handed out earlier stay valid when the vector
    // grows.
    banners.push_back(std::make_unique<Banner>(adUnitId));
    return banners.back().get();
}

InterstitialAd* DesktopAds::CreateInterstitial(const std::string& adUnitId) {
    if (adUnitId.empty())
        Log::Warning("[DesktopAds] An interstitial was made without an ad unit id.");
    interstitials.push_back(std::make_unique<Interstitial>(adUnitId));
    return interstitials.back().get();
}

RewardedVideo& DesktopAds::RewardedVideoInstance() {
    return *video;
}

bool DesktopAds::CanServe() const {
    return fill && network.IsReachable();
}

void DesktopAds::Tick(float deltaSeconds) {
    const bool canServe = CanServe();
    for (auto& b : banners) b->Tick(deltaSeconds, canServe);
    for (auto& i : interstitials) i->load.Tick(deltaSeconds, canServe);
    video->load.Tick(deltaSeconds, canServe);
    // Runs after all loads have advanced, so a load requested by a reward handler starts its wait
    // on the next tick.
    video->Tick(deltaSeconds);
}

bool DesktopAds::BannerVisible() const {
    return std::any_of(banners.begin(), banners.end(),
                       [](const auto& b) { return b->shown && b->load.loaded; });
}

bool DesktopAds::InterstitialShowing() const {
    return std::any_of(interstitials.begin(), interstitials.end(),
                       [](const auto& i) { return i->showing; });
}

std::optional<float> DesktopAds::VideoSecondsLeft() const {
    return video->secondsLeft;
}

void DesktopAds::CloseInterstitial() {
    // Placements that are not showing ignore Close, so only a dismissed ad raises its event.
    for (auto& i : interstitials) i->Close();
}

void DesktopAds::CloseVideo() {
    video->Close();
}

int DesktopAds::BannerLoads() const {
    int n = 0;
    for (const auto& b : banners) n += b->load.requests;
    return n;
}

int DesktopAds::InterstitialLoads() const {
    int n = 0;
    for (const auto& i : interstitials) n += i->load.requests;
    return n;
}

int DesktopAds::VideoLoads() const {
    return video->load.requests;
}

}  // namespace lexora
