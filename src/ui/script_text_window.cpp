/*
 * Shows a task's or template's script as editable text, rendered by ScriptToText when the window
 * is built and written back by TextToScript on Save, which leaves the window open. Copy and Paste
 * move the whole text through the platform clipboard, and Copy first trims trailing blanks. The
 * window reads its stored size and place when it is built and writes them in done, which both
 * accept and reject pass through. Keys opens a modal ScriptTextReference, whose line is filled by
 * a KeyCodeBuilder and a ValueListAid and reaches the clipboard only through that dialog's own
 * Copy.
 */
#include "ui/script_text_window.hpp"

#include "app/runtime.hpp"
#include "app/window_positions.hpp"
#include "scripttext/script_text.hpp"
#include "ui/key_code_builder.hpp"
#include "ui/value_list_aid.hpp"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

// The text with each line's trailing blanks dropped, and blank lines at its end.
QString withoutTrailingBlanks(const QString& text) {
    // Only spaces are chopped, not tabs; for example "a  \nb \n\n" splits into "a  ", "b ", "",
    // "", loses its spaces and its empty tail, and joins back as "a\nb".
    QStringList lines = text.split('\n');
    for (auto& line : lines) {
        while (line.endsWith(' ')) {
            line.chop(1);
        }
    }
    // Removing empty entries from the back also drops the empty piece left after a final line
    // feed; a text of nothing but blanks ends as an empty list and joins to an empty string.
    while (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines.join('\n');
}

// The button is parented to the window, and the object name lets findChild locate it; the caller
// connects the returned button's clicked signal.
QPushButton* addButton(QDialog* window, QBoxLayout* layout, const char* label, const char* name) {
    auto* button = new QPushButton(label, window);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

} // namespace

// The window is modal and lives on the stack; exec returns after it closes, by which time done has
// stored its place.
void OpenScriptText(QWidget* parent, Runtime& runtime, ScriptOwner owner, std::int32_t ownerId) {
    ScriptTextWindow window(runtime, owner, ownerId, parent);
    window.exec();
}

ScriptTextWindow::ScriptTextWindow(Runtime& runtime, ScriptOwner owner, std::int32_t ownerId,
                                   QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_owner(owner)
    , m_ownerId(ownerId) {
    // The same name keys the placement read below and the one written in done.
    setObjectName(kScriptTextWindowName);
    setWindowTitle("Edit Script as Text");
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName("scriptText");
    // A fixed-width font and no wrapping keep each script line on one row with its columns
    // aligned.
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* buttons = new QHBoxLayout;
    connect(addButton(this, buttons, "&Copy", "copy"), &QPushButton::clicked, this,
            [this] { copyToClipboard(); });
    connect(addButton(this, buttons, "&Paste", "paste"), &QPushButton::clicked, this,
            [this] { replaceFromClipboard(); });
    connect(addButton(this, buttons, "&Keys...", "reference"), &QPushButton::clicked, this,
            [this] { openReference(); });
    // The stretch separates Save and Close on the right from the clipboard and reference buttons.
    buttons->addStretch();
    connect(addButton(this, buttons, "&Save", "save"), &QPushButton::clicked, this,
            [this] { save(); });
    connect(addButton(this, buttons, "Cl&ose", "close"), &QPushButton::clicked, this,
            [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editor, 1);
    layout->addLayout(buttons);
    // This default size stays only when no placement is stored under the window's name.
    resize(760, 480);
    // Placements are kept in a file chosen from the data folder and the user's USER field.
    const WindowPositions positions(
        WindowPositions::FileFor(m_runtime.dataFolder, m_runtime.user.USER));
    if (const auto placement = positions.load(kScriptTextWindowName)) {
        setGeometry(placement->x, placement->y, placement->width, placement->height);
    }

    // Without a store the editor stays empty, and save then returns false.
    if (m_runtime.store) {
        // When ScriptToText gives no text, the editor is left empty.
        if (const auto text =
                ScriptToText(*m_runtime.store, m_owner, m_ownerId, m_runtime.platform.dialogs)) {
            // The editor keeps line feeds; the reader takes either line end.
            m_editor->setPlainText(QString::fromStdString(*text).replace("\r\n", "\n"));
        }
    }
}

void ScriptTextWindow::copyToClipboard() {
    m_runtime.platform.clipboard.setText(
        withoutTrailingBlanks(m_editor->toPlainText()).toStdString());
}

void ScriptTextWindow::replaceFromClipboard() {
    // This replaces the whole editor text rather than inserting at the cursor; nothing reaches the
    // store until Save.
    m_editor->setPlainText(QString::fromStdString(m_runtime.platform.clipboard.text()));
}

bool ScriptTextWindow::save() {
    if (!m_runtime.store) {
        return false;
    }
    // Any result other than Saved counts as not saved, and the editor text is left as it is.
    return TextToScript(*m_runtime.store, m_owner, m_ownerId, m_editor->toPlainText().toStdString(),
                        m_runtime.platform.dialogs) == ScriptTextSave::Saved;
}

void ScriptTextWindow::done(int result) {
    // The geometry is read before QDialog::done hides the window.
    const auto shape = geometry();
    WindowPositions positions(WindowPositions::FileFor(m_runtime.dataFolder, m_runtime.user.USER));
    // A place that cannot be kept is no reason to keep the window open.
    positions.save(kScriptTextWindowName,
                   {shape.x(), shape.y(), shape.width(), shape.height(), WindowState::Normal});
    QDialog::done(result);
}

void ScriptTextWindow::openReference() {
    // The reference is modal with this window as its parent; what it composes reaches the script
    // text only through the clipboard.
    ScriptTextReference reference(m_runtime, this);
    reference.exec();
}

ScriptTextReference::ScriptTextReference(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime) {
    setWindowTitle("Key Reference");
    m_composed = new QLineEdit(this);
    m_composed->setObjectName("composed");
    // The composed line holds at most kMaxLength characters, whatever the key builder or value aid
    // adds.
    m_composed->setMaxLength(kMaxLength);
    m_keys = new KeyCodeBuilder(*m_composed, this);
    // The value aid is owned through its parent; only the key builder is kept as a member, for
    // keys().
    auto* values = new ValueListAid(*m_composed, ValueListAid::Clipboard::Offered, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(addButton(this, buttons, "&Copy", "copy"), &QPushButton::clicked, this,
            [this] { copyToClipboard(); });
    connect(addButton(this, buttons, "Cl&ose", "close"), &QPushButton::clicked, this,
            [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Keys and values to paste into the script text:", this));
    layout->addWidget(m_composed);
    layout->addWidget(m_keys);
    layout->addWidget(values);
    layout->addLayout(buttons);
}

void ScriptTextReference::copyToClipboard() {
    // The line is copied as it is, without the trimming that the script window's Copy applies.
    m_runtime.platform.clipboard.setText(m_composed->text().toStdString());
}

} // namespace vt
