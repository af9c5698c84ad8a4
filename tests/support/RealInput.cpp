#include "support/RealInput.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <thread>

namespace testing_support {

namespace {

// The X side gets its time: a loaded machine starts xdotool slowly.
constexpr int kExposeMs = 20000;
constexpr int kPresserMs = 60000;

// Runs xdotool on a thread of its own; joined however the test leaves.
class Presser
{
public:
    explicit Presser(const QStringList &args)
        : m_thread([this, args] {
              QElapsedTimer clock;
              clock.start();
              QProcess xdotool;
              xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
              xdotool.start(QStringLiteral("xdotool"), args);
              if (!xdotool.waitForFinished(kPresserMs)) {
                  xdotool.kill();
                  xdotool.waitForFinished();
              }
              m_ok = xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
              m_doneAfterMs = clock.elapsed();
          })
    {
    }
    ~Presser() { m_thread.join(); }
    bool done() const { return m_doneAfterMs >= 0; }
    bool ok() const { return m_ok; }
    qint64 doneAfterMs() const { return m_doneAfterMs; }

private:
    std::atomic<qint64> m_doneAfterMs{-1};
    std::atomic<bool> m_ok{false};
    std::thread m_thread;
};

} // namespace

QString realInputMissing()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X server through the xcb platform: "
                              "QT_QPA_PLATFORM=xcb xvfb-run -a <test program> -realdisplay");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool (Debian package xdotool) to press through the X test extension");
    return QString();
}

void showOnDisplay(QWidget *window)
{
    window->move(0, 0);
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window, kExposeMs));
}

void pressTwiceDuringRequest(QWidget *widget, QPoint at, int requestMs, int gapMs)
{
    // Layouts settle and the X server has the windows where Qt has them.
    QTest::qWait(200);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    QVERIFY(widget->isVisible());
    const QPoint global = widget->mapToGlobal(at);
    QVERIFY2(widget->screen()->geometry().contains(global), "the point to press lies off the screen");
    QVERIFY2(QApplication::widgetAt(global) == widget, "another widget lies over the point to press");
    // The X server moves the pointer before it takes the presses that follow.
    const QStringList args{QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1"),
                           QStringLiteral("sleep"), QString::number(gapMs / 1000.0), QStringLiteral("click"),
                           QStringLiteral("1")};
    const Presser presser(args);
    // The first press reaches this thread here and starts the request; xdotool
    // goes on meanwhile. It ends only after the X server has taken its presses.
    QTRY_VERIFY_WITH_TIMEOUT(presser.done(), kPresserMs + 2 * requestMs);
    QVERIFY2(presser.ok(), "xdotool failed");
    // The request began after the presser started, so it ran at least until requestMs.
    QVERIFY2(presser.doneAfterMs() < requestMs,
             qPrintable(QStringLiteral("the presses took %1 ms, not within the request's %2 ms")
                            .arg(presser.doneAfterMs())
                            .arg(requestMs)));
    // A request the second press started holds this thread once more (the
    // wait returns after it); then whatever the X server still has for us.
    QTest::qWait(1000);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

} // namespace testing_support
