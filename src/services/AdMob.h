// The interstitial between games: created once per run, shown on about half of the exits from a
// game through a popup, never without network.
#pragma once

#include <string>
#include <string_view>

#include "game/SingletonComponent.h"
#include "platform/engine/core/Event.h"

namespace lexora {

class InterstitialAd;

class AdMob final : public SingletonComponent<AdMob> {
  public:
    static constexpr std::string_view kTypeName = "AdMob";

    InterstitialAd* interstitial = nullptr;  // non-owning: the ads service keeps it for the run
    std::string interstitialAdUnitId;        // authored setting

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;
    void Start() override;

    void show_InterstitialAd();
    // The closed interstitial is replaced by a fresh request at once.
    void EventAdClose();

  private:
    Subscription closedSubscription;
};

}  // namespace lexora
