#pragma once
// A task's message as the message windows show it: its description, its text and its alarm
// file, each with values already expanded.

#include <cstddef>
#include <string>

namespace vt {

// The widths a shown message keeps, in bytes. The text keeps the whole message memo.
inline constexpr std::size_t kShownDescriptionWidth = 60;
inline constexpr std::size_t kShownTextWidth = 4096;
inline constexpr std::size_t kShownAlarmFileWidth = 254;

struct TaskMessage {
    std::string description;
    std::string text;
    std::string alarmFile; // empty: the message has no alarm

    bool operator==(const TaskMessage&) const = default;
};

} // namespace vt
