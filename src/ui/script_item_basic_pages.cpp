// The script item editor's Basic pages: Send Keys, Set Focus, Wait and Display Message.

#include "script/pointer_watch.hpp"
#include "script/script_actions.hpp"
#include "ui/key_code_builder.hpp"
#include "ui/pointer_watch_button.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_item_fields.hpp"
#include "ui/value_list_aid.hpp"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace vt {

namespace a = script_actions;
namespace c = script_choices;
using namespace script_item_fields;

// Adds the four Basic pages. Each page's load, store and missing hooks go on the last entry of
// m_pages, so they must be set before the next addPage.
void ScriptItemEditor::buildBasicPages() {
    // Send Keys: the keystrokes with the key-code builder and the value list.
    {
        auto* page = addPage(std::string(a::kSendKeys), kBasic);
        auto* keys = lineEdit(page, "keystrokes");
        auto* form = new QFormLayout(page);
        form->addRow("&Keystrokes:", keys);
        form->addRow(new KeyCodeBuilder(*keys, page));
        form->addRow(new ValueListAid(*keys, ValueListAid::Clipboard::Offered, page));
        // Watching ends with a click where the pointer was, added to the keystrokes.
        form->addRow(new PointerWatchButton(
            desktopWindows(), {},
            [keys](const PointerTarget& target) {
                // Appended rather than replaced, so each watch adds another click after the
                // keystrokes already typed.
                keys->setText(keys->text() + qtText(ClickKeystrokes(target.position)));
            },
            page));
        auto& p = m_pages.back();
        p.load = [keys](const ScriptingRecord& r) { keys->setText(qtText(r.Keystrokes)); };
        // The record holds UTF-8; utf8 and qtText convert at each store and load.
        p.store = [keys](ScriptingRecord& r) { r.Keystrokes = utf8(keys->text()); };
        p.missing = [keys] { return requireText(keys, "Keystrokes"); };
    }
    // Set Focus: the window and the text it must contain.
    {
        auto* page = addPage(std::string(a::kSetFocus), kBasic);
        auto* title = lineEdit(page, "focusTitle");
        auto* containing = lineEdit(page, "focusContaining");
        // The aids offer the pointer watch here, and the form shows its button and pointer text;
        // the Wait page has neither.
        auto* aids = namedWindowAids(page, title, containing, NamedWindowAids::Watch::Offered);
        auto* form = new QFormLayout(page);
        form->addRow("&Window title:", title);
        form->addRow("&Containing:", aids->containingRow());
        form->addRow(aids->watchButton());
        form->addRow(aids->pointerText());
        auto& p = m_pages.back();
        // Set Focus keeps the window title in FocusOnWindow and the containing text in
        // WaitForWindow.
        p.load = [=](const ScriptingRecord& r) {
            title->setText(qtText(r.FocusOnWindow));
            containing->setText(qtText(r.WaitForWindow));
        };
        p.store = [=](ScriptingRecord& r) {
            r.FocusOnWindow = utf8(title->text());
            r.WaitForWindow = utf8(containing->text());
        };
        // Only the title is required; the containing text may be blank.
        p.missing = [title] { return requireText(title, "Window title"); };
    }
    // Wait: seconds, a window, and how the two combine.
    {
        auto* page = addPage(std::string(a::kWait), kBasic);
        auto* wait = seconds(page, "waitSeconds");
        auto* title = lineEdit(page, "waitTitle");
        auto* containing = lineEdit(page, "waitContaining");
        // Either is index 0 and Both is index 1, which load relies on.
        const std::array conditions{c::kEither, c::kBoth};
        auto* condition = choice(page, "waitCondition", conditions);
        auto* aids = namedWindowAids(page, title, containing, NamedWindowAids::Watch::None);
        auto* form = new QFormLayout(page);
        form->addRow("&Seconds to wait:", wait);
        form->addRow("Window &title:", title);
        form->addRow("&Containing:", aids->containingRow());
        form->addRow("C&ondition:", condition);
        // Wait sets no missing hook, unlike the other three pages.
        auto& p = m_pages.back();
        // Wait keeps the title in WaitForWindow and the containing text in FocusOnWindow, the
        // reverse of Set Focus.
        p.load = [=](const ScriptingRecord& r) {
            wait->setValue(r.SecondsToWait);
            title->setText(qtText(r.WaitForWindow));
            containing->setText(qtText(r.FocusOnWindow));
            // Condition text in which containsLower finds "both" loads as Both; anything else,
            // blank included, loads as Either.
            condition->setCurrentIndex(containsLower(r.DDEApplicationName, "both") ? 1 : 0);
        };
        p.store = [=](ScriptingRecord& r) {
            r.SecondsToWait = wait->value();
            r.WaitForWindow = utf8(title->text());
            r.FocusOnWindow = utf8(containing->text());
            // The choice's own text is stored, and load reads it back through the "both" test.
            r.DDEApplicationName = utf8(condition->currentText());
        };
    }
    // Display Message: title, message, the dialog flag and its buttons.
    {
        auto* page = addPage(std::string(a::kDisplayMessage), kBasic);
        auto* title = lineEdit(page, "messageTitle", kMessageWidth);
        auto* text = lineEdit(page, "messageText", kMessageWidth);
        auto* dialog = new QCheckBox("Use Windows Message Dialog", page);
        dialog->setObjectName("useDialog");
        auto* buttons = lineEdit(page, "messageButtons");
        auto* form = new QFormLayout(page);
        form->addRow("&Title:", title);
        form->addRow("&Message:", text);
        form->addRow(dialog);
        form->addRow("&Buttons:", buttons);
        auto& p = m_pages.back();
        // Display Message reuses record fields: the title goes in DDEApplicationTopic, the message
        // in DDEApplicationName, the buttons in FocusOnWindow, and the dialog flag in
        // SecondsToWait.
        p.load = [=](const ScriptingRecord& r) {
            title->setText(qtText(r.DDEApplicationTopic));
            text->setText(qtText(r.DDEApplicationName));
            // Any nonzero value checks the box, and store writes it back as 1, so a loaded 5 is
            // saved as 1.
            dialog->setChecked(r.SecondsToWait != 0);
            buttons->setText(qtText(r.FocusOnWindow));
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEApplicationTopic = utf8(title->text());
            r.DDEApplicationName = utf8(text->text());
            r.SecondsToWait = dialog->isChecked() ? 1 : 0;
            r.FocusOnWindow = utf8(buttons->text());
        };
        // Only the message is required; the title and buttons may be blank.
        p.missing = [text] { return requireText(text, "Message"); };
    }
}

} // namespace vt
