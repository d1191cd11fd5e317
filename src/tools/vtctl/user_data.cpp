/*
 * Opens a data folder's database with the program's schema and fetches single tasks by their ID
 * through the KEYID key. A missing database file or task is reported as InputError, so the command
 * treats it as bad input.
 */
#include "user_data.hpp"

#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "task_json.hpp"

namespace vt {

std::unique_ptr<RecordStore> OpenUserData(const std::filesystem::path& folder) {
    const auto file = folder / kDatabaseFileName;
    if (!std::filesystem::is_regular_file(file)) {
        throw InputError("no " + std::string(kDatabaseFileName) + " in \"" + folder.string() +
                         "\"");
    }
    return RecordStore::open(file, programSchema());
}

ScheduleRecord RequiredTask(RecordStore& data, std::int32_t id) {
    ScheduleRecord probe;
    probe.ID = id;
    auto task = Table<ScheduleRecord>(data).getByKey("KEYID", probe);
    if (!task) {
        throw InputError("no task " + std::to_string(id));
    }
    return *task;
}

} // namespace vt
