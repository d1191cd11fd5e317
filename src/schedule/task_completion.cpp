#include "schedule/task_completion.hpp"

#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "platform/ini_file.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/save_task.hpp"
#include "store/data_folder_files.hpp"
#include "store/file_messages.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"

#include <system_error>

namespace vt {
namespace {

// The short date form of the user and a time with seconds, as the service edition reads them.
constexpr std::string_view kServiceDatePicture = "@d17";
constexpr std::string_view kServiceTimePicture = "@t4";

void rememberCategory(const TaskCompletionContext& context, const ScheduleRecord& task) {
    try {
        context.config.PUTCONFIG(CategoryConfigKey(task.TaskType),
                                 std::string(clipTrailingBlanks(task.Category)));
    } catch (const StoreError& error) {
        // The task is saved; only the remembered default is lost, so say so and go on.
        const auto message = fileAccessErrorMessage(error.fileName(), error);
        context.dialogs.message(message.title, message.text, MessageIcon::Error);
    }
}

void passSkipToSource(const TaskCompletionContext& context, std::int32_t sourceId) {
    Table<ScheduleRecord> schedule(context.store);
    ScheduleRecord probe;
    probe.ID = sourceId;
    std::optional<ScheduleRecord> source;
    std::string fetchError;
    try {
        source = schedule.getByKey("KEYID", probe);
        if (!source) {
            fetchError = "No task has this ID";
        }
    } catch (const StoreError& error) {
        fetchError = error.errorPart();
    }
    if (!source) {
        context.dialogs.message(std::string(kSkipStatusTitle),
                                std::string(kCouldNotSetSkip) + std::to_string(sourceId) +
                                    " Error: " + fetchError,
                                MessageIcon::Error);
        return;
    }
    source->SkipNextTime = 1;
    try {
        schedule.put(*source);
    } catch (const StoreError& error) {
        context.dialogs.message(std::string(kSkipStatusTitle),
                                std::string(kCouldNotChangeSkip) + error.errorPart(),
                                MessageIcon::Error);
    }
}

void stampServiceEdition(const TaskCompletionContext& context) {
    std::error_code ec;
    if (!std::filesystem::exists(context.dataFolder / kServiceProgramFile, ec)) {
        return;
    }
    const auto& locale = context.normalise.dateStyle.locale;
    const std::string stamp =
        FormatPicture(context.normalise.clock.today(), kServiceDatePicture, locale) + " " +
        FormatPicture(context.normalise.clock.now(), kServiceTimePicture, locale);
    IniFile ini(context.dataFolder / kServiceIniFile);
    ini.set(std::string(kServiceIniSection), std::string(kServiceLastUpdateKey), stamp);
    std::string error;
    if (!ini.save(&error)) {
        // The task is saved; the service edition only picks it up later.
        context.dialogs.message(
            "Error", "The service edition could not be told to reload the tasks: " + error,
            MessageIcon::Warning);
    }
}

} // namespace

std::string CategoryConfigKey(std::string_view taskType) {
    return std::string(kCategoryConfigPrefix) + std::string(clipTrailingBlanks(taskType));
}

void CompleteTaskEdit(const TaskCompletionContext& context, ScheduleRecord& task,
                      std::optional<std::int32_t> rescheduleSourceId) {
    ScheduleRecord working = task;
    bool skipSource = false;
    if (rescheduleSourceId) {
        // The special event is made a one-time task before the exceptions are applied, so the
        // source's exceptions (copied with it) neither move it nor mark it to be skipped.
        working.ScheduleType = kScheduleOnce;
        skipSource = working.SkipNextTime != 0;
        working.SkipNextTime = 0;
    }
    SaveTask(context.store, working, context.normalise, context.dialogs);
    task = working;

    rememberCategory(context, task);
    if (skipSource) {
        passSkipToSource(context, *rescheduleSourceId);
    }
    stampServiceEdition(context);
}

} // namespace vt
