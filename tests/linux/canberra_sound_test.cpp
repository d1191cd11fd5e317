// The libcanberra sound player against a real ALSA device: a private ALSA configuration turns
// the default device into a file, so what is played can be seen as bytes written to it.

#include "linux/scoped_environment.hpp"
#include "platform/linux/canberra_sound.hpp"
#include "support/temp_folder.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

namespace fs = std::filesystem;

// Upper limit on how long waitForSound polls the device file.
constexpr int kWaitMilliseconds = 10000;

// Writes the lowest byte first, as many bytes as asked, which is the byte order WAV header fields
// use.
void writeLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A short mono 16-bit WAV file with a tone.
void writeTone(const fs::path& file) {
    constexpr std::uint32_t kRate = 8000;
    // 8000 samples a second divided by 5 gives 1600 samples, 0.2 seconds of sound.
    constexpr std::uint32_t kSamples = kRate / 5;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus 3200 data bytes,
    // 3236.
    writeLittleEndian(out, 36 + kSamples * 2, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2); // PCM
    writeLittleEndian(out, 1, 2); // mono
    writeLittleEndian(out, kRate, 4);
    // Byte rate is 8000 samples × 2 bytes = 16000 for one channel; the block align of 2 and the 16
    // bits below follow from the same sample size.
    writeLittleEndian(out, kRate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, kSamples * 2, 4);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        // An amplitude of 8000 stays within the 16-bit range; the unsigned cast keeps the
        // two's-complement bits for writing.
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(i * 0.3));
        writeLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
}

class CanberraSoundTest : public ::testing::Test {
protected:
    CanberraSoundTest() {
        // The default ALSA device becomes a file plugin that writes raw audio into captured, over
        // a null device, so no sound hardware is needed. The setting is in place before any test
        // plays a sound.
        std::ofstream(m_folder / "alsa.conf")
            << "pcm.!default {\n  type file\n  slave { pcm { type null } }\n  file \""
            << captured.string() << "\"\n  format \"raw\"\n}\n";
        m_environment.set("ALSA_CONFIG_PATH", (m_folder / "alsa.conf").string());
        writeTone(tone);
    }

    // Waits until the device file has received sound; returns its size.
    std::uintmax_t waitForSound() {
        // Polls every 20 ms for up to 10 s. The error_code form keeps a device file that does not
        // exist yet from throwing. Once bytes appear it waits 300 ms and measures again, and it
        // returns 0 if nothing arrived in time.
        QElapsedTimer elapsed;
        elapsed.start();
        std::error_code error;
        while (elapsed.elapsed() < kWaitMilliseconds) {
            const auto size = fs::file_size(captured, error);
            if (!error && size > 0) {
                // Let the play finish writing.
                QThread::msleep(300);
                return fs::file_size(captured, error);
            }
            QThread::msleep(20);
        }
        return 0;
    }

    test::TempFolder m_folder;
    test::ScopedEnvironment m_environment;
    fs::path captured = m_folder / "device.raw";
    fs::path tone = m_folder / "tone.wav";
    // Each message line the player reports is collected here, so tests can count the lines and
    // look inside them.
    std::vector<std::string> lines;
    CanberraSound sound{"vt_linux_tests",
                        [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(CanberraSoundTest, ASoundFileIsPlayedOnTheDevice) {
    EXPECT_EQ(sound.playFile(tone.string()), SoundResult::Played);
    // 0.2 s of 8 kHz mono 16-bit sound, in whatever form the device takes it.
    EXPECT_GT(waitForSound(), 1000U);
    EXPECT_TRUE(lines.empty());
}

TEST_F(CanberraSoundTest, AFileThatCannotBeFoundOrPlayedGivesTheDefaultSound) {
    // Both a missing file and a file that is not sound fall back to the default sound, each with
    // one reported line naming the file.
    EXPECT_EQ(sound.playFile((m_folder / "missing.wav").string()), SoundResult::DefaultPlayed);
    EXPECT_GT(waitForSound(), 0U);
    std::ofstream(m_folder / "notes.wav") << "not a sound at all";
    EXPECT_EQ(sound.playFile((m_folder / "notes.wav").string()), SoundResult::DefaultPlayed);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_NE(lines[0].find("missing.wav"), std::string::npos);
    EXPECT_NE(lines[1].find("notes.wav"), std::string::npos);
}

TEST_F(CanberraSoundTest, BeepSoundsTheThemeBell) {
    EXPECT_EQ(sound.beep(), SoundResult::Played);
    EXPECT_GT(waitForSound(), 0U);
}

TEST_F(CanberraSoundTest, WithoutASoundDeviceNothingPlaysAndThatIsSaidOnce) {
    // This configuration defines no default device, so nothing can be played.
    std::ofstream(m_folder / "none.conf") << "pcm.nothing { type null }\n";
    m_environment.set("ALSA_CONFIG_PATH", (m_folder / "none.conf").string());
    EXPECT_EQ(sound.beep(), SoundResult::Silent);
    EXPECT_EQ(sound.playFile(tone.string()), SoundResult::Silent);
    // Two calls without a device still give just one reported line.
    EXPECT_EQ(lines.size(), 1U) << "one line for the missing device, however often it is asked";
}

} // namespace
} // namespace vt
