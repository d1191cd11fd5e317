#pragma once
// CompareValue: the test of an If Value... item.

#include "script/value_context.hpp"

#include <string_view>

namespace vt {

// Compares the value of `name` with `compareTo` (translated when it begins with "["): as
// numbers (two decimals) when either side reads as a non-zero number or the name is FILEEXISTS,
// FILESIZE, FILEDATE, DATE, FILETIME, TIME or contains "#"; else as blank-padded,
// case-sensitive texts. Operators "=", "<", "<=", "=>", ">", "<>"; any other gives false.
bool CompareValue(const ValueContext& context, std::string_view name, std::string_view op,
                  std::string_view compareTo);

} // namespace vt
