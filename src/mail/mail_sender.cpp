/*
 * Sends a stored message record through the mail library and records how it went.
 * SendMessageFromScript reads the record and hands it to SendStoredMessage. That function checks
 * the settings, sets the sender script values and builds the MailMessage with
 * AssembleStoredMessage, which is commonParts plus the To entry and, for a mass mailing, the
 * category's contacts. It then checks for recipients, calls CallMailLibrary and writes the result
 * into the event log, the script values "Mail" and "MailError", and for mass mailings or news an
 * error box. After a successful send from a script, MarkMessageSent rereads the record and stamps
 * its last-sent date.
 */
#include "mail/mail_sender.hpp"

#include "core/fixed_text.hpp"
#include "mail/attachment_field.hpp"
#include "mail/mail_results.hpp"
#include "mail/send_mail_block.hpp"
#include "organiser/contact_rules.hpp"
#include "organiser/message_rules.hpp"
#include "platform/ini_file.hpp"
#include "script/set_value.hpp"
#include "script/translate.hpp"
#include "store/contact_record.hpp"
#include "store/data_folder_files.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"

namespace vt {

namespace t = mail_texts;

namespace {

// Script values are written through VARQ, so later script items can read them by name.
void setScriptValue(MailServices& services, std::string_view name, std::string_view value) {
    services.values.VARQ.set(name, value);
}

// Without an event log attached, events are silently dropped.
void logEvent(MailServices& services, std::string_view kind, std::string_view line) {
    if (services.values.eventLog) {
        services.values.eventLog->LogEvent(kind, line);
    }
}

// The pieces and files of an attachment field, written to DEBUG.INI in debug mode.
void logAttachmentsForDebugging(MailServices& services, const AttachmentList& list) {
    // Nothing is written unless Debug is on and the field held at least one piece.
    if (!services.values.settings.Debug || list.pieces.empty()) {
        return;
    }
    IniFile ini(services.dataFolder / kDebugIniFile);
    const std::string section(t::kDebugIniSection);
    // Both counters run across all pieces, so file keys keep numbering: two pieces with 2 and 1
    // files give Log1, Log2 and WildCardLog1 to WildCardLog3.
    int piece = 0;
    int file = 0;
    for (const auto& entry : list.pieces) {
        ini.set(section, "Log" + std::to_string(++piece), entry.piece);
        for (const auto& name : entry.files) {
            ini.set(section, "WildCardLog" + std::to_string(++file), name);
        }
    }
    // All keys are saved in one write after the loop.
    ini.save();
}

// The mail parts every stored message shares; `kind` decides the sender fields.
MailMessage commonParts(MailServices& services, const MessageRecord& record, MessageKind kind) {
    const Settings& settings = services.values.settings;
    MailMessage message;
    message.MAILER = std::string(cutToWidth(services.productName, kProductNameWidth));
    // News takes the news host and sender, uses the sender name alone as From, and logs in only
    // when the in-memory user is non-blank.
    if (kind == MessageKind::News) {
        message.SERVERMODE = kServerModeNews;
        message.DEBUGFILE = (services.dataFolder / t::kNewsLogFile).string();
        message.MAILHOST = Clipped(settings.NHost);
        message.RETURNPATH = Clipped(settings.NSender);
        message.FROM = Clipped(settings.SenderName);
        if (!Clipped(services.news.user).empty()) {
            message.USERNAME = Clipped(services.news.user);
            message.USERPASSWORD = services.news.password;
        }
    } else {
        message.SERVERMODE = kServerModeMail;
        message.DEBUGFILE = (services.dataFolder / t::kMailLogFile).string();
        message.MAILHOST = Clipped(settings.Host);
        const std::string sender = Clipped(settings.Sender);
        const std::string senderName = Clipped(settings.SenderName);
        // With SenderName "Ann" and Sender "a@x", From is "\"Ann\" <a@x>". Without a name, only a
        // single mail gets the bare address; a mass mailing leaves From empty.
        if (!senderName.empty()) {
            message.FROM = "\"" + senderName + "\" <" + sender + ">";
        } else if (kind == MessageKind::SingleMail) {
            message.FROM = sender;
        }
        message.RETURNPATH = sender;
        message.ORGANIZATION = Clipped(cutToWidth(settings.Org, kOrgWidth));
    }
    // A blank subject is not expanded and stays empty.
    if (!Clipped(record.Subject).empty()) {
        message.SUBJECT = Translate(services.values, record.Subject);
    }
    const std::string cc = Clipped(record.CC);
    if (!cc.empty()) {
        // The Cc entry uses the field text as both address and name; the Bcc entry has no name.
        message.CCADR.push_back({cc, cc});
    }
    const std::string bcc = Clipped(record.BCC);
    if (!bcc.empty()) {
        message.BCCADR.push_back({bcc, {}});
    }
    // The body is expanded first and then cut to 10,000 bytes, so the expansion cannot overrun the
    // buffer size recorded below.
    message.body =
        std::string(cutToWidth(Translate(services.values, record.MESSAGE), kMessageBodyWidth));
    message.bodyBufferSize = kMessageBodyWidth;
    // Each file the attachment field expands to becomes one attachment, and the field's pieces go
    // to DEBUG.INI in debug mode.
    const AttachmentList attachments =
        ExpandAttachmentField(record.Attachment, services.dataFolder);
    for (const auto& file : attachments.files) {
        message.ATTACHMENTS.push_back({file});
    }
    logAttachmentsForDebugging(services, attachments);
    return message;
}

// Adds every contact of `category` as a blind copy; a read error is shown and ends the list.
std::size_t addCategoryContacts(MailServices& services, const std::string& category,
                                MailMessage& message) {
    // Without a store, no contacts are added and the count is 0.
    if (!services.values.store) {
        return 0;
    }
    std::size_t added = 0;
    try {
        ContactRecord probe;
        probe.ContactCategory = category;
        // The cursor starts at the first key of `category` and reads forward. The break below
        // stops at the first contact of another category, so only the matching run is read.
        auto cursor = Table<ContactRecord>(*services.values.store).cursor("KEYCATEGORY");
        cursor.setAtKey(probe);
        while (auto contact = cursor.next()) {
            if (Clipped(contact->ContactCategory) != category) {
                break;
            }
            // The address is cut to 80 bytes before blanks are clipped.
            const std::string address = Clipped(cutToWidth(contact->Email, 80));
            // A contact without an address cannot be mailed and is not counted.
            if (address.empty()) {
                continue;
            }
            message.BCCADR.push_back({address, ContactFullName(*contact)});
            ++added;
        }
    } catch (const StoreError& error) {
        services.dialogs.message(std::string(t::kErrorTitle),
                                 std::string(t::kContactReadError) + error.text(),
                                 MessageIcon::Error);
    }
    return added;
}

// A kind counts as set up only when both its host and its sender are non-blank.
bool isSetUp(const Settings& settings, MessageKind kind) {
    if (kind == MessageKind::News) {
        return !Clipped(settings.NHost).empty() && !Clipped(settings.NSender).empty();
    }
    return !Clipped(settings.Host).empty() && !Clipped(settings.Sender).empty();
}

// The box lines, separated by CR, are: the first text, host, sender, sender name, mailer, an empty
// line, subject and category. News or mail settings are chosen by the message's server mode.
std::string errorBox(MailServices& services, const MailMessage& message,
                     const MessageRecord& record, std::string_view first) {
    const Settings& settings = services.values.settings;
    const bool news = message.SERVERMODE == kServerModeNews;
    return std::string(first) + "\r" + (news ? Clipped(settings.NHost) : Clipped(settings.Host)) +
           "\r" + (news ? Clipped(settings.NSender) : Clipped(settings.Sender)) + "\r" +
           Clipped(settings.SenderName) + "\r" + message.MAILER + "\r\r" + message.SUBJECT + "\r" +
           Clipped(record.ContactCategory);
}

} // namespace

AssembledMail AssembleStoredMessage(MailServices& services, const MessageRecord& record) {
    const MessageKind kind = MessageKindOf(record.MessageType);
    AssembledMail assembled;
    assembled.message = commonParts(services, record, kind);
    MailMessage& message = assembled.message;
    const std::string to = Clipped(record.EmailTo);
    // A To of "N/A", in any letter case, counts as none. The address goes to the front of TOADR.
    if (!to.empty() && UpperCased(to) != t::kNotApplicable) {
        message.TOADR.insert(message.TOADR.begin(), {to, Clipped(record.EmailToName)});
        ++assembled.recipients;
    }
    const std::string category = Clipped(record.ContactCategory);
    // A mass mailing sends the sender a To copy named, for example, "Club (Copy to Sender)". With
    // EmailTo "N/A" and 3 contacts that have addresses, recipients is 1 + 3 = 4.
    if (kind == MessageKind::MassMailing && !category.empty()) {
        message.TOADR.push_back(
            {Clipped(services.values.settings.Sender), category + std::string(t::kCopyToSender)});
        ++assembled.recipients;
        assembled.recipients += addCategoryContacts(services, category, message);
    }
    return assembled;
}

MailOutcome CallMailLibrary(MailServices& services, const MailMessage& message) {
    // Each list that could not be built shows its own box. The code starts as out of memory, so a
    // block that was not built returns 11 without calling the library.
    MailMemory memory;
    const BuiltSendMailBlock built = BuildSendMailBlock(message, memory);
    for (const auto& failure : built.failures) {
        services.dialogs.message({}, failure, MessageIcon::Error);
    }
    std::uint32_t code = mail_codes::kOutOfMemory;
    std::string reply;
    if (built.block != kNoMailHandle) {
        if (services.progressText) {
            services.progressText(t::kSendingEmail);
        }
        code = services.sendMail(memory, built.block);
        // The progress text is cleared as soon as the library returns.
        if (services.progressText) {
            services.progressText({});
        }
        // The server reply is read out of memory before the blocks are freed below.
        reply = memory.text(built.serverError);
    }
    // Freeing runs whether or not a block was built.
    FreeSendMailBlock(built, memory);
    code = EffectiveMailResult(code);
    // Only a failure carries text; a result above 1,000 has already become 0 and has none.
    return {code, code == mail_codes::kSuccess ? std::string() : MailResultText(code, reply)};
}

MailOutcome SendStoredMessage(MailServices& services, const MessageRecord& record) {
    const MessageKind kind = MessageKindOf(record.MessageType);
    const Settings& settings = services.values.settings;
    // Missing settings show a box and return 1 before anything is logged or any script value is
    // set.
    if (!isSetUp(settings, kind)) {
        const std::string text(kind == MessageKind::News ? t::kNewsNotSetUp : t::kMailNotSetUp);
        services.dialogs.message(std::string(t::kNotSetUpTitle), text, MessageIcon::Error);
        return {mail_codes::kBadArguments, text};
    }
    // EmailHost, EmailSenderName and EmailReturnPath are set for mail kinds only, before assembly.
    if (kind != MessageKind::News) {
        setScriptValue(services, value_names::kEmailHost, Clipped(settings.Host));
        setScriptValue(services, value_names::kEmailSenderName, Clipped(settings.SenderName));
        setScriptValue(services, value_names::kEmailReturnPath, Clipped(settings.Sender));
    }

    const AssembledMail assembled = AssembleStoredMessage(services, record);
    const MailMessage& message = assembled.message;
    const std::string address = Clipped(record.EmailTo);
    const std::string_view errorKind =
        kind == MessageKind::News ? t::kNewsErrorKind : t::kMailErrorKind;
    // Every failure writes two event lines and sets Mail to "Error" and MailError to the text.
    // Only mass mailings and news get a box; a single mail fails without one.
    const auto fail = [&](const MailOutcome& outcome, std::string_view boxStart) {
        logEvent(services, errorKind, std::string(t::kErrorPrefix) + outcome.errorText);
        logEvent(services, errorKind, std::string(t::kCouldNotSendPrefix) + address);
        setScriptValue(services, value_names::kMail, t::kError);
        setScriptValue(services, value_names::kMailError, outcome.errorText);
        if (kind != MessageKind::SingleMail) {
            services.dialogs.message(
                std::string(kind == MessageKind::News ? t::kNewsErrorTitle
                                                      : t::kMassMailingErrorTitle),
                errorBox(services, message, record, boxStart), MessageIcon::Error);
        }
        return outcome;
    };

    // Cc and Bcc count for a single mail or news. A mass mailing checks only its counted
    // recipients, so Cc alone does not let it through.
    const bool anyRecipient =
        assembled.recipients > 0 || !message.CCADR.empty() || !message.BCCADR.empty();
    if (kind == MessageKind::MassMailing && assembled.recipients == 0) {
        // A mass mailing gets the text "No recipients"; other kinds get the result table's text.
        return fail({mail_codes::kNoRecipients, std::string(t::kNoRecipients)},
                    "Error: " + std::string(t::kNoRecipients) + ".");
    }
    if (!anyRecipient) {
        // Nothing to send to: the library is not called.
        return fail({mail_codes::kNoRecipients, MailResultText(mail_codes::kNoRecipients)},
                    "Error: " + MailResultText(mail_codes::kNoRecipients));
    }
    const MailOutcome outcome = CallMailLibrary(services, message);
    if (outcome.code != mail_codes::kSuccess) {
        return fail(outcome, "Error: " + outcome.errorText);
    }
    // Success is logged with the message type as its kind, followed by the To address.
    logEvent(services, Clipped(record.MessageType), std::string(t::kSentPrefix) + address);
    setScriptValue(services, value_names::kMail, t::kSent);
    setScriptValue(services, value_names::kMailError, t::kNone);
    return outcome;
}

bool MarkMessageSent(MailServices& services, std::int32_t emailId) {
    // Without a store, nothing can be marked.
    if (!services.values.store) {
        return false;
    }
    try {
        // The record is read again, so the write keeps its current fields and changes only
        // LastDateSent.
        auto message = FindMessage(*services.values.store, emailId);
        if (!message) {
            return false;
        }
        message->LastDateSent = services.values.clock.today();
        Table<MessageRecord>(*services.values.store).put(*message);
        return true;
    } catch (const StoreError& error) {
        logEvent(services, t::kScriptKind,
                 std::string(t::kErrorSendingMessage) + ": " + error.errorPart());
        return false;
    }
}

std::uint32_t SendMessageFromScript(MailServices& services, std::int32_t emailId) {
    // A missing store and a read error both leave the message empty, and both lead to the same
    // "Error sending message" path.
    std::optional<MessageRecord> message;
    if (services.values.store) {
        try {
            message = FindMessage(*services.values.store, emailId);
        } catch (const StoreError&) {
            message.reset();
        }
    }
    // An unreadable message keeps code 1.
    std::uint32_t code = mail_codes::kBadArguments;
    if (!message) {
        logEvent(services, t::kScriptKind, t::kErrorSendingMessage);
    } else {
        code = SendStoredMessage(services, *message).code;
        if (code == mail_codes::kSuccess) {
            // The result of MarkMessageSent is ignored; the send still returns success.
            MarkMessageSent(services, emailId);
        }
    }
    // EmailExitCode is set on every path, including an unreadable message.
    setScriptValue(services, value_names::kEmailExitCode, std::to_string(code));
    return code;
}

} // namespace vt
