/*
 * Turns a task's stored script items into timed run-queue entries. LoadTaskScript walks the task's
 * records in sequence order, skips blank and Comment items, moves a running due time forward by
 * LoadTimeStep, and rewrites each item through ApplyLoadConversions. Entries are collected locally
 * and reach the queue only after the whole task has been read, followed by an End entry.
 */
#include "script/script_loader.hpp"

#include "core/fixed_text.hpp"
#include "script/script_actions.hpp"
#include "script/script_items.hpp"
#include "script/start_program_options.hpp"
#include "script/transfer_command.hpp"
#include "store/table.hpp"

#include <limits>
#include <string>

namespace vt {
namespace {

namespace a = script_actions;
namespace t = script_loader_texts;

// Path, DDEType and DDEApplicationTopic are cleared so that the old item's second file, sub-action
// and credentials do not carry over into the Start Program item.
void makeStartProgram(ScriptItemBody& item, std::string command) {
    item.Action = a::kStartProgram;
    item.Command = std::move(command);
    item.Path.clear();
    item.DDEType.clear();
    item.DDEApplicationName = kTransferProgramOptions;
    item.DDEApplicationTopic.clear();
    item.TimeElapsed = kTransferStopWaiting;
}

bool leftOut(const ScriptItemBody& item) {
    const auto action = clipTrailingBlanks(item.Action);
    return action.empty() || action == a::kComment;
}

} // namespace

TimeOfDay LoadTimeStep(ScriptItemBody& item, TimeOfDay delay) {
    const auto action = clipTrailingBlanks(item.Action);
    if (action == a::kWait) {
        const auto condition = LowerCased(clipTrailingBlanks(item.DDEApplicationName));
        if (condition == "or" || condition == "either") {
            item.TimeElapsed = 0;
            return 0;
        }
        return item.SecondsToWait * kOneSecond;
    }
    if (action.find("...") != std::string_view::npos) {
        return 0;
    }
    return delay;
}

void ApplyLoadConversions(ScriptItemBody& item, Moment from, bool useMapi) {
    const auto action = clipTrailingBlanks(item.Action);
    if (action == a::kIfTimeElapsed) {
        // The deadline counts from the script's start as LoadTaskScript passes it, not from this
        // item's own due time.
        const auto deadline = FIXDATE(from.date, from.time + item.TimeElapsed * kOneSecond);
        item.SecondsToWait = deadline.date;
        item.TimeElapsed = deadline.time;
        return;
    }
    // "Send" must match in case, while "MAIL" may be in any case; the mail test comes first and
    // returns, so no item is converted twice.
    if (useMapi && action.starts_with("Send") &&
        UpperCased(action).find("MAIL") != std::string::npos) {
        makeStartProgram(item, "MAPIMAIL " + std::to_string(item.EmailID));
        return;
    }
    if (auto command = TransferCommandLine(item)) {
        makeStartProgram(item, std::move(*command));
    }
}

ScriptLoader::ScriptLoader(RecordStore& store, const Clock& clock, Dialogs& dialogs, EventLog& log)
    : m_store(store)
    , m_clock(clock)
    , m_dialogs(dialogs)
    , m_log(log) {}

int ScriptLoader::LoadTaskScript(RunQueue& queue, std::int32_t taskId, const Settings& settings,
                                 ProcessHandle launchHandle) {
    const TimeOfDay delay = settings.ScriptingDelay;
    // When the queue's last entry falls due later, the start moves to one delay after that entry,
    // so back-to-back scripts keep their order.
    auto start = FIXDATE(m_clock.today(), m_clock.now() + 2 * delay);
    if (!queue.isEmpty()) {
        const auto& last = queue.entries().back();
        if (COMPAREDATE(last.dueDate, last.dueTime, start.date, start.time) > 0) {
            start = FIXDATE(last.dueDate, last.dueTime + delay);
        }
    }

    RunQueue::Entries added;
    Table<ScriptingRecord> table(m_store);
    // Using the lowest possible sequence puts the cursor on the task's first item, whatever its
    // numbering; the first record of another task ends the loop.
    auto cursor = table.cursor(ScriptItems::kKey);
    ScriptingRecord probe;
    probe.ID = taskId;
    probe.Sequence = std::numeric_limits<std::int32_t>::min();
    cursor.setAtKey(probe);
    // This is set by the first record read, so a failure on the first read is logged and a later
    // one is shown to the user.
    bool positioned = false;
    Moment running = start;
    try {
        while (auto item = cursor.next()) {
            positioned = true;
            if (item->ID != taskId) {
                break;
            }
            if (leftOut(*item)) {
                continue;
            }
            // The step is taken before the conversions rewrite the item; with delay D, an ordinary
            // first item is due at start plus D.
            running = FIXDATE(running.date, running.time + LoadTimeStep(*item, delay));
            ApplyLoadConversions(*item, start, settings.UseMAPI);
            added.push_back(
                RunQueueEntry{std::move(*item), running.date, running.time, launchHandle});
        }
    } catch (const StoreError& error) {
        if (!positioned) {
            m_log.LogEvent(t::kScriptEvent, std::string(t::kSetError) + error.errorPart());
        } else {
            m_dialogs.message("", std::string(t::kReadError) + error.errorPart(),
                              MessageIcon::Error);
        }
        // Half a script could type into the wrong windows; none of it runs.
        return 0;
    }
    if (added.empty()) {
        return 0;
    }
    // The End entry takes the last item's due time; no step is added for it.
    RunQueueEntry end;
    end.item.ID = taskId;
    end.item.Action = a::kEnd;
    end.dueDate = running.date;
    end.dueTime = running.time;
    end.launchHandle = launchHandle;
    added.push_back(std::move(end));

    const auto count = static_cast<int>(added.size());
    for (auto& entry : added) {
        queue.append(std::move(entry));
    }
    return count;
}

} // namespace vt
