/*
 * Carries out one send request. It reads the parameter block into a message, checks the server and
 * the mode, and composes the text with a Date header and a Message-ID. It then hands the text to
 * the NNTP or SMTP transport with a progress function that keeps the byte counters, calls the
 * caller's callback and watches the cancel byte. The protocol log, opened from the block's log
 * file name, notes every early exit and the final result.
 */
#include "mail/send_mail.hpp"

#include "mail/mail_composer.hpp"
#include "mail/mail_results.hpp"
#include "mail/nntp_transport.hpp"
#include "mail/protocol_log.hpp"
#include "mail/send_mail_block.hpp"
#include "mail/smtp_transport.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace vt {

namespace {

// The Date header in UTC, with English names whatever the process's locale.
std::string dateHeader(std::time_t now) {
    // The % 7 and % 12 below keep the indexes inside these tables.
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed",
                                                      "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm* utc = std::gmtime(&now);
    // When gmtime cannot convert the time, the Date header text is empty.
    if (!utc) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000",
                  kDays[static_cast<std::size_t>(utc->tm_wday % 7)], utc->tm_mday,
                  kMonths[static_cast<std::size_t>(utc->tm_mon % 12)], utc->tm_year + 1900,
                  utc->tm_hour, utc->tm_min, utc->tm_sec);
    return text;
}

std::string messageId(std::time_t now, const MailMessage& message) {
    std::string domain = "vantoric.localhost";
    for (const auto* field : {&message.RETURNPATH, &message.FROM}) {
        const auto at = field->rfind('@');
        if (at != std::string::npos) {
            std::string rest = field->substr(at + 1);
            rest.erase(std::find_if(rest.begin(), rest.end(),
                                    [](char c) { return c == '>' || c == ' ' || c == '"'; }),
                       rest.end());
            if (!rest.empty()) {
                domain = rest;
                break;
            }
        }
    }
    std::random_device device;
    char text[64];
    std::snprintf(text, sizeof text, "%08x%08x.%lld", device(), device(),
                  static_cast<long long>(now));
    return "<" + std::string(text) + "@" + domain + ">";
}

void writeServerError(MailMemory& memory, MailHandle handle, const std::string& reply) {
    const auto buffer = memory.block(handle);
    if (buffer.empty()) {
        return;
    }
    // Zeroing first and then copying at most size - 1 bytes leaves the text NUL-terminated. A
    // 600-byte reply in a 500-byte buffer keeps 499 bytes.
    std::fill(buffer.begin(), buffer.end(), std::byte{0});
    const std::size_t length = std::min(reply.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), reply.data(), length);
}

} // namespace

std::uint32_t _SendMail(MailMemory& memory, MailHandle block) {
    using namespace mail_codes;
    auto request = ReadSendMailBlock(memory, block);
    if (!request) {
        return kBadArguments;
    }
    const MailMessage& message = request->message;
    // The log is opened before the checks, so a rejected request still leaves its reason in the
    // file.
    ProtocolLog log(message.DEBUGFILE);
    if (message.MAILHOST.empty() ||
        (message.SERVERMODE != kServerModeMail && message.SERVERMODE != kServerModeNews)) {
        log.note("No server named, or an unknown server mode");
        return kBadArguments;
    }

    const std::time_t now = std::time(nullptr);
    const ComposedMail composed = ComposeMail(message, {dateHeader(now), messageId(now, message)});
    if (composed.code != kSuccess) {
        log.note(composed.problem);
        return composed.code;
    }

    // BYTESTOTAL is the composed text's size, clamped to UINT32_MAX because the field holds 32
    // bits. It is written once, before any transfer starts.
    WriteUint32(
        memory.block(request->bytesTotal), 0,
        static_cast<std::uint32_t>(std::min<std::size_t>(composed.text.size(), UINT32_MAX)));
    // The transport calls this with bytes sent and the total. It stores the sent count and
    // forwards both values to a registered callback. It returns false, which the transport treats
    // as a cancel, once the first USERCANCEL byte is nonzero. A missing cancel block never
    // cancels.
    const TransportProgress progress = [&](std::uint64_t sent, std::uint64_t total) {
        WriteUint32(memory.block(request->bytesProcessed), 0,
                    static_cast<std::uint32_t>(std::min<std::uint64_t>(sent, UINT32_MAX)));
        if (const auto* callback = memory.callback(request->callback)) {
            (*callback)(static_cast<std::uint32_t>(std::min<std::uint64_t>(sent, UINT32_MAX)),
                        static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX)));
        }
        const auto cancel = memory.block(request->userCancel);
        return cancel.empty() || cancel[0] == std::byte{0};
    };

    const TransportResult result = message.SERVERMODE == kServerModeNews
                                       ? PostByNntp(message.MAILHOST, message.USERNAME,
                                                    message.USERPASSWORD, composed, log, progress)
                                       : SendBySmtp(message.MAILHOST, message.USERNAME,
                                                    message.USERPASSWORD, composed, log, progress);
    // Only a server refusal fills SERVERERRORMESSAGE. Other failures leave it as it was.
    if (result.code == kServerError) {
        writeServerError(memory, request->serverError, result.serverReply);
    }
    log.note("Result " + std::to_string(result.code) + ": " +
             MailResultText(result.code, result.serverReply));
    return result.code;
}

} // namespace vt
