#pragma once
// Orphan removal: script items whose task no longer exists are deleted.

#include "store/record_store.hpp"

#include <functional>
#include <string_view>

namespace vt {

namespace verify_links_texts {
inline constexpr std::string_view kCaption = "Processing Records";
} // namespace verify_links_texts

// Reports progress as a percentage (0-100) of the items looked at.
using ProgressSink = std::function<void(int percent)>;

// Walks the SCRIPTING file in key order and deletes every item whose SCR:ID names no task in
// SCHEDULE, in one transaction. Returns how many items were deleted. Throws StoreError (nothing
// is deleted then).
int VerifyLinks(RecordStore& store, const ProgressSink& progress = {});

} // namespace vt
