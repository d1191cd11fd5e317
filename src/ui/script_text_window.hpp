#pragma once
// The script of a task or of a script template as text (Script:EditAsText): shown as
// ScriptToText renders it, copied to or replaced from the clipboard, and saved back in place of
// the items (the window stays open). The key reference (Script:Text:Reference) composes key and
// value references and copies them to the clipboard for pasting.

#include "scripttext/owned_items.hpp"

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPlainTextEdit;

namespace vt {

class KeyCodeBuilder;
class Runtime;

// The name under which the window's size and place are kept.
inline constexpr const char* kScriptTextWindowName = "Script:EditAsText";

// Opens the script text of `ownerId` over `parent` and returns when it is closed.
void OpenScriptText(QWidget* parent, Runtime& runtime, ScriptOwner owner, std::int32_t ownerId);

class ScriptTextWindow : public QDialog {
public:
    ScriptTextWindow(Runtime& runtime, ScriptOwner owner, std::int32_t ownerId,
                     QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_editor; }

    // The window's commands, as its buttons run them.
    void copyToClipboard();
    void replaceFromClipboard();
    // Saves the text as the script; returns whether it was saved.
    bool save();
    void openReference();

    // Keeps the window's size and place under its name when it closes.
    void done(int result) override;

private:
    Runtime& m_runtime;
    ScriptOwner m_owner;
    std::int32_t m_ownerId;
    QPlainTextEdit* m_editor = nullptr;
};

class ScriptTextReference : public QDialog {
public:
    // The longest text the reference composes.
    static constexpr int kMaxLength = 1024;

    ScriptTextReference(Runtime& runtime, QWidget* parent = nullptr);

    QLineEdit* composed() const { return m_composed; }
    KeyCodeBuilder* keys() const { return m_keys; }
    // Copies the composed text to the clipboard.
    void copyToClipboard();

private:
    Runtime& m_runtime;
    QLineEdit* m_composed = nullptr;
    KeyCodeBuilder* m_keys = nullptr;
};

} // namespace vt
