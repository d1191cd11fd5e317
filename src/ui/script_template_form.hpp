#pragma once
// One script template (UpdateScriptTemplates): its description (required) and file name, and its
// items, edited as text, exported, imported and cleared. A new template is written the first
// time its items are touched, so they have a template to belong to; Cancel then takes it back.

#include "store/script_template_record.hpp"

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QTreeWidget;

namespace vt {

class Runtime;

class ScriptTemplateForm : public QDialog {
public:
    // The form of `entry` (RowId 0: a new template); `copyFrom` names the template whose items a
    // new template takes when it is first written (0: none).
    ScriptTemplateForm(Runtime& runtime, ScriptTemplateRecord entry, std::int32_t copyFrom,
                       QWidget* parent = nullptr);

    QLineEdit* description() const { return m_description; }
    QLineEdit* fileName() const { return m_fileName; }
    QTreeWidget* items() const { return m_items; }
    // The template as last written (WIZ_ID set once it is).
    const ScriptTemplateRecord& record() const { return m_record; }

    // The form's commands, as its buttons run them.
    void editItemsAsText();
    void exportItems();
    void importItems();
    void clearItems();
    void chooseFile();

    void accept() override;
    void reject() override;

private:
    // Writes the template when it has not been written yet; returns whether it now exists.
    bool ensureWritten();
    bool write();
    void reloadItems();

    Runtime& m_runtime;
    ScriptTemplateRecord m_record;
    std::int32_t m_copyFrom;
    bool m_writtenHere = false; // a new template written by this form
    QLineEdit* m_description = nullptr;
    QLineEdit* m_fileName = nullptr;
    QTreeWidget* m_items = nullptr;
};

} // namespace vt
