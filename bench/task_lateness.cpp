// How late the real `vantoric` starts a program task after its due minute: 10 program tasks due
// at consecutive minutes (beside 100,000 other tasks due a year ahead), each writing the moment
// it started to a file. The program runs minimised into the tray on a private Xvfb with openbox
// and trayer. This takes as many minutes as there are tasks, plus the start.
//
//   build/bin/task_lateness [--program=path] [--tasks=10] [--background=100000] [--display=:N]
//
// Each task runs `sh -c "date +%s.%N >> FILE"`; the time the shell and date take to start by
// themselves is measured first and shown beside the result. The goal is at most 50 ms late,
// worst of the 10.

#include "bench_platform.hpp"
#include "support/desktop_session.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iomanip>

namespace {

using namespace vt::bench;
using Seconds = std::chrono::duration<double>;

// The program must have started this long before the first due minute.
constexpr auto kLead = 20s;
// How long after the last due minute the benchmark waits for its line.
constexpr auto kLastWait = 30s;
constexpr int kRecorderSamples = 5;

double wallSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// The local day and time of the epoch second `when`.
vt::Moment localMoment(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    return {vt::MakeDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
            (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + 1};
}

std::string recorderCommand(const std::filesystem::path& stamps) {
    return "sh -c \"date +%s.%N >> " + stamps.string() + "\"";
}

std::vector<double> readStamps(const std::filesystem::path& file) {
    std::vector<double> stamps;
    std::ifstream in(file);
    double stamp = 0;
    while (in >> stamp) {
        stamps.push_back(stamp);
    }
    return stamps;
}

// How long the recorder takes from being started to writing its line, by itself.
double recorderStartSeconds(const std::filesystem::path& folder) {
    std::vector<double> delays;
    const auto file = folder / "recorder.txt";
    for (int i = 0; i < kRecorderSamples; ++i) {
        std::filesystem::remove(file);
        Child recorder;
        const double started = wallSeconds();
        recorder.start({"sh", "-c", "date +%s.%N >> " + file.string()}, ErrorOutput::Shown);
        while (!recorder.ended()) {
            std::this_thread::sleep_for(1ms);
        }
        const auto stamps = readStamps(file);
        if (!stamps.empty()) {
            delays.push_back(stamps.front() - started);
        }
    }
    std::sort(delays.begin(), delays.end());
    return delays.empty() ? 0 : delays[delays.size() / 2];
}

std::string milliseconds(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << seconds * 1000 << " ms";
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const auto self = std::filesystem::canonical("/proc/self/exe");
    const std::string program = Option(argc, argv, "program", (self.parent_path() / "vantoric"));
    const int count = std::stoi(Option(argc, argv, "tasks", "10"));
    const int background = std::stoi(Option(argc, argv, "background", "100000"));

    BenchDesktop desktop(Option(argc, argv, "display", ""), TrayHost::Trayer);
    if (!desktop.ready()) {
        std::cerr << desktop.failure() << '\n';
        return 1;
    }
    const auto home = std::filesystem::temp_directory_path() /
                      ("vantoric-lateness-" + std::to_string(::getpid()));
    const auto data = home / "data";
    const auto stampFile = home / "stamps.txt";
    std::cout << "Creating " << background << " tasks in " << data << " ..." << std::endl;
    CreateTaskStore(data, background);
    const double recorderStart = recorderStartSeconds(home);

    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + kLead);
    const std::time_t firstDue = (now / 60 + 1) * 60;
    {
        auto store = vt::RecordStore::open(data / vt::kDatabaseFileName, vt::programSchema());
        vt::Table<vt::ScheduleRecord> schedule(*store);
        for (int i = 0; i < count; ++i) {
            vt::ScheduleRecord task;
            task.TaskType = "Run Program";
            task.Category = "Bench";
            task.Description = "Stamp " + std::to_string(i + 1);
            task.Command = recorderCommand(stampFile);
            task.ScheduleType = "Once";
            const vt::Moment due = localMoment(firstDue + 60 * i);
            task.Date = due.date;
            task.Time = due.time;
            schedule.add(task);
            task.FirstID = task.ID;
            schedule.put(task);
        }
    }
    std::ofstream(data / "di98.INI") << "[Vantoric]\nStartUpMinimized=1\n";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    const std::string loadBefore = LoadAverages();
    Child vantoric;
    if (!vantoric.start({program, "PATH=" + data.string()}, ErrorOutput::Shown)) {
        std::cerr << "cannot start " << program << '\n';
        std::filesystem::remove_all(home);
        return 1;
    }
    const double lastDue = static_cast<double>(firstDue + 60 * (count - 1));
    std::cout << "waiting for " << count << " tasks due a minute apart ..." << std::endl;
    std::size_t shown = 0;
    while (wallSeconds() < lastDue + Seconds(kLastWait).count() && shown < std::size_t(count)) {
        std::this_thread::sleep_for(1s);
        if (vantoric.ended()) {
            std::cerr << "vantoric ended (status " << vantoric.status() << ")\n";
            break;
        }
        const auto stamps = readStamps(stampFile);
        for (; shown < stamps.size(); ++shown) {
            std::cout << "  task " << shown + 1 << " started "
                      << milliseconds(stamps[shown] - (firstDue + 60.0 * shown))
                      << " after its minute" << std::endl;
        }
    }
    const std::string loadAfter = LoadAverages();
    vantoric.end();
    const auto stamps = readStamps(stampFile);
    std::filesystem::remove_all(home);

    std::vector<double> lateness;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        lateness.push_back(stamps[i] - (firstDue + 60.0 * static_cast<double>(i)));
    }
    std::sort(lateness.begin(), lateness.end());
    std::cout << "program tasks started after their minute, on " << desktop.where() << " with "
              << background << " other tasks\n";
    std::cout << "machine: " << std::thread::hardware_concurrency()
              << " cores, load averages (1, 5, 15 min) " << loadBefore << " before, " << loadAfter
              << " after\n";
    std::cout << "  the recorder (sh and date) takes " << milliseconds(recorderStart)
              << " to start by itself (median)\n";
    if (lateness.size() != std::size_t(count)) {
        std::cout << "  only " << lateness.size() << " of " << count << " tasks ran\n";
        return 1;
    }
    std::cout << "  median " << milliseconds(lateness[lateness.size() / 2]) << ", best "
              << milliseconds(lateness.front()) << ", worst " << milliseconds(lateness.back())
              << '\n';
    std::cout << "goal: at most 50 ms late, worst of " << count << " -> "
              << (lateness.back() <= 0.050 && lateness.front() >= 0 ? "met" : "NOT met") << '\n';
    return 0;
}
