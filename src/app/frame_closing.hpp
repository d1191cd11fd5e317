#pragma once
// When the frame's close request ends the program and when it only iconises the frame, and the
// question the Exit command asks first.

#include <string_view>

namespace vt {

class Dialogs;
struct Settings;

inline constexpr std::string_view kExitQuestionTitle = "Warning";
inline constexpr std::string_view kExitQuestion =
    "Tasks will not execute if Vantoric is not active.  Are you sure you want to close "
    "Vantoric?";

// What a close request does to the frame.
enum class CloseAction { Close, Iconise };
// Whether the user confirmed Exit from a menu.
enum class ExitConfirmed { No, Yes };

// The reaction to the frame's close request: with MinimizeOnCloseRequest on it only iconises the
// frame, unless Exit was confirmed.
CloseAction OnCloseRequest(const Settings& settings, ExitConfirmed exitConfirmed);

// The Exit command: with MinimizeOnCloseRequest on asks whether to close (default No); returns
// whether the program is to close.
ExitConfirmed ConfirmExit(const Settings& settings, Dialogs& dialogs);

} // namespace vt
