#pragma once
// Saving a task the way the editor and the wizards do: complete it, apply its exceptions and
// write it, all in one transaction, so a one-time copy is never inserted or deleted without the
// task that refers to it being written too.

#include "platform/dialogs.hpp"
#include "schedule/normalise_task.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

namespace vt {

// Inserts `task` when it is new (RowId 0: the store assigns its ID), runs NormaliseTask on it
// (with the exceptions of `store`) and writes it, all in one transaction; `task` then holds
// what was written. Throws StoreError; nothing is changed then.
void SaveTask(RecordStore& store, ScheduleRecord& task, const NormaliseContext& context,
              Dialogs& dialogs);

} // namespace vt
