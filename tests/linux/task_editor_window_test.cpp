// The task editor window driven through its widgets on a real database: a task filled in and
// stored by OK, the controls that follow the task type and the schedule type, a required field
// that keeps the window open, the "Special Event" page of a rescheduled occurrence, and
// UpdateSchedule as the frame calls it. Leaves a picture of the editor (task_editor.png) in the
// build folder.

#include "app/runtime.hpp"
#include "app/task_edit_services.hpp"
#include "core/calendar.hpp"
#include "linux/modal_driver.hpp"
#include "linux/pictures.hpp"
#include "linux/window_test_desktop.hpp"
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
#include "ui/calendar_window.hpp"
#include "ui/task_editor_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

// Drives the task editor window through its widgets against a real database, with the date fixed
// at 1 June 2027, 10:00. Each test opens a TaskEditor, which must report Ready, and builds the
// window over it. Widget changes write through to editor.task() straight away. OK then stores the
// task, while cancel drops the record reserved on open. Modal dialogs are answered by ModalDriver
// callbacks that run when the dialog appears. The fixture counts the frame's tasksChanged notices
// and records the sounds played and the script requests, so tests can check each side effect along
// with the stored row.
class TaskEditorWindowTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    // Tuesday 1 June 2027, 10:00.
    TaskEditorWindowTest()
        : WindowTestDesktop(MakeDate(6, 1, 2027), Hm(10, 0), "ada",
                            test::WhenUnscripted::UseDefault) {
        // The "d2" format is why every date field reads and accepts mm/dd/yyyy, for example
        // "06/01/2027".
        runtime.editableSettings().DateFormat = "d2"; // mm/dd/yyyy
        // Each stored change raises changes by one, so tests can tell an OK that stored something
        // from a cancel that stored nothing.
        frameConnection = runtime.frame.connectFrame(
            {.endProgram = nullptr, .tasksChanged = [this] { ++changes; }});
    }

    // Every window shares the runtime's schedule context and the recording sound. Script requests
    // are appended to scriptsOpened by task ID rather than opening anything.
    TaskEditorWindow window(TaskEditor& editor) {
        return TaskEditorWindow(editor, ScheduleWindowContext::of(runtime), sound,
                                [this](std::int32_t id) { scriptsOpened.push_back(id); });
    }

    test::RecordingSound sound;
    int changes = 0;
    FrameLink::Connection frameConnection;
    std::vector<std::int32_t> scriptsOpened;
};

TEST_F(TaskEditorWindowTest, TaskFilledThroughTheWidgetsIsStoredByOk) {
    TaskEditor editor(TaskEditorServicesOf(runtime), {});
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    auto shown = window(editor);
    EXPECT_EQ(shown.windowTitle(), "New Task");
    EXPECT_EQ(shown.control<QLineEdit>("date")->text(), "06/01/2027");
    // A new task's default time is five minutes after the fake clock's 10:00.
    EXPECT_EQ(shown.control<QLineEdit>("time")->text(), "10:05:00");
    EXPECT_TRUE(shown.control<QCheckBox>("monday")->isChecked());
    EXPECT_FALSE(shown.control<QCheckBox>("sunday")->isChecked());

    shown.control<QComboBox>("taskType")->setCurrentText("Display Message");
    EXPECT_TRUE(shown.control<QWidget>("programGroup")->isHidden());
    EXPECT_FALSE(shown.control<QWidget>("messageGroup")->isHidden());
    auto* message = shown.control<QPlainTextEdit>("message");
    message->setPlainText("W");
    // Setting the text alone leaves Description empty. It is copied from the message only when the
    // message box loses focus, which the FocusOut event below simulates.
    message->setPlainText("Water the plants"); // typed on
    EXPECT_EQ(shown.control<QLineEdit>("description")->text(), "");
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(message, &leave);
    EXPECT_EQ(shown.control<QLineEdit>("description")->text(), "Water the plants");
    shown.control<QComboBox>("category")->setCurrentText("Home");
    shown.control<QComboBox>("scheduleType")->setCurrentText("Every...");
    EXPECT_FALSE(shown.control<QWidget>("customGroup")->isHidden());
    EXPECT_TRUE(shown.control<QWidget>("monthlyGroup")->isHidden());
    EXPECT_EQ(shown.control<QLabel>("intervalLabel")->text(), "&Every...");
    shown.control<QSpinBox>("every")->setValue(3);
    shown.control<QComboBox>("everyType")->setCurrentText("day(s)");
    shown.control<QLineEdit>("date")->setText("06/15/2027");
    shown.control<QLineEdit>("time")->setText("09:30");
    shown.control<QCheckBox>("alarm")->setChecked(true);
    shown.control<QLineEdit>("alarmFile")->setText("/sounds/ring.wav");
    shown.control<QPushButton>("playAlarm")->click();
    // The alarm path is played with a "file:" prefix as soon as the button is pressed, before
    // anything is stored.
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"file:/sounds/ring.wav"}));

    shown.show();
    // Switching to the second tab before taking the picture shows the schedule controls in
    // task_editor.png.
    shown.tabs()->setCurrentIndex(1);
    test::LeavePicture(shown, "task_editor.png");

    shown.control<QPushButton>("ok")->click();
    EXPECT_EQ(shown.result(), QDialog::Accepted);
    const auto task = storedTask(editor.task().ID);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->TaskType, "Display Message");
    EXPECT_EQ(task->Message, "Water the plants");
    EXPECT_EQ(task->Description, "Water the plants");
    EXPECT_EQ(task->Category, "Home");
    // The "Every..." choice shown in the combo is stored under the name "Custom".
    EXPECT_EQ(task->ScheduleType, "Custom");
    EXPECT_EQ(task->Every, 3);
    EXPECT_EQ(task->EveryType, "day(s)");
    EXPECT_EQ(task->Date, MakeDate(6, 15, 2027));
    EXPECT_EQ(task->Time, Hm(9, 30));
    EXPECT_EQ(task->Alarm, 1);
    EXPECT_EQ(task->AlarmFile, "/sounds/ring.wav");
    EXPECT_EQ(task->Disabled, 0);
    // OK also remembers the chosen category for this task type, under "VTCAT" plus the type name,
    // and the last alarm file used.
    EXPECT_EQ(configStore.values.at("VTCATDisplay Message"), "Home");
    EXPECT_EQ(configStore.values.at("LastWAVFile"), "/sounds/ring.wav");
    EXPECT_EQ(changes, 1);
}

TEST_F(TaskEditorWindowTest, ControlsFollowTheTaskTypeAndTheScheduleType) {
    TaskEditor editor(TaskEditorServicesOf(runtime), {});
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    auto shown = window(editor);

    shown.control<QComboBox>("taskType")->setCurrentText("None");
    // Choosing "None" moves the task's time to this fixed value. The time field shows it as
    // 23:59:54.
    EXPECT_EQ(editor.task().Time, 8639500);
    EXPECT_EQ(shown.control<QLineEdit>("time")->text(), "23:59:54");
    shown.control<QPushButton>("scriptButton")->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // For "None", the script button only shows a message and records no script request. After
    // switching to Run Program it hands over the task's own ID.
    EXPECT_EQ(dialogs.messages()[0].text, "This schedule type does not support scripting.");
    EXPECT_TRUE(scriptsOpened.empty());
    shown.control<QComboBox>("taskType")->setCurrentText("Run Program");
    shown.control<QPushButton>("scriptButton")->click();
    EXPECT_EQ(scriptsOpened, (std::vector<std::int32_t>{editor.task().ID}));

    shown.control<QComboBox>("scheduleType")->setCurrentText("Monthly");
    EXPECT_EQ(shown.control<QLabel>("intervalLabel")->text(), "&Repeat (Per Month)");
    EXPECT_EQ(shown.control<QComboBox>("monthRepeat")->currentText(), "Once");
    // The offset spin box is only enabled when the month repeat is more than once.
    EXPECT_FALSE(shown.control<QSpinBox>("offset")->isEnabled());
    shown.control<QComboBox>("monthRepeat")->setCurrentText("Twice - 1st, 15th");
    EXPECT_TRUE(shown.control<QSpinBox>("offset")->isEnabled());
    shown.control<QPushButton>("offsetTips")->click();
    EXPECT_EQ(dialogs.messages().back().title, "Offset Tips");

    shown.control<QComboBox>("scheduleType")->setCurrentText("Day of Month");
    EXPECT_FALSE(shown.control<QWidget>("occurrenceGroup")->isHidden());
    shown.control<QCheckBox>("lastDayOfMonth")->setChecked(true);
    // Picking the last day of the month disables the weekday boxes.
    EXPECT_FALSE(shown.control<QCheckBox>("monday")->isEnabled());

    shown.control<QLineEdit>("expiryDate")->setText("12/31/2027");
    shown.control<QComboBox>("scheduleType")->setCurrentText("Once");
    // Switching to "Once" clears an expiry date typed earlier, in both the task and the field, and
    // hides the weekdays.
    EXPECT_EQ(editor.task().ExpiryDate, kNoDate);
    EXPECT_EQ(shown.control<QLineEdit>("expiryDate")->text(), "");
    EXPECT_TRUE(shown.control<QWidget>("weekdayGroup")->isHidden());
    shown.reject();
}

TEST_F(TaskEditorWindowTest, SelectDateOffersTheDaysTheScheduleFits) {
    TaskEditor editor(TaskEditorServicesOf(runtime), {});
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    auto shown = window(editor);
    // The callback runs while the date picker is modal and must click a day, or the picker stays
    // open.
    test::ModalDriver pick([](QWidget& widget) {
        auto& calendar = static_cast<CalendarWindow&>(widget);
        // June 2027 from Monday to Friday: Saturday the 5th is off, Monday the 7th is chosen.
        QPushButton* saturday = nullptr;
        QPushButton* monday = nullptr;
        // Scans all 42 cells, six weeks of seven days, and keeps the first "5" and the first "7",
        // so a later cell with the same number is not taken.
        for (int cell = 0; cell < 42; ++cell) {
            auto* button = calendar.dayButton(cell);
            if (button->text() == "5" && saturday == nullptr) {
                saturday = button;
            }
            if (button->text() == "7" && monday == nullptr) {
                monday = button;
            }
        }
        ASSERT_TRUE(saturday != nullptr && monday != nullptr);
        EXPECT_FALSE(saturday->isEnabled());
        EXPECT_TRUE(monday->isEnabled());
        monday->click();
    });
    // The click blocks until the picker closes. By then the chosen date has been written back to
    // the task and the field.
    shown.control<QPushButton>("selectDate")->click();
    ASSERT_TRUE(pick.ran());
    EXPECT_EQ(editor.task().Date, MakeDate(6, 7, 2027));
    EXPECT_EQ(shown.control<QLineEdit>("date")->text(), "06/07/2027");
    shown.reject();
}

TEST_F(TaskEditorWindowTest, MissingMessageKeepsTheWindowOpenAndCancelLeavesNothing) {
    // Priming a task type changes the title to a wizard title and makes the message required.
    TaskEditor editor(TaskEditorServicesOf(runtime), {.primeTaskType = "Display Message"});
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    const auto id = editor.task().ID;
    auto shown = window(editor);
    EXPECT_EQ(shown.windowTitle(), "Display Message Wizard");
    shown.show();
    shown.control<QPushButton>("ok")->click();
    // A failed required-field check leaves the dialog open and stores nothing new.
    EXPECT_TRUE(shown.isVisible());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(dialogs.messages()[0].text, "Message to display must be entered.");
    // Opening the editor already stored a disabled placeholder row. It stays disabled until OK
    // succeeds.
    EXPECT_EQ(storedTask(id)->Disabled, 1); // still only the reservation

    shown.control<QPushButton>("cancel")->click();
    // Cancel deletes the placeholder, and no tasksChanged notice is raised.
    EXPECT_FALSE(storedTask(id));
    EXPECT_EQ(changes, 0);
}

TEST_F(TaskEditorWindowTest, SpecialEventPageReschedulesOneOccurrence) {
    TaskEditor original(TaskEditorServicesOf(runtime), {});
    ASSERT_EQ(original.open(), EditorOpen::Ready);
    original.task().Message = "Team meeting";
    // ok() returns std::nullopt when the save succeeds.
    ASSERT_EQ(original.ok(), std::nullopt);
    const auto sourceId = original.task().ID;

    // The Reschedule editor copies its task from sourceId and opens on the "Special Event" page.
    TaskEditor editor(TaskEditorServicesOf(runtime),
                      {.primeTaskType = "Reschedule", .sourceId = sourceId});
    ASSERT_EQ(editor.open(), EditorOpen::Ready);
    auto shown = window(editor);
    EXPECT_EQ(shown.tabs()->tabText(0), "Special Event");
    EXPECT_EQ(shown.tabs()->currentIndex(), 0);
    EXPECT_EQ(shown.control<QPushButton>("rescheduleFor")->text(), "Reschedule for...");
    shown.control<QLineEdit>("nextOccurrenceDate")->setText("06/05/2027"); // a Saturday
    shown.control<QLineEdit>("nextOccurrenceTime")->setText("11:00");
    shown.control<QCheckBox>("skipNextRegular")->setChecked(true);
    shown.control<QPushButton>("ok")->click();

    // A Saturday date is accepted with no warning here, even though the source's weekdays leave
    // Saturday out.
    EXPECT_TRUE(dialogs.messages().empty()); // no date warning when rescheduling
    const auto special = storedTask(editor.task().ID);
    ASSERT_TRUE(special);
    EXPECT_EQ(special->ScheduleType, "Once");
    EXPECT_EQ(special->Date, MakeDate(6, 5, 2027));
    EXPECT_EQ(special->Time, Hm(11, 0));
    EXPECT_EQ(special->Message, "Team meeting");
    // Ticking "skip next regular" marks the source task to skip its next time, and the special
    // event is stored as a one-off "Once" task.
    EXPECT_EQ(storedTask(sourceId)->SkipNextTime, 1);
}

TEST_F(TaskEditorWindowTest, UpdateScheduleEditsAStoredTaskModally) {
    TaskEditor original(TaskEditorServicesOf(runtime), {});
    ASSERT_EQ(original.open(), EditorOpen::Ready);
    original.task().Message = "Copy the files";
    original.task().Description = "Backup";
    ASSERT_EQ(original.ok(), std::nullopt);
    const auto id = original.task().ID;

    // The callback edits the description and presses OK inside the modal run that UpdateSchedule
    // starts.
    test::ModalDriver edit([](QWidget& widget) {
        auto& shown = static_cast<TaskEditorWindow&>(widget);
        // The edit title puts two spaces before the task's description in brackets.
        EXPECT_EQ(shown.windowTitle(), "Edit Task  (Backup)");
        shown.control<QLineEdit>("description")->setText("Nightly backup");
        shown.control<QPushButton>("ok")->click();
    });
    // A Change request returns true once OK has stored the edit.
    EXPECT_TRUE(UpdateSchedule(nullptr, runtime, {.request = EditRequest::Change, .taskId = id}));
    ASSERT_TRUE(edit.ran());
    EXPECT_EQ(storedTask(id)->Description, "Nightly backup");

    test::ModalDriver view([](QWidget& widget) {
        auto& shown = static_cast<TaskEditorWindow&>(widget);
        EXPECT_EQ(shown.windowTitle(), "View Edit Task  (Nightly backup)");
        EXPECT_FALSE(shown.control<QLineEdit>("description")->isEnabled());
        shown.control<QPushButton>("ok")->click();
    });
    // A View request shows disabled fields and returns false even after OK, because nothing can be
    // changed.
    EXPECT_FALSE(UpdateSchedule(nullptr, runtime, {.request = EditRequest::View, .taskId = id}));
    ASSERT_TRUE(view.ran());
}

} // namespace
} // namespace vt
