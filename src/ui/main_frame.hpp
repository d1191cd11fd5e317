#pragma once
// The main frame: the window that lives for the whole run, usually hidden in the tray. It owns
// the timer that drives the heartbeat, once a second just after the second begins, and draws
// what the heartbeat reports (title, status zones, work and tray icons), only what changed and,
// while it is hidden in the tray, only the tray icon. It carries the menus, the toolbar, the
// tray icon and the Super+W hot key that restores it.

#include "app/frame_closing.hpp"
#include "app/frame_link.hpp"
#include "app/heartbeat.hpp"
#include "app/tick_aim.hpp"
#include "app/window_positions.hpp"
#include "platform/folder_watch.hpp"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAction;
class QLabel;
class QToolBar;

namespace vt {

class FrameTray;
class HeartbeatWork;
class OptionsWindow;
class Runtime;
class SplashWindow;
class X11HotKey;
struct FrameCommands;

class MainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Moves and resizes are saved this long after the last one, not on every step of a drag.
    static constexpr int kPositionSaveDelayMilliseconds = 500;

    // The frame of `runtime`, handing the tick's work to `work`; `watch` (may be null) is the
    // data folder's change notification, owned from now on.
    MainFrame(Runtime& runtime, HeartbeatWork& work, std::unique_ptr<FolderWatch> watch,
              QWidget* parent = nullptr);
    ~MainFrame() override;

    // Shows the frame as the settings ask (minimised, in the tray or normal) with the splash
    // unless `NoSplash`, grabs Super+W and starts the heartbeat.
    void startUp();
    // The frame's part of shutdown: the timer and the folder watch stopped, the hot key, tray
    // icon and tray menu released, the position saved under "Main".
    void shutdown();

    // One heartbeat tick, drawn (the timer calls it every second).
    void tick();
    // Tasks were changed in another window: the next tick scans and open task lists refresh.
    void tasksChanged();
    // Empties the run queue.
    void stopScripts();
    // Brings the frame back from the tray or the task bar, to the foreground with focus.
    void restoreFrame();
    // The Exit command: asks first when the frame minimises on close; closes on Yes.
    void exitProgram();
    // Opens the Options window after the system lock let the user through.
    void openOptions();

    const Heartbeat& heartbeat() const { return m_heartbeat; }
    FrameTray& tray() { return *m_tray; }
    // The open Options window, or null.
    OptionsWindow* optionsWindow() const;
    // The splash window while it is open, or null.
    SplashWindow* splashWindow() const;

signals:
    // Open task lists must refresh (history cleaned up, the service's next task changed).
    void refreshTaskLists();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FrameCommands commands();
    // The timer woke: ticks when a new second has begun and sleeps until just after the next.
    void onTimer();
    void draw(const FrameStatus& status);
    void applyTrayPolicy();
    void restorePosition();
    void savePosition();
    void startCompanion(const std::string& commandLine, std::string_view failedTitle,
                        std::string_view failedText);
    void editFocused(const char* slot);
    void showAbout();
    void applySettings();
    void showSplash();

    Runtime& m_runtime;
    std::unique_ptr<FolderWatch> m_watch;
    Heartbeat m_heartbeat;
    WindowPositions m_positions;
    TickAim m_aim;
    QTimer m_timer;
    QTimer m_positionSave;
    FrameTray* m_tray = nullptr;
    QToolBar* m_toolbar = nullptr;
    QAction* m_stopScripts = nullptr;
    QLabel* m_zones[3] = {nullptr, nullptr, nullptr};
    QLabel* m_workIcon = nullptr;
    std::string m_workIconName;
    X11HotKey* m_hotKey = nullptr;
    QPointer<OptionsWindow> m_options;
    QPointer<SplashWindow> m_splash;
    ExitConfirmed m_exitConfirmed = ExitConfirmed::No;
    bool m_shutDown = false;
    // The frame's handlers in the runtime, from construction to shutdown.
    FrameLink::Connection m_frameConnection;
};

} // namespace vt
