// A task made the way a user makes one, in the real `vantoric` under Xvfb with openbox on a
// fresh data folder: the task editor opened from the frame with Ctrl+Shift+T, a Run Program task
// that writes a file typed in through the X server and stored by OK (Enter), the task list
// (Ctrl+S) showing it, and the dispatcher running it in its minute: the file written, the task
// moved on and its VT_LOG lines. Pictures of the editor (task_editor_e2e.png) and of the list
// (task_list_e2e.png) are left in the build folder.

#include "core/calendar.hpp"
#include "core/date_format.hpp"
#include "core/picture.hpp"
#include "e2e/vantoric_session.hpp"
#include "linux/pictures.hpp"
#include "linux/window_manager.hpp"
#include "store/table.hpp"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::VantoricSession;

// Generous: the machine may be busy building while the tests run.
constexpr int kWindowWaitMilliseconds = 60000;
constexpr int kPollMilliseconds = 100;
// The task is due at the start of a minute at least this far ahead when the editor opens, so
// that typing it in and pressing OK are done in time.
constexpr qint64 kLeadMilliseconds = 60000;
// How late after its minute the program may write its file.
constexpr double kOnTimeSeconds = 3.0;

template <class Condition> bool waitUntil(Condition condition, qint64 milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > milliseconds) {
            return false;
        }
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

class VantoricTaskEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                GTEST_FAIL() << tool << " is not installed (./test installs it)";
            }
        }
        ASSERT_TRUE(server.ready()) << server.failure().toStdString();
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(session.home().string()));
        ASSERT_TRUE(windowManager.start(server.display(), environment))
            << "openbox did not come up";
    }

    // Waits for the window titled `title` and makes it the active one.
    QString activate(const QString& title) {
        const QString window = session.waitForWindow(title, kWindowWaitMilliseconds);
        if (!window.isEmpty()) {
            session.xdotool({"windowactivate", "--sync", window});
            waitUntil([&] { return session.xdotool({"getactivewindow"}) == window; }, 5000);
        }
        return window;
    }

    // Types `keys` (xdotool key names) into the active window.
    void key(const QString& keys) { session.xdotool({"key", "--delay", "60", keys}); }
    void type(const QString& text) { session.xdotool({"type", "--delay", "30", text}); }

    // The tasks described `description`, read through a connection of the test's own.
    std::vector<ScheduleRecord> storedTasks(const std::string& description) {
        std::vector<ScheduleRecord> found;
        auto store = session.openStore();
        auto cursor = Table<ScheduleRecord>(*store).cursor("KEYID");
        while (auto task = cursor.next()) {
            if (task->Description == description) {
                found.push_back(std::move(*task));
            }
        }
        return found;
    }

    test::XvfbServer server;
    VantoricSession session{server, "[Vantoric]\nLogEvents=1\nLogExitCodes=1\n"};
    test::WindowManager windowManager;
};

TEST_F(VantoricTaskEditorTest, ATaskTypedIntoTheEditorIsListedAndRunsOnTime) {
    const auto written = session.home() / "ran.txt";
    ASSERT_TRUE(session.start());
    const QString frame = activate(QStringLiteral("Vantoric 2000"));
    ASSERT_FALSE(frame.isEmpty()) << "no frame on the screen";

    // The minute the task is due: far enough ahead for the typing, on a whole minute.
    QDateTime dueAt = QDateTime::currentDateTime().addMSecs(kLeadMilliseconds);
    dueAt = dueAt.addSecs(60 - dueAt.time().second()).addMSecs(-dueAt.time().msec());
    const DayNumber dueDate =
        MakeDate(dueAt.date().month(), dueAt.date().day(), dueAt.date().year());
    const TimeOfDay dueTime = dueAt.time().msecsSinceStartOfDay() / 10 + 1;

    key(QStringLiteral("ctrl+shift+t"));
    const QString editor = activate(QStringLiteral("New Task"));
    ASSERT_FALSE(editor.isEmpty()) << "Ctrl+Shift+T opened no task editor";

    // General page: a program task with its description and command.
    key(QStringLiteral("alt+t"));
    key(QStringLiteral("r"));
    key(QStringLiteral("alt+d"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("Write the file"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("ctrl+a"));
    type(QString::fromStdString("sh -c \"date +%s.%N > " + written.string() + "\""));
    // Schedule page: every hour from the due date and minute (the date in the fresh data
    // folder's date form).
    key(QStringLiteral("ctrl+Tab"));
    key(QStringLiteral("alt+y"));
    key(QStringLiteral("e"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("ctrl+a"));
    type(QString::fromStdString(FMTDATE(dueDate, DateStyle{"d3", {}})));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Tab"));
    key(QStringLiteral("ctrl+a"));
    type(QString::fromStdString(FormatPicture(dueTime, "@t4")));
    key(QStringLiteral("Tab"));
    test::LeaveScreenPicture(server.display(), "task_editor_e2e.png");
    key(QStringLiteral("Return"));

    ASSERT_TRUE(waitUntil([&] { return !storedTasks("Write the file").empty(); }, 20000))
        << "OK stored no task";
    const ScheduleRecord stored = storedTasks("Write the file").front();
    EXPECT_EQ(stored.TaskType, "Run Program");
    EXPECT_EQ(stored.ScheduleType, "Custom");
    EXPECT_EQ(stored.Date, dueDate);
    EXPECT_EQ(stored.Time, dueTime);
    EXPECT_EQ(stored.Command, "sh -c \"date +%s.%N > " + written.string() + "\"");
    ASSERT_TRUE(waitUntil(
        [&] {
            return session.xdotool({"search", "--onlyvisible", "--name", "^New Task"}).isEmpty();
        },
        10000))
        << "the editor stayed open";

    // The task list shows it.
    activate(QStringLiteral("Vantoric 2000"));
    key(QStringLiteral("ctrl+s"));
    const QString list = activate(QStringLiteral("Scheduled Tasks"));
    ASSERT_FALSE(list.isEmpty()) << "Ctrl+S opened no task list";
    // A moment for the rows to paint, then the picture (the row is told by eye there; the store
    // check above is what the test relies on).
    QThread::msleep(1000);
    test::LeaveScreenPicture(server.display(), "task_list_e2e.png");

    // The dispatcher runs it in its minute and moves it on by an hour.
    const qint64 untilDue = QDateTime::currentDateTime().msecsTo(dueAt);
    ASSERT_GT(untilDue, 0) << "the typing took longer than the lead";
    ASSERT_TRUE(waitUntil([&] { return fs::exists(written) && fs::file_size(written) > 0; },
                          untilDue + 20000))
        << "the program did not run";
    double ranAt = 0;
    std::ifstream(written) >> ranAt;
    const double dueSeconds = static_cast<double>(dueAt.toMSecsSinceEpoch()) / 1000.0;
    EXPECT_GE(ranAt, dueSeconds - 0.01) << "not before its minute";
    EXPECT_LE(ranAt - dueSeconds, kOnTimeSeconds) << "in its minute";

    const Moment next = FIXDATE(dueDate, dueTime + kOneHour);
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto tasks = storedTasks("Write the file");
            return std::any_of(tasks.begin(), tasks.end(), [&](const ScheduleRecord& task) {
                return task.ID == stored.ID && task.Date == next.date && task.Time == next.time;
            });
        },
        10000))
        << "the task did not move on by its hour";
    ASSERT_TRUE(session.terminate());
    const auto events = session.loggedEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& line) {
        return line.rfind("Run Program|sh -c", 0) == 0;
    })) << "no VT_LOG line of the run";
}

} // namespace
} // namespace vt
