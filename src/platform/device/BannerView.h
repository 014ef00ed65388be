// A banner placement. Show and Hide take effect whether or not an ad has arrived yet: a banner
// shown before its ad comes in appears as soon as the ad does.
#pragma once

#include "platform/device/AdRequest.h"

namespace lexora {

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320;
    int height = 50;
    // The service's standard phone banner.
    static constexpr AdSize Banner() { return AdSize{320, 50}; }
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace lexora
