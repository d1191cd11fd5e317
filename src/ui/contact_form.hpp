#pragma once
// The contact form: every field of a contact, its default number, its category (from the
// contact categories) and its notes, with its detail lines (label and value) in a table.

#include "store/contact_detail_record.hpp"
#include "store/contact_record.hpp"

#include <QDialog>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace vt {

class Runtime;

class ContactForm : public QDialog {
    Q_OBJECT

public:
    // The form on `contact` (a new one has no store position) of `runtime`'s data.
    ContactForm(Runtime& runtime, ContactRecord contact, QWidget* parent = nullptr);

    // The contact as last saved.
    const ContactRecord& contact() const { return m_contact; }
    // The editor of field `name` ("LastName", "Email" ...), or null.
    QLineEdit* field(const std::string& name) const;
    QComboBox* defaultContact() const { return m_default; }
    QComboBox* category() const { return m_category; }
    QPlainTextEdit* notes() const { return m_notes; }
    QTableWidget* details() const { return m_details; }

    // Adds an empty detail line and starts editing its label.
    void addDetail();
    // Removes the selected detail line.
    void removeDetail();
    // Saves the contact and its detail lines; closes the form when saved.
    void accept() override;

private:
    Runtime& m_runtime;
    ContactRecord m_contact;
    std::map<std::string, QLineEdit*> m_fields;
    QComboBox* m_default = nullptr;
    QComboBox* m_category = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QTableWidget* m_details = nullptr;
};

} // namespace vt
