/*
 * Reads this process's children and open descriptors from /proc, and gives tests helpers that poll
 * in 20 ms steps until a time limit. childProcesses scans the numeric /proc entries and keeps
 * those whose stat line names this process as parent. waitForNoChildren repeats that scan after
 * running the caller's round each time, such as a reaping pass. waitForFileText counts a file as
 * finished once it ends in a newline. writeScript makes the shell scripts that child processes
 * run.
 */
#include "linux/child_processes.hpp"

#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vt::test {

namespace fs = std::filesystem;

std::vector<ChildProcess> childProcesses() {
    std::vector<ChildProcess> children;
    const auto self = ::getpid();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const auto name = entry.path().filename().string();
        // Only all-digit names are process folders; entries such as "self" or "sys" are skipped.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // "pid (comm) state ppid ...": the command may hold blanks and parentheses.
        const auto close = text.rfind(')');
        // A process that ended between the listing and the read leaves the text empty, so rfind
        // finds no ')' and the entry is skipped.
        if (close == std::string::npos) {
            continue;
        }
        // After the last ')' the line reads " state ppid ...", so the first two fields are the
        // state letter and the parent pid.
        std::istringstream rest(text.substr(close + 1));
        char state = '?';
        pid_t parent = 0;
        // If extraction fails, parent stays 0 and never matches this process's pid.
        rest >> state >> parent;
        if (parent == self) {
            children.push_back({static_cast<pid_t>(std::stoi(name)), state});
        }
    }
    return children;
}

bool waitForNoChildren(std::chrono::milliseconds limit, const std::function<void()>& eachRound) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (eachRound) {
            eachRound();
        }
        // The check comes after the round, so children that the round just reaped no longer count.
        if (childProcesses().empty()) {
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int openDescriptorCount() {
    int count = 0;
    // The iterator holds its own descriptor on /proc/self/fd while listing, and that descriptor is
    // counted too, so only compare counts taken the same way.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

void writeScript(const fs::path& file, const std::string& body) {
    {
        std::ofstream out(file);
        out << "#!/bin/sh\n" << body << "\n";
    }
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

std::string waitForFileText(const fs::path& file, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // A missing or half-written file fails this test, so polling goes on until the writer's
        // final newline has landed.
        if (!text.empty() && text.back() == '\n') {
            return text;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace vt::test
