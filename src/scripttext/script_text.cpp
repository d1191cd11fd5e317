/*
 * Converts an owner's script items to editable text and saves edited text back over them,
 * reporting each problem in an "Error!" dialog. Text is parsed in full before the store is
 * touched: any unrecognised line stops the save; otherwise ReplaceOwnedItems swaps all of the
 * owner's items at once. ScriptToText builds its text with ScriptTextWriter from OwnedItems.
 */
#include "scripttext/script_text.hpp"

#include "scripttext/script_text_writer.hpp"
#include "store/store_error.hpp"

namespace vt {
namespace {

namespace t = script_text_texts;

void showError(Dialogs& dialogs, const std::string& text) {
    dialogs.message(std::string(t::kErrorTitle), text, MessageIcon::Error);
}

} // namespace

std::string UnknownLineMessage(const UnknownScriptLine& line) {
    return std::string(t::kUnknownAction) + "\r\n\r\n" + line.keyword + "\r\n" + line.rest +
           "\r\n\r\nLine " + std::to_string(line.lineNumber) + " of the text; nothing was saved.";
}

std::optional<std::string> ScriptToText(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                        Dialogs& dialogs) {
    if (ownerId == 0) {
        showError(dialogs, std::string(t::kNoTaskId));
    }
    ScriptTextWriter writer;
    try {
        for (const auto& item : OwnedItems(store, owner, ownerId)) {
            writer.add(item);
        }
    } catch (const StoreError& error) {
        showError(dialogs, std::string(t::kNextScript) + error.errorPart());
        return std::nullopt;
    }
    return writer.text();
}

ScriptTextSave TextToScript(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                            std::string_view text, Dialogs& dialogs) {
    if (text.empty()) {
        showError(dialogs, std::string(t::kNothingToSave));
        return ScriptTextSave::NothingToSave;
    }
    if (ownerId == 0) {
        showError(dialogs, std::string(t::kNoTaskId));
        return ScriptTextSave::NoTask;
    }
    const auto parsed = ParseScriptText(text);
    // Each unknown line gets its own dialog before the save gives up, so a single attempt shows
    // all of them.
    if (!parsed.unknownLines.empty()) {
        for (const auto& line : parsed.unknownLines) {
            showError(dialogs, UnknownLineMessage(line));
        }
        return ScriptTextSave::WrongLines;
    }
    try {
        // Reached only when every line parsed, so the owner's items are either all replaced or
        // left as they were.
        ReplaceOwnedItems(store, owner, ownerId, parsed.items);
    } catch (const StoreError& error) {
        showError(dialogs, std::string(t::kErrorAdding) + "\r\n" + error.errorPart());
        return ScriptTextSave::StoreFailed;
    }
    return ScriptTextSave::Saved;
}

} // namespace vt
