#pragma once
// The item editor's child-window picker: the controls (with a text) of the window a page names
// or last examined, listed on request; the one chosen has its text copied into the page's
// "Containing" field.

#include "platform/windows.hpp"
#include "script/window_list.hpp"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

namespace vt {

class ChildWindowPicker : public QWidget {
    Q_OBJECT

public:
    // The window whose controls are listed; kNoWindow when there is none.
    using WindowSource = std::function<WindowHandle()>;

    // A picker over `windows` that fills `target`, listing the controls of `source()`. Without
    // windows (null) the picker is shown disabled.
    ChildWindowPicker(Windows* windows, WindowSource source, QLineEdit& target,
                      QWidget* parent = nullptr);

    QComboBox* controlChoice() const { return m_choice; }
    // Lists the controls of the source window again (as the button does).
    void listControls();
    // Copies the text of the control at `index` of the list into the target.
    void choose(int index);

private:
    Windows* m_windows;
    WindowSource m_source;
    QLineEdit& m_target;
    QComboBox* m_choice = nullptr;
    std::vector<WindowEntry> m_controls;
};

} // namespace vt
