// The message windows on a real database (offscreen): the window's texts and buttons, Snooze
// closing it, the count of windows of their own, the modal window on top, and the alarm repeat
// driven by the window's timer.

#include "core/calendar.hpp"
#include "linux/modal_driver.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/recording_sound.hpp"
#include "support/schedule_fixtures.hpp"
#include "ui/message_window.hpp"
#include "ui/qt_dispatch_windows.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Upper bound for processUntil, so that a condition that never holds fails after five seconds
// instead of hanging the test.
constexpr int kWaitMilliseconds = 5000;

class MessageWindowsTest : public ::testing::Test {
protected:
    // Runs the event loop in 20 ms slices and flushes deferred deletes until the condition holds
    // or the time is up. It returns the condition's final value, so a timeout shows as a failed
    // EXPECT.
    template <class Condition> static bool processUntil(Condition condition) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!condition() && elapsed.elapsed() < kWaitMilliseconds) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return condition();
    }

    // Counts the ScheduleRecord rows in the store. Snooze is expected to add one.
    int storedTasks() { return static_cast<int>(Table<ScheduleRecord>(database.store()).count()); }

    test::ProgramDatabase database;
    test::FakeClock clock{MakeDate(10, 31, 1999), test::Hm(10, 0)};
    test::FakeDialogs dialogs;
    test::RecordingSound sound;
    Settings settings;
    LocaleForms locale;
    std::string userId = "tester";
    EventLog log{database.folder().path(), clock, [](const LogFileError&) {}};
    // Declared after every member it names, because members are built in declaration order. Moved
    // earlier, it would bind to members not yet constructed.
    MessageWindowServices services{
        &database.store(), settings, clock, dialogs, log, sound, locale, userId, {}, {}};
    // Description, text and sound file. The sound path is expected to reach the player as
    // "file:/sounds/ring.wav".
    TaskMessage message{"Call the garage", "The car is ready after four.", "/sounds/ring.wav"};
};

TEST_F(MessageWindowsTest, TheWindowShowsTheMessageWithItsFourButtons) {
    MessageWindow window(services, message, MessageWindow::Kind::Normal);
    EXPECT_EQ(window.windowTitle(), "Message");
    EXPECT_EQ(window.descriptionLabel()->text(), "Call the garage");
    EXPECT_EQ(window.textBox()->toPlainText(), "The car is ready after four.");
    EXPECT_TRUE(window.textBox()->isReadOnly());
    EXPECT_EQ(window.snoozeButton()->text(), "&Snooze");
    EXPECT_EQ(window.snoozeButton()->toolTip(), "Have this message reappear in a few minutes");
    EXPECT_EQ(window.toDoButton()->text(), "&To Do");
    EXPECT_EQ(window.toDoButton()->toolTip(), "Add this to your to do list");
    EXPECT_EQ(window.emailButton()->text(), "&Email");
    EXPECT_EQ(window.emailButton()->toolTip(), "Send this as an email message");
    EXPECT_EQ(window.closeButton()->text(), "Cl&ose");
    EXPECT_EQ(window.closeButton()->toolTip(), "Close this message window");
    // Email is expected to be disabled, with nothing set up to send it. A Normal window does not
    // stay on top.
    EXPECT_FALSE(window.emailButton()->isEnabled()) << "nothing to send it with";
    EXPECT_GT(window.minimumWidth(), 0);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MessageWindowsTest, WindowsOfTheirOwnAreCountedUntilTheyClose) {
    QtDispatchWindows windows(services);
    std::vector<QPointer<QWidget>> opened;
    QObject::connect(&windows, &QtDispatchWindows::messageWindowOpened,
                     [&](QWidget* window) { opened.emplace_back(window); });

    // Both the full window and the plain box emit messageWindowOpened and are counted. The plain
    // box is a non-modal QMessageBox titled with the description.
    windows.showMessage(message, MessageDisplay::Window);
    windows.showMessage(message, MessageDisplay::PlainBox);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(windows.openMessageWindows(), 2);
    auto* box = qobject_cast<QMessageBox*>(opened[1].data());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Call the garage");
    EXPECT_EQ(box->text(), "The car is ready after four.");
    EXPECT_FALSE(box->isModal());

    auto* window = qobject_cast<MessageWindow*>(opened[0].data());
    ASSERT_NE(window, nullptr);
    window->snoozeButton()->click();
    EXPECT_EQ(storedTasks(), 1) << "snoozed";
    box->close();
    // Closing goes through the event loop and deferred deletion, so the test waits for the count
    // to reach zero. The QPointers then read null.
    EXPECT_TRUE(processUntil([&] { return windows.openMessageWindows() == 0; }));
    EXPECT_TRUE(opened[0].isNull() && opened[1].isNull()) << "closed windows are gone";
}

TEST_F(MessageWindowsTest, TheModalWindowStaysOnTopAndReturnsWhenClosed) {
    QtDispatchWindows windows(services);
    bool wasOnTop = false;
    // ModalWindow runs the window modally, so the driver must exist before showMessage. The driver
    // clicks To Do and then Close. The fake dialogs are expected to hold two messages, and the
    // modal window is never counted.
    test::ModalDriver driver([&](QWidget& shown) {
        wasOnTop = shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        auto* window = qobject_cast<MessageWindow*>(&shown);
        ASSERT_NE(window, nullptr);
        window->toDoButton()->click();
        window->closeButton()->click();
    });
    windows.showMessage(message, MessageDisplay::ModalWindow);
    EXPECT_TRUE(driver.ran());
    EXPECT_TRUE(wasOnTop);
    EXPECT_EQ(windows.openMessageWindows(), 0) << "the modal window is not counted";
    EXPECT_EQ(dialogs.messages().size(), 2U) << "To Do said it was added";
}

TEST_F(MessageWindowsTest, TheWindowSoundsTheAlarmAgainOnItsTimer) {
    // The fake clock moves two seconds on, but the repeat is driven by the window's real timer.
    // processUntil waits up to five seconds for a recorded play.
    settings.RepeatAlarmInterval = 1;
    MessageWindow window(services, message, MessageWindow::Kind::Normal);
    window.show();
    clock.advance(2 * kOneSecond);
    EXPECT_TRUE(processUntil([&] { return !sound.plays.empty(); }));
    ASSERT_FALSE(sound.plays.empty());
    EXPECT_EQ(sound.plays[0], "file:/sounds/ring.wav");
}

} // namespace
} // namespace vt
