#pragma once
// Script templates as records: saved with their required description, deleted with their items.

#include "platform/dialogs.hpp"
#include "store/record_store.hpp"
#include "store/script_template_record.hpp"

#include <cstdint>
#include <string_view>

namespace vt {

namespace script_template_store_texts {
inline constexpr std::string_view kMissingTitle = "Missing Information";
inline constexpr std::string_view kDescriptionMissing = "Description must be entered.";
} // namespace script_template_store_texts

// Writes `entry` (inserting it when its RowId is 0: the store gives it its WIZ_ID). A blank
// description shows "Description must be entered." ("Missing Information") and writes nothing.
// When `copyFrom` is set and differs from the template's ID, the items of that template are
// copied to this one in the same transaction (a template started with "Copy"). Returns whether
// the template was written. Throws StoreError; nothing changes then.
bool SaveScriptTemplate(RecordStore& store, ScriptTemplateRecord& entry, std::int32_t copyFrom,
                        Dialogs& dialogs);

// Deletes template `entry` and every item of it, in one transaction. Throws StoreError.
void DeleteScriptTemplate(RecordStore& store, const ScriptTemplateRecord& entry);

} // namespace vt
