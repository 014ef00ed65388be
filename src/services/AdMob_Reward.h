// The rewarded video that refills the Quiz hints. The service's events only set flags; the hints
// are granted from this component's frame tick, half a second after the video closes.
#pragma once

#include <string>
#include <string_view>

#include "game/SingletonComponent.h"
#include "platform/engine/core/Event.h"

namespace lexora {

class RewardedVideo;
class WordList;

class AdMob_Reward final : public SingletonComponent<AdMob_Reward> {
  public:
    static constexpr std::string_view kTypeName = "AdMob_Reward";

    WeakRef<WordList> wl_obj;         // authored: the panel that receives the hints
    RewardedVideo* reward = nullptr;  // non-owning: the service's one rewarded video
    bool rewarded_flag = false;       // the service reported the reward as earned
    bool reward_close_flag = false;   // the service reported the video closed; not yet handled
    std::string rewardedAdUnitId;     // authored setting

    // Shown when no video could be loaded, by the device's system language.
    static constexpr std::string_view kLoadFailedKorean = "비디오 광고를 로드하지 못했습니다.";
    static constexpr std::string_view kLoadFailedJapanese = "ビデオ広告をロードできませんでした。";
    static constexpr std::string_view kLoadFailedOther = "Failed to load video AD";

    void Fields(Archive& ar) override;
    void Handlers(HandlerList& handlers) override;
    void Start() override;
    void Update(float deltaTime) override;

    // The player accepted the hint offer.
    void show_rewardAd();
    void AdReLoad();
    void EventRewarded();
    void EventAdClose();
    // Grants three hints through the word list.
    void EventComplete_true();
    void EventComplete_false();

  private:
    Subscription closedSubscription;
    Subscription rewardedSubscription;
};

}  // namespace lexora
