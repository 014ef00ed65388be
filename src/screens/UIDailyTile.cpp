/*
 * Shows today's puzzle on a tile: date, title, solved time or category, and the current streak.
 * Awake finds the parts by their paths under the tile, and Update asks Refresh on every frame
 * whether anything has changed. Refresh compares a key of the present state with the one last
 * drawn and rewrites the parts only when they differ. A click opens the calendar popup.
 */
#include "screens/UIDailyTile.h"

#include "content/ProgressText.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "screens/ProgressWidgets.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"
#include "services/ProgressKeeper.h"

namespace lexora {
namespace {

// Gives an empty reference when the child or its component is missing, so a tile without some part
// still works. The Life handle passed along ties the reference to the component's lifetime.
template <class T>
WeakRef<T> Part(Element& root, std::string_view path) {
    Element* e = root.Find(path);
    T* c = e ? e->GetComponent<T>() : nullptr;
    return c ? WeakRef<T>(c, c->Life()) : WeakRef<T>();
}

}  // namespace

void UIDailyTile::Handlers(HandlerList& h) {
    h.Add("OnClick_Daily", [this] { OnClick_Daily(); });
}

void UIDailyTile::Awake() {
    Element& root = GetElement();
    day = Part<Text>(root, "Icon/Day");
    title = Part<Text>(root, "Title");
    subtitle = Part<Text>(root, "Subtitle");
    streak = Part<Text>(root, "Streak");
    if (Element* e = root.Find("Done")) done = e->Ref();
    if (Element* e = root.Find("Flame")) flame = e->Ref();
}

// Polling lets the tile notice a new day, a language change or a solved puzzle without subscribing
// to any of them.
void UIDailyTile::Update(float /*deltaTime*/) {
    Refresh();
}

void UIDailyTile::Refresh() {
    const WordSearchController* game = WordSearchController::TryInstance();
    const ProgressKeeper* keeper = ProgressKeeper::TryInstance();
    if (!game || !keeper) return;
    const CalendarDate today = ProgressKeeper::Today();
    const PlayerProgress& p = keeper->Progress();
    const auto solved = p.dailySolved.find(today);
    const int run = p.CurrentStreak(today);
    // The key joins date, language index, solved flag and streak, so a change in any of them
    // redraws the tile. For language 0, an unsolved day and a streak of 3 it ends in "|0|0|3".
    // Another input that should redraw the tile by itself must be added here.
    const std::string key = today.ToString() + "|" + std::to_string(game->Language()) + "|" +
                            std::to_string(solved != p.dailySolved.end()) + "|" +
                            std::to_string(run);
    if (key == shown) return;  // a steady main screen builds no strings
    shown = key;

    // An index that matches no language falls back to English, so the progress texts always have a
    // language to use.
    const Language language = LanguageFromIndex(game->Language()).value_or(Language::English);
    widgets::SetText(day.Get(), std::to_string(today.Day()));
    widgets::SetText(title.Get(), ProgressText(ProgressTextId::DailyTitle, language));
    std::string line;
    if (solved != p.dailySolved.end()) {
        line = FormatText(ProgressText(ProgressTextId::DailySolvedIn, language),
                          FormatDuration(solved->second.seconds));
    } else {
        line = FormatShortDate(today, language);
        // The category is optional; without one the line is the date alone.
        if (const auto category = game->DailyCategory(today))
            line += " · " + game->CategoryInfos()[*category].Name(game->Language());
    }
    widgets::SetText(subtitle.Get(), line);
    widgets::SetText(streak.Get(), std::to_string(run));
    if (Element* d = done.Get()) d->SetActive(solved != p.dailySolved.end());
    // A streak of none is no flame, only the number's place.
    if (Element* f = flame.Get()) f->SetActive(run > 0);
    if (Text* s = streak.Get()) s->GetElement().SetActive(run > 0);
}

void UIDailyTile::OnClick_Daily() {
    // The sound comes before the lookup, so a click asks for it even when there is no screen
    // controller to open the popup.
    EffectSound::PlaySystemSound(UiSound::Open);
    if (UIScreenController* one = UIScreenController::TryInstance())
        one->PopupOpen(Popup::Calendar);
}

}  // namespace lexora
