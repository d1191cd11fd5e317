#include "ui/script_item_editor.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "script/ftp_credentials.hpp"
#include "script/script_actions.hpp"
#include "script/script_items.hpp"
#include "script/start_program_options.hpp"
#include "store/message_record.hpp"
#include "store/table.hpp"
#include "ui/key_code_builder.hpp"
#include "ui/start_program_advanced.hpp"
#include "ui/value_list_aid.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <limits>
#include <map>
#include <memory>

namespace vt {
namespace {

namespace a = script_actions;
namespace c = script_choices;

enum Tab { kBasic, kCondition, kProgram, kOther, kInternet, kComment, kDde };
constexpr std::array kTabNames{"Basic",    "Condition", "Program", "Other",
                               "Internet", "Comment",   "DDE"};

// Widths of the fields the editor limits (in characters, as the form takes them).
constexpr int kFieldWidth = 255;
constexpr int kMessageWidth = 80;
constexpr int kIniFileWidth = 128;
constexpr int kLinkItemWidth = 80;

QString qs(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
std::string str(const QString& text) {
    return text.toStdString();
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int width = kFieldWidth) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(width);
    return edit;
}

QComboBox* choice(QWidget* parent, const char* name, std::span<const std::string_view> items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto item : items) {
        box->addItem(qs(item));
    }
    return box;
}

QSpinBox* seconds(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, std::numeric_limits<std::int32_t>::max());
    return box;
}

QPushButton* disabledWatch(QWidget* parent) {
    // Capturing the pointer needs the X11 window layer; the button waits for it.
    auto* watch = new QPushButton("Wa&tch", parent);
    watch->setObjectName("watch");
    watch->setEnabled(false);
    return watch;
}

std::optional<std::string> requireText(const QLineEdit* edit, const char* prompt) {
    if (edit->text().trimmed().isEmpty()) {
        return std::string(prompt);
    }
    return std::nullopt;
}

bool containsLower(const std::string& text, std::string_view part) {
    std::string lowered = text;
    for (auto& ch : lowered) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return lowered.find(part) != std::string::npos;
}

// The labels of the File Actions parameters by sub-action.
struct FileActionLabels {
    const char* first;
    const char* second;
};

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
    std::string prompt;
    for (const char* at = label; *at != '\0'; ++at) {
        if (*at != '&' && *at != ':') {
            prompt += *at;
        }
    }
    return prompt;
}

bool isFtp(const std::string& kind) {
    return kind == "FTP Upload" || kind == "FTP Download";
}

} // namespace

ScriptItemEditor::ScriptItemEditor(Runtime& runtime, const ScriptingRecord& item, Mode mode,
                                   QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_mode(mode)
    , m_form(ShowScriptItem(item)) {
    setWindowTitle(mode == Mode::Insert ? "New Script Item" : "Change Script Item");

    m_action = new QComboBox(this);
    m_action->setObjectName("action");
    for (const auto action : EditorActions()) {
        m_action->addItem(qs(action));
    }
    const bool dde = m_form.shownAction == a::kDde || m_form.shownAction == a::kDdeLong;
    if (dde) {
        m_action->addItem(qs(m_form.shownAction));
    }

    m_tabs = new QTabWidget(this);
    for (const auto* name : kTabNames) {
        auto* stack = new QStackedWidget(m_tabs);
        m_tabs->addTab(stack, name);
    }
    m_tabs->setTabVisible(kDde, dde);
    buildPages();
    for (auto& page : m_pages) {
        page.load(m_form.item);
    }

    auto* top = new QFormLayout;
    top->addRow("&Action:", m_action);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptItemEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    connect(m_action, &QComboBox::currentTextChanged, this, [this] { actionChanged(); });
    m_action->setCurrentText(qs(m_form.shownAction));
    actionChanged();
}

std::string ScriptItemEditor::shownAction() const {
    return str(m_action->currentText());
}

void ScriptItemEditor::showAction(const std::string& action) {
    m_action->setCurrentText(qs(action));
}

QWidget* ScriptItemEditor::addPage(const std::string& action, int tab) {
    auto* stack = static_cast<QStackedWidget*>(m_tabs->widget(tab));
    auto* page = new QWidget(stack);
    page->setObjectName(qs("page " + action));
    const int index = stack->addWidget(page);
    m_pages.push_back(Page{action, tab, index, {}, {}, [] { return std::nullopt; }});
    return page;
}

ScriptItemEditor::Page* ScriptItemEditor::pageOf(const std::string& action) {
    for (auto& page : m_pages) {
        if (page.action == action) {
            return &page;
        }
    }
    return nullptr;
}

void ScriptItemEditor::actionChanged() {
    const auto* page = pageOf(shownAction());
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        m_tabs->setTabEnabled(tab, page != nullptr && page->tab == tab);
    }
    if (page != nullptr) {
        static_cast<QStackedWidget*>(m_tabs->widget(page->tab))->setCurrentIndex(page->page);
        m_tabs->setCurrentIndex(page->tab);
    }
}

void ScriptItemEditor::buildPages() {
    // Send Keys: the keystrokes with the key-code builder and the value list.
    {
        auto* page = addPage(std::string(a::kSendKeys), kBasic);
        auto* keys = lineEdit(page, "keystrokes");
        auto* form = new QFormLayout(page);
        form->addRow("&Keystrokes:", keys);
        form->addRow(new KeyCodeBuilder(*keys, page));
        form->addRow(new ValueListAid(*keys, ValueListAid::Clipboard::Offered, page));
        form->addRow(disabledWatch(page));
        auto& p = m_pages.back();
        p.load = [keys](const ScriptingRecord& r) { keys->setText(qs(r.Keystrokes)); };
        p.store = [keys](ScriptingRecord& r) { r.Keystrokes = str(keys->text()); };
        p.missing = [keys] { return requireText(keys, "Keystrokes"); };
    }
    // Set Focus: the window and the text it must contain.
    {
        auto* page = addPage(std::string(a::kSetFocus), kBasic);
        auto* title = lineEdit(page, "focusTitle");
        auto* containing = lineEdit(page, "focusContaining");
        auto* form = new QFormLayout(page);
        form->addRow("&Window title:", title);
        form->addRow("&Containing:", containing);
        form->addRow(disabledWatch(page));
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            title->setText(qs(r.FocusOnWindow));
            containing->setText(qs(r.WaitForWindow));
        };
        p.store = [=](ScriptingRecord& r) {
            r.FocusOnWindow = str(title->text());
            r.WaitForWindow = str(containing->text());
        };
        p.missing = [title] { return requireText(title, "Window title"); };
    }
    // Wait: seconds, a window, and how the two combine.
    {
        auto* page = addPage(std::string(a::kWait), kBasic);
        auto* wait = seconds(page, "waitSeconds");
        auto* title = lineEdit(page, "waitTitle");
        auto* containing = lineEdit(page, "waitContaining");
        const std::array conditions{c::kEither, c::kBoth};
        auto* condition = choice(page, "waitCondition", conditions);
        auto* form = new QFormLayout(page);
        form->addRow("&Seconds to wait:", wait);
        form->addRow("Window &title:", title);
        form->addRow("&Containing:", containing);
        form->addRow("C&ondition:", condition);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            wait->setValue(r.SecondsToWait);
            title->setText(qs(r.WaitForWindow));
            containing->setText(qs(r.FocusOnWindow));
            condition->setCurrentIndex(containsLower(r.DDEApplicationName, "both") ? 1 : 0);
        };
        p.store = [=](ScriptingRecord& r) {
            r.SecondsToWait = wait->value();
            r.WaitForWindow = str(title->text());
            r.FocusOnWindow = str(containing->text());
            r.DDEApplicationName = str(condition->currentText());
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
        p.load = [=](const ScriptingRecord& r) {
            title->setText(qs(r.DDEApplicationTopic));
            text->setText(qs(r.DDEApplicationName));
            dialog->setChecked(r.SecondsToWait != 0);
            buttons->setText(qs(r.FocusOnWindow));
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEApplicationTopic = str(title->text());
            r.DDEApplicationName = str(text->text());
            r.SecondsToWait = dialog->isChecked() ? 1 : 0;
            r.FocusOnWindow = str(buttons->text());
        };
        p.missing = [text] { return requireText(text, "Message"); };
    }
    // If Window...: a window that exists or does not.
    {
        auto* page = addPage(std::string(a::kIfWindow), kCondition);
        auto* title = lineEdit(page, "ifWindowTitle");
        auto* containing = lineEdit(page, "ifWindowContaining");
        const std::array existences{c::kExists, c::kDoesNotExist};
        auto* existence = choice(page, "existence", existences);
        auto* form = new QFormLayout(page);
        form->addRow("Window &title:", title);
        form->addRow("&Containing:", containing);
        form->addRow("&Window:", existence);
        form->addRow(disabledWatch(page));
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            title->setText(qs(r.WindowTitleToCheckFor));
            containing->setText(qs(r.FocusOnWindow));
            existence->setCurrentIndex(containsLower(r.WindowExistance, "exists") ? 0 : 1);
        };
        p.store = [=](ScriptingRecord& r) {
            r.WindowTitleToCheckFor = str(title->text());
            r.FocusOnWindow = str(containing->text());
            r.WindowExistance = str(existence->currentText());
        };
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
            comparison->setCurrentIndex(containsLower(r.IfTimeElapsed, "greater") ? 0 : 1);
            elapsed->setValue(r.TimeElapsed);
        };
        p.store = [=](ScriptingRecord& r) {
            r.IfTimeElapsed = str(comparison->currentText());
            r.TimeElapsed = elapsed->value();
        };
    }
    // If Value...: a value compared with a text.
    {
        auto* page = addPage(std::string(a::kIfValue), kCondition);
        auto* name = choice(page, "ifValueName", EditorValueNames());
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
            name->setCurrentText(qs(r.Command));
            operation->setCurrentText(qs(r.WindowTitleToCheckFor));
            compareTo->setText(qs(r.WaitForWindow));
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = str(name->currentText());
            r.WindowTitleToCheckFor = str(operation->currentText());
            r.WaitForWindow = str(compareTo->text());
        };
        p.missing = [name]() -> std::optional<std::string> {
            if (name->currentText().trimmed().isEmpty()) {
                return std::string("Value name");
            }
            return std::nullopt;
        };
    }
    // ...End If.
    {
        auto* page = addPage(std::string(a::kEndIf), kCondition);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(qs(script_item_texts::kNothingRequired), page));
        auto& p = m_pages.back();
        p.load = [](const ScriptingRecord&) {};
        p.store = [](ScriptingRecord&) {};
    }
    // Start Program: program, folder, waiting, and the Advanced window's options.
    {
        auto* page = addPage(std::string(a::kStartProgram), kProgram);
        auto* program = lineEdit(page, "program");
        auto* startIn = lineEdit(page, "startIn");
        auto* wait = new QCheckBox("Wait for program to finish before continuing script", page);
        wait->setObjectName("waitForProgram");
        auto* browse = new QPushButton("...", page);
        auto* folder = new QPushButton("...", page);
        auto* advanced = new QPushButton("&Advanced...", page);
        advanced->setObjectName("advanced");
        auto* programRow = new QHBoxLayout;
        programRow->addWidget(program);
        programRow->addWidget(browse);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(startIn);
        folderRow->addWidget(folder);
        auto* form = new QFormLayout(page);
        form->addRow("&Program:", programRow);
        form->addRow("&Start in:", folderRow);
        form->addRow(wait);
        form->addRow(advanced);
        // What the Advanced window edits, kept between its openings.
        auto advancedValues = std::make_shared<StartProgramAdvancedValues>();
        connect(browse, &QPushButton::clicked, page, [this, program] {
            if (auto file =
                    m_runtime.platform.dialogs.chooseOpenFile("Program", "", "All files (*)")) {
                program->setText(qs(*file));
            }
        });
        connect(folder, &QPushButton::clicked, page, [this, startIn] {
            if (auto chosen =
                    m_runtime.platform.dialogs.chooseFolder("Start in", str(startIn->text()))) {
                startIn->setText(qs(*chosen));
            }
        });
        connect(advanced, &QPushButton::clicked, page, [this, wait, advancedValues] {
            auto values = *advancedValues;
            auto options = StartProgramOptions::parse(values.options);
            options.waitForEnd = wait->isChecked();
            values.options = options.text();
            StartProgramAdvanced window(values, this);
            if (window.exec() == QDialog::Accepted) {
                *advancedValues = window.values();
                wait->setChecked(StartProgramOptions::parse(advancedValues->options).waitForEnd);
            }
        });
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            program->setText(qs(r.Command));
            startIn->setText(qs(r.Path));
            *advancedValues = {r.DDEApplicationName, r.TimeElapsed, r.DDEApplicationTopic};
            wait->setChecked(StartProgramOptions::parse(r.DDEApplicationName).waitForEnd);
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = str(program->text());
            r.Path = str(startIn->text());
            auto options = StartProgramOptions::parse(advancedValues->options);
            options.waitForEnd = wait->isChecked();
            r.DDEApplicationName = options.text();
            r.TimeElapsed = advancedValues->stopWaiting;
            r.DDEApplicationTopic = advancedValues->startType;
        };
        p.missing = [program] { return requireText(program, "Program"); };
    }
    // Close Program: a program or window, or the window with focus.
    {
        auto* page = addPage(std::string(a::kCloseProgram), kProgram);
        auto* command = lineEdit(page, "closeCommand");
        auto* containing = lineEdit(page, "closeContaining");
        auto* form = new QFormLayout(page);
        form->addRow("&Program or window title:", command);
        form->addRow("&Containing:", containing);
        form->addRow(new QLabel("Leave the program empty to close the window with focus.", page));
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            command->setText(qs(r.Command));
            containing->setText(qs(r.Path));
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = str(command->text());
            r.Path = str(containing->text());
        };
    }
    // Start Script: a script exchange file and how it joins the running script.
    {
        auto* page = addPage(std::string(a::kStartScript), kProgram);
        auto* file = lineEdit(page, "scriptFile");
        auto* browse = new QPushButton("...", page);
        auto* mode = choice(page, "startScriptMode", StartScriptModes());
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(file);
        fileRow->addWidget(browse);
        auto* form = new QFormLayout(page);
        form->addRow("&Script file:", fileRow);
        form->addRow("&Mode:", mode);
        connect(browse, &QPushButton::clicked, page, [this, file] {
            if (auto chosen = m_runtime.platform.dialogs.chooseOpenFile("Script file", "",
                                                                        "Script files (*.vts)")) {
                file->setText(qs(*chosen));
            }
        });
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            file->setText(qs(r.Command));
            mode->setCurrentText(qs(r.Path));
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = str(file->text());
            r.Path = str(mode->currentText());
        };
        p.missing = [file] { return requireText(file, "Script file"); };
    }
    // File Actions: the sub-action, its parameters, and the FTP host and account.
    {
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
        auto relabel = [=] {
            const auto current = str(kind->currentText());
            const auto labels = labelsOf(current);
            static_cast<QLabel*>(form->labelForField(first))->setText(labels.first);
            form->setRowVisible(second, labels.second != nullptr);
            if (labels.second != nullptr) {
                static_cast<QLabel*>(form->labelForField(second))->setText(labels.second);
            }
            for (QWidget* ftp : {static_cast<QWidget*>(host), static_cast<QWidget*>(user),
                                 static_cast<QWidget*>(password)}) {
                form->setRowVisible(ftp, isFtp(current));
            }
        };
        connect(kind, &QComboBox::currentTextChanged, page, relabel);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            kind->setCurrentText(qs(r.DDEType));
            first->setText(qs(r.Command));
            second->setText(qs(r.Path));
            host->setText(qs(r.DDEApplicationName));
            const auto credentials = SplitFtpCredentials(r.DDEApplicationTopic);
            user->setText(qs(credentials.user));
            password->setText(qs(credentials.password));
            relabel();
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEType = str(kind->currentText());
            r.Command = str(first->text());
            r.Path = FileActionHasOneParameter(r.DDEType) ? std::string() : str(second->text());
            r.DDEApplicationName = str(host->text());
            r.DDEApplicationTopic = JoinFtpCredentials({str(user->text()), str(password->text())});
        };
        p.missing = [=] {
            return requireText(first, promptOf(labelsOf(str(kind->currentText())).first).c_str());
        };
    }
    // Set Value: a value set, taken from an INI file or written to one.
    {
        auto* page = addPage(std::string(a::kSetValue), kOther);
        auto* kind = choice(page, "setValueKind", SetValueKinds());
        auto* name = lineEdit(page, "setValueName");
        auto* reserved = choice(page, "reservedName", EditorValueNames());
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
        auto arrange = [=] {
            const auto current = str(kind->currentText());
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
            kind->setCurrentText(qs(r.DDEType));
            name->setText(qs(r.Path));
            reserved->setCurrentText(qs(r.Path));
            value->setText(qs(r.Command));
            iniFile->setText(qs(r.DDEApplicationName));
            iniSection->setText(qs(r.DDEApplicationTopic));
            arrange();
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEType = str(kind->currentText());
            r.Path = r.DDEType == c::kSetReservedValue ? str(reserved->currentText())
                                                       : str(name->text());
            r.Command = str(value->text());
            r.DDEApplicationName = str(iniFile->text());
            r.DDEApplicationTopic = str(iniSection->text());
        };
        p.missing = [=]() -> std::optional<std::string> {
            if (str(kind->currentText()) == c::kSetReservedValue) {
                return std::nullopt;
            }
            return requireText(name, "Value name");
        };
    }
    // Other: Exit Script and names outside the catalogue.
    {
        auto* page = addPage(std::string(a::kOther), kOther);
        auto* name = choice(page, "otherName", OtherActionNames());
        name->setEditable(true);
        auto* form = new QFormLayout(page);
        form->addRow("&Action name:", name);
        form->addRow(new QLabel(qs(script_item_texts::kNothingRequired), page));
        auto& p = m_pages.back();
        p.load = [=, this](const ScriptingRecord&) {
            if (m_form.shownAction == a::kOther) {
                name->setCurrentText(qs(m_form.otherName));
            }
        };
        p.store = [=, this](ScriptingRecord&) { m_form.otherName = str(name->currentText()); };
    }
    // Send Email: one of the stored messages.
    {
        auto* page = addPage(std::string(a::kSendEmail), kInternet);
        auto* message = new QComboBox(page);
        message->setObjectName("emailMessage");
        auto* recipient = new QLabel(page);
        recipient->setObjectName("emailRecipient");
        auto* subject = new QLabel(page);
        subject->setObjectName("emailSubject");
        auto* form = new QFormLayout(page);
        form->addRow("&Message:", message);
        form->addRow("To:", recipient);
        form->addRow("Subject:", subject);
        struct Stored {
            std::string to;
            std::string subject;
        };
        auto stored = std::make_shared<std::map<std::int32_t, Stored>>();
        if (m_runtime.store) {
            try {
                auto cursor = Table<MessageRecord>(*m_runtime.store).cursor("KEYEMAILID");
                while (auto record = cursor.next()) {
                    const auto to = record->EmailToName.empty()
                                        ? record->EmailTo
                                        : record->EmailToName + " <" + record->EmailTo + ">";
                    (*stored)[record->EmailID] = {to, record->Subject};
                    message->addItem(
                        qs("Message #" + std::to_string(record->EmailID) + ": " + record->Subject),
                        record->EmailID);
                }
            } catch (const StoreError&) {
                // The list stays empty; the item keeps the message it had.
            }
        }
        auto show = [=] {
            const auto found = stored->find(message->currentData().toInt());
            recipient->setText(found == stored->end() ? QString() : qs(found->second.to));
            subject->setText(found == stored->end() ? QString() : qs(found->second.subject));
        };
        connect(message, &QComboBox::currentIndexChanged, page, show);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            if (r.EmailID != 0 && message->findData(r.EmailID) < 0) {
                message->addItem(qs("Message #" + std::to_string(r.EmailID)), r.EmailID);
            }
            message->setCurrentIndex(message->findData(r.EmailID));
            show();
        };
        p.store = [=](ScriptingRecord& r) {
            r.EmailID = message->currentData().toInt();
            const auto found = stored->find(r.EmailID);
            r.WindowTitleToCheckFor =
                found == stored->end() ? std::string() : found->second.subject;
        };
        p.missing = [message]() -> std::optional<std::string> {
            if (message->currentData().toInt() == 0) {
                return std::string("Message");
            }
            return std::nullopt;
        };
    }
    // Comment.
    {
        auto* page = addPage(std::string(a::kComment), kComment);
        auto* comment = lineEdit(page, "comment");
        auto* form = new QFormLayout(page);
        form->addRow("Comment:", comment);
        auto& p = m_pages.back();
        p.load = [comment](const ScriptingRecord& r) { comment->setText(qs(r.Command)); };
        p.store = [comment](ScriptingRecord& r) { r.Command = str(comment->text()); };
    }
    // DDE, for items that carry it.
    for (const auto dde : {a::kDde, a::kDdeLong}) {
        auto* page = addPage(std::string(dde), kDde);
        const std::array types{c::kRequest, c::kExecute};
        auto* type = choice(page, "ddeType", types);
        auto* application = lineEdit(page, "ddeApplication");
        auto* topic = lineEdit(page, "ddeTopic");
        auto* linkItem = lineEdit(page, "ddeItem", kLinkItemWidth);
        auto* command = lineEdit(page, "ddeCommand");
        auto* form = new QFormLayout(page);
        form->addRow("&Type:", type);
        form->addRow("A&pplication:", application);
        form->addRow("T&opic:", topic);
        form->addRow("&Item:", linkItem);
        form->addRow("Co&mmand:", command);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            type->setCurrentText(qs(r.DDEType));
            application->setText(qs(r.DDEApplicationName));
            topic->setText(qs(r.DDEApplicationTopic));
            linkItem->setText(qs(r.DDELinkItem));
            command->setText(qs(r.DDECommand));
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEType = str(type->currentText());
            r.DDEApplicationName = str(application->text());
            r.DDEApplicationTopic = str(topic->text());
            r.DDELinkItem = str(linkItem->text());
            r.DDECommand = str(command->text());
        };
    }
}

void ScriptItemEditor::accept() {
    auto& dialogs = m_runtime.platform.dialogs;
    const auto action = shownAction();
    auto* page = pageOf(action);
    if (page != nullptr) {
        if (const auto prompt = page->missing()) {
            const auto message = MissingInformationMessage(*prompt);
            dialogs.message(message.title, message.text, MessageIcon::Warning);
            return;
        }
    }
    auto form = m_form;
    form.shownAction = action;
    if (page != nullptr) {
        page->store(form.item);
    }
    if (action == a::kOther) {
        form.otherName = m_form.otherName;
    }
    const auto& clock = m_runtime.platform.clock;
    const auto error =
        CompleteScriptItemForSave(form, m_runtime.user.USERID, clock.today(), clock.now());
    if (error) {
        dialogs.message(error->title, error->text, MessageIcon::Error);
    }
    if (!m_runtime.store) {
        return;
    }
    try {
        ScriptItems items(*m_runtime.store);
        if (m_mode == Mode::Insert && form.item.RowId == 0) {
            items.append(form.item);
        } else {
            items.save(form.item);
        }
    } catch (const StoreError& failure) {
        dialogs.message("Error", failure.errorPart(), MessageIcon::Error);
        return;
    }
    m_form = std::move(form);
    QDialog::accept();
}

std::optional<ScriptingRecord> EditScriptItem(QWidget* parent, Runtime& runtime,
                                              const ScriptingRecord& item, std::int32_t taskId,
                                              ScriptItemEditor::Mode mode) {
    if (const auto message = UnattachedItemMessage(item, taskId)) {
        runtime.platform.dialogs.message(message->title, message->text, MessageIcon::Error);
        return std::nullopt;
    }
    ScriptItemEditor editor(runtime, item, mode, parent);
    if (editor.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return editor.item();
}

} // namespace vt
