/*
 * Offers to resume the board that ProgressKeeper holds as pending. Start decides once whether an
 * offer is worth scheduling. Offer repeats the test after the delay, because the record or the
 * screen may have changed by then, and only then fills and opens the popup. The two click handlers
 * close it and either pass the record to WordSearchController or have the keeper discard it. The
 * component has no state of its own: the keeper's pending record is what ties the steps together.
 */
#include "screens/PopContinue.h"

#include "content/ProgressText.h"
#include "content/UIText.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/io/PreferenceStore.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/ui/Text.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"
#include "services/ProgressKeeper.h"

namespace lexora {
namespace {

UIScreenController* Screens() {
    return UIScreenController::TryInstance();
}

ProgressKeeper* Keeper() {
    return ProgressKeeper::TryInstance();
}

// A missing element or Text is skipped silently, so the popup can still open with that label
// unchanged.
void SetLabel(Element& root, std::string_view path, std::string text) {
    if (Element* e = root.Find(path))
        if (Text* t = e->GetComponent<Text>()) t->SetText(std::move(text));
}

}  // namespace

void PopContinue::Handlers(HandlerList& h) {
    h.Add("OnClick_Yes", [this] { OnClick_Yes(); });
    h.Add("OnClick_No", [this] { OnClick_No(); });
}

void PopContinue::Start() {
    const PreferenceStore* prefs = GetEngine().Prefs();
    // The very first start belongs to the Tutorial; there is nothing to continue then anyway.
    if (!prefs || prefs->GetInt(PrefKey::FirstStartTutorial, 0) == 0) return;
    const ProgressKeeper* keeper = Keeper();
    if (!keeper || !keeper->PendingResume()) return;
    Tweens(GetEngine()).CallAfter(*this, kOfferDelaySeconds, [this] { Offer(); });
}

void PopContinue::Offer() {
    const ProgressKeeper* keeper = Keeper();
    UIScreenController* screens = Screens();
    const WordSearchController* game = WordSearchController::TryInstance();
    if (!keeper || !keeper->PendingResume() || !screens || !game) return;
    // Not over a game the player has already begun meanwhile.
    if (screens->CurrentScreenId() == UIScreenController::GameScreenId) return;
    const ResumeRecord& r = *keeper->PendingResume();
    Element* popup = screens->returnPopOBJ(Popup::Continue);
    if (!popup) return;
    const int language = game->Language();
    // The record is matched by the category's English name and shown in the current language.
    // Without a match the stored name itself is shown.
    std::string category = r.category;
    for (const CategoryInfo& c : game->CategoryInfos())
        if (c.categoryName_ENG == r.category) category = c.Name(language);
    // The stored difficulty is the fallback when no slot applies or its text is not found. A
    // Classic "hard" looks up Text_UIScreenOption_Hard; a Daily gets a null slot and takes its
    // title below.
    std::string level = r.difficulty;
    // The option screen's names of the levels; the Daily plays at its own.
    const char* slot = r.mode == PlayerProgress::kDaily ? nullptr
                       : r.difficulty == "easy"         ? "Text_UIScreenOption_Easy"
                       : r.difficulty == "normal"       ? "Text_UIScreenOption_Normal"
                       : r.difficulty == "hard"         ? "Text_UIScreenOption_Hard"
                                                        : nullptr;
    if (const UITextSlot* row = slot ? FindUIText(slot) : nullptr)
        level = std::string(row->text[static_cast<size_t>(language)]);
    if (r.mode == PlayerProgress::kDaily)
        level = ProgressText(ProgressTextId::DailyTitle,
                             LanguageFromIndex(language).value_or(Language::English));
    SetLabel(*popup, "InBox/Value_Theme", category);
    SetLabel(*popup, "InBox/Value_Level", level);
    EffectSound::PlaySystemSound(UiSound::Open);
    screens->PopupOpen(Popup::Continue);
}

void PopContinue::OnClick_Yes() {
    EffectSound::PlaySystemSound(UiSound::Choose);
    UIScreenController* screens = Screens();
    ProgressKeeper* keeper = Keeper();
    WordSearchController* game = WordSearchController::TryInstance();
    // Closed before the checks, so the popup goes away even when there is nothing left to resume.
    if (screens) screens->PopupClose(Popup::Continue);
    if (!keeper || !game || !keeper->PendingResume()) return;
    // A copy, so the record stays intact even if the keeper's pending one changes while the board
    // is being restored.
    const ResumeRecord record = *keeper->PendingResume();
    // The screen changes only if ResumeBoard succeeds; otherwise the player stays where they are.
    if (game->ResumeBoard(record) && screens) screens->MoveScreen(Screen::Main, Screen::Game);
}

void PopContinue::OnClick_No() {
    EffectSound::PlaySystemSound(UiSound::Close);
    if (UIScreenController* screens = Screens()) screens->PopupClose(Popup::Continue);
    if (ProgressKeeper* keeper = Keeper()) keeper->DiscardResume();
}

}  // namespace lexora
