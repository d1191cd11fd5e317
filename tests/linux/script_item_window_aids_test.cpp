// The item editor's window aids on its pages: "Wa&tch" on Send Keys adds a click where the watch
// ended; on Set Focus and If Window... it shows what the pointer is over and takes the watched
// window's title; the child-window picker beside each containing field lists the controls of
// the watched window or of the window the title names. Without the desktop's windows the aids
// are shown disabled.

#include "linux/pictures.hpp"
#include "linux/window_test_desktop.hpp"
#include "support/fake_windows.hpp"
#include "ui/child_window_picker.hpp"
#include "ui/pointer_watch_button.hpp"
#include "ui/script_item_editor.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Fixture: a fake desktop with Notepad, which holds one Edit control, and an order form, which
// holds a label and an untitled text field. The pointer rests at (410, 230) over that text field.
// A stored task owns the edited items.
class ScriptItemWindowAidsTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    ScriptItemWindowAidsTest()
        : WindowTestDesktop(70000, 12 * kOneHour, "ann") {
        ScheduleRecord task;
        task.Description = "task";
        Table<ScheduleRecord>(*runtime.store).add(task);
        taskId = task.ID;

        notepad = windows.addTopLevel("Untitled - Notepad", "Notepad");
        windows.addControl(notepad, "Dear Sir", "Edit");
        orderForm = windows.addTopLevel("Order form", "Form");
        windows.addControl(orderForm, "Customer number:", "label");
        const WindowHandle number = windows.addControl(orderForm, "", "text");
        // The field has no title, so its requested text is what the aids show and list, as in
        // "CN-20931  [text]".
        windows.window(number).requestedText = "CN-20931";
        windows.setPointer({{410, 230}, orderForm, number});
    }

    // Stores a one-item script for the task, with sequence 1 and the given action. The returned
    // item carries its RowId for rereading.
    ScriptingRecord stored(const std::string& action) {
        ScriptingRecord item;
        item.ID = taskId;
        item.Sequence = 1;
        item.Action = action;
        Table<ScriptingRecord>(*runtime.store).add(item);
        return item;
    }

    // The page the field `name` sits on.
    static QWidget& pageOf(ScriptItemEditor& editor, const char* name) {
        QWidget* widget = editor.findChild<QLineEdit*>(name);
        EXPECT_NE(widget, nullptr) << name;
        // Climbs from the field until its parent is the stacked widget. The widget reached is the
        // field's page, so findChild on it finds only that page's watch button and picker.
        while (!qobject_cast<QStackedWidget*>(widget->parentWidget())) {
            widget = widget->parentWidget();
        }
        return *widget;
    }

    // Ends a watch with a click, as the user does.
    static void clickToEndWatch(PointerWatchButton& watch) {
        // A left press sent to the button itself ends the watch. The two checks confirm that a
        // watch was running and then stopped.
        EXPECT_TRUE(watch.watching());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&watch, &press);
        EXPECT_FALSE(watch.watching());
    }

    test::FakeWindows windows;
    WindowHandle notepad = kNoWindow;
    WindowHandle orderForm = kNoWindow;
    std::int32_t taskId = 0;
};

TEST_F(ScriptItemWindowAidsTest, SetFocusTakesTheWatchedWindowAndAControlTextFromThePicker) {
    // Without this desktop the aids are disabled, as the last test shows.
    runtime.platform.windows = &windows;
    const auto item = stored("Set Focus");
    ScriptItemEditor editor(runtime, item, ScriptItemEditor::Mode::Change);
    editor.show();
    QWidget& page = pageOf(editor, "focusTitle");
    auto* watch = page.findChild<PointerWatchButton*>();
    auto* picker = page.findChild<ChildWindowPicker*>();
    auto* shown = page.findChild<QLabel*>("pointerTarget");
    ASSERT_TRUE(watch && picker && shown);
    EXPECT_TRUE(watch->isEnabled());
    EXPECT_TRUE(picker->isEnabled());

    // Starting the watch at once describes the pointer's position, its top-level window and the
    // control under it, each with its class in brackets.
    watch->click();
    EXPECT_EQ(shown->text(), "The mouse (X=410, Y=230) is currently over...\n"
                             "Window: Order form [Form]\n"
                             "Control: CN-20931 [text]");
    clickToEndWatch(*watch);
    // Ending the watch copies the top-level window's title, not the control's text, into the title
    // field.
    EXPECT_EQ(editor.findChild<QLineEdit*>("focusTitle")->text(), "Order form");

    picker->listControls();
    // The order form's two controls are listed: entry 0 is the label and entry 1 is the text
    // field.
    ASSERT_EQ(picker->controlChoice()->count(), 2);
    EXPECT_EQ(picker->controlChoice()->itemText(1), "CN-20931  [text]");
    picker->choose(1);
    // Lets queued events run before the picture is taken.
    QApplication::processEvents();
    test::LeavePicture(editor, "script_item_set_focus.png");
    editor.accept();
    const auto saved = *Table<ScriptingRecord>(*runtime.store).getByPosition(item.RowId);
    EXPECT_EQ(saved.FocusOnWindow, "Order form");
    // The chosen control's text is saved as WaitForWindow.
    EXPECT_EQ(saved.WaitForWindow, "CN-20931");
}

TEST_F(ScriptItemWindowAidsTest, ThePickerFollowsTheTitleTypedAfterAWatch) {
    runtime.platform.windows = &windows;
    ScriptItemEditor editor(runtime, stored("If Window..."), ScriptItemEditor::Mode::Change);
    QWidget& page = pageOf(editor, "ifWindowTitle");
    auto* picker = page.findChild<ChildWindowPicker*>();
    ASSERT_NE(picker, nullptr);
    auto* title = editor.findChild<QLineEdit*>("ifWindowTitle");

    // The title "*notepad" matches "Untitled - Notepad" despite the case, so only Notepad's one
    // control is listed.
    title->setText("*notepad");
    picker->listControls();
    ASSERT_EQ(picker->controlChoice()->count(), 1);
    EXPECT_EQ(picker->controlChoice()->itemText(0), "Dear Sir  [Edit]");

    auto* watch = page.findChild<PointerWatchButton*>();
    // After a watch the picker lists the watched window's controls.
    watch->click();
    clickToEndWatch(*watch);
    EXPECT_EQ(title->text(), "Order form");
    picker->listControls();
    EXPECT_EQ(picker->controlChoice()->count(), 2) << "the watched window's controls";

    // A title typed after the watch takes over again. "Untitled*" names Notepad, so entry 0 is
    // Dear Sir, and choosing it fills ifWindowContaining.
    title->setText("Untitled*");
    picker->listControls();
    picker->choose(0);
    EXPECT_EQ(editor.findChild<QLineEdit*>("ifWindowContaining")->text(), "Dear Sir");
}

TEST_F(ScriptItemWindowAidsTest, SendKeysAddsAClickWhereTheWatchEnded) {
    runtime.platform.windows = &windows;
    ScriptItemEditor editor(runtime, stored("Send Keys"), ScriptItemEditor::Mode::Change);
    auto* keys = editor.findChild<QLineEdit*>("keystrokes");
    keys->setText("abc");
    auto* watch = pageOf(editor, "keystrokes").findChild<PointerWatchButton*>();
    watch->click();
    clickToEndWatch(*watch);
    // The watch appends a move to where it ended, then a left click, after the typed keys.
    EXPECT_EQ(keys->text(), "abc[MOUSE X=410 Y=230][MOUSELEFT]");
}

TEST_F(ScriptItemWindowAidsTest, WithoutTheDesktopsWindowsTheAidsAreDisabled) {
    // No desktop windows are given to the runtime here.
    ScriptItemEditor editor(runtime, stored("Set Focus"), ScriptItemEditor::Mode::Change);
    const auto watches = editor.findChildren<PointerWatchButton*>();
    const auto pickers = editor.findChildren<ChildWindowPicker*>();
    // The three pages with aids each have their own buttons and pickers. All of them stay
    // disabled, and listing controls fills nothing.
    EXPECT_EQ(watches.size(), 3) << "Send Keys, Set Focus, If Window...";
    EXPECT_EQ(pickers.size(), 3) << "Set Focus, Wait, If Window...";
    for (auto* watch : watches) {
        EXPECT_FALSE(watch->isEnabled());
    }
    for (auto* picker : pickers) {
        EXPECT_FALSE(picker->isEnabled());
        picker->listControls();
        EXPECT_EQ(picker->controlChoice()->count(), 0);
    }
}

} // namespace
} // namespace vt
