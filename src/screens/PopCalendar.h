// The daily puzzle's calendar (popup 12): a month with the solved days marked and today ringed,
// today's state, the current and best streak, and one button that plays today's board, continues
// it, or shares today's result once solved. The month's cells ("Day", each with "Number", a
// "Solved" disc and a "Today" ring) and the streak cards are made when the popup is created, under
// its "InBox/Grid" and "InBox/Cards"; its buttons are authored.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/core/CalendarDate.h"
#include "platform/engine/core/Component.h"

namespace lexora {

class Element;
class Image;
class Text;

class PopCalendar final : public Component {
  public:
    static constexpr std::string_view kTypeName = "PopCalendar";
    static constexpr int kWeeks = 6;

    void OnClick_PrevMonth();
    void OnClick_NextMonth();
    // Play, continue or share, by today's state.
    void OnClick_Action();
    void OnClick_Close();

    // The first day of the month on show.
    CalendarDate Month() const { return month; }

    void Awake() override;
    void OnEnable() override;
    void Handlers(HandlerList& h) override;

  private:
    enum class Action { Play, Continue, Share };
    Action TodaysAction() const;
    void Build();
    void Refresh();

    struct Cell {
        WeakRef<Element> root;
        WeakRef<Element> solved, today;  // the day's disc, and today's ring
        WeakRef<Text> number;
    };
    std::array<Cell, 7 * kWeeks> cells;
    std::array<WeakRef<Text>, 7> weekdays;
    WeakRef<Text> title, monthName, today, streakValue, streakLabel, bestValue, bestLabel,
        actionLabel, closeLabel;
    WeakRef<Element> next;
    CalendarDate month;
};

}  // namespace lexora
