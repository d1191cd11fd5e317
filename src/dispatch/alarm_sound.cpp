/*
 * Sounds the bell when the clipped name reads BEEP in any case, else plays the clipped name as a
 * file.
 */
#include "dispatch/alarm_sound.hpp"

#include "core/fixed_text.hpp"
#include "dispatch/dispatch_texts.hpp"

#include <string>

namespace vt {

SoundResult PlayAlarm(Sound& sound, std::string_view alarmFile) {
    const std::string clipped = Clipped(alarmFile);
    if (UpperCased(clipped) == dispatch_texts::kBeepAlarm) {
        return sound.beep();
    }
    return sound.playFile(clipped);
}

} // namespace vt
