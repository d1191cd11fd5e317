/*
 * Turns the records of an exchange file into normalised script items and sets aside records whose
 * action is unknown. A read problem is passed on unchanged.
 */
#include "scripttext/script_file.hpp"

#include "core/fixed_text.hpp"
#include "scripttext/exchange_mapping.hpp"

namespace vt {

ScriptFileContent ScriptFileItems(const ExchangeFileContent& content) {
    ScriptFileContent result;
    result.problem = content.problem;
    for (const auto& record : content.records) {
        ScriptItemBody item;
        if (!ReadExchangeRecord(record, item)) {
            // Clipping trailing blanks makes an all-blank action count as empty, so that record is
            // dropped without being listed.
            const auto action = clipTrailingBlanks(record.action);
            if (!action.empty()) {
                result.unknownActions.emplace_back(action);
            }
            continue;
        }
        NormaliseExchangedItem(item);
        result.items.push_back(std::move(item));
    }
    return result;
}

ScriptFileContent ReadScriptFile(const std::filesystem::path& path) {
    return ScriptFileItems(ReadExchangeFile(path));
}

} // namespace vt
