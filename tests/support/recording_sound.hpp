#pragma once
// A sound player for tests: records every play ("file:<path>" or "beep") and answers with the
// result the test sets.

#include "platform/sound.hpp"

#include <string>
#include <vector>

namespace vt::test {

class RecordingSound : public Sound {
public:
    SoundResult playFile(const std::string& file) override {
        plays.push_back("file:" + file);
        return result;
    }
    SoundResult beep() override {
        plays.push_back("beep");
        return result;
    }

    std::vector<std::string> plays;
    SoundResult result = SoundResult::Played;
};

} // namespace vt::test
