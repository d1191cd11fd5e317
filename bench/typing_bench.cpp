// Typing speed against the pacing the settings ask for: keystroke texts played with the real X11
// input into an xterm that reads them (`cat > /dev/null`), on a private Xvfb with openbox (or on
// the X server named by --display=). xdotool types the same texts for comparison.
//
//   build/bin/typing_bench [--display=:N]
//
// Cases: 1,000 plain characters with the defaults (delay 10, bursts of 7): the time over the
// pacing (one delay per burst and token) should stay under 5%; 100 characters the keyboard
// layout lacks (typed through lent keycodes) against 100 it has: at most 10% more.

#include "bench_desktop.hpp"
#include "platform/linux/system_clock.hpp"
#include "platform/linux/thread_sleeper.hpp"
#include "platform/linux/x11_input.hpp"
#include "platform/linux/x11_windows.hpp"
#include "script/key_sender.hpp"
#include "script/window_finder.hpp"
#include "script/window_focus.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vt::bench::Child;
using vt::bench::ErrorOutput;

constexpr auto kWindowLimit = 20s;
constexpr int kPlainLength = 1000;
constexpr int kShortLength = 100;

std::string option(int argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0) {
            return argument.substr(prefix.size());
        }
    }
    return {};
}

std::string utf8(char32_t character) {
    std::string text;
    if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
    } else {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (character & 0x3F));
    return text;
}

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The time the pacing asks for a text of `characters` plain characters and one token.
double pacedSeconds(int characters, const vt::KeyPacing& pacing) {
    const auto bursts = (characters + pacing.burstSize - 1) / pacing.burstSize;
    return static_cast<double>(bursts + 1) * pacing.delay / 100.0;
}

// How long xdotool takes to type `text` with its default pacing, in seconds; -1 without it.
double xdotoolSeconds(const std::string& text) {
    Child xdotool;
    const auto start = Clock::now();
    if (!xdotool.start({"xdotool", "type", "--", text}, ErrorOutput::Discarded)) {
        return -1;
    }
    while (!xdotool.ended()) {
        std::this_thread::sleep_for(1ms);
    }
    return seconds(Clock::now() - start);
}

} // namespace

int main(int argc, char** argv) {
    Child server;
    std::string display = option(argc, argv, "display");
    Child windowManager;
    if (display.empty()) {
        display = vt::bench::startXvfb(server);
        if (display.empty()) {
            std::cerr << "Xvfb did not start\n";
            return 1;
        }
        ::setenv("DISPLAY", display.c_str(), 1);
        windowManager.start({"openbox"}, ErrorOutput::Discarded);
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    Child xterm;
    xterm.start({"xterm", "-u8", "-T", "Typing bench", "-e", "sh", "-c",
                 "stty raw -echo; exec cat > /dev/null"},
                ErrorOutput::Discarded);

    vt::X11Windows windows(display);
    vt::X11Input input(display);
    const vt::WindowFinder finder(windows, vt::HiddenWindows::Exclude);
    vt::WindowHandle target = vt::kNoWindow;
    const auto limit = Clock::now() + kWindowLimit;
    while ((target = finder.FindWindow("Typing bench", "")) == vt::kNoWindow &&
           Clock::now() < limit) {
        std::this_thread::sleep_for(50ms);
    }
    if (target == vt::kNoWindow) {
        std::cerr << "the xterm window did not show on " << display << "; windows:";
        for (const auto window : windows.topLevelWindows()) {
            std::cerr << " \"" << windows.text(window) << "\"";
        }
        std::cerr << " (" << windows.failure() << ")\n";
        return 1;
    }
    vt::FocusWindow(windows, target, vt::FocusRequest::SetFocus);
    std::this_thread::sleep_for(500ms);

    vt::SystemClock clock;
    vt::ThreadSleeper sleeper;
    const vt::KeyPacing pacing{};
    vt::KeySender sender(
        vt::KeySender::Services{input, windows, vt::HiddenWindows::Exclude, clock, sleeper, {}, {}},
        pacing);
    auto play = [&](const std::string& text) {
        const auto start = Clock::now();
        if (!sender.Play(text + "[ENTER]")) {
            std::cerr << "typing failed: " << sender.failure() << '\n';
        }
        return seconds(Clock::now() - start);
    };

    std::string plain;
    for (int i = 0; i < kPlainLength; ++i) {
        plain += static_cast<char>('a' + i % 26);
    }
    // Missing from the US layout: ten letters of a European text, as a text repeats them, and
    // 100 different CJK characters (more than the server has spare keycodes).
    const std::u32string european = U"äöüßéèñłøå";
    std::string present;
    std::string missing;
    std::string missingDifferent;
    for (int i = 0; i < kShortLength; ++i) {
        present += static_cast<char>('a' + i % 26);
        missing += utf8(european[i % european.size()]);
        missingDifferent += utf8(U'一' + i);
    }

    const double plainSeconds = play(plain);
    const double plainPaced = pacedSeconds(kPlainLength, pacing);
    const double presentSeconds = play(present);
    const double missingSeconds = play(missing);
    const double differentSeconds = play(missingDifferent);
    auto over = [](double seconds, double base) { return 100.0 * (seconds - base) / base; };
    std::printf("1,000 plain characters: %.3f s, paced %.3f s, over the pacing %+.1f%%\n",
                plainSeconds, plainPaced, over(plainSeconds, plainPaced));
    std::printf("100 present characters: %.3f s; 100 missing (10 different): %.3f s (%+.1f%%); "
                "100 missing, all different: %.3f s (%+.1f%%)\n",
                presentSeconds, missingSeconds, over(missingSeconds, presentSeconds),
                differentSeconds, over(differentSeconds, presentSeconds));
    std::printf("xdotool type (its default pacing): 1,000 plain %.3f s, 100 present %.3f s, "
                "100 missing (10 different) %.3f s, 100 missing all different %.3f s\n",
                xdotoolSeconds(plain), xdotoolSeconds(present), xdotoolSeconds(missing),
                xdotoolSeconds(missingDifferent));
    return 0;
}
