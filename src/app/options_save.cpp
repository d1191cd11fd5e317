#include "app/options_save.hpp"

#include "app/runtime.hpp"
#include "app/system_lock.hpp"
#include "core/fixed_text.hpp"
#include "store/settings_date_formats.hpp"
#include "store/store_error.hpp"

#include <iostream>

namespace vt {

bool MayOpenOptions(Runtime& runtime) {
    if (runtime.systemLock && runtime.systemLock->PasswordValidation() != Access::Granted) {
        return false;
    }
    WarnIfInactivated(runtime.commandLine, runtime.platform.dialogs);
    return true;
}

OptionsOutcome SaveOptions(Runtime& runtime, Settings edited, const PasswordChange& password) {
    auto& dialogs = runtime.platform.dialogs;
    const Settings before = runtime.settings();
    // The window never holds the stored password (only its hash is kept), so it comes from the
    // running settings unless a new one was typed.
    edited.SysPwd = before.SysPwd;
    edited.Version = before.Version;
    edited.Debug = before.Debug;
    // A lock without a password would let anybody through: it is not switched on without one.
    const bool passwordGiven = password.typed() ? !clipTrailingBlanks(password.entry).empty()
                                                : !clipTrailingBlanks(before.SysPwd).empty();
    if (edited.SysLock && !passwordGiven) {
        dialogs.message(std::string(kPasswordMismatchTitle), std::string(kPasswordNeeded),
                        MessageIcon::Error);
        return OptionsOutcome::KeepOpen;
    }
    if (password.typed()) {
        const auto hash = ConfirmSystemPassword(password.entry, password.confirmation, dialogs);
        if (!hash) {
            return OptionsOutcome::KeepOpen;
        }
        edited.SysPwd = *hash;
    }

    try {
        SaveSettings(edited, *runtime.config);
    } catch (const std::exception& error) {
        std::cerr << "vantoric: cannot save the settings: " << error.what() << '\n';
        dialogs.message(std::string(kOptionsSaveErrorTitle), error.what(), MessageIcon::Error);
        return OptionsOutcome::KeepOpen;
    }

    if (edited.DateFormat != before.DateFormat) {
        dialogs.message(std::string(kDateFormatChangedTitle), std::string(kDateFormatChanged),
                        MessageIcon::Information);
    }

    auto reloaded = LoadSettings(*runtime.config, runtime.platform.account,
                                 runtime.commandLine.schedulerStart());
    // The scheduler stays active or inactive for the whole run; a changed flag counts from the
    // next start.
    reloaded.StartUpActive = before.StartUpActive;
    runtime.editableSettings() = reloaded;
    runtime.eventLog.setOptions(
        {runtime.settings().LogEvents, !runtime.settings().StartUpActive, runtime.dateStyle()});
    return OptionsOutcome::Saved;
}

} // namespace vt
