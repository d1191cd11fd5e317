#pragma once
// The alarm repeat of an open message window: the alarm sounds again every RepeatAlarmInterval
// seconds until MaxAlarmTime minutes have passed since the window opened (0 = no end).

#include "core/calendar.hpp"

#include <cstdint>

namespace vt {

class AlarmRepeat {
public:
    // The repeat of a window opened at `today`/`now`: nothing repeats when `intervalSeconds` is
    // 0 or less; no end when `maxMinutes` is 0 or less.
    AlarmRepeat(std::int32_t intervalSeconds, std::int32_t maxMinutes, DayNumber today,
                TimeOfDay now);

    // The window's once-a-second check at `today`/`now`: once the next alarm moment has passed,
    // returns true (sound the alarm) and sets the next moment one interval from now, unless the
    // end has passed too, which stops the repeat for good. False otherwise.
    bool due(DayNumber today, TimeOfDay now);

    // Whether the alarm will still sound again.
    bool active() const { return m_next.date != kNoDate; }
    // The next alarm moment (no date: none) and the end of repeating (no date: no end).
    Moment next() const { return m_next; }
    Moment end() const { return m_end; }

private:
    TimeOfDay m_interval = 0;
    Moment m_next;
    Moment m_end;
};

} // namespace vt
