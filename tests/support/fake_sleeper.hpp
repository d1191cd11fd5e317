#pragma once
// Waiting for tests: no real time passes; the fake clock moves on by the time slept (in whole
// hundredths of a second, the clock's unit; the rest is carried to the next sleep).

#include "platform/sleeper.hpp"
#include "support/fake_clock.hpp"

#include <vector>

namespace vt::test {

class FakeSleeper : public Sleeper {
public:
    explicit FakeSleeper(FakeClock& clock)
        : m_clock(clock) {}

    void sleep(std::chrono::milliseconds duration) override {
        m_sleeps.push_back(duration);
        m_carriedMilliseconds += duration.count();
        m_clock.advance(static_cast<TimeOfDay>(m_carriedMilliseconds / 10));
        m_carriedMilliseconds %= 10;
    }
    // Every sleep, in order.
    const std::vector<std::chrono::milliseconds>& sleeps() const { return m_sleeps; }
    // The whole time slept.
    std::chrono::milliseconds total() const {
        std::chrono::milliseconds sum{0};
        for (const auto duration : m_sleeps) {
            sum += duration;
        }
        return sum;
    }

private:
    FakeClock& m_clock;
    long long m_carriedMilliseconds = 0;
    std::vector<std::chrono::milliseconds> m_sleeps;
};

} // namespace vt::test
