#pragma once
// What a script item holds apart from its owner: the body shared by task script items
// (ScriptingRecord) and template items (ScriptTemplateDetailRecord). Copying the body copies an
// item between a template and a task.

#include "core/day_number.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct ScriptItemBody {
    std::int32_t Sequence = 0; // position within the owner's script
    std::string Action;
    std::string Keystrokes;
    std::int32_t SecondsToWait = 0;
    std::string WaitForWindow;
    std::string FocusOnWindow;
    std::string WindowExistance;
    std::string WindowTitleToCheckFor;
    std::string IfTimeElapsed;
    std::int32_t TimeElapsed = 0;
    std::int32_t NextTaskID = 0;
    std::string ChangedBy;
    DayNumber ChangedDate = kNoDate;
    TimeOfDay ChangedTime = kNoTime;
    std::int32_t FirstTaskID = 0;
    std::int32_t EmailID = 0;
    std::string Command;
    std::string Path;
    std::string DDEType;
    std::string DDEApplicationName;
    std::string DDEApplicationTopic; // FTP: user name in bytes 1-128, password in 129-255
    std::string DDELinkItem;
    std::string DDECommand;
};

} // namespace vt
