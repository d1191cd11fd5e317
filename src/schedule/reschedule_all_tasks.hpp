#pragma once
// "Reschedule all tasks": every pending task moves to the first occurrence of its own grid after
// a moment the user chooses, written in transactions of a bounded size so that a large file is
// processed quickly and a crash leaves each task either moved or untouched.

#include "core/calendar.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "schedule/recurrence.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/store_error.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace vt {

namespace reschedule_texts {
inline constexpr std::string_view kGetDateTitle = "Reschedule All Tasks";
inline constexpr std::string_view kProgressTitle = "Processing Records";
} // namespace reschedule_texts

// How many tasks one transaction writes.
inline constexpr std::size_t kRescheduleBatchSize = 10000;

// The moment the date and time dialog starts from: `remembered`, or today and now plus one
// minute when `remembered` lies earlier than that.
Moment RescheduleStartMoment(Moment remembered, const Clock& clock);

// Whether the run moves `task`: it has a date and a time, is not completed, is not a "Hot Key"
// script holder and is not a "Once" task (a run must never use up a task's only occurrence).
bool IsRescheduled(const ScheduleRecord& task);

// Puts `task` on the first occurrence of its grid after `moment` (PreviousOccurrence, then
// NextOccurrence of the same moment); an advance warning keeps its lead on the occurrence and is
// due again when the occurrence moved. Returns InvalidUnits for an unknown Custom unit.
RecurrenceOutcome RescheduleTask(ScheduleRecord& task, Moment moment);

// What a run came to.
struct RescheduleAllResult {
    std::int64_t total = 0;    // tasks in the file when the run started
    std::int64_t moved = 0;    // tasks written with a new occurrence, or ended by their expiry
    std::int64_t expired = 0;  // of those, tasks ended by their expiry
    bool invalidUnits = false; // some task had an unknown Custom unit (reported once)
    std::optional<StoreError> error; // the read or write error that stopped the run
};

// Called with the percentage of tasks processed so far (0..100), each time it grows.
using RescheduleProgress = std::function<void(int percent)>;

// Reschedules every task of `store` in ID order (IsRescheduled) to `moment`, applies each moved
// task's exceptions, and writes it; `batchSize` tasks share a transaction. An unknown Custom
// unit is shown once through `dialogs`. A store error stops the run: the batch it hit is rolled
// back, earlier batches stay written, and the error is returned.
RescheduleAllResult RescheduleAllTasks(RecordStore& store, Moment moment, Dialogs& dialogs,
                                       const RescheduleProgress& progress = {},
                                       std::size_t batchSize = kRescheduleBatchSize);

} // namespace vt
