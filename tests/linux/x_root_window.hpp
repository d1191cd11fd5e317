#pragma once
// Looks at a whole X screen from a test: whether a window manager runs on it, and a picture of
// it saved as PNG.

#include <QString>

namespace vt::test {

// Whether a window manager has announced itself (_NET_SUPPORTING_WM_CHECK) on `display`.
bool WindowManagerRunning(const QString& display);

// Saves the root window of `display` (the whole screen) as a PNG file; returns false with
// `error` filled when it cannot.
bool SaveScreenPng(const QString& display, const QString& file, QString* error);

} // namespace vt::test
