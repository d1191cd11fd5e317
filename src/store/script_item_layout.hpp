#pragma once
// The 2528-byte layout of a script item, shared by SCRIPTING and SCRIPTTEMPLATEDETAILS so that
// an item copies between them as one block; only the owner field is named differently.

#include "store/record_layout.hpp"
#include "store/script_item_body.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vt {

inline constexpr int kScriptItemSize = 2528;

// The item's fields: `owner` (named `ownerName`) at offset 0, then the ScriptItemBody fields.
template <class R>
std::vector<FieldSpec<R>> scriptItemFields(std::string_view ownerName, std::int32_t R::*owner) {
    using enum FieldType;
    using B = ScriptItemBody;
    // Members of the body convert to members of R (R derives from ScriptItemBody).
    auto i32 = [](std::int32_t B::*m) -> std::int32_t R::* { return m; };
    auto text = [](std::string B::*m) -> std::string R::* { return m; };
    return {
        {ownerName, Int32, 0, 4, owner},
        {"Sequence", Int32, 4, 4, i32(&B::Sequence)},
        {"Action", Text, 8, 27, text(&B::Action)},
        {"Keystrokes", Text, 35, 255, text(&B::Keystrokes)},
        {"SecondsToWait", Int32, 290, 4, i32(&B::SecondsToWait)},
        {"WaitForWindow", Text, 294, 255, text(&B::WaitForWindow)},
        {"FocusOnWindow", Text, 549, 255, text(&B::FocusOnWindow)},
        {"WindowExistance", Text, 804, 20, text(&B::WindowExistance)},
        {"WindowTitleToCheckFor", Text, 824, 255, text(&B::WindowTitleToCheckFor)},
        {"IfTimeElapsed", Text, 1079, 20, text(&B::IfTimeElapsed)},
        {"TimeElapsed", Int32, 1099, 4, i32(&B::TimeElapsed)},
        {"NextTaskID", Int32, 1103, 4, i32(&B::NextTaskID)},
        {"ChangedBy", Text, 1107, 30, text(&B::ChangedBy)},
        {"ChangedDate", Date, 1137, 4, i32(&B::ChangedDate)},
        {"ChangedTime", Time, 1141, 4, i32(&B::ChangedTime)},
        {"FirstTaskID", Int32, 1145, 4, i32(&B::FirstTaskID)},
        {"EmailID", Int32, 1149, 4, i32(&B::EmailID)},
        {"Command", Text, 1153, 255, text(&B::Command)},
        {"Path", Text, 1408, 255, text(&B::Path)},
        {"DDEType", Text, 1663, 20, text(&B::DDEType)},
        {"DDEApplicationName", Text, 1683, 255, text(&B::DDEApplicationName)},
        {"DDEApplicationTopic", Text, 1938, 255, text(&B::DDEApplicationTopic)},
        {"DDELinkItem", Text, 2193, 80, text(&B::DDELinkItem)},
        {"DDECommand", Text, 2273, 255, text(&B::DDECommand)},
    };
}

} // namespace vt
