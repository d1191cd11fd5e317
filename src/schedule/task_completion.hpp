#pragma once
// Completing a task edit, shared by the task editor and every wizard: the task is completed by
// NormaliseTask (its exceptions applied) and written in one transaction, the category is
// remembered for the task's type, a rescheduled occurrence passes its "skip" mark to the task it
// was copied from, and the service edition is told to reload. The caller then tells the frame
// (Runtime::tasksChanged).

#include "core/date_format.hpp"
#include "platform/dialogs.hpp"
#include "schedule/normalise_task.hpp"
#include "store/config_access.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The configuration value under which the category last used for a task type is kept: "VTCAT"
// followed by the type ("VTCATRun Program").
inline constexpr std::string_view kCategoryConfigPrefix = "VTCAT";

// The key of the service edition's INI file that makes it reload the tasks.
inline constexpr std::string_view kServiceIniSection = "Main";
inline constexpr std::string_view kServiceLastUpdateKey = "Last Update";

// Messages of a rescheduled occurrence whose source task could not take its "skip" mark.
inline constexpr std::string_view kSkipStatusTitle = "Error";
inline constexpr std::string_view kCouldNotSetSkip = "Could not set SKIP status  ID #";
inline constexpr std::string_view kCouldNotChangeSkip = "Could not change SKIP status ";

// What completing an edit works with.
struct TaskCompletionContext {
    RecordStore& store;
    ConfigAccess& config;
    Dialogs& dialogs;
    NormaliseContext normalise;       // the user id, the clock and the date form
    std::filesystem::path dataFolder; // where VTNT.EXE and VTNT.INI of the service edition live
};

// The configuration key of the category remembered for `taskType` ("VTCAT" + clipped type).
std::string CategoryConfigKey(std::string_view taskType);

// Completes an insert or change of `task`: a rescheduled occurrence (`rescheduleSourceId` set)
// becomes a "Once" task first; then NormaliseTask and ApplyExceptions run and the task is
// written (inserted when its RowId is 0) in one transaction; its category is stored under
// CategoryConfigKey; a rescheduled occurrence's SkipNextTime moves to the source task (failures
// shown as "Could not set SKIP status ..." / "Could not change SKIP status ..."); and with the
// service edition installed VTNT.INI [Main] "Last Update" is stamped. `task` then holds what was
// written. Throws StoreError when the task itself cannot be written (nothing is changed then).
void CompleteTaskEdit(const TaskCompletionContext& context, ScheduleRecord& task,
                      std::optional<std::int32_t> rescheduleSourceId = std::nullopt);

} // namespace vt
