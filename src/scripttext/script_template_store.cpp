/*
 * Saves and deletes script template headers and keeps their items in step. A save can copy another
 * template's items to the saved one, and a delete removes the items before the header, each inside
 * one transaction.
 */
#include "scripttext/script_template_store.hpp"

#include "core/fixed_text.hpp"
#include "scripttext/script_templates.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {

namespace t = script_template_store_texts;

bool SaveScriptTemplate(RecordStore& store, ScriptTemplateRecord& entry, std::int32_t copyFrom,
                        Dialogs& dialogs) {
    if (clipTrailingBlanks(entry.Description).empty()) {
        dialogs.message(std::string(t::kMissingTitle), std::string(t::kDescriptionMissing),
                        MessageIcon::Warning);
        return false;
    }
    Table<ScriptTemplateRecord> templates(store);
    Transaction transaction(store);
    // Adding gives the entry its WIZ_ID, which the copy below uses, so the write must come first.
    if (entry.RowId == 0) {
        templates.add(entry);
    } else {
        templates.put(entry);
    }
    // A copyFrom equal to the template's own ID would copy its items onto themselves. The copy
    // reports its own failures in a dialog and does not stop the save.
    if (copyFrom != 0 && copyFrom != entry.WIZ_ID) {
        CopyScriptTemplateDetails(store, copyFrom, entry.WIZ_ID, dialogs);
    }
    transaction.commit();
    return true;
}

void DeleteScriptTemplate(RecordStore& store, const ScriptTemplateRecord& entry) {
    Transaction transaction(store);
    DeleteScriptTemplateDetails(store, entry.WIZ_ID);
    Table<ScriptTemplateRecord>(store).remove(entry);
    transaction.commit();
}

} // namespace vt
