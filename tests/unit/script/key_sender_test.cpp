// Playing keystroke texts over a recording input and a fake clock: bursts and waits, tokens,
// values, Caps Lock, mouse tokens and the keys each code presses.

#include "script/key_sender.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_sleeper.hpp"
#include "support/fake_windows.hpp"
#include "support/recording_input.hpp"

#include <gtest/gtest.h>
#include <map>

namespace vt {
namespace {

using Events = std::vector<std::string>;

// Sleeps like the fake sleeper and marks each wait between inputs as "wait".
class MarkingSleeper : public Sleeper {
public:
    MarkingSleeper(test::FakeClock& clock, test::RecordingInput& input)
        : m_sleeper(clock)
        , m_input(input) {}
    // Sleeping first advances the fake clock; the "wait" mark then shows in the event list where
    // each delay fell between the inputs.
    void sleep(std::chrono::milliseconds duration) override {
        m_sleeper.sleep(duration);
        m_input.mark("wait");
    }
    // Left public so a test can read every slice that was slept.
    test::FakeSleeper m_sleeper;

private:
    test::RecordingInput& m_input;
};

// Every sender built here shares one recording input, fake windows and fake clock. Value names are
// looked up in values, with a missing name giving an empty string, and each tray icon change is
// appended to icons.
class KeySenderTest : public ::testing::Test {
protected:
    // Builds a fresh KeySender over the fixture's services; with the default pacing a burst is
    // seven characters long, as the first test shows.
    KeySender sender(KeyPacing pacing = {}) {
        return KeySender(
            KeySender::Services{input, windows, HiddenWindows::Include, clock, sleeper,
                                [this](std::string_view name) {
                                    const auto found = values.find(std::string(name));
                                    return found == values.end() ? std::string() : found->second;
                                },
                                [this](std::string_view icon) { icons.emplace_back(icon); }},
            pacing);
    }
    // Events from earlier plays are cleared first, so the result holds only this text's events,
    // and the test fails if Play reports failure.
    Events play(std::string_view text, KeyPacing pacing = {}) {
        input.clearEvents();
        EXPECT_TRUE(sender(pacing).Play(text));
        return input.events();
    }

    test::FakeClock clock;
    test::RecordingInput input;
    // Declared after clock and input because it keeps references to both, and members are
    // initialised in declaration order.
    MarkingSleeper sleeper{clock, input};
    test::FakeWindows windows;
    std::map<std::string, std::string> values;
    std::vector<std::string> icons;
};

// With default pacing, ten letters split 7 + 3 ("abcdefg", "hij"); with burstSize 4 they split 4 +
// 4 + 2. Each burst and each token gets one wait in front of it.
TEST_F(KeySenderTest, PlainTextGoesOutInBurstsWithADelayBeforeEachBurstAndToken) {
    EXPECT_EQ(play("abcdefghij[ENTER]"),
              (Events{"wait", "type abcdefg", "wait", "type hij", "wait", "down 13", "up 13"}));
    EXPECT_EQ(play("abcdefghij[ENTER]", {.delay = 10, .burstSize = 4}),
              (Events{"wait", "type abcd", "wait", "type efgh", "wait", "type ij", "wait",
                      "down 13", "up 13"}));
    EXPECT_EQ(play("[TAB]abcdefghij  "),
              (Events{"wait", "down 9", "up 9", "wait", "type abcdefghij"}))
        << "the text after the last token goes out in one piece, trailing blanks dropped";
    // A burst counts characters, not bytes.
    EXPECT_EQ(play("äöüßéèêëa[BS]"),
              (Events{"wait", "type äöüßéèê", "wait", "type ëa", "wait", "down 8", "up 8"}));
}

// Clock time here is in hundredths of a second: two delays of 50 add 100, and each delay is slept
// as a series of 5 ms slices.
TEST_F(KeySenderTest, EachDelayWaitsItsTimeInSlicesOnTheClock) {
    const TimeOfDay start = clock.now();
    play("[ENTER][ENTER]", {.delay = 50, .burstSize = 7});
    EXPECT_EQ(clock.now() - start, 100) << "two delays of half a second";
    for (const auto slice : sleeper.m_sleeper.sleeps()) {
        EXPECT_EQ(slice, std::chrono::milliseconds(5));
    }
}

// Starting 5 before the end of the day with a delay of 100, the wait runs past midnight: the date
// moves to the next day and the time ends at 95.
TEST_F(KeySenderTest, AWaitEndsWhenTheClockIsSetBackOrPassesMidnight) {
    clock.set(MakeDate(1, 1, 2026), kEndOfDay - 5);
    play("[ENTER]", {.delay = 100, .burstSize = 7});
    EXPECT_EQ(clock.today(), MakeDate(1, 2, 2026)) << "waited across midnight";
    EXPECT_EQ(clock.now(), 100 - 5);

    // A clock that jumps back stops the wait instead of waiting for the old deadline.
    class BackwardSleeper : public Sleeper {
    public:
        // Each sleep puts the clock back an hour; a single sleep shows the sender gave up the wait
        // rather than chasing a deadline that now lies further away.
        explicit BackwardSleeper(test::FakeClock& clock)
            : m_clock(clock) {}
        void sleep(std::chrono::milliseconds) override {
            ++slept;
            m_clock.setNow(m_clock.now() - kOneHour);
        }
        int slept = 0;
        test::FakeClock& m_clock;
    } backward(clock);
    // Noon, so going back an hour stays on the same day.
    clock.setNow(12 * kOneHour);
    KeySender jumpy(
        KeySender::Services{input, windows, HiddenWindows::Include, clock, backward, {}, {}}, {});
    EXPECT_TRUE(jumpy.Play("x"));
    EXPECT_EQ(backward.slept, 1);
}

// A token that is no key is typed as its value when the lookup gives a non-empty one, and
// otherwise as its own text; an unmatched "[" or "]" is plain text.
TEST_F(KeySenderTest, TokensThatAreNoKeyAreTypedAsValuesOrAsTheirText) {
    values["DATE"] = "10/31/1999";
    values["Same"] = "Same";
    EXPECT_EQ(play("[DATE]"), (Events{"wait", "type 10/31/1999"}));
    EXPECT_EQ(play("[NoSuchKey]"), (Events{"wait", "type NoSuchKey"}));
    EXPECT_EQ(play("[Same]"), (Events{"wait", "type Same"}));
    EXPECT_EQ(play("[abc"), (Events{"wait", "type abc"})) << "no ]: plain text";
    EXPECT_EQ(play("abc]"), (Events{"wait", "type abc]"}));
    EXPECT_EQ(play("[Alternative]"), (Events{"wait", "type Alternative"}));
}

// Shift, Ctrl and Alt (16, 17, 18) are pressed in that order before the key and released after it
// in the same order, not reversed. A modifier alone is pressed and released by itself.
TEST_F(KeySenderTest, KeyCombinationsPressModifiersInOrderAndReleaseThemAll) {
    const Events ctrlV{"wait", "down 17", "down 86", "up 86", "up 17"};
    EXPECT_EQ(play("[CtrlV]"), ctrlV);
    EXPECT_EQ(play("[Ctrl-v]"), ctrlV);
    EXPECT_EQ(play("[^v]"), ctrlV);
    EXPECT_EQ(play("[ctrlalt-delete]"),
              (Events{"wait", "down 17", "down 18", "down 46", "up 46", "up 17", "up 18"}));
    EXPECT_EQ(play("[+^%-home]"), (Events{"wait", "down 16", "down 17", "down 18", "down 36",
                                          "up 36", "up 16", "up 17", "up 18"}));
    EXPECT_EQ(play("[Alt]"), (Events{"wait", "down 18", "up 18"}));
    // No key may be left held down after any of these plays.
    EXPECT_TRUE(input.keysDown().empty());
}

// "MOUSELEFT2" clicks twice, and a relative move adds to the last position: 100,200 plus -10,+5
// gives 90,205. A "^" prefix on a button token holds Ctrl around the click.
TEST_F(KeySenderTest, MouseTokensMoveAndClick) {
    EXPECT_EQ(play("[MOUSE X=100 Y=200][MOUSELEFT2]"),
              (Events{"wait", "move 100,200", "wait", "button down left", "button up left",
                      "button down left", "button up left"}));
    EXPECT_EQ(play("[MOUSE X+=-10 Y+=5][MOUSERIGHT][^MOUSECENTER]"),
              (Events{"wait", "move 90,205", "wait", "button down right", "button up right", "wait",
                      "down 17", "button down middle", "button up middle", "up 17"}));
}

// "*notepad" finds "Untitled - Notepad" even though the case differs and the title is longer. The
// window refuses focus, yet the pointer still goes to its client area's top-left corner (300,120),
// and the next relative move counts from there.
TEST_F(KeySenderTest, AMouseTitleFocusesTheWindowAndPointsAtItsClientArea) {
    windows.addTopLevel("Calculator");
    const WindowHandle notepad = windows.addTopLevel("Untitled - Notepad");
    windows.window(notepad).client = ScreenRect{300, 120, 640, 480};
    windows.window(notepad).refusesFocus = true;

    EXPECT_EQ(play("[MOUSE *notepad][MOUSE X+=10 Y+=20]"),
              (Events{"wait", "move 300,120", "wait", "move 310,140"}));
    // The requests name the second window added: focus first, then activate.
    EXPECT_EQ(windows.requests(), (std::vector<std::string>{"focus 102", "activate 102"}));

    // No such window: the token is read as a key name, then as a value, then typed.
    EXPECT_EQ(play("[MOUSE Nowhere]"), (Events{"wait", "type MOUSE Nowhere"}));
}

// With Caps Lock on, each typed burst is wrapped in a Caps Lock press before and after, while key
// tokens go out without it.
TEST_F(KeySenderTest, WithCapsLockOnLettersComeOutAsWrittenAndCapsLockStaysOn) {
    input.setCapsLock(true);
    EXPECT_EQ(
        play("Hello[ENTER]World"),
        (Events{"wait", "down 20", "up 20", "type Hello", "down 20", "up 20", "wait", "down 13",
                "up 13", "wait", "down 20", "up 20", "type World", "down 20", "up 20"}));
    EXPECT_TRUE(input.capsLockOn());

    // Typing now fails, yet Caps Lock must still be switched back on afterwards.
    input.failTyping();
    EXPECT_FALSE(sender().Type("lost"));
    EXPECT_TRUE(input.capsLockOn()) << "on again also when typing failed";
}

// Nine delays step through the icons in this fixed order, which is not a plain rotation, so the
// whole list is pinned.
TEST_F(KeySenderTest, TheTrayIconStepsThroughItsCycleOncePerDelay) {
    play("[TAB][TAB][TAB][TAB][TAB][TAB][TAB][TAB][TAB]");
    EXPECT_EQ(icons, (std::vector<std::string>{"busykey.ico", "busykey2.ico", "busykey3.ico",
                                               "busykey4.ico", "busykey2.ico", "busykey4.ico",
                                               "busykey.ico", "busykey3.ico", "busykey.ico"}));
}

// Play returns false and records "typing failed", but the ENTER after the failed text is still
// pressed, as the last event shows.
TEST_F(KeySenderTest, AFailedTypingIsReportedAndTheRestStillGoesOut) {
    input.failTyping();
    KeySender keys = sender();
    EXPECT_FALSE(keys.Play("abc[ENTER]"));
    EXPECT_EQ(keys.failure(), "typing failed");
    EXPECT_EQ(input.events().back(), "up 13");
}

// Only kKeystrokeBufferSize characters may go out; the count adds up each "type " event's length
// minus its five-character prefix.
TEST_F(KeySenderTest, ALongTextIsCutToTheBuffer) {
    const std::string text(kKeystrokeBufferSize + 50, 'x');
    const Events events = play(text);
    std::size_t typed = 0;
    for (const std::string& event : events) {
        if (event.starts_with("type ")) {
            typed += event.size() - 5;
        }
    }
    EXPECT_EQ(typed, kKeystrokeBufferSize);
}

} // namespace
} // namespace vt
