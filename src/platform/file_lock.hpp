#pragma once
// An advisory lock that every instance of the program honours on a file several of them share
// (the event log): held for the lock's lifetime, waited for while another process holds it.
// The lock lives on a lock file of its own beside the shared file, so that replacing the shared
// file (trimming the log) never leaves two holders on two different files.

#include <filesystem>
#include <string>

namespace vt {

class FileLock {
public:
    // The lock file of `shared`: its name with ".lock" added.
    static std::filesystem::path lockFileOf(const std::filesystem::path& shared);

    // Takes the lock of `shared`, waiting for other holders. When the lock file cannot be made
    // or locked (a read-only folder), nothing is held and failure() says why.
    explicit FileLock(const std::filesystem::path& shared);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_descriptor >= 0; }
    const std::string& failure() const { return m_failure; }

private:
    int m_descriptor = -1;
    std::string m_failure;
};

} // namespace vt
