/*
 * Drives the frame's once-a-second tick. Tick advances its counters, hands work to HeartbeatWork
 * in a fixed order, and rebuilds the FrameStatus that the frame draws. Between ticks it keeps the
 * tick, animation and tray counters, the previous script state and the last service next-task
 * text. The runtime's nextCheck moment is shared with the scan: clearing it makes the next active
 * tick scan.
 */
#include "app/heartbeat.hpp"

#include "app/product.hpp"
#include "app/runtime.hpp"
#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "platform/folder_watch.hpp"
#include "platform/ini_file.hpp"
#include "store/data_folder_files.hpp"

namespace vt {

namespace {

// Widths of the texts the status bar takes from fixed fields.
constexpr std::size_t kActionWidth = 27;
constexpr std::size_t kServiceNextTaskWidth = 128;

// Icon names run "~wrka" .. "~wrkg" (idle) and "~wrkas" .. "~wrkgs" (script running).
std::string workIcon(int animationPhase, bool scriptRunning) {
    std::string name = "~wrk";
    // Phase 1 gives 'a' and phase 7 gives 'g'; Tick calls advance first, so the phase is at least
    // 1 here. For example, phase 3 with a script running gives "~wrkcs".
    name += static_cast<char>('a' + animationPhase - 1);
    if (scriptRunning) {
        name += 's';
    }
    return name;
}

// Counts 1..cycle, wrapping from cycle + 1 back to 1.
int advance(int counter, int cycle) {
    // With cycle 30: 0 -> 1, 29 -> 30, 30 -> 1, so a counter starting at 0 reads 1 on the first
    // tick.
    return counter >= cycle ? 1 : counter + 1;
}

// Clears the in-progress flag however the tick ends.
class TickGuard {
public:
    // The destructor clears the flag even when a work call throws out of Tick.
    explicit TickGuard(bool& flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~TickGuard() { m_flag = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

Heartbeat::Heartbeat(Runtime& runtime, HeartbeatWork& work, FolderWatch* watch,
                     ServiceEdition serviceEdition)
    : m_runtime(runtime)
    , m_work(work)
    , m_watch(watch)
    , m_serviceEdition(serviceEdition) {
    m_status.title = runtime.frameTitle;
    m_status.trayTip = runtime.frameTitle;
    m_status.trayIcon = std::string(kTrayIdleIcon);
    m_status.workIcon = std::string(kBlankIcon);
}

TickResult Heartbeat::Tick() {
    TickResult result;
    // A tick arriving while one runs, for example during a modal question, returns ran = false and
    // changes nothing.
    if (m_inTick) {
        return result;
    }
    TickGuard guard(m_inTick);
    result.ran = true;
    const auto& settings = m_runtime.settings();

    m_animationPhase = advance(m_animationPhase, kAnimationPhases);
    m_scriptActiveBefore = m_scriptActive;
    m_scriptActive = false;

    if (settings.MonitorClipboard && !settings.CM_UseEx) {
        m_work.CheckClipboard();
    }

    m_tickCounter = advance(m_tickCounter, kTicksPerCycle);
    // True on the first tick and every 30 ticks after, when the counter wraps to 1.
    result.applyTrayPolicy = m_tickCounter == 1;

    std::string title(kProductName);
    // Active or inactive is fixed for the run; it is read once per tick from the settings.
    const bool active = settings.StartUpActive;
    if (active) {
        if (m_runtime.systemLock && m_runtime.systemLock->unlockedForSession()) {
            title += kUnlockedSuffix;
        }
        pollFolderWatch(active);
        // Reaping runs on every active tick. The history clean-up is tried only at counter 1, and
        // only a true result asks for a task-list refresh.
        if (scanIsDue()) {
            m_work.ScanDueTasks();
            m_work.CheckAdvanceWarnings();
        }
        m_work.ReapPrograms();
        if (m_tickCounter == 1 && m_work.CleanUpHistory()) {
            result.refreshTaskLists = true;
        }
    } else {
        // An inactive run still polls the watch so it gets rearmed, but it does no task work.
        title += kInactiveSuffix;
        pollFolderWatch(active);
    }
    m_status.title = title;

    m_scriptActive = m_runtime.tempScriptingActive || (active && !m_work.RunQueueEmpty());
    if (m_scriptActive && !m_scriptActiveBefore) {
        m_status.stopScriptsEnabled = true;
    } else if (!m_scriptActive && m_scriptActiveBefore) {
        m_status.stopScriptsEnabled = false;
        m_runtime.tempScriptingActive = false;
    }

    // Worked out again after the script step, so zone 2 shows the entry the script moved on to.
    updateStatus(active, result);
    if (m_scriptActive) {
        m_work.RunScriptStep();
        updateStatus(active, result);
    }

    if (m_scriptActive) {
        // Tray phases run 1..4, and odd phases show the second busy icon, so the icon alternates
        // on each tick while a script runs.
        m_trayPhase = advance(m_trayPhase, kTrayPhases);
        m_status.trayIcon = std::string(m_trayPhase % 2 == 1 ? kTrayBusy2Icon : kTrayBusyIcon);
    } else {
        m_status.trayIcon = std::string(kTrayIdleIcon);
    }

    updateClock();
    if (m_serviceEdition == ServiceEdition::Installed) {
        m_work.CoordinateWithService();
    }
    return result;
}

void Heartbeat::TasksChanged() {
    m_runtime.nextCheck = {};
}

void Heartbeat::StopScripts() {
    m_work.StopScripts();
}

void Heartbeat::pollFolderWatch(bool active) {
    // A zero wait only looks at the watch. A signal clears nextCheck only when active, and the
    // watch is rearmed either way.
    if (!m_watch || !m_watch->signalled(kFolderWatchWait)) {
        return;
    }
    if (active) {
        m_runtime.nextCheck = {};
    }
    m_watch->rearm();
}

bool Heartbeat::scanIsDue() const {
    // Without a watch the scan also runs at counters 3, 6, ... 30. Otherwise it runs only when
    // today and now have reached nextCheck to the minute.
    if (!m_watch && m_tickCounter % kScanEveryTicksWithoutWatch == 0) {
        return true;
    }
    const auto& clock = m_runtime.platform.clock;
    return COMPAREDATEMINUTE(clock.today(), clock.now(), m_runtime.nextCheck.date,
                             m_runtime.nextCheck.time) >= 0;
}

void Heartbeat::updateStatus(bool active, TickResult& result) {
    const auto entry = m_work.CurrentScriptEntry();
    if (!entry) {
        if (active) {
            m_status.zone2 = m_work.NextTaskText();
            if (auto tip = m_work.NextTaskTrayTip(); !tip.empty()) {
                m_status.trayTip = std::move(tip);
            } else {
                m_status.trayTip = m_status.zone2.empty()
                                       ? m_runtime.frameTitle
                                       : std::string(kProductName) + " - " + m_status.zone2;
            }
        } else if (m_serviceEdition == ServiceEdition::Installed) {
            const auto next = serviceNextTask();
            // The service INI is read on every inactive tick, but the tray tip changes and a
            // refresh is asked for only when the value differs from the last one.
            if (next != m_serviceNextTask) {
                m_serviceNextTask = next;
                m_status.trayTip = std::string(kProductName) + " - " + next;
                result.refreshTaskLists = true;
            }
            m_status.zone2 = next.empty() ? std::string(kServiceEditionStatus) : next;
        } else {
            m_status.zone2 = std::string(kInactiveStatus);
        }
    } else {
        // The action is cut to 27 characters and clipped, then the entry's text (if any) and its
        // due time in picture @t7 follow, each after a space.
        std::string text = Clipped(cutToWidth(entry->action, kActionWidth)) + " ";
        if (!entry->text.empty()) {
            text += entry->text + " ";
        }
        text += FormatPicture(entry->due, "@t7", m_runtime.platform.locale);
        m_status.zone2 = text;
    }

    updateIcons(active);
}

void Heartbeat::updateIcons(bool active) {
    m_status.workIcon =
        active ? workIcon(m_animationPhase, m_scriptActive) : std::string(kBlankIcon);
}

std::string Heartbeat::serviceNextTask() const {
    const IniFile ini(m_runtime.dataFolder / kServiceIniFile);
    return Clipped(
        cutToWidth(ini.get(std::string(kServiceSection), std::string(kServiceNextTaskKey)),
                   kServiceNextTaskWidth));
}

void Heartbeat::updateClock() {
    const auto& clock = m_runtime.platform.clock;
    const auto today = clock.today();
    // Weekday(today) indexes kWeekdayNames, so it must yield 0 for Sunday through 6 for Saturday.
    m_status.zone3 = std::string(clipTrailingBlanks(kWeekdayNames[Weekday(today)])) + ", " +
                     FormatPicture(today, "@D3", m_runtime.platform.locale);
    m_status.zone4 = FormatPicture(clock.now(), "@T7", m_runtime.platform.locale);
}

} // namespace vt
