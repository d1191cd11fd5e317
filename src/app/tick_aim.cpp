#include "app/tick_aim.hpp"

namespace vt {

TickAim::Wake TickAim::wake() {
    using namespace std::chrono;
    const auto now = m_clock.instant();
    const auto second = floor<seconds>(now);
    Wake result;
    if (m_lastTicked != second) {
        m_lastTicked = second;
        result.tick = true;
    }
    // Rounded up: a sleep cut short by rounding would wake the timer before the second.
    result.sleep = ceil<milliseconds>(second + seconds{1} + kMargin - now);
    return result;
}

} // namespace vt
