#include "platform/linux/inotify_folder_watch.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace vt {

namespace {

// A last-write change: a file written, created or moved in. Folders created or moved in are
// also how new subfolders are found.
constexpr std::uint32_t kChangeMask = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t kWatchMask = kChangeMask | IN_ONLYDIR | IN_DONT_FOLLOW;

std::string errorText(const char* call) {
    return std::string(call) + ": " + std::strerror(errno);
}

} // namespace

std::unique_ptr<InotifyFolderWatch> InotifyFolderWatch::Start(const std::filesystem::path& folder,
                                                              LogLine log) {
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) {
        if (log) {
            log("No watch on the data folder: " + errorText("inotify_init1"));
        }
        return nullptr;
    }
    std::unique_ptr<InotifyFolderWatch> watch(new InotifyFolderWatch(descriptor, std::move(log)));
    if (!watch->addFolder(folder)) {
        return nullptr;
    }
    watch->addTree(folder);
    return watch;
}

InotifyFolderWatch::InotifyFolderWatch(int descriptor, LogLine log)
    : m_descriptor(descriptor)
    , m_log(std::move(log)) {}

InotifyFolderWatch::~InotifyFolderWatch() {
    ::close(m_descriptor);
}

bool InotifyFolderWatch::addFolder(const std::filesystem::path& folder) {
    if (m_folders.size() >= kMaxFolders) {
        if (!m_limitLogged && m_log) {
            m_log("The data folder has more than " + std::to_string(kMaxFolders) +
                  " subfolders; only the first are watched");
        }
        m_limitLogged = true;
        return false;
    }
    const int watch = inotify_add_watch(m_descriptor, folder.c_str(), kWatchMask);
    if (watch < 0) {
        if (m_log) {
            m_log("Cannot watch " + folder.string() + ": " + errorText("inotify_add_watch"));
        }
        return false;
    }
    m_folders[watch] = folder;
    return true;
}

void InotifyFolderWatch::addTree(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Symbolic links are not followed: a link could lead out of the data folder or in a
        // circle.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            if (!addFolder(it->path())) {
                it.disable_recursion_pending();
            }
        } else if (it->is_symlink(ec)) {
            it.disable_recursion_pending();
        }
    }
}

bool InotifyFolderWatch::signalled(std::chrono::milliseconds wait) {
    if (m_changed) {
        return true;
    }
    pollfd request{m_descriptor, POLLIN, 0};
    const int ready = ::poll(&request, 1, static_cast<int>(wait.count()));
    if (ready > 0 && (request.revents & POLLIN)) {
        m_changed = true;
    }
    return m_changed;
}

void InotifyFolderWatch::rearm() {
    drain();
    m_changed = false;
}

void InotifyFolderWatch::drain() {
    alignas(inotify_event) std::array<char, 16 * 1024> buffer;
    for (;;) {
        const ssize_t length = ::read(m_descriptor, buffer.data(), buffer.size());
        if (length <= 0) {
            // EAGAIN: nothing more pending.
            return;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_IGNORED) {
                m_folders.erase(event->wd);
                continue;
            }
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) &&
                event->len > 0) {
                const auto parent = m_folders.find(event->wd);
                if (parent != m_folders.end()) {
                    const auto folder = parent->second / event->name;
                    if (addFolder(folder)) {
                        addTree(folder);
                    }
                }
            }
        }
    }
}

} // namespace vt
