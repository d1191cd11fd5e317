#pragma once
// A preview of a task's coming occurrences, as the dispatcher would reach them if each were
// performed on time: the task's own occurrences (marked when they are to be skipped) and the
// one-time copies its exceptions make, in the order they fall due.

#include "core/day_number.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <optional>
#include <vector>

namespace vt {

enum class PreviewMark {
    None,
    Skip, // the task's occurrence is marked to be skipped (SkipNextTime)
    Once, // a one-time copy made by a "Previous day" / "Next day" shift
};

struct PreviewLine {
    DayNumber date = kNoDate;
    TimeOfDay time = kNoTime;
    PreviewMark mark = PreviewMark::None;

    bool operator==(const PreviewLine&) const = default;
};

struct Preview {
    std::vector<PreviewLine> lines;
    bool invalidUnits = false; // a Custom schedule without a known unit was met
};

// Previews up to `count` occurrences of `task` after the moment (`date`, `time`). `scratch` is a
// store of its own, never the user's data: the task and its copies are written there and its
// HOLIDAYS (filled by the caller) are rolled forward as the days pass. A task not later than the
// moment is first advanced as the dispatcher advances a missed task; then each occurrence is
// performed on time and the task moved on by NextOccurrence and ApplyExceptions. `pendingCopy`,
// when given, is the stored one-time copy the task's ShiftedID names. The preview ends after
// `count` lines or when neither the task nor a copy is pending. A disabled task is previewed as
// if it were enabled. Throws StoreError.
Preview PreviewOccurrences(RecordStore& scratch, ScheduleRecord task, DayNumber date,
                           TimeOfDay time, int count,
                           std::optional<ScheduleRecord> pendingCopy = std::nullopt);

} // namespace vt
