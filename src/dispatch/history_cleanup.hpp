#pragma once
// RemoveExpiredHistory: the daily clean-up. Once a day it removes the history copies whose
// expiry (HistoryExpires days after their date) has come, trims the event log and rolls the
// holidays forward.

#include "core/day_number.hpp"
#include "dispatch/background_failures.hpp"
#include "dispatch/dispatch_services.hpp"

#include <cstddef>

namespace vt {

// Records removed in one transaction (each with its script items, as one savepoint).
inline constexpr std::size_t kHistoryRemovalBatch = 200;

// Runs the daily clean-up when `checkedHistory` (CHECKEDHISTORY) is before today, and records
// today in it. With HistoryExpires non-zero: walks the disabled records in date order (at most
// 10000) and removes each whose date plus HistoryExpires is today or earlier and that is
// completed (or any, with RemoveUncompleted), its script items first when SaveScripts is on;
// logs "History". Every day, whatever HistoryExpires says: TrimEventLog, the store flushed, the
// holidays rolled forward (RollHolidays). Store errors are shown as "... error while removing
// history" ("Cannot Remove History"); a failed removal does not stop the others. Returns
// whether history copies were looked at.
// A failed trim or holiday roll is reported to `failures`.
bool RemoveExpiredHistory(DispatchServices& services, DayNumber& checkedHistory,
                          BackgroundFailures& failures);

} // namespace vt
