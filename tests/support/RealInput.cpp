#include "support/RealInput.h"
#include "support/WindowStacking.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <sys/types.h>
#include <xcb/xcb.h>

namespace testing_support {

namespace {

// The X side gets its time: a loaded machine starts xdotool slowly.
constexpr int kExposeMs = 20000;
constexpr int kPresserMs = 60000;

// Runs xdotool on a thread of its own; joined however the test leaves.
class Presser
{
public:
    // afterwards runs on the presser's thread once xdotool has ended.
    explicit Presser(const QStringList &args, std::function<void()> afterwards = {})
        : m_thread([this, args, afterwards = std::move(afterwards)] {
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
              const qint64 took = clock.elapsed();
              if (afterwards)
                  afterwards();
              m_doneAfterMs = took;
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

// Whether a window manager runs on the display: the root window names its
// check window, as every EWMH window manager sets it.
bool windowManagerRunning()
{
    return !rootWindowIds("_NET_SUPPORTING_WM_CHECK").isEmpty();
}

// The point at of a shown widget on the screen, where a press reaches that widget.
void pressablePoint(QWidget *widget, QPoint at, QPoint &global)
{
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName() + QStringLiteral(" is not shown")));
    global = widget->mapToGlobal(at);
    QVERIFY2(widget->screen()->geometry().contains(global), "the point to press lies off the screen");
    const QWidget *over = QApplication::widgetAt(global);
    QVERIFY2(over == widget, qPrintable(QStringLiteral("another widget lies over the point to press: %1 (%2) in %3")
                                            .arg(over ? over->objectName() : QStringLiteral("none"),
                                                 over ? QLatin1String(over->metaObject()->className()) : QString(),
                                                 over ? over->window()->objectName() : QString())));
}

// Runs one xdotool command line and waits for it and for what it caused;
// afterwards runs on the presser's thread once xdotool has ended.
void runPresser(const QStringList &args, const std::function<void()> &afterwards = {})
{
    const Presser presser(args, afterwards);
    QTRY_VERIFY_WITH_TIMEOUT(presser.done(), kPresserMs);
    QVERIFY2(presser.ok(), "xdotool failed");
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

} // namespace

QString realInputMissing()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs an X server through the xcb platform: "
                              "QT_QPA_PLATFORM=xcb xvfb-run -a <test program> -realdisplay");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("needs xdotool (Debian package xdotool) to press through the X test extension");
    // Focus, stacking and click-to-raise change where a click lands: the
    // presses are tried as an office desktop takes them.
    if (!windowManagerRunning())
        return QStringLiteral("needs a window manager on the display: "
                              "tests/support/under-window-manager.sh <test program> -realdisplay");
    return QString();
}

BusyWindowManager::BusyWindowManager(QWidget *widget, bool busy)
{
    if (!busy)
        return;
    bool known = false;
    m_pid = qEnvironmentVariableIntValue("QORVORT_WINDOW_MANAGER_PID", &known);
    QVERIFY2(known && m_pid > 0, "the window manager's process is not known (QORVORT_WINDOW_MANAGER_PID)");
    widget->installEventFilter(this);
}

BusyWindowManager::~BusyWindowManager()
{
    // Never left stopped, whatever the test did: the display would take no press.
    if (m_stopped)
        ::kill(m_pid, SIGCONT);
}

bool BusyWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_pid > 0 && !m_stopped) {
        watched->removeEventFilter(this);
        m_stopped = ::kill(m_pid, SIGSTOP) == 0;
    }
    return false;
}

void BusyWindowManager::resume()
{
    if (!m_stopped)
        return;
    m_stopped = false;
    QVERIFY(::kill(m_pid, SIGCONT) == 0);
    // What it held reaches the program; a request it starts holds this thread.
    QTest::qWait(1000);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

namespace {

// Moves the pointer over the point at of a shown widget and clicks there
// with xdotool's click arguments, delayMs after the pointer got there.
void clickAt(QWidget *widget, QPoint at, const QStringList &clickArgs, int delayMs = 0,
             const std::function<void()> &afterwards = {})
{
    QPoint global;
    pressablePoint(widget, at, global);
    if (QTest::currentTestFailed())
        return;
    QStringList args{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
    if (delayMs > 0)
        args << QStringLiteral("sleep") << QString::number(delayMs / 1000.0);
    runPresser(args + QStringList{QStringLiteral("click")} + clickArgs, afterwards);
    QTest::qWait(200);
}

// xdotool's click arguments for clicks presses of the left button, a user's double click apart.
QStringList clickArgs(int clicks)
{
    return {QStringLiteral("--repeat"), QString::number(clicks), QStringLiteral("--delay"), QStringLiteral("80"),
            QStringLiteral("1")};
}

} // namespace

QPoint pressablePointOf(QWidget *widget, QPoint at)
{
    QPoint global;
    pressablePoint(widget, at, global);
    return global;
}

bool clickFromHere(QPoint global, int clicks)
{
    const Presser presser(QStringList{QStringLiteral("mousemove"), QString::number(global.x()),
                                      QString::number(global.y()), QStringLiteral("click")}
                          + clickArgs(clicks));
    while (!presser.done())
        QThread::msleep(10);
    return presser.ok();
}

bool rightClickFromHere(QPoint global)
{
    const Presser presser({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                           QStringLiteral("click"), QStringLiteral("3")});
    while (!presser.done())
        QThread::msleep(10);
    return presser.ok();
}

void pressOnce(QWidget *widget, QPoint at)
{
    clickAt(widget, at, {QStringLiteral("1")});
}

void pressOnceLater(QWidget *widget, QPoint at, int delayMs, const std::function<void()> &afterwards)
{
    clickAt(widget, at, {QStringLiteral("1")}, delayMs, afterwards);
}

void doubleClickOnce(QWidget *widget, QPoint at)
{
    clickAt(widget, at, clickArgs(2));
}

namespace {

// The program's own connection to the X server; none off X.
xcb_connection_t *programConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// xdotool presses and releases a key in two requests: on a loaded machine
// the release may come late enough for the X server to repeat the key, and
// one digit typed becomes many. A user's key typed once is one character.
void noKeyRepeat()
{
    if (xcb_connection_t *c = programConnection()) {
        const uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
        xcb_change_keyboard_control(c, XCB_KB_AUTO_REPEAT_MODE, &off);
        xcb_flush(c);
    }
}

// xdotool's arguments that type text, delayMs between keys.
QStringList typeArgs(const QString &text, int delayMs)
{
    return {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text};
}

} // namespace

void pressKeys(const QString &keys)
{
    noKeyRepeat();
    runPresser({QStringLiteral("key"), keys});
    QTest::qWait(200);
}

void typeKeys(const QString &text, int delayMs, const std::function<void()> &afterwards)
{
    noKeyRepeat();
    runPresser(typeArgs(text, delayMs), afterwards);
    QTest::qWait(200);
}

struct TypingMeanwhile::Typing
{
    Presser presser;
};

TypingMeanwhile::TypingMeanwhile(const QString &text, int delayMs, const std::function<void()> &afterwards)
{
    noKeyRepeat();
    m_typing.reset(new Typing{Presser(typeArgs(text, delayMs), afterwards)});
}

TypingMeanwhile::~TypingMeanwhile() = default;

bool TypingMeanwhile::done() const
{
    return m_typing->presser.done();
}

bool TypingMeanwhile::ok() const
{
    return m_typing->presser.ok();
}

void showOnDisplay(QWidget *window)
{
    window->move(0, 0);
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window, kExposeMs));
}

namespace {

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

} // namespace

bool askToCloseAsWindowManager(WId window)
{
    xcb_connection_t *c = programConnection();
    if (!c)
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window);
    message.type = atomNamed(c, "WM_PROTOCOLS");
    message.data.data32[0] = atomNamed(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, false, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    waitForXServer();
    return true;
}

void waitForXServer()
{
    // The reply comes behind every event the server made for this
    // connection before it; the program's reader takes those in meanwhile.
    if (xcb_connection_t *c = programConnection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void pressTwiceDuringRequest(QWidget *widget, QPoint at, int requestMs, const std::function<void()> &releaseRequest,
                             int gapMs)
{
    // Layouts settle and the X server has the windows where Qt has them.
    QTest::qWait(200);
    QPoint global;
    pressablePoint(widget, at, global);
    if (QTest::currentTestFailed())
        return;
    // The X server moves the pointer before it takes the presses that follow.
    const QStringList args{QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1"),
                           QStringLiteral("sleep"), QString::number(gapMs / 1000.0), QStringLiteral("click"),
                           QStringLiteral("1")};
    // The request is let go as soon as the X server has taken both presses:
    // held longer, it would only make the test slower.
    const Presser presser(args, releaseRequest);
    // The first press reaches this thread here and starts the request; xdotool
    // goes on meanwhile. It ends only after the X server has taken its presses.
    QTRY_VERIFY_WITH_TIMEOUT(presser.done(), kPresserMs + 2 * requestMs);
    QVERIFY2(presser.ok(), "xdotool failed");
    // The request began after the presser started and is held until the
    // presses are in, or for requestMs at most: the presses came within it.
    QVERIFY2(presser.doneAfterMs() < requestMs,
             qPrintable(QStringLiteral("the presses took %1 ms, not within the request's %2 ms")
                            .arg(presser.doneAfterMs())
                            .arg(requestMs)));
    // A request the second press started holds this thread once more (the
    // wait returns after it); then whatever the X server still has for us.
    QTest::qWait(1000);
    // The hand on the mouse moves on, as it does: the window system has news.
    runPresser({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("1"), QStringLiteral("0")});
    QTest::qWait(300);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

void pressTwice(QWidget *widget, QPoint at, int gapMs)
{
    // No request holds the presses: the bound is only xdotool's own time.
    pressTwiceDuringRequest(widget, at, kRealInputRequestMs + 2 * gapMs, {}, gapMs);
}

} // namespace testing_support
