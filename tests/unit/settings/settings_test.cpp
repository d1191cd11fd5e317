/*
 * Tests LoadSettings, SaveSettings and WriteVersion against a memory config store, di98.INI in a
 * temporary folder and a fake user account that supplies desktop mail settings. Settings fields
 * are reached through kSettingsTable, whose rows give a key, a member pointer, a width and whether
 * the key is saved. differences() walks that table to compare two Settings and checks Debug on its
 * own. The cases check defaults, which store each key comes from, round trips, read-only keys,
 * limits on numbers, start-up flags stored inverted, cutting texts to width, desktop mail
 * fallbacks, the Debug sections and save errors.
 */
#include "store/config_access.hpp"
#include "store/settings.hpp"
#include "store/settings_table.hpp"
#include "store/store_error.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_config_store.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace vt {
namespace {

// The keys whose values differ between two settings, blank separated.
std::string differences(const Settings& a, const Settings& b) {
    std::string out;
    for (const auto& row : kSettingsTable) {
        // Each row's member is a variant of pointers to members of different types, so visit
        // builds the lambda once per field type. The negated == works the same for bools, numbers
        // and strings.
        std::visit(
            [&](auto member) {
                if (!(a.*member == b.*member)) {
                    out += std::string(row.key) + ' ';
                }
            },
            row.member);
    }
    // Debug is compared apart from the table rows.
    if (a.Debug != b.Debug) {
        out += "Debug ";
    }
    return out;
}

class SettingsTest : public ::testing::Test {
protected:
    void writeIni(const std::string& text) { std::ofstream(folder / "di98.INI") << text; }
    // Sets one key in section Vantoric of di98.INI (nullopt removes the file: key missing).
    void storeIniKey(const std::string& key, const std::optional<std::string>& value) {
        std::filesystem::remove(folder / "di98.INI");
        if (value) {
            // The file then holds only this key, so every other setting falls back to its default.
            writeIni("[Vantoric]\n" + key + "=" + *value + "\n");
        }
    }
    std::string iniValue(const std::string& key) {
        // '<missing>' marks a key that is absent, so it cannot be confused with a key written with
        // an empty value.
        return IniFile(folder / "di98.INI").get("Vantoric", key, "<missing>");
    }
    // AsStored keeps StartUpActive as it was stored. ForceInactive is checked in its own test.
    Settings load(SchedulerStart start = SchedulerStart::AsStored) {
        return LoadSettings(config, account, start);
    }

    test::TempFolder folder;
    test::MemoryConfigStore store;
    test::FakeUserAccount account;
    ConfigAccess config{store, folder / "di98.INI"};
};

TEST_F(SettingsTest, EmptyStoresGiveTheDefaults) {
    // The comparison is with a default-built Settings, so every default in the struct must match
    // what loading from empty stores gives.
    EXPECT_EQ(differences(load(), Settings{}), "");
    const auto settings = load();
    EXPECT_TRUE(settings.StartUpActive);
    EXPECT_TRUE(settings.UseVTMsg);
    EXPECT_EQ(settings.MaxClipboardEntries, 50);
    EXPECT_EQ(settings.CM_Mode, "Normal");
    EXPECT_EQ(settings.DateFormat, "d3");
    EXPECT_EQ(settings.dateStyle().code, "d3");
}

TEST_F(SettingsTest, ReadsEveryKeyFromItsStore) {
    writeIni("[Vantoric]\n"
             "StartUpActive=1\nStartUpSchedule=1\nFullSchedule=1\nActiveOnly=1\nStartUpToDo=1\n"
             "StartUpContacts=1\nStartUpClipboardSaver=1\nStartUpMinimized=1\nHideToolbar=1\n"
             "NoTray=1\nMinimizeOnCloseRequest=1\nMaximizeOnRun=1\nRIFO=1\nSkipIfDaysPassed=3\n"
             "HistoryExpires=-1\nRemoveUncompleted=1\nLogEvents=1\nLogExitCodes=1\nUseVTMsg=0\n"
             "UseModalMessage=1\nUseWinMessage=1\nRepeatAlarmInterval=30\nMaxAlarmTime=5\n"
             "SnoozeInterval=15\nScriptingDelay=20\nBurstSize=3\nSaveScripts=1\n"
             "TranslateFilenames=1\nExclHidden=1\nNewProc16=1\nMonitorClipboard=1\n"
             "MaxClipboardEntries=80\nSender=me@example.org\nSenderName=Jo Doe\n"
             "Host=smtp.example.org\nOrg=Acme\nNSender=news@example.org\nNSenderName=Jo News\n"
             "NHost=news.example.org\nNOrg=Acme News\nMultiUser=1\nUserID=jdoe\n"
             "[Settings]\nDebug=1\n");
    // These keys come from the config store, while the ones above come from di98.INI. The last two
    // entries hold values that differ from the file's, and expected follows the file.
    store.values = {{"NoSplash", "1"},
                    {"AltFmt", "1"},
                    {"DateFormat", "d17"},
                    {"MaxLogSize", "5000"},
                    {"UseNTEventLog", "1"},
                    {"CM:Mode", "Compact"},
                    {"CM:OnTop", "0"},
                    {"CM:UseEx", "1"},
                    {"UseMAPI", "1"},
                    {"MAPIName", "Profile"},
                    {"MAPIPassword", "pw"},
                    {"SysLock", "1"},
                    {"SysPwd", "secret"},
                    {"Version", "2.35"},
                    // Read from di98.INI only, where the Options window writes them.
                    {"LogExitCodes", "0"},
                    {"MaxClipboardEntries", "10"}};

    Settings expected;
    // StartUpActive=1 and StartUpSchedule=1 in the file load as false, because these two flags are
    // stored inverted.
    expected.StartUpActive = false;
    expected.StartUpSchedule = false;
    expected.FullSchedule = expected.ActiveOnly = expected.StartUpToDo = true;
    expected.StartUpContacts = expected.StartUpClipboardSaver = expected.StartUpMinimized = true;
    expected.HideToolbar = expected.NoTray = expected.MinimizeOnCloseRequest = true;
    expected.MaximizeOnRun = expected.RIFO = true;
    expected.SkipIfDaysPassed = 3;
    expected.HistoryExpires = -1;
    expected.RemoveUncompleted = expected.LogEvents = expected.LogExitCodes = true;
    expected.UseVTMsg = false;
    expected.UseModalMessage = expected.UseWinMessage = true;
    expected.RepeatAlarmInterval = 30;
    expected.MaxAlarmTime = 5;
    expected.SnoozeInterval = 15;
    expected.ScriptingDelay = 20;
    expected.BurstSize = 3;
    expected.SaveScripts = expected.TranslateFilenames = expected.ExclHidden = true;
    expected.NewProc16 = expected.MonitorClipboard = true;
    expected.MaxClipboardEntries = 80;
    expected.Sender = "me@example.org";
    expected.SenderName = "Jo Doe";
    expected.Host = "smtp.example.org";
    expected.Org = "Acme";
    expected.NSender = "news@example.org";
    expected.NSenderName = "Jo News";
    expected.NHost = "news.example.org";
    expected.NOrg = "Acme News";
    expected.MultiUser = true;
    expected.UserID = "jdoe";
    expected.NoSplash = expected.AltFmt = expected.UseNTEventLog = true;
    expected.DateFormat = "d17";
    expected.MaxLogSize = 5000;
    expected.CM_Mode = "Compact";
    expected.CM_OnTop = false;
    expected.CM_UseEx = expected.UseMAPI = true;
    expected.MAPIName = "Profile";
    expected.MAPIPassword = "pw";
    expected.SysLock = true;
    expected.SysPwd = "secret";
    expected.Version = "2.35";
    // Debug=1 is set under section Settings in the file above, not under Vantoric.
    expected.Debug = true;

    EXPECT_EQ(differences(load(), expected), "");
}

TEST_F(SettingsTest, EverySavedKeyRoundTrips) {
    Settings saved;
    int index = 0;
    for (const auto& row : kSettingsTable) {
        ++index;
        // Read-only rows keep their defaults, since saving skips them and a changed value could
        // not come back on load.
        if (row.save == SettingSave::ReadOnly) {
            continue;
        }
        std::visit(
            [&](auto member) {
                auto& field = saved.*member;
                using Field = std::remove_reference_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, bool>) {
                    // Flipping each bool makes it differ from its default, whatever that default
                    // is.
                    field = !field;
                } else if constexpr (std::is_same_v<Field, std::string>) {
                    // Fill the whole width, with a two-byte character, to catch lost bytes.
                    const auto width = row.width == 0 ? 40 : row.width;
                    // 'é' takes two bytes in UTF-8 and comes first, so padding with 'x' fills the
                    // field to exactly its width in bytes without splitting it.
                    field = "é" + std::string(row.key);
                    field.resize(width, 'x');
                } else {
                    // Numbers get 101, 102 and so on by table position, so no two numeric fields
                    // share a value and a value landing under the wrong key shows up.
                    field = static_cast<Field>(100 + index);
                }
            },
            row.member);
    }

    // The store and the file both persist within the test, so loading reads back exactly what was
    // saved.
    SaveSettings(saved, config);
    EXPECT_EQ(differences(load(), saved), "");
}

TEST_F(SettingsTest, SavingSkipsReadOnlyKeysAndMirrorsUseVTMsg) {
    Settings settings;
    settings.UseVTMsg = false;
    settings.UseWinMessage = true;
    settings.Version = "9.99";
    SaveSettings(settings, config);

    // UseVTMsg is also written as UseExternalMessage with the same value. UseWinMessage is not
    // written to di98.INI at all, and Version stays out of the store.
    EXPECT_EQ(iniValue("UseVTMsg"), "0");
    EXPECT_EQ(iniValue("UseExternalMessage"), "0");
    EXPECT_EQ(iniValue("UseWinMessage"), "<missing>");
    EXPECT_FALSE(store.read("Version").has_value());
}

TEST_F(SettingsTest, SendIntervalBelowTenIsRaisedAndSavedAsTen) {
    const struct {
        std::optional<std::string> stored;
        std::int32_t expected;
    } cases[] = {{"5", 10}, {"9", 10}, {"-4", 10}, {std::nullopt, 10}, {"10", 10}, {"25", 25}};
    for (const auto& c : cases) {
        storeIniKey("ScriptingDelay", c.stored);
        const auto settings = load();
        EXPECT_EQ(settings.ScriptingDelay, c.expected) << c.stored.value_or("<missing>");
        SaveSettings(settings, config);
        EXPECT_EQ(iniValue("ScriptingDelay"), std::to_string(c.expected));
    }
}

TEST_F(SettingsTest, BurstSizeIsAByteAndZeroMeansSeven) {
    const struct {
        std::optional<std::string> stored;
        int expected;
    } cases[] = {{"0", 7}, {std::nullopt, 7}, {"-1", 7}, {"12", 12}, {"255", 255}, {"300", 255}};
    for (const auto& c : cases) {
        storeIniKey("BurstSize", c.stored);
        EXPECT_EQ(load().BurstSize, c.expected) << c.stored.value_or("<missing>");
    }
}

TEST_F(SettingsTest, StartUpFlagsAreStoredInverted) {
    const struct {
        std::optional<std::string> stored;
        bool expected;
    } cases[] = {{"1", false}, {"0", true}, {std::nullopt, true}};
    for (const char* key : {"StartUpActive", "StartUpSchedule"}) {
        for (const auto& c : cases) {
            storeIniKey(key, c.stored);
            const auto settings = load();
            const bool flag = std::string(key) == "StartUpActive" ? settings.StartUpActive
                                                                  : settings.StartUpSchedule;
            EXPECT_EQ(flag, c.expected) << key << "=" << c.stored.value_or("<missing>");
            SaveSettings(settings, config);
            EXPECT_EQ(iniValue(key), c.expected ? "0" : "1") << key;
        }
    }
}

TEST_F(SettingsTest, InactiveSwitchLeavesTheStoredFlagUntilSaved) {
    // ForceInactive changes only the returned Settings: no file is written, and a plain load still
    // sees the default of true.
    const auto settings = load(SchedulerStart::ForceInactive);
    EXPECT_FALSE(settings.StartUpActive);
    EXPECT_FALSE(std::filesystem::exists(folder / "di98.INI"));
    EXPECT_TRUE(load().StartUpActive);

    // Saving the Options writes the state of this run: inactive, stored inverted.
    SaveSettings(settings, config);
    EXPECT_EQ(iniValue("StartUpActive"), "1");
}

TEST_F(SettingsTest, TextsAreCutToTheirWidthWithoutSplittingCharacters) {
    // Sender is cut to 255 bytes and Org to 20. DateFormat 'd3aééé' comes back as 'd3aé', so a cut
    // never leaves half of a two-byte 'é'.
    writeIni("[Vantoric]\nSender=" + std::string(300, 'a') + "\nOrg=" + std::string(25, 'o') +
             "\n");
    store.values["DateFormat"] = "d3aééé";
    auto settings = load();
    EXPECT_EQ(settings.Sender, std::string(255, 'a'));
    EXPECT_EQ(settings.Org, std::string(20, 'o'));
    EXPECT_EQ(settings.DateFormat, "d3aé");

    // Cutting also happens on save: the 31-byte UserID is written as 30 bytes.
    settings.UserID = std::string(31, 'u');
    SaveSettings(settings, config);
    EXPECT_EQ(iniValue("UserID"), std::string(30, 'u'));
}

TEST_F(SettingsTest, EmptyMailSettingsComeFromTheDesktop) {
    struct Mail {
        std::string Host, SenderName, Sender, NSender;
    };
    // An empty Host takes the desktop host. An empty Sender takes the desktop reply-to address, or
    // the desktop address when there is no reply-to. An empty NSender copies the resulting Sender.
    // SenderName is filled from the desktop only when Sender was empty too.
    const struct {
        const char* name;
        Mail stored;
        DesktopMailSettings desktop;
        Mail expected;
    } cases[] = {
        {"all empty",
         {},
         {"smtp.desk", "Desk User", "reply@desk", "addr@desk"},
         {"smtp.desk", "Desk User", "reply@desk", "reply@desk"}},
        {"no reply-to",
         {},
         {"smtp.desk", "Desk User", "", "addr@desk"},
         {"smtp.desk", "Desk User", "addr@desk", "addr@desk"}},
        {"sender set keeps the name empty",
         {"", "", "me@own", ""},
         {"smtp.desk", "Desk User", "reply@desk", "addr@desk"},
         {"smtp.desk", "", "me@own", "me@own"}},
        {"own values kept",
         {"smtp.own", "Own Name", "me@own", "news@own"},
         {"smtp.desk", "Desk User", "reply@desk", "addr@desk"},
         {"smtp.own", "Own Name", "me@own", "news@own"}},
        {"desktop offers nothing", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every key is written even when it is empty, so these cases test empty values rather than
        // missing keys.
        writeIni("[Vantoric]\nHost=" + c.stored.Host + "\nSenderName=" + c.stored.SenderName +
                 "\nSender=" + c.stored.Sender + "\nNSender=" + c.stored.NSender + "\n");
        account.mail = c.desktop;
        const auto settings = load();
        EXPECT_EQ(settings.Host, c.expected.Host);
        EXPECT_EQ(settings.SenderName, c.expected.SenderName);
        EXPECT_EQ(settings.Sender, c.expected.Sender);
        EXPECT_EQ(settings.NSender, c.expected.NSender);
    }
}

TEST_F(SettingsTest, DebugInSectionSettingsOverridesSectionDebug) {
    // Section Settings decides when it has a Debug key, otherwise section Debug decides. Debug
    // under Vantoric is ignored.
    const struct {
        const char* ini;
        bool expected;
    } cases[] = {
        {"", false},
        {"[Debug]\nDebug=1\n", true},
        {"[Debug]\nDebug=1\n[Settings]\nDebug=0\n", false},
        {"[Debug]\nDebug=0\n[Settings]\nDebug=1\n", true},
        {"[Settings]\nDebug=1\n", true},
        {"[Vantoric]\nDebug=1\n", false},
    };
    for (const auto& c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(load().Debug, c.expected) << c.ini;
    }
}

TEST_F(SettingsTest, VersionIsWrittenToTheStoreAndReadBack) {
    // WriteVersion writes to the config store, not to di98.INI.
    WriteVersion(config, "2.35");
    EXPECT_EQ(store.values.at("Version"), "2.35");
    EXPECT_EQ(load().Version, "2.35");
}

TEST_F(SettingsTest, SaveFailuresAreReported) {
    // A store failure is reported as StoreError and an INI failure as ConfigWriteError. The
    // directory named like the temporary file blocks the INI write.
    store.failWrites = true;
    EXPECT_THROW(SaveSettings(Settings{}, config), StoreError);

    store.failWrites = false;
    std::filesystem::create_directory(folder / "di98.INI.tmp");
    EXPECT_THROW(SaveSettings(Settings{}, config), ConfigWriteError);
}

} // namespace
} // namespace vt
