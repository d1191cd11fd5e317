/*
 * Holds the Options window's constant data: tab captions indexed by OptionsTab, the rows of
 * kOptionsFields, and labels used outside those rows. A row's key matches it to a setting, and its
 * tab places it on a page. The empty unit and note defaults let most rows give only a key, a tab
 * and a label. The password boxes and the test button have labels here but no row.
 */
#pragma once
// What the Options window shows: for each setting it edits, its tab, its label and the unit
// written after it. The kind of box (check box, number, text) follows the setting's type in the
// settings table.

#include <array>
#include <string_view>

namespace vt {

// The enumerators count 0 to 9 in this order, and that value indexes kOptionsTabCaptions, whose
// size is fixed at 10; adding, removing or moving a tab needs the same change in that array.
enum class OptionsTab {
    General,
    Tasks,
    Log,
    Messages,
    Scripting,
    Clipboard,
    // Its caption is "E-mail", so the enumerator's name is not the text the tab shows.
    Mail,
    News,
    Users,
    // Holds only the SysLock row; SaveOptions refuses to switch SysLock on unless a password is
    // typed or one is already stored.
    Security
};

// The caption of each tab, by OptionsTab.
inline constexpr std::array<std::string_view, 10> kOptionsTabCaptions{
    "General",   "Tasks",  "Log",  "Messages", "Scripting",
    "Clipboard", "E-mail", "News", "Users",    "Security"};

// A row gives three to five values: most stop at the label, and a row that wants a note without a
// unit passes {} for the unit, as RepeatAlarmInterval does.
struct OptionsField {
    // The same label can appear on two tabs ("Your name" on Mail and on News), so the key, not the
    // label, tells rows apart.
    std::string_view key; // the setting's key in the settings table
    OptionsTab tab;
    std::string_view label;
    // Empty means no unit is shown; some rows put the unit inside the label instead, as
    // "(minutes)" in MaxAlarmTime.
    std::string_view unit = {}; // shown after a number box
    // May span several lines through a newline escape, as the HistoryExpires note does.
    std::string_view note = {}; // shown below the box
};

inline constexpr std::string_view kOptionsTitle = "Options";
// Shared with the DateFormat row, so the label is written in one place.
inline constexpr std::string_view kDateFormatLabel = "Date format";
// No row in kOptionsFields carries this label or the confirmation label; the two boxes reach
// SaveOptions as a PasswordChange rather than as a settings value.
inline constexpr std::string_view kPasswordLabel = "Password to lock/unlock system";
inline constexpr std::string_view kPasswordConfirmLabel = "Confirm password";
// Matches PasswordChange::typed: with both boxes empty it is false, and SaveOptions keeps the
// stored SysPwd.
inline constexpr std::string_view kPasswordKeptNote =
    "Leave both boxes empty to keep the current password.";
inline constexpr std::string_view kTestSettingsLabel = "&Test Settings";

// clang-format off
inline constexpr std::array kOptionsFields{
    OptionsField{"StartUpActive", OptionsTab::General, "Task scheduler active"},
    OptionsField{"StartUpSchedule", OptionsTab::General, "Show Schedule at start up"},
    OptionsField{"FullSchedule", OptionsTab::General, "Show full schedule initially (\"All By Date\" tab)"},
    OptionsField{"ActiveOnly", OptionsTab::General, "Only show active tasks initially"},
    OptionsField{"StartUpToDo", OptionsTab::General, "Show To Do List at start up"},
    OptionsField{"StartUpContacts", OptionsTab::General, "Show Contacts at start up"},
    OptionsField{"StartUpClipboardSaver", OptionsTab::General, "Show Clipboard Manager at start up"},
    OptionsField{"StartUpMinimized", OptionsTab::General, "Minimize at start up"},
    OptionsField{"NoSplash", OptionsTab::General, "Do not show splash window at start up"},
    OptionsField{"HideToolbar", OptionsTab::General, "Hide toolbar"},
    OptionsField{"NoTray", OptionsTab::General, "Minimize to task bar (in addition to tray icon)"},
    OptionsField{"MinimizeOnCloseRequest", OptionsTab::General, "Minimize to system tray instead of exiting"},
    OptionsField{"AltFmt", OptionsTab::General, "Use alternate format for list of scheduled tasks"},
    OptionsField{"DateFormat", OptionsTab::General, kDateFormatLabel},
    OptionsField{"MaximizeOnRun", OptionsTab::Tasks, "If iconized, restore before running a \"run program\" task"},
    OptionsField{"SkipIfDaysPassed", OptionsTab::Tasks, "Skip tasks if overdue by", "day(s)"},
    OptionsField{"HistoryExpires", OptionsTab::Tasks, "Removed completed tasks after", "days",
                 "0 = never remove completed tasks.\n-1 = remove completed tasks immediately"},
    OptionsField{"RemoveUncompleted", OptionsTab::Tasks, "Also remove uncompleted tasks"},
    OptionsField{"RIFO", OptionsTab::Tasks, "Reports include future occurrences"},
    OptionsField{"TranslateFilenames", OptionsTab::Tasks, "Translate \"values\" when starting a program"},
    OptionsField{"NewProc16", OptionsTab::Tasks, "Start each 16-bit application in a new process (NT Only)"},
    OptionsField{"LogEvents", OptionsTab::Log, "Log events (to text file)"},
    OptionsField{"LogExitCodes", OptionsTab::Log, "Log exit codes"},
    OptionsField{"MaxLogSize", OptionsTab::Log, "Maximum log size", "characters", "0 = no limit"},
    OptionsField{"UseNTEventLog", OptionsTab::Log, "Use standard NT event log (NT Service Edition only)"},
    OptionsField{"UseVTMsg", OptionsTab::Messages, "Use external message program (\"start in new process\")"},
    OptionsField{"UseModalMessage", OptionsTab::Messages, "Show task messages in one modal message window"},
    OptionsField{"RepeatAlarmInterval", OptionsTab::Messages, "Repeat alarms every # seconds", {}, "0 = do not repeat"},
    OptionsField{"MaxAlarmTime", OptionsTab::Messages, "Maximum alarm time (minutes)", {}, "0 = infinite"},
    OptionsField{"SnoozeInterval", OptionsTab::Messages, "Snooze interval (minutes)"},
    OptionsField{"ScriptingDelay", OptionsTab::Scripting, "Send Interval (1/100ths of a second)"},
    OptionsField{"BurstSize", OptionsTab::Scripting, "Maximum number of characters per send group"},
    OptionsField{"SaveScripts", OptionsTab::Scripting, "Save script information on completed tasks"},
    OptionsField{"ExclHidden", OptionsTab::Scripting, "Exclude hidden windows in comparisons and lists"},
    OptionsField{"MonitorClipboard", OptionsTab::Clipboard, "Monitor clipboard"},
    OptionsField{"MaxClipboardEntries", OptionsTab::Clipboard, "Maximum number of entries to retain"},
    OptionsField{"CM:Mode", OptionsTab::Clipboard, "Clipboard manager mode"},
    OptionsField{"CM:OnTop", OptionsTab::Clipboard, "Stay on top (external Clipboard manager only)"},
    OptionsField{"CM:UseEx", OptionsTab::Clipboard, "Use external Clipboard Manager"},
    OptionsField{"SenderName", OptionsTab::Mail, "Your name"},
    OptionsField{"Sender", OptionsTab::Mail, "Reply to address"},
    OptionsField{"Host", OptionsTab::Mail, "Mail host (SMTP)"},
    OptionsField{"Org", OptionsTab::Mail, "Organization"},
    OptionsField{"UseMAPI", OptionsTab::Mail, "Send mail through MAPI"},
    OptionsField{"MAPIName", OptionsTab::Mail, "MAPI profile name"},
    OptionsField{"MAPIPassword", OptionsTab::Mail, "MAPI profile password"},
    OptionsField{"NSenderName", OptionsTab::News, "Your name"},
    OptionsField{"NSender", OptionsTab::News, "Reply to address"},
    OptionsField{"NHost", OptionsTab::News, "News host (NNTP)"},
    OptionsField{"NOrg", OptionsTab::News, "Organization"},
    OptionsField{"MultiUser", OptionsTab::Users, "Identify users by their login name"},
    OptionsField{"UserID", OptionsTab::Users, "User ID"},
    OptionsField{"SysLock", OptionsTab::Security, "System Locked"},
};
// clang-format on

} // namespace vt
