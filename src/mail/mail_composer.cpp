/*
 * Builds the text of a mail or news message and the envelope that goes with it. ComposeMail first
 * checks every header text and recipient and refuses the message with a result code at the first
 * problem. It then works out the envelope sender, gathers the recipient addresses, reads the
 * attachments, and writes the headers in a fixed order. The body is quoted-printable UTF-8, sent
 * alone or as the first part of a multipart/mixed message whose attachment parts are base64. The
 * small helpers quote or encode display names, file names and header words where plain ASCII is
 * not enough.
 */
#include "mail/mail_composer.hpp"

#include "core/fixed_text.hpp"
#include "mail/mail_results.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace vt {

namespace {

// Base64 and quoted-printable lines are at most 76 characters, the CR LF not counted.
constexpr std::size_t kBase64LineLength = 76;
constexpr std::size_t kQuotedLineLength = 76;
// Bytes of text per encoded word, so a word stays within 75 characters.
constexpr std::size_t kEncodedWordBytes = 45;
// IsValidMailAddress refuses any address longer than this.
constexpr std::size_t kMaxAddressLength = 254;
constexpr const char* kCrLf = "\r\n";

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Only blanks and tabs are removed; a text of blanks alone gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Any byte of 0x80 or above counts as non-ASCII, so every UTF-8 multibyte character triggers
// encoding.
bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// A header text may hold no control character but a tab: a CR or LF would end the header.
bool isSafeHeaderText(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7F) {
            return false;
        }
    }
    return true;
}

// Each three bytes become four characters; a tail of one byte gives two characters and "==", a
// tail of two gives three and "=". The reserve is exact, for example 8 characters for 5 bytes.
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16) |
                       (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += kBase64Alphabet[(n >> 6) & 63];
        out += kBase64Alphabet[n & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A display name as a header shows it: an atom when it is one, a quoted string when it is
// plain ASCII with specials, encoded words otherwise.
std::string displayName(std::string_view name) {
    // Non-ASCII names go straight to encoded words, whether or not they hold specials.
    if (!isAscii(name)) {
        return EncodedHeaderText(name);
    }
    constexpr std::string_view kSpecials = "()<>[]:;@\\,.\"";
    // A plain ASCII name without specials is written unquoted, even when it holds blanks.
    if (name.find_first_of(kSpecials) == std::string_view::npos) {
        return std::string(name);
    }
    std::string quoted = "\"";
    for (const char c : name) {
        // Quotes and backslashes are escaped, so a name like A"B becomes "A\"B".
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string mailbox(const std::string& address, std::string_view name) {
    const std::string clean = trimmed(name);
    // A name that is empty after trimming, or that repeats the address, gives the bare address
    // without angle brackets.
    if (clean.empty() || clean == address) {
        return address;
    }
    return displayName(clean) + " <" + address + ">";
}

struct Recipient {
    std::string address;
    std::string name;
};

// The single recipients of a list; false when an entry holds a bad address or name.
bool expand(const std::vector<MailAddress>& entries, bool news, std::vector<Recipient>& out) {
    // Every entry's address and name pass the control character check before splitting, so no CR
    // or LF can reach a header.
    for (const auto& entry : entries) {
        if (!isSafeHeaderText(entry.address) || !isSafeHeaderText(entry.name)) {
            return false;
        }
        const auto addresses = SplitAddresses(entry.address);
        for (const auto& address : addresses) {
            // News recipients are group names, so only blanks, tabs, angle brackets and quotes are
            // refused, not the mail address rules.
            const bool valid = news ? (address.find_first_of(" \t<>\"") == std::string::npos)
                                    : IsValidMailAddress(address);
            if (!valid) {
                // The first bad address stops the expansion; entries already added stay in `out`,
                // but the caller refuses the whole message.
                return false;
            }
            // A name belongs to a single address; an entry of several keeps none.
            out.push_back({address, addresses.size() == 1 ? entry.name : std::string()});
        }
    }
    return true;
}

// The address inside a FROM value like "Name" <address>, or the value itself.
std::string addressOf(std::string_view from) {
    const auto open = from.rfind('<');
    const auto close = from.rfind('>');
    // When the brackets are missing or out of order the whole trimmed value is taken as the
    // address.
    if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        return trimmed(from.substr(open + 1, close - open - 1));
    }
    return trimmed(from);
}

// The From header value: the display name re-encoded where needed.
std::string fromHeader(std::string_view from) {
    const std::string address = addressOf(from);
    const auto open = from.rfind('<');
    // Without "<" the value is already just an address, trimmed by addressOf.
    if (open == std::string_view::npos) {
        return address;
    }
    std::string name = trimmed(from.substr(0, open));
    // Surrounding quotes are dropped so that mailbox() can quote or encode the bare name anew.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    return mailbox(address, name);
}

std::string joined(const std::vector<Recipient>& recipients) {
    std::string text;
    for (const auto& recipient : recipients) {
        // Recipients after the first are joined by a comma, CR LF and a space, folding the header
        // onto continuation lines.
        text += (text.empty() ? "" : ",\r\n ") + mailbox(recipient.address, recipient.name);
    }
    return text;
}

std::string contentTypeFor(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Only ASCII letters are lowered, so ".TXT" matches ".txt".
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    struct Type {
        std::string_view extension;
        std::string_view type;
    };
    static constexpr std::array<Type, 12> kTypes{{
        {".txt", "text/plain"},
        {".log", "text/plain"},
        {".csv", "text/csv"},
        {".htm", "text/html"},
        {".html", "text/html"},
        {".pdf", "application/pdf"},
        {".zip", "application/zip"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".ini", "text/plain"},
    }};
    for (const auto& type : kTypes) {
        if (extension == type.extension) {
            return std::string(type.type);
        }
    }
    // Any extension not in the table, or no extension, gives application/octet-stream.
    return "application/octet-stream";
}

// A file name parameter: quoted when plain ASCII, RFC 2231 encoded otherwise.
std::string fileNameParameter(std::string_view name) {
    // The quoted form is used only when the name is ASCII, has no control character and no quote
    // or backslash that would break the quoted string.
    if (isAscii(name) && isSafeHeaderText(name) &&
        name.find_first_of("\"\\") == std::string_view::npos) {
        return "filename=\"" + std::string(name) + "\"";
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded = "filename*=UTF-8''";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Letters, digits and ". - _" stay; every other byte is percent-encoded, for example a
        // blank as %20 and the UTF-8 byte 0xC3 as %C3.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            c == '.' || c == '-' || c == '_') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[u >> 4];
            encoded += kHex[u & 15];
        }
    }
    return encoded;
}

std::string boundary() {
    std::random_device device;
    std::ostringstream text;
    // The hex flag stays set on the stream, so both random values are written in hexadecimal after
    // the fixed prefix.
    text << "=_vantoric_" << std::hex << device() << device();
    return text.str();
}

bool readFile(const std::string& name, std::string& contents) {
    std::error_code ec;
    // The error code form does not throw; a missing path or a directory simply gives false.
    if (!std::filesystem::is_regular_file(name, ec)) {
        return false;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only a hard stream error fails the read; end of file is the normal end of reading.
    return !in.bad();
}

ComposedMail refuse(std::uint32_t code, std::string problem) {
    ComposedMail result;
    result.code = code;
    result.problem = std::move(problem);
    return result;
}

} // namespace

std::vector<std::string> SplitAddresses(std::string_view entry) {
    std::vector<std::string> addresses;
    std::size_t start = 0;
    // Empty pieces are dropped, so "a@x, ;b@y" gives a@x and b@y, and an empty entry gives no
    // address.
    while (start <= entry.size()) {
        const auto end = entry.find_first_of(",;", start);
        const auto piece = trimmed(entry.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!piece.empty()) {
            addresses.push_back(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return addresses;
}

bool IsValidMailAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) {
        return false;
    }
    // The last "@" splits local part and domain; both sides must be non-empty, so "@x" and "a@"
    // are refused.
    const auto at = address.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) {
        return false;
    }
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        // Blanks, control characters, DEL, brackets, separators and quotes are refused anywhere in
        // the address.
        if (u <= 0x20 || u == 0x7F ||
            std::string_view("<>()[]\\,;:\"").find(c) != std::string_view::npos) {
            return false;
        }
    }
    // Any second "@" in the local part refuses the address, so a valid one holds exactly one "@".
    return address.substr(0, at).find('@') == std::string_view::npos;
}

std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = base64(bytes);
    std::string out;
    // Empty input gives an empty string, with no line ending.
    for (std::size_t i = 0; i < encoded.size(); i += kBase64LineLength) {
        out += encoded.substr(i, kBase64LineLength);
        out += kCrLf;
    }
    return out;
}

std::string QuotedPrintable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t start = 0;
    // Lines split at LF with any CR before it dropped; a text ending in LF gives a final empty
    // line, so "a\n" becomes "a" and one CR LF.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::size_t column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto u = static_cast<unsigned char>(line[i]);
            const bool last = i + 1 == line.size();
            std::string piece;
            // A blank or tab stays literal except at the end of a line, where it is encoded as =20
            // or =09 so it survives transport.
            if ((u >= 33 && u <= 126 && u != '=') || ((u == ' ' || u == '\t') && !last)) {
                piece = static_cast<char>(u);
            } else {
                piece = {'=', kHex[u >> 4], kHex[u & 15]};
            }
            // A soft line break keeps every line within 76 characters.
            if (column + piece.size() > kQuotedLineLength - 1) {
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += piece.size();
        }
        if (end == std::string_view::npos) {
            break;
        }
        out += kCrLf;
        start = end + 1;
    }
    return out;
}

std::string EncodedHeaderText(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    std::string out;
    while (!text.empty()) {
        const auto piece = cutToWidth(text, kEncodedWordBytes);
        // When cutToWidth yields nothing, up to four bytes are taken so the loop still advances.
        const auto take = piece.empty() ? std::min<std::size_t>(text.size(), 4) : piece.size();
        // Encoded words after the first are put on continuation lines starting with a space.
        out += (out.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") +
               base64(text.substr(0, take)) + "?=";
        text.remove_prefix(take);
    }
    return out;
}

ComposedMail ComposeMail(const MailMessage& message, const MailStamp& stamp) {
    using namespace mail_codes;
    // Any SERVERMODE other than news is composed as mail.
    const bool news = message.SERVERMODE == kServerModeNews;
    // These header texts are checked before anything else, so a refused message returns with code
    // kBadArguments and an empty text.
    for (const auto* text : {&message.FROM, &message.RETURNPATH, &message.ORGANIZATION,
                             &message.SUBJECT, &message.MAILER, &message.TONAME}) {
        if (!isSafeHeaderText(*text)) {
            return refuse(kBadArguments, "A header holds a line break or control character");
        }
    }
    std::vector<Recipient> to;
    std::vector<Recipient> cc;
    std::vector<Recipient> bcc;
    if (!expand(message.TOADR, news, to) || !expand(message.CCADR, news, cc) ||
        !expand(message.BCCADR, news, bcc)) {
        return refuse(kBadArguments, "A recipient address or name is not valid");
    }

    ComposedMail mail;
    // FROM is a sender line ("Name" <address>, or an address) or, for news and forwarding,
    // the sender's name alone; the envelope takes the return path, else FROM's address.
    const bool fromHasAddress = message.FROM.find('@') != std::string::npos;
    const std::string returnPath = addressOf(message.RETURNPATH);
    // With neither a return path nor an "@" in FROM the envelope sender is empty, which the check
    // below refuses.
    mail.envelopeFrom = !returnPath.empty() ? returnPath
                        : fromHasAddress    ? addressOf(message.FROM)
                                            : std::string();
    if (!IsValidMailAddress(mail.envelopeFrom)) {
        return refuse(kBadArguments, "No valid sender address");
    }
    for (const auto* list : {&to, &cc, &bcc}) {
        for (const auto& recipient : *list) {
            // News goes to the groups of To and Cc; a blind copy has no meaning there.
            if (!(news && list == &bcc)) {
                mail.recipients.push_back(recipient.address);
            }
        }
    }
    if (mail.recipients.empty()) {
        return refuse(kNoRecipients, "No recipients");
    }

    std::vector<std::pair<std::string, std::string>> files; // name shown, contents
    for (const auto& attachment : message.ATTACHMENTS) {
        std::string contents;
        // Every attachment is read before any text is written, so an unreadable file refuses the
        // whole message with kCannotOpenFile.
        if (!readFile(attachment.file, contents)) {
            return refuse(kCannotOpenFile, "Cannot read the attachment " + attachment.file);
        }
        files.emplace_back(std::filesystem::path(attachment.file).filename().string(),
                           std::move(contents));
    }

    std::string& text = mail.text;
    const auto header = [&text](std::string_view name, std::string_view value) {
        // Headers with empty values are left out, for example a Cc line when there are no copies.
        if (!value.empty()) {
            text += std::string(name) + ": " + std::string(value) + kCrLf;
        }
    };
    header("Date", stamp.date);
    // A message needs a From line: without a sender line it shows the envelope sender.
    header("From", fromHasAddress         ? fromHeader(message.FROM)
                   : message.FROM.empty() ? mail.envelopeFrom
                                          : mailbox(mail.envelopeFrom, message.FROM));
    if (news) {
        std::string groups;
        for (const auto& group : mail.recipients) {
            // Newsgroups are joined by a bare comma, not folded like the address headers.
            groups += (groups.empty() ? "" : ",") + group;
        }
        header("Newsgroups", groups);
    } else {
        header("To", joined(to));
        header("Cc", joined(cc));
    }
    header("Subject", EncodedHeaderText(message.SUBJECT));
    header("Organization", EncodedHeaderText(message.ORGANIZATION));
    header(news ? "User-Agent" : "X-Mailer", EncodedHeaderText(message.MAILER));
    // Priority 0 and 3 write no X-Priority header.
    if (message.PRIORITY != 0 && message.PRIORITY != 3) {
        header("X-Priority", std::to_string(message.PRIORITY));
    }
    header("Message-ID", stamp.messageId);
    header("MIME-Version", "1.0");

    std::string encodedBody = QuotedPrintable(message.body);
    // The body always ends in CR LF, so the next boundary line starts on a line of its own.
    if (!encodedBody.ends_with(kCrLf)) {
        encodedBody += kCrLf;
    }
    const std::string bodyPart = std::string("Content-Type: text/plain; charset=utf-8\r\n") +
                                 "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                 encodedBody;
    // Without attachments the body's Content-Type and encoding lines join the message headers, and
    // their blank line ends the header block.
    if (files.empty()) {
        text += bodyPart;
        return mail;
    }
    const std::string mark = boundary();
    text += "Content-Type: multipart/mixed; boundary=\"" + mark + "\"\r\n\r\n";
    text += "This is a multi-part message in MIME format.\r\n";
    text += "--" + mark + kCrLf + bodyPart;
    for (const auto& [name, contents] : files) {
        text += "--" + mark + kCrLf;
        text += "Content-Type: " + contentTypeFor(name) + kCrLf;
        text += "Content-Transfer-Encoding: base64\r\n";
        text += "Content-Disposition: attachment; " + fileNameParameter(name) + "\r\n\r\n";
        text += Base64Lines(contents);
    }
    // The closing boundary ends in "--" after the last part.
    text += "--" + mark + "--\r\n";
    return mail;
}

} // namespace vt
