// The clipboard between processes on a real X server: Vantoric reads what another program
// offers and offers its own text to other programs (xclip plays the other program).

#include "linux/xvfb_server.hpp"
#include "platform/linux/qt_clipboard.hpp"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace vt {
namespace {

constexpr int kWaitMilliseconds = 10000;
const QString kFromOtherProgram = QStringLiteral("offered by xclip: Grüße ✓\nsecond line");
const QString kFromVantoric = QStringLiteral("offered by Vantoric: 東京 ½");

QProcessEnvironment withDisplay(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}

// Run in a child process on the X server (below): reads the clipboard, then offers text of its
// own and lets xclip read it while this process serves the request.
TEST(QtClipboardX11Child, DISABLED_ReadThenOffer) {
    QtClipboard clipboard;
    std::printf("read:%s\n", QByteArray::fromStdString(clipboard.text()).toHex().constData());

    clipboard.setText(kFromVantoric.toStdString());
    QProcess reader;
    reader.setProcessEnvironment(withDisplay(qEnvironmentVariable("DISPLAY")));
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kWaitMilliseconds, &loop, &QEventLoop::quit);
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    loop.exec();
    std::printf("offered:%s\n", reader.readAllStandardOutput().toHex().constData());
    std::fflush(stdout);
}

QByteArray valueAfter(const QByteArray& output, const QByteArray& label) {
    const qsizetype start = output.indexOf(label);
    if (start < 0) {
        return "<missing>";
    }
    const qsizetype end = output.indexOf('\n', start);
    return QByteArray::fromHex(output.mid(start + label.size(), end - start - label.size()));
}

TEST(QtClipboardX11, SharesTextWithOtherPrograms) {
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
        GTEST_FAIL() << "xclip is not installed (./test installs it)";
    }
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();

    // xclip keeps running in the background, owning the clipboard, until the server stops.
    QProcess writer;
    writer.setProcessEnvironment(withDisplay(server.display()));
    writer.start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")});
    ASSERT_TRUE(writer.waitForStarted(kWaitMilliseconds));
    writer.write(kFromOtherProgram.toUtf8());
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(kWaitMilliseconds));

    QProcessEnvironment environment = withDisplay(server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=QtClipboardX11Child.DISABLED_ReadThenOffer")});
    ASSERT_TRUE(child.waitForFinished(3 * kWaitMilliseconds));
    const QByteArray output = child.readAllStandardOutput();
    ASSERT_EQ(child.exitCode(), 0)
        << output.toStdString() << child.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(valueAfter(output, "read:")), kFromOtherProgram);
    EXPECT_EQ(QString::fromUtf8(valueAfter(output, "offered:")), kFromVantoric);
}

} // namespace
} // namespace vt
