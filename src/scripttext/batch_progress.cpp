/*
 * Turns record counts into whole percentages and passes on only those that differ from the last
 * one.
 */
#include "scripttext/batch_progress.hpp"

namespace vt {

BatchProgress::BatchProgress(const ProgressSink& sink, std::size_t total)
    : m_sink(sink)
    , m_total(total) {
    report(0);
}

void BatchProgress::step() {
    ++m_done;
    if (m_total > 0) {
        report(static_cast<int>(m_done * 100 / m_total));
    }
}

void BatchProgress::finish() {
    report(100);
}

void BatchProgress::report(int percent) {
    // m_last starts at -1, so 0 always gets through. Steps beyond the total would give percentages
    // over 100, and those are dropped.
    if (m_sink && percent != m_last && percent <= 100) {
        m_last = percent;
        m_sink(percent);
    }
}

} // namespace vt
