// The POSIX processes facility against real programs: exit codes, priorities, descriptors,
// program lookup, the desktop start with a handler configured for the test, and reaping.

#include "linux/child_processes.hpp"
#include "linux/test_desktop.hpp"
#include "platform/linux/posix_processes.hpp"
#include "support/temp_folder.hpp"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace vt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The upper bound for every wait in these tests, whether on an exit code, a file's text or the end
// of all child processes.
constexpr auto kPatience = 10s;

class PosixProcessesTest : public ::testing::Test {
protected:
    // The processes facility is given folder/own, which the bare-name test uses as the folder
    // searched before PATH. The folder is created in the body, after the facility is built.
    PosixProcessesTest()
        : processes(folder / "own") {
        fs::create_directory(folder / "own");
    }
    // Waits until the test has no child processes left, calling reapDetached on each poll, so no
    // test leaves children or zombies for the next.
    ~PosixProcessesTest() override {
        test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); });
    }

    // Polls the exit code until the process has ended.
    std::optional<std::uint32_t> exitCodeWhenEnded(ProcessHandle handle) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            const auto code = processes.exitCode(handle);
            if (code != kStillRunning || std::chrono::steady_clock::now() >= deadline) {
                return code;
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    // The folder is declared before processes, so it is already built when the constructor's
    // initializer uses it.
    test::TempFolder folder;
    PosixProcesses processes;
};

// The script sleeps briefly so the first read finds it still running. Its exit code stays readable
// after being read, and closing the handle makes exitCode give nullopt.
TEST_F(PosixProcessesTest, AProgramThatExitsThreeIsReapedWithCodeThree) {
    test::writeScript(folder / "three", "sleep 0.2\nexit 3");
    const auto started =
        processes.startProcess((folder / "three").string(), ProcessPriority::Normal, 1);
    ASSERT_NE(started.handle, kNoProcess) << started.error;
    EXPECT_GE(started.handle, 32);
    EXPECT_EQ(processes.exitCode(started.handle), kStillRunning);
    EXPECT_EQ(exitCodeWhenEnded(started.handle), 3U);
    EXPECT_EQ(processes.exitCode(started.handle), 3U) << "the code stays readable";
    EXPECT_TRUE(test::childProcesses().empty()) << "reaped: no zombie left";
    processes.closeHandle(started.handle);
    EXPECT_EQ(processes.exitCode(started.handle), std::nullopt);
}

TEST_F(PosixProcessesTest, AMissingProgramIsErrorTwoAndAMissingFolderErrorThree) {
    // A missing program gives error 2, whether named bare or by path, and so does shellStart on a
    // missing file. A missing folder in the path gives 3.
    EXPECT_EQ(processes.startProcess("no-such-program-here", ProcessPriority::Normal, 1).error, 2);
    EXPECT_EQ(
        processes.startProcess((folder / "nothing").string(), ProcessPriority::Normal, 1).error, 2);
    EXPECT_EQ(
        processes.startProcess((folder / "no dir/x").string(), ProcessPriority::Normal, 1).error,
        3);
    EXPECT_EQ(processes.shellStart({"open", "no-such-program-here", "", "", 1}), 2);
    EXPECT_EQ(processes.shellStart({"open", (folder / "nothing.txt").string(), "", "", 1}), 2);
    EXPECT_TRUE(test::childProcesses().empty());
}

TEST_F(PosixProcessesTest, ArgumentsPriorityAndWindowModeReachTheProgram) {
    const auto out = folder / "out.txt";
    // The script writes each argument followed by '|', then the window-mode variable, into a .tmp
    // file and renames it. The reader therefore never sees a half-written out.txt. The final sleep
    // keeps the process alive while its /proc entry is read.
    test::writeScript(folder / "show", "printf '%s|' \"$@\" > " + out.string() +
                                           ".tmp\necho \"$VANTORIC_SHOW_WINDOW\" >> " +
                                           out.string() + ".tmp\nmv " + out.string() + ".tmp " +
                                           out.string() + "\nsleep 1");
    const auto started = processes.startProcess(
        (folder / "show").string() + " one \"two words\" th\\\"ree", ProcessPriority::Idle, 7);
    ASSERT_NE(started.handle, kNoProcess) << started.error;
    const auto pid = processes.processId(started.handle);
    ASSERT_TRUE(pid);
    std::ifstream stat("/proc/" + std::to_string(*pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The command name in /proc stat can contain blanks and parentheses, so reading starts two
    // characters past the last ')'. values[0] is then field 3, so values[16] is field 19, the nice
    // value, expected to be 19 for Idle.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    ASSERT_GT(values.size(), 16U);
    EXPECT_EQ(values[16], "19") << "idle priority is nice 19";
    EXPECT_EQ(test::waitForFileText(out, kPatience), "one|two words|th\"ree|7\n");
    EXPECT_EQ(exitCodeWhenEnded(started.handle), 0U);
}

TEST_F(PosixProcessesTest, NoDescriptorOfTheSchedulerReachesTheProgram) {
    // A file is duplicated onto descriptor 57 without close-on-exec. The script then reports
    // whether the started program still sees descriptor 57.
    const int file = ::open((folder / "held").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    constexpr int kHeld = 57;
    ASSERT_EQ(::dup2(file, kHeld), kHeld);
    ::close(file);
    const auto out = folder / "fds.txt";
    test::writeScript(folder / "fds", "if [ -e /proc/$$/fd/" + std::to_string(kHeld) +
                                          " ]; then echo leaked; else echo closed; fi > " +
                                          out.string());
    const auto started =
        processes.startProcess((folder / "fds").string(), ProcessPriority::Normal, 1);
    ASSERT_NE(started.handle, kNoProcess);
    EXPECT_EQ(exitCodeWhenEnded(started.handle), 0U);
    EXPECT_EQ(test::waitForFileText(out, kPatience), "closed\n");
    ::close(kHeld);
}

TEST_F(PosixProcessesTest, ABareNameIsFoundBesideTheProgramFirstThenOnPath) {
    const auto out = folder / "who.txt";
    // A script named "true" in folder/own shadows the system program. Getting "companion" shows
    // the program's own folder is searched first.
    test::writeScript(folder / "own" / "true", "echo companion > " + out.string());
    const auto started = processes.startProcess("true", ProcessPriority::Normal, 1);
    ASSERT_NE(started.handle, kNoProcess);
    EXPECT_EQ(exitCodeWhenEnded(started.handle), 0U);
    EXPECT_EQ(test::waitForFileText(out, kPatience), "companion\n");

    // A second facility whose folder does not exist makes "false" come from PATH, giving exit code
    // 1. The poll is inline because exitCodeWhenEnded uses the fixture's facility.
    PosixProcesses elsewhere(folder / "empty");
    const auto fromPath = elsewhere.startProcess("false", ProcessPriority::Normal, 1);
    ASSERT_NE(fromPath.handle, kNoProcess);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (elsewhere.exitCode(fromPath.handle) == kStillRunning &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(elsewhere.exitCode(fromPath.handle), 1U) << "/bin/false from PATH";
}

// The path contains a blank and is not quoted. The script receiving "doc" as $1 shows the whole
// "my tools/run" path was taken as the program.
TEST_F(PosixProcessesTest, AnUnquotedProgramPathWithBlanksIsReadAsTheOriginalPlatformDoes) {
    fs::create_directories(folder / "my tools");
    const auto out = folder / "args.txt";
    test::writeScript(folder / "my tools" / "run", "echo \"$1\" > " + out.string());
    const auto started = processes.startProcess((folder / "my tools" / "run").string() + " doc",
                                                ProcessPriority::Normal, 1);
    ASSERT_NE(started.handle, kNoProcess) << started.error;
    EXPECT_EQ(exitCodeWhenEnded(started.handle), 0U);
    EXPECT_EQ(test::waitForFileText(out, kPatience), "doc\n");
}

// Closing the handle before the program ends still leaves it to reapDetached, so no zombie
// remains.
TEST_F(PosixProcessesTest, AClosedHandleStillGetsItsProcessReaped) {
    test::writeScript(folder / "brief", "sleep 0.3");
    const auto started =
        processes.startProcess((folder / "brief").string(), ProcessPriority::Normal, 1);
    ASSERT_NE(started.handle, kNoProcess);
    processes.closeHandle(started.handle);
    EXPECT_TRUE(test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); }))
        << "no zombie after the program ended";
}

// How many threads this process runs.
int threadCount() {
    // Counts the entries in /proc/self/task, one per thread of this process.
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), {}));
}

// Each of the eight rounds starts two programs, one by startProcess with its handle closed at once
// and one by shellStart. An unchanged thread count shows no thread waits on each child.
TEST_F(PosixProcessesTest, ProgramsNobodyWaitsForHoldNoThreadAndAreReapedByTheTick) {
    test::writeScript(folder / "linger", "sleep 1");
    const int threadsBefore = threadCount();
    for (int i = 0; i < 8; ++i) {
        const auto started =
            processes.startProcess((folder / "linger").string(), ProcessPriority::Normal, 1);
        ASSERT_NE(started.handle, kNoProcess);
        processes.closeHandle(started.handle);
        EXPECT_EQ(processes.shellStart({"open", (folder / "linger").string(), "", "", 1}), 0);
    }
    EXPECT_EQ(threadCount(), threadsBefore) << "no waiting thread per child";
    EXPECT_TRUE(test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); }));
}

// The program is started in folder/work, so the relative ./here is found there. The test process's
// own current folder is unchanged, and a missing start folder gives kInvalidDirectory.
TEST_F(PosixProcessesTest, AProgramStartsInItsFolderAndARelativePathIsFoundFromThere) {
    fs::create_directories(folder / "work");
    const auto out = folder / "where.txt";
    test::writeScript(folder / "work" / "here", "pwd > " + out.string());
    const auto before = fs::current_path();
    const auto started =
        processes.startProcess("./here", folder / "work", ProcessPriority::Normal, 1);
    ASSERT_NE(started.handle, kNoProcess) << started.error;
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(exitCodeWhenEnded(started.handle), 0U);
    EXPECT_EQ(test::waitForFileText(out, kPatience), (folder / "work").string() + "\n");
    EXPECT_EQ(processes.startProcess("./here", folder / "gone", ProcessPriority::Normal, 1).error,
              start_errors::kInvalidDirectory);
}

// Adds a desktop configured in the temp folder, whose handler records the documents it is asked to
// open. The test fails, rather than skips, when the desktop is not available.
class ShellStartTest : public PosixProcessesTest {
protected:
    void SetUp() override {
        if (!test::TestDesktop::available()) {
            GTEST_FAIL() << "xdg-open is not installed (./test installs it)";
        }
    }

    test::TestDesktop desktop{folder.path()};
};

TEST_F(ShellStartTest, ADocumentOpensWithTheDesktopsHandler) {
    std::ofstream(folder / "notes.txt") << "hello\n";
    EXPECT_EQ(processes.shellStart({"open", (folder / "notes.txt").string(), "", "", 1}), 0);
    EXPECT_EQ(test::waitForFileText(desktop.opened(), kPatience),
              (folder / "notes.txt").string() + "\n");

    // A bare name is looked for in the given folder.
    fs::remove(desktop.opened());
    // With an empty verb and a bare name, the file is looked for in the given folder, and the
    // handler gets the full path.
    EXPECT_EQ(processes.shellStart({"", "notes.txt", "", folder.path().string(), 1}), 0);
    EXPECT_EQ(test::waitForFileText(desktop.opened(), kPatience),
              (folder / "notes.txt").string() + "\n");
}

TEST_F(ShellStartTest, ADocumentWithoutHandlerOrVerbFails) {
    // The file's extension has no handler, so both the "open" verb and the "find" verb give
    // kNoAssociation.
    std::ofstream(folder / "picture.xyz") << std::string("\x89PNG\r\n\x1a\n", 8);
    EXPECT_EQ(processes.shellStart({"open", (folder / "picture.xyz").string(), "", "", 1}),
              start_errors::kNoAssociation);
    EXPECT_EQ(processes.shellStart({"find", (folder / "picture.xyz").string(), "", "", 1}),
              start_errors::kNoAssociation);
}

TEST_F(ShellStartTest, AProgramRunsWithItsParameters) {
    const auto out = folder / "ran.txt";
    test::writeScript(folder / "prog", "echo \"$1|$2\" > " + out.string());
    // The parameter string is split like a command line, so the quoted "b c" arrives as one
    // argument and the script writes "a|b c".
    EXPECT_EQ(processes.shellStart({"open", (folder / "prog").string(), "a \"b c\"", "", 1}), 0);
    EXPECT_EQ(test::waitForFileText(out, kPatience), "a|b c\n");
    EXPECT_TRUE(test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); }));
}

} // namespace
} // namespace vt
