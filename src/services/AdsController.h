// Ad settings the game controller consults before each game. It shows no ad itself: the ads the
// player sees come from AdMob, AdMob_Banner and AdMob_Reward.
#pragma once

#include <functional>
#include <string_view>

#include "game/SingletonComponent.h"
#include "platform/engine/core/EnumNames.h"

namespace lexora {

enum class InterstitialType : int {
    EngineAds = 0,  // the engine maker's own ad service, not in this build
    AdMob = 1,
};

template <>
struct EnumNames<InterstitialType> {
    static constexpr EnumName<InterstitialType> kNames[] = {
        {InterstitialType::EngineAds, "EngineAds"}, {InterstitialType::AdMob, "AdMob"}};
};

class AdsController final : public SingletonComponent<AdsController> {
  public:
    static constexpr std::string_view kTypeName = "AdsController";

    bool enableInterstitialAds = false;                           // authored
    InterstitialType interstitialType = InterstitialType::AdMob;  // authored

    void Fields(Archive& ar) override;

    bool IsInterstitialAdsEnabled() const { return enableInterstitialAds; }
    // Never shows an ad here, so it returns false and never calls `onAdClosed`.
    bool ShowInterstitialAd(const std::function<void()>& onAdClosed);
};

}  // namespace lexora
