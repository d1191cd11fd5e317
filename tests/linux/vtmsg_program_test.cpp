// The external message program VTMsg.EXE, run as vantoric runs it ("VTMsg.EXE ID=n" in the data
// folder) on a private X server: it shows the MSGLINK record it was given, plays its alarm,
// removes the hand-over and ends when its window is closed; a wrong command line or a missing
// record is reported.

#include "linux/xvfb_server.hpp"
#include "store/message_link_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/table.hpp"
#include "support/temp_folder.hpp"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

namespace fs = std::filesystem;

// The limit, in milliseconds, for process exits, xdotool calls and window searches.
constexpr int kWaitMilliseconds = 20000;

// The program is found beside VANTORIC_BINARY, and its path is worked out only once.
const fs::path& messageProgram() {
    static const fs::path program = fs::path(VANTORIC_BINARY).parent_path() / "VTMsg.EXE";
    return program;
}

class VTMsgProgramTest : public ::testing::Test {
protected:
    // Gives each test a data folder with a new database built from the program schema. The ALSA
    // configuration routes the default sound device to a file, so any alarm played lands as raw
    // data in sound.raw. The program starts in the data folder with HOME set to the temporary
    // folder.
    VTMsgProgramTest() {
        fs::create_directory(data);
        RecordStore::createFile(data / kDatabaseFileName, programSchema());
        std::ofstream(home / "alsa.conf")
            << "pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \""
            << sound.string() << "\"\n  format \"raw\"\n}\n";
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
        environment.insert(QStringLiteral("ALSA_CONFIG_PATH"),
                           QString::fromStdString((home / "alsa.conf").string()));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(data.string()));
    }
    // Kills a program still running after a failed assertion, so that it does not outlive the
    // test.
    ~VTMsgProgramTest() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(kWaitMilliseconds);
        }
    }

    // Puts the X server `server` in the program's environment.
    void onDisplay(const test::XvfbServer& server) {
        // xdotool runs with this same environment, so it searches the private server's display,
        // not the machine's.
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The process copies its environment when this is called, so onDisplay must run before
        // program.start.
        program.setProcessEnvironment(environment);
    }

    std::int32_t handOver(const std::string& description, const std::string& text,
                          const std::string& alarm) {
        // Opens the same database file the program reads.
        auto store = RecordStore::open(data / kDatabaseFileName, programSchema());
        MessageLinkRecord link;
        link.Description = description;
        link.Message = text;
        link.AlarmFile = alarm;
        Table<MessageLinkRecord>(*store).add(link);
        // The ID is filled in by add and is what the command line passes as ID=n.
        return link.ID;
    }

    std::int64_t handOversLeft() {
        auto store = RecordStore::open(data / kDatabaseFileName, programSchema());
        return Table<MessageLinkRecord>(*store).count();
    }

    QString xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(kWaitMilliseconds);
        // Waits for xdotool to finish and returns its standard output, trimmed.
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    QString waitForWindow(const QString& title) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < kWaitMilliseconds) {
            // The name is anchored at both ends, so only a window titled exactly `title` matches.
            // The first ID found is used.
            const auto found = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"})
                                   .split('\n')
                                   .value(0);
            if (!found.isEmpty()) {
                return found;
            }
            // Polls every 100 ms and returns an empty string once the wait limit passes.
            QThread::msleep(100);
        }
        return {};
    }

    void pressEnter(const QString& window) {
        // The window is focused and synced before the key is sent to it.
        xdotool({"windowfocus", "--sync", window});
        xdotool({"key", "--window", window, "Return"});
    }

    test::TempFolder home;
    fs::path data = home / "data";
    fs::path sound = home / "sound.raw";
    QProcessEnvironment environment;
    QProcess program;
};

TEST_F(VTMsgProgramTest, AWrongCommandLineIsRefused) {
    // These runs need no display, since the program refuses before opening a window.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // No argument, a non-number after ID=, and a number with no ID= prefix.
    for (const QStringList& arguments : {QStringList{}, QStringList{"ID=x"}, QStringList{"5"}}) {
        program.start(QString::fromStdString(messageProgram().string()), arguments);
        ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
        EXPECT_EQ(program.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(program.readAllStandardError().contains("usage: VTMsg.EXE ID=number"));
    }
}

TEST_F(VTMsgProgramTest, ItShowsItsMessageWithTheAlarmAndEndsWhenClosed) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        // A missing xdotool fails the test instead of skipping it.
        GTEST_FAIL() << "xdotool is not installed (./test installs it)";
    }
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    onDisplay(server);
    // A second hand-over that must survive, which shows the program removes only its own.
    handOver("first", "not this one", "");
    const auto id = handOver("Dentist at three", "Bring the insurance card.", "BEEP");

    program.start(QString::fromStdString(messageProgram().string()),
                  {QStringLiteral("ID=%1").arg(id)});
    const QString window = waitForWindow(QStringLiteral("Message"));
    ASSERT_FALSE(window.isEmpty()) << "no window";
    EXPECT_EQ(handOversLeft(), 1) << "its own hand-over is removed, the other stays";
    QElapsedTimer elapsed;
    elapsed.start();
    // The sound file is polled for up to 5 s, until it exists and is not empty.
    while (!(fs::exists(sound) && fs::file_size(sound) > 0) && elapsed.elapsed() < 5000) {
        QThread::msleep(50);
    }
    EXPECT_TRUE(fs::exists(sound) && fs::file_size(sound) > 0) << "the bell was not heard";

    // Return in the message window closes it, and the program must then end with exit code 0.
    pressEnter(window);
    ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(VTMsgProgramTest, AMissingHandOverIsReported) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        GTEST_FAIL() << "xdotool is not installed (./test installs it)";
    }
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    onDisplay(server);
    // The lowercase "id=" form is accepted here: the program gets past the usage check and looks
    // for record 41 in an empty table.
    program.start(QString::fromStdString(messageProgram().string()), {QStringLiteral("id=41")});
    // The box is titled with the program's name.
    const QString box = waitForWindow(QStringLiteral("VTMsg.EXE"));
    ASSERT_FALSE(box.isEmpty()) << "no box";
    pressEnter(box);
    ASSERT_TRUE(program.waitForFinished(kWaitMilliseconds));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("Message 41 was not found"));
}

} // namespace
} // namespace vt
