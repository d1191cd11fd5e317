#pragma once
// The item editor's rules that do not depend on its window: a new item's defaults, how a stored
// item is normalised when the form shows it, and what every save stamps and checks.

#include "core/day_number.hpp"
#include "store/file_messages.hpp"
#include "store/scripting_record.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// An item as the form shows it.
struct ScriptItemForm {
    ScriptingRecord item; // the record, normalised for its action
    std::string
        shownAction;       // the action the form selects: "Other" for Exit Script and unknown names
    std::string otherName; // the Other tab's choice: the stored name when shownAction is "Other"
};

namespace script_item_texts {
inline constexpr std::string_view kNothingRequired = "No information is required for this action.";
inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kOtherNotRecorded =
    "\"Other\" script item not recorded correctly.  Re-enter.";
inline constexpr std::string_view kInternalErrorTitle = "Internal Error";
inline constexpr std::string_view kUnattached =
    "Unable to attach script to scheduled item.  Schedule ID is ";
inline constexpr std::string_view kMissingInformationTitle = "Missing Information";
inline constexpr std::string_view kMustBeEntered = " must be entered.";
} // namespace script_item_texts

// The seconds a new item's "stop waiting after" holds.
inline constexpr std::int32_t kNewItemTimeElapsed = 86400;

// A new item of task `taskId`: Send Keys, "Window Exists", "Greater Than", 86400 seconds.
ScriptingRecord NewScriptItem(std::int32_t taskId);

// The message the form shows instead of opening when `item` belongs to no task (SCR:ID 0);
// nullopt when it belongs to one. `currentTaskId` is the task the list was opened for.
std::optional<FileMessage> UnattachedItemMessage(const ScriptingRecord& item,
                                                 std::int32_t currentTaskId);

// `item` as the form shows it: empty choices filled by its action (Wait "Either", If Window...
// "Exists", If Time Elapsed... "Less than", If Value... "=", "FILEEXISTS" and "1"), a Set Value
// kind outside its list made "Set value" with no INI file and section, a File Actions
// sub-action outside its list made "Copy", the Start Script mode spelled out from its first
// letter, and Exit Script or an unknown action shown as "Other".
ScriptItemForm ShowScriptItem(ScriptingRecord item);

// Completes `form.item` for saving: the action from the form (an "Other" item takes the chosen
// name), the editor's user id, the date and time of the save, and SCR:FirstTaskID when still 0.
// Returns the error to show when an "Other" item has no name chosen (the item is still saved,
// with action "Other").
std::optional<FileMessage> CompleteScriptItemForSave(ScriptItemForm& form, std::string_view userId,
                                                     DayNumber today, TimeOfDay now);

// The "Missing Information" message for the required field labelled `prompt`.
FileMessage MissingInformationMessage(std::string_view prompt);

} // namespace vt
