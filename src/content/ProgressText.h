// The texts of the daily board, the calendar, the statistics and the achievements, in the three
// languages, and how dates, times and day counts are written in each. These are the game's own
// additions: the fixed slots of UIText stay as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/Language.h"
#include "platform/engine/core/CalendarDate.h"

namespace lexora {

enum class ProgressTextId {
    DailyTitle,        // the main screen's tile and the calendar's title line
    DailyPlay,         // the calendar's button while today is open
    DailyContinue,     // ... while today's board is under way
    DailyShare,        // ... once today is solved
    DailySolvedIn,     // "{0}": a time
    DailyTodayOpen,    // the calendar's line while today is open
    DailyTodaySolved,  // "{0}": a time
    StreakCurrent,
    StreakBest,
    Close,
    StatsTitle,
    StatsStarted,
    StatsCompleted,
    StatsWordsFound,
    StatsBestTime,
    StatsAverageTime,
    StatsBestChallenge,
    StatsBestQuiz,
    ModeClassic,
    ModeChallenge,
    ModeQuiz,
    ModeDaily,
    LevelEasy,
    LevelNormal,
    LevelHard,
    AchievementUnlocked,  // the toast; "{0}": the achievement's name
    ShareWordsFound,      // "{0}" of "{1}"
    ShareTime,            // "{0}": a time
    ShareStreak,          // "{0}": a day count
    Count
};

std::string_view ProgressText(ProgressTextId id, Language language);
// `text` with "{0}" and "{1}" replaced.
std::string FormatText(std::string_view text, std::string_view a, std::string_view b = {});

// 75 -> "1:15", 3725 -> "1:02:05"; whole seconds, rounded down.
std::string FormatDuration(double seconds);
// "December 25, 2026", "2026년 12월 25일", "2026年12月25日".
std::string FormatLongDate(const CalendarDate& date, Language language);
// "Dec 25", "12월 25일", "12月25日".
std::string FormatShortDate(const CalendarDate& date, Language language);
// "December 2026", "2026년 12월", "2026年12月".
std::string FormatMonth(const CalendarDate& date, Language language);
// "1 day", "3 days", "3일", "3日".
std::string FormatDays(std::int64_t days, Language language);
// Sunday first: "S", "M" ...; "일", "월" ...; "日", "月" ...
std::string_view WeekdayInitial(int sundayFirstIndex, Language language);

// What sharing a solved day puts on the clipboard, four lines:
//   Lexora Daily — December 25, 2026
//   Words found: 9/9
//   Time: 3:12
//   Streak: 3 days
std::string DailyShareText(const CalendarDate& date, int found, int total, double seconds,
                           int streak, Language language);

struct AchievementText {
    std::string_view name;
    std::string_view description;
};
// The achievement's name and what it asks, or empty texts for an unknown id.
AchievementText AchievementTexts(std::string_view id, Language language);

}  // namespace lexora
