// The birthday and anniversary wizard's rules: the primed task, the description and message
// composed per occasion and knowledge, the date in this or next year, the advance warning, the
// "Reminders" category added once, the required name, and the age the dispatcher shows.

#include "app/heartbeat.hpp"
#include "app/program_dispatch.hpp"
#include "app/program_heartbeat_work.hpp"
#include "dispatch/dispatcher.hpp"
#include "organiser/category_lists.hpp"
#include "schedule/birthday_wizard.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_folder_watch.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/recording_dispatch_windows.hpp"
#include "support/recording_sound.hpp"
#include "support/schedule_fixtures.hpp"
#include "support/task_editor_fixture.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vt {
namespace {

using test::Hm;

// Builds the wizard's answers for a celebrant born on 14 March 1962; each case can override the
// occasion and the knowledge of the date.
BirthdayAnswers Ann(std::string occasion = "Birthday", std::string knowledge = "Exact") {
    BirthdayAnswers answers;
    answers.name = "Ann";
    answers.occasion = std::move(occasion);
    answers.knowledge = std::move(knowledge);
    answers.date = MakeDate(3, 14, 1962);
    return answers;
}

// Runs the wizard's two steps in order: it primes the task with the clock's defaults, then
// composes it from the answers. Each test thus sees the task as the wizard leaves it for a chosen
// today.
ScheduleRecord Composed(const BirthdayAnswers& answers, DayNumber today) {
    ScheduleRecord task;
    test::FakeClock clock(today, Hm(12, 0));
    PrimeBirthdayTask(task, clock);
    ComposeBirthdayTask(task, answers, today);
    return task;
}

TEST(BirthdayWizard, PrimesAYearlyReminderAtSix) {
    // The 15:30 clock shows that priming takes only the date from the clock; the time is set to
    // 06:00 instead.
    test::FakeClock clock(MakeDate(6, 1, 2027), Hm(15, 30));
    ScheduleRecord task;
    PrimeBirthdayTask(task, clock);
    EXPECT_EQ(task.Date, clock.today());
    EXPECT_EQ(task.Time, Hm(6, 0));
    EXPECT_EQ(task.ScheduleType, "Yearly");
    EXPECT_EQ(task.EveryLast, 1);
    EXPECT_EQ(task.Warn, 1);
    EXPECT_EQ(task.TaskType, "Display Message");
    EXPECT_EQ(task.Every, 1);
    EXPECT_EQ(task.EveryType, "year(s)");
    EXPECT_EQ(task.Category, "Reminders");
}

struct ComposeCase {
    std::string occasion;
    std::string knowledge;
    std::string description;
    std::string message;
};

class ComposeByOccasion : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeByOccasion, DescriptionAndMessage) {
    const auto& c = GetParam();
    // Every case is composed with 1 June 2027 as today; only the occasion and knowledge vary.
    const auto task = Composed(Ann(c.occasion, c.knowledge), MakeDate(6, 1, 2027));
    EXPECT_EQ(task.Description, c.description);
    EXPECT_EQ(task.Message, c.message);
}

// With knowledge "Exact" the message ends in an AGE expression from the birth date to today, with
// an "Age: " prefix only for a birthday. With "Birthday" the message stops after the blank line
// and shows no age.
INSTANTIATE_TEST_SUITE_P(
    EveryOccasion, ComposeByOccasion,
    ::testing::Values(
        ComposeCase{"Birthday", "Exact", "Birthday: Ann",
                    "It's Ann's birthday today!\r\n\r\nAge: [= AGE(DATE(3,14,1962),TODAY())]"},
        ComposeCase{"Birthday", "Birthday", "Birthday: Ann", "It's Ann's birthday today!\r\n\r\n"},
        ComposeCase{"Anniversary", "Exact", "Anniversary: Ann",
                    "It's Ann's anniversary today!\r\n\r\n[= AGE(DATE(3,14,1962),TODAY())]"},
        ComposeCase{"Anniversary", "Birthday", "Anniversary: Ann",
                    "It's Ann's anniversary today!\r\n\r\n"},
        ComposeCase{"Other", "Exact", "Event: Ann",
                    "Ann is today!\r\n\r\n[= AGE(DATE(3,14,1962),TODAY())]"},
        ComposeCase{"Other", "Birthday", "Event: Ann", "Ann is today!\r\n\r\n"},
        // Any occasion that is neither Anniversary nor Other is a birthday.
        ComposeCase{"Wedding", "Exact", "Birthday: Ann",
                    "It's Ann's birthday today!\r\n\r\nAge: [= AGE(DATE(3,14,1962),TODAY())]"}));

TEST(BirthdayWizard, NameAndDescriptionAreCutToFortyBytes) {
    auto answers = Ann();
    answers.name = "Annabel Genevieve Montgomery-Featherstonehaugh";
    const auto task = Composed(answers, MakeDate(6, 1, 2027));
    // "Birthday: " plus the long name is cut to 40 bytes, so the description loses the tail of the
    // name.
    EXPECT_EQ(task.Description, "Birthday: Annabel Genevieve Montgomery-F");
    // The name itself holds at most 40 bytes.
    EXPECT_EQ(task.Message, "It's Annabel Genevieve Montgomery-Featherston's birthday "
                            "today!\r\n\r\nAge: [= AGE(DATE(3,14,1962),TODAY())]");
}

TEST(BirthdayWizard, FallsOnTheNextOccasionAtSixAndTodayCountsAsPassed) {
    // On 1 June 2027, 14 March has passed, so the date moves to 2028. On 14 March itself today
    // counts as passed and also gives 2028; only from a day earlier does 2027 remain.
    EXPECT_EQ(Composed(Ann(), MakeDate(6, 1, 2027)).Date, MakeDate(3, 14, 2028));
    EXPECT_EQ(Composed(Ann(), MakeDate(3, 14, 2027)).Date, MakeDate(3, 14, 2028));
    EXPECT_EQ(Composed(Ann(), MakeDate(3, 13, 2027)).Date, MakeDate(3, 14, 2027));
    EXPECT_EQ(Composed(Ann(), MakeDate(6, 1, 2027)).Time, Hm(6, 0));
}

TEST(BirthdayWizard, TwentyNinthOfFebruaryFallsOnFirstOfMarchInACommonYear) {
    auto answers = Ann();
    answers.date = MakeDate(2, 29, 1960);
    // From 1 June 2026 the next occasion is in 2027, a common year, so 29 February becomes 1
    // March. From 1 June 2027 the next one is in 2028, a leap year, which keeps 29 February.
    EXPECT_EQ(Composed(answers, MakeDate(6, 1, 2026)).Date, MakeDate(3, 1, 2027));
    EXPECT_EQ(Composed(answers, MakeDate(6, 1, 2027)).Date, MakeDate(2, 29, 2028));
    // The age expression still names the real 29 February birth date, not the shifted occasion.
    EXPECT_NE(Composed(answers, MakeDate(6, 1, 2027)).Message.find("DATE(2,29,1960)"),
              std::string::npos);
}

TEST(BirthdayWizard, AdvanceWarningOfSevenDaysAndOfNone) {
    auto answers = Ann();
    answers.advanceWarning = true;
    answers.daysInAdvance = 7;
    auto task = Composed(answers, MakeDate(6, 1, 2027));
    // Seven days before 14 March 2028 is 7 March 2028, and the warning uses the task's own 06:00.
    EXPECT_EQ(task.AdvanceWarnDate, MakeDate(3, 7, 2028));
    EXPECT_EQ(task.AdvanceWarnTime, Hm(6, 0));

    answers.daysInAdvance = 0;
    // A warning of zero days leaves no warning date at all, rather than one on the occasion
    // itself.
    EXPECT_EQ(Composed(answers, MakeDate(6, 1, 2027)).AdvanceWarnDate, kNoDate);

    // Turning the warning off and composing again leaves no warning behind.
    answers.advanceWarning = false;
    answers.daysInAdvance = 7;
    // The task still carries the seven-day warning from the first compose, so composing with the
    // warning off must clear both its date and its time.
    ComposeBirthdayTask(task, answers, MakeDate(6, 1, 2027));
    EXPECT_EQ(task.AdvanceWarnDate, kNoDate);
    EXPECT_EQ(task.AdvanceWarnTime, kNoTime);
}

TEST(BirthdayWizard, RemindersCategoryIsAddedOnce) {
    test::ProgramDatabase db;
    // The first call reports that it added the category, and the second that nothing was added.
    // The task category list then holds "Reminders" exactly once.
    EXPECT_TRUE(EnsureRemindersCategory(db.store()));
    EXPECT_FALSE(EnsureRemindersCategory(db.store()));
    EXPECT_EQ(CategoryNames(db.store(), CategoryList::Task),
              (std::vector<std::string>{"Reminders"}));
}

TEST(BirthdayWizard, NameIsRequired) {
    test::FakeDialogs dialogs;
    auto answers = Ann();
    EXPECT_TRUE(CheckBirthdayAnswers(answers, dialogs));
    answers.name = "   ";
    // A name of only spaces counts as empty.
    EXPECT_FALSE(CheckBirthdayAnswers(answers, dialogs));
    // The valid answers raised no message, so the single message here comes from the blank name.
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(dialogs.messages()[0].text, "Birthday celebrant's name must be entered.");
}

// The composed age expression is expanded when the dispatcher shows the birthday message.
TEST(BirthdayWizard, TheDispatcherShowsTheAge) {
    // Builds a whole runtime over fakes, so that one heartbeat tick drives the real dispatcher as
    // the running program would.
    test::TempFolder folder;
    test::FakeClock clock{MakeDate(3, 13, 2027), Hm(12, 0)};
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;
    Runtime runtime{PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path()};
    RecordStore::createFile(folder / "VT97.TPS", programSchema());
    runtime.store = RecordStore::open(folder / "VT97.TPS", programSchema());
    // With UseVTMsg off, the test expects the shown message to reach the recording dispatch
    // windows.
    runtime.editableSettings().UseVTMsg = false;
    test::RecordingDispatchWindows windows;
    test::RecordingSound sound;
    Dispatcher dispatcher{DispatchServicesOf(runtime, windows, sound)};
    ProgramHeartbeatWork work{runtime, &dispatcher};
    test::FakeFolderWatch watch;
    Heartbeat heartbeat{runtime, work, &watch};

    // Composed on 13 March 2027, one day before the occasion, the task falls on 14 March of the
    // same year.
    auto task = Composed(Ann(), clock.today());
    ASSERT_EQ(task.Date, MakeDate(3, 14, 2027));
    Table<ScheduleRecord>(*runtime.store).add(task);
    // Setting the clock to the task's own date at 06:00 makes the task due at the next tick.
    clock.set(task.Date, Hm(6, 0));
    heartbeat.Tick();
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].message.description, "Birthday: Ann");
    // The AGE expression is expanded for the tick's date: from 14 March 1962 to 14 March 2027 is
    // 65 years.
    EXPECT_EQ(windows.shown[0].message.text, "It's Ann's birthday today!\r\n\r\nAge: 65 years");
}

} // namespace
} // namespace vt

namespace vt {
namespace {

// Reuses the task editor fixture, which supplies the services, clock, database, dialogs, a change
// counter and helpers that read stored tasks back.
class BirthdayWizardFlow : public test::TaskEditorFixture {};

TEST_F(BirthdayWizardFlow, FinishStoresTheComposedTask) {
    TaskEditor editor(services(), BirthdayWizardRequest());
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    // Starting primes the editor's task and ensures the Reminders category exists, so the task
    // belongs to it before any answer is given.
    StartBirthdayTask(editor, clock, database.store());
    EXPECT_EQ(editor.task().Category, "Reminders");
    auto answers = Ann();
    answers.name.clear();
    // A missing name stops the finish before anything is written, so the change count stays 0.
    EXPECT_EQ(FinishBirthdayTask(editor, answers, dialogs).outcome, BirthdayFinish::NameMissing);
    EXPECT_EQ(changes, 0);

    answers = Ann();
    // The answers are composed into the editor's task before finishing; the stored record below
    // carries that composition, with its yearly 06:00 date.
    ComposeBirthdayTask(editor.task(), answers, clock.today());
    EXPECT_EQ(FinishBirthdayTask(editor, answers, dialogs).outcome, BirthdayFinish::Saved);
    const auto task = stored(editor.task().ID);
    ASSERT_TRUE(task.has_value());
    EXPECT_NE(task->ID, 0);
    EXPECT_EQ(task->Description, "Birthday: Ann");
    EXPECT_EQ(task->ScheduleType, "Yearly");
    EXPECT_EQ(task->Date, MakeDate(3, 14, 2028));
    EXPECT_EQ(task->Time, Hm(6, 0));
    EXPECT_EQ(task->Category, "Reminders");
    EXPECT_EQ(task->Disabled, 0);
    EXPECT_EQ(task->ChangedBy, "jsmith");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(taskCount(), 1);

    // A second run adds no second "Reminders".
    TaskEditor second(services(), BirthdayWizardRequest());
    ASSERT_EQ(second.open(), EditorOpen::Ready);
    // Starting again while "Reminders" already exists must not add it a second time, and
    // cancelling stores no second task.
    StartBirthdayTask(second, clock, database.store());
    second.cancel();
    EXPECT_EQ(CategoryNames(database.store(), CategoryList::Task),
              (std::vector<std::string>{"Reminders"}));
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(BirthdayWizardFlow, AnAlarmWithoutAFileKeepsTheWizardOpen) {
    TaskEditor editor(services(), BirthdayWizardRequest());
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    StartBirthdayTask(editor, clock, database.store());
    ComposeBirthdayTask(editor.task(), Ann(), clock.today());
    // An alarm switched on with no alarm file leaves the finish Incomplete. The result names the
    // AlarmFile field, and nothing is saved.
    editor.task().Alarm = 1;
    const auto result = FinishBirthdayTask(editor, Ann(), dialogs);
    EXPECT_EQ(result.outcome, BirthdayFinish::Incomplete);
    EXPECT_EQ(result.field, EditorField::AlarmFile);
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace vt
