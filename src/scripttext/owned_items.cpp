/*
 * Reads and rewrites the script items of one owner, choosing the record type (task items or
 * template items) from ScriptOwner and working only on the ScriptItemBody part both share. Reading
 * walks OwnedItemsOf and keeps each body; replacing removes every current item, then adds the
 * given bodies under the owner, all inside one transaction.
 */
#include "scripttext/owned_items.hpp"

#include "store/transaction.hpp"

namespace vt {
namespace {

template <class R> std::vector<ScriptItemBody> bodiesOf(RecordStore& store, std::int32_t ownerId) {
    std::vector<ScriptItemBody> bodies;
    for (auto& item : OwnedItemsOf<R>(store, ownerId)) {
        // Only the body part is moved out; the owner ID is dropped, since the caller already holds
        // it.
        bodies.push_back(std::move(static_cast<ScriptItemBody&>(item)));
    }
    return bodies;
}

template <class R>
void replace(RecordStore& store, std::int32_t ownerId, const std::vector<ScriptItemBody>& items) {
    Transaction transaction(store);
    Table<R> table(store);
    for (const auto& item : OwnedItemsOf<R>(store, ownerId)) {
        table.remove(item);
    }
    for (const auto& body : items) {
        R item;
        static_cast<ScriptItemBody&>(item) = body;
        ItemOwner<R>::of(item) = ownerId;
        table.add(item);
    }
    // Reached only when every remove and add succeeded; any throw above skips the commit.
    transaction.commit();
}

} // namespace

std::vector<ScriptItemBody> OwnedItems(RecordStore& store, ScriptOwner owner,
                                       std::int32_t ownerId) {
    return owner == ScriptOwner::Task ? bodiesOf<ScriptingRecord>(store, ownerId)
                                      : bodiesOf<ScriptTemplateDetailRecord>(store, ownerId);
}

void ReplaceOwnedItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                       const std::vector<ScriptItemBody>& items) {
    if (owner == ScriptOwner::Task) {
        replace<ScriptingRecord>(store, ownerId, items);
    } else {
        replace<ScriptTemplateDetailRecord>(store, ownerId, items);
    }
}

} // namespace vt
