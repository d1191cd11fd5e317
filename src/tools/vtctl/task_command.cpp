/*
 * Implements the task subcommand. RunTask splits the arguments, opens the data folder's database
 * and hands it to one action: listing or showing tasks read through the KEYID key, saving a new
 * task through SaveTask with the user and date style the program would use, or deleting a task
 * with its script items. Every failure becomes one "vtctl:" line and an exit code.
 */
#include "task_command.hpp"

#include "app/user_identity.hpp"
#include "command_arguments.hpp"
#include "core/date_format.hpp"
#include "occurrences_command.hpp"
#include "platform/linux/posix_user_account.hpp"
#include "platform/linux/qt_locale_forms.hpp"
#include "schedule/delete_task.hpp"
#include "schedule/save_task.hpp"
#include "script/script_items.hpp"
#include "store/config_access.hpp"
#include "store/database_config_store.hpp"
#include "store/settings.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "stream_dialogs.hpp"
#include "task_json.hpp"
#include "user_data.hpp"

#include <iostream>

namespace vt {
namespace {

void listTasks(RecordStore& data, std::ostream& out) {
    std::vector<ScheduleRecord> tasks;
    // Walking the KEYID cursor yields the tasks in that key's order, and they are collected so
    // they print as one JSON array.
    auto cursor = Table<ScheduleRecord>(data).cursor("KEYID");
    while (auto task = cursor.next()) {
        tasks.push_back(std::move(*task));
    }
    out << TasksToJson(tasks) << '\n';
}

// Who saves and in which date form, as the running program would: from the settings of the
// data folder (its configuration store and di98.INI) and the login.
NormaliseContext contextOf(RecordStore& data, const std::filesystem::path& folder,
                           const Clock& clock) {
    DatabaseConfigStore configStore(data);
    ConfigAccess config(configStore, folder / ConfigAccess::kSettingsIniName);
    const PosixUserAccount account;
    const auto settings = LoadSettings(config, account);
    const auto identity = ResolveUserIdentity(settings, account, std::nullopt);
    // The date style is chosen from the settings against the system locale's forms.
    return {identity.USERID, clock, settings.dateStyle(systemLocaleForms())};
}

void addTask(RecordStore& data, const std::filesystem::path& folder, const std::string& json,
             const Clock& clock, std::ostream& out, std::ostream& err) {
    ScheduleRecord task = TaskFromJson(json);
    // A new task: the store gives it its ID.
    task.RowId = 0;
    task.ID = 0;
    StreamDialogs dialogs(err);
    SaveTask(data, task, contextOf(data, folder, clock), dialogs);
    // The number printed is the one SaveTask left in task.ID.
    out << task.ID << '\n';
}

void removeTask(RecordStore& data, std::int32_t id) {
    // Looking the task up first turns an unknown ID into InputError before anything is deleted.
    const auto task = RequiredTask(data, id);
    ScriptItems items(data);
    // The callback lets DeleteTask remove the task's script items through ScriptItems as part of
    // the same deletion.
    DeleteTask(data, task, [&](std::int32_t taskId) { return items.deleteItems(taskId); });
}

} // namespace

std::string TaskUsage() {
    return "usage: vtctl task list --data DIR\n"
           "       vtctl task show --data DIR --id N\n"
           "       vtctl task add --data DIR (FILE.json | -)\n"
           "       vtctl task remove --data DIR --id N\n";
}

int RunTask(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
            std::ostream& err, const Clock& clock) {
    try {
        if (arguments.empty()) {
            throw InputError("task needs list, show, add or remove");
        }
        const auto& action = arguments.front();
        const auto rest =
            SplitCommandArguments({arguments.begin() + 1, arguments.end()}, {"--data", "--id"});
        // The folder is required and opened before the action is checked, so even an unknown
        // action needs a valid --data.
        const std::filesystem::path folder = RequiredDataFolder(rest);
        const auto data = OpenUserData(folder);
        if (action == "list") {
            listTasks(*data, out);
        } else if (action == "show") {
            out << TaskToJson(RequiredTask(*data, RequiredTaskId(rest))) << '\n';
        } else if (action == "add") {
            addTask(*data, folder, ReadInputText(RequiredWord(rest, "a task file or -"), in), clock,
                    out, err);
        } else if (action == "remove") {
            removeTask(*data, RequiredTaskId(rest));
        } else {
            throw InputError("unknown task command \"" + action + "\"");
        }
        // Output is flushed before success is returned, so it is complete by the time the exit
        // code is seen.
        out.flush();
        return kExitOk;
    } catch (const InputError& error) {
        err << "vtctl: " << error.what() << '\n';
        return kExitBadInput;
    } catch (const StoreError& error) {
        // A store failure names the failing part and the database file, not the exception's text.
        err << "vtctl: " << error.errorPart() << " in " << error.fileName() << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "vtctl: " << error.what() << '\n';
        return kExitFailure;
    }
}

} // namespace vt
