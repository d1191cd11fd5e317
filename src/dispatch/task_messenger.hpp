#pragma once
// ShowTaskMessage: a due message is shown through the external message program (handed over in
// an MSGLINK record), in a message window of its own, in the modal message window, or in a
// plain message box, as the settings say; at most 60 windows of their own are open at once.

#include "dispatch/dispatch_services.hpp"
#include "dispatch/task_message.hpp"
#include "store/message_link_record.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <optional>

namespace vt {

// At most this many message windows and boxes of their own are open at once.
inline constexpr int kMaxMessageWindows = 60;

class TaskMessenger {
public:
    explicit TaskMessenger(DispatchServices& services);

    // Shows `task`'s message (description, message memo and, when Alarm is set, alarm file,
    // values expanded) the way the settings choose.
    void ShowTaskMessage(const ScheduleRecord& task);

    // The message of `task` as it is shown: values expanded, cut to the shown widths; the alarm
    // file only when the task's Alarm is set.
    TaskMessage messageOf(const ScheduleRecord& task) const;

    // Adds `message` as an MSGLINK record and starts "VTMsg.EXE ID=" and its ID. Returns whether
    // the program started; when it did not, the record is taken back.
    bool handToMessageProgram(const TaskMessage& message);

private:
    std::optional<std::int32_t> addMessageLink(const TaskMessage& message);
    void removeMessageLink(std::int32_t id);
    void logMessage(const TaskMessage& message);
    std::string expand(std::string_view text) const;

    DispatchServices& m_services;
};

} // namespace vt
