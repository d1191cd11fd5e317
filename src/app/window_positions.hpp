#pragma once
// Window positions and sizes, kept in POSITION.INI of the data folder: one section per window
// name ("Main" for the frame) with keys x, y, width, height and state.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view kPositionFileName = "POSITION.INI";
// The frame's section.
inline constexpr std::string_view kMainWindow = "Main";

// Stored as these numbers.
enum class WindowState { Normal = 0, Maximized = 1, Minimized = 2 };

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    WindowState state = WindowState::Normal;

    bool operator==(const WindowPlacement&) const = default;
};

class WindowPositions {
public:
    // Positions kept in the INI file `file`.
    explicit WindowPositions(std::filesystem::path file);

    // The position file of `dataFolder`: "<user> POSITION.INI" (user clipped, any "/" made "_")
    // when the service edition is installed there and `user` is not blank, else POSITION.INI.
    static std::filesystem::path FileFor(const std::filesystem::path& dataFolder,
                                         std::string_view user);

    // The saved placement of `window`; nullopt when none is saved or it is damaged.
    std::optional<WindowPlacement> load(const std::string& window) const;

    // Saves the placement of `window`, keeping the other windows' sections as they are on
    // disk. Returns false (with `error` filled) when the file cannot be written.
    bool save(const std::string& window, const WindowPlacement& placement,
              std::string* error = nullptr);

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace vt
