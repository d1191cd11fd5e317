/*
 * Starts Xvfb in the constructor and stops it in the destructor. The constructor leaves either
 * m_display or m_failure set, and ready() depends on m_display alone.
 */
#include "linux/xvfb_server.hpp"

#include <QStandardPaths>

namespace vt::test {
namespace {

constexpr int kStartMilliseconds = 10000;
constexpr int kStopMilliseconds = 5000;

} // namespace

XvfbServer::XvfbServer() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("Xvfb is not installed");
        return;
    }
    // -displayfd 1: Xvfb chooses a free display and writes its number to stdout once ready.
    m_process.start(program,
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("800x600x24")});
    if (!m_process.waitForStarted(kStartMilliseconds)) {
        m_failure = QStringLiteral("Xvfb did not start: ") + m_process.errorString();
        return;
    }
    QByteArray output;
    // Reads until the display number's line ends or a read waits 10 seconds without new output.
    while (!output.contains('\n') && m_process.waitForReadyRead(kStartMilliseconds)) {
        output += m_process.readAllStandardOutput();
    }
    const QByteArray number = output.trimmed();
    if (number.isEmpty()) {
        m_failure = QStringLiteral("Xvfb reported no display: ") +
                    QString::fromLocal8Bit(m_process.readAllStandardError());
        return;
    }
    // A reply of "93\n" trims to "93" and gives the display ":93".
    m_display = QLatin1Char(':') + QString::fromLatin1(number);
}

XvfbServer::~XvfbServer() {
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    // Xvfb gets 5 seconds to end after SIGTERM, then is killed and waited for again.
    m_process.terminate();
    if (!m_process.waitForFinished(kStopMilliseconds)) {
        m_process.kill();
        m_process.waitForFinished(kStopMilliseconds);
    }
}

} // namespace vt::test
