#pragma once
// When the heartbeat ticks: just after each whole second of the wall clock, aimed again at every
// wake-up, so that a timer's drift and a machine that was suspended do not carry over, a task due
// at a minute is found in the first milliseconds of that minute, and the clock the frame shows
// neither skips nor repeats a second. The frame's timer only sleeps for the time it is told.

#include "platform/clock.hpp"

#include <chrono>
#include <optional>

namespace vt {

class TickAim {
public:
    // How long after the whole second a tick is aimed, so that a timer rounding its sleep and a
    // wall clock slewed by time synchronisation still wake it once the second has begun.
    static constexpr std::chrono::milliseconds kMargin{5};

    // What one wake-up decides.
    struct Wake {
        bool tick = false;                 // a second has begun since the last tick: tick now
        std::chrono::milliseconds sleep{}; // how long until the next wake-up
    };

    // Aims by `clock`.
    explicit TickAim(const Clock& clock)
        : m_clock(clock) {}

    // The timer woke (or the frame started): from one reading of the clock, whether to tick now
    // and how long to sleep. A wake-up in the second that already ticked (a timer that woke
    // early) only sleeps again; a wake-up in any other second, later or earlier (the clock was
    // set back), ticks.
    Wake wake();

private:
    const Clock& m_clock;
    std::optional<std::chrono::sys_seconds> m_lastTicked;
};

} // namespace vt
