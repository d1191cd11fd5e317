#pragma once
// The program's command line: PATH=folder, /I, /CONFIG, User=name and --exit-after-startup.

#include "store/settings.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Dialogs;

// The Options window's warning while /I holds without /CONFIG.
inline constexpr std::string_view kInactivatedWarningTitle = "Warning";
inline constexpr std::string_view kInactivatedWarning =
    "The task scheduler has been \"inactivated\" using the /I command line parameter.";

struct CommandLine {
    std::optional<std::string> path; // PATH=: the folder to look for the data in first
    bool inactive = false;           // /I: the scheduler starts inactive for this run
    bool config = false;             // /CONFIG: no warning about /I in the Options window
    std::optional<std::string> user; // User=: the current user instead of the login name
    bool exitAfterStartup = false;   // --exit-after-startup: start, then shut down at once
    std::vector<std::string> notes;  // what was ignored, for the log

    // How LoadSettings treats the scheduler's active flag for this run.
    SchedulerStart schedulerStart() const;
    // Whether the Options window warns that /I inactivated the scheduler.
    bool warnsInactivated() const { return inactive && !config; }
};

// Reads the switches from `arguments` (without the program name); switches are
// case-insensitive, a value may be in double quotes, and anything else is ignored with a note.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

// Reads the switches from main()'s arguments (argv[0] is the program and skipped).
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Shows the /I warning when the command line calls for it; returns whether it was shown.
bool WarnIfInactivated(const CommandLine& commandLine, Dialogs& dialogs);

} // namespace vt
