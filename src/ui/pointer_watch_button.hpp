#pragma once
// The item editor's "Wa&tch" button: a click starts watching the pointer (it is captured, so the
// next click anywhere ends the watch instead of reaching another program; Escape cancels);
// while watching, what lies under the pointer is reported a few times a second, and when the
// watch ends, where it ended.

#include "platform/windows.hpp"

#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>

namespace vt {

class PointerWatchButton : public QPushButton {
    Q_OBJECT

public:
    using TargetHandler = std::function<void(const PointerTarget& target)>;

    // How often the pointer is looked at while watching.
    static constexpr std::chrono::milliseconds kWatchInterval{100};

    // A button watching the pointer on `windows`; `whileWatching` gets what is under the
    // pointer at each look, `whenEnded` where the watch ended (either may be empty). Without
    // windows (null) the button is shown disabled.
    PointerWatchButton(Windows* windows, TargetHandler whileWatching, TargetHandler whenEnded,
                       QWidget* parent = nullptr);

    bool watching() const { return m_watching; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    void finish();
    void cancel();
    void look();

    Windows* m_windows;
    TargetHandler m_whileWatching;
    TargetHandler m_whenEnded;
    QTimer m_timer;
    bool m_watching = false;
};

} // namespace vt
