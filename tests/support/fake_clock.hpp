#pragma once
// A clock that shows the day and time a test sets, and moves only when the test moves it.

#include "core/calendar.hpp"
#include "core/day_number.hpp"
#include "platform/clock.hpp"

namespace vt::test {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    FakeClock(DayNumber today, TimeOfDay now)
        : m_today(today)
        , m_now(now) {}

    DayNumber today() const override { return m_today; }
    TimeOfDay now() const override { return m_now; }

    // Sets today and the time of day.
    void set(DayNumber today, TimeOfDay now) {
        m_today = today;
        m_now = now;
    }
    void setToday(DayNumber today) { m_today = today; }
    void setNow(TimeOfDay now) { m_now = now; }

    // Moves the clock forward by `hundredths` of a second, rolling past midnight into the
    // following days.
    void advance(TimeOfDay hundredths) {
        const Moment moved = FIXDATE(m_today, m_now + hundredths);
        m_today = moved.date;
        m_now = moved.time;
    }

private:
    DayNumber m_today = MakeDate(10, 31, 1999);
    TimeOfDay m_now = 12 * kOneHour + 1;
};

} // namespace vt::test
