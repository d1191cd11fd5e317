#pragma once
// Playing a task's alarm: its sound file, or the system bell for "BEEP".

#include "platform/sound.hpp"

#include <string_view>

namespace vt {

// Plays `alarmFile` without waiting; its clipped text "BEEP" (any case) sounds the system bell
// instead. Returns what is playing.
SoundResult PlayAlarm(Sound& sound, std::string_view alarmFile);

} // namespace vt
