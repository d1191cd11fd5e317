#pragma once
// libcurl's entry points, taken from the shared library the first time mail goes out. A run
// that never sends mail never maps libcurl and the TLS, Kerberos, LDAP and SSH libraries it
// brings along, which would otherwise be most of an idle program's resident memory.

#include <curl/curl.h>
#include <string>

namespace vt {

// The file name (soname) of the libcurl whose ABI the mail transports are written against.
inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

// The libcurl functions the mail transports call, named after them without "curl_".
struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* handle) = nullptr;
    void (*easy_cleanup)(CURL* handle) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    CURLcode (*easy_send)(CURL* handle, const void* buffer, size_t length, size_t* sent) = nullptr;
    CURLcode (*easy_recv)(CURL* handle, void* buffer, size_t length, size_t* received) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
};

// libcurl loaded and globally initialised, once per process (later calls return the same
// table). Throws std::runtime_error saying why when the library cannot be loaded or started.
const CurlLibrary& LoadedCurl();

// Loads the libcurl named `fileName` into `library` without initialising it; returns an empty
// text on success, else what went wrong (the library missing, a function not in it).
std::string LoadCurlLibrary(const char* fileName, CurlLibrary& library);

} // namespace vt
