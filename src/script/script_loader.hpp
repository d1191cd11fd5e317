#pragma once
// Loading a task's script: its SCRIPTING items become timed entries at the end of the run queue,
// one scripting delay apart (waits by their seconds, conditions taking no time), with the
// load-time conversions, and an "**End**" entry after the last.

#include "core/calendar.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "platform/processes.hpp"
#include "script/run_queue.hpp"
#include "store/event_log.hpp"
#include "store/record_store.hpp"
#include "store/script_item_body.hpp"
#include "store/settings.hpp"

#include <cstdint>
#include <string_view>

namespace vt {

namespace script_loader_texts {
inline constexpr std::string_view kScriptEvent = "Script";
inline constexpr std::string_view kSetError = "Set Error: ";
inline constexpr std::string_view kReadError = "Error executing script: ";
} // namespace script_loader_texts

// The stop-waiting limit of converted transfer and mail items, in seconds.
inline constexpr std::int32_t kTransferStopWaiting = 360000;

// How far the running time moves before `item` is stamped: nothing for a Wait whose condition
// is "or" or "either" (any case; its SCR:TimeElapsed is cleared) and for conditions (an action
// containing "..."), the seconds of any other Wait, one `delay` for every other item.
TimeOfDay LoadTimeStep(ScriptItemBody& item, TimeOfDay delay);

// The conversions of a loaded item: an If Time Elapsed... item gets its deadline (`from` plus
// its seconds) as date in SCR:SecondsToWait and time in SCR:TimeElapsed; with `useMapi` a Send
// ...Mail item becomes "Start Program" of "MAPIMAIL " and the mail id; FTP and HTTP transfers
// become "Start Program" items of their transfer command lines. Converted items wait for the
// program (options "1211"), have no start type and no start-in folder, and stop waiting after
// 360000 seconds.
void ApplyLoadConversions(ScriptItemBody& item, Moment from, bool useMapi);

class ScriptLoader {
public:
    // Reads `store`'s SCRIPTING file; "now" comes from `clock`; a read error is shown through
    // `dialogs`, a positioning error logged through `log`.
    ScriptLoader(RecordStore& store, const Clock& clock, Dialogs& dialogs, EventLog& log);

    // Appends the items of task `taskId` to `queue` (Comment items and items without an action
    // are left out), each entry carrying `launchHandle`, and an "**End**" entry when any item was
    // added. The first entry is due two delays from now, or one delay after the queue's last
    // entry when that is later. Returns how many entries were added, "**End**" included. A
    // script that cannot be read whole adds nothing.
    int LoadTaskScript(RunQueue& queue, std::int32_t taskId, const Settings& settings,
                       ProcessHandle launchHandle = kNoProcess);

private:
    RecordStore& m_store;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    EventLog& m_log;
};

} // namespace vt
