/*
 * Lays out a label, a combo box of the names from EditorValueNames and an "Add Value" button in a
 * row without margins. The button and addValue both append the reference text ValueReferenceText
 * builds for the chosen name to the end of the target line edit, so the text already typed stays
 * in place.
 */
#include "ui/value_list_aid.hpp"

#include "script/script_actions.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vt {

ValueListAid::ValueListAid(QLineEdit& target, Clipboard clipboard, QWidget* parent)
    : QWidget(parent)
    , m_target(target) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_names = new QComboBox(this);
    m_names->setObjectName("valueName");
    for (const auto name : EditorValueNames()) {
        m_names->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    // "CLIPBOARD" comes last, after every program name, and only when offered.
    if (clipboard == Clipboard::Offered) {
        m_names->addItem("CLIPBOARD");
    }
    auto* add = new QPushButton("Add &Value", this);
    add->setObjectName("addValue");
    connect(add, &QPushButton::clicked, this, [this] { addValue(); });
    layout->addWidget(new QLabel("Value:", this));
    layout->addWidget(m_names);
    layout->addWidget(add);
}

void ValueListAid::addValue() {
    m_target.setText(m_target.text() + QString::fromStdString(ValueReferenceText(
                                           m_names->currentText().toStdString())));
}

} // namespace vt
