#pragma once
// Alarm sounds through libcanberra: a file is played from its path, the system bell and the
// default sound are events of the desktop's sound theme ("bell", "dialog-information"). Plays
// run on libcanberra's own threads; a new play cancels the one before, as one alarm at a time
// is heard.
//
// Every player of the process shares one libcanberra context, which is never destroyed:
// destroying it unloads the sound driver while the driver's play threads may still run, which
// crashes the program.

#include "platform/sound.hpp"

#include <functional>
#include <string>

struct ca_context;

namespace vt {

class CanberraSound : public Sound {
public:
    using LogLine = std::function<void(const std::string&)>;

    // The theme events of the system bell and of the default sound.
    static constexpr const char* kBellEvent = "bell";
    static constexpr const char* kDefaultSoundEvent = "dialog-information";

    // A player that names itself `applicationName` to the sound system; `log` receives one line
    // the first time nothing can be played (no sound device), and one per file that cannot be
    // played.
    explicit CanberraSound(std::string applicationName = "Vantoric", LogLine log = {});
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    SoundResult playFile(const std::string& file) override;
    SoundResult beep() override;

private:
    // Plays `value` as property `property` (a file name or an event id); returns libcanberra's
    // result (0 on success).
    int play(const char* property, const std::string& value);
    SoundResult playDefault();
    ca_context* context();
    void logLine(const std::string& line);

    std::string m_applicationName;
    LogLine m_log;
    bool m_silenceLogged = false;
};

} // namespace vt
