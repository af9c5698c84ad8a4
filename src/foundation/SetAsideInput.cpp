#include "foundation/SetAsideInput.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <utility>

namespace set_aside_input {

namespace {

// All on the window's thread: a wait on another thread (a printer's) sets
// nothing of the window's aside.
int g_waits = 0;
int g_userActions = 0;
bool g_readPending = false;
bool g_reading = false;
// What waits for the set-aside input to be delivered first, in order.
QList<std::pair<QPointer<QObject>, std::function<void()>>> g_afterInput;
// What waits for the next read of the queue.
QList<std::pair<QPointer<QObject>, std::function<void()>>> g_afterRead;

bool onWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

void readWhenBack();

// Arranged once however many waits end before the loop comes round.
void arrangeRead()
{
    if (g_readPending)
        return;
    g_readPending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), readWhenBack);
}

// A timer runs inside a wait too (the one after this wait, in the same
// action): there the queue stays as it is, and that wait's end arranges the
// read again. Only back in the loop, with no wait and no user's action
// running, is it read.
void readWhenBack()
{
    g_readPending = false;
    if (g_waits > 0 || g_userActions > 0 || g_reading)
        return;
    g_reading = true;
    const auto readDone = qScopeGuard([] { g_reading = false; });
    // What asks for a read while this one runs waits for the next one.
    const auto afterRead = std::exchange(g_afterRead, {});
    deliverQueuedInput();
    const auto waited = std::exchange(g_afterInput, {});
    for (const auto &[context, work] : waited)
        if (context)
            work();
    for (const auto &[context, work] : afterRead)
        if (context)
            work();
    // What their own waits set aside was left while they ran.
    if (!waited.isEmpty() || !g_afterRead.isEmpty())
        arrangeRead();
}

class Wait
{
public:
    Wait() : m_counted(onWindowThread())
    {
        if (m_counted)
            ++g_waits;
    }
    ~Wait()
    {
        if (!m_counted)
            return;
        --g_waits;
        arrangeRead();
    }
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;

private:
    const bool m_counted;
};

} // namespace

void processEvents()
{
    const Wait wait;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void exec(QEventLoop &loop)
{
    const Wait wait;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void deliverQueuedInput()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::sync();
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    // The extra round serves platforms without a round trip and input posted inside the program.
    QCoreApplication::processEvents();
}

void afterSetAsideInput(QObject *context, std::function<void()> work)
{
    if (!onWindowThread() || (g_waits == 0 && !g_reading)) {
        work();
        return;
    }
    g_afterInput.append({QPointer<QObject>(context), std::move(work)});
    if (g_waits == 0)
        arrangeRead();
}

void afterNextRead(QObject *context, std::function<void()> work)
{
    if (!onWindowThread())
        return;
    g_afterRead.append({QPointer<QObject>(context), std::move(work)});
    if (g_waits == 0 && !g_reading)
        arrangeRead();
}

void userActionBegins()
{
    ++g_userActions;
}

void userActionEnds()
{
    if (g_userActions > 0)
        --g_userActions;
    // The action has read the queue: what waited for it comes after.
    if (g_userActions == 0 && (!g_afterInput.isEmpty() || !g_afterRead.isEmpty()))
        arrangeRead();
}

bool running()
{
    return g_waits > 0 || g_userActions > 0;
}

} // namespace set_aside_input
