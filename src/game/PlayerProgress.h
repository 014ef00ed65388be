// What the player has done across runs: the daily boards solved and their times, games started
// and completed, words found, times per Classic difficulty and for the Daily, the achievements
// with the day each unlocked, and the one unfinished game that can be resumed. The rules that
// read it (streaks, averages) live here too; ProgressStore keeps it in its file.
//
//   ResumeRecord      an unfinished Classic or Daily board
//   TimeStats         completed boards of one kind and their times
//   DailyResult       one solved daily board
//   PlayerProgress    the record, streak rules, counters
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "platform/engine/core/CalendarDate.h"

namespace lexora {

// A Classic or Daily board left unfinished: enough to put the same board back on screen with
// the same words found, in the order they were found (the bars take their colours in that order),
// and the same stopwatch.
struct ResumeRecord {
    std::string mode;                  // "Classic" or "Daily"
    std::string difficulty;            // the difficulty's name ("easy", "normal", "hard")
    std::string category;              // the category's English name
    int language = 0;                  // the language the board was made in
    std::optional<CalendarDate> date;  // the Daily's day; unset for Classic
    Board board;
    std::vector<std::string> found;  // spaces removed, in the order found
    double seconds = 0;              // the stopwatch

    bool operator==(const ResumeRecord&) const = default;
};

struct TimeStats {
    std::int64_t count = 0;  // boards completed
    double totalSeconds = 0;
    std::optional<double> bestSeconds;

    std::optional<double> AverageSeconds() const;
    void Add(double seconds);
    bool operator==(const TimeStats&) const = default;
};

// One solved daily board.
struct DailyResult {
    double seconds = 0;
    int words = 0;  // the board's words, every one found

    bool operator==(const DailyResult&) const = default;
};

class PlayerProgress {
  public:
    // The names the counters are kept under.
    static constexpr const char* kDaily = "Daily";       // mode name of the daily board
    static constexpr const char* kDailyTimes = "daily";  // its key among the difficulty times

    // --- Daily ----------------------------------------------------------------------------------
    // Each solved day's result, keyed by day.
    std::map<CalendarDate, DailyResult> dailySolved;

    bool SolvedOn(const CalendarDate& day) const { return dailySolved.count(day) != 0; }
    // Records the day's board as solved; false, and nothing changes, when that day is already
    // solved (a clock turned back shows a solved day again, but it counts once).
    bool RecordDailySolved(const CalendarDate& day, DailyResult result);
    // Consecutive days solved up to the latest solved day, while that run is still alive on
    // `today`: today or yesterday was solved. A missed day ends it (0). A `today` earlier than the
    // latest solved day (the clock went backwards) ends nothing already earned.
    int CurrentStreak(const CalendarDate& today) const;
    // The run of consecutive solved days ending on `day` (0 when `day` is not solved).
    int StreakEndingOn(const CalendarDate& day) const;
    // The longest run of consecutive days ever solved.
    int BestStreak() const;

    // --- Games
    // ------------------------------------------------------------------------------------ By mode
    // name ("Classic", "Challenge", "Quiz", "Daily").
    std::map<std::string, std::int64_t, std::less<>> started;
    std::map<std::string, std::int64_t, std::less<>> completed;
    std::int64_t wordsFound = 0;
    // By Classic difficulty name and kDailyTimes.
    std::map<std::string, TimeStats, std::less<>> times;

    std::int64_t Started(std::string_view mode) const;
    std::int64_t Completed(std::string_view mode) const;

    // --- Achievements -------------------------------------------------------------------------
    // The day each unlocked achievement was unlocked, by id.
    std::map<std::string, CalendarDate, std::less<>> achievements;
    // Records an unlock; false when it was unlocked already (its first day stays).
    bool Unlock(std::string_view id, const CalendarDate& day);

    // --- Resume
    // -----------------------------------------------------------------------------------
    std::optional<ResumeRecord> resume;

    bool operator==(const PlayerProgress&) const = default;
};

}  // namespace lexora
