// A full-screen ad between games. Show does nothing while no ad is loaded; the closed event comes
// on the game's thread once the player has dismissed it.
#pragma once

#include "platform/device/AdRequest.h"
#include "platform/engine/core/Event.h"

namespace lexora {

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual Sink<> OnAdClosed() = 0;
};

}  // namespace lexora
