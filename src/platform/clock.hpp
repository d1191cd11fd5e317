#pragma once
// "Now" and "today": the only way the program learns the time.

#include "core/day_number.hpp"

#include <chrono>

namespace vt {

class Clock {
public:
    virtual ~Clock() = default;
    // Today's day number (local time).
    virtual DayNumber today() const = 0;
    // The local time of day, in hundredths of a second plus one.
    virtual TimeOfDay now() const = 0;
    // The current instant to the millisecond or better, for timing (today() and now() are its
    // local date and time).
    virtual std::chrono::system_clock::time_point instant() const = 0;
};

} // namespace vt
