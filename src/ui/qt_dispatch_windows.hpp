#pragma once
// The dispatcher's windows in Qt: message windows of their own (modeless, counted while open),
// the modal message window, plain message boxes of their own, and the frame's restore and
// task-list refresh, handed in once the frame exists.

#include "dispatch/dispatch_windows.hpp"
#include "dispatch/message_window_rules.hpp"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace vt {

class QtDispatchWindows : public QObject, public DispatchWindows {
    Q_OBJECT

public:
    // Windows working with `services` (which outlive them).
    explicit QtDispatchWindows(MessageWindowServices services, QObject* parent = nullptr);
    // Closes the message windows and boxes still open: they work with the services.
    ~QtDispatchWindows() override;

    // Connects the frame: `bringForward` restores it, `refresh` tells the task lists, `parent`
    // (may be null) becomes the modal window's parent.
    void attachFrame(std::function<void()> bringForward, std::function<void()> refresh,
                     QWidget* parent);

    void bringFrameForward() override;
    void refreshTaskLists() override;
    int openMessageWindows() const override { return m_open; }
    void showMessage(const TaskMessage& message, MessageDisplay display) override;

    const MessageWindowServices& services() const { return m_services; }

signals:
    // A message window or box of its own was opened (tests find it through this).
    void messageWindowOpened(QWidget* window);

private:
    void count(QWidget* window);

    MessageWindowServices m_services;
    std::function<void()> m_bringForward;
    std::function<void()> m_refresh;
    QWidget* m_parent = nullptr;
    int m_open = 0;
    std::vector<QPointer<QWidget>> m_windows;
};

} // namespace vt
