// The real `vtctl occurrences` run as a process: tasks of each schedule type given as JSON, a
// stored task with the holidays of its data folder, and bad input.

#include "core/calendar.hpp"
#include "store/holiday_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "support/temp_folder.hpp"

#include <QDateTime>
#include <QProcess>
#include <QTimeZone>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vt {
namespace {

// Holds the exit code and the full standard output and error of one finished vtctl run.
struct VtctlRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Every call runs the occurrences command, so the tests pass only its options. The environment is
// a parameter so a test can point TMPDIR somewhere it can inspect afterwards.
VtctlRun vtctl(const QStringList& arguments, const std::string& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(VTCTL_BINARY, QStringList{"occurrences"} + arguments);
    EXPECT_TRUE(process.waitForStarted(10000));
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Each case gives a task as JSON, a start moment and a count, and expects exactly those lines. A
// time equal to --after is left out: the Monthly case from 31 January 12:00 does not list that
// moment. Its lines also show that 31 February rolls over to 3 March, and later months keep the
// 3rd.
TEST(VtctlTest, ListsTheOccurrencesOfEachScheduleType) {
    struct Case {
        std::string json;
        QString after;
        QString count;
        std::string expected;
    };
    // Day of Week accepts 1 as well as true for a weekday. The Monday-first-and-last case after 1
    // February 2027 06:00 gives 1 and 22 February, then 1 March. A Yearly task on 29 February 2028
    // falls on 1 March in later years. The excepted hours 22:00 to 06:00 keep 06:00 itself. In the
    // weekly case, Saturday 2 January 2027 is marked skip and moves to Monday the 4th, marked
    // once, passing over Sunday as a weekend day too.
    for (const auto& c : std::vector<Case>{
             {R"j({"ScheduleType": "Once", "Date": "2027-03-01", "Time": "09:00"})j",
              "2027-02-01 00:00", "5", "2027-03-01 09:00:00\n"},
             {R"j({"ScheduleType": "Day of Week", "Monday": true, "Friday": 1,
                  "Date": "2027-01-01", "Time": "08:30"})j",
              "2027-03-01 09:00", "3",
              "2027-03-05 08:30:00\n2027-03-08 08:30:00\n2027-03-12 08:30:00\n"},
             {R"j({"ScheduleType": "Day of Month", "Monday": 1, "Every1st": 1, "EveryLast": 1,
                  "Date": "2027-02-01", "Time": "07:00"})j",
              "2027-02-01 06:00", "3",
              "2027-02-01 07:00:00\n2027-02-22 07:00:00\n2027-03-01 07:00:00\n"},
             {R"j({"ScheduleType": "Day of Month", "LastDayofMonth": 1, "Date": "2027-01-31",
                  "Time": "18:00"})j",
              "2027-01-31 19:00", "2", "2027-02-28 18:00:00\n2027-03-31 18:00:00\n"},
             {R"j({"ScheduleType": "Monthly", "Date": "2027-01-31", "Time": "12:00"})j",
              "2027-01-31 12:00", "3",
              "2027-03-03 12:00:00\n2027-04-03 12:00:00\n2027-05-03 12:00:00\n"},
             {R"j({"ScheduleType": "Monthly", "MonthRepeat": "Twice - 15th, Last",
                  "Date": "2027-02-15", "Time": "12:00"})j",
              "2027-02-15 13:00", "3",
              "2027-02-28 12:00:00\n2027-03-15 12:00:00\n2027-03-31 12:00:00\n"},
             {R"j({"ScheduleType": "Yearly", "Date": "2028-02-29", "Time": "00:00"})j",
              "2028-03-01 00:00", "2", "2029-03-01 00:00:00\n2030-03-01 00:00:00\n"},
             {R"j({"ScheduleType": "Custom", "Every": 15, "EveryType": "minute(s)",
                  "Date": "2027-03-01", "Time": "23:50"})j",
              "2027-03-01 23:51", "2", "2027-03-02 00:05:00\n2027-03-02 00:20:00\n"},
             {R"j({"ScheduleType": "Custom", "Every": 1, "EveryType": "hour(s)",
                  "Date": "2027-03-01", "Time": "21:00", "ExceptTime": 1,
                  "ExceptTimeBegin": "22:00", "ExceptTimeEnd": "06:00"})j",
              "2027-03-01 20:00", "3",
              "2027-03-01 21:00:00\n2027-03-02 06:00:00\n2027-03-02 07:00:00\n"},
             {R"j({"ScheduleType": "Custom", "Every": 1, "EveryType": "week(s)",
                  "Date": "2027-01-02", "Time": "10:00", "ExceptWeekends": true,
                  "ShiftType": "Next day"})j",
              "2027-01-01 12:00", "4",
              "2027-01-02 10:00:00 skip\n2027-01-04 10:00:00 once\n"
              "2027-01-09 10:00:00 skip\n2027-01-11 10:00:00 once\n"},
         }) {
        // The "-" after --task makes vtctl read the case's JSON from standard input.
        const VtctlRun run = vtctl({"--task", "-", "--after", c.after, "--count", c.count}, c.json);
        EXPECT_EQ(run.exitCode, 0) << c.json << run.err;
        EXPECT_EQ(run.out, c.expected) << c.json;
    }
}

TEST(VtctlTest, AHundredThousandMinutelyOccurrencesComeOneMinuteApartWithoutTouchingTheDisk) {
    test::TempFolder temporary;
    auto environment = QProcessEnvironment::systemEnvironment();
    // TMPDIR points at an empty scratch folder, so any temporary file the preview made would land
    // there and be caught by the check at the end.
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temporary.path().string()));
    const VtctlRun run = vtctl({"--task", "-", "--after", "2026-12-31 23:59", "--count", "100000"},
                               R"j({"ScheduleType": "Custom", "Every": 1, "EveryType": "minute(s)",
                                    "Date": "2027-01-01", "Time": "00:00"})j",
                               environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    // The expected times advance in UTC, so adding 60 seconds never meets a daylight-saving jump.
    QDateTime expected(QDate(2027, 1, 1), QTime(0, 0), QTimeZone::utc());
    std::string line;
    std::string last;
    int count = 0;
    while (std::getline(lines, line)) {
        // ASSERT stops at the first wrong line, so one mistake does not report thousands of
        // failures.
        ASSERT_EQ(line, expected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString())
            << "line " << count + 1;
        expected = expected.addSecs(60);
        last = line;
        ++count;
    }
    EXPECT_EQ(count, 100000);
    // The last line is 99999 minutes after the first: 69 days and 639 minutes, which is 1 January
    // plus 69 days, 11 March, at 10:39.
    EXPECT_EQ(last, "2027-03-11 10:39:00");
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "the preview wrote a file";
}

TEST(VtctlTest, StoredTaskUsesTheHolidaysOfItsDataFolder) {
    test::TempFolder data;
    const auto file = data / kDatabaseFileName;
    RecordStore::createFile(file, programSchema());
    std::int32_t id = 0;
    {
        auto store = RecordStore::open(file, programSchema());
        Table<HolidayRecord> holidays(*store);
        // Both the 24th and the 25th are holidays, so shifting the 25th to the previous day passes
        // over the 24th and lands on the 23rd, as the expected output shows.
        for (const int day : {24, 25}) {
            HolidayRecord holiday;
            holiday.HolidayDate = MakeDate(12, day, 2027);
            holiday.Holiday = day == 24 ? "Christmas Eve" : "Christmas Day";
            holiday.HolidayType = "Annual";
            holidays.add(holiday);
        }
        ScheduleRecord task;
        task.TaskType = "None";
        task.ScheduleType = "Yearly";
        task.Date = MakeDate(12, 25, 2027);
        task.Time = 8 * kOneHour + 1;
        task.ExceptHolidays = 1;
        task.ShiftType = "Previous day";
        Table<ScheduleRecord>(*store).add(task);
        // The task's ID is read after the add, which is when it is known.
        id = task.ID;
    }
    // Comparing the file size before and after the run shows that a preview from a stored task
    // writes nothing to the database.
    const auto before = std::filesystem::file_size(file);
    const VtctlRun run =
        vtctl({"--id", QString::number(id), "--data", QString::fromStdString(data.path().string()),
               "--after", "2027-06-01 12:00", "--count", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2027-12-23 08:00:00 once\n2027-12-25 08:00:00 skip\n");
    EXPECT_EQ(std::filesystem::file_size(file), before);

    // The same task from JSON without the data folder knows no holidays.
    const VtctlRun plain =
        vtctl({"--task", "-", "--after", "2027-06-01 12:00", "--count", "1"},
              R"j({"ScheduleType": "Yearly", "Date": "2027-12-25", "Time": "08:00",
                                "ExceptHolidays": 1, "ShiftType": "Previous day"})j");
    // Without a data folder there are no holidays, so the 25th is listed plain, with neither mark.
    EXPECT_EQ(plain.out, "2027-12-25 08:00:00\n");
}

// Each case must give exit code 2, nothing on standard output, and one line on standard error that
// names the bad value or option.
TEST(VtctlTest, BadInputIsOneLineOnStandardErrorAndExitCode2) {
    test::TempFolder folder;
    // A date with month 13 in a file shows that input read from a path is checked like input from
    // standard input.
    std::ofstream(folder / "task.json") << R"j({"ScheduleType": "Once", "Date": "2027-13-01"})j";
    struct Case {
        QStringList arguments;
        std::string input;
        std::string mentions;
    };
    // The cases run from not-JSON input and unknown keys, through wrong value types and bad
    // options, to missing files. A bare --id asks for --data, a folder with no database names
    // VT97.TPS, and no arguments at all asks for --task.
    for (const auto& c : std::vector<Case>{
             {{"--task", "-"}, "this is not JSON", "not JSON"},
             {{"--task", "-"}, R"j({"ScheduleType": "Once", "Colour": "red"})j", "Colour"},
             {{"--task", QString::fromStdString((folder / "task.json").string())},
              "",
              "2027-13-01"},
             {{"--task", "-"}, R"j({"Time": "25:00"})j", "25:00"},
             {{"--task", "-"}, R"j({"Every": "two"})j", "Every"},
             {{"--task", "-"}, R"j({"Monday": 2})j", "Monday"},
             {{"--task", "-", "--after", "tomorrow"}, "{}", "--after"},
             {{"--task", "-", "--count", "-3"}, "{}", "--count"},
             {{"--task", QString::fromStdString((folder / "missing.json").string())},
              "",
              "missing.json"},
             {{"--id", "5"}, "", "--data"},
             {{"--id", "5", "--data", QString::fromStdString(folder.path().string())},
              "",
              "VT97.TPS"},
             {{}, "", "--task"},
         }) {
        const VtctlRun run = vtctl(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.mentions;
        EXPECT_TRUE(run.out.empty()) << c.mentions;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        // The only newline in the error text must be its last character.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

} // namespace
} // namespace vt
