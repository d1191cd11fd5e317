#pragma once
// Orphan removal with its progress window ("Processing Records"), for the frame's housekeeping.

class QWidget;

namespace vt {

class Runtime;

// Deletes the script items whose task no longer exists, showing the progress over `parent`.
// Returns how many were deleted (a store error is shown and counts none).
int RunVerifyLinks(QWidget* parent, Runtime& runtime);

} // namespace vt
