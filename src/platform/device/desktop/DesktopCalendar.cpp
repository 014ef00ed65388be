/*
 * Works out the local date anew on each call, so without a set date it follows the clock past
 * midnight.
 */
#include "platform/device/desktop/DesktopCalendar.h"

#include "platform/engine/core/Clock.h"

namespace lexora {

CalendarDate DesktopCalendar::Today() const {
    if (set) return *set;
    const double now = clock ? clock->NowMilliseconds() : SystemWallClock().NowMilliseconds();
    return CalendarDate::LocalFromMilliseconds(now);
}

}  // namespace lexora
