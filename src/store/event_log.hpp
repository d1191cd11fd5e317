#pragma once
// The event log: one fixed 182-byte record appended per event to a flat file in the data folder.
// Several instances may log into one folder: each append holds the log's shared lock (the one
// trimming holds too) and opens the file anew, so no line goes to a file that was replaced.

#include "core/date_format.hpp"
#include "platform/clock.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vt {

// What a failed log write reports: the file, what was being done and the system's error.
struct LogFileError {
    std::filesystem::path file;
    std::string action; // "creating" or "writing"
    std::string errorText;
    int errorNumber = 0;
};

struct EventLogOptions {
    bool enabled = false; // setting LogEvents
    bool testRun = false; // the scheduler was not started active: write VT_TEST.LOG instead
    DateStyle dateStyle;
};

class EventLog {
public:
    static constexpr const char* kLogFileName = "VT_LOG.LOG";
    static constexpr const char* kTestLogFileName = "VT_TEST.LOG";

    using ErrorSink = std::function<void(const LogFileError&)>;

    EventLog(std::filesystem::path dataFolder, const Clock& clock, ErrorSink reportError);

    void setOptions(EventLogOptions options);
    const EventLogOptions& options() const { return m_options; }

    // Appends one record (when logging is on): today's date, now, the event text and the subject,
    // each cut to its field. A failure is reported through the error sink and nothing is written.
    void LogEvent(std::string_view event, std::string_view subject);

    // The file events go to under the current options.
    std::filesystem::path currentFile() const;

private:
    std::filesystem::path m_dataFolder;
    const Clock& m_clock;
    ErrorSink m_reportError;
    EventLogOptions m_options;
};

} // namespace vt
