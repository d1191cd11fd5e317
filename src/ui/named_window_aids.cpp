/*
 * Builds the helper widgets of a page that names another window. It is a QObject child of the
 * page, so it lives as long as the page does. The child-window picker beside the containing field
 * asks namedWindow for its window each time. Where watching is offered, the watch button writes
 * what the pointer is over into a label; when a watch ends on a titled window, watchEnded puts
 * that title into the title field and remembers the handle for namedWindow.
 */
#include "ui/named_window_aids.hpp"

#include "script/pointer_watch.hpp"
#include "script/window_finder.hpp"
#include "ui/child_window_picker.hpp"
#include "ui/pointer_watch_button.hpp"
#include "ui/qt_text.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vt {

NamedWindowAids::NamedWindowAids(Windows* windows, HiddenWindows hidden, QLineEdit& title,
                                 QLineEdit& containing, Watch watch, QWidget& page)
    : QObject(&page)
    , m_windows(windows)
    , m_hidden(hidden)
    , m_title(title) {
    m_containingRow = new QWidget(&page);
    auto* row = new QHBoxLayout(m_containingRow);
    row->setContentsMargins(0, 0, 0, 0);
    // The containing field and the picker share the row with stretch 3 to 2.
    row->addWidget(&containing, 3);
    row->addWidget(new ChildWindowPicker(
                       m_windows, [this] { return namedWindow(); }, containing, m_containingRow),
                   2);

    // With Watch::None, m_watch and m_pointerText stay null.
    if (watch == Watch::None) {
        return;
    }
    m_pointerText = new QLabel(&page);
    m_pointerText->setObjectName("pointerTarget");
    m_pointerText->setTextFormat(Qt::PlainText);
    // Room for the three lines shown while watching, so the page does not jump when it starts.
    m_pointerText->setMinimumHeight(3 * m_pointerText->fontMetrics().lineSpacing());
    m_pointerText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_watch = new PointerWatchButton(
        m_windows,
        [this](const PointerTarget& target) {
            m_pointerText->setText(qtText(DescribePointerTarget(*m_windows, target)));
        },
        [this](const PointerTarget& target) { watchEnded(target); }, &page);
}

WindowHandle NamedWindowAids::namedWindow() const {
    // With no window service or a blank title, nothing is named.
    if (!m_windows || m_title.text().trimmed().isEmpty()) {
        return kNoWindow;
    }
    // The watched handle is used only while the field text still equals the text stored at the end
    // of the watch; any edit falls back to a search by title.
    if (m_watched != kNoWindow && m_title.text() == m_watchedTitle) {
        return m_watched;
    }
    return WindowFinder(*m_windows, m_hidden).FindWindow(utf8(m_title.text()), "");
}

void NamedWindowAids::watchEnded(const PointerTarget& target) {
    // A watch that ends over no top-level window, or over one with an empty title, leaves both the
    // field and the remembered handle unchanged.
    if (target.topLevel == kNoWindow) {
        return;
    }
    const std::string title = WindowText(*m_windows, target.topLevel);
    if (title.empty()) {
        return;
    }
    m_title.setText(qtText(title));
    m_watched = target.topLevel;
    // The field may hold fewer characters than the title; compare with what it took.
    m_watchedTitle = m_title.text();
}

} // namespace vt
