/*
 * Reads the authored ad settings and answers every interstitial request with false, logging an
 * error when ads are enabled with EngineAds selected.
 */
#include "services/AdsController.h"

namespace lexora {

void AdsController::Fields(Archive& ar) {
    Field(ar, "enableInterstitialAds", enableInterstitialAds);
    Field(ar, "interstitialType", interstitialType);
}

bool AdsController::ShowInterstitialAd(const std::function<void()>&) {
    if (enableInterstitialAds && interstitialType == InterstitialType::EngineAds)
        Log::Error("[AdsController] The selected ad service is not enabled in this build.");
    return false;
}

}  // namespace lexora
