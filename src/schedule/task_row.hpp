#pragma once
// How the task list presents one task: its state and type icons, the colour of its date, the
// captions of the two commands that flip its flags, and the flips themselves. Free of any
// toolkit, so the rules are tested on their own.

#include "store/schedule_record.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vt {

namespace task_list_texts {
// Row icons.
inline constexpr std::string_view kBlankIcon = "~blank.ico";
inline constexpr std::string_view kBothTaskIcon = "~bothtask.ico";
inline constexpr std::string_view kDisabledIcon = "~disabled.ico";
inline constexpr std::string_view kDoneIcon = "~done.ico";
inline constexpr std::string_view kMessageTaskIcon = "~msgtask.ico";
inline constexpr std::string_view kNotDoneIcon = "~notdone.ico";
inline constexpr std::string_view kProgramTaskIcon = "~progtsk2.ico";
inline constexpr std::string_view kSkipIcon = "~skip.ico";
inline constexpr std::string_view kSkippedIcon = "~skipped.ico";

// The two commands whose captions change with the task.
inline constexpr std::string_view kDisableCaption = "Disable";
inline constexpr std::string_view kSkipCaption = "Skip Next Occurrence";
inline constexpr std::string_view kUndoPrefix = "Undo ";

// "Script" on a task whose type plays no script.
inline constexpr std::string_view kNoScriptingTitle = "Error";
inline constexpr std::string_view kNoScriptingText =
    "This schedule type does not support scripting.";
} // namespace task_list_texts

// A colour as red, green and blue.
struct RowColour {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const RowColour&) const = default;
};

inline constexpr RowColour kDisabledDateColour{128, 128, 128};
inline constexpr RowColour kSkipDateColour{0, 0, 255};
inline constexpr RowColour kSelectedDateColour{255, 255, 255};

// Whether a row is drawn as selected.
enum class RowSelection { NotSelected, Selected };

// The state icon of `task`, by the first rule that holds: completed and not skipped
// "~done.ico"; to be skipped and not completed "~skip.ico"; enabled or completed "~skipped.ico"
// (completed and skipped) or "~notdone.ico"; otherwise "~disabled.ico".
std::string_view StateIconOf(const ScheduleRecord& task);

// The type icon of `task`: "~progtsk2.ico" for "Run Program", "~msgtask.ico" for "Display
// Message", "~bothtask.ico" for a type beginning with "Both", "~blank.ico" otherwise.
std::string_view TypeIconOf(const ScheduleRecord& task);

// The colour `task`'s date is drawn in: grey when disabled, else blue when its next occurrence
// is to be skipped, white instead of either while the row is selected; nullopt = the list's
// normal colours.
std::optional<RowColour> DateColourOf(const ScheduleRecord& task, RowSelection selection);

// "Disable", or "Undo Disable" while `task` is disabled.
std::string DisableCaptionOf(const ScheduleRecord& task);

// "Skip Next Occurrence", or "Undo Skip Next Occurrence" while its next occurrence is to be
// skipped.
std::string SkipCaptionOf(const ScheduleRecord& task);

// Flips Disabled. Re-enabling a completed task also clears Completed and marks its next
// occurrence to be skipped, so the stale occurrence is passed over once.
void ToggleDisabled(ScheduleRecord& task);

// Flips SkipNextTime.
void ToggleSkipNextTime(ScheduleRecord& task);

// Whether `task`'s type can play a script (it begins with "R" or "B": Run Program or Both).
bool SupportsScripting(const ScheduleRecord& task);

// Whether `task` holds a system hot key's script (type or category "Hot Key"): the task lists
// leave such tasks out.
bool IsHotKeyHolder(const ScheduleRecord& task);

} // namespace vt
