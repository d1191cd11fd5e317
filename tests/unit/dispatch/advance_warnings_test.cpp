/*
 * Tests Dispatcher::CheckAdvanceWarnings and AdvanceWarningText on top of DispatchFixture. The
 * fixture provides the clock, dialogs, processes, store, log, settings and the shared nextCheck
 * moment. A warning whose moment has passed is shown once in a message box and sets AdvanceWarned.
 * It is only logged when the occurrence is to be skipped, and is handed to VTMsg.EXE through a
 * MessageLinkRecord when UseVTMsg is on. A warning still to come only moves nextCheck earlier. The
 * parameterized suite checks that the warning body depends on TaskType and Command.
 */
#include "core/picture.hpp"
#include "dispatch/advance_warnings.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

class AdvanceWarningsTest : public test::DispatchFixture {
protected:
    DayNumber today() const { return clock.today(); }

    // A task due tomorrow at 10:00 whose warning is at `warnDate` `warnTime`.
    ScheduleRecord warnedTask(std::string description, DayNumber warnDate, TimeOfDay warnTime) {
        // The task falls due tomorrow, so the only thing that can happen today is the warning.
        auto task = DailyTask(std::move(description), today() + 1, Hm(10, 0));
        task.AdvanceWarnDate = warnDate;
        task.AdvanceWarnTime = warnTime;
        return add(task);
    }

    // Declared in the derived fixture, so it is built after everything the base fixture provides.
    Dispatcher dispatcher{services()};
};

TEST_F(AdvanceWarningsTest, AWarningWhoseMomentHasComeIsGivenOnce) {
    const auto id = warnedTask("Dentist", today(), Hm(9, 30)).ID;
    // nextCheck is preset to the task's due moment, so the test can see whether the check changes
    // it.
    nextCheck = {today() + 1, Hm(10, 0)};

    dispatcher.CheckAdvanceWarnings();
    ASSERT_EQ(dialogs.messages().size(), 1U);
    const auto shown = dialogs.messages()[0];
    EXPECT_EQ(shown.title, "Advanced Warning: Dentist");
    // The body is the due date in @d3 and the time in @t3, a blank line, and then the task's
    // message.
    EXPECT_EQ(shown.text, FormatPicture(today() + 1, "@d3", locale) + " " +
                              FormatPicture(Hm(10, 0), "@t3", locale) + "\n\nthe message");
    EXPECT_EQ(logged(t::kAdvancedWarningEvent), std::vector<std::string>{"Dentist"});
    // AdvanceWarned is why the second call below shows nothing for the same occurrence.
    EXPECT_EQ(byId(id).AdvanceWarned, 1);
    EXPECT_EQ(nextCheck.date, kNoDate) << "the next tick scans";

    dispatcher.CheckAdvanceWarnings();
    EXPECT_EQ(dialogs.messages().size(), 1U) << "once per occurrence";
}

TEST_F(AdvanceWarningsTest, AWarningStillToComeOnlyBringsTheNextCheckForward) {
    warnedTask("Later", today(), Hm(10, 45));
    warnedTask("Latest", today(), Hm(11, 0));
    nextCheck = {today() + 1, Hm(10, 0)};
    dispatcher.CheckAdvanceWarnings();
    EXPECT_TRUE(dialogs.messages().empty());
    // 10:45 is the earlier of the two pending warnings and comes before the preset moment of
    // tomorrow 10:00, so nextCheck moves to it.
    EXPECT_EQ(nextCheck.date, today());
    EXPECT_EQ(nextCheck.time, Hm(10, 45));
}

TEST_F(AdvanceWarningsTest, AWarningForAnOccurrenceToBeSkippedIsOnlyLogged) {
    auto task = DailyTask("Gym", today() + 1, Hm(7, 0));
    task.AdvanceWarnDate = today();
    task.AdvanceWarnTime = Hm(9, 0);
    // SkipNextTime marks the occurrence as one to skip. The warning is logged with "Skipped:  "
    // (two spaces) but not shown, and it still counts as warned.
    task.SkipNextTime = 1;
    const auto id = add(task).ID;
    dispatcher.CheckAdvanceWarnings();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(logged(t::kAdvancedWarningEvent), std::vector<std::string>{"Skipped:  Gym"});
    EXPECT_EQ(byId(id).AdvanceWarned, 1);
}

TEST_F(AdvanceWarningsTest, HistoryCopiesDisabledTasksAndTasksWithoutAWarningAreLeftAlone) {
    // A completed and disabled record is a history copy. It is passed over even though its warning
    // moment lies two days back.
    auto copy = DailyTask("old copy", today() - 1, Hm(10, 0));
    copy.AdvanceWarnDate = today() - 2;
    copy.AdvanceWarnTime = Hm(9, 0);
    copy.Completed = 1;
    copy.Disabled = 1;
    add(copy);
    add(DailyTask("no warning", today(), Hm(11, 0)));
    warnedTask("the one", today(), Hm(9, 59));
    dispatcher.CheckAdvanceWarnings();
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Advanced Warning: the one");
}

TEST_F(AdvanceWarningsTest, WithTheExternalProgramTheWarningIsHandedOverWithTheAlarm) {
    settings.UseVTMsg = true;
    auto task = DailyTask("Pills", today() + 1, Hm(8, 0));
    task.AdvanceWarnDate = today();
    task.AdvanceWarnTime = Hm(9, 0);
    task.Alarm = 1;
    task.AlarmFile = "chime.wav";
    add(task);
    dispatcher.CheckAdvanceWarnings();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(processes.processStarts.size(), 1U);
    // The command line names the MessageLinkRecord by its ID, so the external program can find the
    // warning's title and alarm file.
    EXPECT_EQ(processes.processStarts[0].commandLine, "VTMsg.EXE ID=1");
    MessageLinkRecord probe;
    probe.ID = 1;
    // getByKey searches the K_ID key using only the probe's ID field.
    const auto link = Table<MessageLinkRecord>(store()).getByKey("K_ID", probe);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Description, "Advanced Warning: Pills");
    EXPECT_EQ(link->AlarmFile, "chime.wav");
}

TEST_F(AdvanceWarningsTest, WhenTheExternalProgramFailsAMessageBoxShowsTheWarning) {
    settings.UseVTMsg = true;
    // When the start fails with file-not-found, the code falls back to a message box, and the link
    // record written for the hand-over is removed.
    processes.processStartError = start_errors::kFileNotFound;
    warnedTask("Fallback", today(), Hm(9, 0));
    dispatcher.CheckAdvanceWarnings();
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Advanced Warning: Fallback");
    EXPECT_EQ(Table<MessageLinkRecord>(store()).count(), 0) << "the hand-over is taken back";
}

struct WarningTextCase {
    const char* name;
    const char* type;
    const char* command;
    // The name is used only to label the generated test.
    const char* expectedBody;
};

class WarningTextTest : public ::testing::TestWithParam<WarningTextCase> {};

TEST_P(WarningTextTest, TheBodyDependsOnTheTaskType) {
    ScheduleRecord task;
    task.TaskType = GetParam().type;
    task.Command = GetParam().command;
    // Trailing spaces stay in a Display Message body. Every other type that includes the message
    // trims them, as the expected bodies show.
    task.Message = "Bring the slides   ";
    task.Date = MakeDate(3, 4, 2025);
    task.Time = Hm(15, 30);
    const LocaleForms locale;
    const auto head = FormatPicture(task.Date, "@d3", locale) + " " +
                      FormatPicture(task.Time, "@t3", locale) + "\n\n";
    // Run Program puts two spaces after "Command:". Both and other types put one space after a
    // blank line. Any other type with no command shows only the trimmed message.
    EXPECT_EQ(AdvanceWarningText(task, locale), head + GetParam().expectedBody);
}

INSTANTIATE_TEST_SUITE_P(
    Types, WarningTextTest,
    ::testing::Values(
        WarningTextCase{"DisplayMessage", "Display Message", "", "Bring the slides   "},
        WarningTextCase{"RunProgram", "Run Program", "backup.sh", "Command:  backup.sh"},
        WarningTextCase{"Both", "Both", "show.sh", "Bring the slides\n\nCommand: show.sh"},
        WarningTextCase{"OtherWithCommand", "None", "x.sh", "Bring the slides\n\nCommand: x.sh"},
        WarningTextCase{"OtherWithoutCommand", "None", "", "Bring the slides"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
