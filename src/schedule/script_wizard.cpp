/*
 * Carries out the script task wizard's steps on top of TaskEditor: the title, the editor request,
 * the defaults of a new script task, its category and the handling of OK. StartScriptTask runs
 * after the editor has opened an insert and reserved a record. It replaces the task with
 * PrimeScriptTask's defaults but keeps the reserved RowId and ID. FinishScriptTask either defers
 * to TaskEditor::ok or, for a hot-key holder, completes the task directly.
 */
#include "schedule/script_wizard.hpp"

#include "core/fixed_text.hpp"
#include "organiser/category_lists.hpp"
#include "schedule/task_texts.hpp"
#include "store/file_messages.hpp"

#include <string>

namespace vt {

namespace t = script_wizard_texts;

std::string_view ScriptWizardTitle(EditRequest request) {
    return request == EditRequest::Insert ? t::kNewTitle : t::kEditTitle;
}

// Fields not set here keep whatever `task` held. StartScriptTask passes a default-constructed
// record.
void PrimeScriptTask(ScheduleRecord& task, HotKeyMode mode, std::string_view hotKeyDescription,
                     const Clock& clock) {
    task.TaskType = std::string(kTaskTypeRunProgram);
    task.Command = std::string(kNoProgramCommand);
    // The hot-key holder gets no date, time or schedule type here.
    if (mode == HotKeyMode::Yes) {
        task.Category = std::string(t::kHotKeyCategory);
        // The hot-key text is cut to kHotKeyDescriptionWidth bytes before the prefix is added.
        task.Description = std::string(kHotKeyDescriptionPrefix) +
                           std::string(cutToWidth(hotKeyDescription, kHotKeyDescriptionWidth));
    } else {
        task.Date = clock.today();
        task.Time = clock.now();
        task.ScheduleType = std::string(t::kScheduleType);
        // All seven days are chosen here, unlike the editor's own Monday-to-Friday default.
        task.Sunday = task.Monday = task.Tuesday = task.Wednesday = task.Thursday = task.Friday =
            task.Saturday = 1;
        task.EveryLast = 1;
        task.Warn = 1;
        task.Every = 1;
        task.EveryType = std::string(t::kEveryType);
        task.Category = std::string(kDefaultCategory);
    }
    // These three flags are reset in both modes.
    task.Completed = 0;
    task.AdvanceWarned = 0;
    task.Disabled = 0;
}

bool EnsureScriptTaskCategory(RecordStore& store, HotKeyMode mode) {
    // This short-circuits: in hot-key mode the store is not touched and false is returned.
    return mode == HotKeyMode::No && EnsureGeneralCategory(store);
}

TaskEditorRequest ScriptWizardRequest(EditRequest request, std::int32_t taskId) {
    // An insert primes the type so that openInsert picks ProgramWizard mode. Other requests carry
    // only the task ID.
    TaskEditorRequest editorRequest;
    editorRequest.request = request;
    if (request == EditRequest::Insert) {
        editorRequest.primeTaskType = std::string(kTaskTypeRunProgram);
    } else {
        editorRequest.taskId = taskId;
    }
    return editorRequest;
}

void StartScriptTask(TaskEditor& editor, HotKeyMode mode, std::string_view hotKeyDescription,
                     const Clock& clock, RecordStore& store) {
    // The editor's own defaults are replaced whole; only the reservation it made stays.
    ScheduleRecord task;
    // Keeping RowId means the later save writes over the reserved record instead of inserting a
    // second one.
    task.RowId = editor.task().RowId;
    task.ID = editor.task().ID;
    PrimeScriptTask(task, mode, hotKeyDescription, clock);
    editor.task() = task;
    // This runs after the task has been replaced, so a store error here leaves the primed task in
    // the editor.
    EnsureScriptTaskCategory(store, mode);
}

std::optional<EditorField> FinishScriptTask(TaskEditor& editor, HotKeyMode mode,
                                            const TaskCompletionContext& completion,
                                            const std::function<void()>& tasksChanged) {
    // A read-only editor also goes through ok, which returns nullopt at once in that case.
    if (mode == HotKeyMode::No || editor.readOnly()) {
        return editor.ok();
    }
    try {
        // The hot-key holder skips the editor's required-field checks.
        CompleteTaskEdit(completion, editor.task());
    } catch (const StoreError& error) {
        const auto message = fileAccessErrorMessage(error.fileName(), error);
        completion.dialogs.message(message.title, message.text, MessageIcon::Error);
        // On a store error the wizard goes back to Date, as TaskEditor::ok does.
        return EditorField::Date;
    }
    if (tasksChanged) {
        tasksChanged();
    }
    return std::nullopt;
}

} // namespace vt
