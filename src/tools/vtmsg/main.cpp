// VTMsg.EXE: the external message program. vantoric hands a due message over in an MSGLINK
// record of the data file and starts "VTMsg.EXE ID=n"; this program reads that record (and
// removes it: the hand-over is done), sounds its alarm and shows it in a message window of its
// own, with Snooze, To Do and Email working on the same data. It ends when the window closes.

#include "app/program_dispatch.hpp"
#include "app/runtime.hpp"
#include "app/user_identity.hpp"
#include "dispatch/alarm_sound.hpp"
#include "dispatch/message_window_rules.hpp"
#include "message_link_arguments.hpp"
#include "platform/linux/canberra_sound.hpp"
#include "platform/linux/posix_processes.hpp"
#include "platform/linux/posix_user_account.hpp"
#include "platform/linux/qt_clipboard.hpp"
#include "platform/linux/qt_dialogs.hpp"
#include "platform/linux/qt_locale_forms.hpp"
#include "platform/linux/system_clock.hpp"
#include "store/config_access.hpp"
#include "store/database_config_store.hpp"
#include "store/message_link_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "ui/forward_mail_window.hpp"
#include "ui/message_window.hpp"

#include <QApplication>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kProgramName = "VTMsg.EXE";
constexpr int kExitBadArguments = 2;
constexpr int kExitNoMessage = 1;

void complain(vt::Dialogs& dialogs, const std::string& text) {
    std::cerr << kProgramName << ": " << text << '\n';
    dialogs.message(kProgramName, text, vt::MessageIcon::Error);
}

// Reads the hand-over record `id` and removes it; nullopt when it is not there.
std::optional<vt::MessageLinkRecord> takeMessageLink(vt::RecordStore& store, std::int32_t id) {
    vt::Table<vt::MessageLinkRecord> links(store);
    vt::MessageLinkRecord probe;
    probe.ID = id;
    auto link = links.getByKey("K_ID", probe);
    if (link) {
        try {
            links.remove(*link);
        } catch (const vt::StoreError& error) {
            // Shown all the same; a record left behind harms nothing.
            std::cerr << kProgramName << ": cannot remove the hand-over: " << error.what() << '\n';
        }
    }
    return link;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VTMsg"));
    vt::QtDialogs dialogs;

    std::string problem;
    std::error_code folderError;
    const auto arguments = vt::ParseMessageLinkArguments(
        {argv + 1, argv + argc}, std::filesystem::current_path(folderError), problem);
    if (!arguments) {
        std::cerr << "usage: " << kProgramName << " ID=number [PATH=data folder]\n"
                  << kProgramName << ": " << problem << '\n';
        return kExitBadArguments;
    }

    std::unique_ptr<vt::RecordStore> store;
    std::optional<vt::MessageLinkRecord> link;
    try {
        store = vt::RecordStore::open(arguments->dataFolder / vt::kDatabaseFileName,
                                      vt::programSchema());
        link = takeMessageLink(*store, arguments->id);
    } catch (const vt::StoreError& error) {
        complain(dialogs, "Cannot read the message: " + error.errorPart() + " " + error.fileName());
        return kExitNoMessage;
    }
    if (!link) {
        complain(dialogs, "Message " + std::to_string(arguments->id) + " was not found in " +
                              (arguments->dataFolder / vt::kDatabaseFileName).string() + ".");
        return kExitNoMessage;
    }

    vt::SystemClock clock;
    vt::PosixUserAccount account;
    vt::QtClipboard clipboard;
    vt::PosixProcesses processes;
    const vt::PlatformServices platform{clock,   dialogs,   clipboard,
                                        account, processes, vt::systemLocaleForms()};
    // The run's data and settings, as vantoric has them, without registering or logging a
    // start: this program only shows one message.
    vt::Runtime runtime(platform, vt::CommandLine{}, arguments->dataFolder);
    runtime.store = std::move(store);
    runtime.configStore = std::make_unique<vt::DatabaseConfigStore>(*runtime.store);
    runtime.config = std::make_unique<vt::ConfigAccess>(
        *runtime.configStore, runtime.dataFolder / vt::ConfigAccess::kSettingsIniName);
    try {
        runtime.editableSettings() = vt::LoadSettings(*runtime.config, account);
    } catch (const std::exception& error) {
        // The message is shown with the default settings.
        std::cerr << kProgramName << ": cannot read the settings: " << error.what() << '\n';
    }
    runtime.user = vt::ResolveUserIdentity(runtime.settings(), account, std::nullopt);
    runtime.eventLog.setOptions(
        {runtime.settings().LogEvents, !runtime.settings().StartUpActive, runtime.dateStyle()});
    vt::CanberraSound sound(kProgramName, [](const std::string& line) {
        std::cerr << kProgramName << ": " << line << '\n';
    });

    const vt::TaskMessage message{link->Description, link->Message, link->AlarmFile};
    const auto services =
        vt::MessageWindowServicesOf(runtime, sound, [&runtime](const vt::TaskMessage& shown) {
            vt::OpenForwardByMail(nullptr, runtime, shown.description, shown.text);
        });
    if (!message.alarmFile.empty()) {
        vt::PlayAlarm(sound, message.alarmFile);
    }
    vt::MessageWindow window(services, message, vt::MessageWindow::Kind::Normal,
                             vt::OpeningLog::Quiet);
    window.show();
    window.raise();
    window.activateWindow();
    const int exitCode = QApplication::exec();
    return exitCode;
}
