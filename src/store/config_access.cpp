/*
 * Reads and writes settings by key, either in the configuration store or in the "Vantoric" section
 * of an INI file. Every INI write re-reads the file from disk first and throws ConfigWriteError
 * when the save fails. leadingNumber turns a setting's text into a clamped 32-bit number.
 */
#include "store/config_access.hpp"

#include <cctype>
#include <limits>

namespace vt {

namespace {

const std::string kSectionText{ConfigAccess::kSection};

// Sets `key` in the file behind `ini`, as that file is on disk now, and writes it back.
void writeIniValue(IniFile& ini, const std::string& key, const std::string& value) {
    // Re-read first: another process (the service edition, a second instance) may have
    // written other keys since this file was loaded, and those must not be overwritten.
    ini = IniFile(ini.path());
    // The key is set only after the fresh read, so keys written by another process since the load
    // are kept.
    ini.set(kSectionText, key, value);
    std::string error;
    // On failure, the error text from save is appended to a message that names the file.
    if (!ini.save(&error)) {
        throw ConfigWriteError("Cannot write the settings file " + ini.path().string() + ": " +
                               error);
    }
}

} // namespace

std::int32_t leadingNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // The limit is one above INT32_MAX, so "-2147483648" can still reach INT32_MIN after negation.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        value = value * 10 + (text[pos] - '0');
        // The cap keeps any digit run from overflowing. "99999999999" stops at 2147483648, and the
        // clamp below turns it into 2147483647.
        if (value > kLimit) {
            value = kLimit;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        value = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

ConfigAccess::ConfigAccess(ConfigStore& store, std::filesystem::path settingsIni)
    : m_store(store)
    , m_ini(std::move(settingsIni)) {}

std::string ConfigAccess::GETCONFIG(const std::string& key, const std::string& fallback,
                                    ConfigSource source) const {
    if (source == ConfigSource::SettingsIni) {
        return m_ini.get(kSectionText, key, fallback);
    }
    return m_store.read(key).value_or(fallback);
}

std::string ConfigAccess::GETCONFIG(const std::string& key, const std::string& fallback,
                                    const std::filesystem::path& iniFile) const {
    // Opens the named file on each call. The loaded di98.INI is neither used nor changed.
    return IniFile(iniFile).get(kSectionText, key, fallback);
}

void ConfigAccess::PUTCONFIG(const std::string& key, const std::string& value,
                             ConfigSource source) {
    if (source == ConfigSource::SettingsIni) {
        writeIniValue(m_ini, key, value);
        return;
    }
    m_store.write(key, value);
}

void ConfigAccess::PUTCONFIG(const std::string& key, const std::string& value,
                             const std::filesystem::path& iniFile) {
    // The file is loaded here, and writeIniValue reads it again just before setting the key.
    IniFile ini(iniFile);
    writeIniValue(ini, key, value);
}

std::string ConfigAccess::readSettingsIni(const std::string& section, const std::string& key,
                                          const std::string& fallback) const {
    return m_ini.get(section, key, fallback);
}

bool ConfigAccess::settingsIniContains(const std::string& section, const std::string& key) const {
    return m_ini.contains(section, key);
}

void ConfigAccess::reload() {
    m_ini = IniFile(m_ini.path());
}

} // namespace vt
