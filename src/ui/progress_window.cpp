/*
 * Shows a batch's percentages in a dialog created on the first report and updated in place after
 * that. Each report also runs pending events, so the dialog paints between reports.
 */
#include "ui/progress_window.hpp"

#include <QApplication>
#include <QProgressDialog>

namespace vt {

ProgressWindow::ProgressWindow(QWidget* parent, QString line)
    : m_parent(parent)
    , m_line(std::move(line)) {}

ProgressWindow::~ProgressWindow() = default;

ProgressSink ProgressWindow::sink() {
    // The sink captures this, so it must not be called after the ProgressWindow is destroyed.
    return [this](int percent) { show(percent); };
}

void ProgressWindow::show(int percent) {
    if (!m_window) {
        m_window = std::make_unique<QProgressDialog>(m_parent);
        m_window->setWindowTitle("Processing Records");
        m_window->setCancelButton(nullptr);
        m_window->setRange(0, 100);
        m_window->setMinimumDuration(0);
        m_window->setWindowModality(Qt::WindowModal);
        // With auto close and reset off, the dialog stays at 100 until the ProgressWindow is
        // destroyed.
        m_window->setAutoClose(false);
        m_window->setAutoReset(false);
    }
    m_window->setValue(percent);
    m_window->setLabelText(m_line + "\n" + QString::number(percent) + "% Completed");
    QApplication::processEvents();
}

} // namespace vt
