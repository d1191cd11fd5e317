// Controls inside a Qt window found through its accessibility tree: a session bus and the
// accessibility bus (started by the bus itself through at-spi-bus-launcher) on the test's own
// X server. The containing test finds the window by the text of a control.

#include "linux/scoped_environment.hpp"
#include "linux/x11_automation_desktop.hpp"
#include "platform/linux/x11_input.hpp"
#include "platform/linux/x11_windows.hpp"
#include "script/pointer_watch.hpp"
#include "script/window_finder.hpp"

#include <QStandardPaths>

namespace vt {
namespace {

// Adds a private session D-Bus daemon to the X desktop of the base fixture, so the accessibility
// bus and the Qt window use only this test's buses.
class AtspiControlsTest : public test::X11AutomationDesktop {
protected:
    void SetUp() override {
        X11AutomationDesktop::SetUp();
        // When the base set-up has already failed fatally there is no desktop, so nothing more is
        // started.
        if (HasFatalFailure()) {
            return;
        }
        // A missing tool is a failure, not a skip, so a machine without it cannot pass silently.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            << "dbus-daemon is not installed (scripts/deps installs it)";
        ASSERT_TRUE(std::filesystem::exists("/usr/libexec/at-spi-bus-launcher"))
            << "at-spi2-core is not installed (scripts/deps installs it)";
        m_bus.setProcessEnvironment(m_environment);
        // --print-address makes the daemon write its address as its first line. --nofork keeps it
        // as this QProcess's own child, so TearDown can kill it.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address")});
        ASSERT_TRUE(m_bus.waitForReadyRead(kWaitMilliseconds));
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        // The address goes both into this process's environment, which the window finder's lookups
        // in this process use, and into the environment copied by child processes started later.
        m_scoped.set("DBUS_SESSION_BUS_ADDRESS", address.toStdString());
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        // These two variables make the Qt window publish its accessibility tree without a desktop
        // asking for it. They must be set before startAccessibleWindow, which copies
        // m_environment.
        m_environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                             QStringLiteral("1"));
        m_environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    }

    void TearDown() override {
        X11AutomationDesktop::TearDown();
        // The bus is killed after the base tear-down, and waited for, so the process has ended
        // before its QProcess is destroyed.
        m_bus.kill();
        m_bus.waitForFinished(kWaitMilliseconds);
    }

    void startAccessibleWindow(const QString& title) {
        // The process is kept in m_background, so it stays alive for the whole test.
        m_background.push_back(std::make_unique<QProcess>());
        QProcess& process = *m_background.back();
        auto environment = m_environment;
        // xcb is forced so the Qt window opens on the test's X server.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(ACCESSIBLE_WINDOW_BINARY), {title});
        ASSERT_TRUE(process.waitForStarted(kWaitMilliseconds));
    }

    QProcess m_bus;
    test::ScopedEnvironment m_scoped;
};

TEST_F(AtspiControlsTest, AWindowIsFoundByTheTextOfOneOfItsControls) {
    // An xterm of the same title comes first and has no such control: it is passed over.
    X11Windows windows(display());
    const WindowFinder finder(windows, HiddenWindows::Exclude);
    startXterm("Orders");
    // The xterm is waited for before the Qt window starts, so it comes first in the window list,
    // as checked just below.
    ASSERT_TRUE(
        waitUntil([&] { return BuildWindowList(windows, HiddenWindows::Exclude).size() == 1; }));
    startAccessibleWindow(QStringLiteral("Orders"));
    ASSERT_TRUE(
        waitUntil([&] { return BuildWindowList(windows, HiddenWindows::Exclude).size() == 2; }));
    const auto list = BuildWindowList(windows, HiddenWindows::Exclude);
    ASSERT_EQ(list[0].className, "XTerm");
    const WindowHandle qtWindow = list[1].handle;

    WindowHandle found = kNoWindow;
    // The search is retried because the Qt window's controls reach the accessibility bus some time
    // after the window is listed. The lowercase "cn-20931" still matches the field's "CN-20931",
    // so the text is matched without regard to case.
    EXPECT_TRUE(waitUntil([&] {
        found = finder.FindWindow("Orders", "cn-20931");
        return found != kNoWindow;
    })) << "the text field's contents";
    EXPECT_EQ(found, qtWindow);
    EXPECT_EQ(finder.FindWindow("Orders", "Save order"), found) << "a button's label";
    // No control has this text, so no window is found, even though both windows have the title.
    EXPECT_EQ(finder.FindWindow("Orders", "Delete order"), kNoWindow);

    const auto children = BuildChildList(windows, found);
    // Returns an empty entry when no control has the text, so a missing control fails on its class
    // name, not on a crash.
    auto child = [&](const std::string& text) {
        const auto at = std::find_if(children.begin(), children.end(),
                                     [&](const WindowEntry& entry) { return entry.title == text; });
        return at == children.end() ? WindowEntry{} : *at;
    };
    EXPECT_EQ(child("Customer number:").className, "label");
    EXPECT_EQ(child("Save order").className, "push button");
    const WindowEntry field = child("CN-20931");
    EXPECT_EQ(field.className, "text");
    EXPECT_TRUE(AtspiControls::owns(field.handle));
    EXPECT_TRUE(windows.isVisible(field.handle));
    const auto area = windows.clientRect(field.handle);
    ASSERT_TRUE(area.has_value());
    EXPECT_GT(area->width, 0);
    // The control under the pointer, as the item editor's pointer watch shows it.
    const auto button = windows.clientRect(child("Save order").handle);
    ASSERT_TRUE(button.has_value());
    X11Input input(display());
    // The pointer is moved to the button's centre, worked out from its client rectangle.
    ASSERT_TRUE(input.movePointer({button->x + button->width / 2, button->y + button->height / 2}));
    const PointerTarget target = windows.underPointer();
    EXPECT_EQ(target.topLevel, found);
    EXPECT_EQ(target.control, child("Save order").handle);
    EXPECT_NE(DescribePointerTarget(windows, target).find("Control: Save order [push button]"),
              std::string::npos)
        << DescribePointerTarget(windows, target);

    // Building the list again gives the same number of controls and the same first handle, so
    // handles stay stable between calls.
    EXPECT_EQ(BuildChildList(windows, found).size(), children.size())
        << "the same controls keep their handles";
    EXPECT_EQ(BuildChildList(windows, found)[0].handle, children[0].handle);
}

TEST(AtspiControlsWithoutBus, GivesNoControlsSilently) {
    test::ScopedEnvironment environment;
    environment.unset("DBUS_SESSION_BUS_ADDRESS");
    environment.unset("AT_SPI_BUS_ADDRESS");
    // With both bus addresses unset there is no accessibility bus; controlsOf must still return,
    // with an empty list. ScopedEnvironment puts the variables back after the test.
    AtspiControls controls;
    EXPECT_TRUE(controls.controlsOf(1, "Anything").empty());
}

} // namespace
} // namespace vt
