#pragma once
// Everything value expansion needs, for tests: a fresh data file, the fake clock (Sunday
// 31 October 1999, 14:05:09), a memory clipboard, a focused window, settings, the value store
// and an event log that is on, with a reader for the lines it wrote.

#include "core/calendar.hpp"
#include "script/value_context.hpp"
#include "store/event_log_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_focused_window.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vt::test {

// One event log line: its event text (the kind) and its subject.
using LogLine = std::pair<std::string, std::string>;

class ValueFixture : public ::testing::Test {
protected:
    ValueFixture() {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
        m_log.setOptions({true, false, DateStyle{}});
    }

    ValueContext context() {
        return ValueContext{m_values,   m_clock,  m_clipboard,   &m_focus,
                            m_settings, m_locale, m_store.get(), &m_log};
    }

    RecordStore& store() { return *m_store; }

    // Every line the event log holds so far.
    std::vector<LogLine> logLines() {
        std::ifstream in(m_folder / "VT_LOG.LOG", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto size = static_cast<std::size_t>(layoutOf<EventLogRecord>().size);
        std::vector<LogLine> lines;
        for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
            const auto record = decodeRecord<EventLogRecord>(std::span(bytes).subspan(at, size));
            lines.emplace_back(record.Event, record.Subject);
        }
        return lines;
    }

    TempFolder m_folder;
    std::unique_ptr<RecordStore> m_store;
    FakeClock m_clock{MakeDate(10, 31, 1999), 14 * kOneHour + 5 * kOneMinute + 9 * kOneSecond + 1};
    MemoryClipboard m_clipboard;
    FakeFocusedWindow m_focus;
    Settings m_settings;
    LocaleForms m_locale;
    ValueStore m_values;
    EventLog m_log{m_folder.path(), m_clock, [](const LogFileError&) {}};
};

} // namespace vt::test
