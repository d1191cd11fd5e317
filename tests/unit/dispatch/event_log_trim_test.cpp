/*
 * Tests TrimEventLog on VT_LOG.LOG, whose records are each 182 bytes long. Once the log reaches
 * MaxLogSize, the function keeps only the newest records, fewer than three quarters of that
 * maximum, and writes them through a VT_LOG.LOG.trim file. The function reports Trimmed,
 * NotNeeded, Off or Failed. A failure is noted in DEBUG.INI and leaves the log unchanged. Trimming
 * only happens when LogEvents and StartUpActive are both on and UseNTEventLog is off.
 */
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/event_log_trim.hpp"
#include "platform/ini_file.hpp"
#include "support/dispatch_fixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace vt {
namespace {

namespace t = dispatch_texts;

// Every event takes 182 bytes in the log file, so n events measure n * kRecord bytes.
constexpr std::int64_t kRecord = 182;

class EventLogTrimTest : public test::DispatchFixture {
protected:
    // Both settings are required, otherwise the outcome is Off.
    EventLogTrimTest() {
        settings.LogEvents = true;
        settings.StartUpActive = true;
    }

    // Writes `count` events numbered from 1 ("event 1" ...).
    void writeEvents(int count) {
        for (int i = 1; i <= count; ++i) {
            log.LogEvent("Test", "event " + std::to_string(i));
        }
    }

    std::int64_t logSize() {
        return static_cast<std::int64_t>(std::filesystem::file_size(m_folder / "VT_LOG.LOG"));
    }
};

TEST_F(EventLogTrimTest, AFullLogKeepsItsNewestRecordsBelowTheTarget) {
    settings.MaxLogSize = 200 * kRecord; // target 150 records
    writeEvents(200);

    EXPECT_EQ(TrimEventLog(log, settings, m_folder.path()), TrimOutcome::Trimmed);
    // The target is 150 records and the kept count stays strictly below it: events 52 to 200 make
    // 149 records.
    EXPECT_EQ(logSize(), 149 * kRecord);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 149U);
    EXPECT_EQ(lines.front().second, "event 52");
    EXPECT_EQ(lines.back().second, "event 200");

    log.LogEvent("After", "trim");
    EXPECT_EQ(logLines().back(), (test::DispatchLogLine{"After", "trim"})) << "logging goes on";
    // The .trim file is gone after a successful trim.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "VT_LOG.LOG.trim"));
}

TEST_F(EventLogTrimTest, ALogBelowItsMaximumOrASmallMaximumIsLeftAlone) {
    settings.MaxLogSize = 200 * kRecord;
    writeEvents(199);
    // 199 records is below the maximum of 200.
    EXPECT_EQ(TrimEventLog(log, settings, m_folder.path()), TrimOutcome::NotNeeded);
    EXPECT_EQ(logSize(), 199 * kRecord);

    settings.MaxLogSize = 100 * kRecord; // target 75 records: below the minimum of 100
    // 199 records exceed a maximum of 100, but a target of 75 records is below the minimum, so the
    // log is still left alone.
    EXPECT_EQ(TrimEventLog(log, settings, m_folder.path()), TrimOutcome::NotNeeded);
    EXPECT_EQ(logSize(), 199 * kRecord);
}

TEST_F(EventLogTrimTest, TrimmingIsOffWithoutLoggingOrWhenInactive) {
    settings.MaxLogSize = 200 * kRecord;
    writeEvents(300);
    settings.StartUpActive = false;
    EXPECT_EQ(TrimEventLog(log, settings, m_folder.path()), TrimOutcome::Off);
    settings.StartUpActive = true;
    settings.UseNTEventLog = true;
    EXPECT_EQ(TrimEventLog(log, settings, m_folder.path()), TrimOutcome::Off);
    EXPECT_EQ(logSize(), 300 * kRecord);
}

TEST_F(EventLogTrimTest, AFailureIsNotedInDebugIniAndTheLogStays) {
    settings.MaxLogSize = 200 * kRecord;
    writeEvents(250);
    // The replacement cannot be written: a folder stands where it would go.
    std::filesystem::create_directory(m_folder / "VT_LOG.LOG.trim");
    // The folder is given a child so that it is not empty.
    std::filesystem::create_directory(m_folder / "VT_LOG.LOG.trim" / "inside");

    EXPECT_EQ(TrimEventLog(log, settings, m_folder.path()), TrimOutcome::Failed);
    EXPECT_EQ(logSize(), 250 * kRecord);
    const IniFile debug(m_folder / "DEBUG.INI");
    // rfind with position 0 tests that the noted error begins with "Create: ".
    EXPECT_EQ(debug.get("Log", "Error").rfind("Create: ", 0), 0U) << debug.get("Log", "Error");
}

} // namespace
} // namespace vt
