#pragma once
// "Now" and "today": the only way the program learns the time.

#include "core/day_number.hpp"

namespace vt {

class Clock {
public:
    virtual ~Clock() = default;
    // Today's day number (local time).
    virtual DayNumber today() const = 0;
    // The local time of day, in hundredths of a second plus one.
    virtual TimeOfDay now() const = 0;
};

} // namespace vt
