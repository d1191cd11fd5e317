#pragma once
// Which fields of a script item the values of an exchange record hold, by action, and the
// normalisation of an item read from an exchange file.

#include "scripttext/exchange_record.hpp"
#include "store/script_item_body.hpp"

#include <optional>

namespace vt {

// The exchange record of `item` (numbers as decimal text, values unescaped); nullopt for an
// action the exchange format does not carry (for example "Wait for Program End"). A "DDE (Dynamic
// Data Exchange)" item is written as "DDE", whose name fits the action field.
std::optional<ExchangeRecord> ExchangeRecordOf(const ScriptItemBody& item);

// Fills the fields of `item` that `record`'s action maps from its values, and its action; false
// (and `item` untouched) when the action is not one the format carries.
bool ReadExchangeRecord(const ExchangeRecord& record, ScriptItemBody& item);

// The normalisation of an item read from a script file: "Send Keystrokes" becomes "Send Keys";
// If Window... existence "Exists" or "Does not exist"; If Time Elapsed... "Greater than" or
// "Less than"; a Wait condition "AND" or "BOTH" becomes "Both", "EITHER" "Either".
void NormaliseExchangedItem(ScriptItemBody& item);

} // namespace vt
