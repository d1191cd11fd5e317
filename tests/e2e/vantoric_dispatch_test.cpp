// The real `vantoric` performs tasks on time (Xvfb, a data folder of the test's own): a program
// task due in the next minute writes its file within two seconds of that minute, a message task
// of the same minute opens the external message program's window with its alarm, both tasks
// move to their next occurrence with a history copy each, and VT_LOG holds the lines. Without
// the external program the built-in message window shows the message, and its Snooze button
// puts the message back on the schedule (a picture of the window is left in the build folder,
// message.png).

#include "core/calendar.hpp"
#include "e2e/vantoric_session.hpp"
#include "linux/pictures.hpp"
#include "store/message_link_record.hpp"
#include "store/table.hpp"

#include <QDateTime>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::VantoricSession;

// Time allowed for a message window to appear.
constexpr int kWindowWaitMilliseconds = 20000;
// The program must be running this long before the due minute begins.
constexpr qint64 kLeadMilliseconds = 8000;
// How late after its minute the program may run, checked at the second expectation below.
constexpr double kOnTimeSeconds = 2.0;

// A Custom task repeating every day from `due`; callers add the Command or the Message.
ScheduleRecord dailyTask(std::string type, std::string description, Moment due) {
    ScheduleRecord task;
    task.TaskType = std::move(type);
    task.Category = "General";
    task.Description = std::move(description);
    task.ScheduleType = "Custom";
    task.Every = 1;
    task.EveryType = "day(s)";
    task.Date = due.date;
    task.Time = due.time;
    return task;
}

Moment momentOf(const QDateTime& at) {
    const QDate date = at.date();
    // The time is hundredths of a second since midnight plus one: 10:16:00.000 gives 36,960,000 /
    // 10 + 1 = 3,696,001.
    return {MakeDate(date.month(), date.day(), date.year()),
            at.time().msecsSinceStartOfDay() / 10 + 1};
}

// A short WAV file of silence-free noise for the alarm.
void writeAlarm(const fs::path& file) {
    // 1600 samples at 8000 per second last 0.2 seconds.
    const std::uint32_t samples = 1600;
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    out << "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus 2 bytes for each
    // sample.
    put(36 + samples * 2, 4);
    out << "WAVEfmt ";
    put(16, 4);
    // PCM, one channel, 8000 samples a second, 16000 bytes a second, 2-byte frames of 16 bits.
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The values rise by 37 and wrap at 4000: i = 109 gives 4033 % 4000 = 33.
        put(static_cast<std::uint16_t>((i * 37) % 4000), 2);
    }
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class VantoricDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            // A missing xdotool fails the test instead of skipping it.
            GTEST_FAIL() << "xdotool is not installed (./test installs it)";
        }
        ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    }

    // Polls every 50 ms and returns true as soon as the condition holds; the condition is checked
    // at least once even with a zero limit.
    template <class Condition> static bool waitUntil(Condition condition, qint64 milliseconds) {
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

    // Closes the window `id` through its default button (Close) as a user would with Enter.
    void pressEnterIn(VantoricSession& session, const QString& id) {
        // The --sync focus has to come first, so that Return reaches this window and not the one
        // focused before.
        session.xdotool({"windowfocus", "--sync", id});
        session.xdotool({"key", "--window", id, "Return"});
    }

    test::XvfbServer server;
};

TEST_F(VantoricDispatchTest, TasksDueInTheNextMinuteRunOnTimeAndMoveOn) {
    // The logging keys give the event lines checked at the end; UseVTMsg=1 hands messages to the
    // external program.
    VantoricSession session(server, "[Vantoric]\nLogEvents=1\nLogExitCodes=1\nUseVTMsg=1\n");
    const auto written = session.home() / "ran.txt";
    const auto alarm = session.home() / "alarm.wav";
    writeAlarm(alarm);

    auto dueAt = QDateTime::currentDateTime();
    // Rounds up to the next whole minute: 10:15:42.300 plus 18 seconds is 10:16:00.300, less 300
    // ms is 10:16:00.000.
    dueAt = dueAt.addSecs(60 - dueAt.time().second()).addMSecs(-dueAt.time().msec());
    // From 10:15:55 only 5 seconds would remain, so the due minute becomes 10:17:00.
    if (QDateTime::currentDateTime().msecsTo(dueAt) < kLeadMilliseconds) {
        dueAt = dueAt.addSecs(60);
    }
    const Moment due = momentOf(dueAt);
    auto program = dailyTask("Run Program", "Write the file", due);
    // The shell writes the epoch seconds with nanoseconds at the moment it ran, read back as a
    // double below.
    program.Command = "sh -c \"date +%s.%N > " + written.string() + "\"";
    const auto programTask = session.addTask(program);
    auto message = dailyTask("Display Message", "Lunch time", due);
    message.Message = "The soup is ready.";
    message.Alarm = 1;
    message.AlarmFile = alarm.string();
    const auto messageTask = session.addTask(message);

    ASSERT_TRUE(session.start());
    // The wait ends 15 seconds after the due minute begins.
    const auto waitLimit = QDateTime::currentDateTime().msecsTo(dueAt) + 15000;
    ASSERT_TRUE(
        waitUntil([&] { return fs::exists(written) && fs::file_size(written) > 0; }, waitLimit))
        << "the program did not run";
    double ranAt = 0;
    std::ifstream(written) >> ranAt;
    const double dueSeconds = static_cast<double>(dueAt.toMSecsSinceEpoch()) / 1000.0;
    // A hundredth of a second is allowed before the minute.
    EXPECT_GE(ranAt, dueSeconds - 0.01) << "not before its minute";
    EXPECT_LE(ranAt - dueSeconds, kOnTimeSeconds) << "within two seconds of its minute";

    const QString window =
        session.waitForWindow(QStringLiteral("Message"), kWindowWaitMilliseconds);
    ASSERT_FALSE(window.isEmpty()) << "no message window";
    // The alarm counts as heard once the session's sound capture file has content.
    EXPECT_TRUE(waitUntil(
        [&] {
            return fs::exists(session.soundCapture()) && fs::file_size(session.soundCapture()) > 0;
        },
        5000))
        << "the alarm was not heard";
    // Enter reaches the default button, which closes the window.
    pressEnterIn(session, window);
    EXPECT_TRUE(waitUntil(
        [&] {
            // The anchored title search lists visible windows named exactly "Message"; empty
            // output means none is left.
            return session.xdotool({"search", "--onlyvisible", "--name", "^Message$"}).isEmpty();
        },
        10000))
        << "the message window did not close";

    // The program is stopped before the store is read, so the schedule checked is the final one.
    ASSERT_TRUE(session.terminate());
    auto store = session.openStore();
    // getByKey finds each task from a probe holding only its ID.
    Table<ScheduleRecord> schedule(*store);
    for (const auto& task : {programTask, messageTask}) {
        ScheduleRecord probe;
        probe.ID = task.ID;
        const auto moved = schedule.getByKey("KEYID", probe);
        ASSERT_TRUE(moved);
        // A daily task moves on by one day and keeps its time.
        EXPECT_EQ(moved->Date, due.date + 1) << task.Description;
        EXPECT_EQ(moved->Time, due.time) << task.Description;
    }
    int copies = 0;
    auto cursor = schedule.cursor("KEYID");
    while (auto record = cursor.next()) {
        // A history copy has both Completed and Disabled set and keeps the date and time of the
        // occurrence performed.
        if (record->Completed != 0 && record->Disabled != 0) {
            ++copies;
            EXPECT_EQ(record->Date, due.date);
            EXPECT_EQ(record->Time, due.time);
        }
    }
    // One copy for each of the two tasks.
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(Table<MessageLinkRecord>(*store).count(), 0) << "VTMsg took its hand-over";

    const auto events = session.loggedEvents();
    EXPECT_TRUE(contains(events, "Message|Lunch time " + alarm.string()));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& line) {
        // Only prefixes are compared, because the command holds the test's own path.
        return line.rfind("Run Program|sh -c", 0) == 0;
    }));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& line) {
        return line.rfind("Program Exit|Code 0 for sh -c", 0) == 0;
    }));
}

TEST_F(VantoricDispatchTest, TheBuiltInWindowShowsTheMessageAndSnoozesIt) {
    // UseVTMsg=0 makes the built-in window show the message.
    VantoricSession session(server, "[Vantoric]\nLogEvents=1\nUseVTMsg=0\n");
    // Due at the current moment, so the task is already due once the program runs.
    const Moment now{test::SystemToday(), test::SystemNow()};
    auto message = dailyTask("Display Message", "Stretch your legs", now);
    message.Message = "Walk around for five minutes.";
    session.addTask(message);

    ASSERT_TRUE(session.start());
    const QString window =
        session.waitForWindow(QStringLiteral("Message"), kWindowWaitMilliseconds);
    ASSERT_FALSE(window.isEmpty()) << "no message window";
    // A picture of the window for people to look at, left in the build folder.
    QThread::msleep(500);
    test::LeaveScreenPicture(server.display(), "message.png");
    session.xdotool({"windowfocus", "--sync", window});
    // Alt+S is sent for the Snooze button.
    session.xdotool({"key", "--window", window, "alt+s"});

    // The store is read while the program still runs; each poll opens a new cursor, so later
    // records are seen.
    auto store = session.openStore();
    const bool snoozed = waitUntil(
        [&] {
            auto cursor = Table<ScheduleRecord>(*store).cursor("KEYID");
            while (auto record = cursor.next()) {
                // The snoozed message comes back as a task in the "Snooze" category with the same
                // description.
                if (record->Category == "Snooze" && record->Description == "Stretch your legs") {
                    return true;
                }
            }
            return false;
        },
        10000);
    EXPECT_TRUE(snoozed) << "Snooze added no task";
    EXPECT_TRUE(waitUntil(
        [&] {
            return session.xdotool({"search", "--onlyvisible", "--name", "^Message$"}).isEmpty();
        },
        10000))
        << "Snooze closes the window";
    EXPECT_TRUE(session.terminate());
    // With no alarm file set, the event line holds the description alone.
    EXPECT_TRUE(contains(session.loggedEvents(), "Message|Stretch your legs"));
}

} // namespace
} // namespace vt
