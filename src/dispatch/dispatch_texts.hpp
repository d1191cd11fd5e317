#pragma once
// The texts the dispatcher and the message windows show and log, kept together so tests can
// name them.

#include <array>
#include <string_view>

namespace vt::dispatch_texts {

// Event log: event texts and subjects.
inline constexpr std::string_view kOverdueSkippedEvent = "Overdue task skipped";
inline constexpr std::string_view kSkippedDuringScriptEvent = "Task skipped during script";
inline constexpr std::string_view kMissedSkippedEvent = "Missed task skipped";
inline constexpr std::string_view kTaskSkippedEvent = "Task skipped";
inline constexpr std::string_view kAdvancedWarningEvent = "Advanced Warning";
inline constexpr std::string_view kWarningSkippedPrefix = "Skipped:  ";
inline constexpr std::string_view kProgramExitEvent = "Program Exit";
inline constexpr std::string_view kExitCodePrefix = "Code ";
inline constexpr std::string_view kExitCodeFor = " for ";
inline constexpr std::string_view kHistoryEvent = "History";
inline constexpr std::string_view kHistoryChecked = "Checked for tasks needing removal";
inline constexpr std::string_view kFileCorruptionEvent = "File corruption";
inline constexpr std::string_view kCannotReduceLog = "Unable to reduce log size";
inline constexpr std::string_view kMessageEvent = "Message";
inline constexpr std::string_view kNotStartedEvent = "Not started";

// The next-task text of the status bar.
inline constexpr std::string_view kNextPrefix = "Next: ";
inline constexpr std::string_view kNoTasksPending = "No tasks pending";

// The questions asked before a task runs.
inline constexpr std::string_view kMissedTaskTitle = "Missed Task";
inline constexpr std::string_view kMissedTaskQuestion = " was not run.  Run it now?";
inline constexpr std::string_view kConfirmTaskTitle = "Confirm Task";
inline constexpr std::string_view kConfirmTaskQuestion = " is due to run.  Run it now?";

// Prefixes of a history copy's description.
inline constexpr std::string_view kSkippedPrefix = "(Skipped) ";
inline constexpr std::string_view kErrorPrefix = "(Error ";
inline constexpr std::string_view kErrorPrefixEnd = "!) ";
inline constexpr std::string_view kNotStartedPrefix = "(Not started!) ";

// The notice of runs that were due but never started (the program ended in between).
inline constexpr std::string_view kNotStartedTitle = "Tasks Not Started";
inline constexpr std::string_view kNotStartedText =
    "These tasks fell due, but the program ended before it started them:";

// History clean-up.
inline constexpr std::string_view kRemoveHistoryError = " error while removing history";
inline constexpr std::string_view kRemoveHistoryTitle = "Cannot Remove History";

// Advance warnings.
inline constexpr std::string_view kWarningTitlePrefix = "Advanced Warning: ";
inline constexpr std::string_view kWarningRunCommand = "Command:  ";
inline constexpr std::string_view kWarningBothCommand = "Command: ";

// Log trimming notes in DEBUG.INI.
inline constexpr std::string_view kDebugLogSection = "Log";
inline constexpr std::string_view kDebugErrorKey = "Error";
inline constexpr std::string_view kTrimReadNote = "Next: ";
inline constexpr std::string_view kTrimRemoveNote = "Remove: ";
inline constexpr std::string_view kTrimCreateNote = "Create: ";
inline constexpr std::string_view kTrimOpenNote = "Open: ";

// The external message program, started as "VTMsg.EXE ID=" and the number.
inline constexpr std::string_view kMessageProgram = "VTMsg.EXE";
inline constexpr std::string_view kMessageProgramIdPrefix = "ID=";

// The message windows.
inline constexpr std::string_view kMessageWindowTitle = "Message";
inline constexpr std::string_view kSnoozeButton = "&Snooze";
inline constexpr std::string_view kSnoozeTip = "Have this message reappear in a few minutes";
inline constexpr std::string_view kToDoButton = "&To Do";
inline constexpr std::string_view kToDoTip = "Add this to your to do list";
inline constexpr std::string_view kEmailButton = "&Email";
inline constexpr std::string_view kEmailTip = "Send this as an email message";
inline constexpr std::string_view kCloseButton = "Cl&ose";
inline constexpr std::string_view kCloseTip = "Close this message window";
inline constexpr std::string_view kSnoozeCategory = "Snooze";
// The added to-do's text follows on the next line.
inline constexpr std::string_view kAddedToDoText = "Added to To Do List:\n";
inline constexpr std::string_view kAddedToDoTitle = "Saved";
inline constexpr std::string_view kAddedToDoStatus = "Added to To Do List";
inline constexpr std::string_view kAddedToDoStatusTitle = "Status";

// The snooze choices of a task list's pop-up, in order ("-" is a separator).
inline constexpr std::array<std::string_view, 8> kSnoozeChoices{
    "5 minutes", "10 minutes", "30 minutes", "1 hour", "2 hours", "3 hours", "-", "Cancel"};

// The system bell instead of a sound file (any case).
inline constexpr std::string_view kBeepAlarm = "BEEP";

} // namespace vt::dispatch_texts
