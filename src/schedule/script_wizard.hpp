#pragma once
// The script task wizard's rules: its titles and the defaults of a new script task, either an
// ordinary one (a script that plays every day of the week from now on) or the script holder of
// a system hot key (never due; its script runs when the hot key is pressed).

#include "platform/clock.hpp"
#include "schedule/edit_request.hpp"
#include "schedule/task_completion.hpp"
#include "schedule/task_editor.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace vt {

// Whether the wizard makes the script holder of a system hot key.
enum class HotKeyMode { No, Yes };

namespace script_wizard_texts {
inline constexpr std::string_view kNewTitle = "New Script Task Wizard";
inline constexpr std::string_view kEditTitle = "Edit Script Task Wizard";
inline constexpr std::string_view kHotKeyCategory = "Hot Key";
inline constexpr std::string_view kScheduleType = "Day of Week";
inline constexpr std::string_view kEveryType = "hour(s)";
} // namespace script_wizard_texts

// How much of the hot key's description the holder's description takes, in bytes.
inline constexpr std::size_t kHotKeyDescriptionWidth = 20;

// The wizard's window title for `request`.
std::string_view ScriptWizardTitle(EditRequest request);

// Fills a new script task with the wizard's defaults. Hot-key mode: "Run Program" with command
// "N/A", category "Hot Key" and the description "Hot Key " + the first 20 bytes of
// `hotKeyDescription`. Otherwise: today and now, "Day of Week" on all seven days, warn if missed,
// "Run Program" with command "N/A", every 1 hour(s), category "General". Either way the task is
// neither completed, warned nor disabled.
void PrimeScriptTask(ScheduleRecord& task, HotKeyMode mode, std::string_view hotKeyDescription,
                     const Clock& clock);

// Adds the category a primed script task uses ("General") when the category list lacks it; the
// hot-key mode adds none. Returns whether one was added. Throws StoreError.
bool EnsureScriptTaskCategory(RecordStore& store, HotKeyMode mode);

// The editor request the wizard opens a TaskEditor with: a new "Run Program" task, or task
// `taskId` to change, view or delete.
TaskEditorRequest ScriptWizardRequest(EditRequest request, std::int32_t taskId);

// Gives the new task of an opened insert on `editor` the script defaults (PrimeScriptTask; the
// ID the editor reserved is kept) and adds its category when missing. Throws StoreError.
void StartScriptTask(TaskEditor& editor, HotKeyMode mode, std::string_view hotKeyDescription,
                     const Clock& clock, RecordStore& store);

// OK of the wizard. A hot key's script holder is never due, so it has no date or time to
// require: it is completed at once through `completion` and the frame told through
// `tasksChanged`; any other script task goes through the editor's checks (TaskEditor::ok).
// Returns nullopt when the task was saved, else the field to go back to.
std::optional<EditorField> FinishScriptTask(TaskEditor& editor, HotKeyMode mode,
                                            const TaskCompletionContext& completion,
                                            const std::function<void()>& tasksChanged);

} // namespace vt
