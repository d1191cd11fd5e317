/*
 * Implements the automation desktop fixture. SetUp checks that the tools are installed, requires
 * the Xvfb server to be ready, and builds an environment aimed at its display with a C.UTF-8
 * locale. It also starts openbox unless a subclass turns that off. Every child process gets that
 * environment. startXterm keeps its xterms in m_background until TearDown kills them. run executes
 * a program to completion, while waitUntil and readWhenSize poll. The helpers rely on SetUp having
 * filled m_environment.
 */
#include "linux/x11_automation_desktop.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <fstream>
#include <iterator>

namespace vt::test {

namespace {

constexpr int kPollMilliseconds = 20;

} // namespace

void X11AutomationDesktop::SetUp() {
    // ASSERT_FALSE returns from SetUp at the first missing program, so the programs after it are
    // not checked.
    for (const char* program : {"xterm", "openbox", "xdotool", "setxkbmap", "xev"}) {
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            << program << " is not installed (scripts/deps installs it)";
    }
    ASSERT_TRUE(m_server.ready()) << m_server.failure().toStdString();
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_server.display());
    m_environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (withWindowManager()) {
        ASSERT_TRUE(m_windowManager.start(m_server.display(), m_environment))
            << "openbox did not come up";
    }
}

void X11AutomationDesktop::TearDown() {
    // Each background xterm is killed outright and then waited on for up to ten seconds.
    for (auto& process : m_background) {
        process->kill();
        process->waitForFinished(kWaitMilliseconds);
    }
}

QProcess& X11AutomationDesktop::startXterm(const std::string& title,
                                           const std::string& shellCommand,
                                           const QStringList& options) {
    m_background.push_back(std::make_unique<QProcess>());
    QProcess& process = *m_background.back();
    process.setProcessEnvironment(m_environment);
    QStringList arguments = options;
    // -u8 turns on UTF-8 and -T sets the window title. -e hands the command to sh -c. An empty
    // command becomes "sleep 120", which keeps the window open.
    arguments << QStringLiteral("-u8") << QStringLiteral("-T") << QString::fromStdString(title)
              << QStringLiteral("-e") << QStringLiteral("sh") << QStringLiteral("-c")
              << QString::fromStdString(shellCommand.empty() ? "sleep 120" : shellCommand);
    process.start(QStringLiteral("xterm"), arguments);
    // The failure is non-fatal, so the process is returned even when it did not start.
    EXPECT_TRUE(process.waitForStarted(kWaitMilliseconds));
    return process;
}

std::string X11AutomationDesktop::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(kWaitMilliseconds));
    // A nonzero exit records the program's standard error and still returns whatever it printed.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

bool X11AutomationDesktop::waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is tested before the clock, so one that already holds returns at once. Checks
    // come every 20 ms, so the wait can run up to one poll past the limit.
    while (!condition()) {
        if (elapsed.elapsed() > milliseconds) {
            return false;
        }
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

std::string X11AutomationDesktop::readWhenSize(const std::filesystem::path& file,
                                               std::size_t size) {
    // Reopens the file on every read; a file that does not exist yet reads as empty.
    auto contents = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The result of waitUntil is ignored: after a timeout the contents are still returned, however
    // short.
    waitUntil([&] { return contents().size() >= size; });
    // Anything more that was typed shows up too.
    QThread::msleep(200);
    return contents();
}

} // namespace vt::test
