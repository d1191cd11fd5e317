#pragma once
// LaunchProgram: the one launcher of external programs. It takes the script-file lock, changes
// to the start-in folder (and always back), starts the command as a process (when the caller
// waits or exit codes are logged) or through the desktop, recovers from program paths with
// blanks that are not quoted, keeps started processes in the program queue for exit-code
// logging, and queues the task's script items.

#include "dispatch/program_queue.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "platform/processes.hpp"
#include "script/program_launcher.hpp"
#include "script/run_queue.hpp"
#include "script/script_file_lock.hpp"
#include "store/event_log.hpp"
#include "store/record_store.hpp"
#include "store/settings.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

namespace launch_texts {
inline constexpr std::string_view kRunProgramEvent = "Run Program";
inline constexpr std::string_view kScriptingEvent = "Scripting";
inline constexpr std::string_view kLockError = "Lock Error";
inline constexpr std::string_view kCouldNotStart = "Could not start ";
inline constexpr std::string_view kErrorCodeCaption = "Error Code ";
inline constexpr std::string_view kNothingToStart = "N/A";
inline constexpr std::string_view kChainPrefix = "VTCHAIN";
} // namespace launch_texts

// The longest command line a process start passes on, in bytes.
inline constexpr std::size_t kProcessCommandWidth = 255;

// What the launcher works with; every member outlives it.
struct LaunchServices {
    Processes& processes;
    Dialogs& dialogs;
    const Clock& clock;
    EventLog& eventLog;
    const Settings& settings;
    ProgramQueue& programQueue;
    RunQueue& runQueue;
    ScriptFileLock& scriptFileLock;
    // The open data (the SCRIPTING file is read from it); null while no data is open.
    const std::unique_ptr<RecordStore>& store;
    // Ends the program as closing the main window does ("VTCHAIN"); may be empty.
    const std::function<void()>& endProgram;
};

class ProcessLauncher : public ProgramLauncher {
public:
    // A launcher over `services`; a loader waits at most `lockWait` for the script-file lock.
    explicit ProcessLauncher(LaunchServices services,
                             std::chrono::milliseconds lockWait = ScriptFileLock::kWaitLimit);

    LaunchResult LaunchProgram(const LaunchRequest& request) override;
    void forgetProgram(ProcessHandle process) override;

private:
    // Starts `command` in the folder `startIn` (empty: the current one).
    LaunchResult start(const std::string& command, const std::string& startIn,
                       const LaunchRequest& request, WindowMode windowMode);
    int shellStartWithRetries(const std::string& command, const std::string& startIn,
                              const std::string& operation, WindowMode windowMode);

    LaunchServices m_services;
    std::chrono::milliseconds m_lockWait;
};

} // namespace vt
