#pragma once
// What a test can see of the processes it started and the descriptors it holds, read from /proc.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vt::test {

struct ChildProcess {
    pid_t pid = 0;
    char state = '?'; // 'Z' for a zombie
};

// The children of this process.
std::vector<ChildProcess> childProcesses();

// Waits up to `limit` until this process has no children left (running or zombie), calling
// `eachRound` (the reaping a tick does) before each look; returns whether none is left.
bool waitForNoChildren(std::chrono::milliseconds limit,
                       const std::function<void()>& eachRound = {});

// How many descriptors this process has open.
int openDescriptorCount();

// Writes an executable shell script `file` with `body` after the "#!/bin/sh" line.
void writeScript(const std::filesystem::path& file, const std::string& body);

// Waits up to `limit` for `file` to exist and hold a line; returns its text (empty on time-out).
std::string waitForFileText(const std::filesystem::path& file, std::chrono::milliseconds limit);

} // namespace vt::test
