// The script wizard, the birthday wizard and "reschedule all tasks" driven through their widgets
// on a real database: each filled in, finished, and its tasks read back from the store. Leaves
// pictures of the two wizards (script_wizard.png, birthday_wizard.png) in the build folder.

#include "app/runtime.hpp"
#include "app/task_edit_services.hpp"
#include "core/calendar.hpp"
#include "linux/modal_driver.hpp"
#include "linux/pictures.hpp"
#include "linux/window_test_desktop.hpp"
#include "organiser/category_lists.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/memory_config_store.hpp"
#include "support/recording_sound.hpp"
#include "support/schedule_fixtures.hpp"
#include "support/temp_folder.hpp"
#include "ui/birthday_wizard_window.hpp"
#include "ui/reschedule_all_window.hpp"
#include "ui/script_list.hpp"
#include "ui/script_wizard_window.hpp"
#include "ui/wizard_fields.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace vt {
namespace {

using test::Hm;

// Each test gets its own database, configuration folder and fake desktop, dated June 1, 2027 at
// 10:00 and signed in as "ada". Message boxes the test did not script take their default answer
// instead of failing the test.
class WizardWindowsTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    WizardWindowsTest()
        : WindowTestDesktop(MakeDate(6, 1, 2027), Hm(10, 0), "ada",
                            test::WhenUnscripted::UseDefault) {
        // shownDate and ShownTime format through runtime.dateStyle(), so the text typed into the
        // date fields follows this setting.
        runtime.editableSettings().DateFormat = "d2"; // mm/dd/yyyy
        // The returned connection is stored in a member, so it is held for as long as the fixture
        // lives.
        frameConnection = runtime.frame.connectFrame(
            {.endProgram = nullptr, .tasksChanged = [this] { ++changes; }});
    }

    // Walks a cursor over the KEYID index until next() yields nothing, so the tasks come back in
    // key order. An empty store gives an empty vector.
    std::vector<ScheduleRecord> allTasks() {
        std::vector<ScheduleRecord> tasks;
        auto cursor = Table<ScheduleRecord>(*runtime.store).cursor("KEYID");
        while (auto task = cursor.next()) {
            tasks.push_back(*task);
        }
        return tasks;
    }

    // findChild searches the whole widget tree by object name. A missing child records a non-fatal
    // failure that names it, and the pointer is still returned.
    template <class W> static W* child(QWidget& parent, const char* name) {
        auto* found = parent.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Formats a day the way the window's date fields show it, so the text typed in and the text
    // expected both follow the fixture's "d2" style.
    QString shownDate(DayNumber date) { return ShownDate(date, runtime.dateStyle()); }

    // Counts "tasks changed" notifications, whether they come through the frame connection or
    // through a callback handed to a window. Each test checks that an action raised exactly the
    // expected number.
    int changes = 0;
    FrameLink::Connection frameConnection;
};

TEST_F(WizardWindowsTest, ScriptWizardStoresAScriptTaskAndOpensItsScriptList) {
    // The editor must have opened Ready before StartScriptTask and the window may work on its
    // task.
    TaskEditor editor(TaskEditorServicesOf(runtime), ScriptWizardRequest(EditRequest::Insert, 0));
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    StartScriptTask(editor, HotKeyMode::No, {}, clock, *runtime.store);
    std::vector<std::int32_t> opened;
    // The last two arguments are the change notifier and the script-list opener; the opener
    // records each task ID it is asked to open.
    ScriptWizardWindow window(
        editor, HotKeyMode::No, ScheduleWindowContext::of(runtime),
        TaskCompletionContextOf(runtime), [this] { ++changes; },
        [&opened](std::int32_t id) { opened.push_back(id); });

    EXPECT_EQ(window.windowTitle(), "New Script Task Wizard");
    EXPECT_EQ(window.control<QLineEdit>("date")->text(), shownDate(clock.today()));
    EXPECT_EQ(window.control<QComboBox>("scheduleType")->currentText(), "Day of Week");
    EXPECT_TRUE(window.control<QCheckBox>("Saturday")->isChecked());
    EXPECT_EQ(window.control<QComboBox>("category")->currentText(), "General");
    // The "every" spin box is enabled only while the schedule type is "Every...", as the next two
    // steps show.
    EXPECT_FALSE(window.control<QWidget>("every")->isEnabled());

    window.control<QLineEdit>("description")->setText("Tidy the downloads");
    window.control<QComboBox>("scheduleType")->setCurrentText("Every...");
    EXPECT_TRUE(window.control<QWidget>("every")->isEnabled());
    window.control<QSpinBox>("every")->setValue(2);
    window.control<QComboBox>("everyType")->setCurrentText("day(s)");
    window.show();
    test::LeavePicture(window, "script_wizard.png");
    // Clicking ok is expected to do three things: store the task, pass its ID to the opener once
    // and raise one change.
    window.control<QPushButton>("ok")->click();

    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], editor.task().ID);
    const auto task = storedTask(editor.task().ID);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->Description, "Tidy the downloads");
    // The "Every..." choice is stored as the schedule type "Custom".
    EXPECT_EQ(task->ScheduleType, "Custom");
    EXPECT_EQ(task->Every, 2);
    EXPECT_EQ(task->EveryType, "day(s)");
    EXPECT_EQ(task->Command, "N/A");
    EXPECT_EQ(task->TaskType, "Run Program");
    EXPECT_EQ(task->Disabled, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(allTasks().size(), 1U);
}

TEST_F(WizardWindowsTest, ScriptWizardInHotKeyModeMakesTheHoldersScriptList) {
    std::unique_ptr<test::ModalDriver> listDriver;
    bool listShown = false;
    // ScriptWizard runs its wizard modally, so the checks run from the ModalDriver callback while
    // the wizard is shown.
    test::ModalDriver driver([&](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "New Script Task Wizard");
        EXPECT_EQ(wizard.findChild<QWidget*>(QStringLiteral("date")), nullptr)
            << "a hot key's holder has no schedule";
        EXPECT_EQ(child<QLineEdit>(wizard, "description")->text(), "Hot Key Ctrl-Alt-F5");
        // The script list opens modally once the holder is saved.
        listDriver = std::make_unique<test::ModalDriver>([&](QWidget& list) {
            // Records whether the opened window is a ScriptList before closing it, so the result
            // can be checked after ScriptWizard returns.
            listShown = dynamic_cast<ScriptList*>(&list) != nullptr;
            list.close();
        });
        // The list driver is created just before this click, because saving opens the script list
        // modally from inside the click.
        child<QPushButton>(wizard, "ok")->click();
    });
    // With no parent widget; the key name "Ctrl-Alt-F5" reappears in the holder's description.
    EXPECT_TRUE(
        ScriptWizard(nullptr, runtime, EditRequest::Insert, 0, HotKeyMode::Yes, "Ctrl-Alt-F5"));
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(listShown);
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_EQ(tasks[0].Category, "Hot Key");
    // A hot key's holder is stored under "Hot Key" with no date, since its wizard has no schedule
    // page.
    EXPECT_EQ(tasks[0].Date, kNoDate);
    EXPECT_EQ(tasks[0].Disabled, 0);
    // Saving the holder does not add "General" to the task category list.
    EXPECT_FALSE(HasCategory(*runtime.store, CategoryList::Task, "General"));
}

TEST_F(WizardWindowsTest, CancelledScriptWizardLeavesNoTask) {
    test::ModalDriver driver(
        [&](QWidget& wizard) { child<QPushButton>(wizard, "cancel")->click(); });
    // A cancelled wizard returns false, stores nothing and raises no change.
    EXPECT_FALSE(ScriptWizard(nullptr, runtime, EditRequest::Insert, 0, HotKeyMode::No));
    EXPECT_TRUE(allTasks().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(WizardWindowsTest, BirthdayWizardComposesOnNextAndStoresOnFinish) {
    test::ModalDriver driver([&](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Birthday/Anniversary Wizard");
        EXPECT_TRUE(child<QRadioButton>(wizard, "exact")->isChecked());
        EXPECT_FALSE(child<QSpinBox>(wizard, "daysInAdvance")->isEnabled());
        // The birth date, March 14, 1962, is typed in the fixture's display style.
        child<QLineEdit>(wizard, "date")->setText(shownDate(MakeDate(3, 14, 1962)));
        child<QCheckBox>(wizard, "advanceWarning")->setChecked(true);
        child<QSpinBox>(wizard, "daysInAdvance")->setValue(7);
        // Next composes the second page from the first one; with no name yet, the description is
        // only "Birthday:".
        child<QPushButton>(wizard, "next")->click();
        EXPECT_EQ(child<QLineEdit>(wizard, "description")->text(), "Birthday:");
        // The alarm file field stays disabled until the alarm box is checked, as the next test
        // shows.
        EXPECT_FALSE(child<QLineEdit>(wizard, "alarmFile")->isEnabled());

        // Finishing without a name goes back to the first page.
        child<QPushButton>(wizard, "finish")->click();
        // The fake dialogs record the warning, so it can be read back here.
        ASSERT_EQ(dialogs.messages().size(), 1U);
        EXPECT_EQ(dialogs.messages()[0].text, "Birthday celebrant's name must be entered.");
        // An enabled "next" button shows the wizard is back on the first page.
        EXPECT_TRUE(child<QPushButton>(wizard, "next")->isEnabled());

        child<QLineEdit>(wizard, "name")->setText("Ann");
        child<QPushButton>(wizard, "next")->click();
        EXPECT_EQ(child<QLineEdit>(wizard, "description")->text(), "Birthday: Ann");
        // The widget holds plain "\n" line breaks; the stored message is expected with "\r\n"
        // instead.
        EXPECT_EQ(child<QPlainTextEdit>(wizard, "message")->toPlainText(),
                  "It's Ann's birthday today!\n\nAge: [= AGE(DATE(3,14,1962),TODAY())]");
        test::LeavePicture(wizard, "birthday_wizard.png");
        // The composed description can be overwritten before finishing, and the edited text is
        // what gets stored.
        child<QLineEdit>(wizard, "description")->setText("Ann's birthday");
        child<QPushButton>(wizard, "finish")->click();
    });
    EXPECT_TRUE(NewBirthdays(nullptr, runtime));
    EXPECT_TRUE(driver.ran());
    const auto tasks = allTasks();
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_EQ(tasks[0].Description, "Ann's birthday");
    EXPECT_EQ(tasks[0].Message,
              "It's Ann's birthday today!\r\n\r\nAge: [= AGE(DATE(3,14,1962),TODAY())]");
    EXPECT_EQ(tasks[0].ScheduleType, "Yearly");
    // Today is June 1, 2027, so March 14, 2027 has already passed and the next anniversary is
    // March 14, 2028.
    EXPECT_EQ(tasks[0].Date, MakeDate(3, 14, 2028));
    EXPECT_EQ(tasks[0].Time, Hm(6, 0));
    // Seven days in advance of March 14, 2028 gives March 7, 2028.
    EXPECT_EQ(tasks[0].AdvanceWarnDate, MakeDate(3, 7, 2028));
    EXPECT_EQ(tasks[0].Category, "Reminders");
    EXPECT_EQ(tasks[0].Disabled, 0);
    EXPECT_EQ(changes, 1);
    // Finishing adds the "Reminders" category to the task category list.
    EXPECT_TRUE(HasCategory(*runtime.store, CategoryList::Task, "Reminders"));
}

TEST_F(WizardWindowsTest, BirthdayWizardAlarmFillsFromTheLastFileAndCancelLeavesNoTask) {
    // This is the same di98.INI path that the fixture handed to ConfigAccess.
    std::ofstream(folder / "di98.INI") << "[Settings]\nLastWAVFile=/usr/share/sounds/bell.wav\n";
    // ConfigAccess was made in the fixture constructor, so it must reload to see the file written
    // here.
    runtime.config->reload();
    test::ModalDriver driver([&](QWidget& wizard) {
        child<QLineEdit>(wizard, "name")->setText("Bob");
        child<QPushButton>(wizard, "next")->click();
        child<QCheckBox>(wizard, "alarm")->setChecked(true);
        EXPECT_TRUE(child<QLineEdit>(wizard, "alarmFile")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(wizard, "alarmFile")->text(), "/usr/share/sounds/bell.wav");
        child<QPushButton>(wizard, "cancel")->click();
    });
    // Cancelling from the second page returns false and leaves the store empty.
    EXPECT_FALSE(NewBirthdays(nullptr, runtime));
    EXPECT_TRUE(allTasks().empty());
}

TEST_F(WizardWindowsTest, RescheduleAllTasksMovesEveryTaskToTheChosenMoment) {
    Table<ScheduleRecord> schedule(*runtime.store);
    // Two tasks that repeat every day, both dated today, at 7:00 and at 9:00.
    auto early = test::CustomTask(1, "day(s)", clock.today(), Hm(7, 0));
    auto late = test::CustomTask(1, "day(s)", clock.today(), Hm(9, 0));
    schedule.add(early);
    schedule.add(late);
    const DayNumber tomorrow = clock.today() + 1;

    test::ModalDriver driver([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Reschedule All Tasks");
        // It starts one minute from now.
        EXPECT_EQ(child<QLineEdit>(dialog, "date")->text(), shownDate(clock.today()));
        // The default moment is one minute after the fixture's 10:00, which is 10:01 today.
        EXPECT_EQ(child<QLineEdit>(dialog, "time")->text(),
                  ShownTime(Hm(10, 1), runtime.dateStyle()));
        child<QLineEdit>(dialog, "date")->setText(shownDate(tomorrow));
        child<QLineEdit>(dialog, "time")->setText("08:00");
        child<QPushButton>(dialog, "ok")->click();
    });
    EXPECT_TRUE(RescheduleAllTasks(nullptr, runtime));
    EXPECT_TRUE(driver.ran());
    // The expected dates keep each task's time of day. 7:00 tomorrow is before 8:00, so the early
    // task moves to the day after tomorrow. The late task's 9:00 tomorrow is after 8:00, so it
    // stays on tomorrow.
    EXPECT_EQ(storedTask(early.ID)->Date, tomorrow + 1);
    EXPECT_EQ(storedTask(late.ID)->Date, tomorrow);
    // The chosen moment is also kept on the runtime.
    EXPECT_EQ(runtime.rescheduleAllMoment.date, tomorrow);
    EXPECT_EQ(runtime.rescheduleAllMoment.time, Hm(8, 0));
    EXPECT_EQ(changes, 1);
}

// Needs no fixture: only the window's title, bar and label are checked.
TEST(RescheduleProgressWindow, ShowsThePercentage) {
    RescheduleProgressWindow window;
    EXPECT_EQ(window.windowTitle(), "Processing Records");
    window.showPercent(42);
    EXPECT_EQ(window.bar()->value(), 42);
    EXPECT_EQ(window.percentLabel()->text(), "42%");
}

} // namespace
} // namespace vt
