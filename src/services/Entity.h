// Process-wide flags that keep the banner and the interstitial to one each per run, even if their
// components are made again.
#pragma once

namespace lexora {

struct Entity {
    // Set until the banner has been created in this run.
    static inline bool admob_banner_flag = true;
    // Set until the interstitial has been created in this run.
    static inline bool admob_InterstitialAd_flag = true;
};

}  // namespace lexora
