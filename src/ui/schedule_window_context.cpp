/*
 * Builds the windows' context from a running program; it dereferences the program's store.
 */
#include "ui/schedule_window_context.hpp"

#include "app/runtime.hpp"

namespace vt {

ScheduleWindowContext ScheduleWindowContext::of(Runtime& runtime) {
    return {*runtime.store, runtime.platform.dialogs, runtime.platform.clock, runtime.dateStyle()};
}

} // namespace vt
