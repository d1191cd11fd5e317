#pragma once
// The texts a task record holds or is completed with: task types, the "no program" command, the
// default category, the description prefixes, and the ID assignment message.

#include <string_view>

namespace vt {

// SCHEDULE TaskType values.
inline constexpr std::string_view kTaskTypeRunProgram = "Run Program";
inline constexpr std::string_view kTaskTypeDisplayMessage = "Display Message";
inline constexpr std::string_view kTaskTypeBoth = "Both";
inline constexpr std::string_view kTaskTypeNone = "None"; // a reminder only
inline constexpr std::string_view kTaskTypeHotKey = "Hot Key";

// The command of a task that starts no program (it only plays its script); any case.
inline constexpr std::string_view kNoProgramCommand = "N/A";

// The category of a task saved without one.
inline constexpr std::string_view kDefaultCategory = "General";

// Descriptions given to a task saved without one, by task type.
inline constexpr std::string_view kReminderDescriptionPrefix = "Reminder: ";
inline constexpr std::string_view kMessageDescriptionPrefix = "Message: ";
inline constexpr std::string_view kHotKeyDescriptionPrefix = "Hot Key ";
inline constexpr std::string_view kRunDescriptionPrefix = "Run: ";
inline constexpr std::string_view kScriptDescriptionPrefix = "Script: ";
inline constexpr std::string_view kBothDescription = "Message/Run Program";

// Shown when the store gave a new task no ID.
inline constexpr std::string_view kInternalErrorTitle = "Internal Error";
inline constexpr std::string_view kAutoIncrementErrorText =
    "Auto-increment error.  Could not set unique schedule ID.";

} // namespace vt
