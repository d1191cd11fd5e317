/*
 * Works out what a task's row shows from its Completed, Skipped, SkipNextTime and Disabled flags
 * and its TaskType and Category texts, and flips the Disabled and SkipNextTime flags. Each
 * function reads or changes only the record it is given and keeps no state, so icons, date colour
 * and captions follow the flags as soon as a toggle returns.
 */
#include "schedule/task_row.hpp"

#include "core/fixed_text.hpp"
#include "schedule/task_texts.hpp"

namespace vt {

namespace t = task_list_texts;

namespace {

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of throwing; "Both Tasks" matches "Both", "Bot" does not.
bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

// The rules are tried in order and the first one that holds wins. A disabled task that is not
// completed but has SkipNextTime set shows the skip icon. A completed task that is also disabled
// falls to the third rule, so it shows the skipped or not-done icon and never the disabled one.
std::string_view StateIconOf(const ScheduleRecord& task) {
    if (task.Completed != 0 && task.Skipped == 0) {
        return t::kDoneIcon;
    }
    if (task.SkipNextTime != 0 && task.Completed == 0) {
        return t::kSkipIcon;
    }
    if (task.Disabled == 0 || task.Completed != 0) {
        return task.Completed != 0 && task.Skipped != 0 ? t::kSkippedIcon : t::kNotDoneIcon;
    }
    return t::kDisabledIcon;
}

std::string_view TypeIconOf(const ScheduleRecord& task) {
    // Compared on the lengths of "Run Program" (11), "Display Message" (15) and "Both" (4).
    if (beginsWith(task.TaskType, kTaskTypeRunProgram)) {
        return t::kProgramTaskIcon;
    }
    if (beginsWith(task.TaskType, kTaskTypeDisplayMessage)) {
        return t::kMessageTaskIcon;
    }
    if (beginsWith(task.TaskType, kTaskTypeBoth)) {
        return t::kBothTaskIcon;
    }
    return t::kBlankIcon;
}

// Selection matters only for a flagged row: an unflagged row gets nullopt even when selected. A
// row that is both disabled and to be skipped takes the disabled grey.
std::optional<RowColour> DateColourOf(const ScheduleRecord& task, RowSelection selection) {
    if (task.Disabled == 0 && task.SkipNextTime == 0) {
        return std::nullopt;
    }
    if (selection == RowSelection::Selected) {
        return kSelectedDateColour;
    }
    return task.Disabled != 0 ? kDisabledDateColour : kSkipDateColour;
}

std::string DisableCaptionOf(const ScheduleRecord& task) {
    return (task.Disabled != 0 ? std::string(t::kUndoPrefix) : std::string()) +
           std::string(t::kDisableCaption);
}

std::string SkipCaptionOf(const ScheduleRecord& task) {
    return (task.SkipNextTime != 0 ? std::string(t::kUndoPrefix) : std::string()) +
           std::string(t::kSkipCaption);
}

// Disabling never touches Completed, so a completed task stays completed while disabled. Example:
// Completed=1, Disabled=1 becomes Disabled=0, Completed=0, SkipNextTime=1.
void ToggleDisabled(ScheduleRecord& task) {
    task.Disabled = task.Disabled != 0 ? 0 : 1;
    if (task.Disabled == 0 && task.Completed != 0) {
        task.Completed = 0;
        task.SkipNextTime = 1;
    }
}

void ToggleSkipNextTime(ScheduleRecord& task) {
    task.SkipNextTime = task.SkipNextTime != 0 ? 0 : 1;
}

bool SupportsScripting(const ScheduleRecord& task) {
    // Only the first byte is checked, case-sensitively. An empty type gives the null character,
    // which matches neither letter.
    const char first = task.TaskType.empty() ? '\0' : task.TaskType.front();
    return first == 'R' || first == 'B';
}

bool IsHotKeyHolder(const ScheduleRecord& task) {
    // Trailing blanks of both fields are clipped before an exact, case-sensitive comparison.
    return clipTrailingBlanks(task.TaskType) == kTaskTypeHotKey ||
           clipTrailingBlanks(task.Category) == kTaskTypeHotKey;
}

} // namespace vt
