#pragma once
// The runs that were committed as performed but never started: each occurrence that starts work
// leaves a PENDSTART record in its own transaction, removed in the one that follows the start.
// One still there at start-up is a run the program lost (it ended or crashed in between).

#include "platform/dialogs.hpp"
#include "store/event_log.hpp"
#include "store/pending_start_record.hpp"
#include "store/record_store.hpp"

#include <string>
#include <vector>

namespace vt {

// Deals with every run of `userName` left pending, in one transaction: logs "Not started" with
// its description, marks the record that tells of it with "(Not started!) ", deletes the script
// items of a task that no longer exists, and removes the pending record; then tells the user once
// in a box that does not wait ("Tasks Not Started"). Returns the runs found. Throws StoreError
// (nothing is changed then).
std::vector<PendingStartRecord> RecoverPendingStarts(RecordStore& store, EventLog& eventLog,
                                                     Dialogs& dialogs, const std::string& userName);

} // namespace vt
