#pragma once
// The settings table: for every key, where it is stored, its type, the text a missing key yields,
// its width and the Settings member it fills. LoadSettings and SaveSettings both walk this one
// table, so a key can never be loaded from one place and saved to another by mistake.

#include "store/config_access.hpp"
#include "store/settings.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vt {

enum class SettingType {
    Flag,         // "0" / "1"
    InvertedFlag, // stored as 1 minus the flag
    Integer,      // the number the text starts with
    Byte,         // an integer kept to 0..255
    Text,         // cut to the width (bytes, never inside a character); 0 = no limit
};

// Whether SaveSettings writes the key back.
enum class SettingSave { Saved, ReadOnly };

using SettingMember = std::variant<bool Settings::*, std::int32_t Settings::*,
                                   std::uint8_t Settings::*, std::string Settings::*>;

struct SettingRow {
    std::string_view key;
    ConfigSource store;
    SettingType type;
    std::string_view fallback; // what a missing key yields
    std::size_t width;         // bytes kept of a text setting; 0 = no limit
    SettingMember member;
    SettingSave save = SettingSave::Saved;
    std::string_view alsoSavedAs = {}; // a second key written with the same value
};

// Mail and news texts keep this many bytes.
inline constexpr std::size_t kMailTextWidth = 255;
// SysPwd holds a salted password hash, which is longer than the 32 characters of a password.
inline constexpr std::size_t kSysPwdWidth = 128;

namespace settings_detail {
constexpr auto Ini = ConfigSource::SettingsIni;
constexpr auto Cfg = ConfigSource::Store;
} // namespace settings_detail

// clang-format off
inline constexpr std::array kSettingsTable = [] {
    using enum SettingType;
    using settings_detail::Ini;
    using settings_detail::Cfg;
    using S = Settings;
    return std::array{
        SettingRow{"StartUpActive", Ini, InvertedFlag, "0", 0, &S::StartUpActive},
        SettingRow{"StartUpSchedule", Ini, InvertedFlag, "0", 0, &S::StartUpSchedule},
        SettingRow{"FullSchedule", Ini, Flag, "0", 0, &S::FullSchedule},
        SettingRow{"ActiveOnly", Ini, Flag, "0", 0, &S::ActiveOnly},
        SettingRow{"StartUpToDo", Ini, Flag, "0", 0, &S::StartUpToDo},
        SettingRow{"StartUpContacts", Ini, Flag, "0", 0, &S::StartUpContacts},
        SettingRow{"StartUpClipboardSaver", Ini, Flag, "0", 0, &S::StartUpClipboardSaver},
        SettingRow{"StartUpMinimized", Ini, Flag, "0", 0, &S::StartUpMinimized},
        SettingRow{"NoSplash", Cfg, Flag, "0", 0, &S::NoSplash},
        SettingRow{"HideToolbar", Ini, Flag, "0", 0, &S::HideToolbar},
        SettingRow{"NoTray", Ini, Flag, "0", 0, &S::NoTray},
        SettingRow{"MinimizeOnCloseRequest", Ini, Flag, "0", 0, &S::MinimizeOnCloseRequest},
        SettingRow{"MaximizeOnRun", Ini, Flag, "0", 0, &S::MaximizeOnRun},
        SettingRow{"AltFmt", Cfg, Flag, "0", 0, &S::AltFmt},
        SettingRow{"RIFO", Ini, Flag, "0", 0, &S::RIFO},
        SettingRow{"DateFormat", Cfg, Text, "d3", 6, &S::DateFormat},
        SettingRow{"SkipIfDaysPassed", Ini, Integer, "0", 0, &S::SkipIfDaysPassed},
        SettingRow{"HistoryExpires", Ini, Integer, "0", 0, &S::HistoryExpires},
        SettingRow{"RemoveUncompleted", Ini, Flag, "0", 0, &S::RemoveUncompleted},
        SettingRow{"LogEvents", Ini, Flag, "", 0, &S::LogEvents},
        // Kept in di98.INI for reading as well as writing (the Options window has always written
        // it there), so a saved value is the one read back.
        SettingRow{"LogExitCodes", Ini, Flag, "0", 0, &S::LogExitCodes},
        SettingRow{"MaxLogSize", Cfg, Integer, "0", 0, &S::MaxLogSize},
        SettingRow{"UseNTEventLog", Cfg, Flag, "0", 0, &S::UseNTEventLog},
        // UseExternalMessage carries the same value for older readers; nothing here reads it.
        SettingRow{"UseVTMsg", Ini, Flag, "1", 0, &S::UseVTMsg, SettingSave::Saved, "UseExternalMessage"},
        SettingRow{"UseModalMessage", Ini, Flag, "", 0, &S::UseModalMessage},
        // Set by hand only: no window of the program writes it.
        SettingRow{"UseWinMessage", Ini, Flag, "0", 0, &S::UseWinMessage, SettingSave::ReadOnly},
        SettingRow{"RepeatAlarmInterval", Ini, Integer, "0", 0, &S::RepeatAlarmInterval},
        SettingRow{"MaxAlarmTime", Ini, Integer, "0", 0, &S::MaxAlarmTime},
        SettingRow{"SnoozeInterval", Ini, Integer, "0", 0, &S::SnoozeInterval},
        SettingRow{"ScriptingDelay", Ini, Integer, "0", 0, &S::ScriptingDelay},
        SettingRow{"BurstSize", Ini, Byte, "0", 0, &S::BurstSize},
        SettingRow{"SaveScripts", Ini, Flag, "0", 0, &S::SaveScripts},
        SettingRow{"TranslateFilenames", Ini, Flag, "0", 0, &S::TranslateFilenames},
        SettingRow{"ExclHidden", Ini, Flag, "0", 0, &S::ExclHidden},
        SettingRow{"NewProc16", Ini, Flag, "0", 0, &S::NewProc16},
        SettingRow{"MonitorClipboard", Ini, Flag, "", 0, &S::MonitorClipboard},
        // Read and written in di98.INI, like LogExitCodes, so a saved value is read back.
        SettingRow{"MaxClipboardEntries", Ini, Integer, "50", 0, &S::MaxClipboardEntries},
        SettingRow{"CM:Mode", Cfg, Text, "Normal", 10, &S::CM_Mode},
        SettingRow{"CM:OnTop", Cfg, Flag, "1", 0, &S::CM_OnTop},
        SettingRow{"CM:UseEx", Cfg, Flag, "0", 0, &S::CM_UseEx},
        SettingRow{"Sender", Ini, Text, "", kMailTextWidth, &S::Sender},
        SettingRow{"SenderName", Ini, Text, "", kMailTextWidth, &S::SenderName},
        SettingRow{"Host", Ini, Text, "", kMailTextWidth, &S::Host},
        SettingRow{"Org", Ini, Text, "", 20, &S::Org},
        SettingRow{"NSender", Ini, Text, "", kMailTextWidth, &S::NSender},
        SettingRow{"NSenderName", Ini, Text, "", kMailTextWidth, &S::NSenderName},
        SettingRow{"NHost", Ini, Text, "", kMailTextWidth, &S::NHost},
        SettingRow{"NOrg", Ini, Text, "", kMailTextWidth, &S::NOrg},
        SettingRow{"UseMAPI", Cfg, Flag, "0", 0, &S::UseMAPI},
        SettingRow{"MAPIName", Cfg, Text, "", 40, &S::MAPIName},
        SettingRow{"MAPIPassword", Cfg, Text, "", 20, &S::MAPIPassword},
        SettingRow{"MultiUser", Ini, Flag, "0", 0, &S::MultiUser},
        SettingRow{"UserID", Ini, Text, "", 30, &S::UserID},
        SettingRow{"SysLock", Cfg, Flag, "0", 0, &S::SysLock},
        SettingRow{"SysPwd", Cfg, Text, "", kSysPwdWidth, &S::SysPwd},
        // Written at every start by WriteVersion, not by SaveSettings.
        SettingRow{"Version", Cfg, Text, "", 0, &S::Version, SettingSave::ReadOnly},
    };
}();
// clang-format on

// Whether each row's type matches the kind of member it fills.
constexpr bool settingsTableIsConsistent() {
    for (const auto& row : kSettingsTable) {
        const auto kind = row.member.index();
        const bool fits = (row.type == SettingType::Flag && kind == 0) ||
                          (row.type == SettingType::InvertedFlag && kind == 0) ||
                          (row.type == SettingType::Integer && kind == 1) ||
                          (row.type == SettingType::Byte && kind == 2) ||
                          (row.type == SettingType::Text && kind == 3);
        if (!fits) {
            return false;
        }
    }
    return true;
}
static_assert(settingsTableIsConsistent(), "a settings row's type does not match its member");

} // namespace vt
