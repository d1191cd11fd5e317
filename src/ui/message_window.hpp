#pragma once
// The message window "Message": a task's description and message with Snooze, To Do, Email and
// Close. While it is open it sounds the alarm again as the settings say. The modal variant
// stays on top of every window and blocks the frame until it is closed.

#include "dispatch/message_window_rules.hpp"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vt {

class MessageWindow : public QDialog {
    Q_OBJECT

public:
    // How often the window checks whether the alarm is to sound again.
    static constexpr int kAlarmTickMilliseconds = 1000;

    enum class Kind { Normal, Modal };

    // A window showing `message` through `rules`' services; logs "Message" on opening as
    // `openingLog` says.
    MessageWindow(const MessageWindowServices& services, TaskMessage message, Kind kind,
                  OpeningLog openingLog = OpeningLog::Log, QWidget* parent = nullptr);

    const MessageWindowRules& rules() const { return m_rules; }
    QLabel* descriptionLabel() const { return m_description; }
    QPlainTextEdit* textBox() const { return m_text; }
    QPushButton* snoozeButton() const { return m_snooze; }
    QPushButton* toDoButton() const { return m_toDo; }
    QPushButton* emailButton() const { return m_email; }
    QPushButton* closeButton() const { return m_close; }

private:
    void snooze();
    QPushButton* addButton(std::string_view label, std::string_view tip, const char* name);

    MessageWindowRules m_rules;
    QTimer m_alarmTimer;
    QLabel* m_description = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_snooze = nullptr;
    QPushButton* m_toDo = nullptr;
    QPushButton* m_email = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace vt
