#pragma once
// The focus operations each kind of script step asks for when it has found its window.

#include "platform/windows.hpp"

namespace vt {

enum class FocusRequest {
    // Set Focus: bring to the foreground, make active and give the keyboard focus, all three
    // whatever their results.
    SetFocus,
    // A Wait that found its window: give it the keyboard focus.
    WaitFound,
    // A [MOUSE title] token: give the keyboard focus; failing that make it active; failing that
    // bring it to the foreground.
    MouseToken,
};

// Performs the operations `request` stands for on `window`; returns whether the last one made
// was taken.
bool FocusWindow(Windows& windows, WindowHandle window, FocusRequest request);

} // namespace vt
