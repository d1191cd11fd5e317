#pragma once
// Looks at the system tray of an X screen from a test: whether a tray host holds the
// freedesktop tray selection, and whether a program's tray icon is docked in it (an XEmbed
// window of that program inside the tray host's windows).

#include <QString>
#include <QtGlobal>

namespace vt::test {

// Whether a tray host owns the system tray selection (_NET_SYSTEM_TRAY_S<screen>) of `display`.
bool SystemTrayRunning(const QString& display);

// Whether a window of the process `pid` that carries _XEMBED_INFO sits below a window whose
// WM_CLASS class is `trayClass` (the tray host, like "trayer") on `display`.
bool IconDockedInTray(const QString& display, qint64 pid, const QString& trayClass);

} // namespace vt::test
