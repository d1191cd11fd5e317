/*
 * Loads libraries with dlopen, binding every symbol at load time and keeping them private, and
 * finds functions with dlsym.
 */
#include "platform/shared_library.hpp"

#include <dlfcn.h>

namespace vt {

// The earlier dlerror call clears any stale message, so the text read after a failure belongs to
// this load.
std::optional<SharedLibrary> SharedLibrary::Load(const std::string& fileName, std::string& why) {
    ::dlerror();
    // Never closed (see the header).
    void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        why = error ? error : "unknown error";
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::function(const char* name) const {
    return ::dlsym(m_handle, name);
}

} // namespace vt
