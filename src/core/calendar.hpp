#pragma once
// Day numbers built from and taken apart into month, day and year; moments compared.

#include "core/day_number.hpp"

namespace vt {

// The day number of month/day/year. Out-of-range parts count on: month 13 is January of the
// next year, day 0 the last day of the previous month, 31 April is 1 May.
DayNumber MakeDate(int month, int day, int year);

int DAY(DayNumber date);   // 1..31
int MONTH(DayNumber date); // 1..12
int YEAR(DayNumber date);

// 0 = Sunday ... 6 = Saturday (day number modulo 7, taken non-negative).
int Weekday(DayNumber date);

// Days in the month of `year`.
int DaysInMonth(int month, int year);

// A date and time that form one moment.
struct Moment {
    DayNumber date = kNoDate;
    TimeOfDay time = kNoTime;
};

// Rolls a time above the end of the day into the following days, so the pair is a valid moment.
Moment FIXDATE(DayNumber date, TimeOfDay time);

// 1 when the first moment is later, 0 when equal, -1 when earlier.
int COMPAREDATE(DayNumber date1, TimeOfDay time1, DayNumber date2, TimeOfDay time2);

// As COMPAREDATE, to the minute (hundredths and seconds are ignored).
int COMPAREDATEMINUTE(DayNumber date1, TimeOfDay time1, DayNumber date2, TimeOfDay time2);

} // namespace vt
