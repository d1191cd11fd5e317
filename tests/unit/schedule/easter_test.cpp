/*
 * Tests EasterDate against a handful of fixed years and against a second computation for every
 * year from 1801 to 2099. It also checks that each result falls on Weekday 0, a Sunday.
 */
#include "core/calendar.hpp"
#include "schedule/easter.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Easter by the anonymous Gregorian algorithm (Meeus/Jones/Butcher), a different computation
// from the one under test.
DayNumber meeusEaster(int year) {
    // a, b and c split the year into its place in the 19-year cycle, its century and its year
    // within the century. The later terms are built from these three.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Month and day come from one sum, h + l - 7m + 114: its quotient by 31 is the month, 3 or 4,
    // and its remainder plus one is the day.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return MakeDate(month, day, year);
}

TEST(EasterDateTest, KnownYears) {
    EXPECT_EQ(EasterDate(2027), MakeDate(3, 28, 2027));
    EXPECT_EQ(EasterDate(2028), MakeDate(4, 16, 2028));
    EXPECT_EQ(EasterDate(2029), MakeDate(4, 1, 2029));
    EXPECT_EQ(EasterDate(2038), MakeDate(4, 25, 2038));
    // 22 March is the earliest Easter can fall, so this year checks the lower edge.
    EXPECT_EQ(EasterDate(1818), MakeDate(3, 22, 1818)); // the earliest possible date
}

TEST(EasterDateTest, AgreesWithAnIndependentComputationFrom1801To2099) {
    for (int year = 1801; year <= 2099; ++year) {
        const DayNumber easter = EasterDate(year);
        ASSERT_EQ(easter, meeusEaster(year)) << year;
        ASSERT_EQ(Weekday(easter), 0) << year;
    }
}

} // namespace
} // namespace vt
