#pragma once
// A shared library loaded while the program runs, whose functions are looked up by name. The
// implementation for the system being built for is chosen by CMake.

#include <optional>
#include <string>

namespace vt {

class SharedLibrary {
public:
    // Loads the library `fileName` (a file name found the system's usual way, or a path); nullopt
    // with `why` saying what went wrong when it cannot be loaded. A loaded library stays loaded
    // for the rest of the run: libraries such as libcurl keep process-wide state.
    static std::optional<SharedLibrary> Load(const std::string& fileName, std::string& why);

    // The address of the function `name` in the library, or null when it has none.
    void* function(const char* name) const;

private:
    explicit SharedLibrary(void* handle)
        : m_handle(handle) {}

    void* m_handle;
};

} // namespace vt
