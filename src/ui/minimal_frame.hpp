#pragma once
// The program's window until the full main frame lands: it carries the frame's title and shows
// where the data lives. Closing it ends the program through the ordinary shutdown.

#include <QMainWindow>

namespace vt {

class Runtime;

class MinimalFrame : public QMainWindow {
public:
    explicit MinimalFrame(const Runtime& runtime);
};

} // namespace vt
