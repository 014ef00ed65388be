/*
 * Passes the title screen's taps on to the word search controller and the screen controller, and
 * runs the language popup with its flag button. A mode button selects the mode first and then
 * moves to the screen that mode needs. The popup's open state lives in the controller as
 * IsPopLanguage, set when opening starts and cleared only when closing has finished. Choosing a
 * language goes through the controller, the flag and the closing of the popup, in that order.
 */
#include "screens/UIMain.h"

#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"

namespace lexora {

namespace {}  // namespace

void UIMain::OnClick_StartButton(int index) {
    EffectSound::PlaySystemSound(UiSound::Choose);
    // The range test relies on Classic being the lowest and Tutorial the highest mode number. An
    // index outside does nothing beyond the sound.
    if (index < ModeChoice::Classic || index > ModeChoice::Tutorial) return;
    WordSearchController* game = WordSearchController::Instance();
    if (!game) return;
    game->SetSelectedMode(index);
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    // Quick start stays here: the slot popup moves on when its reels stop.
    if (index == ModeChoice::Classic)
        screens->MoveScreen(Screen::Main, Screen::Option);
    else if (index != ModeChoice::QuickStart)
        screens->MoveScreen(Screen::Main, Screen::Game);
}

void UIMain::OnClick_StartChallenge() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    if (WordSearchController* game = WordSearchController::Instance())
        game->SetSelectedMode(ModeChoice::Quiz);
}

void UIMain::OnClick_Language() {
    PopupLanguage_Open();
}

// An unknown index is refused before anything changes, so the popup stays open and the flag stays
// as it was.
void UIMain::OnClick_Language_Select(int index) {
    if (index < 0 || index > 2) {
        Log::Warning("[UIMain] Unknown language " + std::to_string(index));
        return;
    }
    if (WordSearchController* game = WordSearchController::Instance())
        game->SettingGameLanguage(index);
    ChangeFlag(index);
    PopupLanguage_CLose();
}

void UIMain::PopupLanguage_Open() {
    WordSearchController* game = WordSearchController::Instance();
    if (!game) return;
    // Makes this method a toggle: the language button calls it for both directions.
    if (game->IsPopLanguage()) {
        PopupLanguage_CLose();
        return;
    }
    // The popup and its group are checked before the open flag is set. Otherwise a missing popup
    // would count as open, and the next tap would try to close it.
    Element* popup = Popup_Language.Get();
    CanvasGroup* group = popup ? popup->GetComponent<CanvasGroup>() : nullptr;
    if (!group) {
        Log::Error("[UIMain] The language popup is not set or has no CanvasGroup.");
        return;
    }
    EffectSound::PlaySystemSound(UiSound::Open);
    game->SetIsPopLanguage(true);
    Tweens(GetEngine()).Kill(*popup);  // a close still fading out must not finish now
    group->alpha = 0;
    popup->SetActive(true);
    Tweens(GetEngine()).Fade(*group, 1, kLanguageFadeSeconds);
}

// The flag stays set during the 0.3 second fade, so a tap on the language button in that time
// comes here again and restarts the fade-out instead of reopening the popup.
void UIMain::PopupLanguage_CLose() {
    EffectSound::PlaySystemSound(UiSound::Close);
    Element* popup = Popup_Language.Get();
    CanvasGroup* group = popup ? popup->GetComponent<CanvasGroup>() : nullptr;
    if (!group) {
        // With nothing to fade, the end state is reached at once; the flag must be cleared even
        // without a popup.
        Complete_PopupLanguage_CLose();
        return;
    }
    Tweens(GetEngine()).Kill(*popup);
    Tweens(GetEngine()).Fade(*group, 0, kLanguageFadeSeconds).OnComplete([this] {
        Complete_PopupLanguage_CLose();
    });
}

void UIMain::Complete_PopupLanguage_CLose() {
    if (WordSearchController* game = WordSearchController::Instance())
        game->SetIsPopLanguage(false);
    if (Element* popup = Popup_Language.Get()) popup->SetActive(false);
}

void UIMain::Onclick_Setting_Open() {
    EffectSound::PlaySystemSound(UiSound::Open);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->PopupOpen(Popup::Settings);
}

void UIMain::ChangeFlag(int index) {
    Element* button = Btn_Language.Get();
    if (!button) {
        Log::Error("[UIMain] Btn_Language is not set.");
        return;
    }
    // The order is that of the language index, so index 1 shows "KOR".
    static constexpr const char* kFlags[] = {"ENG", "KOR", "JPN"};
    // All flags go off first, so at most one is visible afterwards. An index outside 0 to 2 leaves
    // the button without a flag.
    for (const char* name : kFlags)
        if (Element* flag = button->FindChild(name)) flag->SetActive(false);
    if (index < 0 || index > 2) return;
    if (Element* flag = button->FindChild(kFlags[index]))
        flag->SetActive(true);
    else
        Log::Error(std::string("[UIMain] The language button has no child ") + kFlags[index]);
}

void UIMain::Fields(Archive& ar) {
    UIScreen::Fields(ar);
    Field(ar, "Btn_Language", Btn_Language);
    Field(ar, "Popup_Language", Popup_Language);
}

void UIMain::Handlers(HandlerList& h) {
    h.Add("OnClick_StartButton", [this](int i) { OnClick_StartButton(i); });
    h.Add("OnClick_StartChallenge", [this] { OnClick_StartChallenge(); });
    h.Add("OnClick_Language", [this] { OnClick_Language(); });
    h.Add("OnClick_Language_Select", [this](int i) { OnClick_Language_Select(i); });
    h.Add("PopupLanguage_Open", [this] { PopupLanguage_Open(); });
    h.Add("PopupLanguage_CLose", [this] { PopupLanguage_CLose(); });
    h.Add("Onclick_Setting_Open", [this] { Onclick_Setting_Open(); });
    h.Add("ChangeFlag", [this](int i) { ChangeFlag(i); });
}

}  // namespace lexora
