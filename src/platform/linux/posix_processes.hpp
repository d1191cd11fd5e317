#pragma once
// Processes on Linux: programs start with posix_spawn (no inherited descriptors, default signal
// handling, a process group of their own), priorities become nice values, exit codes are read
// with waitpid(WNOHANG), documents and folders open through xdg-open.
//
// Where a program is found: a name with a slash is a path (relative to the current folder); a
// bare name is looked for in the program's own folder (where the companion programs live), then
// on PATH; the desktop start also finds a document by a bare name in its folder. A command line
// whose unquoted program path has blanks in it keeps working for paths with blanks: the shortest
// prefix up to a blank that names a program is the program.
//
// The window mode reaches the started program as the environment variable VANTORIC_SHOW_WINDOW
// (the show-window number); programs that know it, such as the companion programs, honour it.
//
// Every child is reaped without a thread of its own: through exitCode() while its handle is
// open, by reapDetached() (each tick) once the handle is closed or when it was started through
// the desktop.

#include "platform/processes.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vt {

class PosixProcesses : public Processes {
public:
    // How long a desktop start waits for xdg-open to report a failure before it counts the
    // document as opened (xdg-open may stay until the handler program ends).
    static constexpr std::chrono::milliseconds kShellSettleTime{1000};
    // The nice values of the idle and high priorities.
    static constexpr int kIdleNice = 19;
    static constexpr int kHighNice = -10;
    // The environment variable that carries the window mode.
    static constexpr const char* kShowWindowVariable = "VANTORIC_SHOW_WINDOW";

    // Looks for bare program names in `ownFolder` first (default: the folder of the running
    // program); a desktop start waits up to `shellSettle` for an early failure.
    explicit PosixProcesses(std::filesystem::path ownFolder = runningProgramFolder(),
                            std::chrono::milliseconds shellSettle = kShellSettleTime);
    ~PosixProcesses() override;
    PosixProcesses(const PosixProcesses&) = delete;
    PosixProcesses& operator=(const PosixProcesses&) = delete;

    using Processes::startProcess;
    ProcessStartResult startProcess(const std::string& commandLine,
                                    const std::filesystem::path& folder, ProcessPriority priority,
                                    WindowMode windowMode) override;
    int shellStart(const ShellStart& start) override;
    std::optional<std::uint32_t> exitCode(ProcessHandle handle) override;
    void closeHandle(ProcessHandle handle) override;
    void reapDetached() override;

    // The process id behind `handle`, or nullopt (for tests and the window layer, which finds
    // a program's windows by process id).
    std::optional<pid_t> processId(ProcessHandle handle) const;

    // The folder of the running program (/proc/self/exe); empty when it cannot be read.
    static std::filesystem::path runningProgramFolder();

private:
    struct Child {
        pid_t pid = 0;
        bool ended = false;
        std::uint32_t exitCode = 0;
    };

    // Where the bare or relative `name` is found as a program to run, looking relative to
    // `base`; nullopt when it is not (with the error number in `error`).
    std::optional<std::filesystem::path>
    findProgram(const std::string& name, const std::filesystem::path& base, int& error) const;
    // Starts `program` with `arguments` in `folder` (empty: the current one). Returns the pid,
    // or the error number as a negative value.
    pid_t spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder, WindowMode windowMode, int& error) const;
    // Opens `target` with the desktop's handler for `operation`.
    // Leaves `pid` to reapDetached().
    void detach(pid_t pid);
    int openWithHandler(const std::string& operation, const std::filesystem::path& target,
                        const std::filesystem::path& folder, WindowMode windowMode);

    std::filesystem::path m_ownFolder;
    std::chrono::milliseconds m_shellSettle;
    mutable std::mutex m_mutex;
    std::map<ProcessHandle, Child> m_children;
    // Children nobody holds a handle of, still to be reaped.
    std::vector<pid_t> m_detached;
    ProcessHandle m_nextHandle;
};

// The error number (as the program reports errors) for the system error `errnoValue`.
int StartErrorFromErrno(int errnoValue);

} // namespace vt
