#pragma once
// The spans a task list's snooze pop-up offers, and how long each is.

#include "core/day_number.hpp"

namespace vt {

enum class SnoozeSpan { FiveMinutes, TenMinutes, ThirtyMinutes, OneHour, TwoHours, ThreeHours };

// The length of `span` in hundredths of a second.
constexpr TimeOfDay SnoozeLength(SnoozeSpan span) {
    switch (span) {
    case SnoozeSpan::FiveMinutes:
        return 30000;
    case SnoozeSpan::TenMinutes:
        return 60000;
    case SnoozeSpan::ThirtyMinutes:
        return 180000;
    case SnoozeSpan::OneHour:
        return 360000;
    case SnoozeSpan::TwoHours:
        return 720000;
    case SnoozeSpan::ThreeHours:
        return 1080000;
    }
    return 0;
}

} // namespace vt
