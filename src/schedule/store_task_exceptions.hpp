#pragma once
// The exception rules as NormaliseTask uses them: holidays and one-time copies live in the
// program's record store, and an unknown Custom unit met on the way is shown to the user.

#include "platform/dialogs.hpp"
#include "schedule/task_exceptions.hpp"
#include "store/record_store.hpp"

namespace vt {

class StoreTaskExceptions : public TaskExceptions {
public:
    // Works on `store` (HOLIDAYS and SCHEDULE); reports through `dialogs`.
    StoreTaskExceptions(RecordStore& store, Dialogs& dialogs);

    // Applies the exceptions to a task being saved (ApplyExceptions with SavedTask); a copy it
    // inserts or deletes joins the caller's open transaction. Shows "Invalid Units" when the rules
    // met an unknown unit.
    void ApplyExceptions(ScheduleRecord& task) override;

private:
    RecordStore& m_store;
    Dialogs& m_dialogs;
};

} // namespace vt
