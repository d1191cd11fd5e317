#pragma once
// One desktop-wide hot key on X11: the key is grabbed on the root window (XGrabKey) with every
// Num Lock / Caps Lock combination, so it works whatever the lock keys show. The grab has its
// own display connection, read on the Qt event loop; each press calls the handler there.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;
struct _XDisplay;

namespace vt {

class X11HotKey : public QObject {
public:
    // The X modifier mask of the Super (Windows) key, Mod4Mask.
    static constexpr unsigned int kSuperMask = 1u << 6;

    // The keysym named `name` ("w", "F10"); 0 when there is no such key name.
    static unsigned long KeysymFor(const char* name);

    // Grabs `keysym` with the X modifier mask `modifiers` (e.g. Mod4Mask for Super) on the X
    // display `displayName` (empty: $DISPLAY); `onPress` runs for each press. See grabbed().
    X11HotKey(unsigned long keysym, unsigned int modifiers, std::function<void()> onPress,
              const std::string& displayName = {}, QObject* parent = nullptr);
    ~X11HotKey() override;
    X11HotKey(const X11HotKey&) = delete;
    X11HotKey& operator=(const X11HotKey&) = delete;

    // Whether the key is grabbed; when not, failure() says why (no X display, key unknown, held
    // by another program).
    bool grabbed() const { return m_grabbed; }
    // Why the key could not be grabbed, naming the X call that failed; empty when grabbed.
    const std::string& failure() const { return m_failure; }

private:
    struct DisplayCloser {
        void operator()(_XDisplay* display) const;
    };

    void grab(unsigned long keysym);
    void ungrab();
    void readEvents();
    unsigned int numLockMask() const;

    std::unique_ptr<_XDisplay, DisplayCloser> m_display;
    std::function<void()> m_onPress;
    unsigned int m_modifiers;
    int m_keycode = 0;
    bool m_grabbed = false;
    std::string m_failure;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vt
