/*
 * Every report replaces the shown text, but writes to standard error and the event log only when
 * its reason differs from the one standing for that what.
 */
#include "dispatch/background_failures.hpp"

#include <iostream>

namespace vt {

void BackgroundFailures::report(const std::string& what, std::string_view reason) {
    m_shown = what + ": " + std::string(reason);
    auto& standing = m_standing[what];
    if (standing == reason) {
        return;
    }
    standing = std::string(reason);
    std::cerr << "vantoric: " << m_shown << '\n';
    m_eventLog.LogEvent(kErrorEvent, m_shown);
}

} // namespace vt
