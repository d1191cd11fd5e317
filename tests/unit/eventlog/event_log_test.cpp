/*
 * Tests EventLog, which once enabled through setOptions appends fixed-size binary records of date,
 * time, event and subject to VT_LOG.LOG in its folder, or to VT_TEST.LOG for test runs. Date and
 * time come from the injected clock. Texts are cut to their field widths. File failures go to the
 * error callback and nothing is written. readLog decodes a file back, record by record, with the
 * record layout.
 */
#include "store/event_log.hpp"
#include "store/event_log_record.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace vt {
namespace {

// A partial record at the end fails the size check, and the loop's bound keeps it from being
// decoded.
std::vector<EventLogRecord> readLog(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto size = static_cast<std::size_t>(layoutOf<EventLogRecord>().size);
    EXPECT_EQ(bytes.size() % size, 0u) << "the log holds only whole records";
    std::vector<EventLogRecord> records;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
        records.push_back(decodeRecord<EventLogRecord>(std::span(bytes).subspan(at, size)));
    }
    return records;
}

class EventLogTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // The extra unit past 14:05:09 is dropped, since the logged time keeps whole seconds only.
    test::FakeClock clock{MakeDate(10, 31, 2026),
                          14 * kOneHour + 5 * kOneMinute + 9 * kOneSecond + 1};
    std::vector<LogFileError> errors;
    // Collects every reported file error, so tests can check that there were none or exactly one.
    EventLog log{folder.path(), clock, [this](const LogFileError& e) { errors.push_back(e); }};

    // Options are enabled, test run and date style; the date code "d3" is expected to give "OCT
    // 31,2026".
    void enable(bool testRun = false, std::string dateCode = "d3") {
        log.setOptions({true, testRun, DateStyle{std::move(dateCode), {}}});
    }
};

TEST_F(EventLogTest, AppendsFixedRecordsWithDateTimeEventAndSubject) {
    enable();
    log.LogEvent("Started", "Vantoric 2000 2.35");
    log.LogEvent("Exit Vantoric", "");

    const auto records = readLog(folder / "VT_LOG.LOG");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Date, "OCT 31,2026");
    EXPECT_EQ(records[0].Time, "14:05:09");
    EXPECT_EQ(records[0].Event, "Started");
    EXPECT_EQ(records[0].Subject, "Vantoric 2000 2.35");
    EXPECT_EQ(records[1].Event, "Exit Vantoric");
    EXPECT_EQ(records[1].Subject, "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventLogTest, WritesNothingWhenLoggingIsOff) {
    // Without enable() logging stays off, and not even an empty file is created.
    log.LogEvent("Started", "x");
    EXPECT_FALSE(std::filesystem::exists(folder / "VT_LOG.LOG"));
}

TEST_F(EventLogTest, TestRunsGoToTheirOwnFile) {
    enable(/*testRun=*/true);
    log.LogEvent("Started", "x");
    EXPECT_FALSE(std::filesystem::exists(folder / "VT_LOG.LOG"));
    EXPECT_EQ(readLog(folder / "VT_TEST.LOG").size(), 1u);
}

TEST_F(EventLogTest, ADateFormTooLongForTheFieldFallsBackToTheShortForm) {
    enable(false, "d4"); // "October 31, 2026" does not fit in 12 characters
    log.LogEvent("Started", "x");
    EXPECT_EQ(readLog(folder / "VT_LOG.LOG").at(0).Date, "OCT 31,2026");
}

TEST_F(EventLogTest, LongTextsAreCutToTheirFields) {
    enable();
    // The event is cut to 32 characters and the subject to 128.
    log.LogEvent(std::string(50, 'e'), std::string(300, 's'));
    const auto record = readLog(folder / "VT_LOG.LOG").at(0);
    EXPECT_EQ(record.Event, std::string(32, 'e'));
    EXPECT_EQ(record.Subject, std::string(128, 's'));
}

TEST_F(EventLogTest, ALogReplacedByAnotherInstanceGetsTheNextLineInTheNewFile) {
    enable();
    log.LogEvent("Before", "");
    // Another instance trims the log: a new file takes the old one's name.
    const auto file = folder / "VT_LOG.LOG";
    // Copying and then renaming puts a different file under the same name with the first record
    // kept, so the second line must land in the file that now holds the name.
    std::filesystem::copy_file(file, folder / "replacement");
    std::filesystem::rename(folder / "replacement", file);
    log.LogEvent("After", "");
    const auto records = readLog(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Event, "After");
}

TEST_F(EventLogTest, AFileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    // The folder does not exist, so creating the file fails; exactly one error names the action,
    // the full path and a nonzero error number.
    EventLog broken{folder / "no-such-folder", clock,
                    [this](const LogFileError& e) { errors.push_back(e); }};
    broken.setOptions({true, false, {}});
    broken.LogEvent("Started", "x");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].action, "creating");
    EXPECT_EQ(errors[0].file, folder / "no-such-folder" / "VT_LOG.LOG");
    EXPECT_NE(errors[0].errorNumber, 0);
}

} // namespace
} // namespace vt
