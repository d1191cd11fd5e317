// The task list's row rules: state and type icons, date colours, the changing captions and the
// two flag commands on the stored task (with the dispatcher passing over a re-enabled task's
// stale occurrence).

#include "schedule/task_flag_toggle.hpp"
#include "schedule/task_row.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/fake_clock.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

namespace t = task_list_texts;

// Builds a record with only the four flags set, taken in the order completed, skipped, skip next
// time, disabled, as the cases below pass them.
ScheduleRecord Flags(std::uint8_t completed, std::uint8_t skipped, std::uint8_t skipNext,
                     std::uint8_t disabled) {
    ScheduleRecord task;
    task.Completed = completed;
    task.Skipped = skipped;
    task.SkipNextTime = skipNext;
    task.Disabled = disabled;
    return task;
}

// The cases fix the precedence: completed with skipped gives the skipped icon, completed alone
// gives done, then the skip mark, then disabled, and a task with none of these is not done.
// Skipped without completed is ignored, as in the disabled-but-skipped case.
TEST(TaskRow, TheStateIconIsTheFirstRuleThatHolds) {
    struct Case {
        ScheduleRecord task;
        std::string_view icon;
        const char* what;
    };
    const Case cases[] = {
        {Flags(0, 0, 0, 0), t::kNotDoneIcon, "active"},
        {Flags(1, 0, 0, 1), t::kDoneIcon, "history copy"},
        {Flags(1, 1, 0, 1), t::kSkippedIcon, "history copy of a skipped occurrence"},
        {Flags(0, 0, 1, 0), t::kSkipIcon, "next occurrence to be skipped"},
        {Flags(0, 0, 1, 1), t::kSkipIcon, "to be skipped wins over disabled"},
        {Flags(1, 0, 1, 1), t::kDoneIcon, "completed wins over the skip mark"},
        {Flags(1, 1, 1, 1), t::kSkippedIcon, "a completed task's skip mark is not shown"},
        {Flags(0, 0, 0, 1), t::kDisabledIcon, "disabled"},
        {Flags(0, 1, 0, 1), t::kDisabledIcon, "disabled, skipped but not completed"},
        {Flags(1, 1, 0, 0), t::kSkippedIcon, "completed and skipped but enabled"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StateIconOf(c.task), c.icon) << c.what;
    }
}

// A type gets its icon when it starts with the known type name, compared case-sensitively over
// that name's length: "Run Program later" and "Both (old)" still match, while "Run", shorter than
// "Run Program", and lower-case "run program" fall to the blank icon.
TEST(TaskRow, TheTypeIconComparesTheTypesByTheirLengths) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"Run Program", t::kProgramTaskIcon},
        {"Run Program later", t::kProgramTaskIcon},
        {"Display Message", t::kMessageTaskIcon},
        {"Both", t::kBothTaskIcon},
        {"Both (old)", t::kBothTaskIcon},
        {"None", t::kBlankIcon},
        {"Run", t::kBlankIcon},
        {"run program", t::kBlankIcon},
        {"", t::kBlankIcon},
    };
    for (const auto& [type, icon] : cases) {
        ScheduleRecord task;
        task.TaskType = type;
        EXPECT_EQ(TypeIconOf(task), icon) << type;
    }
}

// Unlike the state icon, the date colour lets disabled win over the skip mark, so a disabled task
// with the mark is grey. Selection replaces the colour only on rows that would have one; a plain
// active row has no colour whether selected or not.
TEST(TaskRow, DatesAreGreyWhenDisabledBlueWhenToBeSkippedAndWhiteWhenSelected) {
    using S = RowSelection;
    EXPECT_EQ(DateColourOf(Flags(1, 0, 0, 1), S::NotSelected), kDisabledDateColour);
    EXPECT_EQ(DateColourOf(Flags(0, 0, 1, 1), S::NotSelected), kDisabledDateColour);
    EXPECT_EQ(DateColourOf(Flags(0, 0, 1, 0), S::NotSelected), kSkipDateColour);
    EXPECT_EQ(DateColourOf(Flags(0, 0, 1, 0), S::Selected), kSelectedDateColour);
    EXPECT_EQ(DateColourOf(Flags(1, 1, 0, 1), S::Selected), kSelectedDateColour);
    EXPECT_EQ(DateColourOf(Flags(0, 0, 0, 0), S::NotSelected), std::nullopt);
    EXPECT_EQ(DateColourOf(Flags(0, 0, 0, 0), S::Selected), std::nullopt);
    // The grey and blue values are pinned too, so changing either constant fails this test.
    EXPECT_EQ(kDisabledDateColour, (RowColour{128, 128, 128}));
    EXPECT_EQ(kSkipDateColour, (RowColour{0, 0, 255}));
}

// Each caption reads a single flag and gains the "Undo" prefix while that flag is set.
TEST(TaskRow, CaptionsSayUndoWhileTheFlagIsSet) {
    ScheduleRecord task;
    EXPECT_EQ(DisableCaptionOf(task), "Disable");
    EXPECT_EQ(SkipCaptionOf(task), "Skip Next Occurrence");
    task.Disabled = 1;
    task.SkipNextTime = 1;
    EXPECT_EQ(DisableCaptionOf(task), "Undo Disable");
    EXPECT_EQ(SkipCaptionOf(task), "Undo Skip Next Occurrence");
}

// The same record is reused, with only its type changed between the scripting cases.
TEST(TaskRow, OnlyRunProgramAndBothTasksPlayScriptsAndHotKeyHoldersAreKnown) {
    ScheduleRecord task;
    for (const auto& [type, scripting] : {std::pair{"Run Program", true},
                                          {"Both", true},
                                          {"Display Message", false},
                                          {"None", false},
                                          {"Hot Key", false},
                                          {"", false}}) {
        task.TaskType = type;
        EXPECT_EQ(SupportsScripting(task), scripting) << type;
    }
    // A record is a hot key holder by its type, or by its category once trailing spaces are
    // ignored; "Hot Keys" is a different category and does not count.
    task.TaskType = "Hot Key";
    EXPECT_TRUE(IsHotKeyHolder(task));
    task.TaskType = "Run Program";
    task.Category = "Hot Key   ";
    EXPECT_TRUE(IsHotKeyHolder(task));
    task.Category = "Hot Keys";
    EXPECT_FALSE(IsHotKeyHolder(task));
}

// Store, clock, add, byId, windows, history copies and the dispatch services all come from the
// dispatch fixture.
class TaskFlagToggleTest : public test::DispatchFixture {};

TEST_F(TaskFlagToggleTest, SkipMarkIsSetAndUndoneOnTheStoredTask) {
    const auto task = add(DailyTask("water plants", clock.today(), test::Hm(18, 0)));
    EXPECT_EQ(StateIconOf(task), t::kNotDoneIcon);

    // ToggleTaskFlag returns the updated record on success; the same call made a second time
    // clears the flag again.
    auto marked = ToggleTaskFlag(store(), task.ID, TaskFlag::SkipNextTime, "ann", clock);
    ASSERT_TRUE(marked);
    EXPECT_EQ(byId(task.ID).SkipNextTime, 1);
    EXPECT_EQ(StateIconOf(*marked), t::kSkipIcon);
    EXPECT_EQ(DateColourOf(*marked, RowSelection::NotSelected), kSkipDateColour);
    EXPECT_EQ(SkipCaptionOf(*marked), "Undo Skip Next Occurrence");

    const auto undone = ToggleTaskFlag(store(), task.ID, TaskFlag::SkipNextTime, "ann", clock);
    ASSERT_TRUE(undone);
    const auto stored = byId(task.ID);
    EXPECT_EQ(stored.SkipNextTime, 0);
    EXPECT_EQ(StateIconOf(stored), t::kNotDoneIcon);
    EXPECT_EQ(DateColourOf(stored, RowSelection::NotSelected), std::nullopt);
    EXPECT_EQ(SkipCaptionOf(stored), "Skip Next Occurrence");
    // The change is stamped, so synchronisation takes it as the newest.
    EXPECT_EQ(stored.ChangedBy, "ann");
    EXPECT_EQ(stored.ChangedDate, clock.today());
    EXPECT_EQ(stored.ChangedTime, clock.now());
}

// The local copy still holds the old description and time; after the toggle the store keeps the
// edited values, so the toggle flips the flag on the stored record rather than writing back the
// caller's copy.
TEST_F(TaskFlagToggleTest, TheStoredTaskIsReadAgainSoAChangeMadeElsewhereIsKept) {
    auto task = add(DailyTask("backup", clock.today(), test::Hm(18, 0)));
    auto changedElsewhere = task;
    changedElsewhere.Description = "backup (edited)";
    changedElsewhere.Time = test::Hm(19, 0);
    Table<ScheduleRecord>(store()).put(changedElsewhere);

    ASSERT_TRUE(ToggleTaskFlag(store(), task.ID, TaskFlag::Disabled, "ann", clock));
    const auto stored = byId(task.ID);
    EXPECT_EQ(stored.Disabled, 1);
    EXPECT_EQ(stored.Description, "backup (edited)");
    EXPECT_EQ(stored.Time, test::Hm(19, 0));
    EXPECT_EQ(StateIconOf(stored), t::kDisabledIcon);
    EXPECT_EQ(DisableCaptionOf(stored), "Undo Disable");
}

// The record is removed before the toggle, so the call reports failure and the table stays empty
// rather than gaining a recreated task.
TEST_F(TaskFlagToggleTest, AGoneTaskIsReportedAndNothingIsWritten) {
    const auto task = add(DailyTask("gone", clock.today(), test::Hm(18, 0)));
    Table<ScheduleRecord>(store()).remove(task);
    EXPECT_FALSE(ToggleTaskFlag(store(), task.ID, TaskFlag::Disabled, "ann", clock));
    EXPECT_EQ(Table<ScheduleRecord>(store()).count(), 0);
}

TEST_F(TaskFlagToggleTest, ReEnablingACompletedOnceTaskPassesOverItsOldDateAndCompletesAgain) {
    // A Once task that ran yesterday: completed and disabled, kept with its old date.
    auto once = DailyTask("call Ann", clock.today() - 1, test::Hm(9, 0));
    once.ScheduleType = "Once";
    once.Completed = 1;
    once.Disabled = 1;
    once = add(once);
    EXPECT_EQ(StateIconOf(once), t::kDoneIcon);
    EXPECT_EQ(DateColourOf(once, RowSelection::NotSelected), kDisabledDateColour);

    // Re-enabling a completed task clears both Disabled and Completed and sets the skip mark, so
    // the next dispatch passes over yesterday's occurrence instead of showing it late.
    const auto enabled = ToggleTaskFlag(store(), once.ID, TaskFlag::Disabled, "ann", clock);
    ASSERT_TRUE(enabled);
    EXPECT_EQ(enabled->Disabled, 0);
    EXPECT_EQ(enabled->Completed, 0);
    EXPECT_EQ(enabled->SkipNextTime, 1);
    EXPECT_EQ(StateIconOf(*enabled), t::kSkipIcon);
    EXPECT_EQ(DateColourOf(*enabled, RowSelection::NotSelected), kSkipDateColour);

    // The dispatcher reaches the stale occurrence, passes over it without a message, and the
    // Once task is completed again.
    Dispatcher dispatcher(services());
    // One scan is enough, because the task's date is yesterday and its occurrence is already due.
    dispatcher.ScanDueTasks();
    EXPECT_TRUE(windows.shown.empty());
    const auto after = byId(once.ID);
    // The scan marks the Once task completed and disabled again, without moving its date or
    // writing a history copy.
    EXPECT_EQ(after.Completed, 1);
    EXPECT_EQ(after.Disabled, 1);
    EXPECT_EQ(after.Date, clock.today() - 1);
    EXPECT_TRUE(historyCopies(once.ID).empty());
    EXPECT_EQ(StateIconOf(after), t::kDoneIcon);
}

// Without Completed set, re-enabling leaves the skip mark clear, so the next occurrence runs as
// usual.
TEST_F(TaskFlagToggleTest, ReEnablingADisabledTaskThatIsNotCompletedOnlyClearsDisabled) {
    auto task = DailyTask("paused", clock.today() + 1, test::Hm(9, 0));
    task.Disabled = 1;
    task = add(task);
    const auto enabled = ToggleTaskFlag(store(), task.ID, TaskFlag::Disabled, "ann", clock);
    ASSERT_TRUE(enabled);
    EXPECT_EQ(enabled->Disabled, 0);
    EXPECT_EQ(enabled->SkipNextTime, 0);
    EXPECT_EQ(StateIconOf(*enabled), t::kNotDoneIcon);
}

} // namespace
} // namespace vt
