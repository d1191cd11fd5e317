#include "dispatch/alarm_sound.hpp"

#include "core/fixed_text.hpp"
#include "dispatch/dispatch_texts.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace vt {

SoundResult PlayAlarm(Sound& sound, std::string_view alarmFile) {
    std::string clipped(clipTrailingBlanks(alarmFile));
    std::string upper = clipped;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == dispatch_texts::kBeepAlarm) {
        return sound.beep();
    }
    return sound.playFile(clipped);
}

} // namespace vt
