// Exchange files as they arrive from elsewhere: reading never crashes, a readable file's records
// become items as importing and "Start Script" take them, and records written back read the
// same.

#include "scripttext/exchange_file.hpp"
#include "scripttext/exchange_mapping.hpp"
#include "scripttext/script_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto content = vt::ParseExchangeText(text);
    for (const auto& item : vt::ScriptFileItems(content).items) {
        (void)vt::ExchangeRecordOf(item);
    }
    if (!content.problem) {
        const auto again = vt::ParseExchangeText(vt::FormatExchangeText(content.records));
        if (again.problem || again.records != content.records) {
            std::abort();
        }
    }
    return 0;
}
