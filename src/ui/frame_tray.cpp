#include "ui/frame_tray.hpp"

#include "ui/frame_menus.hpp"
#include "ui/icon_library.hpp"

#include <QAction>
#include <QSystemTrayIcon>

namespace vt {

FrameTray::FrameTray(const FrameCommands& commands, std::function<void(TrayClick)> onClick,
                     QObject* parent)
    : QObject(parent)
    , m_onClick(std::move(onClick)) {
    m_stopScripts = BuildTrayMenu(m_menu, commands);
    m_icon = new QSystemTrayIcon(this);
    m_icon->setContextMenu(&m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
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
}

FrameTray::~FrameTray() {
    release();
}

void FrameTray::update(const std::string& iconName, const std::string& tip) {
    if (!m_icon) {
        return;
    }
    if (iconName != m_iconName) {
        m_iconName = iconName;
        m_icon->setIcon(IconNamed(iconName));
    }
    const QString text = QString::fromStdString(tip);
    if (text != m_tip) {
        m_tip = text;
        m_icon->setToolTip(text);
    }
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    if (available && !m_trayWasAvailable) {
        // The tray (re)appeared: add the icon again with its current image and tip.
        m_icon->hide();
        m_icon->show();
    } else if (!m_icon->isVisible()) {
        m_icon->show();
    }
    m_trayWasAvailable = available;
}

void FrameTray::setStopScriptsEnabled(bool enabled) {
    m_stopScripts->setEnabled(enabled);
}

bool FrameTray::inTray() const {
    return m_icon && m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void FrameTray::release() {
    if (m_icon) {
        m_icon->hide();
        delete m_icon;
        m_icon = nullptr;
    }
}

} // namespace vt
