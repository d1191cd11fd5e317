#include "core/calendar.hpp"
#include "linux/scoped_environment.hpp"
#include "platform/linux/system_clock.hpp"

#include <QDateTime>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <time.h>

namespace vt {
namespace {

using namespace std::chrono;

// Hundredths since the start of day 0, so that moments on either side of midnight compare.
std::int64_t hundredthsOf(const Moment& moment) {
    return std::int64_t{moment.date} * kEndOfDay + (moment.time - 1);
}

Moment momentOf(const QDateTime& local) {
    const QDate date = local.date();
    return {MakeDate(date.month(), date.day(), date.year()),
            static_cast<TimeOfDay>(local.time().msecsSinceStartOfDay() / 10 + 1)};
}

constexpr std::int64_t kTolerance = 2 * kOneSecond;

TEST(SystemClock, AgreesWithQtsLocalTime) {
    const SystemClock clock;
    const Moment before = momentOf(QDateTime::currentDateTime());
    const Moment current = clock.current();
    const DayNumber today = clock.today();
    const TimeOfDay now = clock.now();
    const Moment after = momentOf(QDateTime::currentDateTime());

    // Qt's reading lies within a second or two of ours; across midnight the date moves with it.
    EXPECT_GE(hundredthsOf(current), hundredthsOf(before) - kTolerance);
    EXPECT_LE(hundredthsOf(current), hundredthsOf(after) + kTolerance);
    EXPECT_TRUE(current.date == before.date || current.date == after.date);
    EXPECT_TRUE(today == before.date || today == after.date);
    EXPECT_GE(now, 1);
    EXPECT_LE(now, kEndOfDay);
    EXPECT_LE(hundredthsOf({today, now}) - hundredthsOf(after), kTolerance);
    EXPECT_GE(hundredthsOf({today, now}) - hundredthsOf(before), -kTolerance);
}

// Each case names a time zone rule (POSIX TZ form, so no zone database is needed), an instant in
// UTC, and the local date and time it must give.
struct KnownInstant {
    const char* zone;
    sys_time<milliseconds> instant;
    Moment expected;

    // Names the case in test listings by its zone and expected day and time.
    friend void PrintTo(const KnownInstant& known, std::ostream* out) {
        *out << known.zone << " day " << known.expected.date << " time " << known.expected.time;
    }
};

class SystemClockInZone : public ::testing::TestWithParam<KnownInstant> {
protected:
    void SetUp() override {
        m_environment.emplace();
        m_environment->set("TZ", GetParam().zone);
        tzset();
    }
    void TearDown() override {
        m_environment.reset();
        tzset();
    }

private:
    std::optional<test::ScopedEnvironment> m_environment;
};

TEST_P(SystemClockInZone, GivesTheLocalDateAndTimeOfOneInstant) {
    const Moment moment = SystemClock::momentAt(GetParam().instant);
    EXPECT_EQ(moment.date, GetParam().expected.date);
    EXPECT_EQ(moment.time, GetParam().expected.time);
}

constexpr auto kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

INSTANTIATE_TEST_SUITE_P(
    Instants, SystemClockInZone,
    ::testing::Values(
        // The first hundredth of 1 January 1970.
        KnownInstant{"UTC0", sys_days{1970y / 1 / 1}, {MakeDate(1, 1, 1970), 1}},
        // Hundredths are truncated, not rounded.
        KnownInstant{"UTC0",
                     sys_days{2024y / 2 / 29} + 23h + 59min + 59s + 999ms,
                     {MakeDate(2, 29, 2024), kEndOfDay}},
        // Before 1970 the fraction still counts forwards from the whole second.
        KnownInstant{"UTC0",
                     sys_days{1959y / 10 / 31} + 13h + 45min + 30s + 129ms,
                     {MakeDate(10, 31, 1959), (13 * 3600 + 45 * 60 + 30) * 100 + 12 + 1}},
        // 03:30 UTC in July is 23:30 of the day before in New York (summer time).
        KnownInstant{kUsEastern,
                     sys_days{2024y / 7 / 4} + 3h + 30min,
                     {MakeDate(7, 3, 2024), 23 * kOneHour + 30 * kOneMinute + 1}},
        // The same UTC hour in January is an hour earlier there (standard time).
        KnownInstant{kUsEastern,
                     sys_days{2024y / 1 / 4} + 3h + 30min,
                     {MakeDate(1, 3, 2024), 22 * kOneHour + 30 * kOneMinute + 1}},
        // East of Greenwich the local date runs ahead.
        KnownInstant{
            "JST-9", sys_days{2023y / 12 / 31} + 20h, {MakeDate(1, 1, 2024), 5 * kOneHour + 1}}));

} // namespace
} // namespace vt
