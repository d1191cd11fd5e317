/*
 * Drives TaskEditor through a full edit life against the shared fixture's database, config, fake
 * clock and fake dialogs. A test builds an editor from a request, calls open(), which reserves a
 * disabled row for inserts or loads the task, changes task() and calls the matching change
 * handlers, then ends with ok(), cancel() or a delete confirmation. ok() returns nothing when the
 * task is saved, or the field that still needs input; the fixture counts frame notifications in
 * changes and answers the system-lock prompt through unlockAsked and unlockGranted. Messages and
 * questions are checked through the fake dialog recorder.
 */
#include "core/calendar.hpp"
#include "platform/ini_file.hpp"
#include "schedule/task_editor.hpp"
#include "schedule/task_editor_texts.hpp"
#include "script/script_items.hpp"
#include "store/category_record.hpp"
#include "store/config_access.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/memory_config_store.hpp"
#include "support/schedule_fixtures.hpp"
#include "support/task_editor_fixture.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

namespace t = task_editor_texts;
using test::Hm;

class TaskEditorTest : public test::TaskEditorFixture {
protected:
    // Tuesday 1 June 2027, 10:00.
    TaskEditorTest() { clock.set(MakeDate(6, 1, 2027), Hm(10, 0)); }

    // The editor is returned by value and built on the fixture's shared services.
    TaskEditor editor(TaskEditorRequest request) { return TaskEditor(services(), request); }

    // Replaces the whole settings file in the database folder, then reloads the config so the
    // editor sees the new values.
    void writeIni(const std::string& text) {
        std::ofstream(database.folder() / "di98.INI") << text;
        config.reload();
    }

    // Adds a category row so a new task can pick it.
    void addCategory(const std::string& name) {
        CategoryRecord category;
        category.Category = name;
        Table<CategoryRecord>(database.store()).add(category);
    }

    // A saved weekly task with `items` script items; returns its ID.
    std::int32_t savedTask(int items = 0) {
        // A default new task needs a message before ok() succeeds; script items are then appended
        // under the saved ID with commands "step 1", "step 2" and so on.
        auto edit = editor({});
        EXPECT_EQ(edit.open(), EditorOpen::Ready);
        edit.task().Description = "Weekly report";
        edit.task().Message = "Write the weekly report";
        EXPECT_EQ(edit.ok(), std::nullopt);
        ScriptItems scripts(database.store());
        for (int i = 0; i < items; ++i) {
            ScriptingRecord item;
            item.ID = edit.task().ID;
            item.Action = "Comment";
            item.Command = "step " + std::to_string(i + 1);
            scripts.append(item);
        }
        return edit.task().ID;
    }

    // Keeps only the texts of recorded messages, in order.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& call : dialogs.messages()) {
            texts.push_back(call.text);
        }
        return texts;
    }
};

// The remembered category for "Run Program" is seeded in the config store, and an unrelated
// category exists too.
TEST_F(TaskEditorTest, NewTaskStartsFiveMinutesAheadOnWeekdaysWithTheRememberedCategory) {
    addCategory("Alpha");
    configStore.values["VTCATRun Program"] = "Backups";
    auto edit = editor({.primeTaskType = "Run Program"});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);

    const auto& task = edit.task();
    EXPECT_EQ(edit.mode(), EditorMode::ProgramWizard);
    EXPECT_EQ(edit.title(), "Start Program Wizard");
    EXPECT_EQ(task.TaskType, "Run Program");
    EXPECT_EQ(task.Date, MakeDate(6, 1, 2027));
    // 10:05 is five minutes after the clock's 10:00, on the same day.
    EXPECT_EQ(task.Time, Hm(10, 5));
    EXPECT_EQ(task.ScheduleType, "Day of Week");
    // A new task runs Monday to Friday, Sunday and Saturday left out.
    EXPECT_EQ((std::vector<int>{task.Sunday, task.Monday, task.Tuesday, task.Wednesday,
                                task.Thursday, task.Friday, task.Saturday}),
              (std::vector<int>{0, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(task.EveryLast, 1);
    EXPECT_EQ(task.Warn, 1);
    EXPECT_EQ(task.Every, 1);
    EXPECT_EQ(task.EveryType, "hour(s)");
    EXPECT_EQ(task.Category, "Backups");
    // categoryRemembered reports that the category came from the config, not from the category
    // list.
    EXPECT_TRUE(edit.categoryRemembered());
    EXPECT_EQ(task.Disabled, 0);
    // Opening asked for the system lock once.
    EXPECT_EQ(unlockAsked, 1);

    // The reservation is in the store, disabled until the edit completes.
    ASSERT_NE(task.ID, 0);
    // The reservation is written disabled while the editor holds the task enabled.
    EXPECT_EQ(stored(task.ID)->Disabled, 1);
}

// Zeta is added before Alpha, so picking Alpha shows the first category in name order, not in
// insertion order.
TEST_F(TaskEditorTest, NewTaskWithoutRememberedCategoryTakesTheFirstAndItsGivenDay) {
    addCategory("Zeta");
    addCategory("Alpha");
    clock.setNow(Hm(23, 58));
    // With no primed type the mode is Tabbed and the type is "Both".
    auto edit = editor({.dateToUse = MakeDate(7, 4, 2027)});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    EXPECT_EQ(edit.mode(), EditorMode::Tabbed);
    EXPECT_EQ(edit.task().TaskType, "Both");
    EXPECT_EQ(edit.task().Category, "Alpha");
    EXPECT_FALSE(edit.categoryRemembered());
    // Five minutes after 23:58 is the next day.
    EXPECT_EQ(edit.task().Date, MakeDate(7, 5, 2027));
    // 23:58 plus five minutes is 00:03 on 5 July, a day after the given 4 July.
    EXPECT_EQ(edit.task().Time, Hm(0, 3));
}

TEST_F(TaskEditorTest, TitleNamesTheRequestAndTheDescription) {
    const auto id = savedTask();
    struct Case {
        TaskEditorRequest request;
        std::string expected;
    };
    // The expected titles keep two spaces before the parenthesised description; each editor is
    // cancelled so no reservations pile up.
    for (const auto& [request, expected] : std::vector<Case>{
             {{.request = EditRequest::Change, .taskId = id}, "Edit Task  (Weekly report)"},
             {{.request = EditRequest::View, .taskId = id}, "View Edit Task  (Weekly report)"},
             {{.primeTaskType = "Display Message"}, "Display Message Wizard"},
             {{}, "New Task"}}) {
        auto edit = editor(request);
        ASSERT_EQ(edit.open(), EditorOpen::Ready);
        EXPECT_EQ(edit.title(), expected);
        edit.cancel();
    }
}

TEST_F(TaskEditorTest, FieldRulesOfTypeAndSchedule) {
    auto edit = editor({});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    auto& task = edit.task();

    task.TaskType = "None";
    // Choosing "None" sets a fixed time and hides the program controls while keeping the message
    // ones.
    edit.taskTypeChanged();
    EXPECT_EQ(task.Time, 8639500);
    EXPECT_FALSE(edit.typeControls().program);
    EXPECT_TRUE(edit.typeControls().message);

    task.ExpiryDate = MakeDate(12, 31, 2027);
    task.ExpiryTime = Hm(12, 0);
    task.ScheduleType = "Once";
    // A Once schedule clears any expiry and labels the interval "&Every...".
    edit.scheduleTypeChanged();
    EXPECT_EQ(task.ExpiryDate, kNoDate);
    EXPECT_EQ(task.ExpiryTime, kNoTime);
    EXPECT_EQ(edit.scheduleControls().intervalLabel, "&Every...");

    task.ScheduleType = "Monthly";
    task.MonthRepeat = "";
    edit.scheduleTypeChanged();
    // An empty MonthRepeat becomes "Once"; the offset is enabled only for a twice-monthly repeat.
    EXPECT_EQ(task.MonthRepeat, "Once");
    EXPECT_EQ(edit.scheduleControls().intervalLabel, "&Repeat (Per Month)");
    EXPECT_FALSE(edit.scheduleControls().offsetEnabled);
    task.MonthRepeat = "Twice - 15th, Last";
    edit.scheduleTypeChanged();
    EXPECT_EQ(task.MonthRepeat, "Twice - 15th, Last");
    EXPECT_TRUE(edit.scheduleControls().offsetEnabled);

    task.ScheduleType = "Day of Month";
    task.LastDayofMonth = 1;
    // No handler is called here: the controls are worked out from the task when read, and month
    // end turns off the weekday choice.
    EXPECT_FALSE(edit.scheduleControls().weekdaysEnabled);

    task.ScheduleType = "Custom";
    task.Every = 2;
    task.EveryType = "day(s)";
    // An interval in days keeps history; switching to hours sets NoHistory.
    edit.intervalChanged();
    EXPECT_EQ(task.NoHistory, 0);
    task.EveryType = "hour(s)";
    edit.intervalChanged();
    EXPECT_EQ(task.NoHistory, 1);
}

TEST_F(TaskEditorTest, DescriptionComesFromTheMessageOrTheCommandWhileBlank) {
    auto edit = editor({});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    auto& task = edit.task();
    task.Command = "xterm -e top";
    // While the description is blank the command fills it, with a "Program: " prefix.
    edit.commandChanged();
    EXPECT_EQ(task.Description, "Program: xterm -e top");
    task.Description = "";
    task.Message = std::string(50, 'm');
    // The message fills a blank description with its first 40 characters, here of 50.
    edit.messageChanged();
    EXPECT_EQ(task.Description, std::string(40, 'm'));
    task.Command = "other";
    // Once the description is set, a command change leaves it alone.
    edit.commandChanged();
    EXPECT_EQ(task.Description, std::string(40, 'm'));
}

TEST_F(TaskEditorTest, StartDatePresetsTheAdvanceWarningAndWarnsAboutAMismatch) {
    // Turns on advance warnings with the date preset on and the time preset off.
    writeIni("[Warning]\nActive=1\nDateWarning=1\nTimeWarning=0\n");
    auto edit = editor({});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    auto& task = edit.task();
    task.Date = MakeDate(6, 10, 2027); // a Thursday: fits Monday to Friday
    task.Time = Hm(9, 0);
    task.AdvanceWarned = 1;
    // Accepting 10 June at 09:00 presets the warning one day earlier at the same time and clears
    // AdvanceWarned.
    edit.startDateAccepted();
    EXPECT_EQ(task.AdvanceWarnDate, MakeDate(6, 9, 2027));
    EXPECT_EQ(task.AdvanceWarnTime, Hm(9, 0));
    EXPECT_EQ(task.AdvanceWarned, 0);
    EXPECT_TRUE(dialogs.messages().empty());

    task.Date = MakeDate(6, 12, 2027); // a Saturday
    // 12 June does not fit Monday to Friday; the mismatch is reported, but the date is kept.
    edit.startDateAccepted();
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Date given does not match schedule type."}));
    EXPECT_EQ(task.Date, MakeDate(6, 12, 2027));
}

TEST_F(TaskEditorTest, WarningLeadRollsIntoThePreviousDay) {
    // One hour before 00:30 on 10 June is 23:30 on 9 June; a lead of two days and no seconds lands
    // on 8 June.
    EXPECT_EQ(MomentBefore(MakeDate(6, 10, 2027), Hm(0, 30), 0, kOneHour).date,
              MakeDate(6, 9, 2027));
    EXPECT_EQ(MomentBefore(MakeDate(6, 10, 2027), Hm(0, 30), 0, kOneHour).time, Hm(23, 30));
    EXPECT_EQ(MomentBefore(MakeDate(6, 10, 2027), Hm(9, 0), 2, 0).date, MakeDate(6, 8, 2027));
}

TEST_F(TaskEditorTest, WarningAfterTheTaskAndExpiryBeforeItAreCleared) {
    auto edit = editor({});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    auto& task = edit.task();
    task.Date = MakeDate(6, 10, 2027);
    task.Time = Hm(9, 0);

    task.AdvanceWarnDate = MakeDate(6, 10, 2027);
    task.AdvanceWarnTime = Hm(8, 0);
    // 08:00 on the task's day is before 09:00, so the warning stands.
    EXPECT_TRUE(edit.checkAdvanceWarning());
    task.AdvanceWarnTime = Hm(9, 30);
    // 09:30 is after the task, so both warning fields are cleared and a message is shown.
    EXPECT_FALSE(edit.checkAdvanceWarning());
    EXPECT_EQ(task.AdvanceWarnDate, kNoDate);
    EXPECT_EQ(task.AdvanceWarnTime, kNoTime);

    task.ExpiryDate = MakeDate(6, 11, 2027);
    task.ExpiryTime = Hm(8, 0);
    // An expiry on 11 June is after the start; 9 June is before it, so it is cleared with a
    // message.
    EXPECT_TRUE(edit.checkExpiry());
    task.ExpiryDate = MakeDate(6, 9, 2027);
    EXPECT_FALSE(edit.checkExpiry());
    EXPECT_EQ(task.ExpiryDate, kNoDate);
    EXPECT_EQ(task.ExpiryTime, kNoTime);

    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Advanced Warning cannot be after scheduled task.",
                                        "End date and time must be after the start date and "
                                        "time."}));
}

TEST_F(TaskEditorTest, OkRequiresTheShownFieldsAndKeepsTheEditOpen) {
    struct Case {
        std::function<void(ScheduleRecord&)> change;
        EditorField field;
        std::string text;
    };
    // Each case makes one change that leaves a shown field empty, paired with the field ok() must
    // return and the message text.
    const std::vector<Case> cases{
        {[](ScheduleRecord& task) { task.Date = kNoDate; }, EditorField::Date,
         "Next Date to Perform Task must be entered."},
        {[](ScheduleRecord& task) { task.Time = kNoTime; }, EditorField::Time,
         "Next Time to Perform Task must be entered."},
        {[](ScheduleRecord& task) {
             task.ScheduleType = "Custom";
             task.Every = 0;
         },
         EditorField::Interval, "Repeat Task Every... must be entered."},
        {[](ScheduleRecord& task) { task.Alarm = 1; }, EditorField::AlarmFile,
         "WAV file to play as an alarm must be entered."},
        {[](ScheduleRecord& task) { task.TaskType = "Display Message"; }, EditorField::Message,
         "Message to display must be entered."},
    };
    // A fresh editor per case; ok() returns the field to focus, shows one "Missing Information"
    // message and leaves the edit open, so each is cancelled.
    for (const auto& [change, field, text] : cases) {
        dialogs.clearCalls();
        auto edit = editor({});
        ASSERT_EQ(edit.open(), EditorOpen::Ready);
        change(edit.task());
        EXPECT_EQ(edit.ok(), field) << text;
        ASSERT_EQ(dialogs.messages().size(), 1u) << text;
        EXPECT_EQ(dialogs.messages()[0].title, "Missing Information");
        EXPECT_EQ(dialogs.messages()[0].text, text);
        edit.cancel();
    }
    // A day-of-week task needs no interval, and a program-only task no message.
    auto edit = editor({.primeTaskType = "Run Program"});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    // A Day of Week schedule needs no interval, so Every 0 does not block the save.
    edit.task().Every = 0;
    EXPECT_EQ(edit.ok(), std::nullopt);
    // The empty command of a program task is stored as "N/A".
    EXPECT_EQ(stored(edit.task().ID)->Command, "N/A");
}

// The saved task is written enabled, stamped with the editing user, and the frame is told once.
TEST_F(TaskEditorTest, OkSavesEnabledAndTellsTheFrameButCancelLeavesNothingBehind) {
    auto saved = editor({});
    ASSERT_EQ(saved.open(), EditorOpen::Ready);
    saved.task().Message = "Stand up";
    ASSERT_EQ(saved.ok(), std::nullopt);
    const auto written = stored(saved.task().ID);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Disabled, 0);
    EXPECT_EQ(written->Message, "Stand up");
    EXPECT_EQ(written->ChangedBy, "jsmith");
    EXPECT_EQ(changes, 1);

    auto cancelled = editor({});
    ASSERT_EQ(cancelled.open(), EditorOpen::Ready);
    const auto id = cancelled.task().ID;
    ScriptingRecord item;
    item.ID = id;
    item.Action = "Comment";
    // An item appended to the reserved ID stands in for one added before the edit is cancelled.
    ScriptItems(database.store()).append(item); // added through the script button
    // Cancelling removes the reserved row and its script items without telling the frame, leaving
    // only the saved task.
    cancelled.cancel();
    EXPECT_FALSE(stored(id));
    EXPECT_TRUE(ScriptItems(database.store()).itemsOf(id).empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Table<ScheduleRecord>(database.store()).count(), 1);
}

TEST_F(TaskEditorTest, CompletedDisabledTaskIsReactivatedOnlyWhenDisabledIsCleared) {
    const auto id = savedTask();
    auto record = *stored(id);
    record.Completed = 1;
    record.Disabled = 1;
    // put overwrites the saved row so the task starts completed and disabled.
    Table<ScheduleRecord>(database.store()).put(record);

    auto kept = editor({.request = EditRequest::Change, .taskId = id});
    ASSERT_EQ(kept.open(), EditorOpen::Ready);
    // Saving it unchanged shows one Warning with the completed-and-disabled text and keeps
    // Completed.
    ASSERT_EQ(kept.ok(), std::nullopt);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Warning");
    EXPECT_EQ(dialogs.messages()[0].text, std::string(t::kCompletedAndDisabled));
    // The text must keep its carriage-return paragraph break as written.
    EXPECT_NE(dialogs.messages()[0].text.find("\"Disabled\" box.\r\rIf this"), std::string::npos);
    EXPECT_EQ(stored(id)->Completed, 1);

    auto reactivated = editor({.request = EditRequest::Change, .taskId = id});
    ASSERT_EQ(reactivated.open(), EditorOpen::Ready);
    // Clearing Disabled is what reactivates it: Completed and Disabled both become 0, with no
    // further message.
    reactivated.task().Disabled = 0;
    ASSERT_EQ(reactivated.ok(), std::nullopt);
    EXPECT_EQ(stored(id)->Completed, 0);
    EXPECT_EQ(stored(id)->Disabled, 0);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(TaskEditorTest, CopyTakesTheSourceFieldsAndScriptItemsUnderANewId) {
    const auto source = savedTask(2);
    // Copying from a source reserves a new ID and takes its fields and its two script items, in
    // order.
    auto copy = editor({.sourceId = source});
    ASSERT_EQ(copy.open(), EditorOpen::Ready);
    const auto id = copy.task().ID;
    EXPECT_NE(id, source);
    EXPECT_EQ(copy.task().Description, "Weekly report");
    EXPECT_EQ(copy.task().Message, "Write the weekly report");
    EXPECT_EQ(copy.title(), "New Task  (Weekly report)");
    const auto items = ScriptItems(database.store()).itemsOf(id);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Command, "step 2");

    ASSERT_EQ(copy.ok(), std::nullopt);
    // After the save the copy is its own FirstID, and the source still has both items.
    EXPECT_EQ(stored(id)->FirstID, id);
    EXPECT_EQ(ScriptItems(database.store()).itemsOf(source).size(), 2u);
}

TEST_F(TaskEditorTest, RescheduledOccurrenceIsOnceAndSkipsTheSourceNextTime) {
    const auto source = savedTask(1);
    // A primed "Reschedule" type with a source opens in Reschedule mode.
    auto special = editor({.primeTaskType = "Reschedule", .sourceId = source});
    ASSERT_EQ(special.open(), EditorOpen::Ready);
    EXPECT_EQ(special.mode(), EditorMode::Reschedule);
    special.task().Date = MakeDate(6, 12, 2027); // a Saturday: no warning here
    // A Saturday gives no schedule-mismatch warning in this mode.
    special.startDateAccepted();
    special.task().SkipNextTime = 1;
    ASSERT_EQ(special.ok(), std::nullopt);

    const auto written = *stored(special.task().ID);
    // Saved as Once with its skip cleared, while the source is set to skip next time; the source's
    // one script item is copied.
    EXPECT_EQ(written.ScheduleType, "Once");
    EXPECT_EQ(written.SkipNextTime, 0);
    EXPECT_EQ(written.Date, MakeDate(6, 12, 2027));
    EXPECT_EQ(stored(source)->SkipNextTime, 1);
    EXPECT_EQ(ScriptItems(database.store()).itemsOf(special.task().ID).size(), 1u);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TaskEditorTest, InternalErrorChecksOfCopiedIds) {
    // The first argument is the new ID and the second the original; zero counts as unassigned, and
    // equal IDs are an error.
    EXPECT_EQ(CopyIdProblem(5, 5), "Schedule IDs should not match.");
    EXPECT_EQ(CopyIdProblem(0, 5), "Unassigned new schedule ID.");
    EXPECT_EQ(CopyIdProblem(6, 0), "Unassigned original schedule ID.");
    EXPECT_EQ(CopyIdProblem(6, 5), std::nullopt);

    // Rescheduling without a source says so, and copies nobody's script items.
    auto special = editor({.primeTaskType = "Reschedule"});
    ASSERT_EQ(special.open(), EditorOpen::Ready);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Internal Error");
    EXPECT_EQ(dialogs.messages()[0].text, "Unassigned original schedule ID.");
}

TEST_F(TaskEditorTest, DeleteAsksThenRemovesTheTaskItsScriptAndItsPendingShiftedCopy) {
    const auto id = savedTask(2);
    // The shifted copy is linked to the task through ShiftedID before the delete.
    ScheduleRecord shifted = test::TaskOf("Once", MakeDate(6, 14, 2027), Hm(9, 0));
    Table<ScheduleRecord>(database.store()).add(shifted);
    auto record = *stored(id);
    record.ShiftedID = shifted.ID;
    Table<ScheduleRecord>(database.store()).put(record);
    const int changesBefore = changes;

    // Answering No: open() ends Closed with nothing deleted, after one confirm question naming the
    // description.
    dialogs.queueAnswer(Answer::No);
    auto declined = editor({.request = EditRequest::Delete, .taskId = id});
    EXPECT_EQ(declined.open(), EditorOpen::Closed);
    EXPECT_FALSE(declined.deleted());
    EXPECT_TRUE(stored(id));
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm Delete");
    EXPECT_EQ(dialogs.questions()[0].text, "Delete \"Weekly report\"?");

    // Answering Yes removes the task, its shifted copy and its script items, and tells the frame
    // once.
    dialogs.queueAnswer(Answer::Yes);
    auto confirmed = editor({.request = EditRequest::Delete, .taskId = id});
    EXPECT_EQ(confirmed.open(), EditorOpen::Closed);
    EXPECT_TRUE(confirmed.deleted());
    EXPECT_FALSE(stored(id));
    EXPECT_FALSE(stored(shifted.ID));
    EXPECT_TRUE(ScriptItems(database.store()).itemsOf(id).empty());
    EXPECT_EQ(changes, changesBefore + 1);
}

TEST_F(TaskEditorTest, SystemLockRefusalOpensNothing) {
    const auto id = savedTask();
    // With the system lock refused, Insert, Change and Delete all end Closed.
    unlockGranted = false;
    for (const auto request : {EditRequest::Insert, EditRequest::Change, EditRequest::Delete}) {
        auto edit = editor({.request = request, .taskId = id});
        EXPECT_EQ(edit.open(), EditorOpen::Closed);
    }
    EXPECT_TRUE(stored(id));
    // The refused insert left no reservation behind, so only the saved task remains.
    EXPECT_EQ(Table<ScheduleRecord>(database.store()).count(), 1);
    // Viewing needs no lock and opens read-only.
    auto view = editor({.request = EditRequest::View, .taskId = id});
    EXPECT_EQ(view.open(), EditorOpen::Ready);
    EXPECT_TRUE(view.readOnly());
}

TEST_F(TaskEditorTest, AlarmFileComesFromTheLastOneAndTheChoiceIsRemembered) {
    // The settings file gives the last alarm file and the default folder for choosing one.
    writeIni("[Settings]\nLastWAVFile=/sounds/ring.wav\n[Defaults]\nWAVPath=/sounds\n");
    auto edit = editor({});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    auto& task = edit.task();
    task.Alarm = 1;
    // Turning the alarm on fills the file from the last one used.
    edit.alarmChanged();
    EXPECT_EQ(task.AlarmFile, "/sounds/ring.wav");

    dialogs.queueOpenFile("/other/bell.wav");
    // The chooser starts in the WAVPath folder; the chosen file is set, its folder is written back
    // to the settings file and the file itself is remembered in the config store.
    EXPECT_TRUE(edit.browseAlarmFile());
    const auto chooser = dialogs.callsOf(test::DialogKind::ChooseOpenFile).at(0);
    EXPECT_EQ(chooser.title, "Select WAV File for Alarm");
    EXPECT_EQ(chooser.startFolder, "/sounds");
    EXPECT_EQ(task.AlarmFile, "/other/bell.wav");
    EXPECT_EQ(IniFile(database.folder() / "di98.INI").get("Defaults", "WAVPath"), "/other");
    EXPECT_EQ(configStore.values.at("LastWAVFile"), "/other/bell.wav");

    task.AlarmFile = "";
    // Accepting a blank alarm file puts back the last chosen one.
    edit.alarmFileAccepted();
    EXPECT_EQ(task.AlarmFile, "/other/bell.wav");
}

TEST_F(TaskEditorTest, ScriptOnlyForProgramTypesAndOffsetTips) {
    auto edit = editor({});
    ASSERT_EQ(edit.open(), EditorOpen::Ready);
    // Scripting is allowed for the program types "Run Program" and "Both".
    for (const std::string type : {"Run Program", "Both"}) {
        edit.task().TaskType = type;
        EXPECT_TRUE(edit.scriptAllowed()) << type;
    }
    edit.task().TaskType = "Display Message";
    // Refusing a message-only type shows one "Error" message; the tips come after it, so two
    // messages are recorded in all.
    EXPECT_FALSE(edit.scriptAllowed());
    edit.showOffsetTips();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(dialogs.messages()[0].text, "This schedule type does not support scripting.");
    EXPECT_EQ(dialogs.messages()[1].title, "Offset Tips");
    EXPECT_EQ(dialogs.messages()[1].text.rfind("\"Days to Offset\" allows you to shift", 0), 0u);
}

} // namespace
} // namespace vt
