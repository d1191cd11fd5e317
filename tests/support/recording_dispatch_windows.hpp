#pragma once
// The dispatcher's windows for tests: records the frame brought forward, the task-list
// refreshes and every message shown, with how it was shown; reports the number of open message
// windows the test sets.

#include "dispatch/dispatch_windows.hpp"

#include <functional>
#include <vector>

namespace vt::test {

struct ShownMessage {
    TaskMessage message;
    MessageDisplay display = MessageDisplay::Window;
};

class RecordingDispatchWindows : public DispatchWindows {
public:
    void bringFrameForward() override { ++framesBroughtForward; }
    void refreshTaskLists() override { ++refreshes; }
    int openMessageWindows() const override { return openWindows; }
    void showMessage(const TaskMessage& message, MessageDisplay display) override {
        shown.push_back({message, display});
        if (onShow) {
            onShow(message);
        }
    }

    int framesBroughtForward = 0;
    int refreshes = 0;
    int openWindows = 0;
    std::vector<ShownMessage> shown;
    // Called as each message is shown (a test looks at the store at that moment).
    std::function<void(const TaskMessage&)> onShow;
};

} // namespace vt::test
