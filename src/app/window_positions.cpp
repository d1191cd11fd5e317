/*
 * Reads and writes window placements in one INI file, one section per window. FileFor chooses the
 * file, and its path is then given to the constructor. load and save each open the file afresh
 * through IniFile, so nothing is cached between calls and a save starts from the other sections as
 * they are on disk.
 */
#include "app/window_positions.hpp"

#include "core/fixed_text.hpp"
#include "platform/ini_file.hpp"
#include "store/config_access.hpp"
#include "store/data_folder_files.hpp"

#include <algorithm>

namespace vt {

namespace {

constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";
constexpr const char* kState = "state";

} // namespace

WindowPositions::WindowPositions(std::filesystem::path file)
    : m_file(std::move(file)) {}

std::filesystem::path WindowPositions::FileFor(const std::filesystem::path& dataFolder,
                                               std::string_view user) {
    // With an error_code, exists reports false instead of throwing when the folder cannot be read,
    // so the shared file is used.
    std::error_code ec;
    std::string name(clipTrailingBlanks(user));
    if (name.empty() || !std::filesystem::exists(dataFolder / kServiceProgramFile, ec)) {
        return dataFolder / kPositionFileName;
    }
    // A user name comes from the command line too; it must not lead out of the data folder.
    std::replace(name.begin(), name.end(), '/', '_');
    return dataFolder / (name + " " + std::string(kPositionFileName));
}

std::optional<WindowPlacement> WindowPositions::load(const std::string& window) const {
    const IniFile ini(m_file);
    // A missing key means no placement at all, rather than a window placed at 0 or sized 0.
    for (const char* key : {kX, kY, kWidth, kHeight}) {
        if (!ini.contains(window, key)) {
            return std::nullopt;
        }
    }
    WindowPlacement placement;
    placement.x = leadingNumber(ini.get(window, kX));
    placement.y = leadingNumber(ini.get(window, kY));
    placement.width = leadingNumber(ini.get(window, kWidth));
    placement.height = leadingNumber(ini.get(window, kHeight));
    // A size whose leading number is 0 or below counts as damaged.
    if (placement.width <= 0 || placement.height <= 0) {
        return std::nullopt;
    }
    // An absent state reads as 0; any number but 1 or 2, such as 5, gives Normal.
    const auto state = leadingNumber(ini.get(window, kState, "0"));
    placement.state = state == 1   ? WindowState::Maximized
                      : state == 2 ? WindowState::Minimized
                                   : WindowState::Normal;
    return placement;
}

bool WindowPositions::save(const std::string& window, const WindowPlacement& placement,
                           std::string* error) {
    IniFile ini(m_file);
    ini.set(window, kX, std::to_string(placement.x));
    ini.set(window, kY, std::to_string(placement.y));
    ini.set(window, kWidth, std::to_string(placement.width));
    ini.set(window, kHeight, std::to_string(placement.height));
    ini.set(window, kState, std::to_string(static_cast<int>(placement.state)));
    return ini.save(error);
}

} // namespace vt
