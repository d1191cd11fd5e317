#pragma once
// The system clipboard's text through Qt (on X11 the CLIPBOARD selection).

#include "platform/clipboard.hpp"

class QClipboard;

namespace vt {

class QtClipboard : public Clipboard {
public:
    // The clipboard of the running QGuiApplication; throws std::logic_error when there is none.
    QtClipboard();

    // The clipboard's text as UTF-8, empty when it holds none.
    std::string text() const override;
    // Replaces the clipboard's contents with the UTF-8 `text`.
    void setText(const std::string& text) override;

private:
    QClipboard* m_clipboard;
};

} // namespace vt
