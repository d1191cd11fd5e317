#pragma once
// The action catalogue of script items: the action names as stored, the choices their fields
// take, and the lists the item editor offers.

#include <span>
#include <string>
#include <string_view>

namespace vt {

namespace script_actions {
inline constexpr std::string_view kSendKeys = "Send Keys";
inline constexpr std::string_view kSendKeystrokes = "Send Keystrokes";
inline constexpr std::string_view kSetFocus = "Set Focus";
inline constexpr std::string_view kWait = "Wait";
inline constexpr std::string_view kDisplayMessage = "Display Message";
inline constexpr std::string_view kIfWindow = "If Window...";
inline constexpr std::string_view kIfTimeElapsed = "If Time Elapsed...";
inline constexpr std::string_view kIfValue = "If Value...";
inline constexpr std::string_view kEndIf = "...End If";
inline constexpr std::string_view kStartProgram = "Start Program";
inline constexpr std::string_view kCloseProgram = "Close Program";
inline constexpr std::string_view kStartScript = "Start Script";
inline constexpr std::string_view kFileActions = "File Actions";
inline constexpr std::string_view kSendEmail = "Send Email";
inline constexpr std::string_view kSetValue = "Set Value";
inline constexpr std::string_view kExitScript = "Exit Script";
inline constexpr std::string_view kComment = "Comment";
inline constexpr std::string_view kDde = "DDE";
inline constexpr std::string_view kDdeLong = "DDE (Dynamic Data Exchange)";
// The editor's stand-in for Exit Script and for names outside the catalogue.
inline constexpr std::string_view kOther = "Other";
// What a waiting Start Program entry becomes in the run queue.
inline constexpr std::string_view kWaitForProgramEnd = "Wait for Program End";
// The entry that ends each script in the run queue.
inline constexpr std::string_view kEnd = "**End**";
} // namespace script_actions

namespace script_choices {
// Wait: how the seconds and the window combine (SCR:DDEApplicationName).
inline constexpr std::string_view kEither = "Either";
inline constexpr std::string_view kBoth = "Both";
// If Window...: SCR:WindowExistance.
inline constexpr std::string_view kExists = "Exists";
inline constexpr std::string_view kDoesNotExist = "Does not exist";
inline constexpr std::string_view kWindowExists = "Window Exists"; // a new item's value
// If Time Elapsed...: SCR:IfTimeElapsed.
inline constexpr std::string_view kGreaterThan = "Greater than";
inline constexpr std::string_view kLessThan = "Less than";
inline constexpr std::string_view kGreaterThanNew = "Greater Than"; // a new item's value
// If Value...: what an empty item compares.
inline constexpr std::string_view kDefaultValueName = "FILEEXISTS";
inline constexpr std::string_view kDefaultCompareTo = "1";
// Start Script modes (only the first letter is stored meaningfully).
inline constexpr std::string_view kInsert = "Insert (Execute and continue)";
inline constexpr std::string_view kJumpTo = "Jump to (Execute and skip)";
inline constexpr std::string_view kAppend = "Append";
// Set Value kinds (SCR:DDEType).
inline constexpr std::string_view kSetPlainValue = "Set value";
inline constexpr std::string_view kSetReservedValue = "Set reserved value";
inline constexpr std::string_view kSetValueFromIni = "Set value from INI";
inline constexpr std::string_view kSetIniFromValue = "Set INI from value";
// File Actions sub-actions (SCR:DDEType) that the loader turns into transfer programs.
inline constexpr std::string_view kCopy = "Copy";
inline constexpr std::string_view kDelete = "Delete";
inline constexpr std::string_view kRecycle = "Recycle";
inline constexpr std::string_view kFtpUpload = "FTP Upload";
inline constexpr std::string_view kFtpDownload = "FTP Download";
inline constexpr std::string_view kHttpDownload = "HTTP Download";
inline constexpr std::string_view kLogWindows = "Log Windows";
inline constexpr std::string_view kMakeDirectory = "Make Directory";
inline constexpr std::string_view kRemoveDirectory = "Remove Directory";
// DDE types.
inline constexpr std::string_view kRequest = "Request";
inline constexpr std::string_view kExecute = "Execute";
} // namespace script_choices

// The actions the editor offers, in its order ("Other" stands for Exit Script and unknown
// names; DDE is not offered).
std::span<const std::string_view> EditorActions();

// The names that Exit Script and other actions outside the editor's list are chosen from on
// the Other tab.
std::span<const std::string_view> OtherActionNames();

// Whether `action` is an action of the catalogue (aliases included: "Send Keystrokes",
// "DDE (Dynamic Data Exchange)"); compared after clipping trailing blanks.
bool IsCatalogueAction(std::string_view action);

// The File Actions sub-actions, in the editor's order.
std::span<const std::string_view> FileActionKinds();
// Whether sub-action `kind` takes only its first parameter (Delete, Recycle, Log Windows, Make
// Directory, Remove Directory).
bool FileActionHasOneParameter(std::string_view kind);

// The Set Value kinds, in the editor's order.
std::span<const std::string_view> SetValueKinds();
// The If Value... operators, in the editor's order.
std::span<const std::string_view> ValueOperators();
// The Start Script modes, in the editor's order.
std::span<const std::string_view> StartScriptModes();
// The Start Program start types (shell verbs); an empty one means a plain start.
std::span<const std::string_view> StartTypes();
// The value names the editor offers in its value list (without "CLIPBOARD").
std::span<const std::string_view> EditorValueNames();

// The key-code builder's modifiers and keys.
std::span<const std::string_view> KeyBuilderModifiers();
std::span<const std::string_view> KeyBuilderKeys();

// The text the key-code builder appends: "[" modifier "-" key "]", or "[" key "]" without a
// modifier.
std::string KeyCodeText(std::string_view modifier, std::string_view key);
// The text the value list appends: "[" name "]".
std::string ValueReferenceText(std::string_view name);

} // namespace vt
