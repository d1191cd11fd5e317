#pragma once
// The folder watch on Linux: inotify on a folder and every folder below it, for files written,
// created or moved in. Folders created later are watched as they appear.

#include "platform/folder_watch.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace vt {

class InotifyFolderWatch : public FolderWatch {
public:
    using LogLine = std::function<void(const std::string&)>;

    // At most this many folders are watched; deeper trees are watched in part (logged).
    static constexpr std::size_t kMaxFolders = 4096;

    // Watches `folder` and its subfolders; nullptr (with the reason logged) when the folder
    // itself cannot be watched.
    static std::unique_ptr<InotifyFolderWatch> Start(const std::filesystem::path& folder,
                                                     LogLine log = {});
    ~InotifyFolderWatch() override;
    InotifyFolderWatch(const InotifyFolderWatch&) = delete;
    InotifyFolderWatch& operator=(const InotifyFolderWatch&) = delete;

    // Whether a change arrived since the last rearm(), waiting at most `wait` for one.
    bool signalled(std::chrono::milliseconds wait) override;
    // Reads the pending notifications (watching new folders) and forgets the change.
    void rearm() override;

    // How many folders are watched.
    std::size_t watchedFolders() const { return m_folders.size(); }

private:
    InotifyFolderWatch(int descriptor, LogLine log);
    bool addFolder(const std::filesystem::path& folder);
    void addTree(const std::filesystem::path& root);
    void drain();

    int m_descriptor;
    LogLine m_log;
    bool m_changed = false;
    bool m_limitLogged = false;
    std::unordered_map<int, std::filesystem::path> m_folders;
};

} // namespace vt
