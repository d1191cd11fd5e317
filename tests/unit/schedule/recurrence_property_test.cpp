// Properties of the recurrence rules over random tasks and moments: stepping back and then
// forward from a moment lands on the first occurrence of the task's grid after it, and the
// arithmetic catch-up gives exactly what stepping one interval at a time gives.

#include "core/calendar.hpp"
#include "schedule/recurrence.hpp"
#include "schedule/schedule_kind.hpp"
#include "support/schedule_fixtures.hpp"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vt {
namespace {

using test::CustomTask;
using test::TaskOf;

// Folds a date and a time into one integer so moments compare and subtract directly: a day spans
// kEndOfDay units, so a time t on date d becomes d*kEndOfDay + t.
std::int64_t momentOf(DayNumber date, TimeOfDay time) {
    return std::int64_t{date} * kEndOfDay + time;
}

// A task, and an oracle written independently of the rules: whether a date is on its grid.
struct GridTask {
    std::string name;
    ScheduleRecord task;
    // Left empty for Custom minute and hour grids, whose occurrences come from spacing instead,
    // and in the default GridTask returned for Once.
    std::function<bool(DayNumber)> fits;
    // Custom minutes and hours: the grid's spacing in hundredths (0 for date grids).
    std::int64_t spacing = 0;
};

// Draws random tasks of each kind, each with its grid oracle, from one seeded std::mt19937, so a
// given seed always produces the same sequence of tasks.
class RandomTasks {
public:
    explicit RandomTasks(unsigned seed)
        : m_random(seed) {}

    // Inclusive at both ends, as std::uniform_int_distribution is.
    int between(int low, int high) { return std::uniform_int_distribution<>(low, high)(m_random); }

    // A date up to 40*365 days after the base date passed to MakeDate.
    DayNumber someDate() { return MakeDate(1, 1, 2000) + between(0, 40 * 365); }
    // Whole minutes only, plus one, matching the 1-based times that firstAfter rebuilds from
    // moments; the last slot is minute 1439 of the day.
    TimeOfDay someTime() { return between(0, 1439) * kOneMinute + 1; }

    // Returns a task whose stored date is already on its grid, either built on it or moved forward
    // with firstFitting, together with an oracle that looks only at the date. Once falls through
    // to an empty GridTask.
    GridTask make(ScheduleKind kind) {
        const DayNumber date = someDate();
        const TimeOfDay time = someTime();
        switch (kind) {
        case ScheduleKind::Monthly: {
            // Days up to 28 exist in every month, so the oracle never meets a month that runs
            // short.
            const int day = between(1, 28);
            const DayNumber anchor = MakeDate(MONTH(date), day, YEAR(date));
            return {"monthly on " + std::to_string(day), TaskOf("Monthly", anchor, time),
                    [day](DayNumber d) { return DAY(d) == day; }};
        }
        case ScheduleKind::TwiceMonthly: {
            const bool last = between(0, 1) == 1;
            const int offset = between(-5, 5);
            // The stored date is the 15th plus the offset, which is always on the grid the oracle
            // describes.
            ScheduleRecord task =
                TaskOf("Monthly", MakeDate(MONTH(date), 15, YEAR(date)) + offset, time);
            task.MonthRepeat = last ? "Twice - 15th, Last" : "Twice - 1st, 15th";
            task.Offset = offset;
            return {task.MonthRepeat + " offset " + std::to_string(offset), task,
                    [last, offset](DayNumber d) {
                        // Undoes the offset, then accepts the 15th and either the 1st or, when x+1
                        // lies in another month, the last day of x's month; with offset 3 the 4th
                        // and the 18th fit.
                        const DayNumber x = d - offset;
                        return DAY(x) == 15 || (last ? MONTH(x + 1) != MONTH(x) : DAY(x) == 1);
                    }};
        }
        case ScheduleKind::Yearly: {
            const int month = between(1, 12);
            // Capped at 28 so no yearly task lands on 29 February.
            const int day = between(1, 28);
            return {"yearly", TaskOf("Yearly", MakeDate(month, day, YEAR(date)), time),
                    [month, day](DayNumber d) { return MONTH(d) == month && DAY(d) == day; }};
        }
        case ScheduleKind::DayOfWeek: {
            // Bit w stands for the day whose Weekday is w; mask 0 accepts every day, as a Day of
            // Week task with no chosen day moves one day at a time.
            const int mask = between(0, 127);
            ScheduleRecord task = TaskOf("Day of Week", date, time);
            setWeekdays(task, mask);
            const auto fits = [mask](DayNumber d) {
                return mask == 0 || ((mask >> Weekday(d)) & 1) != 0;
            };
            // Moves the start onto the first chosen weekday, so the task begins on an occurrence.
            task.Date = firstFitting(date, fits);
            return {"day of week mask " + std::to_string(mask), task, fits};
        }
        case ScheduleKind::DayOfMonth: {
            ScheduleRecord task = TaskOf("Day of Month", date, time);
            std::function<bool(DayNumber)> fits;
            // About one draw in five makes a last-day-of-month task; the rest combine weekdays
            // with places.
            if (between(0, 4) == 0) {
                task.LastDayofMonth = 1;
                fits = [](DayNumber d) { return MONTH(d + 1) != MONTH(d); };
            } else {
                // At least one weekday bit is set, so every 7-day run of days holds a fitting date
                // and firstFitting ends.
                const int weekdays = between(1, 127);
                // Bits 0 to 3 choose the 1st to 4th place and bit 4 the last; 0 chooses no place,
                // which accepts every chosen weekday.
                const int places = between(0, 31);
                setWeekdays(task, weekdays);
                task.Every1st = places & 1;
                task.Every2nd = (places >> 1) & 1;
                task.Every3rd = (places >> 2) & 1;
                task.Every4th = (places >> 3) & 1;
                task.EveryLast = (places >> 4) & 1;
                fits = [weekdays, places](DayNumber d) {
                    if (((weekdays >> Weekday(d)) & 1) == 0) {
                        return false;
                    }
                    if (places == 0) {
                        return true;
                    }
                    // Days 1-7 form block 0, days 8-14 block 1, and so on; days 29 and later form
                    // block 4, which only the last-place bit can accept. For example, day 23 is in
                    // block 3 and fits if bit 3 is set, or if bit 4 is set and the month has fewer
                    // than 30 days.
                    const int block = (DAY(d) - 1) / 7;
                    return (block < 4 && ((places >> block) & 1) != 0) ||
                           (((places >> 4) & 1) != 0 && MONTH(d + 7) != MONTH(d));
                };
            }
            task.Date = firstFitting(date, fits);
            return {"day of month", task, fits};
        }
        case ScheduleKind::Custom:
            return makeCustom(date, time);
        case ScheduleKind::Once:
            break;
        }
        // Reached for Once, which has no grid to describe.
        return {};
    }

private:
    // Position w of the string is 'x' when bit w of the mask is set and '.' otherwise.
    static void setWeekdays(ScheduleRecord& task, int mask) {
        std::string days;
        for (int w = 0; w < 7; ++w) {
            days += ((mask >> w) & 1) != 0 ? 'x' : '.';
        }
        test::SetWeekdays(task, days);
    }

    // Steps forward one day at a time until the oracle accepts, so it needs the grid to have a
    // fitting date ahead.
    static DayNumber firstFitting(DayNumber from, const std::function<bool(DayNumber)>& fits) {
        while (!fits(from)) {
            ++from;
        }
        return from;
    }

    GridTask makeCustom(DayNumber date, TimeOfDay time) {
        // Chooses one of six units, in this order: days, weeks, months, years, minutes, hours.
        switch (between(0, 5)) {
        case 0: {
            // The oracle adds every back before taking the remainder again, because C++ % keeps
            // the sign of d-date; for d-date = -4 and every 3 it gives (-1+3)%3 = 2, so the date
            // is off the grid.
            const int every = between(1, 10);
            return {
                "every " + std::to_string(every) + " days", CustomTask(every, "day(s)", date, time),
                [date, every](DayNumber d) { return ((d - date) % every + every) % every == 0; }};
        }
        case 1: {
            const int every = between(1, 4);
            return {"every " + std::to_string(every) + " weeks",
                    CustomTask(every, "week(s)", date, time), [date, every](DayNumber d) {
                        return ((d - date) % (7 * every) + 7 * every) % (7 * every) == 0;
                    }};
        }
        case 2: {
            const int every = between(1, 5);
            // The anchor day is capped at 28 so every month contains it.
            const DayNumber anchor = MakeDate(MONTH(date), between(1, 28), YEAR(date));
            const int months = YEAR(anchor) * 12 + MONTH(anchor);
            return {"every " + std::to_string(every) + " months",
                    CustomTask(every, "month(s)", anchor, time),
                    [anchor, months, every](DayNumber d) {
                        // Counts months as year*12+month so the gap runs across year ends; from
                        // month 11 of one year to month 2 of the next the gap is 3.
                        const int gap = YEAR(d) * 12 + MONTH(d) - months;
                        return DAY(d) == DAY(anchor) && (gap % every + every) % every == 0;
                    }};
        }
        case 3: {
            const int every = between(1, 3);
            const DayNumber anchor = MakeDate(MONTH(date), between(1, 28), YEAR(date));
            return {"every " + std::to_string(every) + " years",
                    CustomTask(every, "year(s)", anchor, time), [anchor, every](DayNumber d) {
                        const int gap = YEAR(d) - YEAR(anchor);
                        return MONTH(d) == MONTH(anchor) && DAY(d) == DAY(anchor) &&
                               (gap % every + every) % every == 0;
                    }};
        }
        case 4: {
            // Spacings below, at and above the 1440 minutes of a day, so some occurrences carry
            // into later days.
            static constexpr int kMinutes[] = {1, 5, 15, 45, 90, 1439, 1440, 1500, 2880};
            const int every = kMinutes[between(0, 8)];
            return {"every " + std::to_string(every) + " minutes",
                    CustomTask(every, "minute(s)", date, time),
                    {},
                    std::int64_t{every} * kOneMinute};
        }
        default: {
            // Hour spacings around 24, including more than two days, so occurrences carry into
            // later days.
            static constexpr int kHours[] = {1, 2, 5, 23, 24, 25, 49};
            const int every = kHours[between(0, 6)];
            return {"every " + std::to_string(every) + " hours",
                    CustomTask(every, "hour(s)", date, time),
                    {},
                    std::int64_t{every} * kOneHour};
        }
        }
    }

    // Seeded once in the constructor and shared by every draw, so the order of calls fixes which
    // tasks come out.
    std::mt19937 m_random;
};

// The first occurrence of the grid after the moment, by the rules' own idea of "after": more
// than a minute after it (Custom minutes and hours: after it; Day of Month: a later date).
std::pair<DayNumber, TimeOfDay> firstAfter(const GridTask& grid, DayNumber date, TimeOfDay time) {
    const ScheduleRecord& task = grid.task;
    // Spacing grids are counted in moments, starting from the task's own date and time.
    if (grid.spacing != 0) {
        const std::int64_t anchor = momentOf(task.Date, task.Time);
        const std::int64_t reference = momentOf(date, time);
        // Division truncates toward zero, so this first guess can be one step off. The next two
        // checks settle on the smallest step whose moment is strictly after the reference. For
        // example, with anchor 100, spacing 30 and reference 40, -60/30 = -2 gives moment 40,
        // which is not after 40, so steps becomes -1 and the result is 70.
        std::int64_t steps = (reference - anchor) / grid.spacing;
        if (anchor + steps * grid.spacing <= reference) {
            ++steps;
        }
        while (anchor + (steps - 1) * grid.spacing > reference) {
            --steps;
        }
        const std::int64_t moment = anchor + steps * grid.spacing;
        // Subtracting one before dividing keeps a moment that falls exactly at kEndOfDay on its
        // own date with time kEndOfDay, instead of time 0 on the next date.
        const auto day = static_cast<DayNumber>((moment - 1) / kEndOfDay);
        return {day, static_cast<TimeOfDay>(moment - std::int64_t{day} * kEndOfDay)};
    }
    const bool dateOnly = KindOf(task) == ScheduleKind::DayOfMonth;
    // Has no upper bound; it ends because every oracle from make accepts some later date.
    for (DayNumber d = date;; ++d) {
        // On the reference date itself an occurrence counts only if the task's time is more than a
        // minute past the reference time; for Day of Month only a later date counts.
        const bool later = d > date || (!dateOnly && task.Time > time + kOneMinute);
        if (later && grid.fits(d)) {
            return {d, task.Time};
        }
    }
}

// Once is left out because make returns an empty GridTask for it, with no oracle to check against.
constexpr ScheduleKind kKinds[] = {ScheduleKind::Monthly,    ScheduleKind::TwiceMonthly,
                                   ScheduleKind::Yearly,     ScheduleKind::DayOfWeek,
                                   ScheduleKind::DayOfMonth, ScheduleKind::Custom};

TEST(RecurrencePropertyTest, PreviousThenNextLandsOnTheFirstOccurrenceAfterTheMoment) {
    // A fixed seed, so a failing round reproduces.
    RandomTasks random(20270301);
    for (const auto kind : kKinds) {
        for (int round = 0; round < 400; ++round) {
            const GridTask grid = random.make(kind);
            // Reference dates up to about three years on either side of the task's start.
            const DayNumber date = grid.task.Date + random.between(-3 * 365, 3 * 365);
            // Times to the second rather than whole minutes, with one added to match 1-based
            // times.
            const TimeOfDay time = random.between(0, 24 * 60 * 60 - 1) * kOneSecond + 1;
            ScheduleRecord task = grid.task;
            // After stepping back, the task sits at or before the moment, so NextOccurrence must
            // then find the first occurrence after it, wherever the random task started.
            ASSERT_EQ(PreviousOccurrence(task, date, time), RecurrenceOutcome::Done);
            ASSERT_EQ(NextOccurrence(task, date, time), RecurrenceOutcome::Done);
            const auto [expectedDate, expectedTime] = firstAfter(grid, date, time);
            ASSERT_EQ(task.Date, expectedDate)
                << grid.name << " from " << grid.task.Date << "/" << grid.task.Time << " at moment "
                << date << "/" << time;
            ASSERT_EQ(task.Time, expectedTime) << grid.name;
            // Neither step may mark a recurring task completed.
            ASSERT_EQ(task.Completed, 0) << grid.name;
        }
    }
}

TEST(RecurrencePropertyTest, JumpsAgreeWithSteppingOneIntervalAtATime) {
    RandomTasks random(42);
    for (const auto kind : kKinds) {
        for (int round = 0; round < 300; ++round) {
            GridTask grid = random.make(kind);
            // Off-grid starts and times outside the day's range as well as on-grid ones.
            if (random.between(0, 3) == 0) {
                // About one task in four starts off its grid.
                grid.task.Date += random.between(1, 6);
            }
            if (random.between(0, 5) == 0) {
                // kNoTime and kEndOfDay place the task's time at the edges of a day's range.
                grid.task.Time = random.between(0, 1) == 0 ? kNoTime : kEndOfDay;
            }
            const DayNumber date = grid.task.Date + random.between(-2 * 365, 2 * 365);
            // No one is added here, and the range runs up to a full day of seconds, so the
            // reference also reaches both edges of the range.
            const TimeOfDay time = random.between(0, 24 * 60 * 60) * kOneSecond;
            // Each direction starts from fresh copies of the same task.
            for (const bool forward : {true, false}) {
                ScheduleRecord jumped = grid.task;
                ScheduleRecord stepped = grid.task;
                if (forward) {
                    // The two modes must return the same outcome as well as the same date and
                    // time.
                    ASSERT_EQ(NextOccurrence(jumped, date, time, Stepping::Jumps),
                              NextOccurrence(stepped, date, time, Stepping::OneAtATime));
                } else {
                    ASSERT_EQ(PreviousOccurrence(jumped, date, time, Stepping::Jumps),
                              PreviousOccurrence(stepped, date, time, Stepping::OneAtATime));
                }
                ASSERT_EQ(jumped.Date, stepped.Date)
                    << grid.name << (forward ? " forward" : " backward") << " from "
                    << grid.task.Date << "/" << grid.task.Time << " to " << date << "/" << time;
                ASSERT_EQ(jumped.Time, stepped.Time) << grid.name;
            }
        }
    }
}

} // namespace
} // namespace vt
