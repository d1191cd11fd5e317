#pragma once
// A folder watch a test signals by hand.

#include "platform/folder_watch.hpp"

#include <algorithm>

namespace vt::test {

class FakeFolderWatch : public FolderWatch {
public:
    bool signalled(std::chrono::milliseconds wait) override {
        longestWait = std::max(longestWait, wait);
        return changed;
    }
    void rearm() override {
        changed = false;
        ++rearms;
    }

    bool changed = false;
    int rearms = 0;
    std::chrono::milliseconds longestWait{0};
};

} // namespace vt::test
