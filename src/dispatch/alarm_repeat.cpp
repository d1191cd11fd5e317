/*
 * Times the repeats of an open message window's alarm: the constructor plans the first moment and
 * the end, and due moves them on at each check.
 */
#include "dispatch/alarm_repeat.hpp"

#include <algorithm>

namespace vt {
namespace {

// Longer spans than a week are held to a week, so the arithmetic in hundredths cannot overflow.
constexpr std::int32_t kLongestIntervalSeconds = 7 * 24 * 60 * 60;
constexpr std::int32_t kLongestAlarmMinutes = 7 * 24 * 60;

} // namespace

AlarmRepeat::AlarmRepeat(std::int32_t intervalSeconds, std::int32_t maxMinutes, DayNumber today,
                         TimeOfDay now) {
    if (intervalSeconds <= 0) {
        return;
    }
    m_interval = std::min(intervalSeconds, kLongestIntervalSeconds) * kOneSecond;
    m_next = FIXDATE(today, now + m_interval);
    if (maxMinutes > 0) {
        m_end = FIXDATE(today, now + std::min(maxMinutes, kLongestAlarmMinutes) * kOneMinute);
    }
}

bool AlarmRepeat::due(DayNumber today, TimeOfDay now) {
    if (!active() || COMPAREDATE(today, now, m_next.date, m_next.time) <= 0) {
        return false;
    }
    if (m_end.date != kNoDate && COMPAREDATE(today, now, m_end.date, m_end.time) > 0) {
        m_next = {};
        return false;
    }
    // The next moment is taken from now, not from the planned one, so missed checks do not pile
    // up.
    m_next = FIXDATE(today, now + m_interval);
    return true;
}

} // namespace vt
