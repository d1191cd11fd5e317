/*
 * Starts the program of a task or script step. LaunchProgram holds the script file lock, only
 * logging a timeout, and handles a chain command by starting it and then ending this program.
 * Otherwise it logs the run, checks the start-in folder, calls start and finally loads the task's
 * script with the resulting process. start picks a process start when someone will want the handle
 * or the exit code, and falls back to a shell start. shellStartWithRetries retries the shell start
 * with the command split into file and parameters at various blanks.
 */
#include "dispatch/process_launcher.hpp"

#include "core/fixed_text.hpp"
#include "script/script_loader.hpp"

#include <filesystem>
#include <system_error>

namespace vt {
namespace {

namespace t = launch_texts;

std::string leftJustified(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // A text of blanks only gives an empty string.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

WindowMode checkedWindowMode(WindowMode mode) {
    // Listed modes pass through unchanged; any other value becomes kWindowNormal.
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
        return mode;
    default:
        return kWindowNormal;
    }
}

ProcessPriority priorityOf(const LaunchRequest& request) {
    // defaultPriority overrides the priority field; 1 gives Idle, 3 gives High, and any other
    // value gives Normal.
    if (request.defaultPriority) {
        return ProcessPriority::Normal;
    }
    switch (request.priority) {
    case 1:
        return ProcessPriority::Idle;
    case 3:
        return ProcessPriority::High;
    default:
        return ProcessPriority::Normal;
    }
}

} // namespace

ProcessLauncher::ProcessLauncher(LaunchServices services, std::chrono::milliseconds lockWait)
    : m_services(services)
    , m_lockWait(lockWait) {}

LaunchResult ProcessLauncher::LaunchProgram(const LaunchRequest& request) {
    ScriptFileLockGuard lock(m_services.scriptFileLock, m_lockWait);
    // A timed-out lock is only logged; the launch goes ahead without it.
    if (lock.timedOut()) {
        m_services.eventLog.LogEvent(t::kScriptingEvent, t::kLockError);
    }
    const std::string command(clipTrailingBlanks(request.command));
    const WindowMode windowMode =
        request.showNormal ? kWindowNormal : checkedWindowMode(request.windowMode);

    // The prefix is compared upper-cased. A chain start skips the Run Program event, the folder
    // check and the script load, and endProgram runs whatever the result.
    if (UpperCased(command.substr(0, t::kChainPrefix.size())) == t::kChainPrefix) {
        const auto result =
            start(command, std::string(clipTrailingBlanks(request.startIn)), request, windowMode);
        if (m_services.endProgram) {
            m_services.endProgram();
        }
        return result;
    }

    LaunchResult result;
    m_services.eventLog.LogEvent(t::kRunProgramEvent, command);
    // A command equal to kNothingToStart is logged but starts nothing; the task's script is still
    // loaded below.
    if (UpperCased(command) != t::kNothingToStart) {
        const std::string startIn(clipTrailingBlanks(request.startIn));
        std::error_code folderError;
        if (!startIn.empty() && !std::filesystem::is_directory(startIn, folderError)) {
            // Starting in another folder than the one asked for could make the program work on
            // the wrong files.
            result.error = start_errors::kInvalidDirectory;
            // The box appears in the same case as start's own error box, when nothing is waiting
            // for the result and no event or exit-code logging would report it.
            if (request.wait == WaitVariable::None && !m_services.settings.LogEvents &&
                !m_services.settings.LogExitCodes) {
                m_services.dialogs.notify(
                    std::string(t::kErrorCodeCaption) + std::to_string(result.error),
                    std::string(t::kCouldNotStart) + command + ".", MessageIcon::Error);
            }
        } else {
            result = start(command, startIn, request, windowMode);
        }
    }

    // The script is loaded even after a failed start, with whatever process handle the result
    // holds.
    if (request.taskId != 0 && m_services.store) {
        ScriptLoader loader(*m_services.store, m_services.clock, m_services.dialogs,
                            m_services.eventLog);
        loader.LoadTaskScript(m_services.runQueue, request.taskId, m_services.settings,
                              result.process);
    }
    return result;
}

void ProcessLauncher::forgetProgram(ProcessHandle process) {
    m_services.programQueue.remove(process);
}

LaunchResult ProcessLauncher::start(const std::string& command, const std::string& startIn,
                                    const LaunchRequest& request, WindowMode windowMode) {
    const auto& settings = m_services.settings;
    // A process start is used when a waiter or the logs need the handle or the exit code.
    const bool processStart =
        request.wait != WaitVariable::None || settings.LogEvents || settings.LogExitCodes;
    if (processStart) {
        // Only the process start cuts the command to kProcessCommandWidth; the shell start gets it
        // whole.
        const auto started = m_services.processes.startProcess(
            std::string(cutToWidth(command, kProcessCommandWidth)), startIn, priorityOf(request),
            windowMode);
        if (started.handle != kNoProcess) {
            // With both logging settings on, the handle goes into programQueue, which keeps it
            // until forgetProgram removes it.
            if (settings.LogExitCodes && settings.LogEvents) {
                m_services.programQueue.add(started.handle, command);
                return {0, started.handle};
            }
            if (request.wait != WaitVariable::Waiting) {
                // Nobody will ask for its end: the handle goes now, and no stale one is
                // handed back.
                m_services.processes.closeHandle(started.handle);
                return {0, kNoProcess};
            }
            // A Waiting request gets the handle, to ask for the program's end.
            return {0, started.handle};
        }
    }

    // Reached when the process start failed or was not tried; the verb is lower-cased, or "open"
    // by default.
    const auto operation =
        request.useDefaultVerb ? std::string("open") : LowerCased(clipTrailingBlanks(request.verb));
    const int error = shellStartWithRetries(command, startIn, operation, windowMode);
    // When a process start was tried the error is only returned, with no box.
    if (error != 0 && !processStart) {
        m_services.dialogs.notify(std::string(t::kErrorCodeCaption) + std::to_string(error),
                                  std::string(t::kCouldNotStart) + command + ".",
                                  MessageIcon::Error);
    }
    return {error, kNoProcess};
}

int ProcessLauncher::shellStartWithRetries(const std::string& command, const std::string& startIn,
                                           const std::string& operation, WindowMode windowMode) {
    auto& processes = m_services.processes;
    // The first attempt passes the whole command as the file, with no parameters.
    ShellStart shell{operation, command, {}, startIn, windowMode};
    int error = processes.shellStart(shell);
    if (error == 0) {
        return 0;
    }

    // The program path and its parameters were not told apart: split them.
    bool split = false;
    // A quoted command is split at its closing quote. For example, "C:\My App\a.exe" -x gives file
    // C:\My App\a.exe and parameters -x. Without a closing quote the whole rest is the file.
    if (!command.empty() && command.front() == '"') {
        const auto close = command.find('"', 1);
        const auto end = close == std::string::npos ? command.size() : close;
        shell.file = command.substr(1, end - 1);
        shell.parameters =
            close == std::string::npos ? std::string() : leftJustified(command.substr(close + 1));
        split = true;
    } else {
        const auto blank = command.find(' ');
        // An unquoted command is split at its first blank, but only when something follows that
        // blank.
        if (blank != std::string::npos && blank + 1 < command.size()) {
            shell.file = command.substr(0, blank);
            shell.parameters = leftJustified(command.substr(blank + 1));
            split = true;
        }
    }
    if (split) {
        error = processes.shellStart(shell);
        const auto splitFile = shell.file;
        // A path with blanks in it: try each blank from the end as the separator (the one the
        // split used has been tried).
        for (std::size_t at = command.size() >= 2 ? command.size() - 2 : 0;
             error != 0 && at >= 2 && at < command.size(); --at) {
            // Positions that are not blanks are skipped, and so is the split already tried, where
            // the text before at equals splitFile.
            if (command[at] != ' ' || command.compare(0, at, splitFile) == 0) {
                continue;
            }
            shell.file = command.substr(0, at);
            shell.parameters = leftJustified(command.substr(at + 1));
            error = processes.shellStart(shell);
        }
    }
    // The error of the last attempt is returned, 0 once one has succeeded.
    return error;
}

} // namespace vt
