#include "core/calendar.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/occurrence_preview.hpp"
#include "store/holiday_record.hpp"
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

DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

PreviewLine at(DayNumber date, TimeOfDay time, PreviewMark mark = PreviewMark::None) {
    return {date, time, mark};
}

class OccurrencePreviewTest : public ::testing::Test {
protected:
    void addHoliday(DayNumber date) {
        HolidayRecord holiday;
        holiday.HolidayDate = date;
        holiday.Holiday = "Holiday";
        holiday.HolidayType = "Annual";
        Table<HolidayRecord>(database.store()).add(holiday);
    }

    Preview preview(const ScheduleRecord& task, DayNumber date, TimeOfDay time, int count) {
        return PreviewOccurrences(database.store(), task, date, time, count);
    }

    test::ProgramDatabase database;
};

TEST_F(OccurrencePreviewTest, MissedDailyTaskIsCaughtUpThenListedOnItsGrid) {
    const auto result =
        preview(CustomTask(1, "day(s)", D(2027, 3, 5), Hm(8, 0)), D(2027, 3, 10), Hm(10, 0), 3);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 3, 11), Hm(8, 0)), at(D(2027, 3, 12), Hm(8, 0)),
                                         at(D(2027, 3, 13), Hm(8, 0))}));
    EXPECT_FALSE(result.invalidUnits);
}

TEST_F(OccurrencePreviewTest, MissedTaskThatSkipsIfMissedMovesToTodaysOccurrence) {
    ScheduleRecord task = CustomTask(1, "day(s)", D(2027, 3, 5), Hm(8, 0));
    task.SkipIfMissed = 1;
    const auto result = preview(task, D(2027, 3, 10), Hm(10, 0), 2);
    EXPECT_EQ(result.lines,
              (std::vector{at(D(2027, 3, 10), Hm(8, 0)), at(D(2027, 3, 11), Hm(8, 0))}));
}

TEST_F(OccurrencePreviewTest, ExcludedSaturdaysAreSkippedAndCopiedToMonday) {
    ScheduleRecord task = CustomTask(1, "week(s)", D(2027, 1, 2), Hm(10, 0));
    task.ExceptWeekends = 1;
    task.ShiftType = kShiftNextDay;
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
    const auto result = preview(task, D(2027, 6, 1), Hm(12, 0), 2);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 12, 23), Hm(8, 0), PreviewMark::Once),
                                         at(D(2027, 12, 25), Hm(8, 0), PreviewMark::Skip)}));
}

TEST_F(OccurrencePreviewTest, HolidaysRollForwardAsThePreviewedDaysPass) {
    addHoliday(D(2027, 12, 25));
    ScheduleRecord task = TaskOf("Monthly", D(2027, 11, 25), Hm(9, 0));
    task.ExceptHolidays = 1;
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
    EXPECT_EQ(preview(expiring, D(2027, 2, 1), Hm(0, 0), 10).lines,
              (std::vector{at(D(2027, 3, 1), Hm(9, 0)), at(D(2027, 3, 2), Hm(9, 0)),
                           at(D(2027, 3, 3), Hm(9, 0))}));

    EXPECT_EQ(preview(TaskOf("Once", D(2027, 3, 1), Hm(9, 0)), D(2027, 2, 1), Hm(0, 0), 10).lines,
              (std::vector{at(D(2027, 3, 1), Hm(9, 0))}));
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
    const auto result =
        PreviewOccurrences(database.store(), task, D(2027, 1, 1), Hm(12, 0), 3, copy);
    EXPECT_EQ(result.lines, (std::vector{at(D(2027, 1, 2), Hm(10, 0), PreviewMark::Skip),
                                         at(D(2027, 1, 4), Hm(10, 0), PreviewMark::Once),
                                         at(D(2027, 1, 9), Hm(10, 0), PreviewMark::Skip)}));
}

TEST_F(OccurrencePreviewTest, UnknownUnitIsReported) {
    const auto result =
        preview(CustomTask(1, "eons", D(2027, 3, 1), Hm(9, 0)), D(2027, 3, 1), Hm(12, 0), 2);
    EXPECT_TRUE(result.invalidUnits);
    EXPECT_EQ(result.lines,
              (std::vector{at(D(2027, 3, 2), Hm(9, 0)), at(D(2027, 3, 3), Hm(9, 0))}));
}

} // namespace
} // namespace vt
