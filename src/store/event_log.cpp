#include "store/event_log.hpp"

#include "core/picture.hpp"
#include "platform/file_lock.hpp"
#include "store/event_log_record.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vt {
namespace {

// The date field is 12 characters; a longer user date form falls back to "OCT 31,1959".
constexpr std::size_t kDateWidth = 12;

} // namespace

EventLog::EventLog(std::filesystem::path dataFolder, const Clock& clock, ErrorSink reportError)
    : m_dataFolder(std::move(dataFolder))
    , m_clock(clock)
    , m_reportError(std::move(reportError)) {}

void EventLog::setOptions(EventLogOptions options) {
    m_options = std::move(options);
}

std::filesystem::path EventLog::currentFile() const {
    return m_dataFolder / (m_options.testRun ? kTestLogFileName : kLogFileName);
}

void EventLog::LogEvent(std::string_view event, std::string_view subject) {
    if (!m_options.enabled) {
        return;
    }
    EventLogRecord record;
    const DayNumber today = m_clock.today();
    record.Date = FMTDATE(today, m_options.dateStyle);
    if (record.Date.size() > kDateWidth) {
        record.Date = FMTDATE(today, DateStyle{"d3", m_options.dateStyle.locale});
    }
    record.Time = FormatPicture(m_clock.now(), "@t7", m_options.dateStyle.locale);
    record.Event = std::string(event);
    record.Subject = std::string(subject);
    const auto bytes = encodeRecord(record);

    const auto file = currentFile();
    // Held while the file is opened and written: a trim in another instance cannot replace the
    // file between the two, so the line never lands in a file that is going away. A folder
    // where no lock file can be made still gets its log.
    const FileLock lock(file);
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out.is_open()) {
        const int error = errno;
        m_reportError({file, "creating", std::strerror(error), error});
        return;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        const int error = errno;
        m_reportError({file, "writing", std::strerror(error), error});
    }
}

} // namespace vt
