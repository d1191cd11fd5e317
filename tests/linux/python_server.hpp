#pragma once
// A small server written in Python for one test: the script is written into a folder, started
// with the system's python3, and ready once it prints "READY <port>". Stopped on destruction.

#include <QProcess>
#include <QString>
#include <filesystem>
#include <string>

namespace vt::test {

class PythonServer {
public:
    // Writes `script` to `folder`/`name` and runs it with `folder` as its argument.
    PythonServer(const std::filesystem::path& folder, const std::string& name,
                 const std::string& script);
    ~PythonServer();
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;

    // Whether the server printed its port; failure() says why not.
    bool ready() const { return m_port != 0; }
    const std::string& failure() const { return m_failure; }
    // The port it listens on (127.0.0.1).
    int port() const { return m_port; }

    // The python3 that has the Debian packages (aiosmtpd) installed.
    static QString python();

private:
    QProcess m_process;
    int m_port = 0;
    std::string m_failure;
};

// A port on 127.0.0.1 that nothing listens on (taken and released at once).
int UnusedLocalPort();

} // namespace vt::test
