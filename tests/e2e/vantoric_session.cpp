/*
 * Runs the real `vantoric` for end-to-end tests in a throwaway home with its own data folder,
 * settings file, ALSA sound file and X display. The constructor prepares all of this and an
 * environment that `start` hands to the program, so it must run before `start`. `addTask`,
 * `openStore` and `loggedEvents` read or write the same data files the program uses. `terminate`,
 * `kill` and the destructor end the program, and the destructor does so only if it is still
 * running. `SystemToday` and `SystemNow` turn the system clock into the calendar's day number and
 * time of day.
 */
#include "e2e/vantoric_session.hpp"

#include "core/calendar.hpp"
#include "store/event_log_record.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/event_log_file.hpp"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <fstream>
#include <iterator>
#include <span>

namespace vt::test {
namespace {

constexpr int kProcessWaitMilliseconds = 30000;
constexpr int kPollMilliseconds = 100;

} // namespace

VantoricSession::VantoricSession(const XvfbServer& server, const std::string& settingsIni)
    : m_server(server)
    , m_data(m_home / "data")
    , m_soundCapture(m_home / "sound.raw") {
    std::filesystem::create_directory(m_data);
    RecordStore::createFile(m_data / kDatabaseFileName, programSchema());
    std::ofstream(m_data / "di98.INI") << settingsIni;
    // The default ALSA device writes every sample as raw bytes to `m_soundCapture` and plays
    // nothing, so a test can check that file's size.
    std::ofstream(m_home / "alsa.conf")
        << "pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \""
        << m_soundCapture.string() << "\"\n  format \"raw\"\n}\n";

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), server.display());
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.insert(QStringLiteral("HOME"), QString::fromStdString(home().string()));
    m_environment.insert(QStringLiteral("ALSA_CONFIG_PATH"),
                         QString::fromStdString((m_home / "alsa.conf").string()));
    // Without XDG_DATA_HOME, Qt's standard data paths fall back to the private HOME instead of the
    // user's real one.
    m_environment.remove(QStringLiteral("XDG_DATA_HOME"));
}

// This kills the program if a test fails before calling `terminate`, so it does not outlive the
// test.
VantoricSession::~VantoricSession() {
    if (m_program.state() != QProcess::NotRunning) {
        kill();
    }
}

std::unique_ptr<RecordStore> VantoricSession::openStore() const {
    return RecordStore::open(m_data / kDatabaseFileName, programSchema());
}

ScheduleRecord VantoricSession::addTask(ScheduleRecord task) const {
    auto store = openStore();
    Table<ScheduleRecord> schedule(*store);
    schedule.add(task);
    // FirstID can only be set after `add` has given the record its ID, so a second `put` stores
    // it.
    task.FirstID = task.ID;
    schedule.put(task);
    return task;
}

bool VantoricSession::start() {
    m_program.setProcessEnvironment(m_environment);
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.start(VANTORIC_BINARY, {QString::fromStdString("PATH=" + m_data.string())});
    return m_program.waitForStarted(kProcessWaitMilliseconds);
}

void VantoricSession::kill() {
    m_program.kill();
    m_program.waitForFinished(kProcessWaitMilliseconds);
}

bool VantoricSession::terminate() {
    m_program.terminate();
    // This is true only when the program ends within 30 s, exits normally and returns code 0.
    return m_program.waitForFinished(kProcessWaitMilliseconds) &&
           m_program.exitStatus() == QProcess::NormalExit && m_program.exitCode() == 0;
}

QString VantoricSession::xdotool(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(kProcessWaitMilliseconds);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString VantoricSession::waitForWindow(const QString& title, int milliseconds) const {
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        const auto found =
            xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).split('\n').value(0);
        if (!found.isEmpty()) {
            return found;
        }
        QThread::msleep(kPollMilliseconds);
    } while (elapsed.elapsed() < milliseconds);
    return {};
}

std::vector<std::string> VantoricSession::loggedEvents() const {
    std::vector<std::string> events;
    for (const auto& record : ReadEventLog(m_data / "VT_LOG.LOG")) {
        events.push_back(record.Event + "|" + record.Subject);
    }
    return events;
}

DayNumber SystemToday() {
    const QDate today = QDate::currentDate();
    return MakeDate(today.month(), today.day(), today.year());
}

TimeOfDay SystemNow() {
    // The time is in hundredths of a second plus one, so 09:00:00.000 gives 32400000 / 10 + 1 =
    // 3240001.
    return QTime::currentTime().msecsSinceStartOfDay() / 10 + 1;
}

} // namespace vt::test
