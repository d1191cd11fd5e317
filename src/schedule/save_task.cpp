#include "schedule/save_task.hpp"

#include "schedule/store_task_exceptions.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {

void SaveTask(RecordStore& store, ScheduleRecord& task, const NormaliseContext& context,
              Dialogs& dialogs) {
    Table<ScheduleRecord> schedule(store);
    ScheduleRecord working = task;
    Transaction transaction(store);
    // A new task takes its ID from the store first, as the editor primes it, so the rules that
    // use the ID (FirstID, a "Hot Key" description) see it.
    if (working.RowId == 0) {
        schedule.add(working);
    }
    StoreTaskExceptions exceptions(store, dialogs);
    NormaliseTask(working, context, exceptions);
    schedule.put(working);
    transaction.commit();
    task = working;
}

} // namespace vt
