// A task falls due while another process (the sqlite3 shell) holds the data file's write lock:
// the alarm rings once, the question is asked once and the failure is logged once, however many
// scans come meanwhile; the failure shows in the status text; once the lock is released the
// task is performed, once.

#include "dispatch/background_failures.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <QProcess>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

// The sqlite3 shell holding the write lock of `file` until release().
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::filesystem::path& file) {
        m_shell.start("sqlite3", {QString::fromStdString(file.string())});
        if (!m_shell.waitForStarted(10000)) {
            return;
        }
        m_shell.write("BEGIN IMMEDIATE;\nSELECT 'locked';\n");
        while (!m_shell.readAllStandardOutput().contains("locked")) {
            if (!m_shell.waitForReadyRead(10000)) {
                return;
            }
        }
        m_holding = true;
    }
    ~WriteLockHolder() { release(); }

    bool holding() const { return m_holding; }

    void release() {
        if (m_shell.state() != QProcess::NotRunning) {
            m_shell.write("COMMIT;\n.quit\n");
            m_shell.closeWriteChannel();
            m_shell.waitForFinished(10000);
        }
        m_holding = false;
    }

private:
    QProcess m_shell;
    bool m_holding = false;
};

class DispatchWriteLockTest : public test::DispatchFixture {};

TEST_F(DispatchWriteLockTest, ALockedFileDelaysTheTaskWithoutRepeatingAnythingThenItRunsOnce) {
    reopenStore(std::chrono::milliseconds(50));
    auto task = DailyTask("Backup reminder", clock.today(), Hm(10, 0));
    task.UserSkip = 1;
    task.Alarm = 1;
    task.AlarmFile = "/sounds/ring.wav";
    const auto id = add(task).ID;
    Dispatcher dispatcher(services());

    WriteLockHolder holder(m_folder / "VT97.TPS");
    ASSERT_TRUE(holder.holding()) << "the sqlite3 shell (installed by ./test) must run";
    dialogs.queueAnswer(Answer::Yes);
    for (int second = 0; second < 30; ++second) {
        dispatcher.ScanDueTasks();
        clock.setNow(clock.now() + kOneSecond);
    }
    EXPECT_EQ(sound.plays.size(), 1U);
    EXPECT_EQ(dialogs.questions().size(), 1U);
    EXPECT_TRUE(windows.shown.empty()) << "not performed while its record cannot be written";
    EXPECT_EQ(logged(BackgroundFailures::kErrorEvent).size(), 1U);
    EXPECT_NE(dispatcher.statusText().find("Backup reminder"), std::string::npos)
        << dispatcher.statusText();

    holder.release();
    for (int second = 0; second < 15; ++second) {
        dispatcher.ScanDueTasks();
        clock.setNow(clock.now() + kOneSecond);
    }
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(historyCopies(id).size(), 1U);
    EXPECT_EQ(byId(id).Date, clock.today() + 1);
    EXPECT_EQ(sound.plays.size(), 1U);
    EXPECT_EQ(dialogs.questions().size(), 1U);
    EXPECT_EQ(logged(BackgroundFailures::kErrorEvent).size(), 1U);
    EXPECT_EQ(dispatcher.statusText(), "Next: Backup reminder") << "the failure is no longer shown";
}

} // namespace
} // namespace vt
