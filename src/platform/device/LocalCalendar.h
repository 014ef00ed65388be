// The device's calendar: the player's local date, which is what "today" means for the daily
// board and streaks.
#pragma once

#include "platform/engine/core/CalendarDate.h"

namespace lexora {

class LocalCalendar {
  public:
    virtual ~LocalCalendar() = default;
    virtual CalendarDate Today() const = 0;
};

}  // namespace lexora
