// The script item editor's Other pages: File Actions, Set Value and the other actions.

#include "script/ftp_credentials.hpp"
#include "script/script_actions.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_item_fields.hpp"
#include "ui/value_list_aid.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace vt {

namespace a = script_actions;
namespace c = script_choices;
using namespace script_item_fields;

namespace {

// The labels of the File Actions parameters by sub-action.
struct FileActionLabels {
    // Label of the first parameter row, which stays shown.
    const char* first;
    // Label of the second row, or nullptr when the sub-action takes one parameter and the row is
    // hidden.
    const char* second;
};

// Kinds not listed get From and To; for example "FTP Upload" yields "&Local file:" and "&Upload
// to:".
FileActionLabels labelsOf(const std::string& kind) {
    if (kind == "Delete" || kind == "Recycle" || kind == "Get File Date" ||
        kind == "Get File Time" || kind == "Get File Size" || kind == "If File Exists") {
        return {"&File:", nullptr};
    }
    if (kind == "Make Directory" || kind == "Remove Directory") {
        return {"&Directory:", nullptr};
    }
    if (kind == "Log Windows") {
        return {"To &File:", nullptr};
    }
    if (kind == "FTP Upload") {
        return {"&Local file:", "&Upload to:"};
    }
    if (kind == "FTP Download") {
        return {"&Path/Filename:", "&Save As:"};
    }
    if (kind == "HTTP Download") {
        return {"&URL:", "&Save As:"};
    }
    return {"&From:", "&To:"};
}

// A label as a message names it: without the mnemonic and the colon.
std::string promptOf(const char* label) {
    // For example "&Local file:" becomes "Local file".
    std::string prompt;
    for (const char* at = label; *at != '\0'; ++at) {
        if (*at != '&' && *at != ':') {
            prompt += *at;
        }
    }
    return prompt;
}

// Only these two kinds show the FTP host and account rows.
bool isFtp(const std::string& kind) {
    return kind == "FTP Upload" || kind == "FTP Download";
}

} // namespace

void ScriptItemEditor::buildOtherPages() {
    // File Actions: the sub-action, its parameters, and the FTP host and account.
    {
        // File Actions reuses record fields: DDEType holds the sub-action, Command and Path the
        // two parameters, DDEApplicationName the host and DDEApplicationTopic the joined user and
        // password.
        auto* page = addPage(std::string(a::kFileActions), kOther);
        auto* kind = choice(page, "fileAction", FileActionKinds());
        auto* first = lineEdit(page, "parameter1");
        auto* second = lineEdit(page, "parameter2");
        auto* host = lineEdit(page, "ftpHost");
        auto* user = lineEdit(page, "ftpUser", static_cast<int>(kFtpUserWidth));
        auto* password = lineEdit(page, "ftpPassword", static_cast<int>(kFtpPasswordWidth));
        password->setEchoMode(QLineEdit::Password);
        auto* form = new QFormLayout(page);
        form->addRow("&Sub-action:", kind);
        form->addRow("&From:", first);
        form->addRow("&To:", second);
        form->addRow("FTP &Host:", host);
        form->addRow("&User Name:", user);
        form->addRow("&Password:", password);
        // Relabels the rows for the current sub-action; the casts hold because addRow with a text
        // label makes a QLabel for that row.
        auto relabel = [=] {
            const auto current = utf8(kind->currentText());
            const auto labels = labelsOf(current);
            static_cast<QLabel*>(form->labelForField(first))->setText(labels.first);
            form->setRowVisible(second, labels.second != nullptr);
            if (labels.second != nullptr) {
                static_cast<QLabel*>(form->labelForField(second))->setText(labels.second);
            }
            for (QWidget* ftp : {static_cast<QWidget*>(host), static_cast<QWidget*>(user),
                                 static_cast<QWidget*>(password)}) {
                // Host, user and password rows show only for FTP Upload and FTP Download, so HTTP
                // Download hides them.
                form->setRowVisible(ftp, isFtp(current));
            }
        };
        connect(kind, &QComboBox::currentTextChanged, page, relabel);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            kind->setCurrentText(qtText(r.DDEType));
            first->setText(qtText(r.Command));
            second->setText(qtText(r.Path));
            host->setText(qtText(r.DDEApplicationName));
            const auto credentials = SplitFtpCredentials(r.DDEApplicationTopic);
            user->setText(qtText(credentials.user));
            password->setText(qtText(credentials.password));
            // Called directly because setCurrentText emits no change when the text is already
            // shown, which would leave the labels stale.
            relabel();
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEType = utf8(kind->currentText());
            r.Command = utf8(first->text());
            // A one-parameter sub-action stores no second parameter, so text left in the hidden
            // row is dropped.
            r.Path = FileActionHasOneParameter(r.DDEType) ? std::string() : utf8(second->text());
            r.DDEApplicationName = utf8(host->text());
            r.DDEApplicationTopic =
                JoinFtpCredentials({utf8(user->text()), utf8(password->text())});
        };
        p.missing = [=] {
            // The prompt follows the current first label, e.g. "Make Directory" gives "Directory";
            // the temporary string lives until requireText has copied it.
            return requireText(first, promptOf(labelsOf(utf8(kind->currentText())).first).c_str());
        };
    }
    // Set Value: a value set, taken from an INI file or written to one.
    {
        auto* page = addPage(std::string(a::kSetValue), kOther);
        auto* kind = choice(page, "setValueKind", SetValueKinds());
        auto* name = lineEdit(page, "setValueName");
        auto* reserved = choice(page, "reservedName", EditorValueNames());
        // CLIPBOARD is offered after the editor's value names.
        reserved->addItem("CLIPBOARD");
        auto* value = lineEdit(page, "setValueValue");
        auto* iniFile = lineEdit(page, "iniFile", kIniFileWidth);
        auto* iniSection = lineEdit(page, "iniSection");
        auto* form = new QFormLayout(page);
        form->addRow("&Set:", kind);
        form->addRow("Value &name:", name);
        form->addRow("&Reserved value:", reserved);
        form->addRow("&Value:", value);
        form->addRow(new ValueListAid(*value, ValueListAid::Clipboard::Offered, page));
        form->addRow("&INI file:", iniFile);
        form->addRow("INI s&ection:", iniSection);
        // Reserved value swaps the name row for the reserved list; the two INI kinds also show the
        // file and section rows.
        auto arrange = [=] {
            const auto current = utf8(kind->currentText());
            const bool isReserved = current == c::kSetReservedValue;
            const bool ini = current == c::kSetValueFromIni || current == c::kSetIniFromValue;
            form->setRowVisible(name, !isReserved);
            form->setRowVisible(reserved, isReserved);
            form->setRowVisible(iniFile, ini);
            form->setRowVisible(iniSection, ini);
        };
        connect(kind, &QComboBox::currentTextChanged, page, arrange);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            kind->setCurrentText(qtText(r.DDEType));
            // Both name fields load from Path; store keeps the one the kind shows.
            name->setText(qtText(r.Path));
            reserved->setCurrentText(qtText(r.Path));
            value->setText(qtText(r.Command));
            iniFile->setText(qtText(r.DDEApplicationName));
            iniSection->setText(qtText(r.DDEApplicationTopic));
            // Called directly for the same reason as relabel above.
            arrange();
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEType = utf8(kind->currentText());
            r.Path = r.DDEType == c::kSetReservedValue ? utf8(reserved->currentText())
                                                       : utf8(name->text());
            r.Command = utf8(value->text());
            r.DDEApplicationName = utf8(iniFile->text());
            r.DDEApplicationTopic = utf8(iniSection->text());
        };
        p.missing = [=]() -> std::optional<std::string> {
            // A reserved value comes from the list, which holds at least CLIPBOARD, so nothing is
            // required.
            if (utf8(kind->currentText()) == c::kSetReservedValue) {
                return std::nullopt;
            }
            return requireText(name, "Value name");
        };
    }
    // Other: Exit Script and names outside the catalogue.
    {
        auto* page = addPage(std::string(a::kOther), kOther);
        auto* name = choice(page, "otherName", OtherActionNames());
        // Editable so names outside OtherActionNames() can be typed.
        name->setEditable(true);
        auto* form = new QFormLayout(page);
        form->addRow("&Action name:", name);
        form->addRow(new QLabel(qtText(script_item_texts::kNothingRequired), page));
        auto& p = m_pages.back();
        // Loads from m_form, not from the record, and only when the item shows Other, so any other
        // item leaves the list at its first entry.
        p.load = [=, this](const ScriptingRecord&) {
            if (m_form.shownAction == a::kOther) {
                name->setCurrentText(qtText(m_form.otherName));
            }
        };
        // Writes m_form.otherName directly and leaves the record alone; accept copies the name
        // into the form it saves.
        p.store = [=, this](ScriptingRecord&) { m_form.otherName = utf8(name->currentText()); };
    }
}

} // namespace vt
