#pragma once
// The task editor's texts: titles, labels that change with the schedule, its messages and the
// prompts of the fields it requires.

#include <string_view>

namespace vt::task_editor_texts {

// Titles.
inline constexpr std::string_view kNewTaskTitle = "New Task";
inline constexpr std::string_view kEditTaskTitle = "Edit Task";
inline constexpr std::string_view kViewPrefix = "View ";
inline constexpr std::string_view kProgramWizardTitle = "Start Program Wizard";
inline constexpr std::string_view kMessageWizardTitle = "Display Message Wizard";
// GLO:PRIMETASKTYPE of the one-occurrence editor.
inline constexpr std::string_view kReschedulePrime = "Reschedule";

// The interval control's label: Monthly, and every other schedule.
inline constexpr std::string_view kRepeatPerMonthLabel = "&Repeat (Per Month)";
inline constexpr std::string_view kEveryLabel = "&Every...";

inline constexpr std::string_view kOffsetTipsTitle = "Offset Tips";
inline constexpr std::string_view kOffsetTipsText =
    "\"Days to Offset\" allows you to shift the semi-monthly dates.  For example, if you have "
    "selected \"Twice - 1st, 15th\", an offset of \"3\" will make Vantoric run your task on the "
    "4th and 18th of every month. If you have selected \"Twice - 15th, Last\", an offset of "
    "\"-1\" will make Vantoric run your task on the 14th and 2nd last day of every month.";

inline constexpr std::string_view kWarningTitle = "Warning";
inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kDateMismatch = "Date given does not match schedule type.";
inline constexpr std::string_view kWarningAfterTask =
    "Advanced Warning cannot be after scheduled task.";
inline constexpr std::string_view kExpiryBeforeStart =
    "End date and time must be after the start date and time.";
inline constexpr std::string_view kNoScripting = "This schedule type does not support scripting.";
inline constexpr std::string_view kCompletedAndDisabled =
    "The task you are editing has already been executed and marked as disabled.  It will not be "
    "executed again.  If you wish to re-activate this task, uncheck the \"Disabled\" box.\r\r"
    "If this is a recurring task, you should review the schedule (\"All by Date\") for an active "
    "copy of this task, and ensure that you do not unintentionally have two copies active.";

// Required fields: "@PROMPT must be entered." with the field's prompt.
inline constexpr std::string_view kMissingTitle = "Missing Information";
inline constexpr std::string_view kMissingTemplate = "@PROMPT must be entered.";
inline constexpr std::string_view kDatePrompt = "Next Date to Perform Task";
inline constexpr std::string_view kTimePrompt = "Next Time to Perform Task";
inline constexpr std::string_view kIntervalPrompt = "Repeat Task Every...";
inline constexpr std::string_view kAlarmFilePrompt = "WAV file to play as an alarm";
inline constexpr std::string_view kMessagePrompt = "Message to display";

// Copy and reschedule checks, titled "Internal Error".
inline constexpr std::string_view kIdsMatch = "Schedule IDs should not match.";
inline constexpr std::string_view kNewIdUnassigned = "Unassigned new schedule ID.";
inline constexpr std::string_view kSourceIdUnassigned = "Unassigned original schedule ID.";

// The alarm file: where it is remembered, and its chooser.
inline constexpr std::string_view kSelectWavTitle = "Select WAV File for Alarm";
inline constexpr std::string_view kWavFilter = "WAV Files (*.WAV *.wav)";
inline constexpr std::string_view kLastWavKey = "LastWAVFile";
inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kDefaultsSection = "Defaults";
inline constexpr std::string_view kWavPathKey = "WAVPath";

// The default advance warning in di98.INI.
inline constexpr std::string_view kWarningSection = "Warning";
inline constexpr std::string_view kWarningActiveKey = "Active";
inline constexpr std::string_view kDateWarningKey = "DateWarning"; // days
inline constexpr std::string_view kTimeWarningKey = "TimeWarning"; // hundredths of a second

// Deleting a task, asked as the other lists ask.
inline constexpr std::string_view kDeleteTitle = "Confirm Delete";
inline constexpr std::string_view kDeletePrompt = "Delete ";

} // namespace vt::task_editor_texts
