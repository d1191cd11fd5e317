#pragma once
// Exporting the items of a task or of a script template to an exchange file, and importing the
// items of a file after the items of a task or template.

#include "platform/dialogs.hpp"
#include "script/verify_links.hpp"
#include "scripttext/exchange_file.hpp"
#include "scripttext/owned_items.hpp"
#include "store/record_store.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

namespace script_exchange_texts {
inline constexpr std::string_view kExportTitle = "Export to File";
inline constexpr std::string_view kImportTitle = "Choose File to Import";
// The file choosers' filter, for exports and imports alike.
inline constexpr std::string_view kFilter = "Export File (*.vts);;Text (*.txt);;All (*)";
inline constexpr std::string_view kErrorTitle = "Error!";
inline constexpr std::string_view kImportErrorTitle = "Import Error";
inline constexpr std::string_view kErrorExporting = "Error exporting script item ";
inline constexpr std::string_view kErrorAdding = "Error adding script item ";
inline constexpr std::string_view kUnrecognizedAction = "Unrecognized script action: ";
inline constexpr std::string_view kExportingLine = "Exporting Script Items";
inline constexpr std::string_view kImportingLine = "Importing Script Items";
} // namespace script_exchange_texts

// Tries made to find a free sequence number for an imported item.
inline constexpr int kSequenceTries = 1000;

struct ExchangeOutcome {
    bool done = false; // false: nothing was written or added
    int items = 0;     // items written or added
};

// Writes the items of `ownerId` in sequence order to `file` (replaced once the new file is
// complete), reporting the share of items walked to `progress`. Items whose action the format
// does not carry are left out without a message. A
// failure shows "Error exporting script item " and the error, titled "Error!".
ExchangeOutcome ExportScriptItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                  const std::filesystem::path& file, Dialogs& dialogs,
                                  const ProgressSink& progress = {});

// Adds the records of `file` as items of `ownerId`, in one transaction, reporting the share of
// records walked to `progress`. Each item is normalised
// and numbered after the owner's last item (from 0 when it has none), in file order. A record whose
// action is not one the format carries is left out and shown as "Unrecognized script action: "
// (titled "Import Error"; a blank action without a message). A file that cannot be read is shown
// naming its line, titled "Import Error", and nothing is added; so is a store failure, titled
// "Error!".
ExchangeOutcome ImportScriptItems(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                  const std::filesystem::path& file, Dialogs& dialogs,
                                  const ProgressSink& progress = {});

// ExportScript and its template variant: asks for the file ("Export to File", starting from
// `lastName`), appends ".vts" when the name holds none, and exports. Returns the name used, or
// nullopt when the chooser was cancelled.
std::optional<std::string> ExportScript(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                        const std::string& lastName, Dialogs& dialogs,
                                        const ProgressSink& progress = {});

// ImportScript and its template variant: asks for the file ("Choose File to Import") and
// imports it. Returns the name used, or nullopt when the chooser was cancelled.
std::optional<std::string> ImportScript(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                        const std::string& lastName, Dialogs& dialogs,
                                        const ProgressSink& progress = {});

} // namespace vt
