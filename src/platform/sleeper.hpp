#pragma once
// Waiting on the calling thread, so that pacing can be tested without real waits.

#include <chrono>

namespace vt {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Blocks the calling thread for `duration`.
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

} // namespace vt
