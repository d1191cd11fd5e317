/*
 * Moves script items between the store and exchange files, with one instantiation for task items
 * and one for template items, chosen by ScriptOwner. Export reads the owner's items, maps each to
 * an ExchangeRecord and writes the file in one go. Import reads the file through ReadScriptFile,
 * then adds its items in one transaction, numbered after the owner's highest sequence. Failures
 * become dialog messages and an empty ExchangeOutcome rather than exceptions. ExportScript and
 * ImportScript put a file chooser in front of these.
 */
#include "scripttext/script_exchange.hpp"

#include "core/fixed_text.hpp"
#include "scripttext/batch_progress.hpp"
#include "scripttext/exchange_mapping.hpp"
#include "scripttext/owned_items.hpp"
#include "scripttext/script_file.hpp"
#include "store/script_template_detail_record.hpp"
#include "store/scripting_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <limits>
#include <set>
#include <sqlite3.h>

namespace vt {
namespace {

namespace t = script_exchange_texts;

// Every record is collected before the file is written, so a StoreError while reading never
// reaches WriteExchangeFile. A failure text returned by the write and a caught StoreError both end
// in the same message.
template <class R>
ExchangeOutcome exportItems(RecordStore& store, std::int32_t ownerId,
                            const std::filesystem::path& file, Dialogs& dialogs,
                            const ProgressSink& sink) {
    std::vector<ExchangeRecord> records;
    std::optional<std::string> failure;
    try {
        const auto items = OwnedItemsOf<R>(store, ownerId);
        BatchProgress progress(sink, items.size());
        for (const auto& item : items) {
            // Items whose action has no exchange form come back empty and are skipped, yet each
            // still counts as a progress step.
            if (auto record = ExchangeRecordOf(item)) {
                records.push_back(std::move(*record));
            }
            progress.step();
        }
        failure = WriteExchangeFile(file, records);
        progress.finish();
    } catch (const StoreError& error) {
        failure = error.errorPart();
    }
    if (failure) {
        dialogs.message(std::string(t::kErrorTitle), std::string(t::kErrorExporting) + *failure,
                        MessageIcon::Error);
        return {};
    }
    // This counts the records written, which can be fewer than the items walked: 5 items with one
    // unexported action give 4.
    return {true, static_cast<int>(records.size())};
}

bool isDuplicateKey(const StoreError& error) {
    // SQLITE_CONSTRAINT is the primary code for every constraint violation, so any of them is
    // treated as a taken number.
    return error.primaryCode() == SQLITE_CONSTRAINT;
}

template <class R>
ExchangeOutcome importItems(RecordStore& store, std::int32_t ownerId,
                            const std::filesystem::path& file, Dialogs& dialogs,
                            const ProgressSink& sink) {
    // A read problem stops the import before the store is touched. Unknown actions only warn, with
    // one message each, and the recognised items still go in.
    const auto content = ReadScriptFile(file);
    if (content.problem) {
        dialogs.message(std::string(t::kImportErrorTitle),
                        ExchangeProblemMessage(file, *content.problem), MessageIcon::Error);
        return {};
    }
    for (const auto& action : content.unknownActions) {
        dialogs.message(std::string(t::kImportErrorTitle),
                        std::string(t::kUnrecognizedAction) + action, MessageIcon::Error);
    }
    int added = 0;
    try {
        Transaction transaction(store);
        Table<R> table(store);
        // Imported items follow the owner's items in file order: numbering from the lowest free
        // number would put the first one before them and the rest after.
        std::set<std::int32_t> taken;
        for (const auto& item : OwnedItemsOf<R>(store, ownerId)) {
            taken.insert(item.Sequence);
        }
        // Numbering starts one past the highest sequence in use: with items at 0, 3 and 7, the
        // imported items get 8, 9, 10 and so on.
        std::int32_t next = taken.empty() ? 0 : *taken.rbegin() + 1;
        BatchProgress progress(sink, content.items.size());
        for (const auto& body : content.items) {
            progress.step();
            R item;
            static_cast<ScriptItemBody&>(item) = body;
            ItemOwner<R>::of(item) = ownerId;
            // Steps past numbers in the set, giving up after kSequenceTries steps; the add below
            // then reports whatever the store says about that number.
            for (int tries = 0; taken.contains(next) && tries < kSequenceTries; ++tries) {
                ++next;
            }
            item.Sequence = next;
            try {
                table.add(item);
            } catch (const StoreError& error) {
                // Any other store error goes to the outer handler, so the commit is never reached
                // and the outcome is empty.
                if (!isDuplicateKey(error)) {
                    throw;
                }
                // Every number tried is taken: this item is left out, the others go in.
                dialogs.message(std::string(t::kErrorTitle),
                                std::string(t::kErrorAdding) + error.errorPart(),
                                MessageIcon::Error);
                continue;
            }
            taken.insert(item.Sequence);
            ++next;
            ++added;
        }
        // The commit comes first, so progress reaches its end only after the items are stored.
        transaction.commit();
        progress.finish();
    } catch (const StoreError& error) {
        dialogs.message(std::string(t::kErrorTitle),
                        std::string(t::kErrorAdding) + error.errorPart(), MessageIcon::Error);
        return {};
    }
    return {true, added};
}

} // namespace

ExchangeOutcome ExportScriptItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                  const std::filesystem::path& file, Dialogs& dialogs,
                                  const ProgressSink& progress) {
    return owner == ScriptOwner::Task
               ? exportItems<ScriptingRecord>(store, ownerId, file, dialogs, progress)
               : exportItems<ScriptTemplateDetailRecord>(store, ownerId, file, dialogs, progress);
}

ExchangeOutcome ImportScriptItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                  const std::filesystem::path& file, Dialogs& dialogs,
                                  const ProgressSink& progress) {
    return owner == ScriptOwner::Task
               ? importItems<ScriptingRecord>(store, ownerId, file, dialogs, progress)
               : importItems<ScriptTemplateDetailRecord>(store, ownerId, file, dialogs, progress);
}

std::optional<std::string> ExportScript(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                        const std::string& lastName, Dialogs& dialogs,
                                        const ProgressSink& progress) {
    const auto chosen =
        dialogs.chooseSaveFile(std::string(t::kExportTitle), lastName, std::string(t::kFilter));
    if (!chosen) {
        return std::nullopt;
    }
    const auto name = WithExchangeExtension(*chosen);
    // The outcome is dropped because its failure has already been shown. The extended name is
    // returned either way.
    ExportScriptItems(store, owner, ownerId, name, dialogs, progress);
    return name;
}

std::optional<std::string> ImportScript(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                        const std::string& lastName, Dialogs& dialogs,
                                        const ProgressSink& progress) {
    const auto chosen =
        dialogs.chooseOpenFile(std::string(t::kImportTitle), lastName, std::string(t::kFilter));
    if (!chosen) {
        return std::nullopt;
    }
    // Unlike export, the chosen name is used as it stands, with no extension added.
    ImportScriptItems(store, owner, ownerId, *chosen, dialogs, progress);
    return *chosen;
}

} // namespace vt
