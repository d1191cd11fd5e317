#pragma once
// Every setting of the program, typed, and how the whole set is loaded and saved. Each member is
// named as the key it is stored under; the settings table (settings_table.hpp) says where.

#include "core/date_format.hpp"

#include <cstdint>
#include <string>

namespace vt {

class ConfigAccess;
class UserAccount;

struct Settings {
    bool StartUpActive = true;   // the scheduler runs (stored as 1 minus the flag)
    bool StartUpSchedule = true; // show the schedule at start-up (stored as 1 minus the flag)
    bool FullSchedule = false;
    bool ActiveOnly = false;
    bool StartUpToDo = false;
    bool StartUpContacts = false;
    bool StartUpClipboardSaver = false;
    bool StartUpMinimized = false;
    bool NoSplash = false;
    bool HideToolbar = false;
    bool NoTray = false;
    bool MinimizeOnCloseRequest = false;
    bool MaximizeOnRun = false;
    bool AltFmt = false;
    bool RIFO = false;
    std::string DateFormat = "d3";
    std::int32_t SkipIfDaysPassed = 0;
    std::int32_t HistoryExpires = 0;
    bool RemoveUncompleted = false;
    bool LogEvents = false;
    bool LogExitCodes = false;
    std::int32_t MaxLogSize = 0;
    bool UseNTEventLog = false;
    bool UseVTMsg = true;
    bool UseModalMessage = false;
    bool UseWinMessage = false;
    std::int32_t RepeatAlarmInterval = 0;
    std::int32_t MaxAlarmTime = 0;
    std::int32_t SnoozeInterval = 0;
    std::int32_t ScriptingDelay = 10;
    std::uint8_t BurstSize = 7;
    bool SaveScripts = false;
    bool TranslateFilenames = false;
    bool ExclHidden = false;
    bool NewProc16 = false;
    bool MonitorClipboard = false;
    std::int32_t MaxClipboardEntries = 50;
    std::string CM_Mode = "Normal";
    bool CM_OnTop = true;
    bool CM_UseEx = false;
    std::string Sender;
    std::string SenderName;
    std::string Host;
    std::string Org;
    std::string NSender;
    std::string NSenderName;
    std::string NHost;
    std::string NOrg;
    bool UseMAPI = false;
    std::string MAPIName;
    std::string MAPIPassword;
    bool MultiUser = false;
    std::string UserID;
    bool SysLock = false;
    std::string SysPwd; // the password's salted hash (see app/system_lock.hpp)
    std::string Version;
    bool Debug = false; // read from di98.INI, sections Settings and Debug; never saved

    // The user's date form for FMTDATE, with the desktop's forms behind the "Windows Default"s.
    DateStyle dateStyle(const LocaleForms& locale = {}) const;

    bool operator==(const Settings&) const = default;
};

// Whether the scheduler is forced inactive for this run (command line /I).
enum class SchedulerStart { AsStored, ForceInactive };

// Scripts send at least this often (hundredths of a second); a smaller stored value is raised.
inline constexpr std::int32_t kMinScriptingDelay = 10;
// Characters per send group when the stored value is 0.
inline constexpr std::uint8_t kDefaultBurstSize = 7;

// Reads every setting (table order), then applies the load rules: ScriptingDelay raised to 10,
// BurstSize 0 made 7, /I clearing StartUpActive, empty mail settings filled from the desktop's,
// and the Debug flag. Re-reads di98.INI first. Returns the settings for the run.
Settings LoadSettings(ConfigAccess& config, const UserAccount& account,
                      SchedulerStart start = SchedulerStart::AsStored);

// Writes every setting the program saves back under its key. Throws ConfigWriteError or
// StoreError when a store cannot be written; keys not yet written keep their stored values.
void SaveSettings(const Settings& settings, ConfigAccess& config);

// Stores the running version under Version (done at every start).
void WriteVersion(ConfigAccess& config, const std::string& version);

} // namespace vt
