#pragma once
// The dispatcher's and the message windows' services over a run's Runtime: its data, settings,
// clock, boxes, log, processes, launcher and queues, with values expanded through Translate.

#include "app/product.hpp"
#include "app/runtime.hpp"
#include "app/runtime_services.hpp"
#include "dispatch/dispatch_services.hpp"
#include "dispatch/message_window_rules.hpp"
#include "script/translate.hpp"

#include <functional>
#include <string>

namespace vt {

// The dispatcher's services of `runtime`, showing messages through `windows` and sounding
// alarms through `sound`.
inline DispatchServices DispatchServicesOf(Runtime& runtime, DispatchWindows& windows,
                                           Sound& sound) {
    return DispatchServices{
        runtime.store,
        runtime.config,
        runtime.settings(),
        runtime.platform.clock,
        runtime.platform.dialogs,
        runtime.eventLog,
        runtime.platform.processes,
        runtime.launcher,
        runtime.runQueue,
        runtime.programQueue,
        sound,
        windows,
        runtime.nextCheck,
        runtime.dataFolder,
        std::string(kProductName),
        runtime.platform.locale,
        runtime.user.USERID,
        [&runtime](std::string_view text) { return Translate(ValuesOf(runtime), text); },
    };
}

// The message windows' services of `runtime` (its data must be open): a snoozed task makes the
// next tick scan; `email` opens the forwarding window (empty: no e-mail).
inline MessageWindowServices
MessageWindowServicesOf(Runtime& runtime, Sound& sound,
                        std::function<void(const TaskMessage&)> email = {}) {
    return MessageWindowServices{
        runtime.store.get(),      runtime.settings(),  runtime.platform.clock,
        runtime.platform.dialogs, runtime.eventLog,    sound,
        runtime.platform.locale,  runtime.user.USERID, [&runtime] { runtime.nextCheck = {}; },
        std::move(email),
    };
}

} // namespace vt
