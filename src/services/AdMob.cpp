/*
 * Start creates the interstitial and requests its first ad, which show_InterstitialAd may later
 * present. Closing it leads to EventAdClose, which requests the next one on the same object. The
 * Entity flag outlives the component, so one made later in the run keeps a null interstitial and
 * shows nothing.
 */
#include "services/AdMob.h"

#include "platform/device/AdsSdk.h"
#include "platform/device/DeviceServices.h"
#include "services/Entity.h"

namespace lexora {

void AdMob::Fields(Archive& ar) {
    Field(ar, "interstitialAdUnitId", interstitialAdUnitId);
}

void AdMob::Handlers(HandlerList& handlers) {
    handlers.Add("show_InterstitialAd", [this] { show_InterstitialAd(); });
}

void AdMob::Start() {
    if (!Entity::admob_InterstitialAd_flag) return;
    DeviceServices* device = DeviceServices::Current();
    if (!device || !device->ads) {
        Log::Warning("[AdMob] No ads service; the game runs without interstitials.");
        return;
    }
    interstitial = device->ads->CreateInterstitial(interstitialAdUnitId);
    closedSubscription = interstitial->OnAdClosed().Subscribe([this] { EventAdClose(); });
    interstitial->LoadAd(AdRequestBuilder().Build());
    // Cleared only after creation, so a start without an ads service leaves a later start free to
    // try.
    Entity::admob_InterstitialAd_flag = false;
}

void AdMob::show_InterstitialAd() {
    if (!DeviceServices::NetworkReachable()) return;
    // About half of the exits from a game show one.
    if (GetEngine().Rand().Range(0, 2) == 0 && interstitial) interstitial->Show();
}

void AdMob::EventAdClose() {
    if (interstitial) interstitial->LoadAd(AdRequestBuilder().Build());
}

}  // namespace lexora
