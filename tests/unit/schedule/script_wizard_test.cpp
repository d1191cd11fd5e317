// The script task wizard's titles and the defaults of a new script task in normal and hot-key
// mode.

#include "organiser/category_lists.hpp"
#include "schedule/script_wizard.hpp"
#include "support/fake_clock.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

TEST(ScriptWizard, Titles) {
    EXPECT_EQ(ScriptWizardTitle(EditRequest::Insert), "New Script Task Wizard");
    EXPECT_EQ(ScriptWizardTitle(EditRequest::Change), "Edit Script Task Wizard");
}

TEST(ScriptWizard, NormalModeRunsEveryDayFromNow) {
    test::FakeClock clock(MakeDate(6, 9, 2027), Hm(10, 0));
    ScheduleRecord task;
    task.Completed = 1;
    task.Disabled = 1;
    PrimeScriptTask(task, HotKeyMode::No, "ignored", clock);
    EXPECT_EQ(task.Date, clock.today());
    EXPECT_EQ(task.Time, Hm(10, 0)) << "no five-minute lead";
    EXPECT_EQ(task.ScheduleType, "Day of Week");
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

TEST(ScriptWizard, HotKeyModeMakesANeverDueScriptHolder) {
    test::FakeClock clock(MakeDate(6, 9, 2027), Hm(10, 0));
    ScheduleRecord task;
    PrimeScriptTask(task, HotKeyMode::Yes, "Paste my signature block here", clock);
    EXPECT_EQ(task.TaskType, "Run Program");
    EXPECT_EQ(task.Command, "N/A");
    EXPECT_EQ(task.Category, "Hot Key");
    EXPECT_EQ(task.Description, "Hot Key Paste my signature b");
    EXPECT_EQ(task.Date, kNoDate);
    EXPECT_EQ(task.Time, kNoTime);
}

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
