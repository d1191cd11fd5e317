#pragma once
// Failures of work nobody is watching (a task's record that cannot be written, a warning pass or
// a clean-up that stopped): each is logged once while it stands, to the event log and to standard
// error, and shown in the frame's status bar until the next successful scan.

#include "store/event_log.hpp"

#include <map>
#include <string>
#include <string_view>

namespace vt {

class BackgroundFailures {
public:
    // The event text of the log line.
    static constexpr std::string_view kErrorEvent = "Error";

    explicit BackgroundFailures(EventLog& eventLog)
        : m_eventLog(eventLog) {}

    // Reports that `what` failed with `reason`: logged unless that failure already stands; shown.
    void report(const std::string& what, std::string_view reason);

    // `what` succeeded: a later failure of it is logged again.
    void resolve(const std::string& what) { m_standing.erase(what); }

    // A scan went through: what was shown is cleared.
    void scanSucceeded() { m_shown.clear(); }

    // The failure to show in the status bar ("what: reason"); empty when none.
    const std::string& text() const { return m_shown; }

private:
    EventLog& m_eventLog;
    std::map<std::string, std::string> m_standing; // reason by what failed
    std::string m_shown;
};

} // namespace vt
