// Other programs' windows on a real X server with openbox: xterm windows found by their titles
// in the three forms, hidden windows, focus, close requests, the pointer, the client area and
// the "Log Windows" file; mouse tokens clicking into a window that reports its buttons (xev).

#include "linux/x11_automation_desktop.hpp"
#include "platform/linux/system_clock.hpp"
#include "platform/linux/thread_sleeper.hpp"
#include "platform/linux/x11_input.hpp"
#include "platform/linux/x11_windows.hpp"
#include "script/key_sender.hpp"
#include "script/log_windows.hpp"
#include "script/window_finder.hpp"
#include "script/window_focus.hpp"
#include "support/temp_folder.hpp"

#include <fstream>

namespace vt {
namespace {

// Runs xterm and xev windows on the fixture's X display and checks X11Windows, WindowFinder,
// FocusWindow, LogWindows and KeySender's mouse tokens against what the server and those programs
// report. Each test starts its own programs, waits for their windows and asserts on handles,
// titles, visibility, focus and geometry. shownWindow polls WindowFinder, with hidden windows
// excluded, until a window with that exact title appears. It returns kNoWindow when the wait runs
// out, so callers assert the handle before using it. X11ClicksTest reuses the fixture without a
// window manager so that every button press reaches xev, whose output is parsed into short event
// strings.
class X11WindowsTest : public test::X11AutomationDesktop {
protected:
    // The window titled exactly `title`, once it is shown.
    WindowHandle shownWindow(X11Windows& windows, const std::string& title) {
        WindowHandle found = kNoWindow;
        waitUntil([&] {
            found = WindowFinder(windows, HiddenWindows::Exclude).FindWindow(title, "");
            return found != kNoWindow;
        });
        return found;
    }
};

TEST_F(X11WindowsTest, WindowsAreListedAndFoundByTheirTitles) {
    X11Windows windows(display());
    ASSERT_EQ(windows.failure(), "");
    startXterm("Ledger - Editor");
    const WindowHandle ledger = shownWindow(windows, "Ledger - Editor");
    startXterm("Grüße aus Köln");
    const WindowHandle greeting = shownWindow(windows, "Grüße aus Köln");
    ASSERT_NE(ledger, kNoWindow);
    ASSERT_NE(greeting, kNoWindow);

    // Only windows that have a title are listed, in the order the server created them.
    const auto list = BuildWindowList(windows, HiddenWindows::Exclude);
    ASSERT_EQ(list.size(), 2u) << "openbox's own windows have no title";
    EXPECT_EQ(list[0].title, "Ledger - Editor") << "the oldest window first";
    EXPECT_EQ(list[0].className, "XTerm");
    EXPECT_EQ(list[0].handle, ledger);

    const WindowFinder finder(windows, HiddenWindows::Exclude);
    // Case is ignored, and a title without a star must match the whole title, so plain "Ledger"
    // finds nothing; text after "Ledger*" still finds the ledger window, and "*aus k" finds a part
    // inside the title.
    EXPECT_EQ(finder.FindWindow("ledger - editor", ""), ledger);
    EXPECT_EQ(finder.FindWindow("Ledger*xyz", ""), ledger);
    EXPECT_EQ(finder.FindWindow("*aus k", ""), greeting);
    EXPECT_EQ(finder.FindWindow("~*Editor", ""), ledger);
    EXPECT_EQ(finder.FindWindow("Ledger", ""), kNoWindow);
    // kNoWindow and an unknown ID both read back as an empty title.
    EXPECT_EQ(windows.text(kNoWindow), "");
    EXPECT_EQ(windows.text(0x7FFFFFF), "") << "a window that does not exist reads as empty";
    EXPECT_FALSE(windows.isVisible(0x7FFFFFF));
    EXPECT_FALSE(windows.giveFocus(0x7FFFFFF));
    // rfind with position 0 is a starts-with test: the last failure must come from the BadWindow
    // error that the unknown window caused.
    EXPECT_EQ(windows.failure().rfind("XGetWindowAttributes: BadWindow", 0), 0u)
        << windows.failure();
}

TEST_F(X11WindowsTest, AHiddenWindowIsLeftOutWhenHiddenWindowsAreExcluded) {
    X11Windows windows(display());
    startXterm("Shown window");
    // -iconic starts this xterm minimised, so it exists but is not visible.
    startXterm("Minimised window", {}, {QStringLiteral("-iconic")});
    ASSERT_NE(shownWindow(windows, "Shown window"), kNoWindow);
    WindowHandle minimised = kNoWindow;
    ASSERT_TRUE(waitUntil([&] {
        // Only a finder that includes hidden windows can see the minimised window.
        minimised = WindowFinder(windows, HiddenWindows::Include).FindWindow("Minimised*", "");
        return minimised != kNoWindow;
    }));
    EXPECT_FALSE(windows.isVisible(minimised));
    EXPECT_EQ(WindowFinder(windows, HiddenWindows::Exclude).FindWindow("Minimised*", ""),
              kNoWindow);

    // Making it active shows it again.
    EXPECT_TRUE(FocusWindow(windows, minimised, FocusRequest::MouseToken));
    EXPECT_TRUE(waitUntil([&] { return windows.isVisible(minimised); }));
}

TEST_F(X11WindowsTest, SetFocusMakesTheWindowTheForegroundWindow) {
    X11Windows windows(display());
    startXterm("First window");
    const WindowHandle first = shownWindow(windows, "First window");
    startXterm("Second window");
    const WindowHandle second = shownWindow(windows, "Second window");
    // The first window must lose the focus before the focus request can be seen to take effect.
    ASSERT_TRUE(waitUntil([&] { return windows.foregroundWindow() == second; }))
        << "openbox activates a new window";

    EXPECT_TRUE(FocusWindow(windows, first, FocusRequest::SetFocus)) << windows.failure();
    EXPECT_TRUE(waitUntil([&] { return windows.foregroundWindow() == first; }));
}

TEST_F(X11WindowsTest, ACloseRequestClosesTheWindowsProgram) {
    X11Windows windows(display());
    QProcess& xterm = startXterm("Close me");
    const WindowHandle window = shownWindow(windows, "Close me");
    ASSERT_NE(window, kNoWindow);
    // The request asks the window's program to close; ending xterm shows that the program received
    // it.
    EXPECT_TRUE(windows.requestClose(window)) << windows.failure();
    EXPECT_TRUE(xterm.waitForFinished(kWaitMilliseconds));
    // Once the window is gone, a second request fails.
    EXPECT_FALSE(windows.requestClose(window)) << "the window has gone";
}

TEST_F(X11WindowsTest, ThePointerFindsTheWindowUnderItAndItsClientArea) {
    X11Windows windows(display());
    X11Input input(display());
    startXterm("Pointer target");
    const WindowHandle window = shownWindow(windows, "Pointer target");
    ASSERT_NE(window, kNoWindow);
    const auto client = windows.clientRect(window);
    ASSERT_TRUE(client.has_value()) << windows.failure();
    EXPECT_GT(client->width, 100);
    EXPECT_GT(client->height, 100);

    // Offsetting the point by 20 and 30 pixels from the client area's corner keeps it inside,
    // since the area is more than 100 pixels in each direction.
    const ScreenPoint inside{client->x + 20, client->y + 30};
    ASSERT_TRUE(input.movePointer(inside)) << input.failure();
    EXPECT_EQ(input.pointerPosition(), std::optional(inside));
    const PointerTarget target = windows.underPointer();
    EXPECT_EQ(target.position, inside);
    EXPECT_EQ(target.topLevel, window);
    // The deepest window under the pointer must be a child of the top-level and not the top-level
    // itself.
    EXPECT_NE(target.control, kNoWindow) << "xterm draws its text in a window of its own";
    EXPECT_NE(target.control, window);
    const auto children = windows.descendants(window);
    EXPECT_NE(std::find(children.begin(), children.end(), target.control), children.end());
    EXPECT_FALSE(windows.clientRect(0x7FFFFFF).has_value());
}

TEST_F(X11WindowsTest, LogWindowsWritesTheDesktopsWindows) {
    X11Windows windows(display());
    startXterm("Alpha window");
    const WindowHandle alpha = shownWindow(windows, "Alpha window");
    startXterm("Beta window");
    const WindowHandle beta = shownWindow(windows, "Beta window");

    test::TempFolder folder;
    const LogWindowsResult result = LogWindows(windows, HiddenWindows::Exclude, folder / "w.txt");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.entries, 2u);
    std::ifstream in(folder / "w.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Builds the expected line in fixed columns: the title padded or cut to 40 characters, the
    // decimal handle padded to 12, then 72 spaces. "Alpha window" has 12 characters and gets 28
    // spaces, so every line is 124 characters long.
    auto topLine = [](std::string title, WindowHandle handle) {
        title.resize(40, ' ');
        std::string number = std::to_string(handle);
        number.resize(12, ' ');
        return title + number + std::string(72, ' ');
    };
    // Only the two top-level windows get a line, because xterm's inner windows have no text.
    ASSERT_EQ(lines.size(), 2u) << "xterm's inner windows have no text";
    EXPECT_EQ(lines[0], topLine("Alpha window", alpha));
    EXPECT_EQ(lines[1], topLine("Beta window", beta));
}

// Without a window manager: openbox takes every press on a window for its click-to-focus
// binding and passes it on, and on a busy machine it sometimes keeps the second click of a
// double click to itself.
class X11ClicksTest : public X11WindowsTest {
protected:
    // The fixture asks this override whether to start a window manager, and for this class it
    // starts none.
    bool withWindowManager() const override { return false; }
};

TEST_F(X11ClicksTest, MouseTokensClickWhereTheyPoint) {
    // xev prints every button event its window receives, with the position on the screen.
    m_background.push_back(std::make_unique<QProcess>());
    QProcess& xev = *m_background.back();
    xev.setProcessEnvironment(m_environment);
    // stdbuf -oL makes xev write each line as soon as it is printed, so the pipe delivers it at
    // once. "-event button" limits the output to button events, and the geometry puts the window
    // at 200,150.
    xev.start(QStringLiteral("stdbuf"),
              {QStringLiteral("-oL"), QStringLiteral("xev"), QStringLiteral("-name"),
               QStringLiteral("Click target"), QStringLiteral("-geometry"),
               QStringLiteral("300x200+200+150"), QStringLiteral("-event"),
               QStringLiteral("button")});
    ASSERT_TRUE(xev.waitForStarted(kWaitMilliseconds));
    X11Windows windows(display());
    X11Input input(display());
    const WindowHandle target = shownWindow(windows, "Click target");
    ASSERT_NE(target, kNoWindow);
    const auto client = windows.clientRect(target);
    ASSERT_TRUE(client.has_value());

    SystemClock clock;
    ThreadSleeper sleeper;
    KeySender sender(
        KeySender::Services{input, windows, HiddenWindows::Exclude, clock, sleeper, {}, {}}, {});
    // The button events xev reported so far, as "ButtonPress 1 x,y" (screen position).
    std::vector<std::string> events;
    auto readEvents = [&](std::size_t count) {
        // Reads until `count` events have been collected or the wait runs out; the caller compares
        // the whole list, so too few events show up there.
        waitUntil([&] {
            xev.waitForReadyRead(50);
            while (xev.canReadLine()) {
                const std::string line = xev.readLine().toStdString();
                // An event starts with a line beginning "ButtonPress" or "ButtonRelease", and only
                // its first word is kept. The later "root:(x,y)" and "button N" lines of the same
                // event are appended to it, giving for example "ButtonPress 260,180 1".
                if (line.rfind("Button", 0) == 0) {
                    events.push_back(line.substr(0, line.find(' ')));
                } else if (const auto root = line.find("root:("); root != std::string::npos) {
                    // Cuts out the text between "root:(" (6 characters) and the next ')', which is
                    // the screen position.
                    events.back() += " " + line.substr(root + 6, line.find(')', root) - root - 6);
                } else if (const auto button = line.find("button "); button != std::string::npos) {
                    // Takes only the one character after "button ", which is enough for buttons 1
                    // to 9.
                    events.back() += " " + line.substr(button + 7, 1);
                }
            }
            return events.size() >= count;
        });
        return events;
    };

    const int x = client->x + 40;
    const int y = client->y + 30;
    const std::string at = std::to_string(x) + "," + std::to_string(y);
    // The pointer moves to an absolute screen point, then MOUSELEFT2 double-clicks, which gives
    // two press and release pairs.
    ASSERT_TRUE(
        sender.Play("[MOUSE X=" + std::to_string(x) + " Y=" + std::to_string(y) + "][MOUSELEFT2]"))
        << sender.failure();
    EXPECT_EQ(readEvents(4),
              (std::vector<std::string>{"ButtonPress " + at + " 1", "ButtonRelease " + at + " 1",
                                        "ButtonPress " + at + " 1", "ButtonRelease " + at + " 1"}));

    // The window's title puts the pointer on its client area's corner; from there the same
    // point is 40 pixels right and 30 down.
    events.clear();
    // The "Click*" title pattern points at the target window. The relative move adds 40 and 30
    // from there, and MOUSERIGHT reports as button 3.
    ASSERT_TRUE(sender.Play("[MOUSE Click*][MOUSE X+=40 Y+=30][MOUSERIGHT]"));
    EXPECT_EQ(readEvents(2),
              (std::vector<std::string>{"ButtonPress " + at + " 3", "ButtonRelease " + at + " 3"}));
}

TEST(X11WindowsWithoutDisplay, HasNoWindowsAndSaysWhy) {
    // No server is expected on this display, so opening it fails and each later call must give an
    // empty or false result.
    X11Windows windows(":4099");
    EXPECT_EQ(windows.failure().rfind("XOpenDisplay", 0), 0u) << windows.failure();
    EXPECT_TRUE(windows.topLevelWindows().empty());
    EXPECT_FALSE(windows.giveFocus(1234));
    EXPECT_EQ(windows.foregroundWindow(), kNoWindow);
}

} // namespace
} // namespace vt
