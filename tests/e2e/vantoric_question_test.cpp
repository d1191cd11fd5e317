// The real `vantoric` with a missed task whose Missed Task question nobody answers: the question
// opens in a window of its own, the scheduler goes on (another due task runs meanwhile), and a
// termination request (as a logout sends) with the question still open ends the program with the
// missed occurrence still due: nothing written, nothing logged as declined.

#include "core/calendar.hpp"
#include "e2e/vantoric_session.hpp"
#include "linux/child_processes.hpp"
#include "store/table.hpp"

#include <QThread>
#include <chrono>
#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr int kWindowWaitMilliseconds = 20000;

ScheduleRecord programTask(std::string description, DayNumber date, std::string command) {
    ScheduleRecord task;
    task.TaskType = "Run Program";
    task.Category = "General";
    task.Description = std::move(description);
    task.Command = std::move(command);
    task.ScheduleType = "Custom";
    task.Every = 1;
    task.EveryType = "day(s)";
    task.Date = date;
    task.Time = 9 * kOneHour + 1;
    return task;
}

std::vector<ScheduleRecord> allRecords(test::VantoricSession& session) {
    std::vector<ScheduleRecord> records;
    auto store = session.openStore();
    auto cursor = Table<ScheduleRecord>(*store).cursor("KEYID");
    while (auto record = cursor.next()) {
        records.push_back(*record);
    }
    return records;
}

TEST(VantoricQuestionTest, AnUnansweredQuestionHoldsOnlyItsTaskAndAnEndLeavesItDue) {
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    test::VantoricSession session(server, "[Vantoric]\nLogEvents=1\n");
    const auto ranFile = session.data() / "other-ran.txt";

    auto missed = programTask("Missed backup", test::SystemToday() - 3, "true");
    missed.Warn = 1;
    const auto missedTask = session.addTask(missed);
    session.addTask(programTask("Other task", test::SystemToday() - 1,
                                "sh -c \"echo ran > '" + ranFile.string() + "'\""));

    ASSERT_TRUE(session.start());
    EXPECT_FALSE(session.waitForWindow("Missed Task", kWindowWaitMilliseconds).isEmpty());
    EXPECT_EQ(test::waitForFileText(ranFile, std::chrono::milliseconds(kWindowWaitMilliseconds)),
              "ran\n")
        << "the other task ran while the question was open";
    EXPECT_TRUE(session.terminate());

    int copiesOfMissed = 0;
    for (const auto& record : allRecords(session)) {
        if (record.ID == missedTask.ID) {
            EXPECT_EQ(record.Date, missedTask.Date) << "still due";
            EXPECT_EQ(record.LastRunDate, kNoDate);
        } else if (record.FirstID == missedTask.ID) {
            ++copiesOfMissed;
        }
    }
    EXPECT_EQ(copiesOfMissed, 0);
    for (const auto& line : session.loggedEvents()) {
        EXPECT_EQ(line.find("Missed task skipped"), std::string::npos) << line;
    }
}

} // namespace
} // namespace vt
