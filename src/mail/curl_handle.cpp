/*
 * Wraps one libcurl easy handle. The constructor sets up the error buffer and a debug callback.
 * Through that callback, trace sorts libcurl's output into the ProtocolLog, gathers the server's
 * reply lines into the last complete reply and counts the outgoing data bytes.
 */
#include "mail/curl_handle.hpp"

#include <stdexcept>

namespace vt {

CurlHandle::CurlHandle(ProtocolLog& log)
    : m_library(LoadedCurl())
    , m_log(log) {
    m_curl = m_library.easy_init();
    // Throwing here skips the destructor, so easy_cleanup is never called on a null handle.
    if (!m_curl) {
        throw std::runtime_error("curl_easy_init failed");
    }
    // libcurl writes into m_error and calls trace with this, so the object must keep its address;
    // copying is deleted.
    m_library.easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    // libcurl calls the debug callback only while verbose output is on.
    m_library.easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
    m_library.easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &CurlHandle::trace);
    m_library.easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    // Mail goes straight to its server: proxies set for the web in the environment do not
    // apply.
    m_library.easy_setopt(m_curl, CURLOPT_NOPROXY, "*");
    m_library.easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
}

std::unique_ptr<CurlHandle> CurlHandle::Open(ProtocolLog& log) {
    try {
        return std::make_unique<CurlHandle>(log);
    } catch (const std::runtime_error& error) {
        log.note(error.what());
        return nullptr;
    }
}

CurlHandle::~CurlHandle() {
    m_library.easy_cleanup(m_curl);
}

long CurlHandle::lastReplyCode() const {
    if (m_lastReply.size() < 3) {
        return 0;
    }
    long code = 0;
    // "550 5.1.1 ..." gives 550; a reply that does not start with three digits gives 0.
    for (int i = 0; i < 3; ++i) {
        const char c = m_lastReply[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            return 0;
        }
        code = code * 10 + (c - '0');
    }
    return code;
}

int CurlHandle::trace(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto& handle = *static_cast<CurlHandle*>(self);
    const std::string_view text(data, size);
    switch (type) {
    case CURLINFO_TEXT:
        handle.m_log.note(text);
        break;
    case CURLINFO_HEADER_IN: {
        handle.m_log.received(text);
        if (handle.m_quitting) {
            // The goodbye after a failure must not hide the reply that explains it.
            break;
        }
        std::string line(text);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        // The lines of a multi-line reply are joined by CR LF in m_pendingReply until the closing
        // line moves them into m_lastReply.
        handle.m_pendingReply += (handle.m_pendingReply.empty() ? "" : "\r\n") + line;
        // "250-..." continues a reply; "250 ..." ends it.
        if (line.size() < 4 || line[3] != '-') {
            handle.m_lastReply = std::move(handle.m_pendingReply);
            handle.m_pendingReply.clear();
        }
        break;
    }
    case CURLINFO_HEADER_OUT:
        handle.m_log.sent(text);
        handle.m_quitting = handle.m_quitting || text.starts_with("QUIT");
        break;
    case CURLINFO_DATA_OUT:
        handle.m_dataBytes += size;
        break;
    default:
        break;
    }
    // libcurl expects the debug callback to return 0.
    return 0;
}

} // namespace vt
