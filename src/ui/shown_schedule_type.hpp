#pragma once
// How a task's schedule type is offered in the schedule-type lists of the editor and the wizard.

#include "store/schedule_record.hpp"

#include <QString>
#include <string_view>

namespace vt {

// The Custom schedule type as its list offers it.
inline constexpr std::string_view kCustomShown = "Every...";

// The schedule type of `task` as its list shows it: kCustomShown for a custom schedule, else the
// stored type.
QString ShownScheduleType(const ScheduleRecord& task);

} // namespace vt
