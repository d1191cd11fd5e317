/*
 * Tests Dispatcher::RemoveExpiredHistory, which returns true only when it removes or logs work and
 * runs at most once per day. It deletes completed history copies (disabled records) that are
 * HistoryExpires days old or older, and -1 removes every completed copy. Uncompleted disabled
 * records are removed only when RemoveUncompleted is on, and with SaveScripts the copy's script
 * items are deleted too. Annual holidays are rolled to the next year even when nothing expires. A
 * failed event-log trim is logged and kept as the status text until the next scan replaces it.
 */
#include "dispatch/dispatch_texts.hpp"
#include "store/holiday_record.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

class HistoryCleanupTest : public test::DispatchFixture {
protected:
    DayNumber today() const { return clock.today(); }

    // A history copy dated `daysAgo` days before today.
    std::int32_t historyCopy(std::string description, int daysAgo, bool completed = true) {
        auto copy = DailyTask(std::move(description), today() - daysAgo, Hm(10, 0));
        copy.Disabled = 1;
        copy.Completed = completed ? 1 : 0;
        return add(copy).ID;
    }

    std::vector<std::string> descriptions() {
        std::vector<std::string> result;
        for (const auto& task : allTasks()) {
            result.push_back(task.Description);
        }
        return result;
    }

    Dispatcher dispatcher{services()};
};

TEST_F(HistoryCleanupTest, MinusOneRemovesEveryCompletedRecordOnTheFirstRunOfTheDay) {
    settings.HistoryExpires = -1;
    settings.LogEvents = true;
    add(DailyTask("active", today(), Hm(12, 0)));
    historyCopy("yesterday", 1);
    historyCopy("last year", 365);
    historyCopy("disabled by hand", 3, false);

    // With -1 every completed copy goes regardless of age, while the uncompleted one stays.
    EXPECT_TRUE(dispatcher.RemoveExpiredHistory());
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"active", "disabled by hand"}));
    EXPECT_EQ(logged(t::kHistoryEvent),
              std::vector<std::string>{"Checked for tasks needing removal"});
    EXPECT_EQ(dispatcher.checkedHistory(), today());

    historyCopy("made later today", 0);
    // The day has already been checked, so the copy made since is kept until tomorrow.
    EXPECT_FALSE(dispatcher.RemoveExpiredHistory()) << "once a day";
    EXPECT_EQ(allTasks().size(), 3U);
    clock.advance(24 * kOneHour);
    // A day later the same-day copy, now one day old, is removed.
    EXPECT_TRUE(dispatcher.RemoveExpiredHistory());
    EXPECT_EQ(allTasks().size(), 2U);
}

TEST_F(HistoryCleanupTest, CopiesAreKeptForTheirDaysAndUncompletedOnesOnRequestOnly) {
    settings.HistoryExpires = 7;
    historyCopy("eight days", 8);
    historyCopy("seven days", 7);
    historyCopy("six days", 6);
    historyCopy("disabled long ago", 30, false);
    historyCopy("five days", 5);
    dispatcher.RemoveExpiredHistory();
    // Copies 7 and 8 days old are removed and the 6-day copy stays. The uncompleted copy stays at
    // any age without RemoveUncompleted.
    EXPECT_EQ(descriptions(),
              (std::vector<std::string>{"six days", "disabled long ago", "five days"}));

    settings.RemoveUncompleted = true;
    clock.advance(24 * kOneHour);
    dispatcher.RemoveExpiredHistory();
    // A day later the former six-day copy is 7 days old and goes, as does the uncompleted one. The
    // five-day copy is now 6 days old and stays.
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"five days"}));
}

TEST_F(HistoryCleanupTest, ScriptItemsOfRemovedCopiesGoWithThemWhenScriptsAreSaved) {
    settings.HistoryExpires = 1;
    settings.SaveScripts = true;
    const auto id = historyCopy("with script", 5);
    addScriptItem(id, 1, "x");
    dispatcher.RemoveExpiredHistory();
    EXPECT_TRUE(allTasks().empty());
    EXPECT_EQ(scriptItemsOf(id), 0);
}

TEST_F(HistoryCleanupTest, WithoutExpiryNothingIsRemovedButTheHolidaysStillRoll) {
    settings.HistoryExpires = 0;
    historyCopy("kept", 400);
    HolidayRecord christmas;
    christmas.Holiday = "Christmas Day";
    christmas.HolidayDate = MakeDate(12, 25, 1998);
    christmas.HolidayType = "Annual";
    Table<HolidayRecord>(store()).add(christmas);

    // Rolling the holiday alone does not make the call return true or write to the log.
    EXPECT_FALSE(dispatcher.RemoveExpiredHistory());
    EXPECT_EQ(allTasks().size(), 1U);
    auto cursor = Table<HolidayRecord>(store()).cursor("KEYHOLIDAYDATE");
    const auto rolled = cursor.next();
    ASSERT_TRUE(rolled);
    // The 1998 annual holiday date is moved on by one year.
    EXPECT_EQ(rolled->HolidayDate, MakeDate(12, 25, 1999));
    EXPECT_TRUE(logged(t::kHistoryEvent).empty());
}

TEST_F(HistoryCleanupTest, AFailedTrimIsLoggedAndShownUntilTheNextGoodScan) {
    settings.LogEvents = true;
    // 200 records of 182 bytes each. The 250 filler events exceed that, so a trim is attempted.
    settings.MaxLogSize = 200 * 182;
    for (int i = 0; i < 250; ++i) {
        log.LogEvent("Filler", std::to_string(i));
    }
    // The trimmed copy cannot be written: a folder stands where it would go.
    std::filesystem::create_directories(m_folder / "VT_LOG.LOG.trim" / "inside");

    dispatcher.RemoveExpiredHistory();
    EXPECT_EQ(logged(BackgroundFailures::kErrorEvent),
              std::vector<std::string>{
                  "The event log could not be trimmed: the reason is noted in DEBUG.INI"});
    EXPECT_EQ(dispatcher.statusText(),
              "The event log could not be trimmed: the reason is noted in DEBUG.INI");
    // A normal scan replaces the failure text with its own status.
    dispatcher.ScanDueTasks();
    EXPECT_EQ(dispatcher.statusText(), "No tasks pending");
}

} // namespace
} // namespace vt
