#pragma once
// The user's data folder as vtctl opens it: the program's database, read and written through
// the same store as the windows, and its tasks looked up by ID.

#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace vt {

// The database of `folder`. Throws InputError when the folder holds none, StoreError when it
// cannot be opened.
std::unique_ptr<RecordStore> OpenUserData(const std::filesystem::path& folder);

// The task with `id`. Throws InputError when there is none.
ScheduleRecord RequiredTask(RecordStore& data, std::int32_t id);

} // namespace vt
