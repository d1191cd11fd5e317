#pragma once
// An INI file read and written with the Windows rules (sections, keys with blanks, no quoting).

#include <filesystem>
#include <memory>
#include <string>

namespace vt {

class IniFile {
public:
    // Reads `path` if it exists; a missing file is an empty one.
    explicit IniFile(std::filesystem::path path);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // The value of section/key, or `fallback` when the section or key is missing.
    std::string get(const std::string& section, const std::string& key,
                    const std::string& fallback = {}) const;
    bool contains(const std::string& section, const std::string& key) const;

    // Sets section/key in memory; save() writes the file.
    void set(const std::string& section, const std::string& key, const std::string& value);

    // Writes the file through a temporary file and a rename, so a failure never leaves it
    // half written. Returns false (with `error` filled) when it cannot be written.
    bool save(std::string* error = nullptr) const;

    const std::filesystem::path& path() const { return m_path; }

private:
    struct Impl;
    std::filesystem::path m_path;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vt
