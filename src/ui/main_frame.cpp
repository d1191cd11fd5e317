/*
 * Implements the main window that drives the heartbeat and shows its status. The constructor
 * builds the menu bar, toolbar, status zones and tray from one set of command callbacks, links the
 * runtime's frame handlers and restores the saved placement. startUp must then run: it grabs the
 * hot key, makes the first timer pass and shows the window. Each timer pass asks the tick aim when
 * to wake next, runs a heartbeat tick when one is due and redraws from the heartbeat's status.
 * Moves, resizes and state changes restart a single-shot timer that saves the placement. shutdown
 * does its work once, whether it is called directly or from the destructor, and stops the timer
 * and the folder watch before releasing what the frame holds.
 */
#include "ui/main_frame.hpp"

#include "app/companion_programs.hpp"
#include "app/options_save.hpp"
#include "app/product.hpp"
#include "app/runtime.hpp"
#include "platform/folder_watch.hpp"
#include "platform/linux/x11_hot_key.hpp"
#include "store/data_folder_files.hpp"
#include "ui/birthday_wizard_window.hpp"
#include "ui/category_list_window.hpp"
#include "ui/contact_list.hpp"
#include "ui/frame_menus.hpp"
#include "ui/frame_tray.hpp"
#include "ui/holiday_list.hpp"
#include "ui/icon_library.hpp"
#include "ui/message_list.hpp"
#include "ui/options_window.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_template_list.hpp"
#include "ui/script_wizard_window.hpp"
#include "ui/splash_window.hpp"
#include "ui/task_editor_window.hpp"
#include "ui/task_list_window.hpp"
#include "ui/todo_list.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <filesystem>
#include <iostream>

namespace vt {

namespace {

// Pixel size of the work icon; its label is 8 pixels wider (24 by 16), so the icon keeps a gap
// from the toolbar item next to it.
constexpr int kWorkIconSize = 16;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 140;

// Sets the text of a zone that changes every second (the date and the time). Its size only
// grows: a label of fixed size is repainted without laying out the status bar again.
void setSteadyText(QLabel& zone, const QString& text) {
    zone.setText(text);
    const QSize wanted = zone.sizeHint();
    // Resizes only when the text needs more width, the height differs, or the label is not fixed
    // yet (minimum differs from maximum, as on a new label). For example, a label fixed at 80 wide
    // keeps 80 when the text wants 72, and becomes 90 wide when it wants 90.
    if (wanted.width() > zone.maximumWidth() || wanted.height() != zone.maximumHeight() ||
        zone.minimumWidth() != zone.maximumWidth()) {
        zone.setFixedSize(std::max(wanted.width(), zone.minimumWidth()), wanted.height());
    }
}

// The error_code overload makes an unreadable data folder count as Absent instead of throwing.
ServiceEdition serviceEditionIn(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    return std::filesystem::exists(dataFolder / kServiceProgramFile, ec) ? ServiceEdition::Installed
                                                                         : ServiceEdition::Absent;
}

} // namespace

// m_heartbeat receives m_watch.get(), which is possibly null. This works only because m_watch is
// declared, and so initialised, before m_heartbeat. The frame keeps ownership of the watch.
MainFrame::MainFrame(Runtime& runtime, HeartbeatWork& work, std::unique_ptr<FolderWatch> watch,
                     QWidget* parent)
    : QMainWindow(parent)
    , m_runtime(runtime)
    , m_watch(std::move(watch))
    , m_heartbeat(runtime, work, m_watch.get(), serviceEditionIn(runtime.dataFolder))
    , m_positions(WindowPositions::FileFor(runtime.dataFolder, runtime.user.USER))
    , m_aim(runtime.platform.clock) {
    setWindowTitle(QString::fromStdString(runtime.frameTitle));
    setWindowIcon(IconNamed(kTrayIdleIcon));

    // The menu bar, the toolbar and the tray all get this same set of callbacks.
    const FrameCommands frameCommands = commands();
    BuildMenuBar(*menuBar(), frameCommands);
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    // BuildToolBar returns the Stop Scripts action, which is kept so that draw can enable or
    // disable it.
    m_stopScripts = BuildToolBar(*m_toolbar, frameCommands);
    m_workIcon = new QLabel(m_toolbar);
    m_workIcon->setObjectName(QStringLiteral("workIcon"));
    m_workIcon->setFixedSize(kWorkIconSize + 8, kWorkIconSize);
    m_toolbar->addWidget(m_workIcon);

    // Three status zones named zone2 to zone4, matching status.zone2 to zone4. Only the first has
    // stretch 1, so it takes the spare room.
    for (int zone = 0; zone < 3; ++zone) {
        m_zones[zone] = new QLabel(this);
        m_zones[zone]->setObjectName(QStringLiteral("zone%1").arg(zone + 2));
        m_zones[zone]->setTextFormat(Qt::PlainText);
        statusBar()->addPermanentWidget(m_zones[zone], zone == 0 ? 1 : 0);
    }
    auto* centre = new QLabel(this);
    centre->setPixmap(IconNamed(kTrayIdleIcon).pixmap(48, 48));
    centre->setAlignment(Qt::AlignCenter);
    setCentralWidget(centre);

    m_tray = new FrameTray(
        frameCommands,
        [this](TrayClick click) {
            // Right click opens the tray menu by itself; both other clicks bring the frame back.
            if (click != TrayClick::Right) {
                restoreFrame();
            }
        },
        this);

    // Single-shot timer, re-armed on each pass by onTimer. Nothing starts it before startUp calls
    // onTimer.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MainFrame::onTimer);
    // Restarting this single-shot timer on every move or resize means a save happens only 500 ms
    // after the last one.
    m_positionSave.setSingleShot(true);
    m_positionSave.setInterval(kPositionSaveDelayMilliseconds);
    connect(&m_positionSave, &QTimer::timeout, this, &MainFrame::savePosition);

    // A script's "end Vantoric" step closes the frame as a confirmed Exit does.
    FrameLink::FrameHandlers handlers;
    handlers.endProgram = [this] {
        m_exitConfirmed = ExitConfirmed::Yes;
        close();
    };
    handlers.tasksChanged = [this] { tasksChanged(); };
    // The handlers capture this. shutdown clears m_frameConnection first, before it stops or frees
    // anything else.
    m_frameConnection = m_runtime.frame.connectFrame(std::move(handlers));

    // Default size first, so that a saved placement can override it. applySettings needs
    // m_toolbar, and draw needs m_tray and m_stopScripts, so these calls come last.
    resize(kDefaultWidth, kDefaultHeight);
    restorePosition();
    applySettings();
    draw(m_heartbeat.status());
}

MainFrame::~MainFrame() {
    // Calling shutdown again here does nothing if it already ran, because of the m_shutDown guard.
    shutdown();
}

// Every callback captures this, so these callbacks must not outlive the frame.
FrameCommands MainFrame::commands() {
    FrameCommands c;
    c.options = [this] { openOptions(); };
    c.holidays = [this] { OpenHolidayList(this, m_runtime); };
    c.taskCategories = [this] { OpenCategories(this, m_runtime, CategoryList::Task); };
    c.contactCategories = [this] { OpenCategories(this, m_runtime, CategoryList::Contact); };
    c.clipboardCategories = [this] { OpenCategories(this, m_runtime, CategoryList::Clipboard); };
    c.scriptTemplates = [this] { BrowseScriptTemplates(this, m_runtime); };
    c.toDoList = [this] { OpenToDoList(this, m_runtime); };
    c.contacts = [this] { OpenContacts(this, m_runtime); };
    c.emailMessages = [this] { OpenEmailMessages(this, m_runtime); };
    c.scheduledTasks = [this] { BrowseSchedule(this, m_runtime); };
    c.scriptWizard = [this] {
        ScriptWizard(this, m_runtime, EditRequest::Insert, 0, HotKeyMode::No);
    };
    c.birthdays = [this] { NewBirthdays(this, m_runtime); };
    c.newTask = [this] { UpdateSchedule(this, m_runtime, {}); };
    // The program and message wizards open the same schedule editor as New Task; they differ only
    // in primeTaskType.
    c.programWizard = [this] { UpdateSchedule(this, m_runtime, {.primeTaskType = "Run Program"}); };
    c.messageWizard = [this] {
        UpdateSchedule(this, m_runtime, {.primeTaskType = "Display Message"});
    };
    c.backup = [this] { startCompanion(BackupCommand(), kReportsFailedTitle, kBackupFailed); };
    c.exit = [this] { exitProgram(); };
    c.cut = [this] { editFocused("cut"); };
    c.copy = [this] { editFocused("copy"); };
    c.paste = [this] { editFocused("paste"); };
    c.stopScripts = [this] { stopScripts(); };
    c.restore = [this] { restoreFrame(); };
    c.about = [this] { showAbout(); };
    c.report = [this](Report report) {
        startCompanion(ReportCommand(report), kReportsFailedTitle, kReportsFailed);
    };
    return c;
}

void MainFrame::startUp() {
    // The hot key is grabbed only on the X11 platform plugin. A failed grab is only logged, and
    // the frame can still be restored from the tray or the task bar.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_hotKey = new X11HotKey(
            X11HotKey::KeysymFor("w"), X11HotKey::kSuperMask, [this] { restoreFrame(); }, {}, this);
        if (!m_hotKey->grabbed()) {
            std::cerr << "vantoric: Super+W does not restore the frame: " << m_hotKey->failure()
                      << '\n';
        }
    }
    // The first pass ticks at once if a tick is due and arms the timer for the next.
    onTimer();
    // The organiser windows chosen for start-up open before the frame shows.
    if (m_runtime.settings().StartUpContacts) {
        OpenContacts(this, m_runtime);
    }
    if (m_runtime.settings().StartUpToDo) {
        OpenToDoList(this, m_runtime);
    }
    if (m_runtime.settings().StartUpMinimized) {
        // A minimised start shows the splash before the frame goes to the tray, so the user
        // sees that the program started.
        showSplash();
        // applyTrayPolicy hides the minimised frame into the tray when a tray is available;
        // otherwise the frame stays minimised on the task bar.
        showMinimized();
        applyTrayPolicy();
    } else {
        show();
        showSplash();
    }
}

// The guard makes repeated calls harmless, which matters because the destructor calls this too.
void MainFrame::shutdown() {
    if (m_shutDown) {
        return;
    }
    m_shutDown = true;
    m_frameConnection = {};
    m_timer.stop();
    // The heartbeat holds the watch's raw pointer, so it must let go before m_watch.reset() frees
    // the watch.
    m_heartbeat.DetachFolderWatch();
    m_watch.reset();
    delete m_hotKey;
    m_hotKey = nullptr;
    if (m_splash) {
        m_splash->close();
    }
    if (m_tray) {
        m_tray->release();
    }
    // Saves when a save is pending or the frame is visible. A frame hidden in the tray with no
    // pending save keeps its last saved placement.
    if (m_positionSave.isActive() || isVisible()) {
        m_positionSave.stop();
        savePosition();
    }
}

void MainFrame::onTimer() {
    // The next wake is computed and armed before tick runs, as the comment below notes.
    const TickAim::Wake wake = m_aim.wake();
    // Aimed before the tick runs: a long tick does not push the next one back.
    m_timer.start(wake.sleep);
    if (wake.tick) {
        tick();
    }
}

void MainFrame::tick() {
    TickResult result;
    try {
        result = m_heartbeat.Tick();
    } catch (const std::exception& error) {
        // Scheduled work reports its own failures; one that escapes is logged, not shown, so
        // the heartbeat goes on.
        std::cerr << "vantoric: " << error.what() << '\n';
        return;
    }
    // A pass that did not run changes nothing on screen, so drawing is skipped.
    if (!result.ran) {
        return;
    }
    draw(m_heartbeat.status());
    if (result.applyTrayPolicy) {
        applyTrayPolicy();
    }
    if (result.refreshTaskLists) {
        emit refreshTaskLists();
    }
}

void MainFrame::draw(const FrameStatus& status) {
    const QString title = QString::fromStdString(status.title);
    // Compared first so that the title is not set again on every second.
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    // The Stop Scripts state and the tray are updated even while the window is hidden.
    m_stopScripts->setEnabled(status.stopScriptsEnabled);
    m_tray->setStopScriptsEnabled(status.stopScriptsEnabled);
    m_tray->update(status.trayIcon, status.trayTip);
    if (!isVisible()) {
        // Hidden in the tray: the window is drawn from the latest status when it shows again.
        return;
    }
    // Maps status zones 2, 3 and 4 to label indexes 0, 1 and 2.
    const std::string* zones[3] = {&status.zone2, &status.zone3, &status.zone4};
    for (int zone = 0; zone < 3; ++zone) {
        const QString text = QString::fromStdString(*zones[zone]);
        // Unchanged text is skipped, so an idle second costs no repaint.
        if (m_zones[zone]->text() == text) {
            continue;
        }
        // Zone 2 (the next task) takes the room left and changes seldom.
        if (zone == 0) {
            m_zones[zone]->setText(text);
        } else {
            setSteadyText(*m_zones[zone], text);
        }
    }
    // The pixmap is reloaded only when the icon name changes.
    if (status.workIcon != m_workIconName) {
        m_workIconName = status.workIcon;
        m_workIcon->setPixmap(IconPixmap(status.workIcon, kWorkIconSize));
        m_workIcon->setProperty("iconName", QString::fromStdString(status.workIcon));
    }
}

void MainFrame::tasksChanged() {
    m_heartbeat.TasksChanged();
    emit refreshTaskLists();
}

void MainFrame::stopScripts() {
    m_heartbeat.StopScripts();
}

void MainFrame::restoreFrame() {
    // Handles both ways back: from the tray (hidden) and from the task bar (minimised).
    if (isHidden()) {
        show();
    }
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void MainFrame::applyTrayPolicy() {
    // Hidden into the tray only when there is a tray to come back from; otherwise the task bar
    // button is the only way back.
    if (isMinimized() && !m_runtime.settings().NoTray && m_tray->inTray()) {
        hide();
    }
}

void MainFrame::exitProgram() {
    // The frame comes forward before the confirmation is asked.
    if (m_runtime.settings().MinimizeOnCloseRequest) {
        restoreFrame();
    }
    if (ConfirmExit(m_runtime.settings(), m_runtime.platform.dialogs) == ExitConfirmed::Yes) {
        // Set before close() so that closeEvent's OnCloseRequest sees the exit as confirmed
        // instead of iconising.
        m_exitConfirmed = ExitConfirmed::Yes;
        close();
    }
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // OnCloseRequest decides from the settings and m_exitConfirmed. Iconise turns the close into a
    // minimise and keeps the program running.
    if (OnCloseRequest(m_runtime.settings(), m_exitConfirmed) == CloseAction::Iconise) {
        event->ignore();
        showMinimized();
        return;
    }
    event->accept();
    // Closing the frame ends the program whatever other windows are open; quit() would ask
    // them to close first and give up if one declined.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void MainFrame::changeEvent(QEvent* event) {
    // Only entry into the minimised state, not every state change, relocks and applies the tray
    // policy.
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
        // Minimising ends the session unlock of the system lock.
        if (m_runtime.systemLock) {
            m_runtime.systemLock->relock();
        }
        // Deferred to the event loop so that the hide runs after Qt has finished the state change,
        // not inside its handler.
        QTimer::singleShot(0, this, &MainFrame::applyTrayPolicy);
    }
    // Any state change, such as maximising, schedules a placement save.
    m_positionSave.start();
}

void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // draw skips the zones and work icon while hidden, so showing again redraws them from the
    // latest status.
    draw(m_heartbeat.status());
}

void MainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    m_positionSave.start();
}

void MainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_positionSave.start();
}

void MainFrame::restorePosition() {
    // With no saved placement the default 640 by 140 size stays. Only the Maximized state is
    // reapplied; a saved Minimized state is not.
    const auto placement = m_positions.load(std::string(kMainWindow));
    if (!placement) {
        return;
    }
    setGeometry(placement->x, placement->y, placement->width, placement->height);
    if (placement->state == WindowState::Maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void MainFrame::savePosition() {
    // When maximised or minimised, the normal geometry is saved, so restoring brings back the size
    // the user last had. An invalid rectangle saves nothing.
    const QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    if (!normal.isValid()) {
        return;
    }
    WindowPlacement placement{normal.x(), normal.y(), normal.width(), normal.height(),
                              isMaximized()   ? WindowState::Maximized
                              : isMinimized() ? WindowState::Minimized
                                              : WindowState::Normal};
    std::string error;
    if (!m_positions.save(std::string(kMainWindow), placement, &error)) {
        std::cerr << "vantoric: cannot save the window position: " << error << '\n';
    }
}

void MainFrame::startCompanion(const std::string& commandLine, std::string_view failedTitle,
                               std::string_view failedText) {
    // The companion runs on by itself; nothing waits for its exit code.
    auto& processes = m_runtime.platform.processes;
    const auto started =
        processes.startProcess(commandLine, ProcessPriority::Normal, kWindowNormal);
    // A failed start is logged with its error and shown in a dialog.
    if (started.handle == kNoProcess) {
        std::cerr << "vantoric: cannot start " << commandLine << " (error " << started.error
                  << ")\n";
        m_runtime.platform.dialogs.message(std::string(failedTitle), std::string(failedText),
                                           MessageIcon::Error);
        return;
    }
    // Nothing waits on the companion, so its handle is closed at once.
    processes.closeHandle(started.handle);
}

// Invokes the named slot on whichever widget has focus. A focused widget without such a slot, or
// no focus at all, does nothing.
void MainFrame::editFocused(const char* slot) {
    if (QWidget* focused = QApplication::focusWidget()) {
        QMetaObject::invokeMethod(focused, slot);
    }
}

void MainFrame::showAbout() {
    QMessageBox::about(this, QStringLiteral("About ") + qtText(kProductName),
                       QString::fromStdString(ProductTitle()) +
                           QStringLiteral("\n\nA task scheduler and automation tool for the "
                                          "Linux desktop."));
}

void MainFrame::openOptions() {
    // Only one Options window at a time: a second request brings the open one forward. The
    // QPointer becomes null once that window is closed and deleted.
    if (m_options) {
        m_options->raise();
        m_options->activateWindow();
        return;
    }
    // MayOpenOptions decides whether the user gets through; a refusal opens nothing.
    if (!MayOpenOptions(m_runtime)) {
        return;
    }
    // The Options window calls applySettings back, so a changed HideToolbar shows at once.
    m_options = new OptionsWindow(
        m_runtime, [this] { applySettings(); }, this);
    m_options->setAttribute(Qt::WA_DeleteOnClose);
    m_options->show();
}

OptionsWindow* MainFrame::optionsWindow() const {
    return m_options.data();
}

SplashWindow* MainFrame::splashWindow() const {
    return m_splash.data();
}

void MainFrame::showSplash() {
    if (m_runtime.settings().NoSplash) {
        return;
    }
    // Created without a parent. The QPointer becomes null when the splash is deleted, which
    // splashWindow and shutdown rely on.
    m_splash = new SplashWindow(m_runtime.frameTitle);
    m_splash->show();
}

void MainFrame::applySettings() {
    // Currently the only setting the frame applies live.
    m_toolbar->setVisible(!m_runtime.settings().HideToolbar);
}

} // namespace vt
