#pragma once
// The title of the window that has the keyboard focus, as the value FOCUS shows it.

#include <string>

namespace vt {

class FocusedWindowText {
public:
    virtual ~FocusedWindowText() = default;
    // The title of the top-level window holding the keyboard focus (UTF-8); empty when no
    // window has the focus or it has no title.
    virtual std::string text() const = 0;
};

} // namespace vt
