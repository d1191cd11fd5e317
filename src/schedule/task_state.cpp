/*
 * Maps a record's Completed and Disabled flags to one state, testing Completed first so it wins
 * when both are set.
 */
#include "schedule/task_state.hpp"

namespace vt {

TaskState StateOf(const ScheduleRecord& task) {
    if (task.Completed != 0) {
        return TaskState::Completed;
    }
    if (task.Disabled != 0) {
        return TaskState::Disabled;
    }
    return TaskState::Active;
}

} // namespace vt
