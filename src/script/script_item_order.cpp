#include "script/script_item_order.hpp"

#include "script/script_items.hpp"
#include "store/transaction.hpp"

#include <sqlite3.h>
#include <vector>

namespace vt {
namespace {

namespace s = script_order_sections;

bool towardsStart(ItemMove move) {
    return move == ItemMove::Up || move == ItemMove::ToTop;
}
bool allTheWay(ItemMove move) {
    return move == ItemMove::ToTop || move == ItemMove::ToBottom;
}

} // namespace

std::string RecordSwapErrorText(const StoreError& error, std::int32_t id, std::int32_t sequence,
                                std::string_view section) {
    // Line breaks separate the parts of the box.
    return "Record swap error: \n" + error.errorPart() + "\nScripting, SCR:KeyID\n" +
           "Key Field SCR:ID = " + std::to_string(id) +
           "\nKey Field SCR:Sequence = " + std::to_string(sequence) +
           "\nSection = " + std::string(section);
}

ScriptItemOrder::ScriptItemOrder(RecordStore& store, Dialogs& dialogs)
    : m_store(store)
    , m_dialogs(dialogs)
    , m_table(store) {}

void ScriptItemOrder::report(const StoreError& error, std::int32_t id, std::int32_t sequence,
                             std::string_view section) {
    m_dialogs.message(std::string(s::kErrorTitle),
                      RecordSwapErrorText(error, id, sequence, section), MessageIcon::Error);
}

bool ScriptItemOrder::write(ScriptingRecord& item, std::int32_t sequence,
                            std::string_view section) {
    const auto before = item.Sequence;
    item.Sequence = sequence;
    try {
        m_table.put(item);
        return true;
    } catch (const StoreError& error) {
        item.Sequence = before;
        auto shown = section;
        if (section == s::kPutSwapOut && error.primaryCode() == SQLITE_CONSTRAINT) {
            // A refused write that no record with the same key explains.
            ScriptingRecord probe;
            probe.ID = item.ID;
            probe.Sequence = sequence;
            if (!m_table.getByKey(ScriptItems::kKey, probe)) {
                shown = s::kPutSwapOutNoDuplicate;
            }
        }
        report(error, item.ID, sequence, shown);
        return false;
    }
}

std::optional<ScriptingRecord> ScriptItemOrder::move(std::int32_t taskId, std::int32_t sequence,
                                                     ItemMove move) {
    ScriptingRecord probe;
    probe.ID = taskId;
    probe.Sequence = sequence;
    auto moving = m_table.getByKey(ScriptItems::kKey, probe);
    if (!moving) {
        return std::nullopt;
    }

    // The neighbours in the direction of the move, nearest first; only the first for a move
    // of one place.
    std::vector<ScriptingRecord> neighbours;
    auto cursor = m_table.cursor(ScriptItems::kKey);
    cursor.setAtKey(*moving);
    const bool backward = towardsStart(move);
    // The first read returns the moving item itself (the key is unique).
    auto read = [&] { return backward ? cursor.previous() : cursor.next(); };
    read();
    while (auto next = read()) {
        if (next->ID != taskId) {
            break;
        }
        neighbours.push_back(std::move(*next));
        if (!allTheWay(move)) {
            break;
        }
    }
    if (neighbours.empty()) {
        return std::nullopt;
    }

    ScriptItems items(m_store);
    const auto parked = items.highestSequence(taskId) + 1;
    Transaction transaction(m_store);
    write(*moving, parked, s::kPutSwapOut);
    auto vacated = sequence;
    for (auto& neighbour : neighbours) {
        const auto own = neighbour.Sequence;
        write(neighbour, vacated, s::kShiftStage);
        vacated = own;
    }
    auto final = m_table.getByPosition(moving->RowId);
    if (!final) {
        report(StoreError(SQLITE_NOTFOUND, "Record not found", m_store.fileName(),
                          StoreErrorKind::NotFound),
               taskId, parked, s::kPrepareFinalMove);
        transaction.commit();
        return std::nullopt;
    }
    write(*final, vacated, s::kFinalMove);
    transaction.commit();
    try {
        m_store.flush();
    } catch (const StoreError&) {
        // The move is committed; the write-ahead log is copied over at a later checkpoint.
    }
    return final;
}

int ScriptItemOrder::renumber(std::int32_t taskId, std::int32_t first) {
    auto items = ScriptItems(m_store).itemsOf(taskId);
    Transaction transaction(m_store);
    // New numbers fall (relative to the old) from the first item to the last: the items that
    // move down are written in ascending order and those that move up in descending order, so
    // no write takes a number another item still holds.
    const auto count = static_cast<std::int32_t>(items.size());
    std::vector<std::size_t> order;
    for (std::int32_t i = 0; i < count; ++i) {
        if (first + i <= items[static_cast<std::size_t>(i)].Sequence) {
            order.push_back(static_cast<std::size_t>(i));
        }
    }
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (first + i > items[static_cast<std::size_t>(i)].Sequence) {
            order.push_back(static_cast<std::size_t>(i));
        }
    }
    int renumbered = 0;
    for (const auto index : order) {
        auto& item = items[index];
        const auto wanted = first + static_cast<std::int32_t>(index);
        if (item.Sequence != wanted && write(item, wanted, s::kPutUpdSeq)) {
            ++renumbered;
        }
    }
    transaction.commit();
    return renumbered;
}

} // namespace vt
