/*
 * A button and a combo box side by side. Pressing the button asks the source callback for a window
 * and fills the box with that window's child entries from BuildChildList. Activating an entry
 * copies its title into the target line edit. The entries stay in m_controls in the same order as
 * the box items, so a box index picks the matching entry.
 */
#include "ui/child_window_picker.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vt {

ChildWindowPicker::ChildWindowPicker(Windows* windows, WindowSource source, QLineEdit& target,
                                     QWidget* parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_source(std::move(source))
    , m_target(target) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QPushButton("Co&ntrols", this);
    list->setObjectName("listControls");
    m_choice = new QComboBox(this);
    m_choice->setObjectName("controlChoice");
    m_choice->setMinimumContentsLength(12);
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(list);
    layout->addWidget(m_choice, 1);
    // Without a windows object nothing can be listed, so the whole picker is disabled;
    // listControls checks for null as well.
    setEnabled(m_windows != nullptr);
    connect(list, &QPushButton::clicked, this, [this] { listControls(); });
    connect(m_choice, &QComboBox::activated, this, [this](int index) { choose(index); });
}

void ChildWindowPicker::listControls() {
    m_choice->clear();
    // A null windows object or an empty source callback counts as kNoWindow, which leaves the list
    // empty.
    const WindowHandle window = m_windows && m_source ? m_source() : kNoWindow;
    m_controls =
        window == kNoWindow ? std::vector<WindowEntry>{} : BuildChildList(*m_windows, window);
    for (const WindowEntry& control : m_controls) {
        m_choice->addItem(QString::fromStdString(control.title + "  [" + control.className + "]"));
    }
}

void ChildWindowPicker::choose(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_controls.size()) {
        m_choice->setCurrentIndex(index);
        m_target.setText(QString::fromStdString(m_controls[static_cast<std::size_t>(index)].title));
    }
}

} // namespace vt
