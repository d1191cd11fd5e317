#pragma once
// GETCONFIG / PUTCONFIG: settings read and written by key, either in the configuration store or
// in an INI file (di98.INI of the data folder, or any other INI file named by path).

#include "platform/ini_file.hpp"
#include "store/config_store.hpp"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt {

// Where a setting lives: the configuration store, or di98.INI in the data folder.
enum class ConfigSource { Store, SettingsIni };

// An INI file that could not be written (full disk, missing folder ...); what() names the file.
class ConfigWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number a setting's text starts with (blanks, an optional sign, digits); 0 when it starts
// with none, clamped to the 32-bit range.
std::int32_t leadingNumber(std::string_view text);

class ConfigAccess {
public:
    // The name of the settings INI file in the data folder.
    static constexpr std::string_view kSettingsIniName = "di98.INI";
    // The INI section under which GETCONFIG/PUTCONFIG keep their keys.
    static constexpr std::string_view kSection = "Vantoric";

    // Reads and writes `store` and the INI file `settingsIni` (normally dataFolder/di98.INI).
    ConfigAccess(ConfigStore& store, std::filesystem::path settingsIni);

    // The stored text of `key` in `source`; `fallback` when the key is missing.
    std::string GETCONFIG(const std::string& key, const std::string& fallback = {},
                          ConfigSource source = ConfigSource::Store) const;
    // The stored text of `key` in the INI file `iniFile` (read afresh); `fallback` when missing.
    std::string GETCONFIG(const std::string& key, const std::string& fallback,
                          const std::filesystem::path& iniFile) const;

    // Stores `value` under `key` in `source`. Throws ConfigWriteError when di98.INI cannot be
    // written and StoreError when the store cannot; the previous file stays intact.
    void PUTCONFIG(const std::string& key, const std::string& value,
                   ConfigSource source = ConfigSource::Store);
    // Stores `value` under `key` in the INI file `iniFile`; throws ConfigWriteError on failure.
    void PUTCONFIG(const std::string& key, const std::string& value,
                   const std::filesystem::path& iniFile);

    // The value of `section`/`key` read directly from di98.INI; `fallback` when missing.
    std::string readSettingsIni(const std::string& section, const std::string& key,
                                const std::string& fallback = {}) const;
    // Whether di98.INI holds `section`/`key`.
    bool settingsIniContains(const std::string& section, const std::string& key) const;

    // Re-reads di98.INI from disk, so changes made by another process are seen.
    void reload();

    // The path of di98.INI.
    const std::filesystem::path& settingsIniPath() const { return m_ini.path(); }

private:
    ConfigStore& m_store;
    IniFile m_ini;
};

} // namespace vt
