#pragma once
// What the dispatcher asks of the program's windows: the frame brought forward, open task
// lists refreshed, and task messages shown in windows of their own. The Qt windows implement
// it; tests record the calls.

#include "dispatch/task_message.hpp"

namespace vt {

// How a message is shown by the windows.
enum class MessageDisplay {
    Window,      // a message window of its own; the frame goes on
    ModalWindow, // the modal message window, always on top; returns when it is closed
    PlainBox,    // a plain message box of its own (text, description as title); the frame goes on
};

class DispatchWindows {
public:
    virtual ~DispatchWindows() = default;

    // Restores the frame from the tray and brings it to the foreground.
    virtual void bringFrameForward() = 0;
    // Tells every open task list to refresh.
    virtual void refreshTaskLists() = 0;
    // How many message windows and boxes of their own are open (the modal one is not counted).
    virtual int openMessageWindows() const = 0;
    // Shows `message` as `display` says; ModalWindow returns when the window is closed, the
    // others at once.
    virtual void showMessage(const TaskMessage& message, MessageDisplay display) = 0;
};

} // namespace vt
