#pragma once
// A clock that shows the day and time a test sets, and moves only when the test moves it.

#include "core/calendar.hpp"
#include "core/day_number.hpp"
#include "platform/clock.hpp"

#include <chrono>

namespace vt::test {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    FakeClock(DayNumber today, TimeOfDay now)
        : m_today(today)
        , m_now(now) {}

    DayNumber today() const override { return m_today; }
    TimeOfDay now() const override { return m_now; }
    // The fake world has no time zones: its instant is its date and time taken as UTC.
    std::chrono::system_clock::time_point instant() const override {
        using namespace std::chrono;
        return sys_days{days{m_today - MakeDate(1, 1, 1970)}} +
               milliseconds{(m_now - 1) * kMillisecondsPerHundredth + m_milliseconds};
    }

    // Sets today and the time of day (at the start of its hundredth).
    void set(DayNumber today, TimeOfDay now) {
        m_today = today;
        m_now = now;
        m_milliseconds = 0;
    }
    void setToday(DayNumber today) { m_today = today; }
    void setNow(TimeOfDay now) {
        m_now = now;
        m_milliseconds = 0;
    }

    // Moves the clock forward by `hundredths` of a second, rolling past midnight into the
    // following days.
    void advance(TimeOfDay hundredths) {
        const Moment moved = FIXDATE(m_today, m_now + hundredths);
        m_today = moved.date;
        m_now = moved.time;
    }

    // Moves the clock forward by `milliseconds`, rolling past midnight into the following days.
    void advanceMilliseconds(long long milliseconds) {
        constexpr long long kMillisecondsPerDay = 86'400'000;
        const long long total = (m_now - 1) * static_cast<long long>(kMillisecondsPerHundredth) +
                                m_milliseconds + milliseconds;
        m_today += static_cast<DayNumber>(total / kMillisecondsPerDay);
        const long long ofDay = total % kMillisecondsPerDay;
        m_now = static_cast<TimeOfDay>(ofDay / kMillisecondsPerHundredth) + 1;
        m_milliseconds = static_cast<int>(ofDay % kMillisecondsPerHundredth);
    }

private:
    static constexpr int kMillisecondsPerHundredth = 10;

    DayNumber m_today = MakeDate(10, 31, 1999);
    TimeOfDay m_now = 12 * kOneHour + 1;
    int m_milliseconds = 0; // into the current hundredth
};

} // namespace vt::test
