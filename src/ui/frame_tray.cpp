/*
 * Owns the tray icon and its context menu, and turns Qt's activation reasons into TrayClick values
 * for the frame's callback. The constructor builds the menu through BuildTrayMenu and keeps the
 * stop-scripts action it returns. Where the platform's native interface has the tray-changed
 * signal, it connects that signal to trayChanged(), so tray availability is cached instead of
 * queried. update() sends only a changed image or tip and shows the icon. release() deletes the
 * icon, after which update() does nothing.
 */
#include "ui/frame_tray.hpp"

#include "ui/frame_menus.hpp"
#include "ui/icon_library.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace vt {

namespace {

// The signal by which Qt's X11 platform announces a tray that appeared, went or was replaced.
constexpr const char* kTrayChangedSignal = "systemTrayWindowChanged(QScreen*)";

// The platform's native interface, a QObject whose class is private to Qt; null without one.
QObject* nativeInterface() {
    return reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
}

} // namespace

FrameTray::FrameTray(const FrameCommands& commands, std::function<void(TrayClick)> onClick,
                     QObject* parent)
    : QObject(parent)
    , m_onClick(std::move(onClick)) {
    m_stopScripts = BuildTrayMenu(m_menu, commands);
    m_icon = new QSystemTrayIcon(this);
    m_icon->setContextMenu(&m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // With no callback, clicks are dropped. Reasons other than the three listed, such
                // as a middle click, are ignored.
                if (!m_onClick) {
                    return;
                }
                switch (reason) {
                case QSystemTrayIcon::Trigger:
                    m_onClick(TrayClick::Left);
                    break;
                case QSystemTrayIcon::Context:
                    m_onClick(TrayClick::Right);
                    break;
                case QSystemTrayIcon::DoubleClick:
                    m_onClick(TrayClick::Double);
                    break;
                default:
                    break;
                }
            });
    m_trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    QObject* native = nativeInterface();
    // The signal is looked up by name first, so the string-based connect is tried only when the
    // native interface has that signal. m_traySignalled records whether the connection succeeded,
    // and this decides how inTray() learns whether a tray is available.
    if (native != nullptr && native->metaObject()->indexOfSignal(kTrayChangedSignal) >= 0) {
        m_traySignalled = static_cast<bool>(
            connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(trayChanged())));
    }
}

FrameTray::~FrameTray() {
    release();
}

void FrameTray::update(const std::string& iconName, const std::string& tip) {
    if (!m_icon) {
        return;
    }
    // Comparing with the cached name and tip avoids sending the same icon and tip again on
    // repeated calls with unchanged values.
    if (iconName != m_iconName) {
        m_iconName = iconName;
        m_icon->setIcon(IconNamed(iconName));
    }
    const QString text = QString::fromStdString(tip);
    if (text != m_tip) {
        m_tip = text;
        m_icon->setToolTip(text);
    }
    if (!m_icon->isVisible()) {
        m_icon->show();
    }
}

void FrameTray::trayChanged() {
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    // The icon is added again only if it was visible, so a hidden icon stays hidden.
    if (available && m_icon && m_icon->isVisible()) {
        // The tray (re)appeared: add the icon again with its current image and tip.
        m_icon->hide();
        m_icon->show();
    }
    m_trayAvailable = available;
}

void FrameTray::setStopScriptsEnabled(bool enabled) {
    m_stopScripts->setEnabled(enabled);
}

bool FrameTray::inTray() const {
    // Uses the cached availability when the signal is connected and otherwise asks Qt each time.
    // Returns false after release() because m_icon is then null.
    const bool available =
        m_traySignalled ? m_trayAvailable : QSystemTrayIcon::isSystemTrayAvailable();
    return m_icon && m_icon->isVisible() && available;
}

// Hiding before deleting takes the icon out of the tray. Clearing the pointer makes later calls do
// nothing, including the one from the destructor.
void FrameTray::release() {
    if (m_icon) {
        m_icon->hide();
        delete m_icon;
        m_icon = nullptr;
    }
}

} // namespace vt
