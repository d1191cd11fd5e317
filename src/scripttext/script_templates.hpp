#pragma once
// Script templates: inserting a template's items after a task's items (resolving their prompt
// tokens on the way), copying a template's items to another template, and deleting them.

#include "platform/dialogs.hpp"
#include "script/verify_links.hpp"
#include "scripttext/template_tokens.hpp"
#include "store/record_store.hpp"

#include <cstdint>
#include <string_view>

namespace vt {

namespace script_template_texts {
inline constexpr std::string_view kErrorTitle = "Error!";
inline constexpr std::string_view kErrorAdding = "Error adding script item ";
inline constexpr std::string_view kCopyErrorTitle = "Error";
inline constexpr std::string_view kErrorCopying = "Error adding script record:";
} // namespace script_template_texts

// The most sequence numbers tried for one item, and the largest offset of a template copy.
inline constexpr int kTemplateSequenceTries = 1000;

struct TemplateCopy {
    int added = 0;          // items added
    bool cancelled = false; // a prompt was cancelled; the copy ended after the item in hand
};

// CopyScriptTemplateToScript: the items of template `templateId` (blank actions left out) added
// after the last item of task `taskId`, numbered on from its highest sequence. The tokens of each
// item's text fields are resolved first, asking through `prompts`; a cancelled prompt leaves the
// item's later fields as they are and ends the copy after that item. A Start Program item with
// no start-in folder gets its program's folder. Every prompt is answered before anything is
// written; the items are then added in one transaction, the share written going to `progress`
// (nothing is reported while prompts are open). A failed add shows "Error adding script item "
// and the error ("Error!") and the others are still added.
TemplateCopy CopyScriptTemplateToScript(RecordStore& store, std::int32_t templateId,
                                        std::int32_t taskId, TemplateTokenValues& values,
                                        TemplateTokenPrompts& prompts, Dialogs& dialogs,
                                        const ProgressSink& progress = {});

// CopyScriptTemplateDetails: the items of template `sourceId` copied to template `targetId`,
// each keeping its sequence plus an offset that rises past taken numbers and carries over to the
// later items; in one transaction. Does nothing unless both IDs are set. Returns how many were
// copied; a failure other than a taken number shows "Error adding script record:" and drops that
// item.
int CopyScriptTemplateDetails(RecordStore& store, std::int32_t sourceId, std::int32_t targetId,
                              Dialogs& dialogs, const ProgressSink& progress = {});

// DeleteScriptTemplateDetails: deletes every item of template `templateId` in one transaction;
// returns how many. Throws StoreError (nothing is deleted then).
int DeleteScriptTemplateDetails(RecordStore& store, std::int32_t templateId,
                                const ProgressSink& progress = {});

// The start-in folder a Start Program item takes from its command: the folder of the program
// (the first word of the command line), or empty when the program is named without one.
std::string ProgramFolder(std::string_view command);

} // namespace vt
