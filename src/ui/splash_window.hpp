#pragma once
// The window shown while Vantoric starts: the program's emblem, its name and version. It closes
// by itself after a few seconds, or at once when clicked.

#include <QSplashScreen>
#include <string>

namespace vt {

class SplashWindow : public QSplashScreen {
    Q_OBJECT

public:
    // How long the splash stays when nobody clicks it.
    static constexpr int kShownMilliseconds = 3000;

    // A splash showing `title` (the product name and version); it deletes itself once closed.
    explicit SplashWindow(const std::string& title);

    // The title the splash shows.
    const QString& title() const { return m_title; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_title;
};

} // namespace vt
