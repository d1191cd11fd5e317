#include "platform/linux/thread_sleeper.hpp"

#include <thread>

namespace vt {

void ThreadSleeper::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace vt
