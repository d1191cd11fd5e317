#pragma once
// The script-file lock (ADDINGSCRIPTING): a loader of the run queue holds it while it reads the
// SCRIPTING file and appends entries. A loader that finds it held waits a short while and then
// goes on anyway, so a lock that was never released cannot stop scripts for good.

#include <atomic>
#include <chrono>

namespace vt {

class ScriptFileLock {
public:
    // How long a loader waits for another one (300 hundredths of a second).
    static constexpr std::chrono::milliseconds kWaitLimit{3000};
    // How often a waiting loader looks again.
    static constexpr std::chrono::milliseconds kPollInterval{10};

    // Takes the lock, waiting while another holder has it for at most `waitLimit`. Returns
    // false when the wait timed out (the lock is taken all the same).
    bool acquire(std::chrono::milliseconds waitLimit = kWaitLimit);
    // Gives the lock up.
    void release() { m_held.store(false); }
    // Whether a loader holds the lock.
    bool held() const { return m_held.load(); }

private:
    std::atomic<bool> m_held{false};
};

// Holds a ScriptFileLock for its lifetime.
class ScriptFileLockGuard {
public:
    // Takes `lock` as acquire() does; timedOut() tells whether the wait ran out.
    explicit ScriptFileLockGuard(ScriptFileLock& lock,
                                 std::chrono::milliseconds waitLimit = ScriptFileLock::kWaitLimit)
        : m_lock(lock)
        , m_timedOut(!lock.acquire(waitLimit)) {}
    ~ScriptFileLockGuard() { m_lock.release(); }
    ScriptFileLockGuard(const ScriptFileLockGuard&) = delete;
    ScriptFileLockGuard& operator=(const ScriptFileLockGuard&) = delete;

    bool timedOut() const { return m_timedOut; }

private:
    ScriptFileLock& m_lock;
    bool m_timedOut;
};

} // namespace vt
