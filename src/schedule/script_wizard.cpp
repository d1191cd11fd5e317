#include "schedule/script_wizard.hpp"

#include "core/fixed_text.hpp"
#include "organiser/category_lists.hpp"
#include "schedule/task_texts.hpp"

#include <string>

namespace vt {

namespace t = script_wizard_texts;

std::string_view ScriptWizardTitle(EditRequest request) {
    return request == EditRequest::Insert ? t::kNewTitle : t::kEditTitle;
}

void PrimeScriptTask(ScheduleRecord& task, HotKeyMode mode, std::string_view hotKeyDescription,
                     const Clock& clock) {
    task.TaskType = std::string(kTaskTypeRunProgram);
    task.Command = std::string(kNoProgramCommand);
    if (mode == HotKeyMode::Yes) {
        task.Category = std::string(t::kHotKeyCategory);
        task.Description = std::string(kHotKeyDescriptionPrefix) +
                           std::string(cutToWidth(hotKeyDescription, kHotKeyDescriptionWidth));
    } else {
        task.Date = clock.today();
        task.Time = clock.now();
        task.ScheduleType = std::string(t::kScheduleType);
        task.Sunday = task.Monday = task.Tuesday = task.Wednesday = task.Thursday = task.Friday =
            task.Saturday = 1;
        task.EveryLast = 1;
        task.Warn = 1;
        task.Every = 1;
        task.EveryType = std::string(t::kEveryType);
        task.Category = std::string(kDefaultCategory);
    }
    task.Completed = 0;
    task.AdvanceWarned = 0;
    task.Disabled = 0;
}

bool EnsureScriptTaskCategory(RecordStore& store, HotKeyMode mode) {
    return mode == HotKeyMode::No && EnsureGeneralCategory(store);
}

} // namespace vt
