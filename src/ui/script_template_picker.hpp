#pragma once
// Picking a script template (BrowseScriptTemplates in select mode): the templates in
// description order or file-name order; Select (or a double click) picks the current one.

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace vt {

class Runtime;

// Lets the user pick a template over `parent`; its WIZ_ID, or nullopt when none was picked.
std::optional<std::int32_t> PickScriptTemplate(QWidget* parent, Runtime& runtime);

class ScriptTemplatePicker : public QDialog {
public:
    explicit ScriptTemplatePicker(Runtime& runtime, QWidget* parent = nullptr);

    QTreeWidget* rows() const { return m_rows; }
    QComboBox* order() const { return m_order; }
    // The WIZ_ID of the selected row, if any.
    std::optional<std::int32_t> selected() const;
    // Reads the templates again in the chosen order.
    void reload();

private:
    Runtime& m_runtime;
    QComboBox* m_order = nullptr;
    QTreeWidget* m_rows = nullptr;
    std::vector<std::int32_t> m_ids;
};

} // namespace vt
