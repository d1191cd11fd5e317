#pragma once
// The system clipboard's text.

#include <string>

namespace vt {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text, empty when it holds none.
    virtual std::string text() const = 0;
    // Replaces the clipboard's contents with `text`.
    virtual void setText(const std::string& text) = 0;
};

} // namespace vt
