/*
 * Turns dates into day counts and back, so arithmetic and weekdays work on one integer, with
 * 1970-01-01 as 0. Parse and LocalFromMilliseconds build their dates through FromYmd, which
 * refuses unreal days. AddDays clamps its count, then goes through FromDays.
 */
#include "platform/engine/core/CalendarDate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace lexora {
namespace {

// Days from 1970-01-01 to y-m-d, for any y (the civil-from-days pair below inverts it).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years here start on 1 March, which puts the leap day last; January and February count with
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March is 0, 1 January 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. Day 1460, a 29 February, gives 1459 / 365 = 3; a
    // plain division would give 4, the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

const std::int64_t kMinDays = 0;
const std::int64_t kMaxDays = DaysFromCivil(CalendarDate::kMaxYear, 12, 31);

}  // namespace

bool CalendarDate::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int CalendarDate::DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

std::optional<CalendarDate> CalendarDate::FromYmd(int y, int m, int d) {
    if (y < kMinYear || y > kMaxYear || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return std::nullopt;
    return CalendarDate(y, m, d);
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view s) {
    // The size test comes first, so the fixed positions below exist.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    auto number = [&](size_t at, size_t n, int& out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) return std::nullopt;
    return FromYmd(y, m, d);
}

std::optional<CalendarDate> CalendarDate::FromDays(std::int64_t days) {
    if (days < kMinDays || days > kMaxDays) return std::nullopt;
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    return CalendarDate(y, m, d);
}

CalendarDate CalendarDate::LocalFromMilliseconds(double ms) {
    // Floor puts -1 ms in second -1, where a cast alone would give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(ms / 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    return FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(CalendarDate());
}

std::int64_t CalendarDate::Days() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int CalendarDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>((Days() % 7 + 7 + 3) % 7);
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

CalendarDate CalendarDate::AddDays(std::int64_t n) const {
    // The clamp keeps the count within what FromDays accepts, so its result can be dereferenced.
    return *FromDays(std::clamp(Days() + n, kMinDays, kMaxDays));
}

CalendarDate CalendarDate::FirstOfMonth() const {
    return CalendarDate(year, month, 1);
}

}  // namespace lexora
