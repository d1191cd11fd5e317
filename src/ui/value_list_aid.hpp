#pragma once
// The value list of the item editor: a value name picked from the names the program offers;
// "Add Value" appends "[name]" to a text box.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace vt {

class ValueListAid : public QWidget {
public:
    // Whether "CLIPBOARD" is offered too (where a value is typed or set).
    enum class Clipboard { Offered, NotOffered };

    // An aid that appends to `target`.
    ValueListAid(QLineEdit& target, Clipboard clipboard, QWidget* parent = nullptr);

    QComboBox* nameChoice() const { return m_names; }
    // Appends the chosen name's reference to the target (as the button does).
    void addValue();

private:
    QLineEdit& m_target;
    QComboBox* m_names = nullptr;
};

} // namespace vt
