#pragma once
// Playing a keystroke text into the desktop: plain characters are typed as they are, a
// bracketed token is a key ("[ENTER]", "[CtrlV]"), a mouse action ("[MOUSE X=10 Y=20]",
// "[MOUSELEFT2]") or a value to type ("[DATE]"). Typing is paced: one delay before every burst
// of characters and every token.

#include "core/day_number.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/sleeper.hpp"
#include "platform/windows.hpp"
#include "script/key_code.hpp"
#include "script/window_list.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vt {

// A keystroke text is played from a buffer of this many bytes; a longer text is cut.
inline constexpr std::size_t kKeystrokeBufferSize = 10000;

// The tray icons shown in turn, one step per delay, while keys are typed.
inline constexpr std::array<std::string_view, 8> kBusyKeyIcons = {
    "busykey.ico",  "busykey2.ico", "busykey3.ico", "busykey4.ico",
    "busykey2.ico", "busykey4.ico", "busykey.ico",  "busykey3.ico"};

struct KeyPacing {
    TimeOfDay delay = 10;      // hundredths of a second before each burst and token
    std::size_t burstSize = 7; // characters typed per burst; 0 means 7
};

class KeySender {
public:
    // The value of a name for "[name]" tokens that are neither keys nor mouse actions.
    using Translator = std::function<std::string(std::string_view name)>;
    // Shows a busy icon (one of kBusyKeyIcons) in the tray.
    using BusyIcon = std::function<void(std::string_view icon)>;

    struct Services {
        Input& input;
        Windows& windows;
        HiddenWindows hidden; // whether "[MOUSE title]" looks at hidden windows
        const Clock& clock;
        Sleeper& sleeper;
        Translator translate;
        BusyIcon busyIcon; // may be empty
    };

    KeySender(Services services, KeyPacing pacing);

    // Plays `text` (cut to kKeystrokeBufferSize). Returns whether everything went out;
    // failure() names the first thing that did not. Blocks the caller for the pacing delays.
    bool Play(std::string_view text);
    // Types `text` as plain characters (brackets too). With Caps Lock on, it is switched off
    // for the typing and on again afterwards, so letters come out as written.
    bool Type(std::string_view text);
    // Presses the key or mouse click `code` with its modifiers, and lets them all go.
    bool Send(KeyCode code);

    // Asks a Play in progress to stop after the key it is sending; safe from any thread.
    void requestStop() { m_stopRequested = true; }

    // Why the last Play, Type or Send did not get everything out; empty when it did.
    const std::string& failure() const { return m_failure; }

private:
    bool typeNow(std::string_view text);
    bool sendNow(KeyCode code);
    void waitOneDelay();
    void showNextBusyIcon();
    void handleToken(std::string_view token);
    bool handleMouseToken(std::string_view token);
    bool click(MouseButton button, int times);
    bool note(bool sent);

    Services m_services;
    KeyPacing m_pacing;
    std::size_t m_busyStep = 0;
    std::atomic<bool> m_stopRequested{false};
    std::string m_failure;
};

} // namespace vt
