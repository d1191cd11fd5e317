// The real `vantoric` on a real X server with a window manager (Xvfb + openbox): its frame is
// found by its title, says " (Inactive)" when started with /I, and closing it through the window
// manager ends the program cleanly; its tray icon docks in a real tray host (trayer) and docks
// again when the tray is restarted. A picture of the screen is left in the build folder
// (frame.png) for anyone to look at.

#include "linux/pictures.hpp"
#include "linux/window_manager.hpp"
#include "linux/x_system_tray.hpp"
#include "linux/xvfb_server.hpp"
#include "store/event_log_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "support/event_log_file.hpp"
#include "support/temp_folder.hpp"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>

namespace vt {
namespace {

// Generous: the machine may be busy building while the tests run.
constexpr int kWaitMilliseconds = 60000;
// A close request that seems lost (the key reached the window manager before the window was
// active) is repeated after this long, as a user would press the key again.
constexpr int kCloseRetryMilliseconds = 10000;
constexpr int kCloseAttempts = 3;
constexpr int kPollMilliseconds = 100;

std::vector<std::string> loggedEvents(const std::filesystem::path& file) {
    std::vector<std::string> events;
    for (const auto& record : test::ReadEventLog(file)) {
        events.push_back(record.Event);
    }
    return events;
}

class VantoricFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                GTEST_FAIL() << tool << " is not installed (./test installs it)";
            }
        }
        ASSERT_TRUE(server.ready()) << server.failure().toStdString();
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
        environment.remove(QStringLiteral("XDG_DATA_HOME"));

        ASSERT_TRUE(windowManager.start(server.display(), environment))
            << "openbox did not come up";

        std::filesystem::create_directory(data);
        RecordStore::createFile(data / kDatabaseFileName, programSchema());
        std::ofstream(data / "di98.INI") << "[Vantoric]\nLogEvents=1\n";
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(kWaitMilliseconds);
        }
    }

    template <class Condition>
    static bool waitUntil(Condition condition, int milliseconds = kWaitMilliseconds) {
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

    QString xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(kWaitMilliseconds);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    void start(QStringList arguments) {
        arguments.prepend(QString::fromStdString("PATH=" + data.string()));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(VANTORIC_BINARY, arguments);
        ASSERT_TRUE(program.waitForStarted(kWaitMilliseconds));
    }

    // The frame's window id, found by its title; empty when it did not appear.
    QString findFrame() {
        QString window;
        waitUntil([&] {
            window = xdotool({"search", "--onlyvisible", "--name", "^Vantoric 2000"})
                         .split('\n')
                         .value(0);
            return !window.isEmpty();
        });
        return window;
    }

    // Closes the frame as a user would: activated, then Alt+F4 to the window manager.
    void closeThroughWindowManager(const QString& window) {
        xdotool({"windowactivate", "--sync", window});
        xdotool({"key", "alt+F4"});
    }

    // Does what a user does (`action`) until `outcome` shows, as a user would press a key
    // again when the first press went to the window manager before the window was active.
    template <class Action, class Outcome> static bool repeatUntil(Action action, Outcome outcome) {
        for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
            action();
            if (waitUntil(outcome, kCloseRetryMilliseconds)) {
                return true;
            }
        }
        return false;
    }

    // Whether the program has ended (QProcess learns it only while it waits).
    bool ended() {
        return program.state() == QProcess::NotRunning ||
               program.waitForFinished(kPollMilliseconds);
    }

    // Closes the frame and waits for the program to end; returns whether it ended.
    bool closeAndWaitForExit(const QString& window) {
        return repeatUntil([&] { closeThroughWindowManager(window); }, [&] { return ended(); });
    }

    test::XvfbServer server;
    test::TempFolder home;
    std::filesystem::path data = home / "data";
    QProcessEnvironment environment;
    test::WindowManager windowManager;
    QProcess program;
};

TEST_F(VantoricFrameTest, StartedWithSlashITheTitleSaysInactive) {
    start({"/I"});
    const QString window = findFrame();
    ASSERT_FALSE(window.isEmpty()) << "no frame on the screen";
    EXPECT_EQ(xdotool({"getwindowname", window}).toStdString(), "Vantoric 2000 (Inactive)");

    ASSERT_TRUE(closeAndWaitForExit(window));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(data / "VT_LOG.LOG")) << "inactive runs log elsewhere";
}

TEST_F(VantoricFrameTest, ClosingTheActiveFrameEndsTheProgramCleanly) {
    start({});
    const QString window = findFrame();
    ASSERT_FALSE(window.isEmpty()) << "no frame on the screen";
    EXPECT_EQ(xdotool({"getwindowname", window}).toStdString(), "Vantoric 2000");

    // The splash closes by itself and the status bar fills; then the picture for people to
    // look at.
    QThread::msleep(3500);
    test::LeaveScreenPicture(server.display(), "frame.png");

    ASSERT_TRUE(closeAndWaitForExit(window));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(loggedEvents(data / "VT_LOG.LOG"),
              (std::vector<std::string>{"Started", "Exit Vantoric"}));
    EXPECT_TRUE(std::filesystem::exists(data / "POSITION.INI")) << "the position was saved";
}

TEST_F(VantoricFrameTest, SetToMinimiseOnCloseTheCloseBoxIconisesAndExitAsksFirst) {
    std::ofstream(data / "di98.INI") << "[Vantoric]\nLogEvents=1\nMinimizeOnCloseRequest=1\n";
    start({});
    const QString window = findFrame();
    ASSERT_FALSE(window.isEmpty()) << "no frame on the screen";
    const auto visible = [&] {
        return xdotool({"search", "--onlyvisible", "--name", "^Vantoric 2000"}).contains(window);
    };

    ASSERT_TRUE(repeatUntil([&] { closeThroughWindowManager(window); }, [&] { return !visible(); }))
        << "the frame was not iconised";
    EXPECT_EQ(program.state(), QProcess::Running);

    // Super+W brings the frame back.
    ASSERT_TRUE(repeatUntil(
        [&] {
            xdotool({"key", "super+w"});
        },
        visible))
        << "Super+W did not restore the frame";

    // File > Exit asks; Yes ends the program.
    QString question;
    ASSERT_TRUE(repeatUntil(
        [&] {
            xdotool({"windowactivate", "--sync", window});
            xdotool({"key", "alt+f"});
            xdotool({"key", "x"});
        },
        [&] {
            question =
                xdotool({"search", "--onlyvisible", "--name", "^Warning$"}).split('\n').value(0);
            return !question.isEmpty();
        }))
        << "Exit did not ask";
    ASSERT_TRUE(repeatUntil(
        [&] {
            xdotool({"windowactivate", "--sync", question});
            xdotool({"key", "alt+y"});
        },
        [&] { return ended(); }));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(loggedEvents(data / "VT_LOG.LOG"),
              (std::vector<std::string>{"Started", "Exit Vantoric"}));
}

TEST_F(VantoricFrameTest, ALogoutEndsTheProgramEvenWhenClosingOnlyMinimises) {
    std::ofstream(data / "di98.INI") << "[Vantoric]\nLogEvents=1\nMinimizeOnCloseRequest=1\n";
    start({});
    ASSERT_FALSE(findFrame().isEmpty()) << "no frame on the screen";
    program.terminate(); // SIGTERM, as a logout sends it
    ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(loggedEvents(data / "VT_LOG.LOG"),
              (std::vector<std::string>{"Started", "Exit Vantoric"}));
}

TEST_F(VantoricFrameTest, TheTrayIconIsAddedAgainWhenTheTrayComesBack) {
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty()) {
        GTEST_FAIL() << "trayer is not installed (./test installs it)";
    }
    // No session bus: the icon takes the X11 tray (XEmbed), as on a desktop without a
    // StatusNotifier host.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess tray;
    tray.setProcessEnvironment(environment);
    const auto startTray = [&] {
        tray.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype",
                                              "pixel", "--width", "120", "--height", "24"});
        return tray.waitForStarted(kWaitMilliseconds) &&
               waitUntil([&] { return test::SystemTrayRunning(server.display()); });
    };
    const auto docked = [&] {
        return test::IconDockedInTray(server.display(), program.processId(),
                                      QStringLiteral("trayer"));
    };
    ASSERT_TRUE(startTray()) << "trayer did not take the system tray";

    start({});
    const QString window = findFrame();
    ASSERT_FALSE(window.isEmpty()) << "no frame on the screen";
    ASSERT_TRUE(waitUntil(docked)) << "the icon did not dock in the tray";

    // The panel ends (a crash, a restart of the desktop's panel): the icon goes with it ...
    tray.kill();
    ASSERT_TRUE(tray.waitForFinished(kWaitMilliseconds));
    ASSERT_TRUE(waitUntil([&] { return !test::SystemTrayRunning(server.display()); }));
    EXPECT_FALSE(docked());
    QThread::msleep(1500); // a tick or two without a tray
    EXPECT_EQ(program.state(), QProcess::Running);

    // ... and docks again in the new tray.
    ASSERT_TRUE(startTray()) << "trayer did not come back";
    EXPECT_TRUE(waitUntil(docked)) << "the icon was not added to the tray that came back";

    ASSERT_TRUE(closeAndWaitForExit(window));
    EXPECT_EQ(program.exitCode(), 0);
    tray.terminate();
    tray.waitForFinished(kWaitMilliseconds);
}

} // namespace
} // namespace vt
