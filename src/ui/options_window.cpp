/*
 * Builds the Options dialog from kOptionsFields, joining each field to its kSettingsTable row by
 * key. The row's member pointer, held in a variant, chooses the editor widget through std::visit.
 * m_editors maps each key to its widget. fill copies a Settings into the widgets, and edited
 * copies them back onto a copy of the current settings. accept hands the result, with the typed
 * password pair, to SaveOptions and closes only when that reports Saved.
 */
#include "ui/options_window.hpp"

#include "app/options_fields.hpp"
#include "app/options_save.hpp"
#include "app/runtime.hpp"
#include "app/runtime_services.hpp"
#include "mail/test_message.hpp"
#include "store/settings_date_formats.hpp"
#include "store/settings_table.hpp"
#include "ui/qt_text.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>
#include <type_traits>

namespace vt {

namespace {

// A linear search of the settings table; it returns null when no row has the key.
const SettingRow* rowFor(std::string_view key) {
    for (const auto& row : kSettingsTable) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// DateFormat gets a combo box whose item data is the format code. Every other field gets its
// widget from its member's type: a check box for bool, a line edit for string (limited to
// row.width when that is positive), and a spin box otherwise.
QWidget* makeEditor(const OptionsField& field, const SettingRow& row) {
    if (field.key == "DateFormat") {
        auto* box = new QComboBox;
        for (const auto& choice : kDateFormatChoices) {
            box->addItem(qtText(choice.caption), qtText(choice.code));
        }
        return box;
    }
    return std::visit(
        [&](auto member) -> QWidget* {
            using Value = std::remove_reference_t<decltype(Settings{}.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                return new QCheckBox(qtText(field.label));
            } else if constexpr (std::is_same_v<Value, std::string>) {
                auto* box = new QLineEdit;
                if (row.width > 0) {
                    box->setMaxLength(static_cast<int>(row.width));
                }
                if (field.key == "MAPIPassword") {
                    box->setEchoMode(QLineEdit::Password);
                }
                return box;
            } else {
                auto* box = new QSpinBox;
                // The full 0 to 255 range of the byte type means every value the spin box gives
                // fits back into the member.
                if constexpr (std::is_same_v<Value, std::uint8_t>) {
                    box->setRange(0, 255);
                } else {
                    // Only the history's expiry has a meaning below 0 (-1: remove at once).
                    box->setRange(field.key == "HistoryExpires" ? -1 : 0, INT_MAX);
                }
                if (!field.unit.empty()) {
                    box->setSuffix(QStringLiteral(" ") + qtText(field.unit));
                }
                return box;
            }
        },
        row.member);
}

} // namespace

OptionsWindow::OptionsWindow(Runtime& runtime, std::function<void()> onSaved, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_onSaved(std::move(onSaved)) {
    setWindowTitle(qtText(kOptionsTitle));
    auto* tabs = new QTabWidget(this);
    buildTabs(*tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    fill(runtime.settings());
}

void OptionsWindow::buildTabs(QTabWidget& tabs) {
    std::map<OptionsTab, QFormLayout*> forms;
    // A tab is created the first time a field, or the Mail or Security block below, asks for it,
    // so tabs appear in the order they are first used.
    const auto formFor = [&](OptionsTab tab) {
        auto& form = forms[tab];
        if (!form) {
            auto* page = new QWidget;
            form = new QFormLayout(page);
            tabs.addTab(page, qtText(kOptionsTabCaptions[static_cast<std::size_t>(tab)]));
        }
        return form;
    };
    for (const auto& field : kOptionsFields) {
        const SettingRow* row = rowFor(field.key);
        // A field with no settings row gets no editor, so fill and edited never see it.
        if (!row) {
            continue;
        }
        QWidget* editor = makeEditor(field, *row);
        editor->setObjectName(qtText(field.key));
        m_editors.emplace(std::string(field.key), editor);
        QFormLayout* form = formFor(field.tab);
        // A check box carries its own text, so it takes a whole row and gets no separate label.
        if (qobject_cast<QCheckBox*>(editor)) {
            form->addRow(editor);
        } else {
            form->addRow(qtText(field.label), editor);
        }
        if (!field.note.empty()) {
            auto* note = new QLabel(qtText(field.note));
            note->setTextFormat(Qt::PlainText);
            form->addRow(QString(), note);
        }
    }

    QFormLayout* mail = formFor(OptionsTab::Mail);
    auto* testSettings = new QPushButton(qtText(kTestSettingsLabel));
    testSettings->setObjectName(QStringLiteral("testSettings"));
    // The test uses the settings as typed, before they are saved.
    connect(testSettings, &QPushButton::clicked, this, [this] {
        MailServices services = MailOf(m_runtime);
        // Sending the test does not save the settings.
        SendTestMessage(services, edited());
    });
    mail->addRow(testSettings);

    QFormLayout* security = formFor(OptionsTab::Security);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("password"));
    m_confirmation = new QLineEdit;
    m_confirmation->setObjectName(QStringLiteral("confirmation"));
    for (QLineEdit* box : {m_password, m_confirmation}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(32);
    }
    security->addRow(qtText(kPasswordLabel), m_password);
    security->addRow(qtText(kPasswordConfirmLabel), m_confirmation);
    security->addRow(QString(), new QLabel(qtText(kPasswordKeptNote)));
}

QWidget* OptionsWindow::editorFor(std::string_view key) const {
    const auto found = m_editors.find(key);
    return found == m_editors.end() ? nullptr : found->second;
}

void OptionsWindow::fill(const Settings& settings) {
    // Every key in m_editors was added only when rowFor found its row, so row is never null here.
    for (const auto& [key, editor] : m_editors) {
        const SettingRow* row = rowFor(key);
        // DateFormat is the only field with a combo box, so the combo always stands for that
        // setting.
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString code = QString::fromStdString(settings.DateFormat);
            int index = combo->findData(code);
            // Example: if the stored code is not among kDateFormatChoices, findData returns -1.
            // The code is then appended as both caption and data and selected, so edited writes it
            // back unchanged.
            if (index < 0) {
                // A code the window does not offer is shown as itself.
                combo->addItem(code, code);
                index = combo->count() - 1;
            }
            combo->setCurrentIndex(index);
            continue;
        }
        std::visit(
            [&](auto member) {
                const auto& value = settings.*member;
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    static_cast<QCheckBox*>(editor)->setChecked(value);
                } else if constexpr (std::is_same_v<Value, std::string>) {
                    static_cast<QLineEdit*>(editor)->setText(QString::fromStdString(value));
                } else {
                    static_cast<QSpinBox*>(editor)->setValue(static_cast<int>(value));
                }
            },
            row->member);
    }
}

Settings OptionsWindow::edited() const {
    // Starting from the current settings keeps the value of every setting that has no editor.
    Settings settings = m_runtime.settings();
    for (const auto& [key, editor] : m_editors) {
        const SettingRow* row = rowFor(key);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            settings.DateFormat = combo->currentData().toString().toStdString();
            continue;
        }
        std::visit(
            [&](auto member) {
                auto& value = settings.*member;
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    value = static_cast<QCheckBox*>(editor)->isChecked();
                } else if constexpr (std::is_same_v<Value, std::string>) {
                    value = static_cast<QLineEdit*>(editor)->text().toStdString();
                } else {
                    // The spin box ranges set in makeEditor keep the value within the byte type
                    // where the member is one.
                    value = static_cast<Value>(static_cast<QSpinBox*>(editor)->value());
                }
            },
            row->member);
    }
    return settings;
}

void OptionsWindow::accept() {
    // The password pair is passed exactly as typed; SaveOptions decides what it means.
    const PasswordChange password{m_password->text().toStdString(),
                                  m_confirmation->text().toStdString()};
    // On any outcome other than Saved, the dialog stays open with all edits, the password boxes
    // included, as typed.
    if (SaveOptions(m_runtime, edited(), password) != OptionsOutcome::Saved) {
        return;
    }
    // The password boxes are cleared only after a successful save, so the typed password does not
    // stay in them.
    m_password->clear();
    m_confirmation->clear();
    // onSaved may be empty, in which case nothing runs.
    if (m_onSaved) {
        m_onSaved();
    }
    QDialog::accept();
}

} // namespace vt
