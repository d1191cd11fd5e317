#pragma once
// A desktop for the automation tests: a private X server with openbox, and xterm windows with
// titles the test chooses, each running a command of the test's own.

#include "linux/window_manager.hpp"
#include "linux/xvfb_server.hpp"

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {

class X11AutomationDesktop : public ::testing::Test {
protected:
    static constexpr int kWaitMilliseconds = 10000;

    // Starts the server and (unless withWindowManager() says no) openbox; a missing tool fails
    // the test.
    void SetUp() override;
    virtual bool withWindowManager() const { return true; }
    void TearDown() override;

    // The DISPLAY value of the server.
    std::string display() const { return m_server.display().toStdString(); }

    // Starts an xterm titled `title` that runs `shellCommand` (through sh -c), or sleeps.
    QProcess& startXterm(const std::string& title, const std::string& shellCommand = {},
                         const QStringList& options = {});
    // Runs `program` with `arguments` on the desktop, waits for it and returns its output.
    std::string run(const QString& program, const QStringList& arguments);
    // Waits until `condition` holds or the time is up; returns whether it held.
    static bool waitUntil(const std::function<bool()>& condition,
                          int milliseconds = kWaitMilliseconds);
    // The contents of `file`, once it has `size` bytes or the time is up.
    static std::string readWhenSize(const std::filesystem::path& file, std::size_t size);

    XvfbServer m_server;
    WindowManager m_windowManager;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_background;
};

} // namespace vt::test
