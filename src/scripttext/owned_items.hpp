#pragma once
// Script items by owner: a task's items (SCRIPTING, SCR:ID) or a script template's items
// (SCRIPTTEMPLATEDETAILS, VTD:WIZ_ID), which share one item layout.

#include "store/record_store.hpp"
#include "store/script_item_body.hpp"
#include "store/script_template_detail_record.hpp"
#include "store/scripting_record.hpp"
#include "store/table.hpp"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace vt {

// Whose items an operation works on.
enum class ScriptOwner {
    Task,     // SCRIPTING items of a task (SCR:ID)
    Template, // SCRIPTTEMPLATEDETAILS items of a script template (VTD:WIZ_ID)
};

// The owner field and the key of each kind of item record.
template <class R> struct ItemOwner;
template <> struct ItemOwner<ScriptingRecord> {
    static constexpr std::string_view kKey = "KEYID";
    static std::int32_t& of(ScriptingRecord& item) { return item.ID; }
};
template <> struct ItemOwner<ScriptTemplateDetailRecord> {
    static constexpr std::string_view kKey = "K_WIZ_ID";
    static std::int32_t& of(ScriptTemplateDetailRecord& item) { return item.WIZ_ID; }
};

// The items of `ownerId` in sequence order. Throws StoreError.
template <class R> std::vector<R> OwnedItemsOf(RecordStore& store, std::int32_t ownerId) {
    Table<R> table(store);
    auto cursor = table.cursor(ItemOwner<R>::kKey);
    R probe;
    ItemOwner<R>::of(probe) = ownerId;
    probe.Sequence = std::numeric_limits<std::int32_t>::min();
    cursor.setAtKey(probe);
    std::vector<R> items;
    while (auto item = cursor.next()) {
        if (ItemOwner<R>::of(*item) != ownerId) {
            break;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

// The bodies of the items of `ownerId` of `owner`, in sequence order. Throws StoreError.
std::vector<ScriptItemBody> OwnedItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId);

// Replaces every item of `ownerId` of `owner` by `items` (their sequences kept), in one
// transaction. Throws StoreError; nothing changes then.
void ReplaceOwnedItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                       const std::vector<ScriptItemBody>& items);

} // namespace vt
