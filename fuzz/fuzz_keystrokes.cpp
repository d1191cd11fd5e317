// Keystroke texts as people write them into scripts and hot keys: playing any text into recorded
// input never crashes or hangs, whatever its brackets, key names, modifiers and mouse tokens.

#include "script/key_sender.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_sleeper.hpp"
#include "support/fake_windows.hpp"
#include "support/recording_input.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vt::test::FakeClock clock(70000, 1);
    vt::test::FakeSleeper sleeper(clock);
    vt::test::FakeWindows windows;
    windows.addTopLevel("Untitled - Editor");
    vt::test::RecordingInput input;
    vt::KeySender sender({input,
                          windows,
                          vt::HiddenWindows::Exclude,
                          clock,
                          sleeper,
                          [](std::string_view name) { return "<" + std::string(name) + ">"; },
                          {}},
                         vt::KeyPacing{1, 7});
    sender.Play(text);
    return 0;
}
