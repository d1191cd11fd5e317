#pragma once
// The to-do form: "Done" (stamping the completion when ticked), priority, category (from the
// task categories, "General" for a blank one), the required "To Do" text, the completion date
// with its "Select Completion Date" calendar, and the notes and resolution memos.

#include "organiser/todo_edit.hpp"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace vt {

class Runtime;

class ToDoForm : public QDialog {
    Q_OBJECT

public:
    // The form on `item` (a new one has no store position) of `runtime`'s data.
    ToDoForm(Runtime& runtime, TodoRecord item, QWidget* parent = nullptr);

    // The item as edited (as saved once the form was accepted).
    const TodoRecord& item() const { return m_edit.item(); }

    QCheckBox* done() const { return m_done; }
    QSpinBox* priority() const { return m_priority; }
    QComboBox* category() const { return m_category; }
    QLineEdit* toDo() const { return m_toDo; }
    QLineEdit* completion() const { return m_completion; }
    QPlainTextEdit* notes() const { return m_notes; }
    QPlainTextEdit* resolution() const { return m_resolution; }

    // Lets the user pick the completion date in a calendar.
    void selectCompletionDate();
    // Saves the item ("To Do" must not be blank); closes the form when saved.
    void accept() override;

private:
    void showCompletion();
    void takeFields();

    Runtime& m_runtime;
    TodoEdit m_edit;
    QCheckBox* m_done = nullptr;
    QSpinBox* m_priority = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_toDo = nullptr;
    QLineEdit* m_completion = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPlainTextEdit* m_resolution = nullptr;
};

} // namespace vt
