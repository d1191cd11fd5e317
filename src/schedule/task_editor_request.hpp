#pragma once
// What the task editor is opened for: the request, the task, and for a new task its type, the
// task it copies or reschedules and the day it starts on.

#include "core/day_number.hpp"
#include "schedule/edit_request.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct TaskEditorRequest {
    EditRequest request = EditRequest::Insert;
    std::int32_t taskId = 0;       // Change, Delete, View: the task (SCH:ID)
    std::string primeTaskType;     // Insert: "Run Program" / "Display Message" open the
                                   // program / message wizard; "Reschedule" the one-occurrence
                                   // "Special Event" page (GLO:PRIMETASKTYPE)
    std::int32_t sourceId = 0;     // Insert: the task copied or rescheduled (GLO:SCH); 0 = new
    DayNumber dateToUse = kNoDate; // Insert: the day a new task starts on (GLO:DATETOUSE)
};

} // namespace vt
