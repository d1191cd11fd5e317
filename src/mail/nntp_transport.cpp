/*
 * Posts a composed article to a news server. libcurl opens only the connection (CONNECT_ONLY), and
 * Dialogue runs the NNTP lines over easy_send and easy_recv. PostByNntp maps connection errors to
 * _SendMail codes, then reads the greeting, logs in when asked, sends POST and the dot-stuffed
 * article, waits for 240 and sends QUIT. Every dialogue error is thrown as a Failure holding its
 * TransportResult and caught once in PostByNntp, which returns it. Dialogue buffers received
 * bytes, so data past one line end waits for the next readLine.
 */
#include "mail/nntp_transport.hpp"

#include "mail/curl_handle.hpp"
#include "mail/mail_results.hpp"

#include <stdexcept>
#include <thread>

namespace vt {

namespace {

// How often a connection without data is looked at again.
constexpr std::chrono::milliseconds kPollInterval{5};
// The most bytes one reply line may have.
constexpr std::size_t kMaxReplyLine = 4096;
// Article bytes handed to the connection at a time (progress is reported between them).
constexpr std::size_t kSendChunk = 16 * 1024;

// Wrapping the result lets any Dialogue step end the whole post with its code.
struct Failure {
    TransportResult result;
};

// The connection's URL for libcurl: the news schemes become the plain (or TLS) connection of
// the same address; libcurl only connects (CONNECT_ONLY) and the dialogue is ours.
std::string connectionUrl(const std::string& host) {
    std::string rest = host;
    bool secure = false;
    for (const auto& [prefix, tls] : {std::pair<std::string, bool>{"nntps://", true},
                                      {"snews://", true},
                                      {"nntp://", false},
                                      {"news://", false}}) {
        if (rest.rfind(prefix, 0) == 0) {
            rest = rest.substr(prefix.size());
            secure = tls;
            break;
        }
    }
    // Everything from the first slash, such as a group path, is dropped.
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        rest.resize(slash);
    }
    return ServerUrl(rest, secure ? "https" : "http", secure ? kNntpsPort : kNntpPort);
}

class Dialogue {
public:
    Dialogue(CurlHandle& handle, ProtocolLog& log)
        : m_library(handle.library())
        , m_curl(handle.get())
        , m_log(log) {}

    // The server's next reply line, without its line end.
    std::string readLine() {
        // Each call gets its own 60-second deadline.
        const auto deadline = std::chrono::steady_clock::now() + kNntpReplyTimeout;
        for (;;) {
            // The line and its CR LF are removed, and any bytes after them stay buffered.
            if (const auto end = m_buffer.find("\r\n"); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 2);
                m_log.received(line);
                return line;
            }
            // More than 4,096 bytes without a line end fail as a receive error (8).
            if (m_buffer.size() > kMaxReplyLine) {
                throw Failure{{mail_codes::kReceiveFailed, {}}};
            }
            char chunk[1024];
            size_t received = 0;
            const CURLcode result = m_library.easy_recv(m_curl, chunk, sizeof chunk, &received);
            // CURLE_AGAIN means no data yet, so the buffer is polled every 5 ms until the
            // deadline.
            if (result == CURLE_AGAIN) {
                if (std::chrono::steady_clock::now() > deadline) {
                    m_log.note("No reply from the server in time");
                    throw Failure{{mail_codes::kReceiveFailed, {}}};
                }
                std::this_thread::sleep_for(kPollInterval);
                continue;
            }
            // OK with zero bytes means the server closed the connection.
            if (result != CURLE_OK || received == 0) {
                m_log.note(result == CURLE_OK ? "The server closed the connection"
                                              : m_library.easy_strerror(result));
                throw Failure{{mail_codes::kReceiveFailed, {}}};
            }
            m_buffer.append(chunk, received);
        }
    }

    // Sends `bytes` as they are, reporting progress of `progressBase` + sent bytes.
    void send(std::string_view bytes, const std::function<bool(std::size_t)>& sentSoFar = {}) {
        // One deadline covers the whole send, counted from the start of this call.
        const auto deadline = std::chrono::steady_clock::now() + kNntpReplyTimeout;
        std::size_t done = 0;
        while (done < bytes.size()) {
            // At most 16 KiB go per call. `done` advances by what libcurl accepted, which may be
            // less than the piece.
            const std::size_t piece = std::min(kSendChunk, bytes.size() - done);
            size_t sent = 0;
            const CURLcode result = m_library.easy_send(m_curl, bytes.data() + done, piece, &sent);
            if (result == CURLE_AGAIN) {
                if (std::chrono::steady_clock::now() > deadline) {
                    throw Failure{{mail_codes::kSendFailed, {}}};
                }
                std::this_thread::sleep_for(kPollInterval);
                continue;
            }
            if (result != CURLE_OK) {
                m_log.note(m_library.easy_strerror(result));
                throw Failure{{mail_codes::kSendFailed, {}}};
            }
            done += sent;
            // A progress callback that returns false ends the post with code 14, user cancel.
            if (sentSoFar && !sentSoFar(done)) {
                throw Failure{{mail_codes::kUserCancel, {}}};
            }
        }
    }

    // Sends one command line and returns the reply line.
    std::string command(const std::string& line) {
        m_log.sent(line);
        send(line + "\r\n");
        return readLine();
    }

    // The reply's number, or a server error when it is not one of `accepted`.
    static void expect(const std::string& reply, std::initializer_list<int> accepted) {
        // The code is taken from the first three characters. A shorter reply gives 0, which
        // matches no list, so the whole reply becomes the server error text.
        const int code = reply.size() >= 3 ? std::atoi(reply.substr(0, 3).c_str()) : 0;
        for (const int ok : accepted) {
            if (code == ok) {
                return;
            }
        }
        throw Failure{{mail_codes::kServerError, reply}};
    }

private:
    const CurlLibrary& m_library;
    CURL* m_curl;
    ProtocolLog& m_log;
    std::string m_buffer;
};

// The article as it goes over the wire: CR LF line ends, a leading "." doubled, and the
// closing "." line.
std::string dotStuffed(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 64);
    // A dot at the start of the text or right after '\n' gets a second dot: "a\n.b" becomes
    // "a\n..b\r\n.\r\n".
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && c == '.') {
            out += '.';
        }
        out += c;
        lineStart = c == '\n';
    }
    if (!out.ends_with("\r\n")) {
        out += "\r\n";
    }
    return out + ".\r\n";
}

} // namespace

TransportResult PostByNntp(const std::string& host, const std::string& user,
                           const std::string& password, const ComposedMail& article,
                           ProtocolLog& log, const TransportProgress& progress) {
    using namespace mail_codes;
    // Without a handle, the result is 3, sockets failed.
    const auto handle = CurlHandle::Open(log);
    if (!handle) {
        return {kSocketsFailed, {}};
    }
    CURL* curl = handle->get();
    const CurlLibrary& library = handle->library();
    const std::string url = connectionUrl(host);
    library.easy_setopt(curl, CURLOPT_URL, url.c_str());
    library.easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    library.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                        static_cast<long>(kMailConnectTimeout.count()));
    // With CONNECT_ONLY set, perform only resolves and connects; no protocol is spoken.
    const CURLcode connected = library.easy_perform(curl);
    if (connected != CURLE_OK) {
        log.note(std::string(library.easy_strerror(connected)) + ": " + handle->errorText());
        switch (connected) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return {kResolveFailed, {}};
        case CURLE_URL_MALFORMAT:
            return {kBadArguments, {}};
        case CURLE_OUT_OF_MEMORY:
            return {kOutOfMemory, {}};
        default:
            return {kConnectFailed, {}};
        }
    }

    Dialogue dialogue(*handle, log);
    try {
        // The greeting must be 200 or 201.
        Dialogue::expect(dialogue.readLine(), {200, 201});
        if (!user.empty()) {
            const std::string reply = dialogue.command("AUTHINFO USER " + user);
            // 281 means logged in already; 381 asks for the password.
            Dialogue::expect(reply, {281, 381});
            if (reply.starts_with("381")) {
                Dialogue::expect(dialogue.command("AUTHINFO PASS " + password), {281});
            }
        }
        // The article may be sent only after a 340 reply.
        Dialogue::expect(dialogue.command("POST"), {340});
        const std::string wire = dotStuffed(article.text);
        log.note(std::to_string(wire.size()) + " bytes of article data");
        // The wire text is longer than the article (extra dots and the closing line), so progress
        // is capped at the article size. A 1,000-byte article sent as 1,005 bytes reports 1000 of
        // 1000 at the end. Without a callback, the send never cancels.
        dialogue.send(wire, [&](std::size_t sent) {
            return !progress || progress(std::min(sent, article.text.size()), article.text.size());
        });
        const std::string posted = dialogue.readLine();
        // Only 240 means the article was accepted.
        Dialogue::expect(posted, {240});
        try {
            dialogue.command("QUIT");
        } catch (const Failure&) {
            // The article is posted; a server that drops the line at QUIT changes nothing.
        }
    } catch (const Failure& failure) {
        // The code is that of the first failing step.
        return failure.result;
    }
    return {kSuccess, {}};
}

} // namespace vt
