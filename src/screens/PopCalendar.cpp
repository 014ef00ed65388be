#include "screens/PopCalendar.h"

#include "content/ProgressText.h"
#include "game/GameNumbers.h"
#include "game/WordSearchController.h"
#include "platform/engine/core/Element.h"
#include "screens/ProgressWidgets.h"
#include "screens/UIScreenController.h"
#include "services/EffectSound.h"
#include "services/Global.h"
#include "services/ProgressKeeper.h"

namespace lexora {
namespace {

using namespace widgets;

constexpr float kCellWidth = 80;
constexpr float kCellHeight = 64;

WordSearchController* Game() {
    return WordSearchController::TryInstance();
}

ProgressKeeper* Keeper() {
    return ProgressKeeper::TryInstance();
}

Language GameLanguage() {
    const WordSearchController* g = Game();
    return LanguageFromIndex(g ? g->Language() : 0).value_or(Language::English);
}

template <class T>
WeakRef<T> Ref(T& c) {
    return WeakRef<T>(&c, c.Life());
}

template <class T>
WeakRef<T> Part(Element& root, std::string_view path) {
    Element* e = root.Find(path);
    T* c = e ? e->GetComponent<T>() : nullptr;
    return c ? Ref(*c) : WeakRef<T>();
}

}  // namespace

void PopCalendar::Handlers(HandlerList& h) {
    h.Add("OnClick_PrevMonth", [this] { OnClick_PrevMonth(); });
    h.Add("OnClick_NextMonth", [this] { OnClick_NextMonth(); });
    h.Add("OnClick_Action", [this] { OnClick_Action(); });
    h.Add("OnClick_Close", [this] { OnClick_Close(); });
}

void PopCalendar::Awake() {
    Build();
}

void PopCalendar::Build() {
    Element& root = GetElement();
    title = Part<Text>(root, "InBox/Title");
    monthName = Part<Text>(root, "InBox/Month");
    today = Part<Text>(root, "InBox/Today");
    actionLabel = Part<Text>(root, "InBox/Btn_Action/Label");
    closeLabel = Part<Text>(root, "InBox/Btn_Close/Label");
    if (Element* n = root.Find("InBox/Btn_Next")) next = n->Ref();
    if (Element* grid = root.Find("InBox/Grid")) {
        for (int d = 0; d < 7; ++d)
            weekdays[static_cast<size_t>(d)] =
                Ref(Label(*grid, "Weekday", (static_cast<float>(d) - 3) * kCellWidth, 20,
                          kCellWidth, 36, 24, d == 0 ? kOrange : kMuted, true));
        for (int i = 0; i < 7 * kWeeks; ++i) {
            const float x = (static_cast<float>(i % 7) - 3) * kCellWidth;
            const float y = 76 + static_cast<float>(i / 7) * kCellHeight;
            Element& cell = Place(*grid, "Day", x, y, kCellWidth, kCellHeight);
            Cell& c = cells[static_cast<size_t>(i)];
            c.root = cell.Ref();
            c.solved = Picture(cell, "Solved", 0, kCellHeight / 2, 56, 56, "day_dot", kTeal)
                           .GetElement()
                           .Ref();
            c.today = Picture(cell, "Today", 0, kCellHeight / 2, 62, 62, "day_ring", kOrange)
                          .GetElement()
                          .Ref();
            c.number = Ref(
                Label(cell, "Number", 0, kCellHeight / 2, kCellWidth, kCellHeight, 28, kInk, true));
        }
    }
    if (Element* cards = root.Find("InBox/Cards")) {
        for (int k = 0; k < 2; ++k) {
            const float x = k == 0 ? -140.0f : 140.0f;
            Picture(*cards, "Card", x, 60, 250, 120, "btn_flat", kCard, true);
            Picture(*cards, "Flame", x - 80, 52, 44, 44, "icon_flame", k == 0 ? kOrange : kSand);
            Text& value = Label(*cards, "Value", x + 20, 50, 160, 56, 40, kInk, true);
            Text& label = Label(*cards, "Label", x, 96, 230, 32, 22, kMuted);
            (k == 0 ? streakValue : bestValue) = Ref(value);
            (k == 0 ? streakLabel : bestLabel) = Ref(label);
        }
    }
}

void PopCalendar::OnEnable() {
    month = ProgressKeeper::Today().FirstOfMonth();
    Refresh();
}

PopCalendar::Action PopCalendar::TodaysAction() const {
    const ProgressKeeper* keeper = Keeper();
    if (!keeper) return Action::Play;
    const CalendarDate day = ProgressKeeper::Today();
    if (keeper->Progress().SolvedOn(day)) return Action::Share;
    const auto& pending = keeper->PendingResume();
    if (pending && pending->date == day) return Action::Continue;
    return Action::Play;
}

void PopCalendar::Refresh() {
    const ProgressKeeper* keeper = Keeper();
    if (!keeper) return;
    const Language language = GameLanguage();
    const PlayerProgress& p = keeper->Progress();
    const CalendarDate day = ProgressKeeper::Today();

    SetText(title.Get(), ProgressText(ProgressTextId::DailyTitle, language));
    SetText(monthName.Get(), FormatMonth(month, language));
    for (int d = 0; d < 7; ++d)
        SetText(weekdays[static_cast<size_t>(d)].Get(), WeekdayInitial(d, language));
    // Sunday first: the month's first day sits under its weekday.
    const int lead = (month.Weekday() + 1) % 7;
    const int length = CalendarDate::DaysInMonth(month.Year(), month.Month());
    for (int i = 0; i < 7 * kWeeks; ++i) {
        Cell& c = cells[static_cast<size_t>(i)];
        const int n = i - lead + 1;
        Element* cell = c.root.Get();
        if (!cell) continue;
        cell->SetActive(n >= 1 && n <= length);
        if (n < 1 || n > length) continue;
        const CalendarDate date = month.AddDays(n - 1);
        const bool solved = p.SolvedOn(date);
        const bool isToday = date == day;
        SetText(c.number.Get(), std::to_string(n));
        if (Element* e = c.solved.Get()) e->SetActive(solved);
        if (Element* e = c.today.Get()) e->SetActive(isToday);
        if (Text* number = c.number.Get())
            number->color = solved ? Color::White() : date > day ? kMuted : kInk;
    }
    // No month after today's: there is nothing to see there yet.
    if (Element* n = next.Get()) n->SetActive(month < day.FirstOfMonth());

    const auto todays = p.dailySolved.find(day);
    SetText(today.Get(), todays == p.dailySolved.end()
                             ? std::string(ProgressText(ProgressTextId::DailyTodayOpen, language))
                             : FormatText(ProgressText(ProgressTextId::DailyTodaySolved, language),
                                          FormatDuration(todays->second.seconds)));
    SetText(streakValue.Get(), std::to_string(p.CurrentStreak(day)));
    SetText(bestValue.Get(), std::to_string(p.BestStreak()));
    SetText(streakLabel.Get(), ProgressText(ProgressTextId::StreakCurrent, language));
    SetText(bestLabel.Get(), ProgressText(ProgressTextId::StreakBest, language));
    const Action action = TodaysAction();
    SetText(actionLabel.Get(),
            ProgressText(action == Action::Share      ? ProgressTextId::DailyShare
                         : action == Action::Continue ? ProgressTextId::DailyContinue
                                                      : ProgressTextId::DailyPlay,
                         language));
    SetText(closeLabel.Get(), ProgressText(ProgressTextId::Close, language));
}

void PopCalendar::OnClick_PrevMonth() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    const CalendarDate before = month.AddDays(-1).FirstOfMonth();
    if (before < month) month = before;
    Refresh();
}

void PopCalendar::OnClick_NextMonth() {
    EffectSound::PlaySystemSound(UiSound::Confirm);
    const CalendarDate after =
        month.AddDays(CalendarDate::DaysInMonth(month.Year(), month.Month()));
    if (after <= ProgressKeeper::Today().FirstOfMonth()) month = after;
    Refresh();
}

void PopCalendar::OnClick_Action() {
    EffectSound::PlaySystemSound(UiSound::Choose);
    ProgressKeeper* keeper = Keeper();
    WordSearchController* game = Game();
    UIScreenController* screens = UIScreenController::TryInstance();
    if (!keeper || !game || !screens) return;
    const CalendarDate day = ProgressKeeper::Today();
    switch (TodaysAction()) {
        case Action::Share:
            if (Global* one = Global::TryInstance())
                one->ShareTextOnPhone(keeper->DailyShareText(day));
            return;
        case Action::Continue:
            if (!game->ResumeBoard(*keeper->PendingResume())) return;
            break;
        case Action::Play:
            game->StartDaily(day);
            break;
    }
    screens->PopupClose(Popup::Calendar);
    if (screens->CurrentScreenId() != UIScreenController::GameScreenId)
        screens->MoveScreen(Screen::Main, Screen::Game);
}

void PopCalendar::OnClick_Close() {
    EffectSound::PlaySystemSound(UiSound::Close);
    if (UIScreenController* one = UIScreenController::TryInstance())
        one->PopupClose(Popup::Calendar);
}

}  // namespace lexora
