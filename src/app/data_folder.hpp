#pragma once
// Finding the data folder at start-up: the start folder (or PATH=), the redirection file
// PATHS.INI, the per-user XDG data folder, and finally the user's choice.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Dialogs;

// The redirection file and its contents.
inline constexpr std::string_view kRedirectionFile = "PATHS.INI";
inline constexpr std::string_view kRedirectionSection = "PATH";
inline constexpr std::string_view kRedirectionDataKey = "DATA";
inline constexpr std::string_view kRedirectionInfoKey = "INFO1";
inline constexpr std::string_view kRedirectionInfo =
    "This INI file will redirect the program to the location of the data.";
// The dialogs of the selection.
inline constexpr std::string_view kChooseDataTitle = "Select data directory";
inline constexpr std::string_view kNewDatabaseTitle = "New Database";
inline constexpr std::string_view kNewDatabaseText = "Application data will be created";

// How the data folder was found.
enum class DataFolderOrigin {
    StartFolder, // the start folder (or the PATH= folder) holds the data
    Redirected,  // PATHS.INI pointed to a folder with data
    XdgFolder,   // the per-user XDG data folder holds the data
    Chosen,      // the user chose a folder; PATHS.INI now points to it
    New,         // nothing found and the chooser cancelled: new data in `folder`
};

struct DataFolder {
    std::filesystem::path folder; // the data folder; the caller makes it the current folder
    DataFolderOrigin origin = DataFolderOrigin::StartFolder;
    std::vector<std::string> notes; // problems met on the way, for the log
};

// The per-user data folder: $XDG_DATA_HOME/vantoric when that is an absolute path, else
// $HOME/.local/share/vantoric; empty when neither variable is usable.
std::filesystem::path XdgDataFolder(std::string_view xdgDataHome, std::string_view home);

// XdgDataFolder() of this process's environment.
std::filesystem::path XdgDataFolder();

// Selects the data folder starting in `startFolder`: PATH= (`pathSwitch`, relative to the start
// folder), then PATHS.INI there, then `xdgFolder` (created when missing), then a folder
// chooser; a chosen folder is written to PATHS.INI. Returns the folder and how it was found.
DataFolder SelectDataFolder(const std::filesystem::path& startFolder,
                            const std::optional<std::string>& pathSwitch,
                            const std::filesystem::path& xdgFolder, Dialogs& dialogs);

} // namespace vt
