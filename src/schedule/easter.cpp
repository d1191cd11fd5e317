#include "schedule/easter.hpp"

#include "core/calendar.hpp"

namespace vt {
namespace {

int floorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int floorMod(int a, int b) {
    return a - floorDiv(a, b) * b;
}

} // namespace

DayNumber EasterDate(int year) {
    const int golden = floorMod(year, 19) + 1;
    const int century = floorDiv(year, 100) + 1;
    // Years divisible by 100 but not by 400 that are not leap years, and the moon's correction.
    const int skippedLeapYears = floorDiv(3 * century, 4) - 12;
    const int moonCorrection = floorDiv(8 * century + 5, 25) - 5;
    // March ((-d) mod 7) is a Sunday.
    const int sunday = floorDiv(5 * year, 4) - skippedLeapYears - 10;
    int epact = floorMod(11 * golden + 20 + moonCorrection - skippedLeapYears, 30);
    if ((epact == 25 && golden > 11) || epact == 24) {
        ++epact;
    }
    // The calendar full moon, as a day of March.
    int day = 44 - epact;
    if (day < 21) {
        day += 30;
    }
    day = day + 7 - floorMod(sunday + day, 7);
    return day > 31 ? MakeDate(4, day - 31, year) : MakeDate(3, day, year);
}

} // namespace vt
