/*
 * Builds a throwaway XDG configuration and data tree under a folder. In that tree, mimeapps.list
 * maps text/plain to a test desktop entry, and the entry's Exec line runs a viewer script that
 * writes its first argument into opened.txt. The scoped environment points every XDG lookup at the
 * tree and removes the session variables.
 */
#include "linux/test_desktop.hpp"

#include "linux/child_processes.hpp"

#include <fstream>

namespace vt::test {

namespace fs = std::filesystem;

TestDesktop::TestDesktop(const fs::path& folder)
    : m_opened(folder / "opened.txt") {
    const auto config = folder / "config";
    const auto data = folder / "data";
    fs::create_directories(config);
    fs::create_directories(data / "applications");
    std::ofstream(config / "mimeapps.list")
        << "[Default Applications]\ntext/plain=vantoric-test-viewer.desktop\n";
    // The script's output redirects into m_opened, so that path must be set before this runs.
    writeScript(folder / "viewer", "echo \"$1\" > " + m_opened.string());
    std::ofstream(data / "applications" / "vantoric-test-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test viewer\nExec="
        << (folder / "viewer").string() << " %f\nMimeType=text/plain;\n";
    m_environment.set("XDG_CONFIG_HOME", config.string());
    m_environment.set("XDG_DATA_HOME", data.string());
    m_environment.set("XDG_DATA_DIRS", data.string());
    m_environment.set("XDG_CONFIG_DIRS", config.string());
    // These are unset so that none of the machine's own desktop, session bus, browser or X display
    // settings reach xdg-open.
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
          "MATE_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS", "BROWSER", "DISPLAY"}) {
        m_environment.unset(name);
    }
    // xdg-open asks the desktop's handlers only when there is a display.
    m_environment.set("WAYLAND_DISPLAY", "vantoric-test");
}

// Checks only this fixed path, not PATH.
bool TestDesktop::available() {
    return fs::exists("/usr/bin/xdg-open");
}

} // namespace vt::test
