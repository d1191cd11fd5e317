#pragma once
// Everything the program keeps for the whole run, created at start-up and passed by reference:
// the data folder, the store, the settings, the user, the event log and the start-up values.

#include "app/command_line.hpp"
#include "app/frame_link.hpp"
#include "app/platform_services.hpp"
#include "app/system_lock.hpp"
#include "app/user_identity.hpp"
#include "core/calendar.hpp"
#include "dispatch/process_launcher.hpp"
#include "dispatch/program_queue.hpp"
#include "script/run_queue.hpp"
#include "script/script_file_lock.hpp"
#include "script/value_store.hpp"
#include "scripttext/template_tokens.hpp"
#include "store/config_access.hpp"
#include "store/database_config_store.hpp"
#include "store/event_log.hpp"
#include "store/record_store.hpp"
#include "store/settings.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace vt {

class Runtime {
public:
    // A run on `dataFolder` (already chosen) with the desktop's `platform` facilities.
    Runtime(PlatformServices platform, CommandLine commandLine, std::filesystem::path dataFolder);

    PlatformServices platform;
    CommandLine commandLine;
    std::filesystem::path dataFolder;

    // Start-up values (GLO:STARTUPDATE, GLO:STARTUPTIME, GLO:LASTCHECKDATE).
    DayNumber startDate = kNoDate;
    TimeOfDay startTime = kNoTime;
    DayNumber lastCheckDate = kNoDate;
    std::string frameTitle;

    // The data files, open from start-up to shutdown.
    std::unique_ptr<RecordStore> store;
    std::unique_ptr<DatabaseConfigStore> configStore;
    std::unique_ptr<ConfigAccess> config;

    // The settings as loaded at start-up and saved by the Options window, read-only for the
    // rules that run on them.
    const Settings& settings() const { return m_settings; }
    // The settings to replace or change: start-up, the Options window and a test's setup.
    Settings& editableSettings() { return m_settings; }

private:
    Settings m_settings;

public:
    UserIdentity user;
    EventLog eventLog;

    // The system password check (made once the data is open); it knows whether the system was
    // unlocked for the session.
    std::unique_ptr<SystemLock> systemLock;

    // When the next due-task scan is needed; no date and no time = at the next tick.
    Moment nextCheck;
    // The moment "reschedule all tasks" last moved the tasks to (GLO:DATE, GLO:TIME); its
    // dialog starts there while it lies ahead.
    Moment rescheduleAllMoment;
    // A script run was requested outside the run queue (TEMPSCRIPTINGACTIVE).
    bool tempScriptingActive = false;

    // The scripts waiting to play, and the programs whose exit codes are still to be logged.
    RunQueue runQueue;
    ProgramQueue programQueue;
    // The script-file lock of the run-queue loaders (ADDINGSCRIPTING).
    ScriptFileLock ADDINGSCRIPTING;
    // The frame and its dispatcher while they run: ending the program ("VTCHAIN"), telling the
    // frame that tasks changed outside the dispatcher (its next tick scans and open task lists
    // refresh), running and snoozing a task now from the task lists.
    FrameLink frame;
    // LaunchProgram, for every caller that starts a program.
    ProcessLauncher launcher;
    // The named values scripts set and texts refer to (VARQ).
    ValueStore VARQ;
    // The answers given to template prompts (the token value list); emptied when the script
    // wizard opens.
    TemplateTokenValues templateTokens;
    // The exchange file last exported to or imported from (GLO:EXPORTNAME).
    std::string exchangeFileName;

    // The user's date form with the desktop's forms behind it.
    DateStyle dateStyle() const { return m_settings.dateStyle(platform.locale); }

    // Logs an event through the event log (when logging is on).
    void LogEvent(std::string_view event, std::string_view subject) {
        eventLog.LogEvent(event, subject);
    }

private:
    void reportLogFileError(const LogFileError& error);
    bool m_logErrorShown = false;
};

} // namespace vt
