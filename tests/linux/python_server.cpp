/*
 * Starts a Python script as a child process and learns the port it serves on from the first line
 * it prints. The constructor writes the script to disk, launches the interpreter chosen by
 * python(), and reads standard output until a whole line arrives. Any failure on the way leaves
 * the port at zero and puts a reason in m_failure, so ready() stays false. The destructor stops a
 * process that is still running, asking first and killing it only if it lingers. UnusedLocalPort
 * asks the kernel for a free loopback port by binding to port zero.
 */
#include "linux/python_server.hpp"

#include <QFileInfo>
#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vt::test {

namespace {

// Bounds the wait for the process to start, and separately each single wait for more output.
constexpr int kStartMilliseconds = 20000;

} // namespace

QString PythonServer::python() {
    // The Debian interpreter first: a python3 of a version manager may lack Debian's modules.
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo(system).isExecutable() ? system : QStringLiteral("python3");
}

PythonServer::PythonServer(const std::filesystem::path& folder, const std::string& name,
                           const std::string& script) {
    const auto file = folder / name;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the interpreter opens it.
    std::ofstream(file) << script;
    // Separate channels keep error output out of the READY line, and leave it readable for the
    // failure message.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(
        python(), {QString::fromStdString(file.string()), QString::fromStdString(folder.string())});
    if (!m_process.waitForStarted(kStartMilliseconds)) {
        m_failure = "python3 did not start: " + m_process.errorString().toStdString();
        return;
    }
    QByteArray output;
    // Output can arrive in pieces, so reading goes on until the first newline has come.
    while (!output.contains('\n')) {
        if (!m_process.waitForReadyRead(kStartMilliseconds)) {
            m_failure =
                "the server did not get ready: " + m_process.readAllStandardError().toStdString();
            return;
        }
        output += m_process.readAllStandardOutput();
    }
    // Anything after the first newline is ignored, and trimmed() drops a trailing "\r" or blanks:
    // "READY 8025\r\n" gives "READY 8025".
    const QByteArray line = output.left(output.indexOf('\n')).trimmed();
    if (!line.startsWith("READY ")) {
        m_failure = "unexpected first line: " + line.toStdString();
        return;
    }
    // mid(6) skips "READY ", so "READY 8025" gives 8025. A non-number gives 0, which leaves
    // ready() false with an empty failure text.
    m_port = line.mid(6).toInt();
}

PythonServer::~PythonServer() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // terminate() only asks the process to end, so kill() follows if it has not finished
        // within five seconds.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

int UnusedLocalPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reports.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        // If bind or getsockname fails, port stays 0.
        port = ntohs(address.sin_port);
    }
    ::close(socket);
    return port;
}

} // namespace vt::test
