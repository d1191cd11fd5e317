#pragma once
// Processes for tests: records every start with the folder it was to start in and the current
// folder at that moment, starts what the test allows, and reports the exit codes the test sets.

#include "platform/processes.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vt::test {

struct ProcessStartCall {
    std::string commandLine;
    ProcessPriority priority = ProcessPriority::Normal;
    WindowMode windowMode = kWindowNormal;
    std::filesystem::path folder;        // the folder to start in
    std::filesystem::path currentFolder; // the current folder during the call
};

struct ShellStartCall {
    ShellStart start;
    std::filesystem::path currentFolder; // the current folder during the call
};

class FakeProcesses : public Processes {
public:
    using Processes::startProcess;
    ProcessStartResult startProcess(const std::string& commandLine,
                                    const std::filesystem::path& folder, ProcessPriority priority,
                                    WindowMode windowMode) override {
        processStarts.push_back({commandLine, priority, windowMode, folder, currentFolder()});
        if (processStartError != 0) {
            return {kNoProcess, processStartError};
        }
        const auto handle = m_nextHandle++;
        open.insert(handle);
        exitCodes[handle] = kStillRunning;
        return {handle, 0};
    }

    int shellStart(const ShellStart& start) override {
        shellStarts.push_back({start, currentFolder()});
        return startableFiles.count(start.file) != 0 ? 0 : shellError;
    }

    std::optional<std::uint32_t> exitCode(ProcessHandle handle) override {
        if (open.count(handle) == 0) {
            return std::nullopt;
        }
        return exitCodes[handle];
    }

    void closeHandle(ProcessHandle handle) override {
        open.erase(handle);
        closed.push_back(handle);
    }

    void reapDetached() override { ++reapRounds; }

    // The files a shell start succeeds with (as given in ShellStart::file).
    std::set<std::string> startableFiles;
    // The error of every other shell start.
    int shellError = start_errors::kFileNotFound;
    // Non-zero: every process start fails with this error.
    int processStartError = 0;

    std::vector<ProcessStartCall> processStarts;
    std::vector<ShellStartCall> shellStarts;
    std::set<ProcessHandle> open;
    std::vector<ProcessHandle> closed;
    std::map<ProcessHandle, std::uint32_t> exitCodes;
    int reapRounds = 0;

private:
    static std::filesystem::path currentFolder() {
        std::error_code error;
        return std::filesystem::current_path(error);
    }

    ProcessHandle m_nextHandle = 100;
};

} // namespace vt::test
