/*
 * Tests how schedule exceptions are checked and applied. ExceptionCheck reports which of a task's
 * date and time are excluded and normalises the settings. ApplyExceptions then does one of three
 * things: it marks the occurrence to be skipped, stores a once-only copy shifted to a valid day
 * and links it through ShiftedID, or steps the occurrence out of a time window. SaveTask does this
 * while writing the task. Each test gets a fresh program database with schedule and holiday tables
 * over one store.
 */
#include "core/calendar.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/exceptions.hpp"
#include "schedule/save_task.hpp"
#include "store/holiday_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

using test::CustomTask;
using test::Hm;
using test::TaskOf;

// Reorders year, month, day into MakeDate's month, day, year argument order.
DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

class ExceptionsTest : public ::testing::Test {
protected:
    // Every holiday is stored as Annual; the tests depend only on its date.
    void addHoliday(DayNumber date, std::string name = "Holiday") {
        HolidayRecord holiday;
        holiday.HolidayDate = date;
        holiday.Holiday = std::move(name);
        holiday.HolidayType = "Annual";
        holidays.add(holiday);
    }

    // Stores `task` as the editor would before exceptions are applied again.
    ScheduleRecord stored(ScheduleRecord task) {
        schedule.add(task);
        return task;
    }

    // Looks a task up through the KEYID key with a probe that has only its ID set; an ID with no
    // task gives an empty optional.
    std::optional<ScheduleRecord> fetch(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        return schedule.getByKey("KEYID", probe);
    }

    test::ProgramDatabase database;
    RecordStore& store = database.store();
    Table<ScheduleRecord> schedule{store};
    Table<HolidayRecord> holidays{store};
};

TEST_F(ExceptionsTest, OnceAndDayOfWeekTasksLoseEveryExceptionSetting) {
    // Once and Day of Week tasks take no exceptions. The check returns 0 and clears every flag,
    // both window times and the excluded-days text.
    for (const std::string type : {"Once", "Day of Week"}) {
        ScheduleRecord task = TaskOf(type, D(2027, 1, 2), Hm(10, 0));
        task.ExceptWeekends = 1;
        task.ExceptWeekdays = 1;
        task.ExceptHolidays = 1;
        task.ExceptTime = 1;
        task.ExceptTimeBegin = Hm(9, 0);
        task.ExceptTimeEnd = Hm(11, 0);
        task.ExceptDays = "Y     Y";
        EXPECT_EQ(ExceptionCheck(task, store), 0) << type;
        EXPECT_EQ(task.ExceptWeekends + task.ExceptWeekdays + task.ExceptHolidays + task.ExceptTime,
                  0)
            << type;
        EXPECT_EQ(task.ExceptTimeBegin, kNoTime);
        EXPECT_EQ(task.ExceptTimeEnd, kNoTime);
        // ExceptDays may come back padded, so the comparison clips trailing blanks first.
        EXPECT_EQ(clipTrailingBlanks(task.ExceptDays), "");
    }
}

TEST_F(ExceptionsTest, ExceptionCheckFindsExcludedDatesAndTimes) {
    addHoliday(D(2027, 7, 1));
    // set applies one case's settings, and expected is the combination of kDateExcluded and
    // kTimeExcluded bits the check must return.
    struct Case {
        std::string name;
        DayNumber date;
        TimeOfDay time;
        void (*set)(ScheduleRecord&);
        int expected;
    };
    // 2 January 2027 is a Saturday, 3 January a Sunday, 4 January a Monday.
    const std::vector<Case> cases{
        {"no exception", D(2027, 1, 2), Hm(10, 0), [](ScheduleRecord&) {}, 0},
        {"weekends: Saturday", D(2027, 1, 2), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptWeekends = 1; }, kDateExcluded},
        {"weekends: Monday", D(2027, 1, 4), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptWeekends = 1; }, 0},
        {"weekdays: Monday", D(2027, 1, 4), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptWeekdays = 1; }, kDateExcluded},
        {"weekdays: Sunday", D(2027, 1, 3), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptWeekdays = 1; }, 0},
        {"weekends clear weekdays before they are checked", D(2027, 1, 4), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptWeekends = t.ExceptWeekdays = 1; }, 0},
        {"holiday", D(2027, 7, 1), Hm(10, 0), [](ScheduleRecord& t) { t.ExceptHolidays = 1; },
         kDateExcluded},
        {"not a holiday", D(2027, 7, 2), Hm(10, 0), [](ScheduleRecord& t) { t.ExceptHolidays = 1; },
         0},
        {"Y in position 1 excludes Sundays", D(2027, 1, 3), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptDays = "Y"; }, kDateExcluded},
        {"Y in position 1 leaves Mondays", D(2027, 1, 4), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptDays = "Y      "; }, 0},
        {"Y in position 7 excludes Saturdays", D(2027, 1, 2), Hm(10, 0),
         [](ScheduleRecord& t) { t.ExceptDays = "      Y"; }, kDateExcluded},
        {"inside a window", D(2027, 1, 4), Hm(10, 0),
         [](ScheduleRecord& t) {
             // For a window within one day the end itself is inside. With 09:00 to 10:00, a 10:00
             // time is excluded, while 10:01 is not.
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(9, 0);
             t.ExceptTimeEnd = Hm(10, 0);
         },
         kTimeExcluded},
        {"after a window", D(2027, 1, 4), Hm(10, 1),
         [](ScheduleRecord& t) {
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(9, 0);
             t.ExceptTimeEnd = Hm(10, 0);
         },
         0},
        {"a window set but not switched on", D(2027, 1, 4), Hm(10, 0),
         [](ScheduleRecord& t) {
             t.ExceptTimeBegin = Hm(9, 0);
             t.ExceptTimeEnd = Hm(11, 0);
         },
         0},
        {"over midnight, late", D(2027, 1, 4), Hm(23, 0),
         [](ScheduleRecord& t) {
             // A window whose end is before its begin runs over midnight. Times from the begin
             // onwards and before the end are inside: 22:00, 23:00 and 05:59 are excluded, while
             // 21:59:59 and exactly 06:00 are not.
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(22, 0);
             t.ExceptTimeEnd = Hm(6, 0);
         },
         kTimeExcluded},
        {"over midnight, early", D(2027, 1, 4), Hm(5, 59),
         [](ScheduleRecord& t) {
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(22, 0);
             t.ExceptTimeEnd = Hm(6, 0);
         },
         kTimeExcluded},
        {"over midnight, at its start", D(2027, 1, 4), Hm(22, 0),
         [](ScheduleRecord& t) {
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(22, 0);
             t.ExceptTimeEnd = Hm(6, 0);
         },
         kTimeExcluded},
        {"over midnight, before its start", D(2027, 1, 4), Hm(21, 59, 59),
         [](ScheduleRecord& t) {
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(22, 0);
             t.ExceptTimeEnd = Hm(6, 0);
         },
         0},
        {"over midnight, at its end", D(2027, 1, 4), Hm(6, 0),
         [](ScheduleRecord& t) {
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(22, 0);
             t.ExceptTimeEnd = Hm(6, 0);
         },
         0},
        {"blank end runs to the end of the day", D(2027, 1, 4), Hm(23, 59, 59),
         [](ScheduleRecord& t) {
             // With no end time the window runs to the end of the day. The check writes kEndOfDay
             // into the end, which the loop verifies for this case.
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(20, 0);
         },
         kTimeExcluded},
        {"date and time", D(2027, 1, 2), Hm(10, 0),
         [](ScheduleRecord& t) {
             // A Saturday inside a 09:00 to 11:00 window sets both bits.
             t.ExceptWeekends = 1;
             t.ExceptTime = 1;
             t.ExceptTimeBegin = Hm(9, 0);
             t.ExceptTimeEnd = Hm(11, 0);
         },
         kDateExcluded | kTimeExcluded},
    };
    for (const auto& c : cases) {
        // Every case uses a task repeating each week, a schedule that keeps its exception
        // settings.
        ScheduleRecord task = CustomTask(1, "week(s)", c.date, c.time);
        c.set(task);
        EXPECT_EQ(ExceptionCheck(task, store), c.expected) << c.name;
        // Whenever weekends are excluded, the check clears the weekday exclusion, so the two are
        // never both on afterwards.
        if (task.ExceptWeekends != 0) {
            EXPECT_EQ(task.ExceptWeekdays, 0) << c.name;
        }
        if (task.ExceptTime != 0 && c.name.starts_with("blank")) {
            EXPECT_EQ(task.ExceptTimeEnd, kEndOfDay);
        }
    }
}

TEST_F(ExceptionsTest, WeeklySaturdayTaskWithNextDayGetsAMondayCopyReplacedOnEverySave) {
    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    task.AdvanceWarnDate = D(2027, 1, 1);
    task.AdvanceWarnTime = Hm(10, 0);
    task = stored(task);

    // Saturday 2 January is excluded. With next-day shifting the task keeps its date but is marked
    // to skip, and a once-only copy for Monday 4 January is stored and linked by ShiftedID.
    EXPECT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    EXPECT_EQ(task.SkipNextTime, 1);
    EXPECT_EQ(task.Date, D(2027, 1, 2));
    ASSERT_NE(task.ShiftedID, 0);
    const auto copy = fetch(task.ShiftedID);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Date, D(2027, 1, 4));
    EXPECT_EQ(copy->Time, Hm(10, 0));
    EXPECT_EQ(copy->ScheduleType, "Once");
    EXPECT_EQ(copy->SkipNextTime, 0);
    EXPECT_EQ(copy->ShiftedID, 0);
    EXPECT_EQ(copy->Description, task.Description);
    // The warning moves by the same two days as the copy, from 1 to 3 January.
    EXPECT_EQ(copy->AdvanceWarnDate, D(2027, 1, 3)); // the warning keeps its one-day lead
    schedule.put(task);

    const std::int32_t firstCopy = task.ShiftedID;
    // Applying again, as a later save would, deletes the old copy and stores a new one. The table
    // still holds just the task and one copy.
    EXPECT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    EXPECT_NE(task.ShiftedID, firstCopy);
    EXPECT_FALSE(fetch(firstCopy).has_value());
    ASSERT_TRUE(fetch(task.ShiftedID).has_value());
    EXPECT_EQ(fetch(task.ShiftedID)->Date, D(2027, 1, 4));
    EXPECT_EQ(schedule.count(), 2);
}

TEST_F(ExceptionsTest, YearlyChristmasTaskWithPreviousDayLandsBeforeBothHolidays) {
    addHoliday(D(2027, 12, 24), "Christmas Eve");
    addHoliday(D(2027, 12, 25), "Christmas Day");
    ScheduleRecord task = TaskOf("Yearly", D(2027, 12, 25), Hm(8, 0));
    task.ExceptHolidays = 1;
    // Previous-day shifting leaves 25 December and steps back over 24 December, also a holiday,
    // settling on 23 December.
    task.ShiftType = kShiftPreviousDay;
    task = stored(task);

    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    EXPECT_EQ(task.SkipNextTime, 1);
    EXPECT_EQ(task.Date, D(2027, 12, 25));
    const auto copy = fetch(task.ShiftedID);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Date, D(2027, 12, 23));
}

TEST_F(ExceptionsTest, SkipShiftOnlyMarksTheOccurrence) {
    // Any shift type other than the next-day and previous-day constants, blank and unknown text
    // included, only marks the occurrence and stores no copy.
    for (const std::string shift : {"Skip (to next valid day)", "", "whatever"}) {
        ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
        task.ExceptWeekends = 1;
        task.ShiftType = shift;
        ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
        EXPECT_EQ(task.SkipNextTime, 1) << shift;
        EXPECT_EQ(task.ShiftedID, 0) << shift;
    }
    EXPECT_EQ(schedule.count(), 0);
}

TEST_F(ExceptionsTest, NoValidDayWithin366DaysLeavesTheCopyOnTheExcludedDate) {
    ScheduleRecord task = CustomTask(1, "day(s)", D(2027, 1, 2), Hm(10, 0));
    // Every day of the week is excluded, so no valid day is found and the copy stays on the
    // excluded date.
    task.ExceptDays = "YYYYYYY";
    task.ShiftType = kShiftNextDay;
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    ASSERT_NE(task.ShiftedID, 0);
    EXPECT_EQ(fetch(task.ShiftedID)->Date, D(2027, 1, 2));

    ScheduleRecord shifted = task;
    // Backward shifting gives up the same way and leaves the date unchanged.
    ShiftToValidDay(shifted, ShiftDirection::Backward, store);
    EXPECT_EQ(shifted.Date, D(2027, 1, 2));
}

TEST_F(ExceptionsTest, ShiftToValidDayStartsWithTheDateItself) {
    ScheduleRecord task = CustomTask(1, "day(s)", D(2027, 1, 4), Hm(10, 0));
    task.ExceptWeekends = 1;
    // Monday 4 January is already valid, so forward shifting keeps it. Sunday 3 January steps back
    // over Saturday to Friday 1 January.
    ShiftToValidDay(task, ShiftDirection::Forward, store);
    EXPECT_EQ(task.Date, D(2027, 1, 4));
    task.Date = D(2027, 1, 3);
    ShiftToValidDay(task, ShiftDirection::Backward, store);
    EXPECT_EQ(task.Date, D(2027, 1, 1));
}

TEST_F(ExceptionsTest, APerformedCopyIsHistoryAndIsNotDeletedByTheNextShift) {
    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    task = stored(task);
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    auto copy = fetch(task.ShiftedID);
    ASSERT_TRUE(copy.has_value());
    copy->Completed = 1;
    // A completed, disabled copy stands for an occurrence that has already run, and the next shift
    // must keep it.
    copy->Disabled = 1;
    schedule.put(*copy);

    task.Date = D(2027, 1, 9);
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    EXPECT_TRUE(fetch(copy->ID).has_value());
    EXPECT_NE(task.ShiftedID, copy->ID);
    // Moving the task to Saturday 9 January makes a new copy for Monday 11 January next to the
    // kept one.
    EXPECT_EQ(fetch(task.ShiftedID)->Date, D(2027, 1, 11));
}

TEST_F(ExceptionsTest, AdvancedTaskKeepsTheCopyOfTheConsumedOccurrence) {
    // Every Saturday, weekends excluded, "Next day": each Monday copy must survive the skip of
    // its Saturday, or the task would never run at all.
    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    task = stored(task);
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    const std::int32_t firstCopy = task.ShiftedID;

    task.Date = D(2027, 1, 9);
    task.SkipNextTime = 0;
    // With AdvancedTask the earlier copy is kept instead of deleted, and a new copy is made for
    // Monday 11 January.
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::AdvancedTask), RecurrenceOutcome::Done);
    EXPECT_TRUE(fetch(firstCopy).has_value());
    ASSERT_NE(task.ShiftedID, firstCopy);
    EXPECT_EQ(fetch(task.ShiftedID)->Date, D(2027, 1, 11));

    // An occurrence that is not excluded lets go of the link, so a later save cannot delete a
    // copy that belongs to a consumed occurrence.
    const std::int32_t secondCopy = task.ShiftedID;
    task.Date = D(2027, 1, 15);
    task.SkipNextTime = 0;
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::AdvancedTask), RecurrenceOutcome::Done);
    // 15 January 2027 is a Friday and not excluded, so both ShiftedID and the skip mark are
    // cleared. The three rows are the task and its two copies.
    EXPECT_EQ(task.ShiftedID, 0);
    EXPECT_EQ(task.SkipNextTime, 0);
    EXPECT_TRUE(fetch(secondCopy).has_value());
    EXPECT_EQ(schedule.count(), 3);
}

TEST_F(ExceptionsTest, AdvancedTaskReusesAKeptCopyAtTheSameMoment) {
    // Daily, weekends excluded, "Next day": Saturday and Sunday both move to Monday 10:00.
    ScheduleRecord task = CustomTask(1, "day(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    task = stored(task);
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    const std::int32_t mondayCopy = task.ShiftedID;
    task.Date = D(2027, 1, 3);
    task.SkipNextTime = 0;
    // Sunday 3 January also shifts to Monday 4 January at 10:00, the moment of the kept copy. That
    // copy is linked again instead of a second one being added.
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::AdvancedTask), RecurrenceOutcome::Done);
    EXPECT_EQ(task.ShiftedID, mondayCopy);
    EXPECT_EQ(task.SkipNextTime, 1);
    EXPECT_EQ(schedule.count(), 2);
}

TEST_F(ExceptionsTest, TimeWindowMovesTheOccurrenceAlongTheGrid) {
    struct Case {
        std::string name;
        ScheduleRecord task;
        TimeOfDay begin;
        TimeOfDay end;
        DayNumber expectedDate;
        TimeOfDay expectedTime;
    };
    const DayNumber day = D(2027, 1, 4);
    // Each case steps a task out of its window along the task's own interval. For example, every
    // 30 minutes from 09:00 in an 08:45 to 10:00 window goes through 09:30 and 10:00, both inside,
    // and lands on 10:30.
    for (auto c : std::vector<Case>{
             {"hourly over midnight", CustomTask(1, "hour(s)", day, Hm(23, 0)), Hm(22, 0), Hm(6, 0),
              day + 1, Hm(6, 0)},
             {"hourly into an open end", CustomTask(1, "hour(s)", day, Hm(20, 0)), Hm(19, 0),
              kNoTime, day + 1, Hm(0, 0)},
             {"every 30 minutes out of a morning window",
              CustomTask(30, "minute(s)", day, Hm(9, 0)), Hm(8, 45), Hm(10, 0), day, Hm(10, 30)},
             // 100 one-minute steps do not leave an eight-hour window: the end time is taken.
             {"minutely in a long window", CustomTask(1, "minute(s)", day, Hm(9, 0)), Hm(9, 0),
              Hm(17, 0), day, Hm(17, 0)},
             // A daily task keeps its time of day, so it never leaves the window by stepping.
             {"daily inside the window", CustomTask(1, "day(s)", day, Hm(10, 0)), Hm(9, 0),
              Hm(17, 0), day + 1, Hm(17, 0)},
             {"daily at the window's end", CustomTask(1, "day(s)", day, Hm(17, 0)), Hm(9, 0),
              Hm(17, 0), day + 1, Hm(17, 0)},
         }) {
        c.task.ExceptTime = 1;
        c.task.ExceptTimeBegin = c.begin;
        c.task.ExceptTimeEnd = c.end;
        ASSERT_EQ(ApplyExceptions(c.task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done)
            << c.name;
        EXPECT_EQ(c.task.Date, c.expectedDate) << c.name;
        EXPECT_EQ(c.task.Time, c.expectedTime) << c.name;
        // Moving out of a window is not a skip: SkipNextTime stays 0 when no date was excluded.
        EXPECT_EQ(c.task.SkipNextTime, 0) << c.name;
        if (c.end == kNoTime) {
            EXPECT_EQ(c.task.ExceptTimeEnd, kEndOfDay) << c.name;
        }
    }
}

TEST_F(ExceptionsTest, DateExcludedBeforeTheTimeMoveIsStillSkipped) {
    // Saturday 23:00 is in the window; the move lands on Sunday 06:00, and the occurrence is
    // marked because Saturday was excluded when the check ran.
    ScheduleRecord task = CustomTask(1, "hour(s)", D(2027, 1, 2), Hm(23, 0));
    task.ExceptTime = 1;
    task.ExceptTimeBegin = Hm(22, 0);
    task.ExceptTimeEnd = Hm(6, 0);
    // The Y in the seventh position excludes Saturdays only, so the Sunday the move lands on is
    // itself allowed.
    task.ExceptDays = "      Y";
    ASSERT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask), RecurrenceOutcome::Done);
    EXPECT_EQ(task.Date, D(2027, 1, 3));
    EXPECT_EQ(task.Time, Hm(6, 0));
    EXPECT_EQ(task.SkipNextTime, 1);
}

TEST_F(ExceptionsTest, UnknownUnitMetInTheWindowIsReported) {
    // "parsecs" is not a unit the stepping knows; this only comes up once the occurrence lies
    // inside the window and must be stepped.
    ScheduleRecord task = CustomTask(1, "parsecs", D(2027, 1, 4), Hm(10, 0));
    task.ExceptTime = 1;
    task.ExceptTimeBegin = Hm(9, 0);
    task.ExceptTimeEnd = Hm(11, 0);
    EXPECT_EQ(ApplyExceptions(task, store, ExceptionsFor::SavedTask),
              RecurrenceOutcome::InvalidUnits);
}

TEST_F(ExceptionsTest, SaveTaskWritesTheTaskAndItsCopyTogether) {
    test::FakeClock clock(D(2026, 12, 30), Hm(12, 0));
    test::FakeDialogs dialogs;
    const NormaliseContext context{"jsmith", clock, DateStyle{}};

    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    // SaveTask gives the new task an ID and sets FirstID to that same ID. It then applies the
    // exceptions and writes the task together with the copy it created.
    SaveTask(store, task, context, dialogs);
    ASSERT_NE(task.ID, 0);
    EXPECT_EQ(task.FirstID, task.ID);
    const auto saved = fetch(task.ID);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->SkipNextTime, 1);
    EXPECT_EQ(saved->ShiftedID, task.ShiftedID);
    EXPECT_EQ(saved->ChangedBy, "jsmith");
    ASSERT_TRUE(fetch(task.ShiftedID).has_value());

    // A write that fails takes the new copy back with it, and the old one stays.
    ScheduleRecord vanished = *saved;
    vanished.RowId = 9999;
    // A row id with no row makes the write throw StoreError. The copy made during that save is
    // removed again, leaving two rows and the earlier copy.
    EXPECT_THROW(SaveTask(store, vanished, context, dialogs), StoreError);
    EXPECT_EQ(schedule.count(), 2);
    EXPECT_TRUE(fetch(task.ShiftedID).has_value());

    // A Day of Week task with exception settings loses them all when saved.
    ScheduleRecord weekly = TaskOf("Day of Week", D(2027, 1, 2), Hm(10, 0));
    test::SetWeekdays(weekly, "......S");
    weekly.ExceptWeekends = 1;
    weekly.ExceptDays = "Y";
    weekly.ShiftType = kShiftNextDay;
    // Saving runs the exception check, so the settings and the skip mark come back cleared and no
    // copy is added; the third row is this task itself.
    SaveTask(store, weekly, context, dialogs);
    const auto plain = fetch(weekly.ID);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->ExceptWeekends, 0);
    EXPECT_EQ(plain->ExceptDays, "");
    EXPECT_EQ(plain->SkipNextTime, 0);
    EXPECT_EQ(schedule.count(), 3);
}

} // namespace
} // namespace vt
