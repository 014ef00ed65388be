// WordSearchController: the calls out to the screens, panels and services around it. Each one
// reaches its target only when the target is in the scene, so the controller also runs alone
// (tests, a scene without some area).
#include "game/WordSearchController.h"
#include "platform/engine/core/Engine.h"
#include "screens/LanguageController.h"
#include "screens/PopSlot.h"
#include "services/EffectSound.h"

namespace lexora {
namespace {

template <class T>
T* Find() {
    return T::Exists() ? T::Instance() : nullptr;
}

}  // namespace

void WordSearchController::FieldViews(Archive& ar) {
    Field(ar, "PopSlotObj", PopSlotObj);
}

void WordSearchController::InitializeViews() {
    if (PopSlot* slot = PopSlotObj.Get()) slot->init();
}

void WordSearchController::StartViews() {}

void WordSearchController::ShowBanner() {}

void WordSearchController::BackKey() {}

bool WordSearchController::OnGameScreen() const {
    return true;
}

void WordSearchController::ViewsClear() {}

void WordSearchController::ViewsSetup(const Board&) {}

void WordSearchController::ViewsWordFound(const std::string&) {}

void WordSearchController::ViewsWordCount(int, int) {}

void WordSearchController::ViewsOptionLevel(int) {}

void WordSearchController::OpenSlot() {
    if (PopSlot* slot = PopSlotObj.Get()) slot->MainPopOpen();
}

void WordSearchController::ViewsLanguage(std::int32_t index) {
    if (PopSlot* slot = PopSlotObj.Get()) slot->Change_Language(index);
    if (LanguageController* texts = Find<LanguageController>()) texts->Change_Language_UI(index);
}

void WordSearchController::PlayGameSound(int num) {
    if (EffectSound* sound = Find<EffectSound>()) sound->GameSound(num);
}

void WordSearchController::PlaySystemSound(int num) {
    if (EffectSound* sound = Find<EffectSound>()) sound->SystemSound(num);
}

void WordSearchController::OpenPopup(int) {}

void WordSearchController::MoveScreen(int, int) {}

bool WordSearchController::ShowInterstitial(std::function<void()>) {
    return false;
}

bool WordSearchController::InterstitialsEnabled() const {
    return false;
}

}  // namespace lexora
