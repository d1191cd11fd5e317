#pragma once
// One libcurl easy handle with the library loaded and set up once per process, its error buffer
// and its protocol trace into a ProtocolLog (the server's replies are remembered for error
// reports).

#include "mail/curl_library.hpp"
#include "mail/protocol_log.hpp"

#include <memory>
#include <string>

namespace vt {

class CurlHandle {
public:
    // A fresh handle tracing into `log` (libcurl is loaded and initialised on first use).
    // Throws std::runtime_error when libcurl cannot be loaded or started.
    explicit CurlHandle(ProtocolLog& log);
    ~CurlHandle();
    // A fresh handle tracing into `log`, or null when libcurl cannot be loaded or started (why
    // is noted in `log`).
    static std::unique_ptr<CurlHandle> Open(ProtocolLog& log);
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return m_curl; }
    // The loaded libcurl's functions, to call on this handle.
    const CurlLibrary& library() const { return m_library; }
    // libcurl's description of the last failure (empty when it gave none).
    std::string errorText() const { return m_error; }
    // The last complete reply of the server before QUIT, lines joined by CR LF.
    const std::string& lastReply() const { return m_lastReply; }
    // The number of the last reply (0 when the server sent none).
    long lastReplyCode() const;
    // How many message bytes went out.
    std::uint64_t dataBytesSent() const { return m_dataBytes; }

private:
    static int trace(CURL* handle, curl_infotype type, char* data, size_t size, void* self);

    const CurlLibrary& m_library;
    CURL* m_curl = nullptr;
    ProtocolLog& m_log;
    char m_error[CURL_ERROR_SIZE] = {};
    std::string m_pendingReply;
    std::string m_lastReply;
    std::uint64_t m_dataBytes = 0;
    bool m_quitting = false; // QUIT was sent: later replies are only logged
};

} // namespace vt
