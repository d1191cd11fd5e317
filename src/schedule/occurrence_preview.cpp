#include "schedule/occurrence_preview.hpp"

#include "core/calendar.hpp"
#include "schedule/exceptions.hpp"
#include "schedule/holidays.hpp"
#include "schedule/recurrence.hpp"
#include "store/table.hpp"

namespace vt {
namespace {

class Simulation {
public:
    Simulation(RecordStore& scratch)
        : m_store(scratch)
        , m_schedule(scratch) {}

    Preview run(ScheduleRecord task, DayNumber date, TimeOfDay time, int count,
                std::optional<ScheduleRecord> pendingCopy) {
        task.Disabled = 0;
        task.RowId = 0;
        m_schedule.add(task);
        m_taskId = task.ID;
        if (pendingCopy && pendingCopy->ID != task.ID) {
            pendingCopy->RowId = 0;
            m_schedule.add(*pendingCopy);
        }
        if (task.Completed == 0) {
            start(task, date, time);
        }
        while (static_cast<int>(m_preview.lines.size()) < count) {
            auto due = nextDue();
            if (!due) {
                break;
            }
            if (due->ID == m_taskId) {
                perform(*due);
            } else {
                m_preview.lines.push_back({due->Date, due->Time, PreviewMark::Once});
                finish(*due);
            }
        }
        return m_preview;
    }

private:
    // A task not yet later than the moment is advanced as the dispatcher advances a missed
    // task; either way its exceptions are applied as saving it would.
    void start(ScheduleRecord& task, DayNumber date, TimeOfDay time) {
        if (COMPAREDATE(task.Date, task.Time, date, time) <= 0) {
            const bool skipToday = task.Date < date && task.SkipIfMissed != 0;
            note(NextOccurrence(task, date, skipToday ? 0 : time));
            if (task.Completed != 0) {
                finish(task);
                return;
            }
            task.SkipNextTime = 0;
            applyExceptions(task, date, ExceptionsFor::AdvancedTask);
        } else {
            applyExceptions(task, date, ExceptionsFor::SavedTask);
        }
        m_schedule.put(task);
    }

    // The dispatcher reaches the task at its own date and time and moves it on.
    void perform(ScheduleRecord task) {
        m_preview.lines.push_back(
            {task.Date, task.Time, task.SkipNextTime != 0 ? PreviewMark::Skip : PreviewMark::None});
        const DayNumber today = task.Date;
        note(NextOccurrence(task, task.Date, task.Time));
        if (task.Completed != 0) {
            finish(task);
            return;
        }
        task.SkipNextTime = 0;
        applyExceptions(task, today, ExceptionsFor::AdvancedTask);
        m_schedule.put(task);
    }

    void applyExceptions(ScheduleRecord& task, DayNumber today, ExceptionsFor reason) {
        // The program rolls past holidays forward once a day; a long preview needs the same.
        RollHolidaysForward(m_store, today);
        note(ApplyExceptions(task, m_store, reason));
    }

    // Performed: kept as history (completed and disabled), so a later shift leaves it alone.
    void finish(ScheduleRecord record) {
        record.Completed = 1;
        record.Disabled = 1;
        m_schedule.put(record);
    }

    // The first enabled, pending record in the dispatcher's order.
    std::optional<ScheduleRecord> nextDue() {
        auto cursor = m_schedule.cursor("KEYDATEENABLED");
        while (auto record = cursor.next()) {
            if (record->Disabled != 0) {
                return std::nullopt;
            }
            if ((record->Date != kNoDate || record->Time != kNoTime) && record->Completed == 0) {
                return record;
            }
        }
        return std::nullopt;
    }

    void note(RecurrenceOutcome outcome) {
        if (outcome == RecurrenceOutcome::InvalidUnits) {
            m_preview.invalidUnits = true;
        }
    }

    RecordStore& m_store;
    Table<ScheduleRecord> m_schedule;
    std::int32_t m_taskId = 0;
    Preview m_preview;
};

} // namespace

Preview PreviewOccurrences(RecordStore& scratch, ScheduleRecord task, DayNumber date,
                           TimeOfDay time, int count, std::optional<ScheduleRecord> pendingCopy) {
    return Simulation(scratch).run(std::move(task), date, time, count, std::move(pendingCopy));
}

} // namespace vt
