// The banner at the bottom of the screen: made hidden when this component is created (once per
// run), shown by the game controller when it starts.
#pragma once

#include <string>
#include <string_view>

#include "game/SingletonComponent.h"

namespace lexora {

class BannerView;

class AdMob_Banner final : public SingletonComponent<AdMob_Banner> {
  public:
    static constexpr std::string_view kTypeName = "AdMob_Banner";

    BannerView* bannerView = nullptr;  // non-owning: the ads service keeps it for the run
    std::string bannerAdUnitId;        // authored setting

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;
    void Awake() override;

    void show_BannerView();
    void hide_BannerView();
};

}  // namespace lexora
