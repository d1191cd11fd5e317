#pragma once
// openbox on a test's X server: started until it manages the screen, stopped with the object.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace vt::test {

class WindowManager {
public:
    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Starts openbox with `environment` on `display` and waits until it has announced itself; a
    // start that hangs (as openbox's sometimes does on a busy machine) is tried again. Returns
    // whether it runs; why not is written to standard error.
    bool start(const QString& display, QProcessEnvironment environment);

private:
    QProcess m_process;
};

} // namespace vt::test
