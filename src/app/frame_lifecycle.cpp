/*
 * Brings the frame's runtime up and down. InitialiseFrame opens the database with recovery, builds
 * the config store, config access and system lock on it, loads the settings, then resolves and
 * registers the user. ShutdownFrame releases these objects in reverse order. After the database
 * has opened, store failures are shown but do not stop start-up. Settings must be loaded before
 * anything reads runtime.settings().
 */
#include "app/frame_lifecycle.hpp"

#include "app/product.hpp"
#include "app/runtime.hpp"
#include "app/user_registration.hpp"
#include "dispatch/pending_starts.hpp"
#include "store/clipboard_record.hpp"
#include "store/file_messages.hpp"
#include "store/open_with_recovery.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"

#include <iostream>

namespace vt {
namespace {

// Shows a failure that does not stop the program, with the file's name.
void reportFileError(Runtime& runtime, const StoreError& error) {
    // The text goes to stderr as well as to a dialog.
    const auto message = fileAccessErrorMessage(error.fileName(), error);
    std::cerr << "vantoric: " << message.text << '\n';
    runtime.platform.dialogs.message(message.title, message.text, MessageIcon::Error);
}

void loadSettings(Runtime& runtime) {
    try {
        WriteVersion(*runtime.config, std::string(kProductVersion));
    } catch (const std::exception& error) {
        // The version is informative; the run goes on without it being written.
        std::cerr << "vantoric: cannot write the version: " << error.what() << '\n';
    }
    // The event log options are set only after this, because they are read from the settings just
    // loaded.
    runtime.editableSettings() = LoadSettings(*runtime.config, runtime.platform.account,
                                              runtime.commandLine.schedulerStart());
    runtime.eventLog.setOptions(
        {runtime.settings().LogEvents, !runtime.settings().StartUpActive, runtime.dateStyle()});
    if (runtime.settings().Debug) {
        runtime.LogEvent(kDebuggingActiveEvent, kDebugSubject);
    }
}

// Puts the newest saved entry back when the clipboard holds no text (blanks count as none),
// so what was copied before the last exit is at hand again.
void restoreClipboard(Runtime& runtime) {
    const auto current = runtime.platform.clipboard.text();
    // Any character other than space, tab, CR or LF counts as text, so an empty or all-blank
    // clipboard gets the saved entry back.
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) {
        return;
    }
    // Stepping back from the end of the KEYCLIPDATE order yields the last record; an empty entry
    // is not put back.
    auto cursor = Table<ClipboardRecord>(*runtime.store).cursor("KEYCLIPDATE");
    cursor.setToEnd();
    if (const auto newest = cursor.previous(); newest && !newest->ClipContents.empty()) {
        runtime.platform.clipboard.setText(newest->ClipContents);
    }
}

} // namespace

StartupOutcome InitialiseFrame(Runtime& runtime) {
    const auto& clock = runtime.platform.clock;
    runtime.startDate = clock.today();
    runtime.startTime = clock.now();
    runtime.lastCheckDate = runtime.startDate;
    runtime.frameTitle = ProductTitle();

    OpenWithRecovery opener(runtime.platform.dialogs, runtime.platform.clipboard);
    auto opened =
        opener.open(runtime.dataFolder / kDatabaseFileName, FileCreation::CreateIfMissing);
    // Any status other than Opened stops start-up with the opener's final text, which is empty
    // when its last dialog already said so.
    if (opened.status != OpenStatus::Opened) {
        return {false, opened.finalText};
    }
    runtime.store = std::move(opened.store);
    // The config store is built on the opened store, and the config access on the config store
    // with the settings INI in the data folder, so they must exist in this order.
    runtime.configStore = std::make_unique<DatabaseConfigStore>(*runtime.store);
    runtime.config = std::make_unique<ConfigAccess>(
        *runtime.configStore, runtime.dataFolder / ConfigAccess::kSettingsIniName);

    runtime.systemLock = std::make_unique<SystemLock>(
        runtime.editableSettings(), *runtime.config, runtime.platform.dialogs,
        [](const std::string& line) { std::cerr << "vantoric: " << line << '\n'; });
    loadSettings(runtime);

    runtime.user =
        ResolveUserIdentity(runtime.settings(), runtime.platform.account, runtime.commandLine.user);
    // The three steps share one try: a StoreError from one skips those after it, yet start-up
    // still reports success.
    try {
        RegisterUser(*runtime.store, runtime.user.USER, runtime.dataFolder);
        // Runs the last session committed but never started are told of before any other.
        RecoverPendingStarts(*runtime.store, runtime.eventLog, runtime.platform.dialogs,
                             runtime.user.USERID);
        restoreClipboard(runtime);
    } catch (const StoreError& error) {
        reportFileError(runtime, error);
    }

    if (runtime.settings().StartUpActive) {
        runtime.LogEvent(kStartedEvent, runtime.frameTitle);
    }
    return {true, {}};
}

void ShutdownFrame(Runtime& runtime) {
    if (runtime.settings().StartUpActive) {
        runtime.LogEvent(kExitEvent, "");
    }
    // Released in reverse order of creation: the lock and the config objects go before the store
    // they were built on.
    runtime.systemLock.reset();
    runtime.config.reset();
    runtime.configStore.reset();
    if (runtime.store) {
        // A StoreError from flush is only written to stderr, and the store is released anyway.
        try {
            runtime.store->flush();
        } catch (const StoreError& error) {
            std::cerr << "vantoric: " << error.what() << '\n';
        }
        runtime.store.reset();
    }
}

} // namespace vt
