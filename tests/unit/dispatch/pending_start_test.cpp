// A run committed as performed is recorded as a pending start in the same transaction, until
// its message, program or script has started. A run lost in between (the program ended while
// the message window was open, or crashed) is found at the next start-up: logged "Not started",
// its history copy marked, the script items of a task that went with it deleted, and the user
// told once.

#include "dispatch/dispatch_texts.hpp"
#include "dispatch/pending_starts.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

// Fixture over DispatchFixture's store, clock, fake windows and dialogs, log and user. Each test
// builds its own Dispatcher, so any onShow hook the test sets is already in place when PerformTask
// runs.
class PendingStartTest : public test::DispatchFixture {
protected:
    DayNumber today() const { return clock.today(); }

    // Walks the pending-start table through the KEYPENDID key until next() comes back empty. It
    // reads the store afresh on each call, so it can run inside an onShow hook and see the table
    // as it stands while the message shows.
    std::vector<PendingStartRecord> pendingStarts() {
        std::vector<PendingStartRecord> records;
        auto cursor = Table<PendingStartRecord>(store()).cursor("KEYPENDID");
        while (auto record = cursor.next()) {
            records.push_back(*record);
        }
        return records;
    }

    // Performs `id`, with the program ending (an exception) while its message window is open.
    void performAndEndWhileTheMessageShows(std::int32_t id) {
        // The throw leaves PerformTask after the occurrence was committed but before the work
        // started, which is the gap a pending start covers. The hook is cleared afterwards so
        // later performs in the same test show normally.
        windows.onShow = [](const TaskMessage&) { throw std::runtime_error("the program ends"); };
        Dispatcher dispatcher(services());
        EXPECT_THROW(dispatcher.PerformTask(byId(id)), std::runtime_error);
        windows.onShow = {};
    }

    // Recovers as the fixture's own user; AnotherUsersPendingStartsAreLeftToThem passes another
    // name directly.
    std::vector<PendingStartRecord> recover() {
        return RecoverPendingStarts(store(), log, dialogs, userId);
    }
};

TEST_F(PendingStartTest, TheRunIsPendingFromItsCommitUntilItsWorkHasStarted) {
    auto task = DailyTask("Both kinds", today(), Hm(10, 0));
    task.TaskType = "Both";
    task.Command = "tool.sh";
    processes.startableFiles = {"tool.sh"};
    const auto id = add(task).ID;
    std::vector<PendingStartRecord> seenWhileShowing;
    windows.onShow = [&](const TaskMessage&) { seenWhileShowing = pendingStarts(); };
    Dispatcher dispatcher(services());

    EXPECT_EQ(dispatcher.PerformTask(byId(id)), PerformOutcome::Performed);
    ASSERT_EQ(seenWhileShowing.size(), 1U);
    EXPECT_EQ(seenWhileShowing[0].TaskID, id);
    // MarkID ties the pending start to the history copy written in the same commit, which is the
    // copy recovery later marks "(Not started!)".
    EXPECT_EQ(seenWhileShowing[0].MarkID, historyCopies(id).at(0).ID);
    EXPECT_EQ(seenWhileShowing[0].UserName, "tester");
    EXPECT_TRUE(pendingStarts().empty()) << "cleared once the program started";
    // With the record gone, recovery finds nothing and tells nobody.
    EXPECT_TRUE(recover().empty());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(PendingStartTest, ARunLostBeforeItsStartIsLoggedMarkedAndToldOnceAtTheNextStart) {
    const auto id = add(DailyTask("Water the plants", today(), Hm(10, 0))).ID;
    performAndEndWhileTheMessageShows(id);
    ASSERT_EQ(pendingStarts().size(), 1U);
    EXPECT_EQ(byId(id).Date, today() + 1) << "the occurrence itself was committed";

    // Recovery logs kNotStartedEvent with the description and prefixes the history copy's
    // description. It also shows one message box listing the task, recorded as not waited for.
    const auto lost = recover();
    ASSERT_EQ(lost.size(), 1U);
    EXPECT_EQ(logged(t::kNotStartedEvent), std::vector<std::string>{"Water the plants"});
    ASSERT_EQ(historyCopies(id).size(), 1U);
    EXPECT_EQ(historyCopies(id)[0].Description, "(Not started!) Water the plants");
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Tasks Not Started");
    EXPECT_NE(dialogs.messages()[0].text.find("Water the plants"), std::string::npos);
    EXPECT_FALSE(dialogs.messages()[0].waited);

    // The first recovery removed the record, so a second start-up finds nothing and shows no
    // further message.
    EXPECT_TRUE(recover().empty()) << "told once";
    EXPECT_EQ(dialogs.messages().size(), 1U);
    EXPECT_TRUE(pendingStarts().empty());
}

TEST_F(PendingStartTest, AnotherUsersPendingStartsAreLeftToThem) {
    const auto id = add(DailyTask("Shared folder", today(), Hm(10, 0))).ID;
    performAndEndWhileTheMessageShows(id);
    // Records are matched on UserName. Recovering as another user returns nothing and leaves the
    // record in place, and the owner's own recovery then finds it.
    EXPECT_TRUE(RecoverPendingStarts(store(), log, dialogs, "someone else").empty());
    EXPECT_EQ(pendingStarts().size(), 1U);
    EXPECT_EQ(recover().size(), 1U);
}

TEST_F(PendingStartTest, TheScriptOfALostTaskWithoutHistoryIsDeletedAtTheNextStart) {
    auto task = DailyTask("Throwaway", today(), Hm(10, 0));
    // A Once task with NoHistory has its record deleted when performed, but its script items stay
    // for the script that was to be queued. Recovery is what deletes them after a lost run.
    task.ScheduleType = "Once";
    task.NoHistory = 1;
    const auto id = add(task).ID;
    addScriptItem(id, 1, "bye");
    performAndEndWhileTheMessageShows(id);
    EXPECT_TRUE(allTasks().empty());
    EXPECT_EQ(scriptItemsOf(id), 1) << "kept for the script that was to be queued";

    ASSERT_EQ(recover().size(), 1U);
    EXPECT_EQ(scriptItemsOf(id), 0);
    EXPECT_EQ(logged(t::kNotStartedEvent), std::vector<std::string>{"Throwaway"});
}

TEST_F(PendingStartTest, ASkippedTaskWithoutHistoryLosesItsScriptInTheSameTransaction) {
    auto task = DailyTask("Skipped throwaway", today(), Hm(10, 0));
    task.ScheduleType = "Once";
    task.NoHistory = 1;
    task.UserSkip = 1;
    const auto id = add(task).ID;
    addScriptItem(id, 1, "never");
    // The queued No answers the Confirm Task question that UserSkip raises, so the run is skipped
    // and nothing is left pending.
    dialogs.queueAnswer(Answer::No);
    Dispatcher dispatcher(services());

    EXPECT_EQ(dispatcher.PerformTask(byId(id)), PerformOutcome::Skipped);
    EXPECT_TRUE(allTasks().empty());
    EXPECT_EQ(scriptItemsOf(id), 0);
    EXPECT_TRUE(pendingStarts().empty()) << "nothing was to start";
}

} // namespace
} // namespace vt
