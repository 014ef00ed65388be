// Streaks count consecutive local dates; a missed day ends the current one; a clock turned back
// neither breaks what was earned nor counts a day twice. Achievements unlock once, on their day.
#include "game/PlayerProgress.h"

#include <gtest/gtest.h>

#include "game/Achievements.h"

namespace lexora {
namespace {

// The text must be a valid date in year-month-day form, because the parsed result is dereferenced
// at once.
CalendarDate D(const char* text) {
    return *CalendarDate::Parse(text);
}

TEST(PlayerProgress, StreaksFollowConsecutiveDaysAndSurviveAClockTurnedBack) {
    struct Case {
        const char* name;
        std::vector<const char*> solved;
        const char* today;
        // The current streak depends on the day it is asked for; the best one does not.
        int current, best;
    };
    // In "a missed day ends it", the 22nd and 23rd are solved and the 25th asks: the 24th is
    // missing, so the current streak is 0 while the best stays 2. In the last row today lies
    // before every solved day, and the run of 3 still counts.
    const Case cases[] = {
        {"nothing solved", {}, "2026-12-25", 0, 0},
        {"solved today", {"2026-12-25"}, "2026-12-25", 1, 1},
        {"three in a row", {"2026-12-23", "2026-12-24", "2026-12-25"}, "2026-12-25", 3, 3},
        {"yesterday keeps it alive", {"2026-12-23", "2026-12-24"}, "2026-12-25", 2, 2},
        {"a missed day ends it", {"2026-12-22", "2026-12-23"}, "2026-12-25", 0, 2},
        {"a gap starts a new run",
         {"2026-12-20", "2026-12-21", "2026-12-22", "2026-12-24"},
         "2026-12-24",
         1,
         3},
        {"across a month and a year",
         {"2026-12-31", "2027-01-01", "2027-01-02"},
         "2027-01-03",
         3,
         3},
        {"across a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, 3},
        {"clock turned back a week",
         {"2026-12-23", "2026-12-24", "2026-12-25"},
         "2026-12-18",
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each row, so no solved day carries over into the next case.
        PlayerProgress p;
        for (const char* day : c.solved) EXPECT_TRUE(p.RecordDailySolved(D(day), {60, 9}));
        EXPECT_EQ(p.CurrentStreak(D(c.today)), c.current);
        EXPECT_EQ(p.BestStreak(), c.best);
    }
}

TEST(PlayerProgress, ADaySolvedAgainAfterTheClockWentBackCountsOnce) {
    PlayerProgress p;
    ASSERT_TRUE(p.RecordDailySolved(D("2026-12-24"), {90, 9}));
    ASSERT_TRUE(p.RecordDailySolved(D("2026-12-25"), {70, 9}));
    // The clock goes back a day: the 24th shows as solved and cannot be recorded again.
    EXPECT_TRUE(p.SolvedOn(D("2026-12-24")));
    // Refused although 10 seconds beats the 90 on record: the day counts as solved whatever the
    // new time.
    EXPECT_FALSE(p.RecordDailySolved(D("2026-12-24"), {10, 9}));
    EXPECT_EQ(p.dailySolved.at(D("2026-12-24")).seconds, 90) << "the first time stays";
    EXPECT_EQ(p.dailySolved.size(), 2u);
    // Asked for the 24th, the streak still includes the 25th, which now lies ahead of the clock.
    EXPECT_EQ(p.CurrentStreak(D("2026-12-24")), 2);
    // Solving an unsolved earlier day while the clock is back joins the run it touches.
    EXPECT_TRUE(p.RecordDailySolved(D("2026-12-23"), {80, 9}));
    // The 23rd touches the 24th, so the run is now the 23rd to the 25th.
    EXPECT_EQ(p.CurrentStreak(D("2026-12-23")), 3);
    // On the 26th the run is kept alive by the day before; on the 27th the unsolved 26th has ended
    // it.
    EXPECT_EQ(p.CurrentStreak(D("2026-12-26")), 3);
    EXPECT_EQ(p.CurrentStreak(D("2026-12-27")), 0);
}

TEST(TimeStats, BestAndAverage) {
    TimeStats t;
    // With no times added there is no average, which avoids dividing by zero.
    EXPECT_FALSE(t.AverageSeconds());
    t.Add(100);
    // The best time comes in the middle, so keeping just the first or the last would fail. The
    // average is 240 / 3 = 80.
    t.Add(50);
    t.Add(90);
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.bestSeconds, 50);
    EXPECT_DOUBLE_EQ(*t.AverageSeconds(), 80);
}

TEST(Achievements, EachUnlocksWhenItsRuleIsMetAndOnlyOnce) {
    PlayerProgress p;
    AchievementFacts facts;
    EXPECT_TRUE(Achievements::Due(p, facts).empty());

    p.wordsFound = 1;
    p.times["normal"].Add(200);
    // Challenge sits exactly on its threshold of 10 and quiz one below, so only the challenge
    // achievement is due.
    facts.challengeLevelReached = 10;
    facts.quizLevelReached = 9;
    EXPECT_EQ(Achievements::Due(p, facts),
              (std::vector<std::string_view>{"first_word", "classic_normal", "challenge_10"}));
    // The due list is worked out once, before the loop, so unlocking inside it does not disturb
    // the walk.
    for (std::string_view id : Achievements::Due(p, facts))
        EXPECT_TRUE(p.Unlock(id, D("2026-12-25")));
    EXPECT_FALSE(p.Unlock("first_word", D("2026-12-26")));
    EXPECT_EQ(p.achievements.at("first_word"), D("2026-12-25"));

    p.wordsFound = 1000;
    // The three achievements unlocked above still meet their rules but must not come up again. The
    // days give a run of three and then, after a gap, a single one; the streak achievement is due
    // although the latest run is only one day long.
    facts = {30, 30};
    for (const char* day : {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-05"})
        p.RecordDailySolved(D(day), {60, 9});
    EXPECT_EQ(
        Achievements::Due(p, facts),
        (std::vector<std::string_view>{"challenge_20", "challenge_30", "quiz_10", "quiz_20",
                                       "quiz_30", "daily_streak_3", "words_100", "words_1000"}));
    // Unlocked achievements are looked up by id, so two rules with the same id would share one
    // entry.
    std::set<std::string_view> ids;
    for (const AchievementRule& r : Achievements::kRules) EXPECT_TRUE(ids.insert(r.id).second);
}

}  // namespace
}  // namespace lexora
