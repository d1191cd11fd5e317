// A running `vantoric` sees what `vtctl` writes into its data folder: while the scheduler waits
// for a task ten minutes ahead, a program task that vtctl adds for the next minute runs within
// two seconds of that minute (the folder watch wakes the scheduler, which would otherwise sleep
// until the later task).

#include "core/calendar.hpp"
#include "e2e/vantoric_session.hpp"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace vt {
namespace {

namespace fs = std::filesystem;

// vtctl must have added the task this long before its minute begins.
constexpr qint64 kLeadMilliseconds = 15000;
constexpr double kOnTimeSeconds = 2.0;

template <class Condition> bool waitUntil(Condition condition, qint64 milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > milliseconds) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

TEST(VtctlRunningProgramTest, ATaskAddedByVtctlRunsOnTimeInTheRunningProgram) {
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    test::VantoricSession session(server, "[Vantoric]\nLogEvents=1\n");
    const auto later = QDateTime::currentDateTime().addSecs(600);
    ScheduleRecord waiting;
    waiting.TaskType = "Run Program";
    waiting.Category = "General";
    waiting.Description = "Ten minutes ahead";
    waiting.Command = "true";
    waiting.ScheduleType = "Custom";
    waiting.Every = 1;
    waiting.EveryType = "day(s)";
    waiting.Date = MakeDate(later.date().month(), later.date().day(), later.date().year());
    waiting.Time = later.time().msecsSinceStartOfDay() / 10 + 1;
    session.addTask(waiting);
    ASSERT_TRUE(session.start());
    QThread::msleep(3000); // the scheduler has found the later task and waits for it

    auto dueAt = QDateTime::currentDateTime();
    dueAt = dueAt.addSecs(60 - dueAt.time().second()).addMSecs(-dueAt.time().msec());
    if (QDateTime::currentDateTime().msecsTo(dueAt) < kLeadMilliseconds) {
        dueAt = dueAt.addSecs(60);
    }
    const auto written = session.home() / "ran.txt";
    const std::string json =
        R"j({"TaskType": "Run Program", "Description": "Write the file", "ScheduleType": "Custom",
            "Every": 1, "EveryType": "day(s)", "Date": ")j" +
        dueAt.date().toString(Qt::ISODate).toStdString() + R"j(", "Time": ")j" +
        dueAt.time().toString("HH:mm").toStdString() +
        R"j(", "Command": "sh -c \"date +%s.%N > )j" + written.string() + R"j(\""})j";
    QProcess vtctl;
    vtctl.start(VTCTL_BINARY,
                {"task", "add", "--data", QString::fromStdString(session.data().string()), "-"});
    ASSERT_TRUE(vtctl.waitForStarted(10000));
    vtctl.write(json.data(), static_cast<qint64>(json.size()));
    vtctl.closeWriteChannel();
    ASSERT_TRUE(vtctl.waitForFinished(30000));
    ASSERT_EQ(vtctl.exitCode(), 0) << vtctl.readAllStandardError().toStdString();

    const auto waitLimit = QDateTime::currentDateTime().msecsTo(dueAt) + 15000;
    ASSERT_TRUE(
        waitUntil([&] { return fs::exists(written) && fs::file_size(written) > 0; }, waitLimit))
        << "the task vtctl added did not run";
    double ranAt = 0;
    std::ifstream(written) >> ranAt;
    const double dueSeconds = static_cast<double>(dueAt.toMSecsSinceEpoch()) / 1000.0;
    EXPECT_GE(ranAt, dueSeconds - 0.01) << "not before its minute";
    EXPECT_LE(ranAt - dueSeconds, kOnTimeSeconds) << "within two seconds of its minute";
    EXPECT_TRUE(session.terminate());
}

} // namespace
} // namespace vt
