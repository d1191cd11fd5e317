#pragma once
// The frame's tray icon: its image and tip as the heartbeat reports them, the tray menu, the
// three clicks handed to the frame, and the icon added again when the desktop's tray comes back
// (a restarted panel).

#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QSystemTrayIcon;

namespace vt {

struct FrameCommands;

// The tray icon's clicks, handed to the frame as three distinct events.
enum class TrayClick { Left, Right, Double };

class FrameTray : public QObject {
public:
    // A tray icon with the menu of `commands`; `onClick` receives the clicks.
    FrameTray(const FrameCommands& commands, std::function<void(TrayClick)> onClick,
              QObject* parent = nullptr);
    ~FrameTray() override;

    // Shows the icon named `iconName` with `tip`, sending only what changed; adds the icon again
    // when the tray has come back since the last call.
    void update(const std::string& iconName, const std::string& tip);
    // Enables or disables "Stop Active Scripts".
    void setStopScriptsEnabled(bool enabled);
    // Whether the icon is in a tray now (minimising to the tray only makes sense then).
    bool inTray() const;
    // Removes the icon (shutdown).
    void release();

    QMenu& menu() { return m_menu; }
    const QString& tip() const { return m_tip; }
    const std::string& iconName() const { return m_iconName; }

private:
    QMenu m_menu;
    QSystemTrayIcon* m_icon = nullptr;
    QAction* m_stopScripts = nullptr;
    std::function<void(TrayClick)> m_onClick;
    std::string m_iconName;
    QString m_tip;
    bool m_trayWasAvailable = false;
};

} // namespace vt
