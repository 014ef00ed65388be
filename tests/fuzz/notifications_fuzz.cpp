// The reminders file reader: damaged text gives nothing (an empty schedule at start), and
// whatever it accepts writes back and reads back to the same schedule.
#include "FuzzInput.h"
#include "platform/device/desktop/DesktopNotifications.h"

using namespace lexora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    std::string why;
    const auto schedule = DesktopNotifications::ParseSchedule(fuzz::AsText(data, size), &why);
    if (!schedule) {
        fuzz::Require(!why.empty(), "a refused file says why");
        return 0;
    }
    fuzz::Require(schedule->size() <= DesktopNotifications::kMaxEntries, "the entry cap holds");
    const auto again =
        DesktopNotifications::ParseSchedule(DesktopNotifications::Serialize(*schedule));
    fuzz::Require(again && *again == *schedule, "a written schedule reads back");
    return 0;
}
