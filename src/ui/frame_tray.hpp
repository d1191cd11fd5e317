#pragma once
// The frame's tray icon: its image and tip as the heartbeat reports them, the tray menu, the
// three clicks handed to the frame, and the icon added again when the desktop's tray comes back
// (a restarted panel). Whether there is a tray is learnt from the platform's signal where it
// has one (X11), never asked on every tick.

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
    Q_OBJECT

public:
    // A tray icon with the menu of `commands`; `onClick` receives the clicks.
    FrameTray(const FrameCommands& commands, std::function<void(TrayClick)> onClick,
              QObject* parent = nullptr);
    ~FrameTray() override;

    // Shows the icon named `iconName` with `tip`, sending only what changed.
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

private slots:
    // The platform announced that the tray appeared, went or was replaced.
    void trayChanged();

private:
    QMenu m_menu;
    QSystemTrayIcon* m_icon = nullptr;
    QAction* m_stopScripts = nullptr;
    std::function<void(TrayClick)> m_onClick;
    std::string m_iconName;
    QString m_tip;
    // Whether trayChanged() keeps m_trayAvailable up to date (X11); elsewhere inTray() asks.
    bool m_traySignalled = false;
    bool m_trayAvailable = false;
};

} // namespace vt
