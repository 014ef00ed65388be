/*
 * Carries the board controller's requests to the option screen, the slot popup, the screen
 * controller, the sounds and the ads. Targets are reached in two ways: through element references
 * that the passed controller carries, or through a singleton's TryInstance. Each is looked up
 * again on every call, so nothing found here can outlive its scene object. A missing target turns
 * a command into a no-op and gives a query a fixed answer.
 */
#include "screens/ScreenViews.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "screens/LanguageController.h"
#include "screens/PopSlot.h"
#include "screens/UIMain.h"
#include "screens/UIOption.h"
#include "screens/UIScreenController.h"
#include "services/AdMob_Banner.h"
#include "services/AdsController.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"

namespace lexora {
namespace {

// The controller's authored references name elements; the screens know what sits on them.
UIOption* Option(WordSearchController& game) {
    // The reference may be empty and the element may lack the component; either way the result is
    // null, which callers test before use.
    Element* e = game.UIOptionObj.Get();
    return e ? e->GetComponent<UIOption>() : nullptr;
}

PopSlot* Slot(WordSearchController& game) {
    Element* e = game.PopSlotObj.Get();
    return e ? e->GetComponent<PopSlot>() : nullptr;
}

}  // namespace

void ScreenViews::Initialize(WordSearchController& game) {
    if (PopSlot* slot = Slot(game)) slot->init();
}

void ScreenViews::Start(WordSearchController& game) {
    // The flag needs every link of this chain. A break in it skips the flag alone, and the sound
    // setting below is still applied.
    if (UIScreenController* screens = UIScreenController::TryInstance())
        if (Element* main = screens->returnOBJ(Screen::Main))
            if (UIMain* ui = main->GetComponent<UIMain>()) ui->ChangeFlag(game.Language());
    // The two sound components are switched separately, so both are given the same setting here.
    if (EffectSound* sound = EffectSound::TryInstance()) sound->SoundOnOff(game.IsSound());
    if (EffectSound_ing* ing = EffectSound_ing::TryInstance()) ing->SoundOnOff(game.IsSound());
}

void ScreenViews::ShowBanner() {
    if (AdMob_Banner* banner = AdMob_Banner::TryInstance()) banner->show_BannerView();
}

void ScreenViews::BackKey() {
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->BackKey_PopClose();
}

// Without a screen controller there is only the board: it is on show.
bool ScreenViews::OnGameScreen() const {
    UIScreenController* screens = UIScreenController::TryInstance();
    return !screens || screens->CurrentScreenId() == UIScreenController::GameScreenId;
}

void ScreenViews::OptionLevel(WordSearchController& game, int index) {
    if (UIOption* option = Option(game)) option->Btn_Level_OnOff(index);
}

void ScreenViews::OpenSlot(WordSearchController& game) {
    if (PopSlot* slot = Slot(game)) slot->MainPopOpen();
}

// The three receivers are independent: each has its own check, so a scene without the option
// screen still changes the slot popup and the texts.
void ScreenViews::Language(WordSearchController& game, std::int32_t index) {
    if (UIOption* option = Option(game)) option->Btn_Languege_Changer(index);
    if (PopSlot* slot = Slot(game)) slot->Change_Language(index);
    if (LanguageController* texts = LanguageController::TryInstance())
        texts->Change_Language_UI(index);
}

void ScreenViews::PlayGameSound(int num) {
    if (EffectSound* sound = EffectSound::TryInstance()) sound->GameSound(num);
}

void ScreenViews::PlaySystemSound(int num) {
    if (EffectSound* sound = EffectSound::TryInstance()) sound->SystemSound(num);
}

void ScreenViews::OpenPopup(int index) {
    if (UIScreenController* screens = UIScreenController::TryInstance()) screens->PopupOpen(index);
}

void ScreenViews::MoveScreen(int hide, int show) {
    if (UIScreenController* screens = UIScreenController::TryInstance())
        screens->MoveScreen(hide, show);
}

bool ScreenViews::InterstitialsEnabled() const {
    AdsController* ads = AdsController::TryInstance();
    return ads && ads->IsInterstitialAdsEnabled();
}

// Without an ads controller the result is false and onClosed is not called, so a caller that waits
// for the closing must carry on by itself when it gets false.
bool ScreenViews::ShowInterstitial(std::function<void()> onClosed) {
    AdsController* ads = AdsController::TryInstance();
    return ads && ads->ShowInterstitialAd(onClosed);
}

}  // namespace lexora
