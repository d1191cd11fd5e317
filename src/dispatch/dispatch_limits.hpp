#pragma once
// The dispatcher's limits and intervals.

#include "core/day_number.hpp"

#include <cstddef>

namespace vt {

// A scan reads at most this many records; the warning pass and the history clean-up at most
// kLongPassLimit.
inline constexpr std::size_t kScanLimit = 1000;
inline constexpr std::size_t kLongPassLimit = 10000;
// The next-task text keeps at most this many bytes.
inline constexpr std::size_t kNextTaskTextWidth = 40;
// A task more than this late is overdue (SkipIfMissed).
inline constexpr TimeOfDay kOverdueAfter = 60000;
// When the next scan comes without a pending task, and after a failed update.
inline constexpr TimeOfDay kIdleRecheck = 6000;
inline constexpr TimeOfDay kRetryRecheck = 1000;

} // namespace vt
