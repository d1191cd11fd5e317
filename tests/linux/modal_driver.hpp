#pragma once
// Plays the user in front of a modal dialog: polls the event loop of the dialog's exec() and
// hands the first modal widget that opens to an action (read its texts, press a button). A
// dialog still open a while after the action, or no dialog at all, fails the test, and the
// dialog is rejected so that the test cannot hang.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vt::test {

class ModalDriver {
public:
    // Starts watching for a modal widget; `action` runs once, on the first one.
    explicit ModalDriver(std::function<void(QWidget&)> action);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Whether the action has run.
    bool ran() const { return m_ran; }

private:
    void poll();

    std::function<void(QWidget&)> m_action;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    QPointer<QWidget> m_handled;
    bool m_ran = false;
};

} // namespace vt::test
