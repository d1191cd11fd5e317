/*
 * Checks that text set through QtClipboard reads back byte for byte as UTF-8, including non-ASCII
 * text, CR LF, tabs and blanks at the edges. Other tests show that it shares the application's Qt
 * clipboard in both directions, and that it gives an empty string when no text is held.
 */
#include "platform/linux/qt_clipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(QtClipboard, SetTextIsReadBackAsUtf8) {
    QtClipboard clipboard;
    for (const std::string text :
         {"plain", "Grüße – 東京 ✓", "two\r\nlines\twith tab", "  blanks kept  "}) {
        clipboard.setText(text);
        EXPECT_EQ(clipboard.text(), text);
    }
}

TEST(QtClipboard, SharesTheSystemClipboard) {
    QtClipboard clipboard;
    clipboard.setText("from Vantoric");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "from Vantoric");

    QGuiApplication::clipboard()->setText(QStringLiteral("from another program ½"));
    // A fresh instance shows that text() reads the shared clipboard, not a copy kept by the object
    // that set it.
    EXPECT_EQ(QtClipboard().text(), "from another program ½");
}

TEST(QtClipboard, EmptyWhenTheClipboardHoldsNoText) {
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(QtClipboard().text(), "");
    QtClipboard clipboard;
    clipboard.setText("something");
    clipboard.setText("");
    EXPECT_EQ(clipboard.text(), "");
}

} // namespace
} // namespace vt
