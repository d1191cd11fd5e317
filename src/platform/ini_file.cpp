/*
 * IniFile wraps SimpleIni's CSimpleIniA behind a private Impl. The constructor loads the file when
 * it exists and starts empty otherwise. get, contains and set work only in memory. save formats
 * the whole text, writes it to the path plus ".tmp" and renames that over the original, so a
 * failed write leaves the old file as it was.
 */
#include "platform/ini_file.hpp"

// Text stays UTF-8 as it is read; no wide-character conversion is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vt {

struct IniFile::Impl {
    // Case-insensitive sections and keys, as Windows INI files have them; UTF-8 text.
    CSimpleIniA ini{/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false};
};

IniFile::IniFile(std::filesystem::path path)
    : m_path(std::move(path))
    , m_impl(std::make_unique<Impl>()) {
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be checked is treated as absent.
    if (std::filesystem::exists(m_path, ec)) {
        m_impl->ini.LoadFile(m_path.c_str());
    }
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

std::string IniFile::get(const std::string& section, const std::string& key,
                         const std::string& fallback) const {
    // A null default tells a missing key from an empty value: a missing key gives `fallback`, a
    // present empty key gives "".
    const char* value = m_impl->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value ? std::string(value) : fallback;
}

bool IniFile::contains(const std::string& section, const std::string& key) const {
    return m_impl->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

void IniFile::set(const std::string& section, const std::string& key, const std::string& value) {
    m_impl->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
}

bool IniFile::save(std::string* error) const {
    std::string text;
    // Formatting into a string first means nothing on disk is touched when it fails.
    if (m_impl->ini.Save(text) < 0) {
        if (error) {
            *error = "cannot format " + m_path.string();
        }
        return false;
    }
    auto temporary = m_path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the check makes write errors show in the stream state. On failure the
        // partial temporary file is removed.
        out.flush();
        if (!out) {
            if (error) {
                *error = std::strerror(errno);
            }
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The original is replaced only by a fully written file. If the rename fails, the temporary
    // file is removed and the old file stays.
    std::filesystem::rename(temporary, m_path, ec);
    if (ec) {
        if (error) {
            *error = ec.message();
        }
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace vt
