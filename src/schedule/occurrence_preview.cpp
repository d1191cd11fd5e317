#include "schedule/occurrence_preview.hpp"

#include "core/calendar.hpp"
#include "schedule/exceptions.hpp"
#include "schedule/holidays.hpp"
#include "schedule/recurrence.hpp"
#include "store/table.hpp"

#include <tuple>

namespace vt {
namespace {

// Whether the dispatcher would take `record` up: it has a moment, is not done and is enabled.
bool pending(const ScheduleRecord& record) {
    return record.Disabled == 0 && record.Completed == 0 &&
           (record.Date != kNoDate || record.Time != kNoTime);
}

// The dispatcher's order of pending records (KEYDATEENABLED: date, time, then ID).
bool comesBefore(const ScheduleRecord& a, const ScheduleRecord& b) {
    return std::tie(a.Date, a.Time, a.ID) < std::tie(b.Date, b.Time, b.ID);
}

// The task is followed in memory, where the dispatcher would read and write it in the store at
// every occurrence; the scratch store holds what the exception rules read and write there: the
// holidays and the one-time copies. The task's own row is added first, so that the copies get
// the IDs they would get beside it, and is then set aside (disabled) out of the pending order.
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
        ScheduleRecord setAside = task;
        setAside.Disabled = 1;
        m_schedule.put(setAside);
        if (pendingCopy && pendingCopy->ID != task.ID) {
            pendingCopy->RowId = 0;
            m_schedule.add(*pendingCopy);
            m_copiesStored = true;
        }
        m_task = std::move(task);
        if (m_task.Completed == 0) {
            start(date, time);
        }
        while (static_cast<int>(m_preview.lines.size()) < count) {
            const auto copy = m_copiesStored ? firstPendingCopy() : std::nullopt;
            if (pending(m_task) && (!copy || comesBefore(m_task, *copy))) {
                perform();
            } else if (copy) {
                m_preview.lines.push_back({copy->Date, copy->Time, PreviewMark::Once});
                finish(*copy);
            } else {
                break;
            }
        }
        return m_preview;
    }

private:
    // A task not yet later than the moment is advanced as the dispatcher advances a missed
    // task; either way its exceptions are applied as saving it would.
    void start(DayNumber date, TimeOfDay time) {
        if (COMPAREDATE(m_task.Date, m_task.Time, date, time) <= 0) {
            const bool skipToday = m_task.Date < date && m_task.SkipIfMissed != 0;
            note(NextOccurrence(m_task, date, skipToday ? 0 : time));
            if (m_task.Completed != 0) {
                m_task.Disabled = 1;
                return;
            }
            m_task.SkipNextTime = 0;
            applyExceptions(date, ExceptionsFor::AdvancedTask);
        } else {
            applyExceptions(date, ExceptionsFor::SavedTask);
        }
    }

    // The dispatcher reaches the task at its own date and time and moves it on.
    void perform() {
        m_preview.lines.push_back(
            {m_task.Date, m_task.Time,
             m_task.SkipNextTime != 0 ? PreviewMark::Skip : PreviewMark::None});
        const DayNumber today = m_task.Date;
        note(NextOccurrence(m_task, m_task.Date, m_task.Time));
        if (m_task.Completed != 0) {
            m_task.Disabled = 1;
            return;
        }
        m_task.SkipNextTime = 0;
        applyExceptions(today, ExceptionsFor::AdvancedTask);
    }

    void applyExceptions(DayNumber today, ExceptionsFor reason) {
        // The program rolls past holidays forward once a day; a long preview needs the same.
        // Rolling again on the same day changes nothing, so it is done once per day.
        if (m_rolledOn != today) {
            RollHolidaysForward(m_store, today);
            m_rolledOn = today;
        }
        note(ApplyExceptions(m_task, m_store, reason));
        if (m_task.ShiftedID != 0) {
            m_copiesStored = true;
        }
    }

    // A performed copy is kept as history (completed and disabled), so a later shift leaves it
    // alone.
    void finish(ScheduleRecord copy) {
        copy.Completed = 1;
        copy.Disabled = 1;
        m_schedule.put(copy);
    }

    // The first enabled, pending copy in the dispatcher's order.
    std::optional<ScheduleRecord> firstPendingCopy() {
        auto cursor = m_schedule.cursor("KEYDATEENABLED");
        while (auto record = cursor.next()) {
            if (record->Disabled != 0) {
                return std::nullopt;
            }
            if (pending(*record)) {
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
    ScheduleRecord m_task;
    // Whether a copy was ever put in the store: until then there is none to look for.
    bool m_copiesStored = false;
    std::optional<DayNumber> m_rolledOn;
    Preview m_preview;
};

} // namespace

Preview PreviewOccurrences(RecordStore& scratch, ScheduleRecord task, DayNumber date,
                           TimeOfDay time, int count, std::optional<ScheduleRecord> pendingCopy) {
    return Simulation(scratch).run(std::move(task), date, time, count, std::move(pendingCopy));
}

} // namespace vt
