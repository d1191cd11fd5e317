#include "platform/linux/x11_key_lender.hpp"

#include "platform/linux/x11_connection.hpp"

#include <X11/Xlib.h>
#include <algorithm>
#include <set>

namespace vt::x11 {

namespace {

// Both shift levels of a lent keycode carry the keysym.
constexpr int kLentLevels = 2;

// Binds each keycode of `bindings` (sorted by keycode) to its keysym, one request per run of
// neighbouring keycodes.
bool bind(Display* display, const std::vector<std::pair<KeyCode, KeySym>>& bindings,
          std::string& failure) {
    X11ErrorTrap trap(display);
    std::size_t start = 0;
    while (start < bindings.size()) {
        std::size_t end = start + 1;
        while (end < bindings.size() && bindings[end].first == bindings[end - 1].first + 1) {
            ++end;
        }
        std::vector<KeySym> symbols;
        for (std::size_t i = start; i < end; ++i) {
            symbols.insert(symbols.end(), kLentLevels, bindings[i].second);
        }
        XChangeKeyboardMapping(display, bindings[start].first, kLentLevels, symbols.data(),
                               static_cast<int>(end - start));
        start = end;
    }
    failure = trap.check("XChangeKeyboardMapping");
    return failure.empty();
}

} // namespace

X11KeyLender::~X11KeyLender() {
    std::string ignored;
    giveBack(ignored);
}

std::optional<KeyCode> X11KeyLender::keycodeFor(KeySym keysym) const {
    const auto found = m_lent.find(keysym);
    return found == m_lent.end() ? std::nullopt : std::optional(found->second);
}

namespace {

// The keycodes free for a loan: bound by ended loans first, then spare ones, highest first
// (spare keycodes tend to lie side by side at the top).
std::vector<KeyCode> freeKeycodes(const std::set<KeyCode>& borrowed,
                                  const std::map<KeySym, KeyCode>& lent,
                                  const std::vector<KeyCode>& spare) {
    std::set<KeyCode> inUse;
    for (const auto& [keysym, keycode] : lent) {
        inUse.insert(keycode);
    }
    std::vector<KeyCode> available;
    for (auto code = borrowed.rbegin(); code != borrowed.rend(); ++code) {
        if (!inUse.contains(*code)) {
            available.push_back(*code);
        }
    }
    for (auto code = spare.rbegin(); code != spare.rend(); ++code) {
        if (!borrowed.contains(*code)) {
            available.push_back(*code);
        }
    }
    return available;
}

} // namespace

std::size_t X11KeyLender::freeCount(const std::vector<KeyCode>& spare) const {
    return freeKeycodes(m_borrowed, m_lent, spare).size();
}

bool X11KeyLender::lend(const std::vector<KeySym>& keysyms, const std::vector<KeyCode>& spare,
                        std::string& failure) {
    const std::vector<KeyCode> available = freeKeycodes(m_borrowed, m_lent, spare);
    auto next = available.begin();
    std::vector<std::pair<KeyCode, KeySym>> bindings;
    for (const KeySym keysym : keysyms) {
        if (m_lent.contains(keysym) ||
            std::any_of(bindings.begin(), bindings.end(),
                        [&](const auto& binding) { return binding.second == keysym; })) {
            continue;
        }
        if (next == available.end()) {
            failure = "XChangeKeyboardMapping: no spare keycode left for a character the "
                      "keyboard layout lacks";
            return false;
        }
        bindings.emplace_back(*next++, keysym);
    }
    if (bindings.empty()) {
        return true;
    }
    std::sort(bindings.begin(), bindings.end());
    if (!bind(m_display, bindings, failure)) {
        return false;
    }
    for (const auto& [keycode, keysym] : bindings) {
        m_lent[keysym] = keycode;
        m_borrowed.insert(keycode);
    }
    return true;
}

bool X11KeyLender::giveBack(std::string& failure, Display* display) {
    if (m_borrowed.empty()) {
        return true;
    }
    std::vector<std::pair<KeyCode, KeySym>> bindings;
    for (const KeyCode keycode : m_borrowed) {
        bindings.emplace_back(keycode, NoSymbol);
    }
    m_lent.clear();
    m_borrowed.clear();
    return bind(display ? display : m_display, bindings, failure);
}

} // namespace vt::x11
