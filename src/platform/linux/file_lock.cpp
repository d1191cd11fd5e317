#include "platform/file_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vt {

std::filesystem::path FileLock::lockFileOf(const std::filesystem::path& shared) {
    auto lockFile = shared;
    lockFile += ".lock";
    return lockFile;
}

FileLock::FileLock(const std::filesystem::path& shared) {
    const auto lockFile = lockFileOf(shared);
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        m_failure = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_failure = "cannot lock " + lockFile.string() + ": " + std::strerror(errno);
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

FileLock::~FileLock() {
    if (m_descriptor >= 0) {
        // Closing the last descriptor of the open file releases the lock.
        ::close(m_descriptor);
    }
}

} // namespace vt
