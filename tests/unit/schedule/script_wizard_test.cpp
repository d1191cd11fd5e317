// The script task wizard's titles and the defaults of a new script task in normal and hot-key
// mode.

#include "organiser/category_lists.hpp"
#include "schedule/script_wizard.hpp"
#include "support/fake_clock.hpp"
#include "support/schedule_fixtures.hpp"
#include "support/task_editor_fixture.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

// The title depends only on whether the request inserts or changes.
TEST(ScriptWizard, Titles) {
    EXPECT_EQ(ScriptWizardTitle(EditRequest::Insert), "New Script Task Wizard");
    EXPECT_EQ(ScriptWizardTitle(EditRequest::Change), "Edit Script Task Wizard");
}

// The task starts with Completed and Disabled set, showing that priming clears them; the text
// argument is not used in normal mode, so Description stays empty.
TEST(ScriptWizard, NormalModeRunsEveryDayFromNow) {
    test::FakeClock clock(MakeDate(6, 9, 2027), Hm(10, 0));
    ScheduleRecord task;
    task.Completed = 1;
    task.Disabled = 1;
    PrimeScriptTask(task, HotKeyMode::No, "ignored", clock);
    EXPECT_EQ(task.Date, clock.today());
    // Time is the clock's current time, unlike the task editor's new tasks, which start five
    // minutes ahead.
    EXPECT_EQ(task.Time, Hm(10, 0)) << "no five-minute lead";
    EXPECT_EQ(task.ScheduleType, "Day of Week");
    // Every one of the seven weekday flags must be set, so the script runs every day.
    for (const auto flag : {task.Sunday, task.Monday, task.Tuesday, task.Wednesday, task.Thursday,
                            task.Friday, task.Saturday}) {
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(task.EveryLast, 1);
    EXPECT_EQ(task.Warn, 1);
    EXPECT_EQ(task.TaskType, "Run Program");
    EXPECT_EQ(task.Every, 1);
    EXPECT_EQ(task.EveryType, "hour(s)");
    EXPECT_EQ(task.Category, "General");
    EXPECT_EQ(task.Command, "N/A");
    EXPECT_EQ(task.Description, "");
    EXPECT_EQ(task.Completed, 0);
    EXPECT_EQ(task.Disabled, 0);
}

// With no date and no time the task is never due, only held for its hot key.
TEST(ScriptWizard, HotKeyModeMakesANeverDueScriptHolder) {
    test::FakeClock clock(MakeDate(6, 9, 2027), Hm(10, 0));
    ScheduleRecord task;
    PrimeScriptTask(task, HotKeyMode::Yes, "Paste my signature block here", clock);
    EXPECT_EQ(task.TaskType, "Run Program");
    EXPECT_EQ(task.Command, "N/A");
    EXPECT_EQ(task.Category, "Hot Key");
    // The description is "Hot Key " plus the given text, cut to 28 characters in all here.
    EXPECT_EQ(task.Description, "Hot Key Paste my signature b");
    EXPECT_EQ(task.Date, kNoDate);
    EXPECT_EQ(task.Time, kNoTime);
}

// EnsureScriptTaskCategory reports whether it added "General": never in hot-key mode, and only on
// the first normal-mode call.
TEST(ScriptWizard, GeneralIsAddedOnceAndNotForHotKeys) {
    test::ProgramDatabase db;
    EXPECT_FALSE(EnsureScriptTaskCategory(db.store(), HotKeyMode::Yes));
    EXPECT_TRUE(CategoryNames(db.store(), CategoryList::Task).empty());
    EXPECT_TRUE(EnsureScriptTaskCategory(db.store(), HotKeyMode::No));
    EXPECT_FALSE(EnsureScriptTaskCategory(db.store(), HotKeyMode::No));
    EXPECT_EQ(CategoryNames(db.store(), CategoryList::Task), (std::vector<std::string>{"General"}));
}

} // namespace
} // namespace vt

namespace vt {
namespace {

// Reuses the task editor fixture for its services, clock, database, completion hooks and change
// counter.
class ScriptWizardFlow : public test::TaskEditorFixture {};

// Start primes the opened editor and ensures the category; Finish returns no field on success and
// calls the change callback once.
TEST_F(ScriptWizardFlow, NewScriptTaskIsStoredWithItsDefaults) {
    TaskEditor editor(services(), ScriptWizardRequest(EditRequest::Insert, 0));
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    StartScriptTask(editor, HotKeyMode::No, {}, clock, database.store());
    EXPECT_EQ(CategoryNames(database.store(), CategoryList::Task),
              (std::vector<std::string>{"General"}));
    EXPECT_EQ(FinishScriptTask(editor, HotKeyMode::No, completion(), [this] { ++changes; }),
              std::nullopt);
    const auto task = stored(editor.task().ID);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->ScheduleType, "Day of Week");
    // Saturday set shows the every-day schedule survived the save.
    EXPECT_EQ(task->Saturday, 1);
    EXPECT_EQ(task->Time, test::Hm(10, 0));
    EXPECT_EQ(task->Command, "N/A");
    EXPECT_EQ(task->Category, "General");
    // Only the "Script: " prefix of the description is checked.
    EXPECT_EQ(task->Description.substr(0, 8), "Script: ");
    EXPECT_EQ(task->Disabled, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(taskCount(), 1);
}

// The hot-key text is cut the same way as in PrimeScriptTask.
TEST_F(ScriptWizardFlow, HotKeyHolderIsStoredWithoutADateOrTime) {
    TaskEditor editor(services(), ScriptWizardRequest(EditRequest::Insert, 0));
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    StartScriptTask(editor, HotKeyMode::Yes, "Ctrl-Alt-F5 signature", clock, database.store());
    EXPECT_EQ(FinishScriptTask(editor, HotKeyMode::Yes, completion(), [this] { ++changes; }),
              std::nullopt);
    // No "Missing Information" message appears even though the date and time are empty.
    EXPECT_TRUE(dialogs.messages().empty()) << "no date or time is required of a hot key";
    const auto task = stored(editor.task().ID);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->TaskType, "Run Program");
    EXPECT_EQ(task->Category, "Hot Key");
    EXPECT_EQ(task->Description, "Hot Key Ctrl-Alt-F5 signatur");
    EXPECT_EQ(task->Date, kNoDate);
    EXPECT_EQ(task->Time, kNoTime);
    EXPECT_EQ(task->Disabled, 0);
    EXPECT_EQ(changes, 1);

    // Changing it later keeps it a date-less holder.
    TaskEditor again(services(), ScriptWizardRequest(EditRequest::Change, task->ID));
    ASSERT_EQ(again.open(), EditorOpen::Ready);
    again.task().Description = "Hot Key renamed";
    // An empty callback is accepted; the change keeps the same row, so only one task exists
    // afterwards.
    EXPECT_EQ(FinishScriptTask(again, HotKeyMode::Yes, completion(), {}), std::nullopt);
    EXPECT_EQ(stored(task->ID)->Description, "Hot Key renamed");
    EXPECT_EQ(taskCount(), 1);
}

// Opening an insert reserves a row; cancelling must remove it, leaving the task count at zero.
TEST_F(ScriptWizardFlow, CancelledInsertLeavesNoTask) {
    TaskEditor editor(services(), ScriptWizardRequest(EditRequest::Insert, 0));
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    StartScriptTask(editor, HotKeyMode::No, {}, clock, database.store());
    editor.cancel();
    EXPECT_EQ(taskCount(), 0);
}

} // namespace
} // namespace vt
