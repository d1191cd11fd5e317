/*
 * Converts between day numbers and civil dates by shifting chrono's count of days since 1 January
 * 1970 by a fixed offset, so that 1 January 1801 is day 4; year_month_day splits a day number back
 * into its parts. The comparisons order by date, then by time.
 */
#include "core/calendar.hpp"

#include <chrono>

namespace vt {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Day number 4 is 1 January 1801.
constexpr int kFirstJanuary1801 = 4;

constexpr int daysSinceEpoch(int y, int m, int d) {
    return static_cast<int>(sys_days{
        year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}}
                                .time_since_epoch()
                                .count());
}

// A constant, so that a static initialiser elsewhere that builds a date never sees it unset.
constexpr int kEpochOffset = kFirstJanuary1801 - daysSinceEpoch(1801, 1, 1);

year_month_day civil(DayNumber date) {
    return year_month_day{sys_days{std::chrono::days{date - kEpochOffset}}};
}

// Division rounded towards minus infinity: floorDiv(-1, 12) is -1, where -1 / 12 is 0.
int floorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

DayNumber MakeDate(int m, int d, int y) {
    const int monthIndex = m - 1;
    // Month 0 gives index -1 and carry -1, so December of the year before; month 13 gives carry 1,
    // so January after. The day is added to the 1st, so day 0 is the day before it.
    const int carryYears = floorDiv(monthIndex, 12);
    y += carryYears;
    m = monthIndex - carryYears * 12 + 1;
    return daysSinceEpoch(y, m, 1) + kEpochOffset + (d - 1);
}

int DAY(DayNumber date) {
    return static_cast<int>(static_cast<unsigned>(civil(date).day()));
}

int MONTH(DayNumber date) {
    return static_cast<int>(static_cast<unsigned>(civil(date).month()));
}

int YEAR(DayNumber date) {
    return static_cast<int>(civil(date).year());
}

int Weekday(DayNumber date) {
    // Shifted into 0..6, so a negative day number still gives a weekday.
    return ((date % 7) + 7) % 7;
}

int DaysInMonth(int m, int y) {
    return MakeDate(m + 1, 1, y) - MakeDate(m, 1, y);
}

Moment FIXDATE(DayNumber date, TimeOfDay time) {
    // Time kEndOfDay + 1 gives one more day and time 1 (00:00:00.00); times up to kEndOfDay, 0
    // included, are kept.
    if (time > kEndOfDay) {
        const int days = (time - 1) / kEndOfDay;
        date += days;
        time -= days * kEndOfDay;
    }
    return {date, time};
}

int COMPAREDATE(DayNumber date1, TimeOfDay time1, DayNumber date2, TimeOfDay time2) {
    if (date1 != date2) {
        return date1 > date2 ? 1 : -1;
    }
    if (time1 != time2) {
        return time1 > time2 ? 1 : -1;
    }
    return 0;
}

int COMPAREDATEMINUTE(DayNumber date1, TimeOfDay time1, DayNumber date2, TimeOfDay time2) {
    // Times are hundredths plus one: (t - 1) / 6000 is the minute of the day.
    const auto minute = [](TimeOfDay t) { return t > 0 ? (t - 1) / kOneMinute : -1; };
    // No time (0) maps to minute -1, so it compares before 00:00 on the same date.
    return COMPAREDATE(date1, minute(time1), date2, minute(time2));
}

} // namespace vt
