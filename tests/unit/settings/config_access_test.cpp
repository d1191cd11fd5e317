/*
 * Tests leadingNumber and ConfigAccess, which reads and writes settings either in a config store
 * (held in memory here) or in INI files in a temporary folder. By default GETCONFIG and PUTCONFIG
 * use the store. With ConfigSource::SettingsIni they use section Vantoric of di98.INI, and with a
 * path they use that file. The tests check that a write merges with what is already on disk and
 * that reads do not see outside changes until reload(). They also check that a failed write throws
 * ConfigWriteError and leaves the file as it was.
 */
#include "store/config_access.hpp"
#include "support/memory_config_store.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace vt {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LeadingNumber, TakesTheNumberTheTextStartsWith) {
    // Values beyond the int32 range clamp to its limits, as the two eleven-digit cases show.
    // Parsing stops at the first character that is not a digit, so '4.9' gives 4 and '1e5' gives
    // 1. Text with no leading number gives 0.
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"", 0},
        {"12", 12},
        {"  7 days", 7},
        {"-3", -3},
        {"+5", 5},
        {"abc", 0},
        {"4.9", 4},
        {"1e5", 1},
        {"99999999999", kMax},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

class ConfigAccessTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::MemoryConfigStore store;
    // Each test gets a fresh store and folder, and di98.INI does not exist until something writes
    // it.
    ConfigAccess config{store, folder / "di98.INI"};
};

TEST_F(ConfigAccessTest, WithoutAFileReadsAndWritesTheStore) {
    EXPECT_EQ(config.GETCONFIG("DateFormat"), "");
    EXPECT_EQ(config.GETCONFIG("DateFormat", "d3"), "d3");
    config.PUTCONFIG("DateFormat", "d17");
    EXPECT_EQ(store.values.at("DateFormat"), "d17");
    EXPECT_EQ(config.GETCONFIG("DateFormat", "d3"), "d17");
    EXPECT_FALSE(std::filesystem::exists(folder / "di98.INI"));
}

TEST_F(ConfigAccessTest, WithTheSettingsFileWritesItsSectionOnDisk) {
    EXPECT_EQ(config.GETCONFIG("Host", "none", ConfigSource::SettingsIni), "none");
    config.PUTCONFIG("Host", "mail.example.org", ConfigSource::SettingsIni);
    EXPECT_EQ(config.GETCONFIG("Host", "", ConfigSource::SettingsIni), "mail.example.org");
    EXPECT_FALSE(store.read("Host").has_value());
    EXPECT_EQ(IniFile(folder / "di98.INI").get("Vantoric", "Host"), "mail.example.org");
}

TEST_F(ConfigAccessTest, WritingKeepsWhatAnotherProcessWroteMeanwhile) {
    // The first write creates the file. Keys written in between by another IniFile, in this
    // section and in another one, must survive the next write.
    config.PUTCONFIG("Host", "a", ConfigSource::SettingsIni);
    IniFile other(folder / "di98.INI");
    other.set("Vantoric", "Org", "Acme");
    other.set("Settings", "Debug", "1");
    ASSERT_TRUE(other.save());

    config.PUTCONFIG("Sender", "me@example.org", ConfigSource::SettingsIni);
    const IniFile after(folder / "di98.INI");
    EXPECT_EQ(after.get("Vantoric", "Org"), "Acme");
    EXPECT_EQ(after.get("Settings", "Debug"), "1");
    EXPECT_EQ(after.get("Vantoric", "Sender"), "me@example.org");
}

TEST_F(ConfigAccessTest, ReloadSeesChangesOnDisk) {
    IniFile other(folder / "di98.INI");
    other.set("Vantoric", "Host", "outside");
    ASSERT_TRUE(other.save());
    // The file was written after config was built, so this read still returns the default.
    EXPECT_EQ(config.GETCONFIG("Host", "", ConfigSource::SettingsIni), "");
    config.reload();
    EXPECT_EQ(config.GETCONFIG("Host", "", ConfigSource::SettingsIni), "outside");
}

TEST_F(ConfigAccessTest, ReadsAndWritesAnyNamedIniFile) {
    const auto other = folder / "VTMSG.INI";
    EXPECT_EQ(config.GETCONFIG("Width", "80", other), "80");
    config.PUTCONFIG("Width", "120", other);
    EXPECT_EQ(config.GETCONFIG("Width", "80", other), "120");
    // Writing a named file leaves section Vantoric of di98.INI untouched.
    EXPECT_EQ(config.GETCONFIG("Width", "", ConfigSource::SettingsIni), "");
}

TEST_F(ConfigAccessTest, AFailedWriteThrowsNamingTheFileAndKeepsTheOldOne) {
    config.PUTCONFIG("Host", "kept", ConfigSource::SettingsIni);
    const auto before = readFile(folder / "di98.INI");
    // A folder where the temporary file must go makes the write fail even for root.
    std::filesystem::create_directory(folder / "di98.INI.tmp");

    try {
        config.PUTCONFIG("Host", "lost", ConfigSource::SettingsIni);
        FAIL() << "no error reported";
    } catch (const ConfigWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("di98.INI"), std::string::npos) << error.what();
    }
    // The content on disk is byte for byte what the earlier successful write left.
    EXPECT_EQ(readFile(folder / "di98.INI"), before);
}

} // namespace
} // namespace vt
