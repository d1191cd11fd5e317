#include "platform/linux/canberra_sound.hpp"

#include <canberra.h>
#include <filesystem>
#include <fstream>
#include <mutex>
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

// The process's one context (see the header), guarded by its mutex.
struct SharedContext {
    std::mutex mutex;
    ca_context* context = nullptr;
    bool openFailed = false;
};

SharedContext& shared() {
    // Deliberately never destroyed.
    static auto* const context = new SharedContext;
    return *context;
}

} // namespace

CanberraSound::CanberraSound(std::string applicationName, LogLine log)
    : m_applicationName(std::move(applicationName))
    , m_log(std::move(log)) {}

CanberraSound::~CanberraSound() = default;

SoundResult CanberraSound::playFile(const std::string& file) {
    std::lock_guard lock(shared().mutex);
    if (!readableFile(file)) {
        logLine("cannot find the sound file " + file + "; playing the default sound");
        return playDefault();
    }
    const int result = play(CA_PROP_MEDIA_FILENAME, file);
    if (result == CA_SUCCESS) {
        return SoundResult::Played;
    }
    const auto fallback = playDefault();
    // When nothing plays at all the device is missing, which is said once already.
    if (fallback != SoundResult::Silent) {
        logLine("cannot play the sound file " + file + " (" + ca_strerror(result) +
                "); playing the default sound");
    }
    return fallback;
}

SoundResult CanberraSound::beep() {
    std::lock_guard lock(shared().mutex);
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
    auto* const playing = context();
    if (playing == nullptr) {
        return CA_ERROR_STATE;
    }
    ca_context_cancel(playing, kPlayId);
    const int result = ca_context_play(playing, kPlayId, property, value.c_str(),
                                       CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
    if (result != CA_SUCCESS && !m_silenceLogged &&
        property != std::string(CA_PROP_MEDIA_FILENAME)) {
        m_silenceLogged = true;
        logLine(std::string("cannot play the sound event ") + value + ": " + ca_strerror(result));
    }
    return result;
}

ca_context* CanberraSound::context() {
    auto& state = shared();
    if (state.context != nullptr || state.openFailed) {
        return state.context;
    }
    ca_context* created = nullptr;
    int result = ca_context_create(&created);
    if (result == CA_SUCCESS) {
        result = ca_context_change_props(created, CA_PROP_APPLICATION_NAME,
                                         m_applicationName.c_str(), nullptr);
    }
    if (result != CA_SUCCESS) {
        if (created != nullptr) {
            ca_context_destroy(created); // nothing has played through it yet
        }
        state.openFailed = true;
        logLine(std::string("ca_context_create failed: ") + ca_strerror(result));
        return nullptr;
    }
    state.context = created;
    return created;
}

void CanberraSound::logLine(const std::string& line) {
    if (m_log) {
        m_log(line);
    }
}

} // namespace vt
