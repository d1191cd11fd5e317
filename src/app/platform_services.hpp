#pragma once
// The desktop facilities the engine works through, bundled so start-up can hand them on.

#include "core/date_format.hpp"
#include "platform/clipboard.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "platform/focused_window_text.hpp"
#include "platform/input.hpp"
#include "platform/processes.hpp"
#include "platform/sleeper.hpp"
#include "platform/user_account.hpp"
#include "platform/windows.hpp"

namespace vt {

struct PlatformServices {
    const Clock& clock;
    Dialogs& dialogs;
    Clipboard& clipboard;
    const UserAccount& account;
    Processes& processes;
    LocaleForms locale; // the desktop's date and time forms
    // The focused window's title (the value FOCUS); null where the desktop offers none.
    const FocusedWindowText* focusedWindow = nullptr;
    // Other programs' windows, made-up keyboard and mouse input, and waiting while typing (what
    // scripts and hot keys drive other programs with); null where the desktop offers none.
    Windows* windows = nullptr;
    Input* input = nullptr;
    Sleeper* sleeper = nullptr;
};

} // namespace vt
