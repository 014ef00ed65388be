/*
 * Keeps the list of scheduled reminders in memory and, when a path is given, in a JSON file shared
 * between running games. The constructor loads the file; Send and CancelAll pass an edit to
 * Change, which applies it to what is on disk, saves the result and takes it over into memory.
 * Pending answers from memory alone. Text from disk goes through ReadBack and ParseSchedule, which
 * accept a file whole or not at all, and ReadBack tries to set a damaged one aside before it is
 * overwritten.
 */
#include "platform/device/desktop/DesktopNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/AtomicFile.h"
#include "platform/engine/io/SharedFile.h"

namespace lexora {

namespace {

// ParseSchedule accepts this number only, so raising it makes existing files count as damaged.
constexpr int kFormatVersion = 1;

// Each key written here is required by FromJson, so a field added to one side must be added to the
// other, and to operator== below. Files written without the new key would then be refused.
nlohmann::json ToJson(const ScheduledNotification& n) {
    const NotificationRequest& r = n.request;
    return {{"id", r.id},
            {"dueAtMs", n.dueAtMs},
            {"delaySeconds", r.delaySeconds},
            {"title", r.title},
            {"message", r.message},
            {"tickerText", r.tickerText},
            {"sound", r.sound},
            {"vibrate", r.vibrate},
            {"lights", r.lights},
            {"smallIcon", r.smallIcon},
            {"smallIconColor",
             {r.smallIconColor.r, r.smallIconColor.g, r.smallIconColor.b, r.smallIconColor.a}},
            {"largeIcon", r.largeIcon},
            {"repeats", r.repeats}};
}

// Reads one entry, refusing anything of the wrong type: the file may have been edited by hand.
bool FromJson(const nlohmann::json& j, ScheduledNotification& out, std::string* why) {
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    if (!j.is_object()) return fail("an entry is not an object");
    // Reads through int64_t, then checks the range of the target field, so a number too large for
    // it is refused instead of cut: 3000000000 does not fit a signed 32-bit field.
    auto integer = [&](const char* key, auto& v) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        // Values above the int64_t maximum are held as unsigned; read as int64_t,
        // 9223372036854775808 would turn negative and could pass the range check below.
        if (it->is_number_unsigned() &&
            it->template get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        using T = std::remove_reference_t<decltype(v)>;
        const auto value = it->template get<int64_t>();
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            return false;
        v = static_cast<T>(value);
        return true;
    };
    auto text = [&](const char* key, std::string& v) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        v = it->template get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& v) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_boolean()) return false;
        v = it->template get<bool>();
        return true;
    };
    // Fields are filled as they are checked, so after a failure `out` may be half written and must
    // be thrown away, as ParseSchedule does.
    NotificationRequest& r = out.request;
    if (!integer("id", r.id) || r.id < 0) return fail("\"id\" is not a non-negative integer");
    if (!integer("dueAtMs", out.dueAtMs)) return fail("\"dueAtMs\" is not an integer");
    if (!integer("delaySeconds", r.delaySeconds) || r.delaySeconds < 0)
        return fail("\"delaySeconds\" is not a non-negative integer");
    for (auto [key, field] :
         {std::pair{"title", &r.title}, std::pair{"message", &r.message},
          std::pair{"tickerText", &r.tickerText}, std::pair{"smallIcon", &r.smallIcon},
          std::pair{"largeIcon", &r.largeIcon}})
        if (!text(key, *field)) return fail(std::string("\"") + key + "\" is not a string");
    for (auto [key, field] : {std::pair{"sound", &r.sound}, std::pair{"vibrate", &r.vibrate},
                              std::pair{"lights", &r.lights}, std::pair{"repeats", &r.repeats}})
        if (!flag(key, *field)) return fail(std::string("\"") + key + "\" is not true or false");
    const auto color = j.find("smallIconColor");
    if (color == j.end() || !color->is_array() || color->size() != 4)
        return fail("\"smallIconColor\" is not four numbers");
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*color)[i].is_number()) return fail("\"smallIconColor\" is not four numbers");
        c[i] = (*color)[i].get<float>();
        if (!std::isfinite(c[i]) || c[i] < 0 || c[i] > 1)
            return fail("\"smallIconColor\" has a value outside 0..1");
    }
    r.smallIconColor = {c[0], c[1], c[2], c[3]};
    return true;
}

// Rounds down to a whole millisecond, so 1000.9 counts as 1000. Send and Pending both use it and
// so agree on when a reminder is due.
int64_t NowMs(const WallClock& clock) {
    return static_cast<int64_t>(std::floor(clock.NowMilliseconds()));
}

}  // namespace

bool ScheduledNotification::operator==(const ScheduledNotification& o) const {
    const NotificationRequest &a = request, &b = o.request;
    return dueAtMs == o.dueAtMs && a.id == b.id && a.delaySeconds == b.delaySeconds &&
           a.title == b.title && a.message == b.message && a.tickerText == b.tickerText &&
           a.sound == b.sound && a.vibrate == b.vibrate && a.lights == b.lights &&
           a.smallIcon == b.smallIcon && a.smallIconColor.r == b.smallIconColor.r &&
           a.smallIconColor.g == b.smallIconColor.g && a.smallIconColor.b == b.smallIconColor.b &&
           a.smallIconColor.a == b.smallIconColor.a && a.largeIcon == b.largeIcon &&
           a.repeats == b.repeats;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path file, const WallClock& clock)
    : file(std::move(file)), clock(clock) {
    Load();
}

void DesktopNotifications::Send(const NotificationRequest& request) {
    if (request.delaySeconds < 0) {
        Log::Warning("[DesktopNotifications] A reminder with a negative delay was not scheduled.");
        return;
    }
    Change([&](std::vector<ScheduledNotification>& list) {
        // Delivered ones leave the schedule; it never grows past what a player could want.
        const int64_t now = NowMs(clock);
        // Due at exactly `now` counts as delivered, the reverse of the test in Pending.
        std::erase_if(list, [now](const ScheduledNotification& n) { return n.dueAtMs <= now; });
        // New entries go to the back, so the front one is the earliest added, not the soonest due.
        // Dropping it before the push keeps the list within kMaxEntries, the limit ParseSchedule
        // enforces when reading.
        if (list.size() >= kMaxEntries) {
            Log::Warning("[DesktopNotifications] Too many reminders; the oldest one is dropped.");
            list.erase(list.begin());
        }
        // Seconds to milliseconds: a delay of 60 at 1000000 is due at 1060000.
        list.push_back({request, now + request.delaySeconds * 1000});
    });
}

// With a file, this also cancels what other running games scheduled there.
void DesktopNotifications::CancelAll() {
    Change([](std::vector<ScheduledNotification>& list) { list.clear(); });
}

// Reads only the copy in memory, so what another game scheduled shows up after this one's next
// successful change.
std::vector<ScheduledNotification> DesktopNotifications::Pending() const {
    const int64_t now = NowMs(clock);
    std::vector<ScheduledNotification> out;
    for (const ScheduledNotification& n : schedule)
        if (n.dueAtMs > now) out.push_back(n);
    // Stable, so reminders due in the same millisecond keep their order in the schedule.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.dueAtMs < b.dueAtMs; });
    return out;
}

std::string DesktopNotifications::Serialize(const std::vector<ScheduledNotification>& list) {
    nlohmann::json entries = nlohmann::json::array();
    for (const ScheduledNotification& n : list) entries.push_back(ToJson(n));
    nlohmann::json doc{{"version", kFormatVersion}, {"notifications", std::move(entries)}};
    return doc.dump(1) + "\n";
}

std::optional<std::vector<ScheduledNotification>> DesktopNotifications::ParseSchedule(
    std::string_view text, std::string* why) {
    auto fail = [&](const std::string& what) -> std::optional<std::vector<ScheduledNotification>> {
        if (why) *why = what;
        return std::nullopt;
    };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() ||
        version->get<int64_t>() != kFormatVersion)
        return fail("unknown version");
    const auto entries = doc.find("notifications");
    if (entries == doc.end() || !entries->is_array()) return fail("no \"notifications\" list");
    if (entries->size() > kMaxEntries) return fail("too many entries");
    std::vector<ScheduledNotification> out;
    for (const nlohmann::json& e : *entries) {
        ScheduledNotification n;
        std::string what;
        // One bad entry refuses the whole file. Entries are counted from 1 in the message: with
        // two already read, the next is "entry 3".
        if (!FromJson(e, n, &what))
            return fail("entry " + std::to_string(out.size() + 1) + ": " + what);
        out.push_back(std::move(n));
    }
    return out;
}

void DesktopNotifications::Load() {
    if (file.empty()) return;
    const FileRead read = ReadRegularFile(file, kMaxFileBytes);
    // No file yet is the normal first start, so it gives no warning.
    if (read.status == FileRead::Status::Missing) return;
    if (!read.Ok()) {
        Log::Warning("[DesktopNotifications] Starting with no reminders: " + read.error + " (" +
                     file.filename().string() + ")");
        return;
    }
    schedule = ReadBack(read.text);
}

// A damaged file is kept aside once, before anything is written over it.
std::vector<ScheduledNotification> DesktopNotifications::ReadBack(const std::string& text) {
    std::string why;
    if (auto parsed = ParseSchedule(text, &why)) return std::move(*parsed);
    // The same damaged text can be read again by a later Change; remembering it avoids a second
    // copy and a second warning. It is remembered even if keeping it aside fails, and the warning
    // then gives the error instead of a file name.
    if (text != keptAside) {
        keptAside = text;
        std::string error;
        const auto aside = SharedFile::KeepAside(file, text, &error);
        Log::Warning("[DesktopNotifications] The reminders file is damaged (" + why +
                     "); starting with no reminders (" + file.filename().string() +
                     (aside ? ", kept as " + aside->filename().string() : ", " + error) + ")");
    }
    return {};
}

// Like a phone's scheduler, the file is the one schedule of every running game: each change is
// made to what is on disk now, so one game never drops what another scheduled or brings back
// what another cancelled.
void DesktopNotifications::Change(
    const std::function<void(std::vector<ScheduledNotification>&)>& change) {
    if (file.empty()) {
        change(schedule);
        return;
    }
    std::vector<ScheduledNotification> changed;
    std::string error;
    const bool saved = SharedFile(file, kMaxFileBytes)
                           .Update(
                               [&](const FileRead& onDisk) -> std::optional<std::string> {
                                   // If the file can't be read, for example because it does not
                                   // exist yet, the edit starts from the schedule in memory
                                   // instead of an empty list.
                                   changed = onDisk.Ok() ? ReadBack(onDisk.text) : schedule;
                                   change(changed);
                                   return Serialize(changed);
                               },
                               &error);
    if (!saved) {
        Log::Warning("[DesktopNotifications] Could not save the reminders: " + error);
        // `change` may already have run on `changed`, which is dropped here. It therefore has to
        // be repeatable on another list, as the edits of Send and CancelAll are.
        change(schedule);  // this run still keeps them
        return;
    }
    // Only a saved list replaces the one in memory, bringing in other games' entries with it.
    schedule = std::move(changed);
}

}  // namespace lexora
