#pragma once
// The task editor's and the task wizards' services over a run's Runtime: its store, settings,
// boxes, clock, user, data folder, system lock, the task's script items and the frame's
// tasks-changed event.

#include "app/runtime.hpp"
#include "schedule/task_completion.hpp"
#include "schedule/task_editor.hpp"
#include "script/script_items.hpp"

namespace vt {

// What completing a task edit needs from `runtime` (its data must be open).
inline TaskCompletionContext TaskCompletionContextOf(Runtime& runtime) {
    return TaskCompletionContext{
        *runtime.store,
        *runtime.config,
        runtime.platform.dialogs,
        NormaliseContext{runtime.user.USERID, runtime.platform.clock, runtime.dateStyle()},
        runtime.dataFolder,
    };
}

// The task editor's services of `runtime` (its data must be open).
inline TaskEditorServices TaskEditorServicesOf(Runtime& runtime) {
    return TaskEditorServices{
        *runtime.store,
        *runtime.config,
        runtime.platform.dialogs,
        runtime.platform.clock,
        runtime.dateStyle(),
        runtime.user.USERID,
        runtime.dataFolder,
        [&runtime] {
            return !runtime.systemLock ||
                   runtime.systemLock->PasswordValidation() == Access::Granted;
        },
        [&runtime](std::int32_t from, std::int32_t to) {
            return ScriptItems(*runtime.store).copyItems(from, to);
        },
        [&runtime](std::int32_t taskId) { return ScriptItems(*runtime.store).deleteItems(taskId); },
        [&runtime] { runtime.frame.tasksChanged(); },
    };
}

} // namespace vt
