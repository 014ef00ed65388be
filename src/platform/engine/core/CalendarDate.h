// A day of the civil (proleptic Gregorian) calendar, with no time of day and no time zone: what a
// player means by "today". The daily board, streaks and unlock dates are kept in these.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexora {

class CalendarDate {
  public:
    // The range the game reads and writes; anything outside is a damaged value, not a date.
    static constexpr int kMinYear = 1970;
    static constexpr int kMaxYear = 9999;

    // 1970-01-01.
    constexpr CalendarDate() = default;

    // Null unless year, month and day name a real day in [kMinYear, kMaxYear].
    static std::optional<CalendarDate> FromYmd(int year, int month, int day);
    // Exactly "YYYY-MM-DD" (four, two and two digits); null for anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01; null outside the range.
    static std::optional<CalendarDate> FromDays(std::int64_t days);
    // The local date of a moment given in milliseconds since 1970-01-01 UTC, in the process's
    // time zone.
    static CalendarDate LocalFromMilliseconds(double ms);

    int Year() const { return year; }
    int Month() const { return month; }  // 1..12
    int Day() const { return day; }      // 1..31
    std::int64_t Days() const;           // since 1970-01-01
    // 0 Monday .. 6 Sunday.
    int Weekday() const;
    // "YYYY-MM-DD".
    std::string ToString() const;
    // Yesterday (-1), tomorrow (+1); clamped to the range.
    CalendarDate AddDays(std::int64_t n) const;
    // The first day of this date's month.
    CalendarDate FirstOfMonth() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    auto operator<=>(const CalendarDate&) const = default;

  private:
    constexpr CalendarDate(int y, int m, int d) : year(y), month(m), day(d) {}
    int year = 1970;
    int month = 1;
    int day = 1;
};

}  // namespace lexora
