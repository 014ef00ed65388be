// The ads service as the game sees it. The placements it hands out belong to the service and live
// for the whole run, so a component made twice never makes a second banner.
#pragma once

#include <string>

#include "platform/device/BannerView.h"
#include "platform/device/InterstitialAd.h"
#include "platform/device/RewardedVideo.h"

namespace lexora {

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    // Non-owning results: the service keeps them until the app ends. A new banner is hidden and
    // has no ad until it is loaded.
    virtual BannerView* CreateBanner(const std::string& adUnitId, AdSize size,
                                     AdPosition position) = 0;
    virtual InterstitialAd* CreateInterstitial(const std::string& adUnitId) = 0;
    virtual RewardedVideo& RewardedVideoInstance() = 0;
};

}  // namespace lexora
