#pragma once
// Starting programs for tasks, hot keys and script items: the request every caller fills and
// the launcher they call it through.

#include "platform/processes.hpp"

#include <cstdint>
#include <string>

namespace vt {

// Whether the caller hands in a wait variable, and whether it will wait for the program.
enum class WaitVariable {
    None,       // no wait variable
    NotWaiting, // a wait variable whose entry value is 0
    Waiting,    // a wait variable whose entry value is non-zero: the caller waits for the end
};

struct LaunchRequest {
    std::string command;     // program or document, with any parameters; "N/A" starts nothing
    std::string startIn;     // folder to start in; blank keeps the current folder
    std::string verb;        // shell verb (start type) when the default one is not wanted
    std::int32_t taskId = 0; // non-zero: the task's script items are queued after the start
    WaitVariable wait = WaitVariable::None;
    WindowMode windowMode = kWindowNormal; // 0, 1, 2, 3, 7 or 8; any other value is 1
    bool showNormal = false;               // the window mode is forced to 1
    bool useDefaultVerb = false;           // the verb is "open"
    bool defaultPriority = false;          // `priority` is ignored
    int priority = 2;                      // 1 idle, 2 normal, 3 high; anything else normal

    // The request of a task being performed or run now (and of a "Task" hot key): its command
    // and folder, shown normally with the default verb and priority, its script queued.
    static LaunchRequest forTask(std::string command, std::string startIn, std::int32_t taskId) {
        LaunchRequest request;
        request.command = std::move(command);
        request.startIn = std::move(startIn);
        request.taskId = taskId;
        request.showNormal = true;
        request.useDefaultVerb = true;
        request.defaultPriority = true;
        return request;
    }
};

struct LaunchResult {
    // 0, or the error number of the failed start (-1 when the platform gave none).
    std::int32_t error = 0;
    // The started process while its handle is open (the caller waits for it, or the program
    // queue keeps it); kNoProcess otherwise, and always for a start through the desktop.
    ProcessHandle process = kNoProcess;
};

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;

    // Starts `request.command` (LaunchProgram) and queues the task's script; returns the
    // outcome.
    virtual LaunchResult LaunchProgram(const LaunchRequest& request) = 0;

    // Drops the program-queue entry of `process`, if it has one (its handle is not closed).
    virtual void forgetProgram(ProcessHandle process) = 0;
};

} // namespace vt
