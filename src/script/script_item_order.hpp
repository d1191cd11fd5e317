#pragma once
// Reordering a task's script items: one place up or down, to the top or the bottom, and
// renumbering the whole task. A move parks the moving item after the task's last sequence, shifts
// its neighbours into the vacated places and puts it into the last one, so the unique key
// (SCR:ID, SCR:Sequence) holds at every step. A failed step is reported and the rest go on.

#include "platform/dialogs.hpp"
#include "store/record_store.hpp"
#include "store/scripting_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

enum class ItemMove { Up, Down, ToTop, ToBottom };

namespace script_order_sections {
inline constexpr std::string_view kPutSwapOut = "Put Swap Out";
inline constexpr std::string_view kPutSwapOutNoDuplicate = "Put Swap Out (NKD)";
inline constexpr std::string_view kShiftStage = "Shift Stage";
inline constexpr std::string_view kPrepareFinalMove = "Prepare for Final Move";
inline constexpr std::string_view kFinalMove = "Final Move";
inline constexpr std::string_view kPutUpdSeq = "Put Upd Seq";
inline constexpr std::string_view kErrorTitle = "Error!";
} // namespace script_order_sections

// The "Record swap error: " text for a failed write of the item (`id`, `sequence`) in `section`.
std::string RecordSwapErrorText(const StoreError& error, std::int32_t id, std::int32_t sequence,
                                std::string_view section);

class ScriptItemOrder {
public:
    // Works on `store`'s SCRIPTING file; failures are shown through `dialogs`.
    ScriptItemOrder(RecordStore& store, Dialogs& dialogs);

    // Moves the item of task `taskId` at `sequence` as `move` says. Returns the moved item with
    // its new sequence (for the list to show it), or nullopt when nothing moved: there is no
    // such item, or no neighbour in that direction (nothing is written then).
    std::optional<ScriptingRecord> move(std::int32_t taskId, std::int32_t sequence, ItemMove move);

    // Rewrites the sequences of `taskId`'s items as consecutive numbers in their order,
    // starting at `first`. Returns how many items were renumbered.
    int renumber(std::int32_t taskId, std::int32_t first);

private:
    // Writes `item` with sequence `sequence`; on failure shows the swap error for `section`
    // and returns false.
    bool write(ScriptingRecord& item, std::int32_t sequence, std::string_view section);
    void report(const StoreError& error, std::int32_t id, std::int32_t sequence,
                std::string_view section);

    RecordStore& m_store;
    Dialogs& m_dialogs;
    Table<ScriptingRecord> m_table;
};

} // namespace vt
