#pragma once
// Progress of a batch over a known number of records, reported as whole percentages: 0 first,
// each new percentage once, and 100 at the end.

#include "script/verify_links.hpp"

#include <cstddef>

namespace vt {

class BatchProgress {
public:
    // Reports to `sink` (which may be empty) over `total` records; reports 0 at once.
    BatchProgress(const ProgressSink& sink, std::size_t total);

    // One more record is done.
    void step();
    // Reports 100 unless it was reported already.
    void finish();

private:
    void report(int percent);

    const ProgressSink& m_sink;
    std::size_t m_total;
    std::size_t m_done = 0;
    int m_last = -1;
};

} // namespace vt
