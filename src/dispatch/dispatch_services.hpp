#pragma once
// What the dispatcher works with; every member outlives it. The program builds it from its
// runtime, tests from fakes.

#include "core/calendar.hpp"
#include "core/date_format.hpp"
#include "dispatch/dispatch_windows.hpp"
#include "dispatch/program_queue.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "platform/processes.hpp"
#include "platform/sound.hpp"
#include "script/program_launcher.hpp"
#include "script/run_queue.hpp"
#include "store/config_access.hpp"
#include "store/event_log.hpp"
#include "store/record_store.hpp"
#include "store/settings.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

struct DispatchServices {
    // The open data; null while no data is open (nothing is dispatched then).
    const std::unique_ptr<RecordStore>& store;
    // The configuration (the holiday roll's DEFHOL); null while no data is open.
    const std::unique_ptr<ConfigAccess>& config;
    const Settings& settings;
    const Clock& clock;
    Dialogs& dialogs;
    EventLog& eventLog;
    // Starts the external message program.
    Processes& processes;
    // Starts task programs and queues their scripts.
    ProgramLauncher& launcher;
    RunQueue& runQueue;
    ProgramQueue& programQueue;
    Sound& sound;
    DispatchWindows& windows;
    // When the next due-task scan is needed (shared with the heartbeat).
    Moment& nextCheck;
    // The data folder (DEBUG.INI, the event log).
    std::filesystem::path dataFolder;
    // The product name of the tray tip.
    std::string productName;
    // The desktop's date and time forms.
    const LocaleForms& locale;
    // Who changes tasks (ChangedBy of snoozed tasks).
    const std::string& userId;
    // Expands the values in a text (Translate); empty: texts are shown as written.
    std::function<std::string(std::string_view)> expand;
};

} // namespace vt
