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

struct SettingSpec {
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
        SettingSpec{"StartUpActive", Ini, InvertedFlag, "0", 0, &S::StartUpActive},
        SettingSpec{"StartUpSchedule", Ini, InvertedFlag, "0", 0, &S::StartUpSchedule},
        SettingSpec{"FullSchedule", Ini, Flag, "0", 0, &S::FullSchedule},
        SettingSpec{"ActiveOnly", Ini, Flag, "0", 0, &S::ActiveOnly},
        SettingSpec{"StartUpToDo", Ini, Flag, "0", 0, &S::StartUpToDo},
        SettingSpec{"StartUpContacts", Ini, Flag, "0", 0, &S::StartUpContacts},
        SettingSpec{"StartUpClipboardSaver", Ini, Flag, "0", 0, &S::StartUpClipboardSaver},
        SettingSpec{"StartUpMinimized", Ini, Flag, "0", 0, &S::StartUpMinimized},
        SettingSpec{"NoSplash", Cfg, Flag, "0", 0, &S::NoSplash},
        SettingSpec{"HideToolbar", Ini, Flag, "0", 0, &S::HideToolbar},
        SettingSpec{"NoTray", Ini, Flag, "0", 0, &S::NoTray},
        SettingSpec{"MinimizeOnCloseRequest", Ini, Flag, "0", 0, &S::MinimizeOnCloseRequest},
        SettingSpec{"MaximizeOnRun", Ini, Flag, "0", 0, &S::MaximizeOnRun},
        SettingSpec{"AltFmt", Cfg, Flag, "0", 0, &S::AltFmt},
        SettingSpec{"RIFO", Ini, Flag, "0", 0, &S::RIFO},
        SettingSpec{"DateFormat", Cfg, Text, "d3", 6, &S::DateFormat},
        SettingSpec{"SkipIfDaysPassed", Ini, Integer, "0", 0, &S::SkipIfDaysPassed},
        SettingSpec{"HistoryExpires", Ini, Integer, "0", 0, &S::HistoryExpires},
        SettingSpec{"RemoveUncompleted", Ini, Flag, "0", 0, &S::RemoveUncompleted},
        SettingSpec{"LogEvents", Ini, Flag, "", 0, &S::LogEvents},
        // Kept in di98.INI for reading as well as writing (the Options window has always written
        // it there), so a saved value is the one read back.
        SettingSpec{"LogExitCodes", Ini, Flag, "0", 0, &S::LogExitCodes},
        SettingSpec{"MaxLogSize", Cfg, Integer, "0", 0, &S::MaxLogSize},
        SettingSpec{"UseNTEventLog", Cfg, Flag, "0", 0, &S::UseNTEventLog},
        // UseExternalMessage carries the same value for older readers; nothing here reads it.
        SettingSpec{"UseVTMsg", Ini, Flag, "1", 0, &S::UseVTMsg, SettingSave::Saved, "UseExternalMessage"},
        SettingSpec{"UseModalMessage", Ini, Flag, "", 0, &S::UseModalMessage},
        // Set by hand only: no window of the program writes it.
        SettingSpec{"UseWinMessage", Ini, Flag, "0", 0, &S::UseWinMessage, SettingSave::ReadOnly},
        SettingSpec{"RepeatAlarmInterval", Ini, Integer, "0", 0, &S::RepeatAlarmInterval},
        SettingSpec{"MaxAlarmTime", Ini, Integer, "0", 0, &S::MaxAlarmTime},
        SettingSpec{"SnoozeInterval", Ini, Integer, "0", 0, &S::SnoozeInterval},
        SettingSpec{"ScriptingDelay", Ini, Integer, "0", 0, &S::ScriptingDelay},
        SettingSpec{"BurstSize", Ini, Byte, "0", 0, &S::BurstSize},
        SettingSpec{"SaveScripts", Ini, Flag, "0", 0, &S::SaveScripts},
        SettingSpec{"TranslateFilenames", Ini, Flag, "0", 0, &S::TranslateFilenames},
        SettingSpec{"ExclHidden", Ini, Flag, "0", 0, &S::ExclHidden},
        SettingSpec{"NewProc16", Ini, Flag, "0", 0, &S::NewProc16},
        SettingSpec{"MonitorClipboard", Ini, Flag, "", 0, &S::MonitorClipboard},
        // Read and written in di98.INI, like LogExitCodes, so a saved value is read back.
        SettingSpec{"MaxClipboardEntries", Ini, Integer, "50", 0, &S::MaxClipboardEntries},
        SettingSpec{"CM:Mode", Cfg, Text, "Normal", 10, &S::CM_Mode},
        SettingSpec{"CM:OnTop", Cfg, Flag, "1", 0, &S::CM_OnTop},
        SettingSpec{"CM:UseEx", Cfg, Flag, "0", 0, &S::CM_UseEx},
        SettingSpec{"Sender", Ini, Text, "", kMailTextWidth, &S::Sender},
        SettingSpec{"SenderName", Ini, Text, "", kMailTextWidth, &S::SenderName},
        SettingSpec{"Host", Ini, Text, "", kMailTextWidth, &S::Host},
        SettingSpec{"Org", Ini, Text, "", 20, &S::Org},
        SettingSpec{"NSender", Ini, Text, "", kMailTextWidth, &S::NSender},
        SettingSpec{"NSenderName", Ini, Text, "", kMailTextWidth, &S::NSenderName},
        SettingSpec{"NHost", Ini, Text, "", kMailTextWidth, &S::NHost},
        SettingSpec{"NOrg", Ini, Text, "", kMailTextWidth, &S::NOrg},
        SettingSpec{"UseMAPI", Cfg, Flag, "0", 0, &S::UseMAPI},
        SettingSpec{"MAPIName", Cfg, Text, "", 40, &S::MAPIName},
        SettingSpec{"MAPIPassword", Cfg, Text, "", 20, &S::MAPIPassword},
        SettingSpec{"MultiUser", Ini, Flag, "0", 0, &S::MultiUser},
        SettingSpec{"UserID", Ini, Text, "", 30, &S::UserID},
        SettingSpec{"SysLock", Cfg, Flag, "0", 0, &S::SysLock},
        SettingSpec{"SysPwd", Cfg, Text, "", kSysPwdWidth, &S::SysPwd},
        // Written at every start by WriteVersion, not by SaveSettings.
        SettingSpec{"Version", Cfg, Text, "", 0, &S::Version, SettingSave::ReadOnly},
    };
}();
// clang-format on

// Whether each row's type matches the kind of member it fills.
constexpr bool settingsTableIsConsistent() {
    for (const auto& spec : kSettingsTable) {
        const auto kind = spec.member.index();
        const bool fits = (spec.type == SettingType::Flag && kind == 0) ||
                          (spec.type == SettingType::InvertedFlag && kind == 0) ||
                          (spec.type == SettingType::Integer && kind == 1) ||
                          (spec.type == SettingType::Byte && kind == 2) ||
                          (spec.type == SettingType::Text && kind == 3);
        if (!fits) {
            return false;
        }
    }
    return true;
}
static_assert(settingsTableIsConsistent(), "a settings row's type does not match its member");

} // namespace vt
