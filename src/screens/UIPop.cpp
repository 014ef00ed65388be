/*
 * Carries out the button presses of the popups by passing them to the game controller, the sound
 * objects, the preferences, the reminders and the screen controller. The names registered in
 * Handlers lead to the methods; the two switch entries first look up their own switch under
 * "InBox" and pass it along. A switch press takes its new position from the game controller's
 * value, not from what is drawn, and then redraws the switch. Each service is checked for null
 * before use, so a press does whatever part of its work the present services allow.
 */
#include "screens/UIPop.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/RuntimeBridge.h"
#include "platform/engine/core/ChildList.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "screens/UIScreenController.h"
#include "services/AdMob_Reward.h"
#include "services/EffectSound.h"
#include "services/EffectSound_ing.h"
#include "services/Global.h"

namespace lexora {

namespace {

// Shows "On" or "Off" of a switch.
void ShowSwitch(Element& sw, bool on) {
    if (Element* e = sw.FindChild("On")) e->SetActive(on);
    if (Element* e = sw.FindChild("Off")) e->SetActive(!on);
}

}  // namespace

// Returns null both when the popup has no "InBox" and when "InBox" has no such child. Callers take
// null to mean that this popup lacks the switch, which lets one component serve popups with
// different buttons.
Element* UIPop::SwitchChild(std::string_view name) const {
    Element* inBox = GetElement().FindChild("InBox");
    return inBox ? inBox->FindChild(name) : nullptr;
}

// A popup with a sound or reminder switch shows it through the switch's "On" and "Off".
void UIPop::ExpectedChildren(ChildList& children) const {
    for (const char* name : {"Btn_Sound", "Btn_Push"})
        if (const Element* sw = SwitchChild(name)) children.Below(sw, "On").Below(sw, "Off");
}

// Runs whenever the popup is enabled, so a value changed elsewhere shows at the next opening. With
// no game controller the switches keep the look they had.
void UIPop::RefreshSwitches() {
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    if (Element* sw = SwitchChild("Btn_Sound")) ShowSwitch(*sw, game->IsSound() != 0);
    if (Element* sw = SwitchChild("Btn_Push")) ShowSwitch(*sw, game->IsPushAlert() != 0);
}

void UIPop::Onclick_Sound(Element& switchElement) {
    WordSearchController* game = WordSearchController::TryInstance();
    // Flips the stored value: 1 gives 0, and 0 gives 1. A missing game controller counts as off,
    // so the press then turns sound on.
    const int power = game && game->IsSound() != 0 ? 0 : 1;
    ShowSwitch(switchElement, power != 0);
    if (EffectSound* sound = EffectSound::TryInstance()) sound->SoundOnOff(power);
    if (EffectSound_ing* ing = EffectSound_ing::TryInstance()) ing->SoundOnOff(power);
    // After the switch, so turning sound off is silent.
    EffectSound::PlaySystemSound(UiSound::Confirm);
}

void UIPop::Onclick_Push(Element& switchElement) {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    WordSearchController* game = WordSearchController::TryInstance();
    if (!game) return;
    const int32_t power = game->IsPushAlert() != 0 ? 0 : 1;
    ShowSwitch(switchElement, power != 0);
    // The controller's value and the stored preference are written together: RefreshSwitches and
    // the next press read the controller, while the preference holds the choice outside it.
    game->SetIsPushAlert(power);
    if (PreferenceStore* prefs = GetEngine().Prefs()) prefs->SetInt(PrefKey::IsPushAlert, power);
    if (Global* g = Global::TryInstance()) {
        // Reminders follow the new position: going from 0 to 1 schedules them, going from 1 to 0
        // cancels them all.
        if (power)
            g->ScheduleCustom();
        else
            g->CancelAll();
    }
}

void UIPop::Onclick_Credit() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
}

void UIPop::Onclick_Help() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (UIScreenController* s = UIScreenController::TryInstance()) s->PopupOpen(Popup::Help);
}

void UIPop::Onclick_Main() {
    // Comes before the popup's close, because PopupCloseComplete calls SoundUnPause on this same
    // object once the pause popup has faded.
    if (EffectSound_ing* ing = EffectSound_ing::TryInstance()) ing->SoundStop();
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (UIScreenController* s = UIScreenController::TryInstance()) {
        s->MoveScreen(Screen::Game, Screen::Main);
        s->PopupClose(Popup::Pause);
    }
}

void UIPop::Onclick_Review() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (UIScreenController* s = UIScreenController::TryInstance()) s->PopupOpen(Popup::Review);
}

void UIPop::Onclick_Review_Yes() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (Global* g = Global::TryInstance()) g->go_market();
    if (UIScreenController* s = UIScreenController::TryInstance()) s->PopupClose(Popup::Review);
    // Written only on yes, and even if Global was missing; the no answer leaves the preference as
    // it was.
    if (PreferenceStore* prefs = GetEngine().Prefs()) prefs->SetInt(PrefKey::OpenReviewFlag, 1);
}

void UIPop::Onclick_Review_No() {
    EffectSound::PlaySystemSound(UiSound::Close);
    if (UIScreenController* s = UIScreenController::TryInstance()) s->PopupClose(Popup::Review);
}

void UIPop::Onclick_Close(int index) {
    EffectSound::PlaySystemSound(UiSound::Close);
    if (UIScreenController* s = UIScreenController::TryInstance()) s->PopupClose(index);
}

void UIPop::Onclick_Admob_Reward() {
    if (AdMob_Reward* reward = AdMob_Reward::TryInstance()) reward->show_rewardAd();
    // NoHints is one of the pausing popups, so this close is also what ends the pause, once its
    // fade completes.
    if (UIScreenController* s = UIScreenController::TryInstance()) s->PopupClose(Popup::NoHints);
}

void UIPop::Onclick_AppQuit() {
    if (DeviceServices* d = DeviceServices::Current(); d && d->runtime) d->runtime->Quit();
}

// The names are matched as text by the authored buttons, so renaming one here means changing the
// buttons bound to it as well.
void UIPop::Handlers(HandlerList& handlers) {
    handlers.Add("Onclick_Sound", std::function<void()>([this] {
                     if (Element* sw = SwitchChild("Btn_Sound")) Onclick_Sound(*sw);
                 }));
    handlers.Add("Onclick_Push", std::function<void()>([this] {
                     if (Element* sw = SwitchChild("Btn_Push")) Onclick_Push(*sw);
                 }));
    handlers.Add("Onclick_Credit", std::function<void()>([this] { Onclick_Credit(); }));
    handlers.Add("Onclick_Help", std::function<void()>([this] { Onclick_Help(); }));
    handlers.Add("Onclick_Main", std::function<void()>([this] { Onclick_Main(); }));
    handlers.Add("Onclick_Review", std::function<void()>([this] { Onclick_Review(); }));
    handlers.Add("Onclick_Review_Yes", std::function<void()>([this] { Onclick_Review_Yes(); }));
    handlers.Add("Onclick_Review_No", std::function<void()>([this] { Onclick_Review_No(); }));
    handlers.Add("Onclick_Close", std::function<void(int)>([this](int i) { Onclick_Close(i); }));
    handlers.Add("Onclick_Admob_Reward", std::function<void()>([this] { Onclick_Admob_Reward(); }));
    handlers.Add("Onclick_AppQuit", std::function<void()>([this] { Onclick_AppQuit(); }));
}

}  // namespace lexora
