#pragma once
// The frame's one-second heartbeat: each tick polls the data-folder watch, decides whether the
// due-task scan runs, hands out reaping, the history clean-up, the clipboard check and one
// script step, and works out the title, the status bar zones and the icons. The frame drives it
// with a timer and only draws what it reports.

#include "app/heartbeat_work.hpp"

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace vt {

class FolderWatch;
class Runtime;

// Whether the service edition (VTNT.EXE) is installed in the data folder.
enum class ServiceEdition { Absent, Installed };

// Texts and names the heartbeat shows.
inline constexpr std::string_view kInactiveSuffix = " (Inactive)";
inline constexpr std::string_view kUnlockedSuffix = " (Unlocked)";
inline constexpr std::string_view kInactiveStatus = "Inactive";
inline constexpr std::string_view kServiceEditionStatus = "NT Service Edition";
inline constexpr std::string_view kTrayIdleIcon = "tray_ico";
inline constexpr std::string_view kTrayBusyIcon = "traybusy_ico";
inline constexpr std::string_view kTrayBusy2Icon = "traybus2_ico";
inline constexpr std::string_view kBlankIcon = "~blank";
// The section and key of the service edition's INI file its next task is under.
inline constexpr std::string_view kServiceSection = "Main";
inline constexpr std::string_view kServiceNextTaskKey = "Next Task";

// Weekday names, Sunday to Saturday, for status zone 3.
inline constexpr std::array<std::string_view, 7> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Cycle lengths of the heartbeat's counters.
inline constexpr int kTicksPerCycle = 30;
inline constexpr int kAnimationPhases = 7;
inline constexpr int kTrayPhases = 4;
// Without a folder watch the scan runs every this many ticks.
inline constexpr int kScanEveryTicksWithoutWatch = 3;
// How long a tick waits for the folder watch, never more than 10 ms; waiting buys nothing a
// second later, so the tick only looks and never holds up the frame's thread.
inline constexpr std::chrono::milliseconds kFolderWatchWait{0};
inline constexpr std::chrono::milliseconds kFolderWatchMaxWait{10};
static_assert(kFolderWatchWait <= kFolderWatchMaxWait);

// What the frame shows, as of the last tick.
struct FrameStatus {
    std::string title;
    std::string zone2; // next task, running script step or service state
    std::string zone3; // weekday and date
    std::string zone4; // time
    std::string workIcon;
    std::string trayIcon;
    std::string trayTip;
    bool stopScriptsEnabled = false;
};

// What a tick asks the frame to do besides drawing the status.
struct TickResult {
    bool ran = false;              // false: a tick was still in progress, this one was ignored
    bool applyTrayPolicy = false;  // the 30-tick cycle began again: re-apply the minimise policy
    bool refreshTaskLists = false; // open task lists must refresh
};

class Heartbeat {
public:
    // A heartbeat on `runtime`'s settings, clock and next-check moment, handing work to `work`;
    // `watch` may be null when no folder watch could be made.
    Heartbeat(Runtime& runtime, HeartbeatWork& work, FolderWatch* watch,
              ServiceEdition serviceEdition = ServiceEdition::Absent);

    // Performs one tick; a tick arriving while one is still in progress (a modal question in
    // the middle of it) is ignored. Returns what the frame must do.
    TickResult Tick();

    // Tasks were changed elsewhere: the next tick scans.
    void TasksChanged();
    // Empties the run queue (the stop-scripts command).
    void StopScripts();
    // Stops polling the folder watch, which is about to go (shutdown).
    void DetachFolderWatch() { m_watch = nullptr; }

    // What the frame shows after the last tick.
    const FrameStatus& status() const { return m_status; }

    int tickCounter() const { return m_tickCounter; }
    int animationPhase() const { return m_animationPhase; }
    bool scriptActive() const { return m_scriptActive; }

private:
    void pollFolderWatch(bool active);
    bool scanIsDue() const;
    void updateStatus(bool active, TickResult& result);
    std::string serviceNextTask() const;
    void updateClock();
    void updateIcons(bool active);

    Runtime& m_runtime;
    HeartbeatWork& m_work;
    FolderWatch* m_watch;
    ServiceEdition m_serviceEdition;

    int m_tickCounter = 0;
    int m_animationPhase = 0;
    int m_trayPhase = 0;
    bool m_scriptActive = false;
    bool m_scriptActiveBefore = false;
    bool m_inTick = false;
    std::string m_serviceNextTask;
    FrameStatus m_status;
};

} // namespace vt
