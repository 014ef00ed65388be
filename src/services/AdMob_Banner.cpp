/*
 * Awake creates one banner per run and requests its ad, after which show_BannerView and
 * hide_BannerView only toggle that same banner.
 */
#include "services/AdMob_Banner.h"

#include "platform/device/AdsSdk.h"
#include "platform/device/DeviceServices.h"
#include "services/Entity.h"

namespace lexora {

void AdMob_Banner::Fields(Archive& ar) {
    Field(ar, "bannerAdUnitId", bannerAdUnitId);
}

void AdMob_Banner::Handlers(HandlerList& handlers) {
    handlers.Add("show_BannerView", [this] { show_BannerView(); });
    handlers.Add("hide_BannerView", [this] { hide_BannerView(); });
}

void AdMob_Banner::Awake() {
    SingletonComponent::Awake();
    if (!Entity::admob_banner_flag) return;
    DeviceServices* device = DeviceServices::Current();
    if (!device || !device->ads) {
        Log::Warning("[AdMob_Banner] No ads service; the game runs without a banner.");
        return;
    }
    // Made hidden: the game controller shows it when it starts.
    bannerView = device->ads->CreateBanner(bannerAdUnitId, AdSize::Banner(), AdPosition::Bottom);
    bannerView->LoadAd(AdRequestBuilder().Build());
    bannerView->Hide();
    // Reached only once the banner exists, so an Awake without an ads service leaves the flag set
    // for a later one. After that, a new component returns early with bannerView null, and its
    // show and hide calls do nothing.
    Entity::admob_banner_flag = false;
}

void AdMob_Banner::show_BannerView() {
    if (bannerView) bannerView->Show();
}

void AdMob_Banner::hide_BannerView() {
    if (bannerView) bannerView->Hide();
}

}  // namespace lexora
