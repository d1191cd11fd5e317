#pragma once
// The keywords of the script text format, and the File Actions kinds as they are read.

#include <string>
#include <string_view>

namespace vt {

namespace script_keywords {
inline constexpr std::string_view kDisplay = "DISPLAY";
inline constexpr std::string_view kExit = "EXIT";
inline constexpr std::string_view kClose = "CLOSE";
inline constexpr std::string_view kStart = "START";
inline constexpr std::string_view kKeys = "KEYS";
inline constexpr std::string_view kDde = "DDE";
inline constexpr std::string_view kFocus = "FOCUS";
inline constexpr std::string_view kFile = "FILE";
inline constexpr std::string_view kEmail = "EMAIL";
inline constexpr std::string_view kSet = "SET";
inline constexpr std::string_view kGetIni = "GETINI";
inline constexpr std::string_view kSetIni = "SETINI";
inline constexpr std::string_view kIf = "IF";
inline constexpr std::string_view kScript = "SCRIPT";
inline constexpr std::string_view kWait = "WAIT";
inline constexpr std::string_view kIfWindow = "IFWINDOW";
inline constexpr std::string_view kIfNotWindow = "IFNOTWINDOW";
inline constexpr std::string_view kIfTime = "IFTIME";
inline constexpr std::string_view kIfTimeLess = "IFTIMELESS";
inline constexpr std::string_view kEnd = "END";
inline constexpr std::string_view kComment = "COMMENT";
inline constexpr std::string_view kCommentMark = "!";
} // namespace script_keywords

// Start Program options as written after the arguments of a START line.
namespace start_options {
inline constexpr std::string_view kWait = "WAIT=";
inline constexpr std::string_view kPriority = "PRIORITY=";
inline constexpr std::string_view kMode = "MODE=";
inline constexpr std::string_view kAction = "ACTION=";
inline constexpr std::string_view kTranslate = "/TRANSLATE";
} // namespace start_options

// The "/WAIT" argument of a DISPLAY line (the message dialog flag), and the "/MODAL" word that
// reads as an empty argument.
inline constexpr std::string_view kDisplayWaitWord = "/WAIT";
inline constexpr std::string_view kDisplayModalWord = "/MODAL";

// The File Actions kind that the (upper-cased) word `word` names; "Copy" for a word that names
// none.
std::string_view FileActionKindOfWord(std::string_view word);

} // namespace vt
