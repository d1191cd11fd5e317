// LaunchProgram with real processes: unquoted paths with blanks, exit codes through the program
// queue, documents through the desktop, missing programs, "N/A", and nothing left behind.

#include "dispatch/process_launcher.hpp"
#include "linux/child_processes.hpp"
#include "linux/test_desktop.hpp"
#include "platform/linux/posix_processes.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace vt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The longest any test waits for a process, a file or reaping before it gives up.
constexpr auto kPatience = 10s;

class LaunchProgramTest : public test::ScriptStoreTest {
protected:
    // The "own" folder is created in the constructor body, after every member has been built.
    LaunchProgramTest()
        : processes(m_folder / "own")
        , log(m_folder.path(), clock, [](const LogFileError&) {})
        , launcher(LaunchServices{processes, dialogs, clock, log, settings, programs, runQueue,
                                  lock, m_store, endProgram}) {
        fs::create_directory(m_folder / "own");
    }
    // Waits for every child to end, reaping detached ones each round, so no process from one test
    // shows up in the next test's child checks.
    ~LaunchProgramTest() override {
        test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); });
    }

    test::FakeClock clock;
    test::FakeDialogs dialogs;
    PosixProcesses processes;
    EventLog log;
    Settings settings;
    ProgramQueue programs;
    RunQueue runQueue;
    ScriptFileLock lock;
    std::function<void()> endProgram;
    ProcessLauncher launcher;
};

TEST_F(LaunchProgramTest, TheBackwardRetryFindsAProgramInAFolderWithBlanks) {
    fs::create_directories(m_folder / "my programs");
    const auto out = m_folder / "args.txt";
    // The script writes its first argument to args.txt, which proves both that the program was
    // found and what it was passed.
    test::writeScript(m_folder / "my programs" / "writer", "echo \"$1\" > " + out.string());
    const auto result = launcher.LaunchProgram(
        LaunchRequest::forTask((m_folder / "my programs" / "writer").string() + " doc.txt", "", 0));
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(test::waitForFileText(out, kPatience), "doc.txt\n");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LaunchProgramTest, AProgramThatExitsThreeIsReapedFromTheProgramQueueWithCodeThree) {
    settings.LogEvents = true;
    settings.LogExitCodes = true;
    test::writeScript(m_folder / "three", "exit 3");
    const auto result =
        launcher.LaunchProgram(LaunchRequest::forTask((m_folder / "three").string(), "", 0));
    ASSERT_EQ(result.error, 0);
    ASSERT_EQ(programs.entries().size(), 1U);
    auto& entry = programs.entries().front();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // Polls the queue entry until its exit code is no longer kStillRunning or the patience runs
    // out.
    while (ProgramQueue::readExitCode(entry, processes) == kStillRunning &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(entry.exitCode, 3U);
    // Once the handle is closed, the ended child is reaped and no child of this process is left.
    processes.closeHandle(entry.process);
    EXPECT_TRUE(test::childProcesses().empty());
}

TEST_F(LaunchProgramTest, ADocumentOpensThroughTheDesktop) {
    if (!test::TestDesktop::available()) {
        GTEST_FAIL() << "xdg-open is not installed (./test installs it)";
    }
    test::TestDesktop desktop(m_folder.path());
    std::ofstream(m_folder / "notes.txt") << "hello\n";
    // A document named in its folder, as a task names it.
    const auto result =
        launcher.LaunchProgram(LaunchRequest::forTask("notes.txt", m_folder.path().string(), 0));
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(test::waitForFileText(desktop.opened(), kPatience),
              (m_folder / "notes.txt").string() + "\n");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LaunchProgramTest, AMissingProgramIsErrorTwo) {
    const auto result =
        launcher.LaunchProgram(LaunchRequest::forTask("vantoric-no-such-program --help", "", 0));
    EXPECT_EQ(result.error, 2);
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Error Code 2");
    EXPECT_EQ(dialogs.messages()[0].text, "Could not start vantoric-no-such-program --help.");

    settings.LogEvents = true;
    // A path that does not exist fails with code 2 as well, but a waiting request leaves the error
    // to its caller, so no second box appears.
    auto waiting = LaunchRequest::forTask((m_folder / "nothing").string(), "", 0);
    waiting.wait = WaitVariable::Waiting;
    EXPECT_EQ(launcher.LaunchProgram(waiting).error, 2);
    EXPECT_EQ(dialogs.messages().size(), 1U) << "no box when the caller handles the failure";
}

TEST_F(LaunchProgramTest, NotApplicableQueuesTheScriptWithoutStartingAnything) {
    const auto task = addTask();
    addItem(task, 1, "hello", "Send Keys");
    // "N/A" starts no process and only puts the task's script on the run queue.
    const auto result = launcher.LaunchProgram(LaunchRequest::forTask("N/A", "", task));
    EXPECT_EQ(result.error, 0);
    EXPECT_TRUE(test::childProcesses().empty());
    ASSERT_EQ(runQueue.size(), 2U);
    EXPECT_EQ(runQueue.entries()[0].item.Command, "hello");
}

TEST_F(LaunchProgramTest, LaunchesLeaveNoZombiesAndNoDescriptorsBehind) {
    if (!test::TestDesktop::available()) {
        GTEST_FAIL() << "xdg-open is not installed (./test installs it)";
    }
    test::TestDesktop desktop(m_folder.path());
    std::ofstream(m_folder / "notes.txt") << "hello\n";
    test::writeScript(m_folder / "brief", "sleep 0.2");
    // Waits until earlier children are gone before taking the descriptor baseline, so leftovers
    // from setup don't skew the count.
    ASSERT_TRUE(test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); }));
    const int before = test::openDescriptorCount();

    const auto brief = (m_folder / "brief").string();
    // A mix of launches: a bare script, a script with an argument and a folder, a document, a
    // missing program, and then requests that are not waited for and waited for.
    launcher.LaunchProgram(LaunchRequest::forTask(brief, "", 0));
    launcher.LaunchProgram(LaunchRequest::forTask(brief + " arg", m_folder.path().string(), 0));
    launcher.LaunchProgram(LaunchRequest::forTask("notes.txt", m_folder.path().string(), 0));
    launcher.LaunchProgram(LaunchRequest::forTask("vantoric-no-such-program", "", 0));
    settings.LogEvents = true;
    auto waited = LaunchRequest::forTask(brief, "", 0);
    waited.wait = WaitVariable::NotWaiting;
    launcher.LaunchProgram(waited);
    waited.wait = WaitVariable::Waiting;
    const auto kept = launcher.LaunchProgram(waited);
    // Only the waiting request returns a process handle, which this test must poll and then close
    // itself.
    ASSERT_NE(kept.process, kNoProcess);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (processes.exitCode(kept.process) == kStillRunning &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    processes.closeHandle(kept.process);

    EXPECT_TRUE(test::waitForNoChildren(kPatience, [this] { processes.reapDetached(); }))
        << "every child ended and was reaped";
    EXPECT_FALSE(test::waitForFileText(desktop.opened(), kPatience).empty());
    // After every launch and reap, the descriptor count must be back at the baseline taken before.
    EXPECT_EQ(test::openDescriptorCount(), before);
}

} // namespace
} // namespace vt
