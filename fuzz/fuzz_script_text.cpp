// Script text as a person might type or paste it: reading never crashes, and every item read
// writes a line that reads back as the same item kind.

#include "scripttext/script_text_reader.hpp"
#include "scripttext/script_text_writer.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = vt::ParseScriptText(text);
    vt::ScriptTextWriter writer;
    for (const auto& item : parsed.items) {
        writer.add(item);
    }
    const auto again = vt::ParseScriptText(writer.text());
    if (!again.unknownLines.empty() || again.items.size() != parsed.items.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < parsed.items.size(); ++i) {
        if (again.items[i].Action != parsed.items[i].Action) {
            std::abort();
        }
    }
    return 0;
}
