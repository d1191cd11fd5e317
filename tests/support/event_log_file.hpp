#pragma once
// Reads an event-log file (VT_LOG.LOG, VT_TEST.LOG) back record by record, for tests that check
// what the program logged.

#include "store/event_log_record.hpp"
#include "store/record_layout.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace vt::test {

// The whole records of `file`, oldest first; none when it does not exist.
inline std::vector<EventLogRecord> ReadEventLog(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto size = static_cast<std::size_t>(layoutOf<EventLogRecord>().size);
    std::vector<EventLogRecord> records;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
        records.push_back(decodeRecord<EventLogRecord>(std::span(bytes).subspan(at, size)));
    }
    return records;
}

} // namespace vt::test
