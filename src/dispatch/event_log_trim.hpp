#pragma once
// TrimEventLog: keeps the event log below its maximum size. When the log has reached the
// trigger size (MaxLogSize times the trigger factor) its oldest records are dropped until what
// is left is below the target size (MaxLogSize times the target factor). The kept records are
// written to a new file that then replaces the log, so a failure or a crash never loses the
// log. The whole trim holds the log's lock, which every instance's appends hold too, so no line
// appended meanwhile is lost. Failures are noted in DEBUG.INI (section "Log", key "Error"), never
// shown.

#include "store/event_log.hpp"
#include "store/settings.hpp"

#include <cstdint>
#include <filesystem>

namespace vt {

// The target and trigger factors, in percent of MaxLogSize: a log that reaches MaxLogSize is cut
// to below three quarters of it, so trimming does not come back every day.
inline constexpr std::int64_t kTrimTargetPercent = 75;
inline constexpr std::int64_t kTrimTriggerPercent = 100;
static_assert(kTrimTargetPercent < kTrimTriggerPercent);
// Trimming needs a target of at least one hundred log records.
inline constexpr std::int64_t kTrimMinimumTarget = 18200;
// Reading stops after this many read errors.
inline constexpr int kTrimReadErrorLimit = 3;

enum class TrimOutcome {
    Off,         // the scheduler is inactive, logging is off, no maximum, or the NT log is used
    NotNeeded,   // the target is too small or the log has not reached the trigger size
    Trimmed,     // the log now holds only its newest records
    NothingKept, // no record could be kept ("File corruption" logged)
    Failed,      // the log could not be read or replaced (noted in DEBUG.INI; the log is unchanged)
};

// Trims the log `eventLog` writes to, as above; DEBUG.INI lies in `dataFolder`. Returns what was
// done.
TrimOutcome TrimEventLog(EventLog& eventLog, const Settings& settings,
                         const std::filesystem::path& dataFolder);

} // namespace vt
