/*
 * Looks libcurl's functions up by name in the shared library and stores them in a CurlLibrary
 * table. The load and libcurl's global setup happen once per process, and every later caller gets
 * the same table or the same failure.
 */
#include "mail/curl_library.hpp"

#include "platform/shared_library.hpp"

#include <mutex>
#include <stdexcept>

namespace vt {

namespace {

template <class Function>
bool take(const SharedLibrary& shared, const char* name, Function& function, std::string& missing) {
    // A name the library lacks leaves its pointer null and is added to a comma-separated list,
    // such as "curl_easy_send, curl_easy_recv".
    function = reinterpret_cast<Function>(shared.function(name));
    if (!function) {
        missing += missing.empty() ? name : std::string(", ") + name;
    }
    return function != nullptr;
}

} // namespace

std::string LoadCurlLibrary(const char* fileName, CurlLibrary& library) {
    // Stays loaded: libcurl and its TLS library keep process-wide state that must outlive every
    // handle, and the library is needed for the rest of the run once mail has gone out.
    std::string why;
    const auto handle = SharedLibrary::Load(fileName, why);
    if (!handle) {
        return std::string("cannot load ") + fileName + ": " + why;
    }
    CurlLibrary loaded;
    std::string missing;
    // Every function is looked up even after one is missing, so the message names all the absent
    // ones.
    take(*handle, "curl_global_init", loaded.global_init, missing);
    take(*handle, "curl_easy_init", loaded.easy_init, missing);
    take(*handle, "curl_easy_setopt", loaded.easy_setopt, missing);
    take(*handle, "curl_easy_perform", loaded.easy_perform, missing);
    take(*handle, "curl_easy_cleanup", loaded.easy_cleanup, missing);
    take(*handle, "curl_easy_strerror", loaded.easy_strerror, missing);
    take(*handle, "curl_easy_send", loaded.easy_send, missing);
    take(*handle, "curl_easy_recv", loaded.easy_recv, missing);
    take(*handle, "curl_slist_append", loaded.slist_append, missing);
    take(*handle, "curl_slist_free_all", loaded.slist_free_all, missing);
    if (!missing.empty()) {
        return std::string(fileName) + " lacks " + missing;
    }
    // The caller's table is filled only when every function was found, so a partly filled table
    // never reaches it.
    library = loaded;
    return {};
}

const CurlLibrary& LoadedCurl() {
    static CurlLibrary library;
    static std::string failure;
    static std::once_flag once;
    // call_once makes concurrent first callers wait for a single load, and global_init runs only
    // after a complete load.
    std::call_once(once, [] {
        failure = LoadCurlLibrary(kCurlLibraryName, library);
        if (failure.empty()) {
            const CURLcode started = library.global_init(CURL_GLOBAL_DEFAULT);
            if (started != CURLE_OK) {
                failure = std::string("libcurl cannot start: ") + library.easy_strerror(started);
            }
        }
    });
    // The failure is kept, so each call after a failed first one throws the same text without
    // trying again.
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    return library;
}

} // namespace vt
