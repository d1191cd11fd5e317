/*
 * Checks that StateOf classifies a task by its Disabled and Completed flags alone, with Completed
 * winning whenever it is set.
 */
#include "schedule/task_state.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(StateOf, ClassifiesByTheTwoFlags) {
    struct Case {
        std::uint8_t disabled;
        std::uint8_t completed;
        TaskState expected;
    };
    for (const auto& [disabled, completed, expected] :
         {Case{0, 0, TaskState::Active}, Case{1, 0, TaskState::Disabled},
          Case{0, 1, TaskState::Completed},
          Case{1, 1, TaskState::Completed}}) { // a history copy has both flags
        // A default record, so only the two flags under test differ between cases.
        ScheduleRecord task;
        task.Disabled = disabled;
        task.Completed = completed;
        EXPECT_EQ(StateOf(task), expected) << int(disabled) << int(completed);
    }
}

} // namespace
} // namespace vt
