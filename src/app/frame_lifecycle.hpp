#pragma once
// What the main frame does when it first opens and when it closes, as far as it does not need
// the window itself: open the data, load the settings, register the user, log start and exit.

#include <string>

namespace vt {

class Runtime;

struct StartupOutcome {
    bool started = false;
    // When not started: the text the program stops with ("Cannot proceed.", "Disk Error"), or
    // empty when the last message shown already said so.
    std::string stopText;
};

// The frame's first initialisation: start-up values, title, the data files opened with
// recovery (created when missing), Version written, settings loaded, "Debugging Active" logged
// in debug mode, the user resolved and registered, "Started" logged when the scheduler is
// active, and the newest saved clipboard entry put back when the clipboard holds no text.
StartupOutcome InitialiseFrame(Runtime& runtime);

// The frame's shutdown: "Exit Vantoric" logged when the scheduler is active, the event log and
// the data files closed.
void ShutdownFrame(Runtime& runtime);

// Event texts of the frame's life.
inline constexpr const char* kStartedEvent = "Started";
inline constexpr const char* kExitEvent = "Exit Vantoric";
inline constexpr const char* kDebuggingActiveEvent = "Debugging Active";
inline constexpr const char* kDebugSubject = "Debug";

} // namespace vt
