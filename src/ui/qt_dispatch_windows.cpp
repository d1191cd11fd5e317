/*
 * Routes each task message to one of three displays: a blocking modal window, a free-standing
 * message window, or a plain information box. Frame restore and task-list refresh go through
 * callbacks that attachFrame sets later. Free-standing windows and boxes delete themselves on
 * close, and count tracks them through QPointers and their destroyed signal. The destructor
 * deletes any that are still open.
 */
#include "ui/qt_dispatch_windows.hpp"

#include "ui/message_window.hpp"
#include "ui/qt_text.hpp"

#include <QMessageBox>
#include <algorithm>

namespace vt {
namespace {} // namespace

QtDispatchWindows::QtDispatchWindows(MessageWindowServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services)) {}

QtDispatchWindows::~QtDispatchWindows() {
    // QPointers to windows that have already closed read null here, and deleting null does
    // nothing.
    for (const auto& window : m_windows) {
        delete window.data();
    }
}

void QtDispatchWindows::attachFrame(std::function<void()> bringForward,
                                    std::function<void()> refresh, QWidget* parent) {
    m_bringForward = std::move(bringForward);
    m_refresh = std::move(refresh);
    m_parent = parent;
}

void QtDispatchWindows::bringFrameForward() {
    if (m_bringForward) {
        m_bringForward();
    }
}

void QtDispatchWindows::refreshTaskLists() {
    if (m_refresh) {
        m_refresh();
    }
}

void QtDispatchWindows::count(QWidget* window) {
    ++m_open;
    // Closed windows leave null QPointers behind; dropping them first keeps the list to the
    // windows still open.
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), nullptr), m_windows.end());
    m_windows.emplace_back(window);
    // m_open goes down again when the window is deleted, whether the user closed it or the
    // destructor deleted it.
    connect(window, &QObject::destroyed, this, [this] { --m_open; });
    emit messageWindowOpened(window);
}

void QtDispatchWindows::showMessage(const TaskMessage& message, MessageDisplay display) {
    switch (display) {
    case MessageDisplay::ModalWindow: {
        // Lives on the stack and blocks in exec. It is never counted, because it is gone before
        // showMessage returns.
        MessageWindow window(m_services, message, MessageWindow::Kind::Modal, OpeningLog::Log,
                             m_parent);
        window.exec();
        return;
    }
    case MessageDisplay::Window: {
        // A window of its own, not owned by the frame: it stays when the frame hides in the tray.
        auto* window =
            new MessageWindow(m_services, message, MessageWindow::Kind::Normal, OpeningLog::Log);
        window->setAttribute(Qt::WA_DeleteOnClose);
        count(window);
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    case MessageDisplay::PlainBox: {
        auto* box = new QMessageBox(QMessageBox::Information, qtText(message.description),
                                    qtText(message.text), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        count(box);
        box->show();
        return;
    }
    }
}

} // namespace vt
