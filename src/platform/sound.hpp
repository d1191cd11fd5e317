#pragma once
// Alarm sounds: a sound file or the system bell, played without waiting for the end.

#include <string>

namespace vt {

// What a play request ended in.
enum class SoundResult {
    Played,        // the sound asked for is playing
    DefaultPlayed, // the file could not be played; the desktop's default sound plays instead
    Silent,        // nothing could be played (no sound device, no sound theme)
};

class Sound {
public:
    virtual ~Sound() = default;

    // Starts playing the sound file `file` (a path) and returns at once; a file that cannot be
    // found or played gives the desktop's default sound. A new play replaces one still playing.
    // Returns what is playing.
    virtual SoundResult playFile(const std::string& file) = 0;

    // Sounds the system bell without waiting. Returns what is playing.
    virtual SoundResult beep() = 0;
};

} // namespace vt
