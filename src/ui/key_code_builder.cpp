/*
 * A row of widgets that composes a key code for a keystrokes box: a modifier list, a key list and
 * an Add Key button. Each modifier item keeps its raw text as item data and is shown as "(none)"
 * when that text is empty. addKey() passes that data and the chosen key's text to KeyCodeText,
 * then appends the result to the target without replacing what is already there.
 */
#include "ui/key_code_builder.hpp"

#include "script/script_actions.hpp"
#include "ui/qt_text.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vt {
KeyCodeBuilder::KeyCodeBuilder(QLineEdit& target, QWidget* parent)
    : QWidget(parent)
    , m_target(target) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_modifier = new QComboBox(this);
    m_modifier->setObjectName("keyModifier");
    for (const auto modifier : KeyBuilderModifiers()) {
        m_modifier->addItem(modifier.empty() ? QString("(none)") : qtText(modifier),
                            qtText(modifier));
    }
    m_key = new QComboBox(this);
    m_key->setObjectName("keyName");
    for (const auto key : KeyBuilderKeys()) {
        m_key->addItem(qtText(key));
    }
    auto* add = new QPushButton("Add &Key", this);
    add->setObjectName("addKey");
    connect(add, &QPushButton::clicked, this, [this] { addKey(); });
    layout->addWidget(new QLabel("Modifier:", this));
    layout->addWidget(m_modifier);
    layout->addWidget(new QLabel("Key:", this));
    layout->addWidget(m_key);
    layout->addWidget(add);
}

void KeyCodeBuilder::addKey() {
    // The modifier is read from the item data, not the label, so the "(none)" entry contributes an
    // empty modifier.
    const auto code = KeyCodeText(m_modifier->currentData().toString().toStdString(),
                                  m_key->currentText().toStdString());
    m_target.setText(m_target.text() + QString::fromStdString(code));
}

} // namespace vt
