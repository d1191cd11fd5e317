/*
 * Tests the reaper that checks each tracked program, logs an exit event for each one that has
 * ended, closes its process handle and drops it from the list, while running programs stay. The
 * settings decide whether those exit events reach the log.
 */
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/program_reaper.hpp"
#include "support/dispatch_fixture.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

namespace t = dispatch_texts;

class ProgramReaperTest : public test::DispatchFixture {};

TEST_F(ProgramReaperTest, EndedProgramsAreLoggedAndDroppedRunningOnesStay) {
    settings.LogEvents = true;
    settings.LogExitCodes = true;
    const auto running = processes.startProcess("editor notes.txt", ProcessPriority::Normal, 1);
    const auto ended = processes.startProcess("backup.sh --full", ProcessPriority::Normal, 1);
    programs.add(running.handle, "editor notes.txt");
    programs.add(ended.handle, "backup.sh --full");
    // An entry with no process counts as ended: it is dropped and logged with code 4294967295, but
    // no handle is closed for it.
    programs.add(kNoProcess, "lost handle");
    processes.exitCodes[ended.handle] = 3;

    // The result 2 counts the dropped entries: the lost handle and the ended script.
    EXPECT_EQ(ReapFinishedPrograms(programs, processes, settings, log), 2);
    ASSERT_EQ(programs.entries().size(), 1U);
    EXPECT_EQ(programs.entries()[0].command, "editor notes.txt");
    EXPECT_EQ(logged(t::kProgramExitEvent),
              (std::vector<std::string>{"Code 4294967295 for lost handle",
                                        "Code 3 for backup.sh --full"}));
    // Only the ended process's handle is closed; the running program's handle stays open.
    EXPECT_EQ(processes.closed, std::vector<ProcessHandle>{ended.handle});
}

TEST_F(ProgramReaperTest, WithoutExitCodeLoggingEndedProgramsAreDroppedQuietly) {
    settings.LogEvents = true;
    // LogEvents alone is not enough: with LogExitCodes off, the ended program is still removed but
    // no line is logged.
    settings.LogExitCodes = false;
    const auto ended = processes.startProcess("true", ProcessPriority::Normal, 1);
    programs.add(ended.handle, "true");
    processes.exitCodes[ended.handle] = 0;
    ReapFinishedPrograms(programs, processes, settings, log);
    EXPECT_TRUE(programs.isEmpty());
    EXPECT_TRUE(logLines().empty());
}

} // namespace
} // namespace vt
