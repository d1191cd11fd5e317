#pragma once
// The date of Easter Sunday.

#include "core/day_number.hpp"

namespace vt {

// Easter Sunday of `year` in the Gregorian calendar (Knuth's Algorithm E).
DayNumber EasterDate(int year);

} // namespace vt
