/*
 * Derives streaks and averages from the stored records on demand instead of keeping them as
 * totals. The streak rules rest on dailySolved being ordered by day and on Days() differing by one
 * between neighbouring days. Recording goes through emplace, so a first entry is never
 * overwritten.
 */
#include "game/PlayerProgress.h"

#include <algorithm>

namespace lexora {

std::optional<double> TimeStats::AverageSeconds() const {
    if (count <= 0) return std::nullopt;
    return totalSeconds / static_cast<double>(count);
}

void TimeStats::Add(double seconds) {
    ++count;
    totalSeconds += seconds;
    bestSeconds = bestSeconds ? std::min(*bestSeconds, seconds) : seconds;
}

bool PlayerProgress::RecordDailySolved(const CalendarDate& day, DailyResult result) {
    return dailySolved.emplace(day, result).second;
}

int PlayerProgress::CurrentStreak(const CalendarDate& today) const {
    if (dailySolved.empty()) return 0;
    auto it = std::prev(dailySolved.end());
    const CalendarDate latest = it->first;
    // With the latest solved day numbered 100, a today of 101 keeps the run and 102 ends it.
    if (today.Days() > latest.Days() + 1) return 0;  // a whole day went by unsolved
    int run = 1;
    while (it != dailySolved.begin()) {
        const auto before = std::prev(it);
        if (before->first.Days() + 1 != it->first.Days()) break;
        ++run;
        it = before;
    }
    return run;
}

int PlayerProgress::StreakEndingOn(const CalendarDate& day) const {
    int run = 0;
    for (CalendarDate d = day; SolvedOn(d); d = d.AddDays(-1)) {
        ++run;
        // Day number 0 ends the walk, so AddDays is not asked to step below it.
        if (d.Days() == 0) break;
    }
    return run;
}

int PlayerProgress::BestStreak() const {
    int best = 0, run = 0;
    std::int64_t last = 0;
    for (const auto& [day, result] : dailySolved) {
        // Solved days 10, 11 and 13 give runs of 1, 2 and 1, so the best is 2.
        run = run > 0 && day.Days() == last + 1 ? run + 1 : 1;
        last = day.Days();
        best = std::max(best, run);
    }
    return best;
}

std::int64_t PlayerProgress::Started(std::string_view mode) const {
    auto it = started.find(mode);
    return it == started.end() ? 0 : it->second;
}

std::int64_t PlayerProgress::Completed(std::string_view mode) const {
    auto it = completed.find(mode);
    return it == completed.end() ? 0 : it->second;
}

bool PlayerProgress::Unlock(std::string_view id, const CalendarDate& day) {
    return achievements.emplace(std::string(id), day).second;
}

}  // namespace lexora
