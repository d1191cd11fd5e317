#pragma once
// A script as text: rendered from the items of a task (or of a script template), and saved back
// from text in place of them. Used by the Script:EditAsText window and by `vtctl script`.

#include "platform/dialogs.hpp"
#include "scripttext/owned_items.hpp"
#include "scripttext/script_text_reader.hpp"
#include "store/record_store.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

namespace script_text_texts {
inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kNoTaskId = "No task ID";
inline constexpr std::string_view kNextScript = "Next script:  ";
inline constexpr std::string_view kNothingToSave = "Nothing to save.";
inline constexpr std::string_view kUnknownAction = "Unknown script action:";
inline constexpr std::string_view kErrorAdding = "Error adding scripting:";
} // namespace script_text_texts

// What became of a text given to TextToScript.
enum class ScriptTextSave {
    Saved,         // the task's items are now those of the text
    NothingToSave, // the text was empty
    NoTask,        // the task ID is 0
    WrongLines,    // some line has an unknown keyword; nothing changed
    StoreFailed,   // the store refused; nothing changed
};

// The message for a line with an unknown keyword: the keyword and the rest of the line, and
// which line of the text it is.
std::string UnknownLineMessage(const UnknownScriptLine& line);

// The text of the items of `ownerId` in sequence order (see ScriptTextWriter). An ID of 0
// shows "No task ID" and renders what items there are; a read error shows "Next script:  " and
// the error and returns nullopt, so that a partial script is never offered for saving.
std::optional<std::string> ScriptToText(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                                        Dialogs& dialogs);

// Saves `text` as the script of `ownerId`, in place of its items, in one transaction: an empty
// text shows "Nothing to save."; a line with an unknown keyword shows its message and nothing is
// saved; a store failure shows "Error adding scripting:" and the error, and nothing changes.
ScriptTextSave TextToScript(RecordStore& store, ScriptOwner owner, std::int32_t ownerId,
                            std::string_view text, Dialogs& dialogs);

} // namespace vt
