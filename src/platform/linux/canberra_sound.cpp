#include "platform/linux/canberra_sound.hpp"

#include <canberra.h>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vt {
namespace {

// Every play uses the same id, so a new one can cancel the one still playing.
constexpr std::uint32_t kPlayId = 1;

// Whether `file` is a regular file this process can read (libcanberra would report a missing
// file only as "not found", which a missing sound device gives as well).
bool readableFile(const std::string& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    return std::ifstream(file, std::ios::binary).good();
}

} // namespace

CanberraSound::CanberraSound(std::string applicationName, LogLine log)
    : m_applicationName(std::move(applicationName))
    , m_log(std::move(log)) {}

CanberraSound::~CanberraSound() {
    if (m_context != nullptr) {
        ca_context_destroy(m_context);
    }
}

SoundResult CanberraSound::playFile(const std::string& file) {
    std::lock_guard lock(m_mutex);
    if (!readableFile(file)) {
        logLine("cannot find the sound file " + file + "; playing the default sound");
        return playDefault();
    }
    const int result = play(CA_PROP_MEDIA_FILENAME, file);
    if (result == CA_SUCCESS) {
        return SoundResult::Played;
    }
    logLine("cannot play the sound file " + file + " (" + ca_strerror(result) +
            "); playing the default sound");
    return playDefault();
}

SoundResult CanberraSound::beep() {
    std::lock_guard lock(m_mutex);
    return play(CA_PROP_EVENT_ID, kBellEvent) == CA_SUCCESS ? SoundResult::Played
                                                            : SoundResult::Silent;
}

SoundResult CanberraSound::playDefault() {
    if (play(CA_PROP_EVENT_ID, kDefaultSoundEvent) == CA_SUCCESS ||
        play(CA_PROP_EVENT_ID, kBellEvent) == CA_SUCCESS) {
        return SoundResult::DefaultPlayed;
    }
    return SoundResult::Silent;
}

int CanberraSound::play(const char* property, const std::string& value) {
    if (!open()) {
        return CA_ERROR_STATE;
    }
    ca_context_cancel(m_context, kPlayId);
    const int result = ca_context_play(m_context, kPlayId, property, value.c_str(),
                                       CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
    if (result != CA_SUCCESS && !m_silenceLogged &&
        property != std::string(CA_PROP_MEDIA_FILENAME)) {
        m_silenceLogged = true;
        logLine(std::string("cannot play the sound event ") + value + ": " + ca_strerror(result));
    }
    return result;
}

bool CanberraSound::open() {
    if (m_context != nullptr) {
        return true;
    }
    if (m_openFailed) {
        return false;
    }
    ca_context* context = nullptr;
    int result = ca_context_create(&context);
    if (result == CA_SUCCESS) {
        result = ca_context_change_props(context, CA_PROP_APPLICATION_NAME,
                                         m_applicationName.c_str(), nullptr);
    }
    if (result != CA_SUCCESS) {
        if (context != nullptr) {
            ca_context_destroy(context);
        }
        m_openFailed = true;
        logLine(std::string("ca_context_create failed: ") + ca_strerror(result));
        return false;
    }
    m_context = context;
    return true;
}

void CanberraSound::logLine(const std::string& line) {
    if (m_log) {
        m_log(line);
    }
}

} // namespace vt
