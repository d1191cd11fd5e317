#pragma once
// The key-code builder of the item editor: a modifier and a key picked from lists; "Add Key"
// appends "[modifier-key]" (or "[key]") to the keystrokes box.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace vt {

class KeyCodeBuilder : public QWidget {
public:
    // A builder that appends to `target`.
    KeyCodeBuilder(QLineEdit& target, QWidget* parent = nullptr);

    QComboBox* modifierChoice() const { return m_modifier; }
    QComboBox* keyChoice() const { return m_key; }
    // Appends the chosen key's text to the target (as the button does).
    void addKey();

private:
    QLineEdit& m_target;
    QComboBox* m_modifier = nullptr;
    QComboBox* m_key = nullptr;
};

} // namespace vt
