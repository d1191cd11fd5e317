#pragma once
// The heartbeat's work as the program has it so far: each piece calls the part that does it,
// and does nothing where that part has not been built yet. The due-task scan, the advance
// warnings and the daily clean-up are the dispatcher's.

#include "app/heartbeat_work.hpp"

namespace vt {

class Dispatcher;
class Runtime;

class ProgramHeartbeatWork : public HeartbeatWork {
public:
    // The work of `runtime`; `dispatcher` (may be null: no task is dispatched) scans and
    // performs the tasks.
    explicit ProgramHeartbeatWork(Runtime& runtime, Dispatcher* dispatcher = nullptr);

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
    std::string NextTaskTrayTip() const override;
    void CoordinateWithService() override;

private:
    Runtime& m_runtime;
    Dispatcher* m_dispatcher;
};

} // namespace vt
