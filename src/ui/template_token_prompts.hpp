#pragma once
// The prompt windows of template tokens: TemplateTokenAskText (an entry with the key and value
// pickers), TemplateTokenAskFile (an entry with a file chooser) and TemplateTokenAskWindow (an
// entry for a window title). Each is modal; OK returns the entry, Cancel nothing.

#include "scripttext/template_tokens.hpp"

#include <QDialog>

class QLineEdit;

namespace vt {

class Runtime;

class TemplateTokenAsk : public QDialog {
public:
    // The longest answer an entry takes.
    static constexpr int kMaxLength = 255;

    // A window asking for a value of `kind` with `prompt` (followed by ":"; empty: the window's
    // own caption), its entry holding `prefill`.
    TemplateTokenAsk(Runtime& runtime, TokenPromptKind kind, const QString& prompt,
                     const QString& prefill, QWidget* parent = nullptr);

    QLineEdit* entry() const { return m_entry; }
    // The file chooser of the file prompt ("Choose a File"): the chosen file fills the entry.
    void chooseFile();

private:
    Runtime& m_runtime;
    QLineEdit* m_entry = nullptr;
};

// The prompts as windows over `parent`.
class QtTemplateTokenPrompts : public TemplateTokenPrompts {
public:
    QtTemplateTokenPrompts(Runtime& runtime, QWidget* parent)
        : m_runtime(runtime)
        , m_parent(parent) {}

    std::optional<std::string> ask(TokenPromptKind kind, const std::string& prompt,
                                   const std::string& prefill) override;

private:
    Runtime& m_runtime;
    QWidget* m_parent;
};

} // namespace vt
