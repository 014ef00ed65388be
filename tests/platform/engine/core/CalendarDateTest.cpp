/*
 * Pins down the calendar date type: which texts parse, how day numbers map to dates and back, and
 * how the local date depends on the time zone. Dates run from 1970-01-01, day 0, to 9999-12-31,
 * and most checks go through Parse and compare the text form or the day number.
 */
#include "platform/engine/core/CalendarDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace lexora {
namespace {

TEST(CalendarDate, ParsesOnlyRealDaysWrittenInFull) {
    // Century years are leap years only when divisible by 400, so 2000-02-29 parses and 2100-02-29
    // does not. A text that parses must also print back unchanged.
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"2026-12-25", true},   {"2028-02-29", true},  {"2000-02-29", true},
        {"1970-01-01", true},   {"9999-12-31", true},  {"2100-02-29", false},
        {"2026-02-29", false},  {"2026-04-31", false}, {"2026-13-01", false},
        {"2026-00-10", false},  {"2026-01-00", false}, {"1969-12-31", false},
        {"2026-1-05", false},   {"2026/01/05", false}, {" 2026-01-05", false},
        {"2026-01-05 ", false}, {"+026-01-05", false}, {"", false},
    };
    for (const Case& c : cases) {
        const auto d = CalendarDate::Parse(c.text);
        EXPECT_EQ(d.has_value(), c.ok) << c.text;
        if (d) {
            EXPECT_EQ(d->ToString(), c.text);
        }
    }
}

TEST(CalendarDate, DaysCountAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(CalendarDate().ToString(), "1970-01-01");
    // 30 years of 365 days, 7 leap days from 1972 to 1996, and 31 + 29 days of January and
    // February 2000: 10950 + 7 + 60 = 11017.
    EXPECT_EQ(CalendarDate::Parse("2000-03-01")->Days(), 11017);
    struct Step {
        const char* from;
        int days;
        const char* to;
    };
    // The last two steps would leave the supported range, and AddDays stays at the first or last
    // day instead.
    for (const Step& s :
         {Step{"2026-12-31", 1, "2027-01-01"}, Step{"2028-02-28", 1, "2028-02-29"},
          Step{"2028-03-01", -1, "2028-02-29"}, Step{"2027-03-01", -1, "2027-02-28"},
          Step{"2026-01-31", 30, "2026-03-02"}, Step{"1970-01-01", -5, "1970-01-01"},
          Step{"9999-12-31", 1, "9999-12-31"}})
        EXPECT_EQ(CalendarDate::Parse(s.from)->AddDays(s.days).ToString(), s.to) << s.from;
    // Every day of four centuries, there and back.
    const auto start = CalendarDate::Parse("1999-01-01")->Days();
    // 146097 days are 400 * 365 + 97, one full cycle of the leap year rule.
    for (std::int64_t d = start; d < start + 146097; ++d) {
        const auto date = CalendarDate::FromDays(d);
        ASSERT_TRUE(date);
        ASSERT_EQ(date->Days(), d);
        ASSERT_EQ(CalendarDate::FromYmd(date->Year(), date->Month(), date->Day()), date);
    }
    // Unlike AddDays, FromDays gives no date for a day out of range.
    EXPECT_FALSE(CalendarDate::FromDays(-1));
    EXPECT_EQ(CalendarDate::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(CalendarDate::DaysInMonth(1900 + 200, 2), 28);
    EXPECT_EQ(CalendarDate::Parse("2026-12-25")->Weekday(), 4);  // a Friday
    EXPECT_EQ(CalendarDate::Parse("2026-12-28")->Weekday(), 0);  // a Monday
    EXPECT_EQ(CalendarDate::Parse("2026-12-25")->FirstOfMonth().ToString(), "2026-12-01");
}

TEST(CalendarDate, TheLocalDateFollowsTheTimeZone) {
    const char* saved = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid after setenv.
    const std::string old = saved ? saved : "";
    // 2026-12-25 23:30 UTC.
    const double ms =
        (static_cast<double>(CalendarDate::Parse("2026-12-25")->Days()) * 86400 + 23.5 * 3600) *
        1000;
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(CalendarDate::LocalFromMilliseconds(ms).ToString(), "2026-12-25");
    // In a POSIX TZ value the offset is what must be added to local time to get UTC, so east is
    // negative. 23:30 plus nine hours is 08:30 the next day.
    setenv("TZ", "JST-9", 1);  // nine hours east: already the 26th
    tzset();
    EXPECT_EQ(CalendarDate::LocalFromMilliseconds(ms).ToString(), "2026-12-26");
    // The zone belongs to the whole process, so it is put back for later tests; a variable that
    // was unset is removed, as an empty one is not the same thing.
    if (saved)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace lexora
