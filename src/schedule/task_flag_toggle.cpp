/*
 * Flips one stored flag of a task inside a single transaction. The task is fetched again by its ID
 * through KEYID, the chosen toggle is applied, the change stamp is set from the userId and clock,
 * and the record is put back before the commit. When no task has the ID, nullopt is returned
 * before anything is written.
 */
#include "schedule/task_flag_toggle.hpp"

#include "schedule/task_row.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {

std::optional<ScheduleRecord> ToggleTaskFlag(RecordStore& store, std::int32_t taskId, TaskFlag flag,
                                             const std::string& userId, const Clock& clock) {
    Transaction transaction(store);
    Table<ScheduleRecord> tasks(store);
    ScheduleRecord probe;
    probe.ID = taskId;
    auto task = tasks.getByKey("KEYID", probe);
    if (!task) {
        return std::nullopt;
    }
    if (flag == TaskFlag::Disabled) {
        ToggleDisabled(*task);
    } else {
        ToggleSkipNextTime(*task);
    }
    // The store cuts the user id to the field's width.
    task->ChangedBy = userId;
    task->ChangedDate = clock.today();
    task->ChangedTime = clock.now();
    tasks.put(*task);
    transaction.commit();
    return task;
}

} // namespace vt
