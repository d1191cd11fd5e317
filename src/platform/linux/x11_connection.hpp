#pragma once
// A connection to an X display, closed with the object, and a trap that turns X protocol
// errors into texts naming the call that failed (Xlib's default handler ends the program).

#include <memory>
#include <string>
#include <string_view>

struct _XDisplay;

namespace vt {

class X11Connection {
public:
    // Connects to `displayName` (empty: $DISPLAY); see connected() and failure().
    explicit X11Connection(const std::string& displayName = {});
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool connected() const { return m_display != nullptr; }
    // Why there is no connection; empty when connected.
    const std::string& failure() const { return m_failure; }
    _XDisplay* display() const { return m_display.get(); }

private:
    struct Closer {
        void operator()(_XDisplay* display) const;
    };
    std::unique_ptr<_XDisplay, Closer> m_display;
    std::string m_failure;
};

// While it lives, X errors of its thread are caught instead of ending the program. Traps
// nest; the innermost one catches.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far, then returns the first
    // error caught since the last check as "<call>: <error text>" (empty when none) and
    // forgets it.
    std::string check(std::string_view call);

    // Called by the error handler: notes the first error of this trap's display.
    void caught(_XDisplay* display, unsigned char errorCode);

private:
    using AnyFunction = void (*)();

    _XDisplay* m_display;
    X11ErrorTrap* m_outer;
    AnyFunction m_previousHandler = nullptr; // Xlib's handler type, restored on destruction
    bool m_caught = false;
    unsigned char m_errorCode = 0;
};

} // namespace vt
