// The script item editor's Condition pages: If Window..., If Time Elapsed..., If Value... and
// ...End If.

#include "script/script_actions.hpp"
#include "ui/pointer_watch_button.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_item_fields.hpp"
#include "ui/value_list_aid.hpp"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vt {

namespace a = script_actions;
namespace c = script_choices;
using namespace script_item_fields;

// Adds the four Condition-tab pages. Each block first calls addPage, which appends a Page, so
// m_pages.back() is that block's entry while its load, store and missing are set; the reference is
// used only before the next addPage, whose push_back may move the vector's elements.
void ScriptItemEditor::buildConditionPages() {
    // If Window...: a window that exists or does not.
    {
        auto* page = addPage(std::string(a::kIfWindow), kCondition);
        auto* title = lineEdit(page, "ifWindowTitle");
        auto* containing = lineEdit(page, "ifWindowContaining");
        // Order matters: load maps a stored text to an index, 0 for the first entry and 1 for the
        // second.
        const std::array existences{c::kExists, c::kDoesNotExist};
        auto* existence = choice(page, "existence", existences);
        auto* aids = namedWindowAids(page, title, containing, NamedWindowAids::Watch::Offered);
        auto* form = new QFormLayout(page);
        form->addRow("Window t&itle:", title);
        form->addRow("&Containing:", aids->containingRow());
        form->addRow("&Window:", existence);
        form->addRow(aids->watchButton());
        form->addRow(aids->pointerText());
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            title->setText(qtText(r.WindowTitleToCheckFor));
            containing->setText(qtText(r.FocusOnWindow));
            // Any stored text containing "exists" in any letter case picks index 0, any other text
            // index 1; for example "EXISTS" is lower-cased to "exists" and matches.
            existence->setCurrentIndex(containsLower(r.WindowExistance, "exists") ? 0 : 1);
        };
        p.store = [=](ScriptingRecord& r) {
            r.WindowTitleToCheckFor = utf8(title->text());
            r.FocusOnWindow = utf8(containing->text());
            r.WindowExistance = utf8(existence->currentText());
        };
        // Only the title is required; an empty Containing field passes.
        p.missing = [title] { return requireText(title, "Window title"); };
    }
    // If Time Elapsed...: more or less than some seconds since the script started.
    {
        auto* page = addPage(std::string(a::kIfTimeElapsed), kCondition);
        const std::array comparisons{c::kGreaterThan, c::kLessThan};
        auto* comparison = choice(page, "elapsedComparison", comparisons);
        auto* elapsed = seconds(page, "elapsedSeconds");
        auto* form = new QFormLayout(page);
        form->addRow("&Time elapsed is:", comparison);
        form->addRow("&Seconds:", elapsed);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            // "greater" anywhere in the stored text, in any letter case, selects index 0; anything
            // else selects index 1.
            comparison->setCurrentIndex(containsLower(r.IfTimeElapsed, "greater") ? 0 : 1);
            // The spin box range is 0 up to the int32 maximum, so QSpinBox clamps a negative
            // stored count to 0.
            elapsed->setValue(r.TimeElapsed);
        };
        p.store = [=](ScriptingRecord& r) {
            r.IfTimeElapsed = utf8(comparison->currentText());
            r.TimeElapsed = elapsed->value();
        };
    }
    // If Value...: a value compared with a text.
    {
        auto* page = addPage(std::string(a::kIfValue), kCondition);
        auto* name = choice(page, "ifValueName", EditorValueNames());
        // Editable, so a value name outside the offered list can be typed and is kept as text.
        name->setEditable(true);
        auto* operation = choice(page, "valueOperator", ValueOperators());
        auto* compareTo = lineEdit(page, "compareTo");
        auto* form = new QFormLayout(page);
        form->addRow("Value &name:", name);
        form->addRow("&Operator:", operation);
        form->addRow("&Compare to:", compareTo);
        form->addRow(new ValueListAid(*compareTo, ValueListAid::Clipboard::Offered, page));
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            // This action reuses record fields: Command holds the value name,
            // WindowTitleToCheckFor the operator and WaitForWindow the text compared to; store
            // writes the same three.
            name->setCurrentText(qtText(r.Command));
            // The operator list is not editable, so a stored operator not among ValueOperators()
            // leaves the selection where it was.
            operation->setCurrentText(qtText(r.WindowTitleToCheckFor));
            compareTo->setText(qtText(r.WaitForWindow));
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = utf8(name->currentText());
            r.WindowTitleToCheckFor = utf8(operation->currentText());
            r.WaitForWindow = utf8(compareTo->text());
        };
        // Blank or space-only names are refused; the check is written out here because requireText
        // takes only a QLineEdit.
        p.missing = [name]() -> std::optional<std::string> {
            if (name->currentText().trimmed().isEmpty()) {
                return std::string("Value name");
            }
            return std::nullopt;
        };
    }
    // ...End If.
    {
        // End If has no fields: load and store do nothing, and missing keeps addPage's default,
        // which reports nothing.
        auto* page = addPage(std::string(a::kEndIf), kCondition);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(qtText(script_item_texts::kNothingRequired), page));
        auto& p = m_pages.back();
        p.load = [](const ScriptingRecord&) {};
        p.store = [](ScriptingRecord&) {};
    }
}

} // namespace vt
