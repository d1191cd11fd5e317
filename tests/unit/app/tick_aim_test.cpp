/*
 * Tests TickAim, which on each timer wake decides whether the current clock second still needs a
 * tick, and how long to sleep so that the next wake lands kMargin into the following second. It
 * remembers which second it last ticked. An early wake inside that second therefore only sleeps
 * again, while a wake in any other second, whether later after a suspend or earlier after the
 * clock was set back, ticks at once. The last test drives fast, slow and late timers against the
 * fake clock.
 */
#include "app/tick_aim.hpp"
#include "support/fake_clock.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

class TickAimTest : public ::testing::Test {
protected:
    // Milliseconds into the clock's current second.
    milliseconds intoSecond() const {
        const auto now = clock.instant();
        // Subtracting the start of the second leaves the fraction. The fixture clock starts at
        // exactly 10:00:00.00, so after advancing 300 ms this gives 300 ms.
        return duration_cast<milliseconds>(now - floor<seconds>(now));
    }
    sys_seconds second() const { return floor<seconds>(clock.instant()); }

    test::FakeClock clock{MakeDate(3, 1, 2027), 10 * kOneHour + 1};
    TickAim aim{clock};
};

TEST_F(TickAimTest, FirstWakeTicksAndAimsJustAfterTheNextSecond) {
    clock.advanceMilliseconds(300);
    const auto wake = aim.wake();
    EXPECT_TRUE(wake.tick);
    // At 300 ms into the second, 700 ms remain to the next boundary, and the margin is added on
    // top.
    EXPECT_EQ(wake.sleep, 700ms + TickAim::kMargin);
}

TEST_F(TickAimTest, TimerThatWokeEarlyInTheSameSecondOnlySleepsAgain) {
    clock.advanceMilliseconds(5);
    ASSERT_TRUE(aim.wake().tick);
    // 5 + 993 = 998 ms is still inside the second that already ticked, so 2 ms remain to the
    // boundary.
    clock.advanceMilliseconds(993);
    const auto early = aim.wake();
    EXPECT_FALSE(early.tick) << "the second already ticked";
    EXPECT_EQ(early.sleep, 2ms + TickAim::kMargin);
    clock.advanceMilliseconds(early.sleep.count());
    EXPECT_TRUE(aim.wake().tick);
}

TEST_F(TickAimTest, ResumeAfterSuspendTicksAtOnceAndAimsFromTheNewTime) {
    clock.advanceMilliseconds(5);
    ASSERT_TRUE(aim.wake().tick);
    // Suspended for five minutes: the timer's sleep of one second ends long after.
    clock.advanceMilliseconds(5 * 60 * 1000 + 17'445);
    const auto resumed = aim.wake();
    EXPECT_TRUE(resumed.tick);
    EXPECT_EQ(resumed.sleep, 550ms + TickAim::kMargin);
    clock.advanceMilliseconds(resumed.sleep.count());
    EXPECT_TRUE(aim.wake().tick);
    // Sleeping exactly as asked lands the wake precisely kMargin into the new second.
    EXPECT_EQ(intoSecond(), TickAim::kMargin);
}

TEST_F(TickAimTest, ClockSetBackTicksInTheEarlierSecond) {
    clock.advanceMilliseconds(5);
    ASSERT_TRUE(aim.wake().tick);
    // The clock goes back one minute, to a second earlier than the one last ticked, and that
    // second still ticks.
    clock.set(clock.today(), clock.now() - kOneMinute);
    EXPECT_TRUE(aim.wake().tick);
}

// Timers that sleep longer or shorter than asked, or wake late: every second of the run ticks
// exactly once, early in the second.
TEST_F(TickAimTest, ImpreciseTimersTickOncePerSecondEarlyInIt) {
    struct Timer {
        std::string name;
        double rate;         // how long the timer really sleeps per millisecond asked
        int latencyMs;       // added to every sleep
        milliseconds latest; // the latest a tick may come into its second
    };
    for (const auto& timer : std::vector<Timer>{{"exact", 1.0, 0, TickAim::kMargin},
                                                {"2% fast", 0.98, 0, 10ms},
                                                {"2% slow", 1.02, 0, 30ms},
                                                {"late by 40 ms", 1.0, 40, 50ms}}) {
        SCOPED_TRACE(timer.name);
        // Each timer starts over from the same moment, 321 ms into a second, with a fresh TickAim.
        clock.set(MakeDate(3, 1, 2027), 10 * kOneHour + 1);
        clock.advanceMilliseconds(321);
        TickAim timed(clock);
        std::vector<sys_seconds> ticked;
        int wakeUps = 0;
        // The wake limit ends the loop even for a timer that never reaches 600 ticks.
        while (ticked.size() < 600 && wakeUps < 5000) {
            const auto wake = timed.wake();
            ++wakeUps;
            if (wake.tick) {
                ticked.push_back(second());
                // The first tick is exempt from the lateness check because it happens wherever the
                // run starts, here 321 ms into the second.
                if (ticked.size() > 1) {
                    EXPECT_LE(intoSecond(), timer.latest) << "tick " << ticked.size();
                }
            }
            // The requested sleep is scaled by the timer's rate, truncated to whole milliseconds,
            // and the latency is added. For example, 500 ms asked of the 2% slow timer advances
            // the clock 510 ms.
            clock.advanceMilliseconds(
                static_cast<int>(static_cast<double>(wake.sleep.count()) * timer.rate) +
                timer.latencyMs);
        }
        ASSERT_EQ(ticked.size(), 600u);
        // This averages at most two wakes per tick, which allows for one early wake followed by a
        // short corrective sleep.
        EXPECT_LE(wakeUps, 2 * 600) << "the timer woke more than twice a second";
        for (std::size_t i = 1; i < ticked.size(); ++i) {
            // Consecutive ticks are exactly one second apart, so no second is skipped or ticked
            // twice.
            ASSERT_EQ(ticked[i] - ticked[i - 1], 1s) << "tick " << i << " skipped or repeated";
        }
    }
}

} // namespace
} // namespace vt
