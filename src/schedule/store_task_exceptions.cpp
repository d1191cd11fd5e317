/*
 * Adapts the free ApplyExceptions to the TaskExceptions interface, using the store and dialogs
 * given at construction.
 */
#include "schedule/store_task_exceptions.hpp"

#include "schedule/exceptions.hpp"
#include "schedule/recurrence.hpp"

namespace vt {

StoreTaskExceptions::StoreTaskExceptions(RecordStore& store, Dialogs& dialogs)
    : m_store(store)
    , m_dialogs(dialogs) {}

void StoreTaskExceptions::ApplyExceptions(ScheduleRecord& task) {
    // The vt:: qualifier reaches the free function, which this member's name would otherwise hide.
    ReportRecurrenceOutcome(vt::ApplyExceptions(task, m_store, ExceptionsFor::SavedTask),
                            m_dialogs);
}

} // namespace vt
