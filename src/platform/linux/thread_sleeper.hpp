#pragma once
// Waiting on the calling thread for real.

#include "platform/sleeper.hpp"

namespace vt {

class ThreadSleeper : public Sleeper {
public:
    void sleep(std::chrono::milliseconds duration) override;
};

} // namespace vt
