#pragma once
// A desktop of a benchmark's own: started programs that end with their owner, and a private
// Xvfb server.

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vt::bench {

inline constexpr auto kServerStartLimit = std::chrono::seconds(15);
inline constexpr auto kEndLimit = std::chrono::seconds(10);
inline constexpr auto kPollStep = std::chrono::milliseconds(50);

// Whether a started program's output is shown or thrown away (the servers' chatter).
enum class ErrorOutput { Shown, Discarded };

// A started program, ended (SIGTERM, then SIGKILL when it does not go) when this goes.
class Child {
public:
    Child() = default;
    // Starts `arguments[0]` (looked up in PATH) with `arguments`; returns whether it started.
    bool start(const std::vector<std::string>& arguments, ErrorOutput errors) {
        std::vector<char*> argv;
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull >= 0 && errors == ErrorOutput::Discarded) {
            posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
        }
        const int failed = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (devNull >= 0) {
            ::close(devNull);
        }
        if (failed != 0) {
            m_pid = 0;
        }
        return m_pid != 0;
    }
    ~Child() { end(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    // Whether it has ended by itself (its status is kept in status()).
    bool ended() {
        if (m_pid == 0) {
            return true;
        }
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_pid = 0;
            return true;
        }
        return false;
    }
    int status() const { return m_status; }
    // Asks it to end and waits; kills it when it does not end in time.
    void end() {
        if (m_pid == 0) {
            return;
        }
        ::kill(m_pid, SIGTERM);
        const auto limit = std::chrono::steady_clock::now() + kEndLimit;
        while (!ended() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(kPollStep);
        }
        if (m_pid != 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
            m_pid = 0;
        }
    }

private:
    pid_t m_pid = 0;
    int m_status = 0;
};

// Starts Xvfb on a display it chooses itself; returns the display (":93") or empty.
inline std::string startXvfb(Child& server) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    // Only the writing end goes to Xvfb: -displayfd writes the display number there when the
    // server accepts connections.
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const bool started = server.start({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen",
                                       "0", "1280x1024x24", "-nolisten", "tcp"},
                                      ErrorOutput::Discarded);
    ::close(ends[1]);
    std::string number;
    const auto limit = std::chrono::steady_clock::now() + kServerStartLimit;
    while (started && std::chrono::steady_clock::now() < limit) {
        pollfd ready{ends[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        if (::read(ends[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(ends[0]);
    return number.empty() ? std::string() : ":" + number;
}

} // namespace vt::bench
