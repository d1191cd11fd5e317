/*
 * Adapts the running QGuiApplication's clipboard, converting between UTF-8 std::string and
 * QString. The pointer is taken once, and construction throws without an application, so text and
 * setText never see null.
 */
#include "platform/linux/qt_clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <stdexcept>

namespace vt {

QtClipboard::QtClipboard()
    : m_clipboard(qGuiApp != nullptr ? QGuiApplication::clipboard() : nullptr) {
    if (m_clipboard == nullptr) {
        throw std::logic_error("QtClipboard needs a running QGuiApplication");
    }
}

std::string QtClipboard::text() const {
    return m_clipboard->text(QClipboard::Clipboard).toStdString();
}

void QtClipboard::setText(const std::string& text) {
    m_clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

} // namespace vt
