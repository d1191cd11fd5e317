#pragma once
// The value and mail services over a run's Runtime, for every caller that expands values,
// sets them or sends mail (the script runner, the windows, the Options window).

#include "app/product.hpp"
#include "app/runtime.hpp"
#include "mail/mail_services.hpp"
#include "script/value_context.hpp"

namespace vt {

// The value context of `runtime`: its value store, clock, clipboard, focused window, settings,
// locale forms, open data and event log.
inline ValueContext ValuesOf(Runtime& runtime) {
    return ValueContext{runtime.VARQ,
                        runtime.platform.clock,
                        runtime.platform.clipboard,
                        runtime.platform.focusedWindow,
                        runtime.settings(),
                        runtime.platform.locale,
                        runtime.store.get(),
                        &runtime.eventLog};
}

// The mail services of `runtime`, sending through the mail library _SendMail.
inline MailServices MailOf(Runtime& runtime) {
    return MailServices{ValuesOf(runtime),
                        runtime.platform.dialogs,
                        runtime.platform.processes,
                        runtime.config.get(),
                        runtime.dataFolder,
                        std::string(kProductName),
                        {},
                        {},
                        _SendMail};
}

} // namespace vt
