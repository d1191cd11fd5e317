#pragma once
// The script templates (BrowseScriptTemplates): listed in description order or file-name order;
// inserted, changed and deleted through the template form, and copied with their items
// ("Copy", enabled while the list holds a template). In select mode "Select" (or a double
// click) picks the current one.

#include "store/script_template_record.hpp"

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace vt {

class Runtime;

// Lets the user pick a template over `parent`; its WIZ_ID, or nullopt when none was picked.
std::optional<std::int32_t> PickScriptTemplate(QWidget* parent, Runtime& runtime);

// Opens the template list over `parent` and returns when it is closed.
void BrowseScriptTemplates(QWidget* parent, Runtime& runtime);

class ScriptTemplateList : public QDialog {
public:
    enum class Mode { Browse, Select };

    ScriptTemplateList(Runtime& runtime, Mode mode, QWidget* parent = nullptr);

    QTreeWidget* rows() const { return m_rows; }
    QComboBox* order() const { return m_order; }
    QPushButton* copyButton() const { return m_copy; }
    // The WIZ_ID of the selected row, if any.
    std::optional<std::int32_t> selected() const;
    // Selects the row of template `id`.
    void select(std::int32_t id);
    // Reads the templates again in the chosen order, keeping `id` selected (0: the first).
    void reload(std::int32_t id = 0);

    // The list's commands, as its buttons run them.
    void insertTemplate();
    void changeTemplate();
    void deleteTemplate();
    // "Copy": a new template, whose form starts from the selected one's description and file
    // name, and which takes the selected one's items when it is saved.
    void copyTemplate();

private:
    std::optional<ScriptTemplateRecord> selectedRecord() const;

    Runtime& m_runtime;
    QComboBox* m_order = nullptr;
    QTreeWidget* m_rows = nullptr;
    QPushButton* m_copy = nullptr;
    std::vector<ScriptTemplateRecord> m_templates;
};

} // namespace vt
