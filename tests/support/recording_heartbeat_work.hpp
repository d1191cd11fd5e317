#pragma once
// The heartbeat's work for tests: records which pieces each tick called, in order, and plays a
// run queue and a next-task text that the test sets.

#include "app/heartbeat_work.hpp"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vt::test {

class RecordingHeartbeatWork : public HeartbeatWork {
public:
    void CheckClipboard() override { calls.push_back("clipboard"); }
    void ScanDueTasks() override {
        calls.push_back("scan");
        if (onScan) {
            onScan();
        }
    }
    void CheckAdvanceWarnings() override { calls.push_back("warnings"); }
    void ReapPrograms() override { calls.push_back("reap"); }
    bool CleanUpHistory() override {
        calls.push_back("cleanup");
        return cleanUpRemoves;
    }
    bool RunQueueEmpty() const override { return runQueue.empty(); }
    std::optional<ScriptStepStatus> CurrentScriptEntry() const override {
        if (runQueue.empty()) {
            return std::nullopt;
        }
        return runQueue.front();
    }
    void RunScriptStep() override {
        calls.push_back("step");
        if (onScriptStep) {
            onScriptStep();
        }
        if (!runQueue.empty()) {
            runQueue.pop_front();
        }
    }
    void StopScripts() override {
        calls.push_back("stop");
        runQueue.clear();
    }
    std::string NextTaskText() const override { return nextTask; }
    void CoordinateWithService() override { calls.push_back("service"); }

    // Counts the calls named `name` and forgets all calls.
    int take(const std::string& name) {
        int count = 0;
        for (const auto& call : calls) {
            count += call == name ? 1 : 0;
        }
        calls.clear();
        return count;
    }

    std::vector<std::string> calls;
    std::deque<ScriptStepStatus> runQueue;
    std::string nextTask;
    bool cleanUpRemoves = false;
    std::function<void()> onScan;
    std::function<void()> onScriptStep;
};

} // namespace vt::test
