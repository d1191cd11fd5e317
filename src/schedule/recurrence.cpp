#include "schedule/recurrence.hpp"

#include "core/calendar.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/schedule_kind.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace vt {
namespace {

// A date and time as one number (days times the length of a day, plus the time), so moments
// can be compared and spaced by arithmetic.
std::int64_t momentOf(DayNumber date, std::int64_t time) {
    return static_cast<std::int64_t>(date) * kEndOfDay + time;
}

// Keeps a day number computed in 64 bits within the 32-bit field, so an absurd interval cannot
// overflow it.
DayNumber clampDate(std::int64_t date) {
    return static_cast<DayNumber>(std::clamp<std::int64_t>(
        date, std::numeric_limits<DayNumber>::min(), std::numeric_limits<DayNumber>::max()));
}

enum class Way { Forward, Backward };

int sign(Way way) {
    return way == Way::Forward ? 1 : -1;
}

// Moves the date by `months`, keeping the day of the month: a day beyond the new month's length
// runs on into the month after it.
void stepMonths(ScheduleRecord& task, std::int64_t months) {
    const int day = DAY(task.Date);
    const std::int64_t month = MONTH(task.Date) + months;
    const int year = YEAR(task.Date);
    // MakeDate carries months outside 1..12 into the year.
    const std::int64_t carry = month > 0 ? (month - 1) / 12 : -((12 - month) / 12);
    task.Date = MakeDate(static_cast<int>(month - carry * 12), day,
                         static_cast<int>(std::clamp<std::int64_t>(year + carry, -30000, 30000)));
}

void stepYears(ScheduleRecord& task, std::int64_t years) {
    const auto year = std::clamp<std::int64_t>(YEAR(task.Date) + years, -30000, 30000);
    task.Date = MakeDate(MONTH(task.Date), DAY(task.Date), static_cast<int>(year));
}

// "1st, 15th": the 1st and the 15th; "15th, Last": the 15th and the month's last day; both
// shifted by Offset days.
void stepTwiceMonthly(ScheduleRecord& task, Way way) {
    const DayNumber x = task.Date - task.Offset;
    const int day = DAY(x);
    const int month = MONTH(x);
    const int year = YEAR(x);
    const bool onLastDay = TwiceMonthlyOnLastDay(task);
    DayNumber next = kNoDate;
    if (way == Way::Forward) {
        if (day == 15) {
            next = MakeDate(month + 1, 1, year) - (onLastDay ? 1 : 0);
        } else if (day < 15) {
            next = MakeDate(month, 15, year);
        } else {
            next = MakeDate(month + 1, 15, year);
        }
    } else if (onLastDay) {
        // The latest 15th or last day before x.
        next = day > 15 ? MakeDate(month, 15, year) : MakeDate(month, 0, year);
    } else if (day > 15) {
        next = MakeDate(month, 15, year);
    } else if (day > 1) {
        next = MakeDate(month, 1, year);
    } else {
        next = MakeDate(month - 1, 15, year);
    }
    task.Date = next + task.Offset;
}

// One day on, or on to the next chosen weekday (at least one day).
void stepWeekday(ScheduleRecord& task, Way way) {
    const int by = sign(way);
    if (!AnyWeekdayChosen(task)) {
        task.Date += by;
        return;
    }
    do {
        task.Date += by;
    } while (!WeekdayChosen(task, Weekday(task.Date)));
}

// Jumps whole weeks towards `limit` without reaching it; the chosen weekdays repeat every week,
// so the weekday steps that follow find the same dates as stepping all the way would.
void jumpWeeksTowards(ScheduleRecord& task, DayNumber limit, Way way) {
    const std::int64_t gap =
        way == Way::Forward ? std::int64_t{limit} - task.Date : std::int64_t{task.Date} - limit;
    if (gap > 1) {
        task.Date = clampDate(task.Date + sign(way) * ((gap - 1) / 7) * 7);
    }
}

// Custom minutes and hours: the interval as whole days plus a remainder within the day.
struct TimeInterval {
    std::int64_t days;
    std::int64_t rest;  // hundredths
    std::int64_t total; // hundredths
};

TimeInterval timeIntervalOf(const ScheduleRecord& task, CustomUnit unit) {
    const std::int64_t perDay = unit == CustomUnit::Minute ? 1440 : 24;
    const std::int64_t length = unit == CustomUnit::Minute ? kOneMinute : kOneHour;
    const std::int64_t every = task.Every;
    return {every / perDay, (every % perDay) * length, every * length};
}

// Moves by `count` intervals and rolls the time back into one day (FIXDATE forward, its mirror
// backward). Doing `count` steps at once gives the same date and time as one at a time: each
// step keeps the moment's value and the roll leaves the same time within the day.
void stepTime(ScheduleRecord& task, const TimeInterval& interval, std::int64_t count, Way way) {
    std::int64_t date = task.Date + sign(way) * count * interval.days;
    std::int64_t time = task.Time + sign(way) * count * interval.rest;
    if (time > kEndOfDay) {
        const std::int64_t days = (time - 1) / kEndOfDay;
        date += days;
        time -= days * kEndOfDay;
    } else if (time < 1) {
        const std::int64_t days = (kEndOfDay - time) / kEndOfDay;
        date -= days;
        time += days * kEndOfDay;
    }
    task.Date = clampDate(date);
    task.Time = static_cast<TimeOfDay>(time);
}

// The forward test: the occurrence is not yet later than the reference plus one minute.
struct NotLater {
    DayNumber date;
    std::int64_t time;
    bool operator()(const ScheduleRecord& task) const {
        return task.Date < date || (task.Date == date && task.Time <= time);
    }
};

// The backward test: the occurrence is later than or equal to the reference minus one minute.
struct NotEarlier {
    std::int64_t moment;
    bool operator()(const ScheduleRecord& task) const {
        return momentOf(task.Date, task.Time) >= moment;
    }
};

template <class Test> void stepWhile(ScheduleRecord& task, Test test, auto step) {
    while (test(task)) {
        step();
    }
}

void moveLastDayOfMonth(ScheduleRecord& task, DayNumber reference, Way way) {
    if (way == Way::Forward) {
        const DayNumber start = std::max(reference + 1, task.Date);
        task.Date = MakeDate(MONTH(start) + 1, 0, YEAR(start));
    } else {
        const DayNumber start = std::min(reference - 1, task.Date);
        task.Date = IsLastDayOfMonth(start) ? start : MakeDate(MONTH(start), 0, YEAR(start));
    }
}

// Day of Month: the first date beyond the reference date (forward: after it, backward: before
// it) that is a chosen weekday in a chosen place of its month. Moves at least one step.
void moveDayOfMonth(ScheduleRecord& task, DayNumber reference, Way way, Stepping stepping) {
    if (task.LastDayofMonth != 0) {
        moveLastDayOfMonth(task, reference, way);
        return;
    }
    if (stepping == Stepping::Jumps) {
        jumpWeeksTowards(task, reference, way);
    }
    for (;;) {
        stepWeekday(task, way);
        const bool beyond = way == Way::Forward ? task.Date > reference : task.Date < reference;
        if (!beyond) {
            continue;
        }
        if (!AnyOccurrenceChosen(task) || OccurrenceChosen(task, task.Date)) {
            return;
        }
    }
}

// Custom minutes and hours forward: repeats at least once, until the occurrence is after the
// reference itself.
void nextTime(ScheduleRecord& task, CustomUnit unit, DayNumber date, TimeOfDay time,
              Stepping stepping) {
    const TimeInterval interval = timeIntervalOf(task, unit);
    const auto later = [&] { return task.Date > date || (task.Date == date && task.Time > time); };
    bool stepped = false;
    if (stepping == Stepping::Jumps) {
        // Every position up to the start of the reference day is not yet later.
        const std::int64_t limit = momentOf(date, 0) - 1;
        const std::int64_t start = momentOf(task.Date, task.Time);
        if (limit > start) {
            const std::int64_t count = (limit - start) / interval.total;
            if (count > 0) {
                stepTime(task, interval, count, Way::Forward);
                stepped = true;
            }
        }
    }
    if (!stepped) {
        stepTime(task, interval, 1, Way::Forward);
    }
    while (!later()) {
        stepTime(task, interval, 1, Way::Forward);
    }
}

void previousTime(ScheduleRecord& task, CustomUnit unit, const NotEarlier& notEarlier,
                  Stepping stepping) {
    const TimeInterval interval = timeIntervalOf(task, unit);
    if (stepping == Stepping::Jumps) {
        const std::int64_t start = momentOf(task.Date, task.Time);
        if (start > notEarlier.moment) {
            const std::int64_t count = (start - notEarlier.moment) / interval.total;
            if (count > 0) {
                stepTime(task, interval, count, Way::Backward);
            }
        }
    }
    stepWhile(task, notEarlier, [&] { stepTime(task, interval, 1, Way::Backward); });
}

// Custom days and weeks: jumps whole intervals while the date stays short of the reference.
void jumpDays(ScheduleRecord& task, std::int64_t length, DayNumber reference, Way way) {
    const std::int64_t gap = way == Way::Forward ? std::int64_t{reference} - task.Date
                                                 : std::int64_t{task.Date} - reference;
    if (gap > 1) {
        task.Date = clampDate(task.Date + sign(way) * ((gap - 1) / length) * length);
    }
}

RecurrenceOutcome moveCustom(ScheduleRecord& task, DayNumber date, TimeOfDay time, Way way,
                             Stepping stepping) {
    if (task.Every < 1) {
        task.Every = 1;
    }
    const CustomUnit unit = UnitOf(task);
    const NotLater notLater{date, std::int64_t{time} + kOneMinute};
    const NotEarlier notEarlier{momentOf(date, std::int64_t{time} - kOneMinute)};
    const auto repeat = [&](auto step) {
        if (way == Way::Forward) {
            stepWhile(task, notLater, step);
        } else {
            stepWhile(task, notEarlier, step);
        }
    };
    const std::int64_t every = task.Every;
    switch (unit) {
    case CustomUnit::Minute:
    case CustomUnit::Hour:
        if (way == Way::Forward) {
            nextTime(task, unit, date, time, stepping);
        } else {
            previousTime(task, unit, notEarlier, stepping);
        }
        return RecurrenceOutcome::Done;
    case CustomUnit::Day:
    case CustomUnit::Week: {
        const std::int64_t length = unit == CustomUnit::Day ? every : 7 * every;
        if (stepping == Stepping::Jumps) {
            jumpDays(task, length, date, way);
        }
        repeat([&] { task.Date = clampDate(task.Date + sign(way) * length); });
        return RecurrenceOutcome::Done;
    }
    case CustomUnit::Month:
        repeat([&] { stepMonths(task, sign(way) * every); });
        return RecurrenceOutcome::Done;
    case CustomUnit::Year:
        repeat([&] { stepYears(task, sign(way) * every); });
        return RecurrenceOutcome::Done;
    case CustomUnit::Invalid:
        break;
    }
    // So that the task does not fall due again at once.
    if (way == Way::Forward && task.Date <= date) {
        task.Date = date + 1;
    } else if (way == Way::Backward && task.Date >= date) {
        task.Date = date - 1;
    }
    return RecurrenceOutcome::InvalidUnits;
}

RecurrenceOutcome moveOccurrence(ScheduleRecord& task, DayNumber date, TimeOfDay time, Way way,
                                 Stepping stepping) {
    const ScheduleKind kind = KindOf(task);
    if (kind == ScheduleKind::Once) {
        task.Completed = 1;
        return RecurrenceOutcome::Done;
    }
    const NotLater notLater{date, std::int64_t{time} + kOneMinute};
    const NotEarlier notEarlier{momentOf(date, std::int64_t{time} - kOneMinute)};
    const auto repeat = [&](auto step) {
        if (way == Way::Forward) {
            stepWhile(task, notLater, step);
        } else {
            stepWhile(task, notEarlier, step);
        }
    };
    switch (kind) {
    case ScheduleKind::Monthly:
        repeat([&] { stepMonths(task, sign(way)); });
        break;
    case ScheduleKind::TwiceMonthly:
        repeat([&] { stepTwiceMonthly(task, way); });
        break;
    case ScheduleKind::Yearly:
        repeat([&] { stepYears(task, sign(way)); });
        break;
    case ScheduleKind::DayOfWeek:
        if (stepping == Stepping::Jumps) {
            jumpWeeksTowards(task, date, way);
        }
        repeat([&] { stepWeekday(task, way); });
        break;
    case ScheduleKind::DayOfMonth:
        moveDayOfMonth(task, date, way, stepping);
        break;
    case ScheduleKind::Custom:
        return moveCustom(task, date, time, way, stepping);
    case ScheduleKind::Once:
        break;
    }
    return RecurrenceOutcome::Done;
}

// An expiry date without a time ends the task after the whole of that day.
bool beyondExpiry(const ScheduleRecord& task) {
    if (task.ExpiryDate == kNoDate) {
        return false;
    }
    if (task.Date != task.ExpiryDate) {
        return task.Date > task.ExpiryDate;
    }
    return task.ExpiryTime != kNoTime && task.Time > task.ExpiryTime;
}

} // namespace

RecurrenceOutcome NextOccurrence(ScheduleRecord& task, DayNumber date, TimeOfDay time,
                                 Stepping stepping) {
    const RecurrenceOutcome outcome = moveOccurrence(task, date, time, Way::Forward, stepping);
    if (task.Completed == 0 && beyondExpiry(task)) {
        task.Completed = 1;
    }
    return outcome;
}

RecurrenceOutcome PreviousOccurrence(ScheduleRecord& task, DayNumber date, TimeOfDay time,
                                     Stepping stepping) {
    return moveOccurrence(task, date, time, Way::Backward, stepping);
}

bool ReportRecurrenceOutcome(RecurrenceOutcome outcome, Dialogs& dialogs, BoxMode mode) {
    if (outcome != RecurrenceOutcome::InvalidUnits) {
        return false;
    }
    dialogs.show(std::string(kInvalidUnitsTitle), std::string(kInvalidUnitsText),
                 MessageIcon::Warning, mode);
    return true;
}

} // namespace vt
