/*
 * Maps a task's schedule type to its list text, showing every custom kind as kCustomShown.
 */
#include "ui/shown_schedule_type.hpp"

#include "schedule/schedule_kind.hpp"
#include "ui/qt_text.hpp"

namespace vt {

QString ShownScheduleType(const ScheduleRecord& task) {
    if (KindOf(task) == ScheduleKind::Custom) {
        return qtText(kCustomShown);
    }
    return clippedText(task.ScheduleType);
}

} // namespace vt
