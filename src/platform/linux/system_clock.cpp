#include "platform/linux/system_clock.hpp"

#include <ctime>
#include <stdexcept>
#include <time.h>

namespace vt {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kLastSecondOfMinute = 59;
constexpr int kMillisecondsPerHundredth = 10;

} // namespace

DayNumber SystemClock::today() const {
    return current().date;
}

TimeOfDay SystemClock::now() const {
    return current().time;
}

std::chrono::system_clock::time_point SystemClock::instant() const {
    return std::chrono::system_clock::now();
}

Moment SystemClock::current() const {
    return momentAt(instant());
}

Moment SystemClock::momentAt(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    // Floor, not truncate: an instant before 1970 still splits into a whole second and a
    // non-negative fraction.
    const auto wholeSeconds = floor<seconds>(instant);
    const std::time_t seconds = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        throw std::runtime_error("localtime_r failed: the system time is out of range");
    }
    const auto hundredths = static_cast<TimeOfDay>(
        duration_cast<milliseconds>(instant - wholeSeconds).count() / kMillisecondsPerHundredth);
    // A leap second (tm_sec 60) would push the time past the end of the day.
    const int second = local.tm_sec > kLastSecondOfMinute ? kLastSecondOfMinute : local.tm_sec;
    const int secondOfDay =
        local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + second;
    return Moment{MakeDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
                  secondOfDay * kOneSecond + hundredths + 1};
}

} // namespace vt
