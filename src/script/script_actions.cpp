/*
 * Holds the fixed lists the script item editor offers and the membership tests on them. The list
 * functions return spans over constexpr arrays with static storage, so a span stays valid for the
 * whole run. The tests drop trailing blanks from the tested text but compare exactly otherwise,
 * case included. KeyCodeText and ValueReferenceText turn an editor choice into the bracketed token
 * that playing keystrokes reads.
 */
#include "script/script_actions.hpp"

#include "core/fixed_text.hpp"

#include <algorithm>
#include <array>

namespace vt {
namespace {

using namespace std::string_view_literals;
namespace a = script_actions;
namespace c = script_choices;

// The editor offers kOther, which kCatalogue does not hold; kSendKeystrokes, kExitScript, kDde and
// kDdeLong are in the catalogue only, kExitScript being offered through OtherActionNames.
constexpr std::array kEditorActions{
    a::kSendKeys,     a::kSetFocus,      a::kWait,        a::kDisplayMessage,
    a::kIfWindow,     a::kIfTimeElapsed, a::kIfValue,     a::kEndIf,
    a::kStartProgram, a::kCloseProgram,  a::kStartScript, a::kFileActions,
    a::kSendEmail,    a::kSetValue,      a::kOther,       a::kComment,
};

constexpr std::array kOtherActionNames{a::kExitScript};

constexpr std::array kCatalogue{
    a::kSendKeys,     a::kSendKeystrokes, a::kSetFocus,    a::kWait,      a::kDisplayMessage,
    a::kIfWindow,     a::kIfTimeElapsed,  a::kIfValue,     a::kEndIf,     a::kStartProgram,
    a::kCloseProgram, a::kStartScript,    a::kFileActions, a::kSendEmail, a::kSetValue,
    a::kExitScript,   a::kComment,        a::kDde,         a::kDdeLong,
};

// Several kinds are written here as literals rather than named constants, so a test against them
// must use exactly this spelling.
constexpr std::array kFileActionKinds{
    c::kCopy,          "Move"sv,           "Rename"sv,       c::kDelete,        c::kRecycle,
    c::kFtpUpload,     c::kFtpDownload,    c::kHttpDownload, "Get File Date"sv, "Get File Time"sv,
    "Get File Size"sv, "If File Exists"sv, c::kLogWindows,   c::kMakeDirectory, c::kRemoveDirectory,
};

// Every kind here also appears in kFileActionKinds.
constexpr std::array kOneParameterKinds{c::kDelete, c::kRecycle, c::kLogWindows, c::kMakeDirectory,
                                        c::kRemoveDirectory};

constexpr std::array kSetValueKinds{c::kSetPlainValue, c::kSetReservedValue, c::kSetValueFromIni,
                                    c::kSetIniFromValue};

constexpr std::array kValueOperators{"="sv, "<"sv, "<="sv, "=>"sv, ">"sv, "<>"sv};

constexpr std::array kStartScriptModes{c::kInsert, c::kJumpTo, c::kAppend};

constexpr std::array kStartTypes{""sv,     "Open"sv, "View"sv, "Print"sv,
                                 "Edit"sv, "Play"sv, "Find"sv, "Explore"sv};

constexpr std::array kEditorValueNames{
    "TODAY"sv,    "DATE"sv,     "NOW"sv,        "TIME"sv,      "FOCUS"sv,     "EXITCODE"sv,
    "FILECOPY"sv, "FILEMOVE"sv, "FILEDELETE"sv, "DIRCREATE"sv, "DIRREMOVE"sv, "FILEDATE"sv,
    "FILETIME"sv, "FILESIZE"sv, "FILEEXISTS"sv, "ERRORCODE"sv, "MAIL"sv,      "MAILERROR"sv,
};

// Combined modifiers are written run together, the form the key lookup reads: "CtrlAlt" with
// "DELETE" becomes "[CtrlAlt-DELETE]".
constexpr std::array kKeyBuilderModifiers{""sv,        "Ctrl"sv,      "Alt"sv,     "Shift"sv,
                                          "CtrlAlt"sv, "CtrlShift"sv, "AltShift"sv};

// Letters are lower case here; the lookup reads any case, so "[Ctrl-v]" and "[CtrlV]" give the
// same code.
constexpr std::array kKeyBuilderKeys{
    "a"sv,    "b"sv,    "c"sv,     "d"sv,      "e"sv,     "f"sv,      "g"sv,     "h"sv,
    "i"sv,    "j"sv,    "k"sv,     "l"sv,      "m"sv,     "n"sv,      "o"sv,     "p"sv,
    "q"sv,    "r"sv,    "s"sv,     "t"sv,      "u"sv,     "v"sv,      "w"sv,     "x"sv,
    "y"sv,    "z"sv,    "BS"sv,    "DELETE"sv, "DOWN"sv,  "END"sv,    "ENTER"sv, "ESC"sv,
    "F1"sv,   "F2"sv,   "F3"sv,    "F4"sv,     "F5"sv,    "F6"sv,     "F7"sv,    "F8"sv,
    "F9"sv,   "F10"sv,  "F11"sv,   "F12"sv,    "HOME"sv,  "INSERT"sv, "LEFT"sv,  "PGDN"sv,
    "PGUP"sv, "PLUS"sv, "PRINT"sv, "RIGHT"sv,  "SLASH"sv, "SPACE"sv,  "TAB"sv,   "UP"sv,
};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view text) {
    // Only the tested text is clipped: a text with trailing blanks matches its entry, but one that
    // differs in case does not.
    return std::find(list.begin(), list.end(), clipTrailingBlanks(text)) != list.end();
}

} // namespace

std::span<const std::string_view> EditorActions() {
    return kEditorActions;
}
std::span<const std::string_view> OtherActionNames() {
    return kOtherActionNames;
}
bool IsCatalogueAction(std::string_view action) {
    return contains(kCatalogue, action);
}
std::span<const std::string_view> FileActionKinds() {
    return kFileActionKinds;
}
bool FileActionHasOneParameter(std::string_view kind) {
    return contains(kOneParameterKinds, kind);
}
std::span<const std::string_view> SetValueKinds() {
    return kSetValueKinds;
}
std::span<const std::string_view> ValueOperators() {
    return kValueOperators;
}
std::span<const std::string_view> StartScriptModes() {
    return kStartScriptModes;
}
std::span<const std::string_view> StartTypes() {
    return kStartTypes;
}
std::span<const std::string_view> EditorValueNames() {
    return kEditorValueNames;
}
std::span<const std::string_view> KeyBuilderModifiers() {
    return kKeyBuilderModifiers;
}
std::span<const std::string_view> KeyBuilderKeys() {
    return kKeyBuilderKeys;
}

std::string KeyCodeText(std::string_view modifier, std::string_view key) {
    std::string text = "[";
    // An empty modifier gives no "-": "" with "v" makes "[v]", while "Ctrl" with "v" makes
    // "[Ctrl-v]".
    if (!modifier.empty()) {
        text.append(modifier).append("-");
    }
    return text.append(key).append("]");
}

std::string ValueReferenceText(std::string_view name) {
    // The name goes in unchanged, so "TODAY" becomes "[TODAY]"; playing such a token types the
    // translator's value for it.
    return std::string("[").append(name).append("]");
}

} // namespace vt
