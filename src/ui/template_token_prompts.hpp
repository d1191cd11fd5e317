#pragma once
// The prompt windows of template tokens: TemplateTokenAskText (an entry with the key and value
// pickers), TemplateTokenAskFile (an entry with a file chooser) and TemplateTokenAskWindow (an
// entry for a window title). Each is modal; OK returns the entry, Cancel nothing.

#include "scripttext/template_tokens.hpp"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vt {

class Runtime;
class Windows;

class TemplateTokenAsk : public QDialog {
public:
    // The longest answer an entry takes.
    static constexpr int kMaxLength = 255;

    // A window asking for a value of `kind` with `prompt` (followed by ":"; empty: the window's
    // own caption), its entry holding `prefill`. A window prompt lists the visible top-level
    // windows of `windows` (when given) to pick a title from.
    TemplateTokenAsk(Runtime& runtime, TokenPromptKind kind, const QString& prompt,
                     const QString& prefill, Windows* windows = nullptr, QWidget* parent = nullptr);

    QLineEdit* entry() const { return m_entry; }
    // The window titles offered (window prompts with a desktop only); null otherwise.
    QComboBox* windowChoice() const { return m_windowChoice; }
    // The file chooser of the file prompt ("Choose a File"): the chosen file fills the entry.
    void chooseFile();

private:
    Runtime& m_runtime;
    QLineEdit* m_entry = nullptr;
    QComboBox* m_windowChoice = nullptr;
};

// The prompts as windows over `parent`; window prompts list the windows of `windows` (may be
// null where no desktop's windows are reachable).
class QtTemplateTokenPrompts : public TemplateTokenPrompts {
public:
    QtTemplateTokenPrompts(Runtime& runtime, QWidget* parent, Windows* windows = nullptr)
        : m_runtime(runtime)
        , m_parent(parent)
        , m_windows(windows) {}

    std::optional<std::string> ask(TokenPromptKind kind, const std::string& prompt,
                                   const std::string& prefill) override;

private:
    Runtime& m_runtime;
    QWidget* m_parent;
    Windows* m_windows;
};

} // namespace vt
