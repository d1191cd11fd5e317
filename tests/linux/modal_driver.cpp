/*
 * Drives a modal dialog for tests: a 10 ms timer polls for the active modal widget and runs the
 * action once on the first one found. It then watches until that widget is hidden or deleted. Each
 * phase gets 5000 ms. A timeout records a failure, and after the action the widget is rejected or
 * closed so that exec() can return.
 */
#include "linux/modal_driver.hpp"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

constexpr int kPollMilliseconds = 10;
// How long a dialog may take to appear, and to close after the action.
constexpr qint64 kPatienceMilliseconds = 5000;

} // namespace

ModalDriver::ModalDriver(std::function<void(QWidget&)> action)
    : m_action(std::move(action)) {
    m_timer.setInterval(kPollMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_elapsed.start();
    m_timer.start();
}

ModalDriver::~ModalDriver() {
    m_timer.stop();
}

void ModalDriver::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_ran) {
        if (modal != nullptr) {
            m_ran = true;
            m_handled = modal;
            m_elapsed.restart();
            m_action(*modal);
        } else if (m_elapsed.hasExpired(kPatienceMilliseconds)) {
            ADD_FAILURE() << "no modal dialog opened";
            m_timer.stop();
        }
        return;
    }
    // m_handled is a QPointer, so a widget deleted by the action reads null and ends the watch.
    if (m_handled.isNull() || !m_handled->isVisible()) {
        m_timer.stop();
    } else if (m_elapsed.hasExpired(kPatienceMilliseconds)) {
        ADD_FAILURE() << "the dialog stayed open after the action";
        if (auto* dialog = qobject_cast<QDialog*>(m_handled.data())) {
            dialog->reject();
        } else {
            m_handled->close();
        }
        m_timer.stop();
    }
}

} // namespace vt::test
