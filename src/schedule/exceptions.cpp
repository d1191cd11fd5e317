/*
 * Decides whether a task's next occurrence falls on an excluded day or inside its excluded time
 * window, and repairs it. ExceptionCheck and ApplyExceptions both go through check, which wipes
 * the settings of Once and Day of Week tasks and returns the result bits. excludedDay combines the
 * weekend, weekday, holiday and per-weekday exclusions, looking holidays up by date in the
 * HOLIDAYS table. ApplyExceptions moves an excluded time along the task's recurrence through
 * moveOutOfWindow. For an excluded date it sets SkipNextTime and, for shift types N and P,
 * makeShiftedCopy inserts a one-time copy on the day shift finds.
 */
#include "schedule/exceptions.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/schedule_kind.hpp"
#include "store/holiday_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <cctype>
#include <string>

namespace vt {
namespace {

// clearExceptions resets ExceptDays to this many blanks; excludedDay reads only the position equal
// to the weekday number.
constexpr std::size_t kExceptDaysWidth = 20;

// Writes to the task: when ExceptWeekends is set it clears ExceptWeekdays, and callers that save
// the task keep that change. Example: a Saturday (weekday 6) with ExceptWeekends set is excluded
// and ExceptWeekdays becomes 0.
bool excludedDay(ScheduleRecord& task, Table<HolidayRecord>& holidays) {
    const int weekday = Weekday(task.Date);
    bool excluded = false;
    if (task.ExceptWeekends != 0) {
        // Weekends and weekdays exclude each other.
        task.ExceptWeekdays = 0;
        // Weekdays 0 and 6 count as the weekend, 1 to 5 as weekdays.
        excluded = weekday == 0 || weekday == 6;
    }
    if (task.ExceptWeekdays != 0 && weekday >= 1 && weekday <= 5) {
        excluded = true;
    }
    // The holiday look-up is made only when nothing else has excluded the day; a store error
    // counts as no holiday.
    if (!excluded && task.ExceptHolidays != 0) {
        HolidayRecord probe;
        probe.HolidayDate = task.Date;
        try {
            excluded = holidays.getByKey("KEYHOLIDAYDATE", probe).has_value();
        } catch (const StoreError&) {
            excluded = false;
        }
    }
    // A mark at the weekday's position excludes that weekday whatever the other flags say; a
    // shorter ExceptDays simply has no mark there.
    const auto at = static_cast<std::size_t>(weekday);
    if (at < task.ExceptDays.size() && task.ExceptDays[at] == kExcludedDayMark) {
        excluded = true;
    }
    return excluded;
}

bool dateExceptionsActive(const ScheduleRecord& task) {
    // ExceptDays counts as active only when it holds something besides trailing blanks.
    return task.ExceptHolidays != 0 || task.ExceptWeekdays != 0 || task.ExceptWeekends != 0 ||
           !clipTrailingBlanks(task.ExceptDays).empty();
}

void clearExceptions(ScheduleRecord& task) {
    task.ExceptTime = 0;
    task.ExceptWeekends = 0;
    task.ExceptWeekdays = 0;
    task.ExceptHolidays = 0;
    task.ExceptTimeBegin = kNoTime;
    task.ExceptTimeEnd = kNoTime;
    task.ExceptDays = std::string(kExceptDaysWidth, ' ');
}

// Once and Day of Week tasks lose every exception setting and always get 0.
int check(ScheduleRecord& task, Table<HolidayRecord>& holidays) {
    const ScheduleKind kind = KindOf(task);
    if (kind == ScheduleKind::Once || kind == ScheduleKind::DayOfWeek) {
        clearExceptions(task);
        return 0;
    }
    const bool dateActive = dateExceptionsActive(task);
    const bool timeActive = task.ExceptTime != 0;
    int result = 0;
    if (timeActive) {
        if (task.ExceptTimeEnd == kNoTime) {
            // The blank end is written back into the task before the window test. Example: begin
            // 8:00 and no end gives a window from 8:00 to the end of the day.
            task.ExceptTimeEnd = kEndOfDay;
        }
        if (TimeInWindow(task)) {
            result |= kTimeExcluded;
        }
    }
    if (dateActive && excludedDay(task, holidays)) {
        result |= kDateExcluded;
    }
    return result;
}

// Candidate 0 is the original date itself, so a date that is not excluded stays. Example: a
// Saturday with weekends excluded, moving forward, skips Sunday and lands on Monday at candidate
// 2. When every candidate is excluded the original date is restored.
void shift(ScheduleRecord& task, ShiftDirection direction, Table<HolidayRecord>& holidays) {
    const DayNumber original = task.Date;
    const int by = direction == ShiftDirection::Forward ? 1 : -1;
    for (int candidate = 0; candidate < kShiftCandidateDays; ++candidate) {
        task.Date = original + by * candidate;
        if (!excludedDay(task, holidays)) {
            return;
        }
    }
    task.Date = original;
}

// Whether `record` is still a pending one-time copy: performed copies are history and stay, and
// a record the user has since turned into something else is not ours to delete.
bool pendingCopy(const ScheduleRecord& record, const ScheduleRecord& task) {
    return record.ID != task.ID && record.Completed == 0 && KindOf(record) == ScheduleKind::Once;
}

// A store error becomes nullopt, so a copy that cannot be read is treated like one that no longer
// exists.
std::optional<ScheduleRecord> fetchTask(Table<ScheduleRecord>& schedule, std::int32_t id) {
    ScheduleRecord probe;
    probe.ID = id;
    try {
        return schedule.getByKey("KEYID", probe);
    } catch (const StoreError&) {
        return std::nullopt; // a failed fetch counts as not found
    }
}

// Makes the one-time copy of the task's excluded occurrence on the nearest valid day and links
// it through ShiftedID (0 when it cannot be inserted). `earlierCopy` is the ID of the copy made
// before, if any.
void makeShiftedCopy(ScheduleRecord& task, std::int32_t earlierCopy, ShiftDirection direction,
                     ExceptionsFor reason, RecordStore& store, Table<HolidayRecord>& holidays) {
    Table<ScheduleRecord> schedule(store);
    // Deleting the earlier copy and adding the new one are committed by the same transaction
    // object.
    Transaction transaction(store);
    std::optional<ScheduleRecord> earlier;
    if (earlierCopy != 0) {
        earlier = fetchTask(schedule, earlierCopy);
        if (earlier && !pendingCopy(*earlier, task)) {
            earlier.reset();
        }
    }
    // Only a SavedTask deletes the still-pending earlier copy; an AdvancedTask keeps it, and it
    // may be reused below.
    if (earlier && reason == ExceptionsFor::SavedTask) {
        schedule.remove(*earlier);
        earlier.reset();
    }
    // The copy becomes a Once record of its own: zero ID and RowId let add assign new ones, and
    // the cleared ShiftedID and SkipNextTime keep it from linking to another copy or being
    // skipped.
    ScheduleRecord copy = task;
    shift(copy, direction, holidays);
    copy.ShiftedID = 0;
    copy.ScheduleType = kScheduleOnce;
    copy.SkipNextTime = 0;
    copy.ID = 0;
    copy.RowId = 0;
    // The copy's advance warning keeps its lead on the copy's own day.
    if (copy.AdvanceWarnDate != kNoDate) {
        // Example: a task on the 10th that warns on the 7th, shifted forward to the 12th, now
        // warns on the 9th.
        copy.AdvanceWarnDate += copy.Date - task.Date;
    }
    if (earlier && earlier->Date == copy.Date && earlier->Time == copy.Time) {
        // The copy kept from the consumed occurrence already runs at that moment.
        task.ShiftedID = earlier->ID;
    } else {
        try {
            // add fills in copy.ID; a failed insert leaves ShiftedID at 0, and the transaction is
            // still committed.
            schedule.add(copy);
            task.ShiftedID = copy.ID;
        } catch (const StoreError&) {
            task.ShiftedID = 0;
        }
    }
    transaction.commit();
}

// Moves up to kTimeWindowSteps times while the time stays in the window. If it is still inside
// after that, the task goes back to its original moment and moves once: past that day's window end
// when the end is later than the time, otherwise from the next day. Then Time is set to the window
// end. Any result other than Done, such as InvalidUnits, is kept.
RecurrenceOutcome moveOutOfWindow(ScheduleRecord& task) {
    RecurrenceOutcome outcome = RecurrenceOutcome::Done;
    const auto note = [&](RecurrenceOutcome step) {
        if (step != RecurrenceOutcome::Done) {
            outcome = step;
        }
    };
    const DayNumber date = task.Date;
    const TimeOfDay time = task.Time;
    for (int step = 0; step < kTimeWindowSteps && TimeInWindow(task); ++step) {
        // The time + 1 makes every step land strictly later.
        note(NextOccurrence(task, task.Date, task.Time + 1));
    }
    if (TimeInWindow(task)) {
        task.Date = date;
        task.Time = time;
        if (task.ExceptTimeEnd > task.Time) {
            note(NextOccurrence(task, task.Date, task.Time + 1));
        } else {
            note(NextOccurrence(task, task.Date + 1, 1));
        }
        task.Time = task.ExceptTimeEnd;
    }
    return outcome;
}

} // namespace

// Opens the table itself and catches any std::exception, so a failing HOLIDAYS table reads as no
// holiday.
bool IsHoliday(RecordStore& store, DayNumber date) {
    try {
        Table<HolidayRecord> holidays(store);
        HolidayRecord probe;
        probe.HolidayDate = date;
        return holidays.getByKey("KEYHOLIDAYDATE", probe).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// Example: the window 22:00 to 6:00 holds 22:00 and 23:00 but not 6:00; the window 8:00 to 17:00
// holds both of its ends.
bool TimeInWindow(const ScheduleRecord& task) {
    const TimeOfDay begin = task.ExceptTimeBegin;
    const TimeOfDay end = task.ExceptTimeEnd;
    if (begin <= end) {
        return begin <= task.Time && task.Time <= end;
    }
    // Over midnight the window starts at Begin itself, as a window within the day does; its end
    // is where the task may run again.
    return task.Time < end || task.Time >= begin;
}

int ExceptionCheck(ScheduleRecord& task, RecordStore& store) {
    Table<HolidayRecord> holidays(store);
    return check(task, holidays);
}

void ShiftToValidDay(ScheduleRecord& task, ShiftDirection direction, RecordStore& store) {
    Table<HolidayRecord> holidays(store);
    shift(task, direction, holidays);
}

RecurrenceOutcome ApplyExceptions(ScheduleRecord& task, RecordStore& store, ExceptionsFor reason) {
    Table<HolidayRecord> holidays(store);
    // ShiftedID is read before an AdvancedTask clears it, so makeShiftedCopy can still find the
    // earlier copy.
    const std::int32_t earlierCopy = task.ShiftedID;
    if (reason == ExceptionsFor::AdvancedTask) {
        // The occurrence the copy stood for is consumed: the copy now stands on its own.
        task.ShiftedID = 0;
    }
    const int result = check(task, holidays);
    if (result == 0) {
        return RecurrenceOutcome::Done;
    }
    RecurrenceOutcome outcome = RecurrenceOutcome::Done;
    if ((result & kTimeExcluded) != 0) {
        outcome = moveOutOfWindow(task);
    }
    if ((result & kDateExcluded) != 0) {
        // The occurrence is marked to be skipped whether or not a copy is made.
        task.SkipNextTime = 1;
        // Only the upper-cased first character of ShiftType counts: N shifts forward and P
        // backward. Any other character, or an empty ShiftType, only skips the occurrence.
        const char letter = task.ShiftType.empty()
                                ? ' '
                                : static_cast<char>(std::toupper(
                                      static_cast<unsigned char>(task.ShiftType.front())));
        if (letter == 'N' || letter == 'P') {
            makeShiftedCopy(task, earlierCopy,
                            letter == 'N' ? ShiftDirection::Forward : ShiftDirection::Backward,
                            reason, store, holidays);
        }
    }
    return outcome;
}

} // namespace vt
