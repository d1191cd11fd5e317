#include "store/event_log.hpp"

#include "core/picture.hpp"
#include "store/event_log_record.hpp"

#include <cerrno>
#include <cstring>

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
    if (m_file.is_open() && m_openPath != currentFile()) {
        close();
    }
}

std::filesystem::path EventLog::currentFile() const {
    return m_dataFolder / (m_options.testRun ? kTestLogFileName : kLogFileName);
}

bool EventLog::openFile(const std::filesystem::path& file) {
    errno = 0;
    m_file.open(file, std::ios::binary | std::ios::app);
    if (!m_file.is_open()) {
        const int error = errno;
        m_reportError({file, "creating", std::strerror(error), error});
        return false;
    }
    m_openPath = file;
    m_appendsSinceOpen = 0;
    return true;
}

void EventLog::LogEvent(std::string_view event, std::string_view subject) {
    if (!m_options.enabled) {
        return;
    }
    const auto file = currentFile();
    if (!m_file.is_open() && !openFile(file)) {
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
    errno = 0;
    m_file.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    m_file.flush();
    if (!m_file) {
        const int error = errno;
        m_reportError({file, "writing", std::strerror(error), error});
        close();
        return;
    }
    if (++m_appendsSinceOpen > kAppendsBeforeClose) {
        close();
    }
}

void EventLog::close() {
    if (m_file.is_open()) {
        m_file.close();
    }
    m_file.clear();
    m_openPath.clear();
    m_appendsSinceOpen = 0;
}

} // namespace vt
