/*
 * Trades a rewarded video for hints. show_rewardAd plays a loaded video, whose events set
 * rewarded_flag and reward_close_flag; Update then schedules EventComplete_true or
 * EventComplete_false. With network but no loaded video, show_rewardAd shows a toast and schedules
 * the same grant itself.
 */
#include "services/AdMob_Reward.h"

#include "game/WordList.h"
#include "platform/device/AdsSdk.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/RuntimeBridge.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "services/Global.h"

namespace lexora {

namespace {

constexpr float kGrantDelaySeconds = 0.5f;

void ShowToast(std::string_view text) {
    if (Global* global = Global::Instance()) global->MyShowToastMethod(std::string(text));
}

}  // namespace

void AdMob_Reward::Fields(Archive& ar) {
    Field(ar, "wl_obj", wl_obj);
    Field(ar, "rewardedAdUnitId", rewardedAdUnitId);
}

void AdMob_Reward::Handlers(HandlerList& handlers) {
    handlers.Add("show_rewardAd", [this] { show_rewardAd(); });
}

void AdMob_Reward::Start() {
    DeviceServices* device = DeviceServices::Current();
    if (!device || !device->ads) {
        Log::Warning("[AdMob_Reward] No ads service; hints are refilled without a video.");
        return;
    }
    reward = &device->ads->RewardedVideoInstance();
    // The service's events only set flags; the frame tick does the game's part.
    closedSubscription = reward->OnAdClosed().Subscribe([this] { EventAdClose(); });
    rewardedSubscription = reward->OnRewarded().Subscribe([this] { EventRewarded(); });
    AdReLoad();
}

// Nothing happens until the close is reported, so the order of the two events between ticks does
// not matter. Example: EventRewarded and EventAdClose before one tick give a single
// EventComplete_true 0.5 s later, with both flags false again.
void AdMob_Reward::Update(float) {
    if (!reward_close_flag) return;
    if (rewarded_flag) {
        Tweens(GetEngine()).CallAfter(*this, kGrantDelaySeconds, [this] { EventComplete_true(); });
        rewarded_flag = false;
    } else {
        Tweens(GetEngine()).CallAfter(*this, kGrantDelaySeconds, [this] { EventComplete_false(); });
    }
    // Makes one close count once; left set, every later tick would schedule another completion.
    reward_close_flag = false;
}

void AdMob_Reward::show_rewardAd() {
    if (!DeviceServices::NetworkReachable()) {
        ShowToast(Global::kUnconnected);
        return;
    }
    // A null reward, as after a Start without an ads service, falls through to the grant below
    // just like a video that is not loaded.
    if (reward && reward->IsLoaded()) {
        reward->Show();
        return;
    }
    // No video to show: the player still gets the hints they accepted the offer for.
    DeviceServices* device = DeviceServices::Current();
    const SystemLanguage language =
        device && device->runtime ? device->runtime->Language() : SystemLanguage::Other;
    switch (language) {
        case SystemLanguage::Korean:
            ShowToast(kLoadFailedKorean);
            break;
        case SystemLanguage::Japanese:
            ShowToast(kLoadFailedJapanese);
            break;
        case SystemLanguage::Other:
            ShowToast(kLoadFailedOther);
            break;
    }
    Tweens(GetEngine()).CallAfter(*this, kGrantDelaySeconds, [this] { EventComplete_true(); });
    // Requests a video for the next offer; without a reward object this does nothing.
    AdReLoad();
}

void AdMob_Reward::AdReLoad() {
    if (reward) reward->LoadAd(AdRequestBuilder().Build(), rewardedAdUnitId);
}

void AdMob_Reward::EventRewarded() {
    rewarded_flag = true;
}

void AdMob_Reward::EventAdClose() {
    AdReLoad();
    reward_close_flag = true;
}

void AdMob_Reward::EventComplete_true() {
    // The weak reference is resolved after the delay, when the panel may already be gone.
    WordList* list = wl_obj.Get();
    if (!list) {
        Log::Error("[AdMob_Reward] No word list to give the hints to.");
        return;
    }
    list->MoreHint();
}

// A video closed without a reward ends here: no hints are given.
void AdMob_Reward::EventComplete_false() {}

}  // namespace lexora
