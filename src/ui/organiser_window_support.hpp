#pragma once
// What the organiser's windows share: their texts, text conversion, the store-error box and
// opening one window of a kind at a time over the frame.

#include "platform/dialogs.hpp"
#include "store/store_error.hpp"
#include "ui/qt_text.hpp"

#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

namespace vt {

namespace organiser_window_texts {
inline constexpr std::string_view kContactsTitle = "Contacts";
inline constexpr std::string_view kNewContactTitle = "New Contact";
inline constexpr std::string_view kContactTitle = "Contact";
inline constexpr std::string_view kToDoListTitle = "To Do List";
inline constexpr std::string_view kNewToDoTitle = "New To Do Item";
inline constexpr std::string_view kToDoTitle = "To Do Item";
inline constexpr std::string_view kMessagesTitle = "E-mail Messages";
inline constexpr std::string_view kNewMessageTitle = "New E-mail Message";
inline constexpr std::string_view kMessageTitle = "E-mail Message";
inline constexpr std::string_view kForwardTitle = "Send as E-mail";
inline constexpr std::string_view kNewCategoryTitle = "New Category";
inline constexpr std::string_view kRenameCategoryTitle = "Rename Category";
inline constexpr std::string_view kDeleteTitle = "Confirm Delete";
inline constexpr std::string_view kDeletePrompt = "Delete ";
inline constexpr std::string_view kAlreadyListed = " is already in the list.";
inline constexpr std::string_view kSendTitle = "Send Message";
inline constexpr std::string_view kSentText = "Message sent.";
inline constexpr std::string_view kSelectAttachmentTitle = "Select Attachment";
inline constexpr std::string_view kSelectCompletionDateTitle = "Select Completion Date";
} // namespace organiser_window_texts

// A one-line field named `name` holding `text` (trailing blanks clipped), at most `width`
// characters.
QLineEdit* OrganiserLineEdit(const std::string& text, int width, const char* name, QWidget* parent);

// A push button named `name`.
QPushButton* OrganiserButton(const char* text, const char* name, QWidget* parent);

// Shows the standard file message for `error`.
void ShowStoreError(Dialogs& dialogs, const StoreError& error);

// Raises the window of type W that is a direct child of `parent`; false when none is open.
template <class W> bool RaiseOpenWindow(QWidget* parent) {
    if (parent == nullptr) {
        return false;
    }
    auto* open = parent->findChild<W*>(QString(), Qt::FindDirectChildrenOnly);
    if (open == nullptr) {
        return false;
    }
    open->show();
    open->raise();
    open->activateWindow();
    return true;
}

// Shows `window` as a modeless window of its own that is deleted when closed.
void ShowOwnWindow(QWidget* window);

} // namespace vt
