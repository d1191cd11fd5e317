#pragma once
// Keycodes lent to characters the keyboard layout lacks: a spare keycode is bound to the
// character's keysym on both shift levels (so Shift or Caps Lock cannot change it), used, and
// given back. Loans are made and returned in one request per run of neighbouring keycodes, so
// ten missing characters cost one change of the keymap, not ten.

#include "platform/linux/x11_keymap.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

struct _XDisplay;

namespace vt::x11 {

class X11KeyLender {
public:
    explicit X11KeyLender(_XDisplay* display)
        : m_display(display) {}
    // Gives back what is still lent.
    ~X11KeyLender();
    X11KeyLender(const X11KeyLender&) = delete;
    X11KeyLender& operator=(const X11KeyLender&) = delete;

    // The keycode lent to `keysym`; nullopt when it has none.
    std::optional<KeyCode> keycodeFor(KeySym keysym) const;
    // How many more keysyms can be lent a keycode: the keymap's `spare` keycodes and those
    // bound by earlier loans that have ended.
    std::size_t freeCount(const std::vector<KeyCode>& spare) const;
    // Lends a free keycode to each of `keysyms` that has none yet. False, with `failure`
    // set, when there are not enough free spare keycodes or the keymap could not be changed.
    bool lend(const std::vector<KeySym>& keysyms, const std::vector<KeyCode>& spare,
              std::string& failure);
    // Whether any keycode is lent (or kept bound for the next loan).
    bool lending() const { return !m_borrowed.empty(); }
    // Ends the present loans without unbinding their keycodes: the next loans bind them anew
    // in one change, with no unbound state between that programs could read.
    void forgetLoans() { m_lent.clear(); }
    // Gives every lent keycode back (unbound again), through `display` (another connection to
    // the same server; null: this object's own). False, with `failure` set, when the keymap
    // could not be changed.
    bool giveBack(std::string& failure, _XDisplay* display = nullptr);

private:
    _XDisplay* m_display;
    // The keycodes this object has bound, and the keysym each present loan has.
    std::set<KeyCode> m_borrowed;
    std::map<KeySym, KeyCode> m_lent;
};

} // namespace vt::x11
