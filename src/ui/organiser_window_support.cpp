/*
 * Helpers the organiser's windows share: building named line edits and buttons, showing a store
 * error as the standard file message through Dialogs, and showing a window as a modeless window of
 * its own that is deleted when it closes.
 */
#include "ui/organiser_window_support.hpp"

#include "core/fixed_text.hpp"
#include "store/file_messages.hpp"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace vt {

QLineEdit* OrganiserLineEdit(const std::string& text, int width, const char* name,
                             QWidget* parent) {
    // The text is set before the length limit, and QLineEdit truncates text that is already longer
    // than a new limit.
    auto* edit = new QLineEdit(qtText(clipTrailingBlanks(text)), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(width);
    return edit;
}

QPushButton* OrganiserButton(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void ShowStoreError(Dialogs& dialogs, const StoreError& error) {
    const auto message = fileAccessErrorMessage(error.fileName(), error);
    dialogs.message(message.title, message.text, MessageIcon::Error);
}

void ShowOwnWindow(QWidget* window) {
    // With WA_DeleteOnClose, Qt deletes the window when it closes, so no caller may keep the
    // pointer after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->setModal(false);
    }
    window->show();
}

} // namespace vt
