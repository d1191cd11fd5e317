/*
 * Checks CompleteTaskEdit, the step that finishes a task edit: it normalises and writes the task,
 * remembers its category in the configuration, and handles a rescheduled copy by passing its skip
 * to the source task. The fixture wires a real program database, an in-memory config store behind
 * ConfigAccess, a fake clock and fake dialogs into one TaskCompletionContext shared by every test.
 * Tests call CompleteTaskEdit, then read the rows back and inspect the config values and recorded
 * dialogs.
 */
#include "core/calendar.hpp"
#include "platform/ini_file.hpp"
#include "schedule/task_completion.hpp"
#include "store/config_access.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/memory_config_store.hpp"
#include "support/schedule_fixtures.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

class TaskCompletionTest : public ::testing::Test {
protected:
    // Reads the row by its ID; value() throws when the row is missing, failing the test at that
    // point.
    ScheduleRecord stored(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        return Table<ScheduleRecord>(database.store()).getByKey("KEYID", probe).value();
    }

    test::ProgramDatabase database;
    test::MemoryConfigStore configStore;
    ConfigAccess config{configStore, database.folder() / "di98.INI"};
    test::FakeClock clock{MakeDate(6, 1, 2027), Hm(10, 0)};
    test::FakeDialogs dialogs;
    // The context carries the store, config, dialogs, the editing user with the clock and date
    // style, and the database folder path.
    TaskCompletionContext context{database.store(),
                                  config,
                                  dialogs,
                                  {"jsmith", clock, DateStyle{"d2", {}}},
                                  database.folder().path()};
};

// A new Day of Week task with an empty command and a chosen category.
TEST_F(TaskCompletionTest, InsertIsNormalisedWrittenAndItsCategoryRemembered) {
    ScheduleRecord task = test::TaskOf("Day of Week", MakeDate(6, 2, 2027), Hm(9, 0));
    task.TaskType = "Run Program";
    task.Command = "";
    task.Category = "Backups";
    CompleteTaskEdit(context, task);

    ASSERT_NE(task.ID, 0);
    const auto saved = stored(task.ID);
    // An empty command is stored as "N/A", and an insert makes the task its own FirstID.
    EXPECT_EQ(saved.Command, "N/A");
    EXPECT_EQ(saved.ChangedBy, "jsmith");
    EXPECT_EQ(saved.FirstID, task.ID);
    // The category is remembered under a config key made from a fixed prefix and the task type.
    EXPECT_EQ(configStore.values.at("VTCATRun Program"), "Backups");
    EXPECT_TRUE(dialogs.messages().empty());
}

// The source is saved first so the copy below has a real source ID.
TEST_F(TaskCompletionTest, RescheduledOccurrenceIsOnceAndPassesItsSkipToTheSource) {
    ScheduleRecord source = test::TaskOf("Custom", MakeDate(6, 7, 2027), Hm(9, 0));
    source.Every = 1;
    source.EveryType = "week(s)";
    source.ExceptWeekdays = 1; // would mark the copy to be skipped if it kept its schedule
    CompleteTaskEdit(context, source);
    const auto sourceBefore = stored(source.ID);

    // Clearing RowId, ID and FirstID makes the copy an insert; the third argument marks it as a
    // rescheduled occurrence of the source.
    ScheduleRecord special = sourceBefore;
    special.RowId = 0;
    special.ID = 0;
    special.FirstID = 0;
    special.Date = MakeDate(6, 8, 2027);
    special.SkipNextTime = 1;
    CompleteTaskEdit(context, special, source.ID);

    const auto written = stored(special.ID);
    // The copy becomes Once and drops its own skip and exceptions, while the skip request moves to
    // the source.
    EXPECT_EQ(written.ScheduleType, "Once");
    EXPECT_EQ(written.SkipNextTime, 0);
    EXPECT_EQ(written.ExceptWeekdays, 0);
    EXPECT_EQ(written.Date, MakeDate(6, 8, 2027));
    EXPECT_EQ(stored(source.ID).SkipNextTime, 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TaskCompletionTest, RescheduleWithoutSkipLeavesSourceAloneAndMissingSourceIsReported) {
    ScheduleRecord source = test::TaskOf("Yearly", MakeDate(6, 7, 2027), Hm(9, 0));
    CompleteTaskEdit(context, source);

    ScheduleRecord kept = test::TaskOf("Yearly", MakeDate(6, 8, 2027), Hm(9, 0));
    // Without a skip request on the copy, the source's skip flag stays 0.
    CompleteTaskEdit(context, kept, source.ID);
    EXPECT_EQ(stored(source.ID).SkipNextTime, 0);

    ScheduleRecord orphan = test::TaskOf("Yearly", MakeDate(6, 8, 2027), Hm(9, 0));
    orphan.SkipNextTime = 1;
    // Source ID 999 does not exist, so setting its skip fails and is reported in one message.
    CompleteTaskEdit(context, orphan, 999);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.rfind("Could not set SKIP status  ID #999 Error:", 0), 0u);
    // The failure does not undo the edit: the orphan is still written as Once.
    EXPECT_EQ(stored(orphan.ID).ScheduleType, "Once"); // the edit itself completed
}

// Without the executable file in the folder, no service INI file is written.
TEST_F(TaskCompletionTest, ServiceEditionIsStampedOnlyWhenInstalled) {
    ScheduleRecord task = test::TaskOf("Once", MakeDate(6, 2, 2027), Hm(9, 0));
    CompleteTaskEdit(context, task);
    EXPECT_FALSE(std::filesystem::exists(database.folder() / "VTNT.INI"));

    // An empty file under that name is enough to count as installed.
    std::ofstream(database.folder() / "VTNT.EXE") << "";
    clock.setNow(Hm(14, 5, 9));
    CompleteTaskEdit(context, task);
    const IniFile ini(database.folder() / "VTNT.INI");
    // The stamp uses the fake clock's 1 June and the new time 14:05:09.
    EXPECT_EQ(ini.get("Main", "Last Update"), "6/1/2027 14:05:09");
}

// Config writes are made to fail, so remembering the category fails.
TEST_F(TaskCompletionTest, CategoryThatCannotBeRememberedIsReportedAfterTheSave) {
    configStore.failWrites = true;
    ScheduleRecord task = test::TaskOf("Once", MakeDate(6, 2, 2027), Hm(9, 0));
    CompleteTaskEdit(context, task);
    // The task is still saved with the fixture's description, and one error message follows.
    EXPECT_EQ(stored(task.ID).Description, "sample");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Error);
}

} // namespace
} // namespace vt
