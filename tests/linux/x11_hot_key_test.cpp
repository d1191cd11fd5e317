// The desktop-wide hot key on a real X server: Super+W pressed (through XTest, by xdotool) calls
// the handler, with Num Lock on or off, and a key another program holds is reported.

#include "linux/xvfb_server.hpp"
#include "platform/linux/x11_hot_key.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Each xdotool run and each wait gives up after five seconds.
constexpr int kWaitMilliseconds = 5000;

// The ASSERTs in this void helper return only from the helper, not from the test that calls it.
void xdotool(const QString& display, const QStringList& arguments) {
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(process.waitForFinished(kWaitMilliseconds));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Runs the event loop until `presses` reaches `wanted` or the time is up.
void waitFor(const int& presses, int wanted) {
    QElapsedTimer elapsed;
    elapsed.start();
    // presses is taken by reference, so increments made by the handler while events are processed
    // are seen. Each round processes events for at most 50 ms.
    while (presses < wanted && elapsed.elapsed() < kWaitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

class X11HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            GTEST_FAIL() << "xdotool is not installed (./test installs it)";
        }
        ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    }
    test::XvfbServer server;
};

TEST_F(X11HotKeyTest, SuperWCallsTheHandlerWithNumLockOffAndOn) {
    int presses = 0;
    // Grabs Super+W on the test server; the handler counts how often it is called.
    X11HotKey key(
        X11HotKey::KeysymFor("w"), X11HotKey::kSuperMask, [&] { ++presses; },
        server.display().toStdString());
    // A grab that failed stops the test and shows the failure text.
    ASSERT_TRUE(key.grabbed()) << key.failure();

    xdotool(server.display(), {"key", "super+w"});
    waitFor(presses, 1);
    EXPECT_EQ(presses, 1);

    // A plain "w" must not raise the count. Num_Lock then switches Num Lock on before Super+W is
    // pressed again.
    xdotool(server.display(), {"key", "w"});
    xdotool(server.display(), {"key", "Num_Lock"});
    xdotool(server.display(), {"key", "super+w"});
    waitFor(presses, 2);
    EXPECT_EQ(presses, 2) << "a plain W is not the hot key; Num Lock does not hide it";
}

TEST_F(X11HotKeyTest, AKeyHeldByAnotherProgramIsReported) {
    X11HotKey first(
        X11HotKey::KeysymFor("w"), X11HotKey::kSuperMask, [] {}, server.display().toStdString());
    ASSERT_TRUE(first.grabbed()) << first.failure();
    X11HotKey second(
        X11HotKey::KeysymFor("w"), X11HotKey::kSuperMask, [] {}, server.display().toStdString());
    EXPECT_FALSE(second.grabbed());
    // rfind at position 0 checks that the failure text starts with "XGrabKey: ".
    EXPECT_EQ(second.failure().rfind("XGrabKey: ", 0), 0u) << second.failure();
}

TEST(X11HotKey, NoDisplayIsReported) {
    X11HotKey key(
        X11HotKey::KeysymFor("w"), X11HotKey::kSuperMask, [] {}, ":4097");
    EXPECT_FALSE(key.grabbed());
    // The failure text is expected to start with "XOpenDisplay".
    EXPECT_EQ(key.failure().rfind("XOpenDisplay", 0), 0u);
}

} // namespace
} // namespace vt
