#pragma once
// The heartbeat's work as the program has it so far: each piece calls the part that does it,
// and does nothing where that part has not been built yet.

#include "app/heartbeat_work.hpp"

namespace vt {

class Runtime;

class ProgramHeartbeatWork : public HeartbeatWork {
public:
    explicit ProgramHeartbeatWork(Runtime& runtime);

    void CheckClipboard() override;
    void ScanDueTasks() override;
    void CheckAdvanceWarnings() override;
    void ReapPrograms() override;
    bool CleanUpHistory() override;
    bool RunQueueEmpty() const override;
    std::optional<ScriptStepStatus> CurrentScriptEntry() const override;
    void RunScriptStep() override;
    void StopScripts() override;
    std::string NextTaskText() const override;
    std::string TakeMailProgress() override;
    void CoordinateWithService() override;

private:
    Runtime& m_runtime;
};

} // namespace vt
