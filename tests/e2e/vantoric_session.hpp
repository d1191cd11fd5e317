#pragma once
// The real `vantoric` on a private X server (Xvfb, no window manager) with a data folder and a
// home of the test's own. Sounds go to a private ALSA device that writes them to a file, so a
// test can tell that an alarm was played.

#include "linux/xvfb_server.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "support/temp_folder.hpp"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {

class VantoricSession {
public:
    // Sets up the data folder (an empty database and `settingsIni` as di98.INI), the home and
    // the sound device on the running `server`.
    VantoricSession(const XvfbServer& server, const std::string& settingsIni);
    ~VantoricSession();
    VantoricSession(const VantoricSession&) = delete;
    VantoricSession& operator=(const VantoricSession&) = delete;

    const std::filesystem::path& data() const { return m_data; }
    const std::filesystem::path& home() const { return m_home.path(); }
    // The file the sound device writes to; it grows with every sound played.
    const std::filesystem::path& soundCapture() const { return m_soundCapture; }

    // A connection of the test's own to the data file.
    std::unique_ptr<RecordStore> openStore() const;
    // Adds `task` with FirstID set to its own ID; returns it as stored.
    ScheduleRecord addTask(ScheduleRecord task) const;

    // Starts vantoric on the data folder; returns whether it started.
    bool start();
    // The running program.
    QProcess& program() { return m_program; }
    // Ends the program with SIGKILL and waits for it.
    void kill();
    // Asks the program to end (SIGTERM) and waits; returns whether it ended with code 0.
    bool terminate();

    // Runs xdotool with `arguments` on the display; returns its output, trimmed.
    QString xdotool(const QStringList& arguments) const;
    // The id of the first visible window named exactly `title`, waiting up to `milliseconds`;
    // empty when none appeared.
    QString waitForWindow(const QString& title, int milliseconds) const;

    // The event texts and subjects VT_LOG.LOG holds, as "event|subject".
    std::vector<std::string> loggedEvents() const;

private:
    const XvfbServer& m_server;
    TempFolder m_home;
    std::filesystem::path m_data;
    std::filesystem::path m_soundCapture;
    QProcessEnvironment m_environment;
    QProcess m_program;
};

// Today's day number and the time of day now on the system clock.
DayNumber SystemToday();
TimeOfDay SystemNow();

} // namespace vt::test
