/*
 * Checks ProcessLauncher::LaunchProgram against fake processes, dialogs and clock, with an
 * EventLog writing VT_LOG.LOG in the test folder and the fixture's program queue, run queue and
 * script lock. Each test fills a LaunchRequest and launches through a fresh launcher over the
 * shared fixture members. It then reads back the recorded starts, boxes, queue entries, lock state
 * and decoded log records. Two start paths show: with settings.LogEvents off and no wait, a shell
 * start returns no handle and retries the command split at blanks; with logging or a wait, a
 * process start keeps or closes its handle.
 */
#include "dispatch/process_launcher.hpp"
#include "store/event_log_record.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/script_fixtures.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vt {
namespace {

namespace fs = std::filesystem;

class ProcessLauncherTest : public test::ScriptStoreTest {
protected:
    // A ScriptingDelay of 10 puts the first queued script item at now plus 30, three delays. The
    // starting folder is saved for the destructor.
    ProcessLauncherTest()
        : log(m_folder.path(), clock, [](const LogFileError&) {}) {
        log.setOptions({.enabled = true, .testRun = false, .dateStyle = {}});
        settings.LogEvents = false; // the launcher's own switch; the log itself is on
        settings.ScriptingDelay = 10;
        m_home = fs::current_path();
    }
    // Restores the folder saved in the constructor, so a launch that changes the current folder
    // cannot affect later tests.
    ~ProcessLauncherTest() override { fs::current_path(m_home); }

    LaunchResult launch(const LaunchRequest& request) {
        // A fresh launcher per call, so only the fixture's fakes, queues, lock and log carry state
        // from one launch to the next.
        ProcessLauncher launcher(services(), std::chrono::milliseconds(50));
        return launcher.LaunchProgram(request);
    }

    LaunchServices services() {
        return LaunchServices{processes, dialogs,  clock, log,     settings,
                              programs,  runQueue, lock,  m_store, endProgram};
    }

    LaunchRequest shellRequest(std::string command) {
        return LaunchRequest::forTask(std::move(command), "", 0);
    }

    // One "file|parameters" string per shell attempt, in the order tried.
    std::vector<std::string> shellTries() const {
        std::vector<std::string> tries;
        for (const auto& call : processes.shellStarts) {
            tries.push_back(call.start.file + "|" + call.start.parameters);
        }
        return tries;
    }

    std::vector<std::string> loggedEvents() {
        // Reads VT_LOG.LOG as back-to-back fixed-size EventLogRecords; the loop condition drops
        // any trailing partial record.
        std::ifstream in(m_folder / "VT_LOG.LOG", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto size = static_cast<std::size_t>(layoutOf<EventLogRecord>().size);
        std::vector<std::string> events;
        for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
            const auto record = decodeRecord<EventLogRecord>(std::span(bytes).subspan(at, size));
            events.push_back(record.Event + "|" + record.Subject);
        }
        return events;
    }

    test::FakeClock clock;
    test::FakeDialogs dialogs;
    test::FakeProcesses processes;
    EventLog log;
    Settings settings;
    ProgramQueue programs;
    RunQueue runQueue;
    ScriptFileLock lock;
    std::function<void()> endProgram;
    fs::path m_home;
};

using Tries = std::vector<std::string>;

// For "/opt/my tools/run doc.txt", the whole line is tried first with no parameters. Next comes
// the split at the first blank, "/opt/my", then the split at the second, where "/opt/my tools/run"
// starts with "doc.txt".
TEST_F(ProcessLauncherTest, AnUnquotedPathWithBlanksIsFoundByTheBackwardRetry) {
    processes.startableFiles = {"/opt/my tools/run"};
    const auto result = launch(shellRequest("/opt/my tools/run doc.txt"));
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.process, kNoProcess);
    EXPECT_EQ(shellTries(), (Tries{"/opt/my tools/run doc.txt|", "/opt/my|tools/run doc.txt",
                                   "/opt/my tools/run|doc.txt"}));
    EXPECT_TRUE(processes.processStarts.empty()) << "no wait and no logging: the shell start";
    EXPECT_EQ(processes.shellStarts[0].start.operation, "open");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ProcessLauncherTest, SplitRetriesTakeAQuotedProgramOrTheFirstWord) {
    processes.startableFiles = {"/a b/prog", "prog"};
    // A quoted program loses its quotes and takes the rest as parameters, while an unquoted one
    // splits at its first word. Either way the extra blanks before the parameters are dropped.
    EXPECT_EQ(launch(shellRequest("\"/a b/prog\"   x y")).error, 0);
    EXPECT_EQ(launch(shellRequest("prog   x")).error, 0);
    EXPECT_EQ(shellTries(),
              (Tries{"\"/a b/prog\"   x y|", "/a b/prog|x y", "prog   x|", "prog|x"}));
}

TEST_F(ProcessLauncherTest, AFailedShellStartShowsTheErrorOnlyOnTheShellOnlyPath) {
    // The trailing blanks are trimmed from both the tries and the message, and the failure shows
    // an "Error Code 2" box.
    processes.shellError = 2;
    EXPECT_EQ(launch(shellRequest("missing arg  ")).error, 2);
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Error Code 2");
    EXPECT_EQ(dialogs.messages()[0].text, "Could not start missing arg.");
    EXPECT_EQ(shellTries(), (Tries{"missing arg|", "missing|arg"}));

    dialogs.clearCalls();
    // With the launcher logging, the start goes through the process path, whose failure returns
    // the error without a box.
    settings.LogEvents = true;
    processes.processStartError = 2;
    EXPECT_EQ(launch(shellRequest("missing")).error, 2);
    EXPECT_EQ(processes.processStarts.size(), 1U) << "the process start came first";
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ProcessLauncherTest, TheWaitVariableDecidesWhetherTheHandleStays) {
    auto request = shellRequest("prog");
    // Waiting keeps the handle open and returns it, while NotWaiting closes it and returns
    // kNoProcess, leaving the program queue empty. Neither launch uses the shell.
    request.wait = WaitVariable::Waiting;
    const auto waited = launch(request);
    EXPECT_EQ(waited.error, 0);
    EXPECT_NE(waited.process, kNoProcess);
    EXPECT_EQ(processes.open.count(waited.process), 1U);

    request.wait = WaitVariable::NotWaiting;
    const auto notWaited = launch(request);
    EXPECT_EQ(notWaited.process, kNoProcess);
    EXPECT_EQ(processes.closed.size(), 1U);
    EXPECT_TRUE(programs.isEmpty());
    EXPECT_TRUE(processes.shellStarts.empty());
}

TEST_F(ProcessLauncherTest, LoggedExitCodesKeepTheProgramInTheQueue) {
    settings.LogEvents = true;
    settings.LogExitCodes = true;
    // The command is 105 characters long, and the queue keeps only its first 80.
    const std::string command = "prog " + std::string(100, 'x');
    const auto result = launch(shellRequest(command));
    ASSERT_NE(result.process, kNoProcess);
    ASSERT_EQ(programs.entries().size(), 1U);
    EXPECT_EQ(programs.entries()[0].process, result.process);
    EXPECT_EQ(programs.entries()[0].command, command.substr(0, 80));
    EXPECT_EQ(programs.entries()[0].exitCode, 0U);
    EXPECT_TRUE(processes.closed.empty());

    // readExitCode reports kStillRunning until the fake has an exit code, then that code, and
    // kUnreadableExitCode once the handle is closed.
    EXPECT_EQ(ProgramQueue::readExitCode(programs.entries()[0], processes), kStillRunning);
    processes.exitCodes[result.process] = 3;
    EXPECT_EQ(ProgramQueue::readExitCode(programs.entries()[0], processes), 3U);
    processes.closeHandle(result.process);
    EXPECT_EQ(ProgramQueue::readExitCode(programs.entries()[0], processes), kUnreadableExitCode);

    ProcessLauncher(services()).forgetProgram(result.process);
    EXPECT_TRUE(programs.isEmpty());
}

TEST_F(ProcessLauncherTest, PriorityAndWindowModeFollowTheFlags) {
    settings.LogEvents = true;
    struct Case {
        int priority;
        bool defaultPriority;
        WindowMode mode;
        bool showNormal;
        ProcessPriority expectedPriority;
        WindowMode expectedMode;
    };
    // Priority 1 gives Idle and 3 gives High, unless defaultPriority asks for Normal; 9 and 2 give
    // Normal. Window modes 7, 2 and 0 pass through, showNormal turns 2 into 1, and 5 comes out as
    // 1.
    const std::vector<Case> cases{
        {1, false, 7, false, ProcessPriority::Idle, 7},
        {3, false, 2, false, ProcessPriority::High, 2},
        {3, true, 2, true, ProcessPriority::Normal, 1},
        {9, false, 5, false, ProcessPriority::Normal, 1},
        {2, false, 0, false, ProcessPriority::Normal, 0},
    };
    for (const auto& c : cases) {
        LaunchRequest request;
        request.command = "prog";
        request.priority = c.priority;
        request.defaultPriority = c.defaultPriority;
        request.windowMode = c.mode;
        request.showNormal = c.showNormal;
        launch(request);
        EXPECT_EQ(processes.processStarts.back().priority, c.expectedPriority) << c.priority;
        EXPECT_EQ(processes.processStarts.back().windowMode, c.expectedMode) << c.mode;
    }
}

TEST_F(ProcessLauncherTest, AVerbIsLowerCasedUnlessTheDefaultIsWanted) {
    processes.startableFiles = {"doc.txt"};
    LaunchRequest request;
    request.command = "doc.txt";
    // "Print  " is trimmed and lower-cased to "print"; with useDefaultVerb, the same request uses
    // "open".
    request.verb = "Print  ";
    launch(request);
    request.useDefaultVerb = true;
    launch(request);
    ASSERT_EQ(processes.shellStarts.size(), 2U);
    EXPECT_EQ(processes.shellStarts[0].start.operation, "print");
    EXPECT_EQ(processes.shellStarts[1].start.operation, "open");
}

TEST_F(ProcessLauncherTest, StartsInTheStartInFolderWithoutChangingTheCurrentFolder) {
    const auto work = m_folder / "work dir";
    fs::create_directory(work);
    const auto before = fs::current_path();
    processes.startableFiles = {"prog"};
    launch(LaunchRequest::forTask("prog", work.string(), 0));
    ASSERT_EQ(processes.shellStarts.size(), 1U);
    // The folder travels in the start request, and on both the shell and the process path the
    // current folder seen at the start is unchanged.
    EXPECT_EQ(processes.shellStarts[0].start.directory, work.string());
    EXPECT_EQ(processes.shellStarts[0].currentFolder, before);

    settings.LogEvents = true; // started as a process, with a handle
    launch(LaunchRequest::forTask("prog --all", work.string(), 0));
    ASSERT_EQ(processes.processStarts.size(), 1U);
    EXPECT_EQ(processes.processStarts[0].folder, work);
    EXPECT_EQ(processes.processStarts[0].currentFolder, before);
    settings.LogEvents = false;
    EXPECT_EQ(fs::current_path(), before);

    // A start-in folder that is not there starts nothing rather than the wrong place.
    dialogs.clearCalls();
    const auto calls = processes.shellStarts.size();
    // The missing folder returns 267 and shows an "Error Code 267" box before any shell start is
    // made.
    EXPECT_EQ(launch(LaunchRequest::forTask("prog", (m_folder / "gone").string(), 0)).error, 267);
    EXPECT_EQ(processes.shellStarts.size(), calls);
    EXPECT_EQ(fs::current_path(), before);
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Error Code 267");
}

TEST_F(ProcessLauncherTest, NotApplicableStartsNothingAndQueuesTheScript) {
    const auto task = addTask();
    addItem(task, 1, "keys", "Send Keys");
    // Lower-case "n/a" also starts nothing, and the script's one item is queued 30 after now,
    // followed by **End**. The Run Program event is logged although settings.LogEvents is off, and
    // the script lock is released.
    const auto result = launch(LaunchRequest::forTask("n/a", "", task));
    EXPECT_EQ(result.error, 0);
    EXPECT_TRUE(processes.processStarts.empty());
    EXPECT_TRUE(processes.shellStarts.empty());
    ASSERT_EQ(runQueue.size(), 2U);
    EXPECT_EQ(runQueue.entries()[0].item.Command, "keys");
    EXPECT_EQ(runQueue.entries()[0].dueTime, clock.now() + 3 * settings.ScriptingDelay);
    EXPECT_EQ(runQueue.entries()[1].item.Action, "**End**");
    EXPECT_EQ(loggedEvents(), (std::vector<std::string>{"Run Program|n/a"}));
    EXPECT_FALSE(lock.held());
}

TEST_F(ProcessLauncherTest, TheQueuedScriptCarriesTheKeptProcess) {
    settings.LogEvents = true;
    settings.LogExitCodes = true;
    const auto task = addTask();
    addItem(task, 1, "keys", "Send Keys");
    const auto result = launch(LaunchRequest::forTask("prog", "", task));
    ASSERT_FALSE(runQueue.isEmpty());
    // With exit codes logged the handle is kept, and the first queued entry carries it.
    EXPECT_EQ(runQueue.entries()[0].launchHandle, result.process);
}

TEST_F(ProcessLauncherTest, ALockHeldTooLongIsLoggedAndTheLaunchGoesOn) {
    // The test holds the lock itself, so the launcher logs "Lock Error" before its Run Program
    // event and still launches. Afterwards the lock is free, the test's own hold included.
    ASSERT_TRUE(lock.acquire());
    processes.startableFiles = {"prog"};
    EXPECT_EQ(launch(shellRequest("prog")).error, 0);
    EXPECT_EQ(loggedEvents(),
              (std::vector<std::string>{"Scripting|Lock Error", "Run Program|prog"}));
    EXPECT_FALSE(lock.held());
}

TEST_F(ProcessLauncherTest, ChainingRunsTheCommandAndEndsTheProgram) {
    int ended = 0;
    endProgram = [&] { ++ended; };
    processes.startableFiles = {"vtchain.sh"};
    const auto task = addTask();
    addItem(task, 1, "keys", "Send Keys");
    // vtchain.sh is started once with no split retries, endProgram is called once, and the task's
    // script is not queued.
    EXPECT_EQ(launch(LaunchRequest::forTask("vtchain.sh", "", task)).error, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(runQueue.isEmpty()) << "the program ends: no script is queued";
    EXPECT_EQ(shellTries(), (Tries{"vtchain.sh|"}));
}

} // namespace
} // namespace vt
