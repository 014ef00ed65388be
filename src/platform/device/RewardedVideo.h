// The one rewarded-video placement of the run. When a video is watched to the end, OnRewarded is
// raised before (never after) OnAdClosed; a video closed early raises OnAdClosed alone.
#pragma once

#include <string>

#include "platform/device/AdRequest.h"
#include "platform/engine/core/Event.h"

namespace lexora {

class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;
    // Starts fetching the next video in the background.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Plays the loaded video full screen; nothing when none is loaded.
    virtual void Show() = 0;
    virtual Sink<> OnAdClosed() = 0;
    virtual Sink<> OnRewarded() = 0;
};

}  // namespace lexora
