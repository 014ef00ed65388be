// WordSearchController: the calls out to the screens, panels and services around it. Each one
// reaches its target only when the target is in the scene, so the controller also runs alone
// (tests, a scene without some area).
#include "game/WordList.h"
#include "game/WordSearchController.h"
#include "grid/CharacterGrid.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "screens/LanguageController.h"
#include "screens/PopSlot.h"
#include "screens/UIMain.h"
#include "screens/UIOption.h"
#include "screens/UIScreenController.h"
#include "services/AdMob_Banner.h"
#include "services/AdsController.h"
#include "services/EffectSound.h"

namespace lexora {
namespace {

// A single-instance service if the scene has one (each registers itself when created); no
// warning when it has none.
template <class T>
T* Find() {
    return T::Exists() ? T::Instance() : nullptr;
}

}  // namespace

void WordSearchController::FieldViews(Archive& ar) {
    Field(ar, "characterGrid", characterGrid);
    Field(ar, "wordList", wordList);
    Field(ar, "UIOptionObj", UIOptionObj);
    Field(ar, "PopSlotObj", PopSlotObj);
}

void WordSearchController::InitializeViews() {
    if (CharacterGrid* grid = characterGrid.Get()) grid->Initialize();
    if (WordList* list = wordList.Get()) list->Initialize();
    if (PopSlot* slot = PopSlotObj.Get()) slot->init();
}

void WordSearchController::StartViews() {
    if (UIScreenController* screens = Find<UIScreenController>())
        if (Element* main = screens->returnOBJ(0))
            if (UIMain* ui = main->GetComponent<UIMain>()) ui->ChangeFlag(language);
}

void WordSearchController::ShowBanner() {
    if (AdMob_Banner* banner = Find<AdMob_Banner>()) banner->show_BannerView();
}

void WordSearchController::BackKey() {
    if (UIScreenController* screens = Find<UIScreenController>()) screens->BackKey_PopClose();
}

// Without a screen controller (the controller on its own) there is only the board: it is on show.
bool WordSearchController::OnGameScreen() const {
    UIScreenController* screens = Find<UIScreenController>();
    return !screens || screens->CurrentScreenId() == UIScreenController::GameScreenId;
}

void WordSearchController::ViewsClear() {
    if (CharacterGrid* grid = characterGrid.Get()) grid->Clear();
    if (WordList* list = wordList.Get()) list->Clear();
}

void WordSearchController::ViewsSetup(const Board& board) {
    if (CharacterGrid* grid = characterGrid.Get()) grid->Setup(board);
    if (WordList* list = wordList.Get()) list->Setup(board);
}

void WordSearchController::ViewsWordFound(const std::string& word) {
    if (WordList* list = wordList.Get()) list->SetWordFound(word, false);
}

void WordSearchController::ViewsWordCount(int found, int total) {
    if (WordList* list = wordList.Get()) list->UIWordCountChanger(found, total);
}

void WordSearchController::ViewsOptionLevel(int index) {
    if (UIOption* option = UIOptionObj.Get()) option->Btn_Level_OnOff(index);
}

void WordSearchController::OpenSlot() {
    if (PopSlot* slot = PopSlotObj.Get()) slot->MainPopOpen();
}

void WordSearchController::ViewsLanguage(std::int32_t index) {
    if (UIOption* option = UIOptionObj.Get()) option->Btn_Languege_Changer(index);
    if (PopSlot* slot = PopSlotObj.Get()) slot->Change_Language(index);
    if (LanguageController* texts = Find<LanguageController>()) texts->Change_Language_UI(index);
}

void WordSearchController::PlayGameSound(int num) {
    if (EffectSound* sound = Find<EffectSound>()) sound->GameSound(num);
}

void WordSearchController::PlaySystemSound(int num) {
    if (EffectSound* sound = Find<EffectSound>()) sound->SystemSound(num);
}

void WordSearchController::OpenPopup(int index) {
    if (UIScreenController* screens = Find<UIScreenController>()) screens->PopupOpen(index);
}

void WordSearchController::MoveScreen(int hide, int show) {
    if (UIScreenController* screens = Find<UIScreenController>()) screens->MoveScreen(hide, show);
}

bool WordSearchController::InterstitialsEnabled() const {
    AdsController* ads = Find<AdsController>();
    return ads && ads->IsInterstitialAdsEnabled();
}

bool WordSearchController::ShowInterstitial(std::function<void()> onClosed) {
    AdsController* ads = Find<AdsController>();
    return ads && ads->ShowInterstitialAd(onClosed);
}

}  // namespace lexora
