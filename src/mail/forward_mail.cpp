/*
 * Forwards a title and body to one recipient and remembers that recipient in an INI file in the
 * data folder. GenerateEmail cuts the typed fields to the forwarding window's widths. With UseMAPI
 * it stores a message record and starts the outside mail program on its id. Otherwise it fills a
 * MailMessage, publishes host, sender and return path as values, sends through CallMailLibrary,
 * and reports the result in the event log, in values and in a status box. The recipient is written
 * back at the end of both paths, but not when mail is not set up.
 */
#include "mail/forward_mail.hpp"

#include "core/fixed_text.hpp"
#include "mail/mail_results.hpp"
#include "organiser/message_rules.hpp"
#include "platform/ini_file.hpp"
#include "script/translate.hpp"
#include "store/store_error.hpp"

namespace vt {

namespace f = forward_texts;

namespace {

// Writes nothing when no event log is attached, so callers need not check for one.
void logEvent(MailServices& services, std::string_view kind, std::string_view line) {
    if (services.values.eventLog) {
        services.values.eventLog->LogEvent(kind, line);
    }
}

// Returns an empty outcome once the program has started; it does not wait for the program, so a
// failure inside it is not seen here.
MailOutcome handToMapi(MailServices& services, std::string_view title, std::string_view body,
                       const ForwardRecipient& recipient) {
    if (!services.values.store) {
        return {mail_codes::kBadArguments, std::string(mail_texts::kErrorSendingMessage)};
    }
    MessageRecord message = NewMessage();
    message.Subject = std::string(title);
    message.EmailTo = recipient.recipient;
    message.EmailToName = recipient.recipientName;
    message.MESSAGE = std::string(body);
    try {
        // A store failure becomes the outcome's error text, and no program is started for a
        // message that was never saved.
        SaveMessage(*services.values.store, message);
    } catch (const StoreError& error) {
        return {mail_codes::kBadArguments, error.errorPart()};
    }
    // The program name constant ends in a space, so the command line is the name followed by the
    // record's EmailID, for example "… 42" for id 42.
    const auto started = services.processes.startProcess(std::string(f::kMapiProgram) +
                                                             std::to_string(message.EmailID),
                                                         ProcessPriority::Normal, kWindowNormal);
    if (started.handle == kNoProcess) {
        return {mail_codes::kUnknownError, std::string(f::kMapiProgram) + "could not be started (" +
                                               std::to_string(started.error) + ")"};
    }
    // Only the handle is released; the started process keeps running on its own.
    services.processes.closeHandle(started.handle);
    return {};
}

} // namespace

ForwardRecipient LoadForwardRecipient(const std::filesystem::path& dataFolder) {
    // A missing file or key yields whatever IniFile::get returns for it, so both fields may come
    // back empty.
    const IniFile ini(dataFolder / f::kIniFile);
    const std::string section(f::kIniSection);
    return {ini.get(section, std::string(f::kRecipientKey)),
            ini.get(section, std::string(f::kRecipientNameKey))};
}

bool SaveForwardRecipient(const std::filesystem::path& dataFolder,
                          const ForwardRecipient& recipient) {
    IniFile ini(dataFolder / f::kIniFile);
    const std::string section(f::kIniSection);
    ini.set(section, std::string(f::kRecipientKey), recipient.recipient);
    ini.set(section, std::string(f::kRecipientNameKey), recipient.recipientName);
    // Both keys are set in memory first, so a failed save leaves the file as it was.
    return ini.save();
}

MailOutcome GenerateEmail(MailServices& services, std::string_view title, std::string_view body,
                          const ForwardRecipient& typed) {
    // Each field is cut to its byte width (255 and 60) and then clipped, so the recipient that is
    // sent is also the one remembered by the call at the end.
    const ForwardRecipient recipient{
        Clipped(cutToWidth(typed.recipient, kForwardRecipientWidth)),
        Clipped(cutToWidth(typed.recipientName, kForwardRecipientNameWidth))};
    const std::string subject = Clipped(cutToWidth(title, kForwardTitleWidth));
    const std::string text(cutToWidth(body, kForwardBodyWidth));
    const Settings& settings = services.values.settings;

    MailOutcome outcome;
    // The MAPI path logs nothing, sets no values and shows no status box; the caller sees only the
    // returned outcome.
    if (settings.UseMAPI) {
        outcome = handToMapi(services, subject, text, recipient);
    } else if (Clipped(settings.Host).empty() || Clipped(settings.Sender).empty()) {
        const std::string notSetUp(mail_texts::kMailNotSetUp);
        services.dialogs.message(std::string(mail_texts::kNotSetUpTitle), notSetUp,
                                 MessageIcon::Error);
        // This early return skips SaveForwardRecipient, so a recipient typed while mail is not set
        // up is not remembered.
        return {mail_codes::kBadArguments, notSetUp};
    } else {
        MailMessage message;
        message.SERVERMODE = kServerModeMail;
        message.DEBUGFILE = (services.dataFolder / mail_texts::kMailLogFile).string();
        message.MAILHOST = Clipped(settings.Host);
        message.FROM = Clipped(settings.SenderName);
        message.RETURNPATH = Clipped(settings.Sender);
        // The organisation is cut to kOrgWidth before clipping, as the other header fields are cut
        // to their widths above.
        message.ORGANIZATION = Clipped(cutToWidth(settings.Org, kOrgWidth));
        message.MAILER = std::string(f::kMailer);
        message.SUBJECT = subject.empty() ? std::string(f::kDefaultSubject) : subject;
        // An empty recipient or the not-applicable text adds no To entry, which leads to
        // kNoRecipients below without calling the mail library.
        if (!recipient.recipient.empty() && recipient.recipient != mail_texts::kNotApplicable) {
            // With no name the address doubles as the name; mailbox() then writes the bare
            // address, because the trimmed name equals the address.
            message.TOADR.push_back({recipient.recipient, recipient.recipientName.empty()
                                                              ? recipient.recipient
                                                              : recipient.recipientName});
        }
        message.body = text;
        // The buffer size matches the 4096-byte cut applied to the body above.
        message.bodyBufferSize = kForwardBodyWidth;

        // These values are set before the send, so they hold the settings even when the send
        // fails.
        services.values.VARQ.set(value_names::kEmailHost, message.MAILHOST);
        services.values.VARQ.set(value_names::kEmailSenderName, Clipped(settings.SenderName));
        services.values.VARQ.set(value_names::kEmailReturnPath, message.RETURNPATH);
        if (message.TOADR.empty()) {
            outcome = {mail_codes::kNoRecipients, MailResultText(mail_codes::kNoRecipients)};
        } else {
            outcome = CallMailLibrary(services, message);
        }
        if (outcome.code == mail_codes::kSuccess) {
            logEvent(services, message_types::kEmail,
                     std::string(mail_texts::kSentPrefix) + recipient.recipient);
            services.values.VARQ.set(value_names::kMail, mail_texts::kSent);
            services.values.VARQ.set(value_names::kMailError, mail_texts::kNone);
            services.dialogs.message(std::string(f::kStatusTitle), std::string(f::kSent),
                                     MessageIcon::Information);
        } else {
            logEvent(services, mail_texts::kMailErrorKind,
                     std::string(mail_texts::kErrorPrefix) + outcome.errorText);
            logEvent(services, mail_texts::kMailErrorKind,
                     std::string(mail_texts::kCouldNotSendPrefix) + recipient.recipient);
            services.values.VARQ.set(value_names::kMail, mail_texts::kError);
            services.values.VARQ.set(value_names::kMailError, outcome.errorText);
            // The status box separates lines with CR alone and repeats the sender and host so the
            // user can check the mail settings.
            services.dialogs.message(std::string(f::kStatusTitle),
                                     std::string(f::kNotSent) + "\r\rError:\r" + outcome.errorText +
                                         "\r\rSender:" + Clipped(settings.Sender) +
                                         "\rHost:" + Clipped(settings.Host),
                                     MessageIcon::Warning);
        }
    }
    SaveForwardRecipient(services.dataFolder, recipient);
    return outcome;
}

} // namespace vt
