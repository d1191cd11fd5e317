#pragma once
// A private X server (Xvfb) for one test: it picks a free display itself and is stopped on
// destruction.

#include <QProcess>
#include <QString>

namespace vt::test {

class XvfbServer {
public:
    // Starts Xvfb and waits until it accepts connections; see ready() and failure().
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Whether the server is up.
    bool ready() const { return !m_display.isEmpty(); }
    // Why the server is not up; empty when it is.
    const QString& failure() const { return m_failure; }
    // The DISPLAY value of the server, like ":93".
    const QString& display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
    QString m_failure;
};

} // namespace vt::test
