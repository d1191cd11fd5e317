#pragma once
// What the holiday and exception windows work with: the store, message boxes, today, and the
// user's date form. Built from the runtime by the frame and the editor, or directly by tests.

#include "core/date_format.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "store/record_store.hpp"

namespace vt {

class Runtime;

struct ScheduleWindowContext {
    RecordStore& store;
    Dialogs& dialogs;
    const Clock& clock;
    DateStyle dateStyle;

    // The context of a running program (its store must be open).
    static ScheduleWindowContext of(Runtime& runtime);
};

} // namespace vt
