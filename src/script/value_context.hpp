#pragma once
// What expanding and setting values reads and writes: the value store, the clock, the
// clipboard, the focused window, the user's date and time forms, the contacts and the log for
// debug lines. Every member outlives the work done with it.

#include "core/date_format.hpp"
#include "platform/clipboard.hpp"
#include "platform/clock.hpp"
#include "platform/focused_window_text.hpp"
#include "script/value_store.hpp"
#include "store/event_log.hpp"
#include "store/record_store.hpp"
#include "store/settings.hpp"

#include <string_view>

namespace vt {

struct ValueContext {
    ValueStore& VARQ;
    const Clock& clock;
    Clipboard& clipboard;
    const FocusedWindowText* focusedWindow; // null: FOCUS is empty
    const Settings& settings;               // the date form (DateFormat) and debug mode
    const LocaleForms& locale;              // the desktop's time form (NOW) and date forms
    RecordStore* store;                     // the contacts of CONTACT n; null: none
    EventLog* eventLog;                     // where debug lines go; null: nowhere

    // Writes a debug line (event text = its kind) when debug mode is on.
    void debugLine(std::string_view kind, std::string_view line) const {
        if (settings.Debug && eventLog) {
            eventLog->LogEvent(kind, line);
        }
    }
};

} // namespace vt
