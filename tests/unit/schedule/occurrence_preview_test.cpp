/*
 * Tests PreviewOccurrences, which lists a task's coming runs from a given date and time, marking
 * runs that exceptions skip and the one-off copies they make. Short tests each check one behaviour
 * in a test program database with added holidays. The long-run test compares the preview line for
 * line with replayThroughTheStore, a reference that writes the task back at every occurrence,
 * rolls holidays and finds the next record through the KEYDATEENABLED index. Each way of the long
 * run gets its own in-memory store with the same holidays, so neither sees the other's writes.
 */
#include "core/calendar.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/exceptions.hpp"
#include "schedule/holidays.hpp"
#include "schedule/occurrence_preview.hpp"
#include "schedule/recurrence.hpp"
#include "store/holiday_record.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

using test::CustomTask;
using test::Hm;
using test::TaskOf;

// Year, month, day in reading order, passed to MakeDate as month, day, year.
DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

// Builds an expected preview line; the mark defaults to None, an ordinary run.
PreviewLine at(DayNumber date, TimeOfDay time, PreviewMark mark = PreviewMark::None) {
    return {date, time, mark};
}

class OccurrencePreviewTest : public ::testing::Test {
protected:
    // Adds an Annual holiday, which is rolled on to the next year once it has passed.
    void addHoliday(DayNumber date) {
        HolidayRecord holiday;
        holiday.HolidayDate = date;
        holiday.Holiday = "Holiday";
        holiday.HolidayType = "Annual";
        Table<HolidayRecord>(database.store()).add(holiday);
    }

    // Previews count lines for the task as seen at date and time, with no stored copy.
    Preview preview(const ScheduleRecord& task, DayNumber date, TimeOfDay time, int count) {
        return PreviewOccurrences(database.store(), task, date, time, count);
    }

    test::ProgramDatabase database;
};

TEST_F(OccurrencePreviewTest, MissedDailyTaskIsCaughtUpThenListedOnItsGrid) {
    // The daily task has been due since 5 March; at 10:00 on 10 March today's 8:00 run has passed,
    // so catching up lands on 11 March and the list runs on from there.
    const auto result =
        preview(CustomTask(1, "day(s)", D(2027, 3, 5), Hm(8, 0)), D(2027, 3, 10), Hm(10, 0), 3);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 3, 11), Hm(8, 0)), at(D(2027, 3, 12), Hm(8, 0)),
                                         at(D(2027, 3, 13), Hm(8, 0))}));
    EXPECT_FALSE(result.invalidUnits);
}

TEST_F(OccurrencePreviewTest, MissedTaskThatSkipsIfMissedMovesToTodaysOccurrence) {
    ScheduleRecord task = CustomTask(1, "day(s)", D(2027, 3, 5), Hm(8, 0));
    task.SkipIfMissed = 1;
    // With SkipIfMissed a task missed on an earlier day takes today's run even though 8:00 has
    // passed, so the list starts on 10 March.
    const auto result = preview(task, D(2027, 3, 10), Hm(10, 0), 2);
    EXPECT_EQ(result.lines,
              (std::vector{at(D(2027, 3, 10), Hm(8, 0)), at(D(2027, 3, 11), Hm(8, 0))}));
}

TEST_F(OccurrencePreviewTest, ExcludedSaturdaysAreSkippedAndCopiedToMonday) {
    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    // 2 January 2027 is a Saturday: each Saturday is listed as Skip, and the copy made by the
    // next-day shift lands on Monday, listed as Once.
    const auto result = preview(task, D(2027, 1, 1), Hm(12, 0), 5);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 1, 2), Hm(10, 0), PreviewMark::Skip),
                                         at(D(2027, 1, 4), Hm(10, 0), PreviewMark::Once),
                                         at(D(2027, 1, 9), Hm(10, 0), PreviewMark::Skip),
                                         at(D(2027, 1, 11), Hm(10, 0), PreviewMark::Once),
                                         at(D(2027, 1, 16), Hm(10, 0), PreviewMark::Skip)}));
}

TEST_F(OccurrencePreviewTest, PreviousDayCopyComesBeforeTheSkippedOccurrence) {
    addHoliday(D(2027, 12, 24));
    addHoliday(D(2027, 12, 25));
    ScheduleRecord task = TaskOf("Yearly", D(2027, 12, 25), Hm(8, 0));
    task.ExceptHolidays = 1;
    task.ShiftType = kShiftPreviousDay;
    // Both 24 and 25 December are holidays, so the previous-day copy passes over the 24th to the
    // 23rd, and it comes first because lines follow date order.
    const auto result = preview(task, D(2027, 6, 1), Hm(12, 0), 2);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 12, 23), Hm(8, 0), PreviewMark::Once),
                                         at(D(2027, 12, 25), Hm(8, 0), PreviewMark::Skip)}));
}

TEST_F(OccurrencePreviewTest, HolidaysRollForwardAsThePreviewedDaysPass) {
    addHoliday(D(2027, 12, 25));
    ScheduleRecord task = TaskOf("Monthly", D(2027, 11, 25), Hm(9, 0));
    task.ExceptHolidays = 1;
    // Fourteen monthly runs reach from 25 November 2027 to 25 December 2028. Both December runs
    // are Skip, which needs the one Annual holiday to have rolled into 2028 once December 2027
    // passed.
    const auto result = preview(task, D(2027, 11, 1), Hm(9, 0), 14);
    ASSERT_EQ(result.lines.size(), 14u);
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        const bool christmas = MONTH(result.lines[i].date) == 12;
        EXPECT_EQ(result.lines[i].mark, christmas ? PreviewMark::Skip : PreviewMark::None) << i;
    }
    EXPECT_EQ(result.lines.back().date, D(2028, 12, 25));
}

TEST_F(OccurrencePreviewTest, EndsWhenTheTaskCompletes) {
    ScheduleRecord expiring = CustomTask(1, "day(s)", D(2027, 3, 1), Hm(9, 0));
    expiring.ExpiryDate = D(2027, 3, 3);
    expiring.ExpiryTime = Hm(12, 0);
    // The 9:00 run on 3 March is before the 12:00 expiry, so it is the last one; three lines come
    // back though ten were asked for.
    EXPECT_EQ(preview(expiring, D(2027, 2, 1), Hm(0, 0), 10).lines,
              (std::vector{at(D(2027, 3, 1), Hm(9, 0)), at(D(2027, 3, 2), Hm(9, 0)),
                           at(D(2027, 3, 3), Hm(9, 0))}));

    EXPECT_EQ(preview(TaskOf("Once", D(2027, 3, 1), Hm(9, 0)), D(2027, 2, 1), Hm(0, 0), 10).lines,
              (std::vector{at(D(2027, 3, 1), Hm(9, 0))}));
    // A Once task seen from a day after its date gives no lines.
    EXPECT_TRUE(preview(TaskOf("Once", D(2027, 3, 1), Hm(9, 0)), D(2027, 3, 2), Hm(0, 0), 10)
                    .lines.empty());
}

TEST_F(OccurrencePreviewTest, StoredPendingCopyIsReplacedNotDoubled) {
    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ID = 7;
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
    task.SkipNextTime = 1;
    task.ShiftedID = 8;
    ScheduleRecord copy = TaskOf("Once", D(2027, 1, 4), Hm(10, 0));
    copy.ID = 8;
    // The copy stored under ShiftedID 8 stands for the Monday copy, so the Monday line appears
    // once.
    const auto result =
        PreviewOccurrences(database.store(), task, D(2027, 1, 1), Hm(12, 0), 3, copy);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 1, 2), Hm(10, 0), PreviewMark::Skip),
                                         at(D(2027, 1, 4), Hm(10, 0), PreviewMark::Once),
                                         at(D(2027, 1, 9), Hm(10, 0), PreviewMark::Skip)}));
}

TEST_F(OccurrencePreviewTest, UnknownUnitIsReported) {
    // An unknown unit sets invalidUnits, yet the lines still step one day at a time, starting on 2
    // March because 9:00 on 1 March is before the 12:00 start.
    const auto result =
        preview(CustomTask(1, "eons", D(2027, 3, 1), Hm(9, 0)), D(2027, 3, 1), Hm(12, 0), 2);
    EXPECT_TRUE(result.invalidUnits);
    EXPECT_EQ(result.lines,
              (std::vector{at(D(2027, 3, 2), Hm(9, 0)), at(D(2027, 3, 3), Hm(9, 0))}));
}

// The preview replayed the plain way, as the dispatcher goes about it: the task written back to
// the store at every occurrence, the holidays rolled at every one, the store's order asked for
// the next record every time.
Preview replayThroughTheStore(RecordStore& store, ScheduleRecord task, DayNumber date,
                              TimeOfDay time, int count, std::optional<ScheduleRecord> copy) {
    Table<ScheduleRecord> schedule(store);
    Preview preview;
    // invalidUnits stays set once any step reports InvalidUnits.
    const auto note = [&](RecurrenceOutcome outcome) {
        preview.invalidUnits = preview.invalidUnits || outcome == RecurrenceOutcome::InvalidUnits;
    };
    // A finished record is written back completed and disabled, so the scan below, which stops at
    // disabled records, does not return it again.
    const auto finish = [&](ScheduleRecord record) {
        record.Completed = 1;
        record.Disabled = 1;
        schedule.put(record);
    };
    // Holidays are rolled to the given day before the exceptions see the record, and the result is
    // written back so the next scan finds the record at its new date.
    const auto moveOn = [&](ScheduleRecord& record, DayNumber today, ExceptionsFor reason) {
        RollHolidaysForward(store, today);
        note(ApplyExceptions(record, store, reason));
        schedule.put(record);
    };
    // The task is stored enabled so the scan can reach it, with RowId cleared before it is added,
    // as for the copy.
    task.Disabled = 0;
    task.RowId = 0;
    schedule.add(task);
    // A copy carrying the task's own ID is not added a second time.
    if (copy && copy->ID != task.ID) {
        copy->RowId = 0;
        schedule.add(*copy);
    }
    if (task.Completed == 0) {
        // A task at or before the given moment is advanced first. If it was missed on an earlier
        // day and SkipIfMissed is set, it is advanced from time 0, so today's run counts even if
        // its time has passed. A task still in the future only has the saved-task exceptions
        // applied.
        if (COMPAREDATE(task.Date, task.Time, date, time) <= 0) {
            const bool skipToday = task.Date < date && task.SkipIfMissed != 0;
            note(NextOccurrence(task, date, skipToday ? 0 : time));
            if (task.Completed != 0) {
                finish(task);
            } else {
                // SkipNextTime is cleared before the exceptions run, so only they can mark the new
                // occurrence skipped.
                task.SkipNextTime = 0;
                moveOn(task, date, ExceptionsFor::AdvancedTask);
            }
        } else {
            moveOn(task, date, ExceptionsFor::SavedTask);
        }
    }
    while (static_cast<int>(preview.lines.size()) < count) {
        std::optional<ScheduleRecord> due;
        auto cursor = schedule.cursor("KEYDATEENABLED");
        while (auto record = cursor.next()) {
            // The scan stops at the first disabled record, so it counts on that index placing
            // enabled records before disabled ones.
            if (record->Disabled != 0) {
                break;
            }
            // A record with neither date nor time, or one already completed, is passed over.
            if ((record->Date != kNoDate || record->Time != kNoTime) && record->Completed == 0) {
                due = record;
                break;
            }
        }
        if (!due) {
            break;
        }
        // Any other due record is a one-off copy: it is listed as Once and finished, so it appears
        // a single time.
        if (due->ID != task.ID) {
            preview.lines.push_back({due->Date, due->Time, PreviewMark::Once});
            finish(*due);
            continue;
        }
        preview.lines.push_back(
            {due->Date, due->Time, due->SkipNextTime != 0 ? PreviewMark::Skip : PreviewMark::None});
        // The occurrence date is kept before NextOccurrence moves due->Date, since holidays and
        // exceptions are applied as of the day just run.
        const DayNumber today = due->Date;
        note(NextOccurrence(*due, due->Date, due->Time));
        if (due->Completed != 0) {
            finish(*due);
            continue;
        }
        due->SkipNextTime = 0;
        moveOn(*due, today, ExceptionsFor::AdvancedTask);
    }
    return preview;
}

// Long previews of tasks whose exceptions make copies, move times and meet rolling holidays
// agree line for line with the replay through the store.
TEST(OccurrencePreviewLongRun, AgreesWithTheReplayThroughTheStore) {
    struct Case {
        std::string name;
        ScheduleRecord task;
        DayNumber after;
        int count;
        std::optional<ScheduleRecord> copy;
    };
    std::vector<Case> cases;
    cases.push_back({"minutely over two days", CustomTask(1, "minute(s)", D(2027, 1, 1), Hm(23, 0)),
                     D(2027, 1, 1), 3000, std::nullopt});
    ScheduleRecord night = CustomTask(1, "hour(s)", D(2027, 3, 1), Hm(21, 0));
    night.ExceptTime = 1;
    night.ExceptTimeBegin = Hm(22, 0);
    // The excluded window starts at 22:00 and ends at 6:00, so it wraps past midnight.
    night.ExceptTimeEnd = Hm(6, 0);
    cases.push_back({"hourly outside the night", night, D(2027, 3, 1), 1500, std::nullopt});
    // One weekday case for each shift direction, holidays excluded too; the view starts in
    // December 2026 so the 25 December holiday is met.
    for (const auto shift : {kShiftNextDay, kShiftPreviousDay}) {
        ScheduleRecord weekdays = CustomTask(1, "day(s)", D(2027, 1, 1), Hm(10, 0));
        weekdays.ExceptWeekends = 1;
        weekdays.ExceptHolidays = 1;
        weekdays.ShiftType = shift;
        cases.push_back({"daily on weekdays, " + std::string(shift), weekdays, D(2026, 12, 1), 1500,
                         std::nullopt});
    }
    // 4 January 2027 is the first Monday of the year, and the Day of Month holiday on 1 February
    // 2027, also a Monday, falls on one of the task's runs.
    ScheduleRecord firstMonday = TaskOf("Day of Month", D(2027, 1, 4), Hm(7, 30));
    firstMonday.Monday = 1;
    firstMonday.Every1st = 1;
    firstMonday.ExceptHolidays = 1;
    firstMonday.ShiftType = kShiftNextDay;
    cases.push_back(
        {"first Monday, not on holidays", firstMonday, D(2027, 1, 1), 300, std::nullopt});
    // Every second day since June 2026, so already missed when the view opens in 2027, excepted on
    // weekdays with a next-day shift.
    ScheduleRecord missed = CustomTask(2, "day(s)", D(2026, 6, 3), Hm(8, 0));
    missed.SkipIfMissed = 1;
    missed.ExceptWeekdays = 1;
    missed.ShiftType = kShiftNextDay;
    cases.push_back({"missed, on weekends only", missed, D(2027, 1, 1), 800, std::nullopt});
    ScheduleRecord linked = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    linked.ID = 7;
    linked.ExceptWeekends = 1;
    linked.ShiftType = kShiftNextDay;
    linked.SkipNextTime = 1;
    linked.ShiftedID = 8;
    ScheduleRecord pendingCopy = TaskOf("Once", D(2027, 1, 4), Hm(10, 0));
    pendingCopy.ID = 8;
    // The same linked task and stored copy as in StoredPendingCopyIsReplacedNotDoubled.
    cases.push_back({"with its stored copy", linked, D(2027, 1, 1), 400, pendingCopy});
    ScheduleRecord expiring = TaskOf("Monthly", D(2027, 1, 31), Hm(12, 0));
    // The June 2031 expiry ends the monthly task well short of the 1000 lines asked for.
    expiring.ExpiryDate = D(2031, 6, 1);
    cases.push_back({"monthly until it expires", expiring, D(2027, 1, 1), 1000, std::nullopt});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preview results[2];
        for (int way = 0; way < 2; ++way) {
            const auto store = RecordStore::createInMemory(programSchema());
            Table<HolidayRecord> holidays(*store);
            // Five holidays covering the Annual, Day of Month, Easter and Once types; 26 March
            // 2027 is Good Friday.
            for (const auto& [date, type] :
                 std::vector<std::pair<DayNumber, std::string>>{{D(2026, 12, 25), "Annual"},
                                                                {D(2027, 1, 1), "Annual"},
                                                                {D(2027, 2, 1), "Day of Month"},
                                                                {D(2027, 3, 26), "Easter"},
                                                                {D(2027, 5, 3), "Once"}}) {
                HolidayRecord holiday;
                holiday.HolidayDate = date;
                holiday.Holiday = "Holiday";
                holiday.HolidayType = type;
                holidays.add(holiday);
            }
            results[way] =
                way == 0
                    ? PreviewOccurrences(*store, c.task, c.after, Hm(12, 0), c.count, c.copy)
                    : replayThroughTheStore(*store, c.task, c.after, Hm(12, 0), c.count, c.copy);
        }
        // More than 20 preview lines keeps the comparison from passing on a trivially short list.
        EXPECT_GT(results[0].lines.size(), 20u);
        EXPECT_EQ(results[0].invalidUnits, results[1].invalidUnits);
        ASSERT_EQ(results[0].lines.size(), results[1].lines.size());
        for (std::size_t i = 0; i < results[0].lines.size(); ++i) {
            // ASSERT stops at the first differing line, so one mismatch does not flood the output.
            ASSERT_EQ(results[0].lines[i], results[1].lines[i]) << "line " << i;
        }
    }
}

} // namespace
} // namespace vt
