#pragma once
// The e-mail message form: the type ("Email", "Mass Mailing", "News"), the contact it is
// addressed to (choosing one fills address and name), address, name, the contact category of a
// mass mailing, copies, subject, attachment (with a file chooser) and the text.

#include "store/message_record.hpp"

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vt {

class Runtime;

class MessageForm : public QDialog {
    Q_OBJECT

public:
    // The form on `message` (a new one has no store position) of `runtime`'s data.
    MessageForm(Runtime& runtime, MessageRecord message, QWidget* parent = nullptr);

    // The message as last saved.
    const MessageRecord& message() const { return m_message; }

    QComboBox* type() const { return m_type; }
    QComboBox* contact() const { return m_contact; }
    QComboBox* contactCategory() const { return m_category; }
    QLineEdit* emailTo() const { return m_to; }
    QLineEdit* emailToName() const { return m_toName; }
    QLineEdit* cc() const { return m_cc; }
    QLineEdit* bcc() const { return m_bcc; }
    QLineEdit* subject() const { return m_subject; }
    QLineEdit* attachment() const { return m_attachment; }
    QPlainTextEdit* text() const { return m_text; }

    // Addresses the message to the contact chosen in the contact list.
    void contactChosen(int index);
    // Lets the user pick the file to attach.
    void chooseAttachment();
    // Saves the message; closes the form when saved.
    void accept() override;

private:
    void typeChosen();

    Runtime& m_runtime;
    MessageRecord m_message;
    std::vector<std::int32_t> m_contactIds; // the ClientID of each contact list entry
    QComboBox* m_type = nullptr;
    QComboBox* m_contact = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_toName = nullptr;
    QLineEdit* m_cc = nullptr;
    QLineEdit* m_bcc = nullptr;
    QLineEdit* m_subject = nullptr;
    QLineEdit* m_attachment = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

} // namespace vt
