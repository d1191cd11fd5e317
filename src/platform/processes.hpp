#pragma once
// Starting programs and documents, and learning how started programs ended. Numbers keep the
// meaning they have for the program's callers on every platform: exit code 259 means "still
// running", error 2 "file not found", 3 "path not found", 5 "access denied", 1155 "no program
// is associated with the file".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vt {

// A started process, as the program queue and the script runner keep it; 0 is "none". Handles
// are never reused within a run.
using ProcessHandle = std::int32_t;

inline constexpr ProcessHandle kNoProcess = 0;

// The exit code reported while a process is still running.
inline constexpr std::uint32_t kStillRunning = 259;

// Error numbers of failed starts (the values the program has always reported).
namespace start_errors {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kGeneralFailure = 31;
inline constexpr int kInvalidParameter = 87;
inline constexpr int kBadExeFormat = 193;
inline constexpr int kNameTooLong = 206;
inline constexpr int kInvalidDirectory = 267;
inline constexpr int kNoAssociation = 1155;
} // namespace start_errors

enum class ProcessPriority { Idle, Normal, High };

// How the started program's first window should appear (the show-window numbers the program
// stores): 0 hidden, 1 normal, 2 minimised, 3 maximised, 7 minimised without activation,
// 8 shown without activation.
using WindowMode = std::int16_t;

inline constexpr WindowMode kWindowNormal = 1;

struct ProcessStartResult {
    ProcessHandle handle = kNoProcess; // the started process; kNoProcess when it failed
    int error = 0;                     // the error number when it failed
};

// A start through the desktop's handlers: run a program, or open a document or folder with the
// program the desktop associates with it.
struct ShellStart {
    std::string operation; // the verb: "open", "view", "edit", "play", "print", "explore", "find"
    std::string file;      // program, document or folder
    std::string parameters;
    std::string directory; // where a relative `file` is looked for; blank = the current folder
    WindowMode showCommand = kWindowNormal;
};

class Processes {
public:
    virtual ~Processes() = default;

    // Starts `commandLine` (program and arguments, split as blanks and double quotes say) in
    // `folder` (empty: the current folder; a relative program path is found from there) with
    // `priority`; `windowMode` is passed on as a hint. Returns the process's handle, or the
    // error number when it could not be started. The caller's current folder never changes.
    virtual ProcessStartResult startProcess(const std::string& commandLine,
                                            const std::filesystem::path& folder,
                                            ProcessPriority priority, WindowMode windowMode) = 0;

    // Starts `commandLine` in the current folder.
    ProcessStartResult startProcess(const std::string& commandLine, ProcessPriority priority,
                                    WindowMode windowMode) {
        return startProcess(commandLine, {}, priority, windowMode);
    }

    // Runs a program or opens a document or folder through the desktop. Returns 0 when it was
    // started, else the error number. No handle: the caller cannot wait for it.
    virtual int shellStart(const ShellStart& start) = 0;

    // The process's exit code, kStillRunning while it runs; nullopt for a handle that is not
    // open.
    virtual std::optional<std::uint32_t> exitCode(ProcessHandle handle) = 0;

    // Gives up the handle; the process itself runs on and is cleaned up when it ends.
    virtual void closeHandle(ProcessHandle handle) = 0;

    // Collects the ends of started programs that nobody holds a handle of (closed handles,
    // desktop starts), so that none stays behind as a zombie. The tick calls it.
    virtual void reapDetached() = 0;
};

} // namespace vt
