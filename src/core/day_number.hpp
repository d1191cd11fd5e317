#pragma once
// The two encodings every date and time of the program uses.

#include <cstdint>

namespace vt {

// Days counted from 28 December 1800: day 4 is 1 January 1801; 0 means "no date".
// Weekday = day number modulo 7, 0 = Sunday.
using DayNumber = std::int32_t;

// Hundredths of a second since midnight, plus one: 1 is 00:00:00.00; 0 means "no time".
using TimeOfDay = std::int32_t;

inline constexpr DayNumber kNoDate = 0;
inline constexpr TimeOfDay kNoTime = 0;
inline constexpr TimeOfDay kOneSecond = 100;
inline constexpr TimeOfDay kOneMinute = 6000;
inline constexpr TimeOfDay kOneHour = 360000;
// The last value of a day; FIXDATE rolls anything above it into the next day.
inline constexpr TimeOfDay kEndOfDay = 8640000;

} // namespace vt
