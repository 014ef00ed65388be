// Reminders on the desktop: kept with their due times in one small file of the data folder,
// replaced atomically on every change, so a kill mid-write leaves the old schedule or the new
// one. Every change is made to the file as it is now (SharedFile), so two games on one data folder
// share one schedule. A damaged or hand-edited file is kept aside and gives an empty schedule and
// one warning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/NotificationScheduler.h"

namespace lexora {

class WallClock;

struct ScheduledNotification {
    NotificationRequest request;
    int64_t dueAtMs = 0;  // wall clock, milliseconds since 1970
    bool operator==(const ScheduledNotification& o) const;
};

class DesktopNotifications final : public NotificationScheduler {
  public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxEntries = 64;  // far more than the game ever schedules

    // An empty `file` keeps the schedule in memory only. `clock` must outlive this object.
    DesktopNotifications(std::filesystem::path file, const WallClock& clock);

    void Send(const NotificationRequest& request) override;
    void CancelAll() override;

    // Those not yet due, soonest first.
    std::vector<ScheduledNotification> Pending() const;
    const std::filesystem::path& File() const { return file; }

    // The file's text for a schedule, and the reverse: none when the text is damaged.
    static std::string Serialize(const std::vector<ScheduledNotification>& schedule);
    static std::optional<std::vector<ScheduledNotification>> ParseSchedule(
        std::string_view text, std::string* why = nullptr);

  private:
    void Load();
    std::vector<ScheduledNotification> ReadBack(const std::string& text);
    void Change(const std::function<void(std::vector<ScheduledNotification>&)>& change);

    std::filesystem::path file;
    const WallClock& clock;  // non-owning
    std::vector<ScheduledNotification> schedule;
    std::optional<std::string> keptAside;  // the damaged text kept aside last
};

}  // namespace lexora
