#pragma once
// Change notification on a folder and everything below it, for last-write changes (a file
// written, created or moved in). The owner polls it; nothing runs on a thread of its own.

#include <chrono>

namespace vt {

class FolderWatch {
public:
    virtual ~FolderWatch() = default;

    // Whether a change has happened since the watch was last re-armed, waiting at most `wait`
    // for one. Returns true until rearm() is called.
    virtual bool signalled(std::chrono::milliseconds wait) = 0;

    // Forgets the changes seen so far, so signalled() reports only later ones.
    virtual void rearm() = 0;
};

} // namespace vt
