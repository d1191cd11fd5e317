/*
 * Runs openbox as a child process on a given X display and keeps it alive for the object's
 * lifetime. start() sets DISPLAY, launches openbox and polls WindowManagerRunning until openbox
 * has taken the screen, relaunching on a failed try. The destructor stops whatever process is
 * still running. Both share the single QProcess member, so start() is meant to be called once per
 * object.
 */
#include "linux/window_manager.hpp"

#include "linux/x_root_window.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <iostream>

namespace vt::test {
namespace {

constexpr int kAttempts = 3;
constexpr int kProcessWaitMilliseconds = 10000;
constexpr int kAnnounceMilliseconds = 15000;
constexpr int kPollMilliseconds = 50;

} // namespace

// Asks openbox to exit first and kills it only if it has not finished within ten seconds, then
// waits again so no zombie is left behind.
WindowManager::~WindowManager() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kProcessWaitMilliseconds)) {
            m_process.kill();
            m_process.waitForFinished(kProcessWaitMilliseconds);
        }
    }
}

bool WindowManager::start(const QString& display, QProcessEnvironment environment) {
    environment.insert(QStringLiteral("DISPLAY"), display);
    m_process.setProcessEnvironment(environment);
    // Each attempt waits up to 10 s for the launch and up to 15 s for the announcement, checking
    // every 50 ms. The inner loop also stops as soon as openbox exits, rather than waiting out the
    // 15 s.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_process.start(QStringLiteral("openbox"), {});
        if (m_process.waitForStarted(kProcessWaitMilliseconds)) {
            QElapsedTimer elapsed;
            elapsed.start();
            while (elapsed.elapsed() < kAnnounceMilliseconds &&
                   m_process.state() == QProcess::Running) {
                if (WindowManagerRunning(display)) {
                    return true;
                }
                QThread::msleep(kPollMilliseconds);
            }
        }
        // Reached after a launch that failed or hung. Killing and waiting leaves the QProcess not
        // running, so the next start() call can reuse it, and it makes the exit code and standard
        // error readable for the report.
        m_process.kill();
        m_process.waitForFinished(kProcessWaitMilliseconds);
        std::cerr << "openbox did not come up (exit code " << m_process.exitCode()
                  << "): " << m_process.readAllStandardError().toStdString() << '\n';
    }
    return false;
}

} // namespace vt::test
