/*
 * Tests MessageWindowRules, the rules behind an open task message. Opening logs the message unless
 * the opener already did. Each tick() may repeat the alarm, and snooze stores a new one-time
 * "Display Message" task. The rules also add a To Do item, and offer e-mail only when a sender
 * callback is supplied. AlarmRepeat works out the next repeat and the end moment from a start date
 * and time, across midnight. MessageWindowServices bundles the store, settings, clock, dialogs,
 * log, sound, locale, user ID, a tasks-changed callback and the e-mail callback.
 */
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/message_window_rules.hpp"
#include "store/todo_record.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

class MessageWindowRulesTest : public test::DispatchFixture {
protected:
    // The callback counts each change to the task list. The empty last member means there is no
    // e-mail sender.
    MessageWindowServices windowServices{
        &store(), settings, clock, dialogs, log, sound, locale, userId, [this] { ++tasksChanged; },
        {}};
    TaskMessage message{"Lunch with Ann", "At the corner cafe", "/sounds/bell.wav"};
    int tasksChanged = 0;

    // The seconds after opening at which the alarm sounded again, over `seconds` seconds.
    std::vector<int> repeatsOver(MessageWindowRules& rules, int seconds) {
        // The clock moves one second before each tick, so entry n is n seconds after opening.
        std::vector<int> at;
        for (int second = 1; second <= seconds; ++second) {
            clock.advance(kOneSecond);
            if (rules.tick()) {
                at.push_back(second);
            }
        }
        return at;
    }
};

TEST_F(MessageWindowRulesTest, OpeningLogsTheMessageUnlessTheOpenerAlreadyDid) {
    MessageWindowRules logged(windowServices, message, OpeningLog::Log);
    MessageWindowRules quiet(windowServices, message, OpeningLog::Quiet);
    // Only the Log opener wrote an entry: the description and the alarm file. The local named
    // logged hides the fixture's logged(), so this-> is needed.
    EXPECT_EQ(this->logged(t::kMessageEvent),
              std::vector<std::string>{"Lunch with Ann /sounds/bell.wav"});
}

TEST_F(MessageWindowRulesTest, TheAlarmRepeatsEveryThirtySecondsForTwoMinutesThenStops) {
    settings.RepeatAlarmInterval = 30;
    settings.MaxAlarmTime = 2;
    MessageWindowRules rules(windowServices, message, OpeningLog::Quiet);
    // With one-second steps the repeats come 31 seconds apart. None follow 93, because a further
    // repeat would pass the two-minute maximum. Each play is recorded with a "file:" prefix.
    EXPECT_EQ(repeatsOver(rules, 300), (std::vector<int>{31, 62, 93}));
    EXPECT_FALSE(rules.alarm().active());
    EXPECT_EQ(sound.plays.size(), 3U);
    EXPECT_EQ(sound.plays[0], "file:/sounds/bell.wav");
}

TEST_F(MessageWindowRulesTest, WithoutAMaximumTheAlarmRepeatsUntilTheWindowCloses) {
    settings.RepeatAlarmInterval = 60;
    settings.MaxAlarmTime = 0;
    MessageWindowRules rules(windowServices, message, OpeningLog::Quiet);
    // Four repeats fit in 250 seconds, and with no maximum the alarm is still active.
    EXPECT_EQ(repeatsOver(rules, 250).size(), 4U);
    EXPECT_TRUE(rules.alarm().active());
}

TEST_F(MessageWindowRulesTest, AnIntervalOfZeroNeverRepeatsWhateverTheMaximum) {
    settings.RepeatAlarmInterval = 0;
    settings.MaxAlarmTime = 5;
    MessageWindowRules rules(windowServices, message, OpeningLog::Quiet);
    EXPECT_TRUE(repeatsOver(rules, 600).empty());
    EXPECT_TRUE(sound.plays.empty());
}

TEST_F(MessageWindowRulesTest, TheRepeatCarriesOverMidnight) {
    clock.set(clock.today(), Hm(23, 59, 50));
    const AlarmRepeat repeat(30, 1, clock.today(), clock.now());
    // A 30-second interval from 23:59:50 gives 00:00:20 tomorrow. The one-minute maximum ends at
    // 00:00:50 tomorrow.
    EXPECT_EQ(repeat.next().date, clock.today() + 1);
    EXPECT_EQ(repeat.next().time, Hm(0, 0, 20));
    EXPECT_EQ(repeat.end().date, clock.today() + 1);
    EXPECT_EQ(repeat.end().time, Hm(0, 0, 50));
}

TEST_F(MessageWindowRulesTest, SnoozeWithIntervalZeroBringsTheMessageBackInTenMinutes) {
    settings.SnoozeInterval = 0;
    MessageWindowRules rules(windowServices, message, OpeningLog::Quiet);
    // A SnoozeInterval of 0 means ten minutes: 10:00 now gives 10:10 today.
    const auto snoozed = rules.snooze();
    ASSERT_TRUE(snoozed);
    const auto stored = byId(snoozed->ID);
    EXPECT_EQ(stored.TaskType, "Display Message");
    EXPECT_EQ(stored.Category, "Snooze");
    EXPECT_EQ(stored.Description, "Lunch with Ann");
    EXPECT_EQ(stored.Message, "At the corner cafe");
    EXPECT_EQ(stored.ScheduleType, "Once");
    EXPECT_EQ(stored.Date, clock.today());
    EXPECT_EQ(stored.Time, Hm(10, 10));
    EXPECT_EQ(stored.SkipIfMissed, 1);
    EXPECT_EQ(stored.Alarm, 1);
    EXPECT_EQ(stored.AlarmFile, "/sounds/bell.wav");
    // ChangedBy comes from the fixture's user ID. The callback fires once for the new task.
    EXPECT_EQ(stored.ChangedBy, "tester");
    EXPECT_EQ(tasksChanged, 1);

    // The snoozed message comes back through the dispatcher.
    Dispatcher dispatcher(services());
    clock.setNow(Hm(10, 10));
    dispatcher.ScanDueTasks();
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].message.description, "Lunch with Ann");
}

TEST_F(MessageWindowRulesTest, SnoozeTakesItsIntervalInMinutesAcrossMidnight) {
    settings.SnoozeInterval = 15;
    clock.set(clock.today(), Hm(23, 50));
    message.alarmFile.clear();
    MessageWindowRules rules(windowServices, message, OpeningLog::Quiet);
    const auto snoozed = rules.snooze();
    ASSERT_TRUE(snoozed);
    // 15 minutes after 23:50 is 00:05 tomorrow. An empty alarm file stores Alarm as 0.
    EXPECT_EQ(snoozed->Date, clock.today() + 1);
    EXPECT_EQ(snoozed->Time, Hm(0, 5));
    EXPECT_EQ(snoozed->Alarm, 0);
}

TEST_F(MessageWindowRulesTest, ToDoAddsAnItemAndSaysSo) {
    MessageWindowRules rules(windowServices, message, OpeningLog::Quiet);
    EXPECT_TRUE(rules.addToDo());
    auto cursor = Table<TodoRecord>(store()).cursor("KEYTODO");
    const auto item = cursor.next();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ToDo, "Lunch with Ann");
    EXPECT_EQ(item->Notes, "At the corner cafe");
    EXPECT_EQ(item->Category, "General");
    EXPECT_EQ(item->Priority, 5);
    EXPECT_EQ(item->Done, 0);
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].title, "Saved");
    EXPECT_EQ(boxes[0].text, "Added to To Do List:\nLunch with Ann");
    EXPECT_EQ(boxes[1].title, "Status");
    EXPECT_EQ(boxes[1].text, "Added to To Do List");
}

TEST_F(MessageWindowRulesTest, EmailIsOfferedOnlyWhenSomethingCanSendIt) {
    MessageWindowRules without(windowServices, message, OpeningLog::Quiet);
    EXPECT_FALSE(without.canEmail());
    std::vector<TaskMessage> sent;
    windowServices.email = [&](const TaskMessage& shown) { sent.push_back(shown); };
    MessageWindowRules with(windowServices, message, OpeningLog::Quiet);
    ASSERT_TRUE(with.canEmail());
    // email() hands the shown message to the callback unchanged.
    with.email();
    EXPECT_EQ(sent, std::vector<TaskMessage>{message});
}

} // namespace
} // namespace vt
