/*
 * Tests the day-number calendar against std::chrono's civil calendar. MakeDate turns a month, day
 * and year into a DayNumber counted from day 0, 28 December 1800. DAY, MONTH, YEAR and Weekday
 * take a number back apart, and parts out of range roll into neighbouring months and years.
 * FIXDATE carries excess time into later days, and COMPAREDATE and COMPAREDATEMINUTE order
 * date-and-time pairs.
 */
#include "core/calendar.hpp"

#include <chrono>
#include <gtest/gtest.h>

namespace vt {
namespace {

using namespace std::chrono;

TEST(Calendar, AgreesWithTheCivilCalendarFrom1801To2099) {
    const sys_days first = 1801y / January / 1;
    const sys_days last = 2099y / December / 31;
    // 1 January 1801 is day 4, four days after day 0.
    DayNumber date = 4; // 1 January 1801
    // The day number advances together with the chrono day, so each day in the range must be
    // exactly one greater than the day before.
    for (sys_days day = first; day <= last; day += days{1}, ++date) {
        const year_month_day ymd{day};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        ASSERT_EQ(MakeDate(m, d, y), date) << y << "-" << m << "-" << d;
        ASSERT_EQ(DAY(date), d) << date;
        ASSERT_EQ(MONTH(date), m) << date;
        ASSERT_EQ(YEAR(date), y) << date;
        // c_encoding numbers Sunday as 0 through Saturday as 6, the same range Weekday is expected
        // to use.
        ASSERT_EQ(Weekday(date), static_cast<int>(weekday{day}.c_encoding())) << date;
        if (d == 1) {
            // The month length is checked once per month, on its first day, against chrono's last
            // day of that month.
            const auto lastDay = year_month_day_last{ymd.year(), month_day_last{ymd.month()}};
            ASSERT_EQ(DaysInMonth(m, y), static_cast<int>(static_cast<unsigned>(lastDay.day())));
        }
    }
}

struct CountingOn {
    int month, day, year; // as given
    int wantMonth, wantDay, wantYear;
};

class CalendarCountsOn : public testing::TestWithParam<CountingOn> {};

TEST_P(CalendarCountsOn, OutOfRangePartsRollIntoTheNeighbouringMonthOrYear) {
    const auto& c = GetParam();
    const DayNumber date = MakeDate(c.month, c.day, c.year);
    EXPECT_EQ(MONTH(date), c.wantMonth);
    EXPECT_EQ(DAY(date), c.wantDay);
    EXPECT_EQ(YEAR(date), c.wantYear);
}

// Month 25 of 2000 is 12 × 2 + 1, which is January 2002. Day 0 is the last day of the previous
// month. Month -13 of 2003 counts back through month 0 (December 2002) and month -12 (December
// 2001) to November 2001.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarCountsOn,
    testing::Values(CountingOn{13, 1, 2003, 1, 1, 2004},    // month 13
                    CountingOn{25, 10, 2000, 1, 10, 2002},  // two years on
                    CountingOn{1, 0, 2003, 12, 31, 2002},   // day 0 of January
                    CountingOn{3, 0, 2004, 2, 29, 2004},    // day 0 of a leap March
                    CountingOn{4, 31, 2003, 5, 1, 2003},    // 31 April
                    CountingOn{2, 29, 2003, 3, 1, 2003},    // 29 February, common year
                    CountingOn{2, 29, 2004, 2, 29, 2004},   // 29 February, leap year
                    CountingOn{2, 29, 1900, 3, 1, 1900},    // 1900 was not a leap year
                    CountingOn{0, 15, 2003, 12, 15, 2002},  // month 0
                    CountingOn{-1, 15, 2003, 11, 15, 2002}, // negative month
                    CountingOn{-13, 1, 2003, 11, 1, 2001}, CountingOn{12, 32, 1999, 1, 1, 2000}));

TEST(Calendar, DaysBeforeTheEpochKeepANonNegativeWeekday) {
    // Day 0 (28 December 1800) was a Sunday, the day before it a Saturday.
    EXPECT_EQ(MakeDate(12, 28, 1800), 0);
    EXPECT_EQ(Weekday(0), 0);
    EXPECT_EQ(MakeDate(12, 27, 1800), -1);
    // Before day 0 the weekday stays in the range 0 to 6: day -1 is 6 rather than -1, and day -7
    // is Sunday again.
    EXPECT_EQ(Weekday(-1), 6);
    EXPECT_EQ(Weekday(-7), 0);
}

struct FixCase {
    DayNumber date;
    TimeOfDay time;
    DayNumber wantDate;
    TimeOfDay wantTime;
};

TEST(FixDate, RollsExcessTimeIntoFollowingDays) {
    // A day's times run from 1 to kEndOfDay. The cases fit adding (time - 1) / kEndOfDay days and
    // keeping (time - 1) % kEndOfDay + 1 as the time. For example, 3 × kEndOfDay + 500 gives day
    // 103 at 500.
    const FixCase cases[] = {
        {100, 1, 100, 1},
        {100, kEndOfDay, 100, kEndOfDay}, // the last value of a day stays
        {100, kEndOfDay + 1, 101, 1},
        {100, 2 * kEndOfDay, 101, kEndOfDay},
        {100, 3 * kEndOfDay + 500, 103, 500},
        {100, 40 * kEndOfDay + kOneHour + 1, 140, kOneHour + 1},
    };
    for (const auto& c : cases) {
        const Moment fixed = FIXDATE(c.date, c.time);
        EXPECT_EQ(fixed.date, c.wantDate) << c.time;
        EXPECT_EQ(fixed.time, c.wantTime) << c.time;
    }
}

struct CompareCase {
    DayNumber date1;
    TimeOfDay time1;
    DayNumber date2;
    TimeOfDay time2;
    int exact;
    int toMinute;
};

TEST(CompareDate, ComparesMomentsExactlyAndToTheMinute) {
    // Times count hundredths of a second with midnight at 1, so this value is 09:30:00.00, and
    // 6000 more is one minute later.
    constexpr TimeOfDay t0930 = 9 * kOneHour + 30 * kOneMinute + 1;
    // Both functions return -1, 0 or 1. The minute form ignores seconds and hundredths within the
    // same minute, and a time of 0, meaning no time, sorts before midnight.
    const CompareCase cases[] = {
        {200, 1, 100, kEndOfDay, 1, 1}, // the later date wins over any time
        {100, kEndOfDay, 200, 1, -1, -1},
        {100, t0930, 100, t0930, 0, 0},
        {100, t0930 + 1, 100, t0930, 1, 0},    // a hundredth later, same minute
        {100, t0930 + 5999, 100, t0930, 1, 0}, // 09:30:59.99
        {100, t0930 + 6000, 100, t0930, 1, 1}, // 09:31:00.00
        {100, t0930 - 1, 100, t0930, -1, -1},  // 09:29:59.99
        {100, 0, 100, 1, -1, -1},              // no time sorts before midnight
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COMPAREDATE(c.date1, c.time1, c.date2, c.time2), c.exact)
            << c.date1 << " " << c.time1 << " / " << c.date2 << " " << c.time2;
        EXPECT_EQ(COMPAREDATEMINUTE(c.date1, c.time1, c.date2, c.time2), c.toMinute)
            << c.date1 << " " << c.time1 << " / " << c.date2 << " " << c.time2;
    }
}

} // namespace
} // namespace vt
