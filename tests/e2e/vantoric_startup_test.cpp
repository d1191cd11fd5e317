// The real `vantoric` started on a temporary data folder: it opens the data, registers the user,
// logs its start and exit, and ends cleanly when asked to.

#include "store/event_log_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/table.hpp"
#include "store/user_record.hpp"
#include "support/event_log_file.hpp"
#include "support/temp_folder.hpp"

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace vt {
namespace {

using namespace std::chrono_literals;

// Only the Event field is kept here, so the tests compare the bare event names in the order they
// were logged.
std::vector<std::string> loggedEvents(const std::filesystem::path& file) {
    std::vector<std::string> events;
    for (const auto& record : test::ReadEventLog(file)) {
        events.push_back(record.Event);
    }
    return events;
}

class VantoricStartupTest : public ::testing::Test {
protected:
    test::TempFolder home;
    std::filesystem::path data = home / "data";

    // Each test gets a fresh home with an empty database and LogEvents=1. The process is
    // configured here, before any `start`.
    VantoricStartupTest() {
        std::filesystem::create_directory(data);
        RecordStore::createFile(data / kDatabaseFileName, programSchema());
        std::ofstream(data / "di98.INI") << "[Vantoric]\nLogEvents=1\n";
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    QProcessEnvironment environment() const {
        auto env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run without any X display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(home.path().string()));
        env.remove("XDG_DATA_HOME");
        return env;
    }

    void start(QStringList arguments) {
        // The data-folder argument always comes first, ahead of the test's own arguments.
        arguments.prepend(QString::fromStdString("PATH=" + data.string()));
        process.start(VANTORIC_BINARY, arguments);
        // A failed ASSERT here leaves only this helper; the calling test goes on running.
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // This reads the user table through a separate connection and returns the first name in
    // KEYUSERNAME order, or an empty string when the table has no rows.
    std::string registeredUser() {
        auto store = RecordStore::open(data / kDatabaseFileName, programSchema());
        auto cursor = Table<UserRecord>(*store).cursor("KEYUSERNAME");
        const auto first = cursor.next();
        return first ? first->UserName : std::string{};
    }

    QProcess process;
};

// The current login name comes from `id -un`; it is compared with the name the program registers
// when no User= argument is given.
std::string loginName() {
    QProcess id;
    id.start("id", {"-un"});
    id.waitForFinished();
    return id.readAllStandardOutput().trimmed().toStdString();
}

TEST_F(VantoricStartupTest, StartsRegistersTheUserAndExitsAfterStartUp) {
    start({"--exit-after-startup"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(loggedEvents(data / "VT_LOG.LOG"),
              (std::vector<std::string>{"Started", "Exit Vantoric"}));
    EXPECT_EQ(registeredUser(), loginName());
}

TEST_F(VantoricStartupTest, ATerminationRequestRunsTheOrdinaryShutdown) {
    start({"User=tester"});
    // Wait until start-up has logged, then ask the program to end as a desktop logout would.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The loop polls for up to 30 s until the log has a line, so SIGTERM arrives only after
    // start-up has written "Started".
    while (loggedEvents(data / "VT_LOG.LOG").empty() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(loggedEvents(data / "VT_LOG.LOG"), std::vector<std::string>{"Started"});
    process.terminate(); // SIGTERM
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(loggedEvents(data / "VT_LOG.LOG"),
              (std::vector<std::string>{"Started", "Exit Vantoric"}));
    // The User=tester argument, not the login name, is what gets registered.
    EXPECT_EQ(registeredUser(), "tester");
}

TEST_F(VantoricStartupTest, AnInactiveStartLogsNothingToTheRealLog) {
    start({"/I", "--exit-after-startup"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    // With /I the log file is never created at all, not just left empty.
    EXPECT_FALSE(std::filesystem::exists(data / "VT_LOG.LOG"));
}

} // namespace
} // namespace vt
