/*
 * Sends a test message for the settings typed in the dialog and shows the outcome. Without a
 * sender or host it only shows the missing-fields box. With MAPI chosen it stores the MAPI name
 * and password, runs the outside MAPI program and waits up to mapiWait for it to end. Otherwise it
 * builds a message from the sender to itself and passes it to CallMailLibrary. Every path ends in
 * one dialog, and its box is also returned.
 */
#include "mail/test_message.hpp"

#include "core/fixed_text.hpp"
#include "mail/mail_results.hpp"
#include "mail/mail_sender.hpp"
#include "store/store_error.hpp"

#include <stdexcept>
#include <thread>

namespace vt {

namespace x = test_message_texts;

namespace {

// How often the test looks whether the outside MAPI program has ended.
constexpr std::chrono::milliseconds kMapiPollInterval{100};

TestMessageBox notSent(std::string_view error) {
    return {std::string(x::kNotSentTitle), std::string(x::kNotSent) + std::string(error),
            MessageIcon::Warning};
}

TestMessageBox throughMapi(MailServices& services, const Settings& typed,
                           std::chrono::milliseconds wait) {
    // Without a configuration store the credentials are not saved and the program still starts. A
    // save that throws ends the test as not sent.
    if (services.config) {
        try {
            services.config->PUTCONFIG("MAPIName", typed.MAPIName);
            services.config->PUTCONFIG("MAPIPassword", typed.MAPIPassword);
        } catch (const std::exception& error) {
            return notSent(error.what());
        }
    }
    const auto started = services.processes.startProcess(std::string(x::kMapiProgram),
                                                         ProcessPriority::Normal, kWindowNormal);
    if (started.handle == kNoProcess) {
        return notSent(std::string(x::kMapiProgram) + " could not be started (" +
                       std::to_string(started.error) + ")");
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The wait ends when the program exits, when its exit code cannot be read, or at the deadline.
    // In each case the handle is closed and the sent box is shown, since the program's result is
    // not read.
    while (std::chrono::steady_clock::now() < deadline) {
        const auto code = services.processes.exitCode(started.handle);
        if (!code || *code != kStillRunning) {
            break;
        }
        std::this_thread::sleep_for(kMapiPollInterval);
    }
    services.processes.closeHandle(started.handle);
    return {std::string(x::kMapiTitle), std::string(x::kMapiSent), MessageIcon::Information};
}

} // namespace

TestMessageBox SendTestMessage(MailServices& services, const Settings& typed,
                               std::chrono::milliseconds mapiWait) {
    const std::string sender = Clipped(typed.Sender);
    const std::string host = Clipped(typed.Host);
    const std::string name = Clipped(typed.SenderName);
    TestMessageBox box;
    if (sender.empty() || host.empty()) {
        box = {std::string(x::kMissingTitle), std::string(x::kMissing), MessageIcon::Error};
    } else if (typed.UseMAPI) {
        box = throughMapi(services, typed, mapiWait);
    } else {
        MailMessage message;
        message.SERVERMODE = kServerModeMail;
        // The mail library writes its protocol log into the data folder.
        message.DEBUGFILE = (services.dataFolder / mail_texts::kMailLogFile).string();
        message.MAILHOST = host;
        // With a display name, FROM puts the sender in angle brackets after the quoted name, as in
        // "Ann" <s>; without one, FROM is the bare sender.
        message.FROM = name.empty() ? sender : "\"" + name + "\" <" + sender + ">";
        message.RETURNPATH = sender;
        message.ORGANIZATION = Clipped(cutToWidth(typed.Org, kOrgWidth));
        message.MAILER = std::string(cutToWidth(services.productName, kProductNameWidth));
        message.SUBJECT = std::string(x::kSubject);
        // The message goes to the sender itself, which is also the return path from which
        // messageId takes its domain.
        message.TOADR.push_back({sender, name});
        message.body = std::string(x::kBodyStart) +
                       (name.empty() ? std::string(x::kUnknownName) : name) + " using " +
                       services.productName + " \r\n";
        const MailOutcome outcome = CallMailLibrary(services, message);
        // On failure, the library's error text is appended to the not-sent text.
        box = outcome.code == mail_codes::kSuccess
                  ? TestMessageBox{std::string(x::kSentTitle), std::string(x::kSent),
                                   MessageIcon::Information}
                  : notSent(outcome.errorText);
    }
    services.dialogs.message(box.title, box.text, box.icon);
    return box;
}

} // namespace vt
