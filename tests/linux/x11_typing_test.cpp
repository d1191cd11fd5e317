// Typing read back byte for byte: keystroke texts played into an xterm that runs `cat` in raw
// mode, with non-ASCII letters of both cases, symbols, CJK, key names, modifiers and a value;
// under the US and the German layout, with Caps Lock on, and while a modifier is held.
// Afterwards no modifier may be down.

#include "linux/x11_automation_desktop.hpp"
#include "platform/linux/system_clock.hpp"
#include "platform/linux/thread_sleeper.hpp"
#include "platform/linux/x11_input.hpp"
#include "platform/linux/x11_keymap.hpp"
#include "platform/linux/x11_windows.hpp"
#include "script/key_sender.hpp"
#include "script/window_finder.hpp"
#include "script/window_focus.hpp"
#include "support/temp_folder.hpp"

#include <QThread>

namespace vt {
namespace {

// Letters the US layout lacks (typed through lent keycodes), symbols that need Shift or (on
// the German layout) AltGr or are dead keys there, CJK, key names and a value.
constexpr std::string_view kText =
    "Grüße ÄÖÜ äöü ß € ł Ł → 日本 ~`^@{}|\\<>?:\"'[TAB]x[ShiftA][^a] [Greeting]![ENTER]";
constexpr std::string_view kTyped =
    "Grüße ÄÖÜ äöü ß € ł Ł → 日本 ~`^@{}|\\<>?:\"'\txA\x01 Hallo!\r";

class X11TypingTest : public test::X11AutomationDesktop {
protected:
    void SetUp() override {
        X11AutomationDesktop::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_output = m_folder / "typed.txt";
        // The terminal reports mouse buttons to cat too (ESC [ M button column row).
        startXterm("Typing target",
                   "printf '\\033[?1000h'; stty raw -echo; exec cat > '" + m_output.string() + "'");
        WindowHandle target = kNoWindow;
        ASSERT_TRUE(waitUntil([&] {
            target =
                WindowFinder(m_windows, HiddenWindows::Exclude).FindWindow("Typing target", "");
            return target != kNoWindow;
        }));
        FocusWindow(m_windows, target, FocusRequest::SetFocus);
        ASSERT_TRUE(waitUntil([&] { return m_windows.foregroundWindow() == target; }));
        // The shell has put the terminal into raw mode once cat runs.
        ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(m_output); }));
        QThread::msleep(200);
    }

    // Plays `text` and returns what arrived.
    std::string play(std::string_view text, std::size_t expectedSize) {
        KeySender sender(KeySender::Services{m_input,
                                             m_windows,
                                             HiddenWindows::Exclude,
                                             m_clock,
                                             m_sleeper,
                                             [](std::string_view name) {
                                                 return name == "Greeting" ? std::string("Hallo")
                                                                           : std::string();
                                             },
                                             {}},
                         KeyPacing{});
        EXPECT_TRUE(sender.Play(text)) << sender.failure();
        return test::X11AutomationDesktop::readWhenSize(m_output, expectedSize);
    }

    test::TempFolder m_folder;
    std::filesystem::path m_output;
    X11Windows m_windows{display()};
    X11Input m_input{display()};
    SystemClock m_clock;
    ThreadSleeper m_sleeper;
};

TEST_F(X11TypingTest, TypesExactlyTheTextUnderTheUsLayout) {
    const X11Connection probe(display());
    const auto spare = x11::X11Keymap(probe.display()).spareKeycodes();
    EXPECT_EQ(play(kText, kTyped.size()), kTyped);
    EXPECT_TRUE(m_input.modifiersDown().empty());
    EXPECT_FALSE(m_input.capsLockOn());
    EXPECT_TRUE(waitUntil([&] { return x11::X11Keymap(probe.display()).spareKeycodes() == spare; }))
        << "the keycodes lent to missing characters are given back";
}

TEST_F(X11TypingTest, TypesExactlyTheTextUnderTheGermanLayout) {
    run(QStringLiteral("setxkbmap"), {QStringLiteral("de")});
    EXPECT_EQ(play(kText, kTyped.size()), kTyped);
    EXPECT_TRUE(m_input.modifiersDown().empty());
}

TEST_F(X11TypingTest, WithCapsLockOnLettersKeepTheirCaseAndCapsLockStaysOn) {
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    ASSERT_TRUE(waitUntil([&] { return m_input.capsLockOn(); }));
    EXPECT_EQ(play(kText, kTyped.size()), kTyped);
    EXPECT_TRUE(m_input.capsLockOn());
    EXPECT_TRUE(m_input.modifiersDown().empty());
}

TEST_F(X11TypingTest, AHeldModifierIsLetGoForTheTypingAndHeldAgainAfterwards) {
    run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("shift")});
    ASSERT_EQ(m_input.modifiersDown(), std::vector<VirtualKey>{virtual_keys::kShift});
    const std::string text = "abc ÄÖÜ äöü";
    EXPECT_EQ(play(text, text.size()), text);
    EXPECT_EQ(m_input.modifiersDown(), std::vector<VirtualKey>{virtual_keys::kShift});
    run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("shift")});
    EXPECT_TRUE(m_input.modifiersDown().empty());
}

TEST_F(X11TypingTest, ManyMissingCharactersShareTheSpareKeycodes) {
    // More different characters than the server's keymap has spare keycodes (19).
    std::string text;
    for (char32_t character = U'一'; character < U'一' + 40; ++character) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    EXPECT_EQ(play(text, text.size()), text);
}

} // namespace
} // namespace vt
