#pragma once
// A desktop of the test's own for xdg-open: plain-text documents open with a small handler
// script that writes the path it was given to a file. Everything is undone on destruction.

#include "linux/scoped_environment.hpp"

#include <filesystem>

namespace vt::test {

class TestDesktop {
public:
    // Sets the desktop up under `folder`; the handler records into `opened()`.
    explicit TestDesktop(const std::filesystem::path& folder);

    // The file the handler writes the opened document's path to.
    const std::filesystem::path& opened() const { return m_opened; }

    // Whether xdg-open is installed (tests of the desktop start skip without it).
    static bool available();

private:
    ScopedEnvironment m_environment;
    std::filesystem::path m_opened;
};

} // namespace vt::test
