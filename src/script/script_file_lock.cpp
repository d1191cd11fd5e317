/*
 * Takes the lock by polling an atomic compare-and-swap every kPollInterval until the deadline
 * passes.
 */
#include "script/script_file_lock.hpp"

#include <thread>

namespace vt {

bool ScriptFileLock::acquire(std::chrono::milliseconds waitLimit) {
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    bool expected = false;
    while (!m_held.compare_exchange_weak(expected, true)) {
        // A failed compare_exchange_weak writes the current value into `expected`, so it must be
        // reset to false before the next try.
        expected = false;
        if (std::chrono::steady_clock::now() >= deadline) {
            m_held.store(true);
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

} // namespace vt
