// Rescheduling every task to its first occurrence after a chosen moment: which tasks move, where
// they land, their advance warnings, the progress reported, and a write error that stops the run
// with the earlier batches kept.

#include "schedule/reschedule_all_tasks.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace vt {
namespace {

using test::CustomTask;
using test::Hm;
using test::TaskOf;

// Each test gets a fresh program database, a fake dialog recorder and an empty progress list.
// today is 9 June 2027 (a Wednesday) and tomorrowAt8 is 10 June at 08:00, the moment most tests
// reschedule to.
class RescheduleAllTasksTest : public ::testing::Test {
protected:
    // Returns the record as it stands after the table's add, so any key the table fills in reaches
    // the caller; tests read IDs from the returned copy, not from their own argument.
    ScheduleRecord add(ScheduleRecord task) {
        Table<ScheduleRecord>(db.store()).add(task);
        return task;
    }

    // Looks the row up through the KEYID key with a probe that carries only the ID. A missing row
    // gives a default ScheduleRecord rather than an error, so a check on a lost task fails on its
    // field values.
    ScheduleRecord byId(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        return Table<ScheduleRecord>(db.store())
            .getByKey("KEYID", probe)
            .value_or(ScheduleRecord{});
    }

    // The callback records every percentage the run reports, in order. batchSize defaults to the
    // production constant; only the write-error test passes a smaller one to force several
    // batches.
    RescheduleAllResult run(Moment moment, std::size_t batchSize = kRescheduleBatchSize) {
        return RescheduleAllTasks(
            db.store(), moment, dialogs, [this](int percent) { progress.push_back(percent); },
            batchSize);
    }

    test::ProgramDatabase db;
    test::FakeDialogs dialogs;
    std::vector<int> progress;
    const DayNumber today = MakeDate(6, 9, 2027);
    const Moment tomorrowAt8{today + 1, Hm(8, 0)};
};

// Four daily tasks against the moment 10 June 08:00: two starting today at different times, one a
// month ahead and one disabled and in the past.
TEST_F(RescheduleAllTasksTest, DailyTasksLandOnTheirFirstOccurrenceAfterTheMoment) {
    const auto early = add(CustomTask(1, "day(s)", today, Hm(7, 0)));
    const auto late = add(CustomTask(1, "day(s)", today, Hm(9, 0)));
    // A task far ahead comes back to the first occurrence after the moment, too.
    const auto ahead = add(CustomTask(1, "day(s)", today + 30, Hm(9, 0)));
    auto disabled = CustomTask(1, "day(s)", today - 3, Hm(9, 0));
    disabled.Disabled = 1;
    disabled = add(disabled);

    const auto result = run(tomorrowAt8);
    EXPECT_FALSE(result.error.has_value());
    // total counts every task read and moved those rewritten; here all four, the disabled one
    // included.
    EXPECT_EQ(result.total, 4);
    EXPECT_EQ(result.moved, 4);

    // 07:00 on 10 June is before the 08:00 moment, so the first 07:00 after it falls on 11 June,
    // today + 2; the 09:00 tasks land on 10 June, today + 1.
    EXPECT_EQ(byId(early.ID).Date, today + 2);
    EXPECT_EQ(byId(early.ID).Time, Hm(7, 0));
    EXPECT_EQ(byId(late.ID).Date, today + 1);
    EXPECT_EQ(byId(late.ID).Time, Hm(9, 0));
    EXPECT_EQ(byId(ahead.ID).Date, today + 1);
    EXPECT_EQ(byId(disabled.ID).Date, today + 1) << "disabled tasks are processed";
    EXPECT_EQ(byId(disabled.ID).Disabled, 1);
    // A run without an error reports 0 first and 100 last.
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    // Valid units raise no dialog.
    EXPECT_TRUE(dialogs.calls().empty());
}

// Five tasks, each with one reason to be left alone: completed, hot-key type, no date, no time,
// and a pending Once task.
TEST_F(RescheduleAllTasksTest, LeavesTasksItMustNotMove) {
    auto completed = CustomTask(1, "day(s)", today, Hm(7, 0));
    completed.Completed = 1;
    auto hotKey = CustomTask(1, "day(s)", today, Hm(7, 0));
    hotKey.TaskType = "Hot Key";
    auto undated = CustomTask(1, "day(s)", kNoDate, Hm(7, 0));
    auto untimed = CustomTask(1, "day(s)", today, kNoTime);
    // A pending Once task keeps its only occurrence: moving it would complete it unperformed.
    auto once = TaskOf("Once", today, Hm(7, 0));
    std::vector<ScheduleRecord> kept;
    for (auto task : {completed, hotKey, undated, untimed, once}) {
        kept.push_back(add(task));
    }

    const auto result = run(tomorrowAt8);
    EXPECT_EQ(result.moved, 0);
    for (const auto& task : kept) {
        const auto stored = byId(task.ID);
        // The type and schedule are streamed so a failure names which of the five moved.
        EXPECT_EQ(stored.Date, task.Date) << task.TaskType << " " << task.ScheduleType;
        EXPECT_EQ(stored.Time, task.Time);
        EXPECT_EQ(stored.Completed, task.Completed);
    }
}

// Daily at 09:00 with expiry on today + 1 at 12:00; rescheduled to today + 5 at 08:00, whose first
// occurrence after is today + 5 at 09:00, past the expiry.
TEST_F(RescheduleAllTasksTest, ATaskWithNoOccurrenceBeforeItsExpiryEndsWhereItStood) {
    auto task = CustomTask(1, "day(s)", today, Hm(9, 0));
    task.ExpiryDate = today + 1;
    task.ExpiryTime = Hm(12, 0);
    task = add(task);
    const auto result = run({today + 5, Hm(8, 0)});
    // The task counts as moved and also as expired, while its date and time stay as before.
    EXPECT_EQ(result.moved, 1);
    EXPECT_EQ(result.expired, 1);
    const auto stored = byId(task.ID);
    EXPECT_EQ(stored.Date, today);
    EXPECT_EQ(stored.Time, Hm(9, 0));
    EXPECT_EQ(stored.Completed, 1);
    EXPECT_EQ(stored.Disabled, 1) << "an enabled completed task would still be performed";
}

// Weekly at 09:00 today with a warning at 18:00 the evening before, a lead of 15 hours, already
// given.
TEST_F(RescheduleAllTasksTest, AdvanceWarningKeepsItsLeadAndIsDueAgain) {
    auto task = CustomTask(1, "week(s)", today, Hm(9, 0));
    task.AdvanceWarnDate = today - 1;
    task.AdvanceWarnTime = Hm(18, 0);
    task.AdvanceWarned = 1;
    task = add(task);

    // The moment today + 10 at 12:00 is after the today + 7 occurrence, so the next is today + 14.
    run({today + 10, Hm(12, 0)});
    const auto stored = byId(task.ID);
    EXPECT_EQ(stored.Date, today + 14);
    // The warning keeps the 15-hour lead, 18:00 on today + 13, and AdvanceWarned is reset so it is
    // given again.
    EXPECT_EQ(stored.AdvanceWarnDate, today + 13);
    EXPECT_EQ(stored.AdvanceWarnTime, Hm(18, 0));
    EXPECT_EQ(stored.AdvanceWarned, 0);
}

TEST_F(RescheduleAllTasksTest, ExceptionsOfAMovedTaskAreApplied) {
    // Daily at 09:00 with weekends excluded and skipped: the first occurrence after Friday
    // 10:00 is Saturday, which is marked to be skipped.
    const DayNumber friday = MakeDate(6, 11, 2027);
    // Guards the case: if 11 June 2027 were not a Friday, the next day would not be a weekend and
    // the test would prove nothing.
    ASSERT_EQ(Weekday(friday), 5);
    auto task = CustomTask(1, "day(s)", today, Hm(9, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = "Skip (to next valid day)";
    task = add(task);
    run({friday, Hm(10, 0)});
    // Friday 09:00 is before the 10:00 moment, so the task lands on Saturday and is flagged to
    // skip there rather than being shifted past it.
    EXPECT_EQ(byId(task.ID).Date, friday + 1);
    EXPECT_EQ(byId(task.ID).SkipNextTime, 1);
}

// Six daily 07:00 tasks moved in batches of two: {0,1}, {2,3}, {4,5}.
TEST_F(RescheduleAllTasksTest, AWriteErrorStopsTheRunAndKeepsEarlierBatches) {
    std::vector<ScheduleRecord> tasks;
    for (int i = 0; i < 6; ++i) {
        tasks.push_back(add(CustomTask(1, "day(s)", today, Hm(7, 0))));
    }
    // The trigger makes the store refuse any update of the fourth task's row, aborting with the
    // text "disk full".
    db.store().connection().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON SCHEDULE WHEN OLD.ID = " +
        std::to_string(tasks[3].ID) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // The first batch commits; the second fails on task 3, so task 2's update in the same batch is
    // undone too; the third batch never runs.
    const auto result = run(tomorrowAt8, 2);
    ASSERT_TRUE(result.error.has_value());
    // The store's own error text is carried into the result.
    EXPECT_NE(result.error->text().find("disk full"), std::string::npos);
    EXPECT_EQ(result.moved, 2);
    // The first batch stays moved; the failing batch is rolled back whole; the rest is untouched.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        EXPECT_EQ(byId(tasks[i].ID).Date, i < 2 ? today + 2 : today) << "task " << i;
    }
    // A stopped run never reports 100.
    EXPECT_LT(progress.back(), 100);
}

// Two tasks with the same unrecognised unit check that the "Invalid Units" dialog appears once per
// run, not once per task.
TEST_F(RescheduleAllTasksTest, AnUnknownUnitIsReportedOnceAndTheTaskMovesPastTheMoment) {
    const auto first = add(CustomTask(1, "fortnights", today, Hm(7, 0)));
    add(CustomTask(1, "fortnights", today, Hm(7, 0)));
    run(tomorrowAt8);
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Invalid Units");
    // Even with an unknown unit the task ends past the moment's date.
    EXPECT_GT(byId(first.ID).Date, tomorrowAt8.date);
}

// The clock stands at 9 June 23:59:30; an empty moment becomes one minute later, which crosses
// midnight into 10 June at 00:00:30.
TEST(RescheduleStartMoment, AMomentInThePastBecomesOneMinuteFromNow) {
    test::FakeClock clock(MakeDate(6, 9, 2027), Hm(23, 59, 30));
    const Moment soon = RescheduleStartMoment({}, clock);
    EXPECT_EQ(soon.date, MakeDate(6, 10, 2027));
    EXPECT_EQ(soon.time, Hm(0, 0, 30));
    // A moment earlier the same day is also replaced by one minute from now.
    EXPECT_EQ(RescheduleStartMoment({MakeDate(6, 9, 2027), Hm(12, 0)}, clock).date, soon.date);
    const Moment later{MakeDate(7, 1, 2027), Hm(8, 0)};
    // A moment in the future, 1 July at 08:00, is kept as given.
    EXPECT_EQ(RescheduleStartMoment(later, clock).date, later.date);
    EXPECT_EQ(RescheduleStartMoment(later, clock).time, later.time);
}

} // namespace
} // namespace vt
