#include "app/data_folder.hpp"

#include "platform/dialogs.hpp"
#include "platform/ini_file.hpp"
#include "store/program_schema.hpp"

#include <cstdlib>

namespace vt {

namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / kDatabaseFileName, ec);
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// `path` made absolute against `base` and tidied ("a/../b" -> "b").
fs::path resolved(const fs::path& base, const fs::path& path) {
    return (base / path).lexically_normal();
}

// Whether `folder` is `root` or lies below it.
bool isWithin(const fs::path& folder, const fs::path& root) {
    std::error_code ec;
    const auto canonicalFolder = fs::weakly_canonical(folder, ec);
    const auto canonicalRoot = fs::weakly_canonical(root, ec);
    const auto relative = canonicalFolder.lexically_relative(canonicalRoot);
    return !relative.empty() && *relative.begin() != "..";
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace

fs::path XdgDataFolder(std::string_view xdgDataHome, std::string_view home) {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "vantoric";
    }
    if (!home.empty()) {
        return fs::path(home) / ".local" / "share" / "vantoric";
    }
    return {};
}

fs::path XdgDataFolder() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return XdgDataFolder(xdgDataHome ? xdgDataHome : "", home ? home : "");
}

DataFolder SelectDataFolder(const fs::path& startFolder,
                            const std::optional<std::string>& pathSwitch, const fs::path& xdgFolder,
                            Dialogs& dialogs) {
    DataFolder result;
    std::error_code ec;
    auto current = fs::absolute(startFolder, ec).lexically_normal();

    if (pathSwitch && !pathSwitch->empty()) {
        const auto target = resolved(current, *pathSwitch);
        if (isFolder(target)) {
            current = target;
        } else {
            result.notes.push_back("The PATH= folder " + quoted(target) + " does not exist");
        }
    }

    // The redirection file belongs to this folder, even when it sends us elsewhere.
    const auto redirection = current / kRedirectionFile;
    bool redirected = false;
    if (!holdsData(current) && fs::exists(redirection, ec)) {
        const auto data =
            IniFile(redirection)
                .get(std::string(kRedirectionSection), std::string(kRedirectionDataKey));
        const auto target = resolved(current, data);
        redirected = !data.empty();
        if (data.empty()) {
            result.notes.push_back(quoted(redirection) + " names no data folder");
        } else if (!isFolder(target)) {
            result.notes.push_back("The data folder " + quoted(target) + " named in " +
                                   quoted(redirection) + " does not exist");
        } else {
            current = target;
            result.origin = DataFolderOrigin::Redirected;
        }
    }
    if (holdsData(current)) {
        result.folder = current;
        return result;
    }

    // Where the program once looked in its install folder, a desktop program keeps its data
    // in the per-user XDG folder.
    if (!xdgFolder.empty() && !isWithin(current, xdgFolder)) {
        fs::create_directories(xdgFolder, ec);
        if (ec) {
            result.notes.push_back("Cannot create " + quoted(xdgFolder) + ": " + ec.message());
        } else {
            current = xdgFolder.lexically_normal();
        }
    }
    // Data left there by an earlier run is used as it is: asking again at every start (the
    // start folder is rarely the data folder on a desktop) would offer to create data that
    // already exists. A PATHS.INI that names a folder without data still leads to the chooser,
    // so data on an unmounted drive is never silently swapped for other data.
    if (!redirected && holdsData(current)) {
        result.folder = current;
        result.origin = DataFolderOrigin::XdgFolder;
        return result;
    }

    const auto chosen = dialogs.chooseFolder(std::string(kChooseDataTitle), current.string());
    if (chosen && !chosen->empty()) {
        const auto folder = resolved(current, *chosen);
        if (isFolder(folder)) {
            IniFile ini(redirection);
            ini.set(std::string(kRedirectionSection), std::string(kRedirectionDataKey),
                    folder.string());
            ini.set(std::string(kRedirectionSection), std::string(kRedirectionInfoKey),
                    std::string(kRedirectionInfo));
            std::string error;
            if (!ini.save(&error)) {
                result.notes.push_back("Cannot write " + quoted(redirection) + ": " + error);
            }
            result.folder = folder;
            result.origin = DataFolderOrigin::Chosen;
            return result;
        }
        result.notes.push_back("The chosen folder " + quoted(folder) + " does not exist");
    }

    dialogs.message(std::string(kNewDatabaseTitle), std::string(kNewDatabaseText),
                    MessageIcon::Information);
    result.folder = current;
    result.origin = DataFolderOrigin::New;
    return result;
}

} // namespace vt
