/*
 * Sends one composed message through libcurl's SMTP support. SendBySmtp builds the recipient list
 * and points libcurl's read callback at an Upload holding the text and a read position. The
 * transfer-info callback reports that position to the caller's progress function, and a false
 * answer from it aborts the transfer. After easy_perform, the server's last reply code and
 * libcurl's error decide the result code, which is returned with any server text.
 */
#include "mail/smtp_transport.hpp"

#include "mail/curl_handle.hpp"
#include "mail/mail_results.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vt {

namespace {

// Both callbacks receive the same pointer: readMessage advances position and onProgress reports
// it. Upload refers to the text and to the progress function, so it must not outlive SendBySmtp's
// call.
struct Upload {
    const std::string& text;
    std::size_t position = 0;
    const TransportProgress& progress;
};

// Hands libcurl the next slice of the text, up to the room it offers. Returning 0 once position
// reaches the end tells libcurl the upload is complete. For a 1000-byte text and 640 bytes of
// room, the calls return 640, 360, then 0.
size_t readMessage(char* buffer, size_t size, size_t count, void* data) {
    auto& upload = *static_cast<Upload*>(data);
    const std::size_t room = size * count;
    const std::size_t left = upload.text.size() - upload.position;
    const std::size_t take = std::min(room, left);
    std::memcpy(buffer, upload.text.data() + upload.position, take);
    upload.position += take;
    return take;
}

// The reported count is what has been handed to libcurl, not what the server has confirmed. An
// empty progress function never cancels.
int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& upload = *static_cast<Upload*>(data);
    if (upload.progress && !upload.progress(upload.position, upload.text.size())) {
        return 1; // cancels the transfer
    }
    return 0;
}

struct SlistFree {
    void operator()(curl_slist* list) const { LoadedCurl().slist_free_all(list); }
};

} // namespace

TransportResult SendBySmtp(const std::string& host, const std::string& user,
                           const std::string& password, const ComposedMail& mail, ProtocolLog& log,
                           const TransportProgress& progress) {
    using namespace mail_codes;
    const auto handle = CurlHandle::Open(log);
    if (!handle) {
        return {kSocketsFailed, {}};
    }
    CURL* curl = handle->get();
    const CurlLibrary& library = handle->library();
    const std::string url = ServerUrl(host, "smtp", 0);
    const std::string from = "<" + mail.envelopeFrom + ">";
    std::unique_ptr<curl_slist, SlistFree> recipients;
    for (const auto& recipient : mail.recipients) {
        // The append result becomes the owned head. release comes first so that reset does not
        // free the list the new head still uses. On failure the previous list stays owned and is
        // freed on return.
        curl_slist* extended = library.slist_append(recipients.get(), recipient.c_str());
        if (!extended) {
            return {kOutOfMemory, {}};
        }
        recipients.release();
        recipients.reset(extended);
    }
    Upload upload{mail.text, 0, progress};

    library.easy_setopt(curl, CURLOPT_URL, url.c_str());
    library.easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    library.easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    // CURLUSESSL_TRY upgrades with STARTTLS when the server offers it and continues unencrypted
    // otherwise.
    library.easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    if (!user.empty()) {
        library.easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        library.easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    library.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    library.easy_setopt(curl, CURLOPT_READFUNCTION, &readMessage);
    library.easy_setopt(curl, CURLOPT_READDATA, &upload);
    library.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.text.size()));
    // Progress must be switched on; otherwise libcurl never calls onProgress, and neither the
    // counter nor cancelling works.
    library.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    library.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    library.easy_setopt(curl, CURLOPT_XFERINFODATA, &upload);
    library.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                        static_cast<long>(kMailConnectTimeout.count()));
    // A transfer that moves fewer than 1 byte per second for the whole stall time ends with
    // CURLE_OPERATION_TIMEDOUT.
    library.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(kMailStallTimeout.count()));

    const CURLcode result = library.easy_perform(curl);
    log.note(std::to_string(handle->dataBytesSent()) + " bytes of message data sent");
    if (result == CURLE_OK) {
        return {kSuccess, {}};
    }
    log.note(std::string(library.easy_strerror(result)) + ": " + handle->errorText());
    // Whatever libcurl calls it, a refusal by the server is reported with the server's words.
    if (handle->lastReplyCode() >= 400) {
        return {kServerError, handle->lastReply()};
    }
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return {kResolveFailed, {}};
    case CURLE_COULDNT_CONNECT:
        return {kConnectFailed, {}};
    case CURLE_OPERATION_TIMEDOUT:
        // A timeout before any reply counts as a failed connection; a timeout after the server has
        // spoken counts as a failed receive.
        return {handle->lastReplyCode() == 0 ? kConnectFailed : kReceiveFailed, {}};
    case CURLE_SEND_ERROR:
        return {kSendFailed, {}};
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return {kReceiveFailed, {}};
    case CURLE_OUT_OF_MEMORY:
        return {kOutOfMemory, {}};
    case CURLE_READ_ERROR:
        return {kCannotReadMailFile, {}};
    case CURLE_ABORTED_BY_CALLBACK:
        return {kUserCancel, {}};
    case CURLE_FAILED_INIT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return {kBadArguments, {}};
    default:
        break;
    }
    // A failure after the server answered (a broken TLS handshake, an unexpected reply) is a
    // server error; libcurl's description stands in for a reply the server did not give.
    if (handle->lastReplyCode() != 0) {
        return {kServerError, handle->errorText().empty()
                                  ? std::string(library.easy_strerror(result))
                                  : handle->errorText()};
    }
    // What is left is a failure before any server reply that none of the cases above names.
    return {kUnknownError, {}};
}

} // namespace vt
