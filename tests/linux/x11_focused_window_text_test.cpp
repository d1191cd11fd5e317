// The focused window's title on a real X server: an xterm given the focus by xdotool without a
// window manager, and an xterm that openbox (which reparents it into a frame) makes active.

#include "linux/window_manager.hpp"
#include "linux/xvfb_server.hpp"
#include "platform/linux/x11_focused_window_text.hpp"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vt {
namespace {

// Each wait in this file gives up after ten seconds.
constexpr int kWaitMilliseconds = 10000;

// The window manager is declared last, so it is destroyed before the background processes and the
// server.
class X11FocusedWindowTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_FAIL returns from SetUp at the first missing program, so the programs after it are
        // not checked.
        for (const char* program : {"xterm", "xdotool", "openbox"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
                GTEST_FAIL() << program << " is not installed (./test installs it)";
            }
        }
        ASSERT_TRUE(m_server.ready()) << m_server.failure().toStdString();
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), m_server.display());
        // Gives every child a UTF-8 locale; the first test's window title contains non-ASCII
        // characters.
        m_environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    }

    void TearDown() override {
        for (auto& process : m_background) {
            process->kill();
            process->waitForFinished(kWaitMilliseconds);
        }
    }

    // Each process stays in m_background until TearDown kills it.
    QProcess& startBackground(const QString& program, const QStringList& arguments) {
        m_background.push_back(std::make_unique<QProcess>());
        QProcess& process = *m_background.back();
        process.setProcessEnvironment(m_environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(kWaitMilliseconds));
        return process;
    }

    // The xterm runs "sleep 60", which keeps its window open for a minute.
    void startXterm(const QString& title) {
        startBackground(QStringLiteral("xterm"), {QStringLiteral("-T"), title, QStringLiteral("-e"),
                                                  QStringLiteral("sleep"), QStringLiteral("60")});
    }

    // Runs xdotool and returns its output.
    QString xdotool(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral("xdotool"), arguments);
        EXPECT_TRUE(process.waitForFinished(kWaitMilliseconds));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Trimming drops the trailing newline, but several matches stay separated by newlines.
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The focused title once it reads `wanted`, or the last one read when the time is up.
    std::string waitForTitle(const X11FocusedWindowText& focus, const std::string& wanted) {
        // Reads the title once before polling, then checks again every 50 ms, so a title that
        // already matches returns without sleeping.
        QElapsedTimer elapsed;
        elapsed.start();
        std::string title = focus.text();
        while (title != wanted && elapsed.elapsed() < kWaitMilliseconds) {
            QThread::msleep(50);
            title = focus.text();
        }
        return title;
    }

    test::XvfbServer m_server;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_background;
    test::WindowManager m_windowManager;
};

TEST_F(X11FocusedWindowTextTest, ReadsTheTitleOfTheWindowGivenTheFocus) {
    const X11FocusedWindowText focus(m_server.display().toStdString());
    // An empty failure means the connection to the test server opened.
    ASSERT_TRUE(focus.failure().empty()) << focus.failure();
    EXPECT_EQ(focus.text(), "") << "nothing has the focus on a fresh server";

    startXterm(QStringLiteral("Ledger - Grüße"));
    // Only a window that is shown can take the focus: wait until it is.
    const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                    QStringLiteral("^Ledger")});
    // With --sync, the search waits until a visible window matches "^Ledger".
    ASSERT_FALSE(window.isEmpty());
    // Only the first matching window ID is focused. With --sync, xdotool waits until the focus has
    // actually moved.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.split('\n').first()});
    EXPECT_EQ(waitForTitle(focus, "Ledger - Grüße"), "Ledger - Grüße");
}

// Under openbox, each new xterm becomes the active window without xdotool. The title is polled
// because that happens some time after the launch.
TEST_F(X11FocusedWindowTextTest, ReadsTheActiveWindowUnderAWindowManager) {
    ASSERT_TRUE(m_windowManager.start(m_server.display(), m_environment))
        << "openbox did not come up";

    // The reader is made after openbox is running.
    const X11FocusedWindowText focus(m_server.display().toStdString());
    startXterm(QStringLiteral("First window"));
    EXPECT_EQ(waitForTitle(focus, "First window"), "First window");
    startXterm(QStringLiteral("Second window"));
    // The newer window takes the active state from the first one.
    EXPECT_EQ(waitForTitle(focus, "Second window"), "Second window");
}

TEST(X11FocusedWindowTextWithoutDisplay, GivesEmptyTitles) {
    // Nothing listens on ":9999", so the reader records a failure and gives an empty title instead
    // of throwing.
    const X11FocusedWindowText focus(":9999");
    EXPECT_FALSE(focus.failure().empty());
    EXPECT_EQ(focus.text(), "");
}

} // namespace
} // namespace vt
