// NextOccurrence catching up long-missed tasks: one every minute missed for a year, one every day
// missed for 200 years, and (for comparison) the same stepping one interval at a time, plus the
// calendar units that always step (weekdays, months).

#include "core/calendar.hpp"
#include "schedule/recurrence.hpp"
#include "store/schedule_record.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace vt {
namespace {

// Every task built by customTask is due at 8 * kOneHour + 1 and kNow is 9 * kOneHour + 1, so each
// task's time on kToday already lies before kNow and the catch-up has to run through that day as
// well.
const DayNumber kToday = MakeDate(6, 15, 2026);
const TimeOfDay kNow = 9 * kOneHour + 1;

ScheduleRecord customTask(int every, const std::string& unit, DayNumber date) {
    ScheduleRecord task;
    task.ScheduleType = "Custom";
    task.Every = every;
    task.EveryType = unit;
    task.Date = date;
    task.Time = 8 * kOneHour + 1;
    return task;
}

// Each iteration starts from a fresh copy of `missed`, so every measurement catches up the whole
// missed span instead of a task the previous iteration already moved. task.Date is kept alive
// beside the outcome so the work that sets it is not optimised away.
void catchUp(benchmark::State& state, const ScheduleRecord& missed, Stepping stepping) {
    for (auto _ : state) {
        ScheduleRecord task = missed;
        const auto outcome = NextOccurrence(task, kToday, kNow, stepping);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(task.Date);
    }
}

// A year of minutely occurrences is 365 × 1,440 = 525,600 intervals, which the OneAtATime variant
// below steps through one by one.
void EveryMinuteMissedForAYear(benchmark::State& state) {
    catchUp(state, customTask(1, "minute(s)", kToday - 365), Stepping::Jumps);
}
void EveryMinuteMissedForAYearStepping(benchmark::State& state) {
    catchUp(state, customTask(1, "minute(s)", kToday - 365), Stepping::OneAtATime);
}
// Two hundred years of daily occurrences, about 73,000 intervals.
void EveryDayMissedFor200Years(benchmark::State& state) {
    catchUp(state, customTask(1, "day(s)", MakeDate(6, 15, 1826)), Stepping::Jumps);
}
void EveryDayMissedFor200YearsStepping(benchmark::State& state) {
    catchUp(state, customTask(1, "day(s)", MakeDate(6, 15, 1826)), Stepping::OneAtATime);
}

// The Stepping mode comes from the benchmark argument, registered once for each mode below.
void WeekdaysMissedFor200Years(benchmark::State& state) {
    ScheduleRecord task = customTask(1, "", MakeDate(6, 15, 1826));
    task.ScheduleType = "Day of Week";
    task.Monday = task.Tuesday = task.Wednesday = task.Thursday = task.Friday = 1;
    catchUp(state, task, static_cast<Stepping>(state.range(0)));
}

// Only the Jumps mode is measured here.
void MonthlyMissedFor200Years(benchmark::State& state) {
    ScheduleRecord task = customTask(1, "", MakeDate(6, 15, 1826));
    task.ScheduleType = "Monthly";
    catchUp(state, task, Stepping::Jumps);
}

// Friday together with EveryLast asks for the last Friday of each month.
void LastFridayMissedFor200Years(benchmark::State& state) {
    ScheduleRecord task = customTask(1, "", MakeDate(6, 15, 1826));
    task.ScheduleType = "Day of Month";
    task.Friday = 1;
    task.EveryLast = 1;
    catchUp(state, task, static_cast<Stepping>(state.range(0)));
}

BENCHMARK(EveryMinuteMissedForAYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryMinuteMissedForAYearStepping)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryDayMissedFor200Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryDayMissedFor200YearsStepping)->Unit(benchmark::kMicrosecond);
// The enum values are passed as integers because Arg only takes numbers; the functions cast them
// back.
BENCHMARK(WeekdaysMissedFor200Years)
    ->Arg(static_cast<int>(Stepping::Jumps))
    ->Arg(static_cast<int>(Stepping::OneAtATime))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthlyMissedFor200Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(LastFridayMissedFor200Years)
    ->Arg(static_cast<int>(Stepping::Jumps))
    ->Arg(static_cast<int>(Stepping::OneAtATime))
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vt

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
