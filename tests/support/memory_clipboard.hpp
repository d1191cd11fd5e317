#pragma once
// A clipboard for tests: holds its text in memory and counts how often it was set.

#include "platform/clipboard.hpp"

#include <string>

namespace vt::test {

class MemoryClipboard : public Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override {
        m_text = text;
        ++m_setCount;
    }
    int setCount() const { return m_setCount; }

private:
    std::string m_text;
    int m_setCount = 0;
};

} // namespace vt::test
