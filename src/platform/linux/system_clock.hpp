#pragma once
// The real clock: the local date and time of the machine, as the time-zone settings give them.

#include "core/calendar.hpp"
#include "platform/clock.hpp"

#include <chrono>

namespace vt {

class SystemClock : public Clock {
public:
    // Today's day number in local time.
    DayNumber today() const override;
    // The local time of day, in hundredths of a second plus one.
    TimeOfDay now() const override;
    // The system clock's instant.
    std::chrono::system_clock::time_point instant() const override;

    // The local date and time of this instant, both from one reading of the system clock.
    Moment current() const;

    // The local date and time of `instant` (hundredths truncated, a leap second held at :59).
    static Moment momentAt(std::chrono::system_clock::time_point instant);
};

} // namespace vt
