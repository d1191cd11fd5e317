/*
 * Loads and saves Settings by walking kSettingsTable, where each row gives a key, a fallback, a
 * store and a member pointer, and std::visit on the member picks the conversion by the member's
 * type. Loading reads every row through GETCONFIG, then applies the clamps, the /I override, the
 * desktop mail defaults and the di98.INI Debug switch. Saving writes the reverse conversion for
 * every row not marked read-only, and also under a row's second key when it has one.
 */
#include "store/settings.hpp"

#include "core/fixed_text.hpp"
#include "platform/user_account.hpp"
#include "store/config_access.hpp"
#include "store/settings_table.hpp"

#include <algorithm>
#include <type_traits>

namespace vt {

namespace {

// di98.INI holds the debug switch outside the GETCONFIG section, in two places.
constexpr const char* kDebugSection = "Debug";
constexpr const char* kDirectSection = "Settings";
constexpr const char* kDebugKey = "Debug";

// A width of 0 leaves the text whole; any other width cuts it with cutToWidth.
std::string cutText(std::string_view text, std::size_t width) {
    return std::string(width == 0 ? text : cutToWidth(text, width));
}

void loadOne(const SettingRow& row, const std::string& text, Settings& settings) {
    // Computed for every row, but text members ignore it and take the text itself.
    const auto number = leadingNumber(text);
    std::visit(
        [&](auto member) {
            auto& field = settings.*member;
            using Field = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, bool>) {
                // InvertedFlag rows store 1 minus the flag, so a stored 1 loads false and 0 loads
                // true; any other number n loads as 1 - n != 0, so 2 loads true.
                field = row.type == SettingType::InvertedFlag ? (1 - std::int64_t{number}) != 0
                                                              : number != 0;
            } else if constexpr (std::is_same_v<Field, std::uint8_t>) {
                // Clamped rather than wrapped: a stored 300 loads as 255 and -5 loads as 0.
                field = static_cast<std::uint8_t>(std::clamp<std::int32_t>(number, 0, 255));
            } else if constexpr (std::is_same_v<Field, std::int32_t>) {
                field = number;
            } else {
                field = cutText(text, row.width);
            }
        },
        row.member);
}

std::string saveText(const SettingRow& row, const Settings& settings) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& field = settings.*member;
            using Field = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, bool>) {
                // Inverse of the load: an inverted true is written as 0.
                const bool stored = row.type == SettingType::InvertedFlag ? !field : field;
                return stored ? "1" : "0";
            } else if constexpr (std::is_same_v<Field, std::string>) {
                return cutText(field, row.width);
            } else {
                // The remaining int32 and uint8 members; a uint8 promotes to int, so BurstSize 7
                // is written as the text 7.
                return std::to_string(field);
            }
        },
        row.member);
}

// Fills empty mail settings from the desktop's, in this order: SenderName is taken only while
// Sender is still empty, and NSender follows the (possibly filled) Sender.
void fillMailSettings(Settings& settings, const UserAccount& account) {
    // When all three are already set, the desktop account is not queried.
    if (!settings.Host.empty() && !settings.Sender.empty() && !settings.NSender.empty()) {
        return;
    }
    const auto desktop = account.mailSettings();
    if (settings.Host.empty()) {
        settings.Host = cutText(desktop.host, kMailTextWidth);
    }
    if (settings.SenderName.empty() && settings.Sender.empty()) {
        settings.SenderName = cutText(desktop.userName, kMailTextWidth);
    }
    if (settings.Sender.empty()) {
        // The desktop's reply-to address is preferred over its own address.
        settings.Sender =
            cutText(desktop.replyTo.empty() ? desktop.address : desktop.replyTo, kMailTextWidth);
    }
    if (settings.NSender.empty()) {
        settings.NSender = settings.Sender;
    }
}

} // namespace

DateStyle Settings::dateStyle(const LocaleForms& locale) const {
    return DateStyle{DateFormat, locale};
}

Settings LoadSettings(ConfigAccess& config, const UserAccount& account, SchedulerStart start) {
    config.reload();
    Settings settings;
    for (const auto& row : kSettingsTable) {
        const auto text =
            config.GETCONFIG(std::string(row.key), std::string(row.fallback), row.store);
        loadOne(row, text, settings);
    }

    // Applied after the table loop, on the loaded values: a stored 5 becomes 10.
    if (settings.ScriptingDelay < kMinScriptingDelay) {
        settings.ScriptingDelay = kMinScriptingDelay;
    }
    if (settings.BurstSize == 0) {
        settings.BurstSize = kDefaultBurstSize;
    }
    // Changes only the returned settings, not the stored value.
    if (start == SchedulerStart::ForceInactive) {
        settings.StartUpActive = false;
    }
    fillMailSettings(settings, account);

    // Section Settings wins over section Debug when both hold the switch; either alone counts.
    const auto debugText = config.settingsIniContains(kDirectSection, kDebugKey)
                               ? config.readSettingsIni(kDirectSection, kDebugKey)
                               : config.readSettingsIni(kDebugSection, kDebugKey, "0");
    settings.Debug = leadingNumber(debugText) != 0;
    return settings;
}

void SaveSettings(const Settings& settings, ConfigAccess& config) {
    for (const auto& row : kSettingsTable) {
        if (row.save == SettingSave::ReadOnly) {
            continue;
        }
        const auto text = saveText(row, settings);
        config.PUTCONFIG(std::string(row.key), text, row.store);
        // A row with a second key gets the same text under both keys.
        if (!row.alsoSavedAs.empty()) {
            config.PUTCONFIG(std::string(row.alsoSavedAs), text, row.store);
        }
    }
}

void WriteVersion(ConfigAccess& config, const std::string& version) {
    // No store is passed, so the value goes wherever PUTCONFIG's default store argument sends it.
    config.PUTCONFIG("Version", version);
}

} // namespace vt
