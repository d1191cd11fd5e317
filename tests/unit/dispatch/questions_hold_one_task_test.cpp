// The Missed Task and Confirm Task questions never hold the scheduler: each opens without
// waiting and holds only its own task, which stays due (nothing written) until it is answered,
// while the scans go on with the others. Ending the program with a question open leaves the
// occurrence due. Errors of scheduled work are shown in boxes that do not wait either.

#include "dispatch/dispatch_texts.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

class QuestionsHoldOneTaskTest : public test::DispatchFixture {
protected:
    DayNumber today() const { return clock.today(); }

    // A task due now that asks before it runs, with an alarm.
    ScheduleRecord askingTask(std::string description) {
        auto task = DailyTask(std::move(description), today(), Hm(10, 0));
        task.UserSkip = 1;
        task.Alarm = 1;
        task.AlarmFile = "/sounds/ring.wav";
        return add(task);
    }

    // Scans as the heartbeat does over `seconds` seconds of the clock.
    void scanFor(Dispatcher& dispatcher, int seconds) {
        for (int second = 0; second < seconds; ++second) {
            dispatcher.ScanDueTasks();
            clock.setNow(clock.now() + kOneSecond);
        }
    }

    std::vector<std::string> shownDescriptions() const {
        std::vector<std::string> descriptions;
        for (const auto& shown : windows.shown) {
            descriptions.push_back(shown.message.description);
        }
        return descriptions;
    }
};

TEST_F(QuestionsHoldOneTaskTest, AnOpenQuestionHoldsItsTaskOnlyUntilItIsAnswered) {
    const auto asking = askingTask("Defragment");
    const auto other = add(DailyTask("Water the plants", today(), Hm(10, 0)));
    Dispatcher dispatcher(services());

    scanFor(dispatcher, 5);
    ASSERT_EQ(dialogs.questions().size(), 1U);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm Task");
    EXPECT_FALSE(dialogs.questions()[0].waited);
    EXPECT_EQ(shownDescriptions(), std::vector<std::string>{"Water the plants"})
        << "the other task ran while the question was open";
    EXPECT_EQ(byId(other.ID).Date, today() + 1);
    EXPECT_EQ(byId(asking.ID).Date, today()) << "still due, nothing written";
    EXPECT_TRUE(historyCopies(other.ID).size() == 1U && historyCopies(asking.ID).size() == 1U);
    EXPECT_TRUE(nextCheck.date == kNoDate && nextCheck.time == kNoTime)
        << "an open question is looked at on every tick";

    ASSERT_TRUE(dialogs.answerOpenQuestion(Answer::Yes));
    scanFor(dispatcher, 5);
    EXPECT_EQ(shownDescriptions(), (std::vector<std::string>{"Water the plants", "Defragment"}));
    EXPECT_EQ(byId(asking.ID).Date, today() + 1);
    EXPECT_EQ(dialogs.questions().size(), 1U) << "asked once";
    EXPECT_EQ(sound.plays, std::vector<std::string>{"file:/sounds/ring.wav"}) << "rung once";
    EXPECT_TRUE(dialogs.waitedFor().empty());
}

TEST_F(QuestionsHoldOneTaskTest, TheQuestionsOfSeveralTasksAreOpenTogetherAndAnsweredInAnyOrder) {
    const auto first = askingTask("Defragment");
    const auto second = askingTask("Archive mail");
    Dispatcher dispatcher(services());

    scanFor(dispatcher, 3);
    ASSERT_EQ(dialogs.openQuestions(), 2U);
    ASSERT_TRUE(dialogs.answerOpenQuestion(Answer::No)); // the first asked: Defragment
    scanFor(dispatcher, 3);
    EXPECT_EQ(logged(t::kTaskSkippedEvent), std::vector<std::string>{"Defragment"});
    ASSERT_EQ(historyCopies(first.ID).size(), 1U);
    EXPECT_EQ(byId(second.ID).Date, today()) << "its question is still open";

    ASSERT_TRUE(dialogs.answerOpenQuestion(Answer::Yes));
    scanFor(dispatcher, 3);
    EXPECT_EQ(shownDescriptions(), std::vector<std::string>{"Archive mail"});
    EXPECT_EQ(dialogs.questions().size(), 2U);
    EXPECT_EQ(logged(t::kTaskSkippedEvent).size(), 1U);
}

TEST_F(QuestionsHoldOneTaskTest, EndingTheProgramWithAQuestionOpenLeavesTheOccurrenceDue) {
    settings.SkipIfDaysPassed = 0;
    auto missed = DailyTask("Backup", today() - 3, Hm(10, 0));
    missed.TaskType = "Run Program";
    missed.Command = "backup.sh";
    missed.Warn = 1;
    const auto id = add(missed).ID;
    {
        Dispatcher dispatcher(services());
        scanFor(dispatcher, 3);
        ASSERT_EQ(dialogs.openQuestions(), 1U);
        EXPECT_EQ(dialogs.questions()[0].title, "Missed Task");
    } // the program ends: the question goes unanswered

    EXPECT_EQ(byId(id).Date, today() - 3);
    EXPECT_EQ(byId(id).LastRunDate, kNoDate);
    EXPECT_TRUE(historyCopies(id).empty());
    EXPECT_TRUE(logged(t::kMissedSkippedEvent).empty()) << "not declined";

    // The next run asks again, and the answer is acted on.
    dialogs.queueAnswer(Answer::No);
    Dispatcher restarted(services());
    scanFor(restarted, 2);
    EXPECT_EQ(logged(t::kMissedSkippedEvent), std::vector<std::string>{"Backup"});
    ASSERT_EQ(historyCopies(id).size(), 1U);
    EXPECT_EQ(historyCopies(id)[0].Description, "(Skipped) Backup");
}

TEST_F(QuestionsHoldOneTaskTest, ErrorsOfScheduledWorkAreShownWithoutWaiting) {
    // A program that cannot start, with no logging: the launcher shows the error.
    auto task = DailyTask("Report", today(), Hm(10, 0));
    task.TaskType = "Run Program";
    task.Command = "no-such-program";
    add(task);
    // A repetition the recurrence rules cannot use.
    auto broken = DailyTask("Broken units", today(), Hm(10, 0));
    broken.EveryType = "fortnights";
    add(broken);
    processes.shellError = start_errors::kFileNotFound;
    Dispatcher dispatcher(services());

    scanFor(dispatcher, 3);
    ASSERT_EQ(dialogs.messages().size(), 2U);
    EXPECT_EQ(dialogs.messages()[0].title, "Error Code 2");
    EXPECT_EQ(dialogs.messages()[1].title, "Invalid Units");
    EXPECT_TRUE(dialogs.waitedFor().empty());
}

} // namespace
} // namespace vt
