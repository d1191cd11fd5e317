/*
 * Copies script template items into a task or into another template, and deletes a template's
 * items, each batch in one transaction with progress reported per item. Inserting into a task runs
 * in two phases: every item is built and its tokens resolved through the prompts first, then all
 * are added after the task's highest sequence. Taken sequence numbers are found by loading the
 * target's current items into a set. A constraint failure on add drops that item with a message;
 * any other store error abandons the batch.
 */
#include "scripttext/script_templates.hpp"

#include "core/fixed_text.hpp"
#include "platform/split_command_line.hpp"
#include "script/script_actions.hpp"
#include "script/script_items.hpp"
#include "scripttext/batch_progress.hpp"
#include "scripttext/owned_items.hpp"
#include "store/script_template_detail_record.hpp"
#include "store/scripting_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <limits>
#include <set>
#include <sqlite3.h>
#include <vector>

namespace vt {
namespace {

namespace t = script_template_texts;
using B = ScriptItemBody;

// One text field to resolve: the member pointer picks the field of a ScriptItemBody, and the width
// is passed with it to ResolveTemplateTokens.
struct TokenField {
    std::string B::*member;
    std::size_t width;
};

// The fields whose tokens are resolved, in the order they are asked for.
const std::array kTokenFields{
    TokenField{&B::Keystrokes, 255},
    TokenField{&B::WaitForWindow, 255},
    TokenField{&B::FocusOnWindow, 255},
    TokenField{&B::WindowTitleToCheckFor, 255},
    TokenField{&B::Command, 255},
    TokenField{&B::Path, 255},
    TokenField{&B::DDEApplicationName, 255},
    TokenField{&B::DDEApplicationTopic, 255},
    TokenField{&B::DDELinkItem, 80},
    TokenField{&B::DDECommand, 255},
};

bool isTakenNumber(const StoreError& error) {
    return error.primaryCode() == SQLITE_CONSTRAINT;
}

} // namespace

// Keeps what comes before the last slash or backslash of the first word: "/usr/bin/tool -x" gives
// "/usr/bin". "/tool" gives "/", because a slash at position 0 keeps the root rather than leaving
// the folder empty.
std::string ProgramFolder(std::string_view command) {
    const auto words = SplitCommandLine(command);
    if (words.empty()) {
        return {};
    }
    const auto& program = words.front();
    const auto slash = program.find_last_of("/\\");
    if (slash == std::string::npos) {
        return {};
    }
    return program.substr(0, slash == 0 ? 1 : slash);
}

TemplateCopy CopyScriptTemplateToScript(RecordStore& store, std::int32_t templateId,
                                        std::int32_t taskId, TemplateTokenValues& values,
                                        TemplateTokenPrompts& prompts, Dialogs& dialogs,
                                        const ProgressSink& sink) {
    TemplateCopy copy;
    std::vector<ScriptingRecord> items;
    try {
        for (const auto& detail : OwnedItemsOf<ScriptTemplateDetailRecord>(store, templateId)) {
            // Blank-action items are skipped before any prompt, so they never ask for tokens.
            if (clipTrailingBlanks(detail.Action).empty()) {
                continue;
            }
            ScriptingRecord item;
            static_cast<ScriptItemBody&>(item) = detail;
            item.ID = taskId;
            for (const auto& field : kTokenFields) {
                // A cancelled prompt stops resolving this item's remaining fields; the item is
                // still kept below, and then the outer loop stops.
                if (!ResolveTemplateTokens(item.*field.member, field.width, values, prompts)) {
                    copy.cancelled = true;
                    break;
                }
            }
            // This runs after token resolution, so the folder comes from the resolved command.
            if (clipTrailingBlanks(item.Action) == script_actions::kStartProgram &&
                clipTrailingBlanks(item.Path).empty()) {
                item.Path = ProgramFolder(item.Command);
            }
            items.push_back(std::move(item));
            if (copy.cancelled) {
                break;
            }
        }

        // Progress covers the writing only: the prompts come first, without a progress window
        // behind them.
        BatchProgress progress(sink, items.size());
        Transaction transaction(store);
        Table<ScriptingRecord> table(store);
        std::set<std::int32_t> taken;
        for (const auto& item : ScriptItems(store).itemsOf(taskId)) {
            taken.insert(item.Sequence);
        }
        // Task numbering starts at 1 when the task is empty (imports start at 0): with task items
        // at 1 and 4, the copies get 5, 6 and so on.
        std::int32_t next = taken.empty() ? 1 : *taken.rbegin() + 1;
        for (auto& item : items) {
            progress.step();
            for (int tries = 0; taken.contains(next) && tries < kTemplateSequenceTries; ++tries) {
                ++next;
            }
            item.Sequence = next;
            try {
                table.add(item);
            } catch (const StoreError& error) {
                // A constraint failure drops just this item with a message. Any other StoreError
                // reaches the outer catch before the commit, and added is reset to 0.
                if (!isTakenNumber(error)) {
                    throw;
                }
                dialogs.message(std::string(t::kErrorTitle),
                                std::string(t::kErrorAdding) + error.errorPart(),
                                MessageIcon::Error);
                continue;
            }
            taken.insert(next);
            ++next;
            ++copy.added;
        }
        transaction.commit();
        progress.finish();
    } catch (const StoreError& error) {
        dialogs.message(std::string(t::kErrorTitle),
                        std::string(t::kErrorAdding) + error.errorPart(), MessageIcon::Error);
        // Reset because the commit was never reached; cancelled keeps its value.
        copy.added = 0;
    }
    return copy;
}

int CopyScriptTemplateDetails(RecordStore& store, std::int32_t sourceId, std::int32_t targetId,
                              Dialogs& dialogs, const ProgressSink& sink) {
    // An ID of 0 marks an unset template, so nothing is copied.
    if (sourceId == 0 || targetId == 0) {
        return 0;
    }
    int copied = 0;
    try {
        Transaction transaction(store);
        Table<ScriptTemplateDetailRecord> table(store);
        std::set<std::int32_t> taken;
        for (const auto& detail : OwnedItemsOf<ScriptTemplateDetailRecord>(store, targetId)) {
            taken.insert(detail.Sequence);
        }
        // The offset is shared by all items and only grows. Source items 1, 2, 3 copied into a
        // target holding 2 get 1, 3, 4: item 2 is pushed to 3, and the offset of 1 then carries
        // over to item 3.
        int offset = 0;
        auto details = OwnedItemsOf<ScriptTemplateDetailRecord>(store, sourceId);
        BatchProgress progress(sink, details.size());
        for (auto& detail : details) {
            progress.step();
            detail.WIZ_ID = targetId;
            // Stops once the offset reaches kTemplateSequenceTries; the add then reports the
            // number if it is still taken.
            while (taken.contains(detail.Sequence + offset) && offset < kTemplateSequenceTries) {
                ++offset;
            }
            detail.Sequence += offset;
            try {
                table.add(detail);
            } catch (const StoreError& error) {
                if (!isTakenNumber(error)) {
                    throw;
                }
                dialogs.message(std::string(t::kCopyErrorTitle),
                                std::string(t::kErrorCopying) + "\r" + error.errorPart(),
                                MessageIcon::Error);
                continue;
            }
            taken.insert(detail.Sequence);
            ++copied;
        }
        transaction.commit();
        progress.finish();
    } catch (const StoreError& error) {
        dialogs.message(std::string(t::kCopyErrorTitle),
                        std::string(t::kErrorCopying) + "\r" + error.errorPart(),
                        MessageIcon::Error);
        return 0;
    }
    return copied;
}

int DeleteScriptTemplateDetails(RecordStore& store, std::int32_t templateId,
                                const ProgressSink& sink) {
    // The items are read before the transaction opens. Any StoreError escapes to the caller,
    // unlike in the two copy functions above.
    const auto details = OwnedItemsOf<ScriptTemplateDetailRecord>(store, templateId);
    BatchProgress progress(sink, details.size());
    Transaction transaction(store);
    Table<ScriptTemplateDetailRecord> table(store);
    for (const auto& detail : details) {
        table.remove(detail);
        progress.step();
    }
    transaction.commit();
    progress.finish();
    return static_cast<int>(details.size());
}

} // namespace vt
