// The local date on the desktop: the system clock in the system's time zone, unless set (by
// --today for a player whose clock is wrong, by automation and tests).
#pragma once

#include <optional>

#include "platform/device/LocalCalendar.h"

namespace lexora {

class WallClock;

class DesktopCalendar final : public LocalCalendar {
  public:
    // `clock` gives the moment whose local date is today (the system clock when null); it must
    // outlive this object.
    explicit DesktopCalendar(std::optional<CalendarDate> set = std::nullopt,
                             const WallClock* clock = nullptr)
        : set(set), clock(clock) {}

    CalendarDate Today() const override;
    // From now on today is `date` (unset: the clock's date again).
    void Set(std::optional<CalendarDate> date) { set = date; }

  private:
    std::optional<CalendarDate> set;
    const WallClock* clock;  // non-owning; null: the system clock
};

}  // namespace lexora
