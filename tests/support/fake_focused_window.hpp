#pragma once
// A focused window for tests: its title is whatever the test sets.

#include "platform/focused_window_text.hpp"

#include <string>

namespace vt::test {

class FakeFocusedWindow : public FocusedWindowText {
public:
    std::string text() const override { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

private:
    std::string m_title;
};

} // namespace vt::test
