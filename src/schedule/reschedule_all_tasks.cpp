#include "schedule/reschedule_all_tasks.hpp"

#include "core/fixed_text.hpp"
#include "schedule/exceptions.hpp"
#include "schedule/schedule_kind.hpp"
#include "schedule/task_texts.hpp"
#include "store/sqlite_connection.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace vt {
namespace {

// A moment whose time may have left the day on either side, brought back into it.
Moment normalisedMoment(DayNumber date, TimeOfDay time) {
    while (time < 1) {
        time += kEndOfDay;
        --date;
    }
    return FIXDATE(date, time);
}

// The store positions of every task in ID order, read before anything is written: the
// exceptions of a moved task may insert or delete one-time copies while the run goes on.
std::vector<std::int64_t> positionsInIdOrder(RecordStore& store) {
    const Table<ScheduleRecord> schedule(store);
    auto& statement =
        store.statement("SELECT rowid FROM " + quoteIdentifier(schedule.schema().name) +
                        " ORDER BY " + quoteIdentifier("ID") + ", rowid");
    Statement::Use use(statement);
    std::vector<std::int64_t> positions;
    while (statement.step()) {
        positions.push_back(statement.integer(0));
    }
    return positions;
}

} // namespace

Moment RescheduleStartMoment(Moment remembered, const Clock& clock) {
    const Moment earliest = FIXDATE(clock.today(), clock.now() + kOneMinute);
    if (remembered.date == kNoDate ||
        COMPAREDATE(remembered.date, remembered.time, earliest.date, earliest.time) < 0) {
        return earliest;
    }
    return remembered;
}

bool IsRescheduled(const ScheduleRecord& task) {
    return task.Date != kNoDate && task.Time != kNoTime && task.Completed == 0 &&
           clipTrailingBlanks(task.TaskType) != kTaskTypeHotKey &&
           KindOf(task) != ScheduleKind::Once;
}

RecurrenceOutcome RescheduleTask(ScheduleRecord& task, Moment moment) {
    const Moment before{task.Date, task.Time};
    auto outcome = PreviousOccurrence(task, moment.date, moment.time);
    if (NextOccurrence(task, moment.date, moment.time) == RecurrenceOutcome::InvalidUnits) {
        outcome = RecurrenceOutcome::InvalidUnits;
    }
    if (task.Completed != 0) {
        // No occurrence is left before the expiry. The task ends where it stood, disabled as an
        // expired task is, so that it never runs past its expiry.
        task.Date = before.date;
        task.Time = before.time;
        task.Disabled = 1;
        return outcome;
    }
    if (task.Date == before.date && task.Time == before.time) {
        return outcome;
    }
    // The warning keeps its lead on the occurrence, and the moved occurrence has not been warned
    // about yet.
    if (task.AdvanceWarnDate != kNoDate || task.AdvanceWarnTime != kNoTime) {
        const bool hasDate = task.AdvanceWarnDate != kNoDate;
        const bool hasTime = task.AdvanceWarnTime != kNoTime;
        const auto moved =
            normalisedMoment(hasDate ? task.AdvanceWarnDate + (task.Date - before.date) : kNoDate,
                             hasTime ? task.AdvanceWarnTime + (task.Time - before.time) : kNoTime);
        task.AdvanceWarnDate = hasDate ? moved.date : kNoDate;
        task.AdvanceWarnTime = hasTime ? moved.time : kNoTime;
    }
    task.AdvanceWarned = 0;
    return outcome;
}

RescheduleAllResult RescheduleAllTasks(RecordStore& store, Moment moment, Dialogs& dialogs,
                                       const RescheduleProgress& progress, std::size_t batchSize) {
    RescheduleAllResult result;
    batchSize = std::max<std::size_t>(batchSize, 1);
    int shownPercent = -1;
    const auto report = [&](std::size_t done, std::size_t total) {
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent > shownPercent) {
            shownPercent = percent;
            if (progress) {
                progress(percent);
            }
        }
    };

    try {
        const auto positions = positionsInIdOrder(store);
        result.total = static_cast<std::int64_t>(positions.size());
        report(0, positions.size());
        Table<ScheduleRecord> schedule(store);
        for (std::size_t start = 0; start < positions.size(); start += batchSize) {
            const std::size_t end = std::min(positions.size(), start + batchSize);
            std::int64_t movedInBatch = 0;
            Transaction transaction(store);
            for (std::size_t at = start; at < end; ++at) {
                // A pending one-time copy removed by an earlier task's exceptions is gone.
                auto task = schedule.getByPosition(positions[at]);
                if (!task || !IsRescheduled(*task)) {
                    continue;
                }
                const Moment before{task->Date, task->Time};
                auto outcome = RescheduleTask(*task, moment);
                if (task->Completed != 0) {
                    ++result.expired;
                } else if (task->Date == before.date && task->Time == before.time) {
                    result.invalidUnits |= outcome == RecurrenceOutcome::InvalidUnits;
                    continue;
                } else if (ApplyExceptions(*task, store, ExceptionsFor::SavedTask) ==
                           RecurrenceOutcome::InvalidUnits) {
                    outcome = RecurrenceOutcome::InvalidUnits;
                }
                result.invalidUnits |= outcome == RecurrenceOutcome::InvalidUnits;
                schedule.put(*task);
                ++movedInBatch;
                report(at + 1, positions.size());
            }
            transaction.commit();
            result.moved += movedInBatch;
            report(end, positions.size());
        }
    } catch (const StoreError& error) {
        result.error = error;
    }
    if (result.invalidUnits) {
        ReportRecurrenceOutcome(RecurrenceOutcome::InvalidUnits, dialogs);
    }
    return result;
}

} // namespace vt
