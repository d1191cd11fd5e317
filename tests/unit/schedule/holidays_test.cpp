/*
 * Tests how stored holidays are moved to their next date. RolledHoliday and EasterHolidayDate are
 * checked on single records, and DefaultHolidays on the built-in list for one year.
 * RollHolidaysForward and RollHolidays are checked against a test program database whose holiday
 * table is read back in key order. RollHolidays is shown to load the defaults only once, to record
 * that in the DEFHOL setting, and to keep nothing when that setting cannot be written.
 */
#include "core/calendar.hpp"
#include "schedule/easter.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/holidays.hpp"
#include "store/database_config_store.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "support/memory_config_store.hpp"
#include "support/schedule_fixtures.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

// Takes year, month, day in reading order and passes them to MakeDate, which wants month, day,
// year; D(2027, 6, 15) is 15 June 2027.
DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

// Builds a holiday record from its three fields, moving the strings in.
HolidayRecord holiday(std::string name, DayNumber date, std::string type) {
    HolidayRecord record;
    record.Holiday = std::move(name);
    record.HolidayDate = date;
    record.HolidayType = std::move(type);
    return record;
}

// Each test gets a fresh program database. The members are declared in the order they must be
// built, since store refers to database and holidays is built on store.
class HolidaysTest : public ::testing::Test {
protected:
    // Reads every holiday through the KEYHOLIDAYDATE cursor, so records come back in that key's
    // order; the Canada Day check below counts on the earliest date coming first.
    std::vector<HolidayRecord> all() {
        std::vector<HolidayRecord> records;
        auto cursor = holidays.cursor("KEYHOLIDAYDATE");
        while (auto record = cursor.next()) {
            records.push_back(*record);
        }
        return records;
    }

    test::ProgramDatabase database;
    RecordStore& store = database.store();
    Table<HolidayRecord> holidays{store};
};

TEST(RolledHolidayTest, EachTypeMovesToItsNextDate) {
    // Good Friday is two days before Easter Sunday.
    const DayNumber goodFriday2027 = EasterDate(2027) - 2;
    struct Case {
        std::string name;
        HolidayRecord holiday;
        DayNumber expected;
        std::string expectedType;
    };
    // For "Day of Month" the weekday and its seven-day block are kept: 22 May 2028 is the fourth
    // Monday (days 22 to 28), and in 2029 the fourth Monday is 28 May. An Annual 29 February runs
    // on to 1 March when the next year lacks that day, and an unknown type is rolled as Annual and
    // renamed so.
    for (const auto& c : std::vector<Case>{
             {"Monday in the fourth block", holiday("Memorial", D(2028, 5, 22), "Day of Month"),
              D(2029, 5, 28), "Day of Month"},
             {"Thursday in the fourth block",
              holiday("Thanksgiving (U.S.)", D(1998, 11, 26), "Day of Month"), D(1999, 11, 25),
              "Day of Month"},
             {"Monday in the second block",
              holiday("Thanksgiving", D(1998, 10, 12), "Day of Month"), D(1999, 10, 11),
              "Day of Month"},
             {"Good Friday", holiday("Good Friday", goodFriday2027, "Easter"), EasterDate(2028) - 2,
              "Easter"},
             {"annual", holiday("Canada Day", D(1999, 7, 1), "Annual"), D(2000, 7, 1), "Annual"},
             {"29 February runs on", holiday("Leap", D(2028, 2, 29), "Annual"), D(2029, 3, 1),
              "Annual"},
             {"an unknown type becomes annual", holiday("Odd", D(2027, 3, 3), "Sometimes"),
              D(2028, 3, 3), "Annual"},
         }) {
        const auto rolled = RolledHoliday(c.holiday);
        ASSERT_TRUE(rolled.has_value()) << c.name;
        EXPECT_EQ(rolled->HolidayDate, c.expected) << c.name;
        EXPECT_EQ(rolled->HolidayType, c.expectedType) << c.name;
        // Only the date and type may change; the name is carried over.
        EXPECT_EQ(rolled->Holiday, c.holiday.Holiday) << c.name;
    }
    // A "Once" holiday has no next date, so nothing is returned.
    EXPECT_FALSE(RolledHoliday(holiday("Party", D(2027, 3, 3), "Once")).has_value());
}

TEST(DefaultHolidaysTest, SeventeenHolidaysWithEasterOfTheYear) {
    const auto list = DefaultHolidays(2027);
    ASSERT_EQ(list.size(), 17u);
    const auto find = [&](const std::string& name) {
        return *std::find_if(list.begin(), list.end(),
                             [&](const HolidayRecord& h) { return h.Holiday == name; });
    };
    EXPECT_EQ(find("Christmas Day").HolidayDate, D(2027, 12, 25));
    // New Year's Day in the list for 2027 is dated 1 January 2028.
    EXPECT_EQ(find("New Year's Day").HolidayDate, D(2028, 1, 1));
    EXPECT_EQ(find("Labor Day/Labour Day)").HolidayType, "Day of Month");
    // Easter 2027 is 28 March; Palm Sunday is seven days before it, Good Friday two before, Easter
    // Monday one after.
    EXPECT_EQ(find("Easter").HolidayDate, D(2027, 3, 28));
    EXPECT_EQ(find("Palm Sunday").HolidayDate, D(2027, 3, 21));
    EXPECT_EQ(find("Good Friday").HolidayDate, D(2027, 3, 26));
    EXPECT_EQ(find("Easter Monday").HolidayDate, D(2027, 3, 29));
    // Exactly two defaults carry the date 11 November 1998.
    EXPECT_EQ(
        std::count_if(list.begin(), list.end(),
                      [](const HolidayRecord& h) { return h.HolidayDate == D(1998, 11, 11); }),
        2);
}

TEST_F(HolidaysTest, RollBringsEveryPastHolidayToTodayOrLaterAndDropsPastOnceHolidays) {
    const DayNumber today = D(2027, 6, 15);
    for (auto record :
         {holiday("Old annual", D(1999, 7, 1), "Annual"),
          holiday("Past once", D(2027, 6, 14), "Once"),
          holiday("Future once", D(2027, 6, 16), "Once"), holiday("Today", today, "Annual"),
          holiday("Easter", EasterDate(2020), "Easter"),
          holiday("Fourth Monday", D(1998, 5, 25), "Day of Month")}) {
        holidays.add(record);
    }
    // The first pass has work to do and returns a non-zero count; the pass at the end finds
    // nothing left and returns 0.
    EXPECT_GT(RollHolidaysForward(store, today), 0);
    const auto records = all();
    // Of the six records only the past Once holiday is removed; the future Once holiday stays.
    ASSERT_EQ(records.size(), 5u);
    for (const auto& record : records) {
        EXPECT_GE(record.HolidayDate, today) << record.Holiday;
        EXPECT_NE(record.Holiday, "Past once");
    }
    const auto named = [&](const std::string& name) {
        return *std::find_if(records.begin(), records.end(),
                             [&](const HolidayRecord& h) { return h.Holiday == name; });
    };
    // A record is rolled until it is not before today: 1 July 1999 ends on 1 July 2027, and a
    // record already on today stays put.
    EXPECT_EQ(named("Old annual").HolidayDate, D(2027, 7, 1));
    EXPECT_EQ(named("Today").HolidayDate, today);
    // Easter 2027 (28 March) is past by 15 June, so the record goes to Easter 2028; likewise the
    // fourth Monday of May 2027 (24 May) is past, giving 22 May 2028.
    EXPECT_EQ(named("Easter").HolidayDate, EasterDate(2028));
    EXPECT_EQ(named("Fourth Monday").HolidayDate, D(2028, 5, 22));
    EXPECT_EQ(RollHolidaysForward(store, today), 0);
}

TEST_F(HolidaysTest, DefaultHolidaysAreLoadedOnceAndRolledForward) {
    DatabaseConfigStore configStore(store);
    ConfigAccess config(configStore, database.folder() / "di98.INI");
    const DayNumber today = D(2027, 6, 15);

    // The first run loads the 17 defaults, sets DEFHOL to "Y" and rolls them, so Canada Day on 1
    // July becomes the earliest date.
    RollHolidays(store, config, today);
    EXPECT_EQ(config.GETCONFIG("DEFHOL"), "Y");
    auto records = all();
    ASSERT_EQ(records.size(), 17u);
    for (const auto& record : records) {
        EXPECT_GE(record.HolidayDate, today) << record.Holiday;
    }
    EXPECT_EQ(records.front().HolidayDate, D(2027, 7, 1)); // Canada Day, brought forward

    // Still 17 records 400 days later, so the defaults are not added again, and every one has been
    // rolled past the new day.
    RollHolidays(store, config, today + 400);
    records = all();
    EXPECT_EQ(records.size(), 17u);
    for (const auto& record : records) {
        EXPECT_GE(record.HolidayDate, today + 400) << record.Holiday;
    }
}

TEST_F(HolidaysTest, DefaultHolidaysAreNotKeptWhenTheSettingCannotBeWritten) {
    test::MemoryConfigStore configStore;
    configStore.failWrites = true;
    ConfigAccess config(configStore, database.folder() / "di98.INI");
    // The config write fails, so RollHolidays throws StoreError and leaves the holiday table
    // empty.
    EXPECT_THROW(RollHolidays(store, config, D(2027, 6, 15)), StoreError);
    EXPECT_EQ(holidays.count(), 0);
}

TEST(EasterHolidayDateTest, TypeEasterPlacesTheHolidayByItsName) {
    struct Case {
        std::string description;
        DayNumber date;
        DayNumber today;
        DayNumber expected;
    };
    const DayNumber easter2027 = D(2027, 3, 28);
    // Easter, Good Friday (two days before) and Easter Monday (one after) are placed by name,
    // ignoring case and trailing spaces, on the Easter on or after today, whatever their stored
    // date. Any other name is kept when it falls after Easter or at most 30 days before it, and
    // otherwise is moved onto Easter. Once Easter 2027 has passed, 16 April 2028 is used.
    for (const auto& c : std::vector<Case>{
             {"Easter", D(2027, 3, 20), D(2027, 1, 1), easter2027},
             {"easter  ", D(2027, 5, 20), D(2027, 1, 1), easter2027},
             {"Good Friday", D(2027, 3, 20), D(2027, 1, 1), easter2027 - 2},
             {"EASTER MONDAY", D(2026, 1, 1), D(2027, 1, 1), easter2027 + 1},
             {"Ascension", D(2027, 1, 1), D(2027, 1, 1), easter2027},      // far before Easter
             {"Ascension", D(2027, 5, 6), D(2027, 1, 1), D(2027, 5, 6)},   // after it: kept
             {"Ascension", D(2027, 2, 26), D(2027, 1, 1), D(2027, 2, 26)}, // 30 days before
             {"Ascension", D(2027, 2, 25), D(2027, 1, 1), easter2027},     // 31 days before
             {"Easter", D(2027, 3, 28), D(2027, 3, 28), easter2027},       // Easter is today
             {"Easter", D(2027, 3, 28), D(2027, 3, 29), D(2028, 4, 16)},   // past: next year's
         }) {
        EXPECT_EQ(EasterHolidayDate(c.description, c.date, c.today), c.expected)
            << c.description << " " << c.date;
    }
}

} // namespace
} // namespace vt
