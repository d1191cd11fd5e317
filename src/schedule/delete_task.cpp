#include "schedule/delete_task.hpp"

#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {

void DeleteTask(RecordStore& store, const ScheduleRecord& task,
                const std::function<int(std::int32_t taskId)>& deleteScriptItems) {
    Table<ScheduleRecord> schedule(store);
    Transaction transaction(store);
    schedule.remove(task);
    if (task.ShiftedID != 0) {
        // The pending one-time copy exists only for this task's shifted occurrence; left behind
        // it would still run after the task is gone.
        ScheduleRecord probe;
        probe.ID = task.ShiftedID;
        const auto copy = schedule.getByKey("KEYID", probe);
        if (copy && copy->Completed == 0) {
            schedule.remove(*copy);
        }
    }
    if (deleteScriptItems) {
        deleteScriptItems(task.ID);
    }
    transaction.commit();
}

} // namespace vt
