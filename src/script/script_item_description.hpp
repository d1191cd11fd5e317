#pragma once
// The one-line description of a script item that the script list, the printed script and the
// runner's log show.

#include "store/script_item_body.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vt {

// The longest description, in bytes.
inline constexpr std::size_t kScriptItemDescriptionWidth = 128;

// The item's description by its action (empty for actions that have none), at most 128 bytes.
std::string DescribeScriptItem(const ScriptItemBody& item);

// A number of seconds as Wait and If Time Elapsed... describe it: "N seconds", or "M minutes"
// when the seconds exceed 120 and are a whole number of minutes.
std::string DescribeSeconds(std::int32_t seconds);

} // namespace vt
