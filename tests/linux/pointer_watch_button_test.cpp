// The item editor's window aids over a desktop of test windows: the "Wa&tch" button reports what
// is under the pointer while watching, the next click ends the watch where the pointer is, Escape
// cancels; the child-window picker copies a control's text into the containing field.

#include "script/pointer_watch.hpp"
#include "support/fake_windows.hpp"
#include "ui/child_window_picker.hpp"
#include "ui/pointer_watch_button.hpp"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Keeps the event loop turning until the given time has passed, so the button's watch timer can
// fire. Each pass processes events for at most 10 ms.
void processEventsFor(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

class PointerWatchButtonTest : public ::testing::Test {
protected:
    // One top-level Notepad window holds an Edit control, and the pointer starts at (120, 80) over
    // both of them.
    PointerWatchButtonTest() {
        const WindowHandle notepad = windows.addTopLevel("Untitled - Notepad", "Notepad");
        const WindowHandle edit = windows.addControl(notepad, "Dear Sir", "Edit");
        windows.setPointer({{120, 80}, notepad, edit});
    }

    // Sends a left-button press straight to the button at (1, 1). The watch reports the position
    // the fake windows give for the pointer, not this one.
    void press() {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }

    test::FakeWindows windows;
    std::string shown;
    std::string appended;
    // The button is declared after windows, shown and appended, so they are built before it and
    // its callbacks use them. The first callback replaces `shown` on each report, and the second
    // appends the click keystrokes when the watch ends.
    PointerWatchButton button{
        &windows,
        [this](const PointerTarget& target) { shown = DescribePointerTarget(windows, target); },
        [this](const PointerTarget& target) { appended += ClickKeystrokes(target.position); }};
};

TEST_F(PointerWatchButtonTest, ShowsWhatIsUnderThePointerAndEndsWithAClick) {
    EXPECT_EQ(button.text(), "Wa&tch");
    button.click();
    EXPECT_TRUE(button.watching());
    EXPECT_EQ(shown, "The mouse (X=120, Y=80) is currently over...\n"
                     "Window: Untitled - Notepad [Notepad]\n"
                     "Control: Dear Sir [Edit]");

    // The pointer moves over no window. Waiting three watch intervals lets the timer report the
    // new position with no window or control lines.
    windows.setPointer({{300, 200}, kNoWindow, kNoWindow});
    processEventsFor(3 * PointerWatchButton::kWatchInterval.count());
    EXPECT_EQ(shown, "The mouse (X=300, Y=200) is currently over...");
    EXPECT_EQ(appended, "") << "nothing is written while watching";

    press();
    EXPECT_FALSE(button.watching());
    EXPECT_EQ(button.text(), "Wa&tch");
    EXPECT_EQ(appended, "[MOUSE X=300 Y=200][MOUSELEFT]");
}

TEST_F(PointerWatchButtonTest, EscapeEndsTheWatchWithoutWritingAnything) {
    button.click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&button, &escape);
    EXPECT_FALSE(button.watching());
    EXPECT_EQ(appended, "");
}

// With no source window the picker lists nothing. Once `form` is the source it lists its two
// controls, showing the requested text of the field followed by its class in brackets, and
// choosing one copies that text into `containing`.
TEST(ChildWindowPicker, CopiesTheChosenControlsTextIntoTheContainingField) {
    test::FakeWindows windows;
    const WindowHandle form = windows.addTopLevel("Order form");
    windows.addControl(form, "Customer number:", "label");
    const WindowHandle field = windows.addControl(form, "", "text");
    windows.window(field).requestedText = "CN-20931";
    WindowHandle source = kNoWindow;
    QLineEdit containing;
    ChildWindowPicker picker(
        &windows, [&] { return source; }, containing);

    picker.listControls();
    EXPECT_EQ(picker.controlChoice()->count(), 0) << "no window named yet";
    source = form;
    picker.listControls();
    ASSERT_EQ(picker.controlChoice()->count(), 2);
    EXPECT_EQ(picker.controlChoice()->itemText(1), "CN-20931  [text]");
    picker.choose(1);
    EXPECT_EQ(containing.text(), "CN-20931");
}

} // namespace
} // namespace vt
