#pragma once
// The aids of an item editor page that names another program's window by a title and a text one
// of its controls must contain: the child-window picker beside the containing field, and (where
// the page offers it) "Wa&tch", which shows what the pointer is over while watching and, when
// the watch ends on a window, puts that window's title into the title field.

#include "platform/windows.hpp"
#include "script/window_list.hpp"

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace vt {

class PointerWatchButton;

class NamedWindowAids : public QObject {
public:
    enum class Watch { Offered, None };

    // The aids over `windows` (null: shown disabled) for a page whose fields are `title` and
    // `containing`; their widgets, and this object, belong to `page`.
    NamedWindowAids(Windows* windows, HiddenWindows hidden, QLineEdit& title, QLineEdit& containing,
                    Watch watch, QWidget& page);

    // The containing field with the picker beside it, for the page's form.
    QWidget* containingRow() const { return m_containingRow; }
    // "Wa&tch" and the text of what the pointer is over; null when the page does not offer them.
    PointerWatchButton* watchButton() const { return m_watch; }
    QLabel* pointerText() const { return m_pointerText; }

    // The window whose controls the picker lists: the one the last watch ended on while the
    // title field still holds the title it gave, else the first window the title names.
    WindowHandle namedWindow() const;

private:
    void watchEnded(const PointerTarget& target);

    Windows* m_windows;
    HiddenWindows m_hidden;
    QLineEdit& m_title;
    QWidget* m_containingRow = nullptr;
    PointerWatchButton* m_watch = nullptr;
    QLabel* m_pointerText = nullptr;
    WindowHandle m_watched = kNoWindow;
    QString m_watchedTitle;
};

} // namespace vt
