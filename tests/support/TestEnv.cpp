/*
 * Gives each test class a fresh program folder and default globals, and feeds input events into
 * Qt's queues. A reset ends the old class's work first, then replaces the folder, then points the
 * globals at it, and runs the registered hooks last. The input functions only queue; nothing
 * reaches a widget until events are processed.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWindow>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/LogWriter.h"
#include "foundation/RunConfig.h"
#include "foundation/ugnl.h"
#include "support/RecordingPresenter.h"

namespace testing_support {

namespace {
std::unique_ptr<QTemporaryDir> g_dir;
RecordingPresenter g_messages;
// The list lives inside a function so that it exists whenever a static initialiser in another
// source file adds a hook, whatever order those files are initialised in.
std::vector<std::function<void()>> &hooks()
{
    static std::vector<std::function<void()>> h;
    return h;
}
} // namespace

int addResetHook(std::function<void()> hook)
{
    hooks().push_back(std::move(hook));
    return int(hooks().size());
}

void resetEnvironment()
{
    // The last class's lines go into its folder, and its workers end,
    // before the folder and the fakes go.
    log_writer::flush();
    QThreadPool::globalInstance()->waitForDone(60000);
    // The new folder is made before the old object is destroyed, which removes the old folder.
    // programDir() below reads g_dir, so this has to come first.
    g_dir = std::make_unique<QTemporaryDir>();
    const QString dir = programDir();
    RunConfig::setProgramDirForTest(dir);
    QDir().mkpath(dir + QStringLiteral("LOG"));
    QDir().mkpath(dir + QStringLiteral("CID"));
    gsAppDir = dir;
    gsLogDir = dir + QStringLiteral("LOG/");
    gsCidDir = dir + QStringLiteral("CID/");
    giEdition = 0;
    Clock::reset();
    g_messages.clear();
    setMsgPresenter(&g_messages);
    proc_ResetSettingsSaveNotice();
    // Hooks run in the order they were added and already see the new folder and the default
    // globals.
    for (auto &h : hooks())
        h();
}

QString programDir()
{
    // Before the first reset there is no folder yet, and the system's temp folder stands in.
    QString p = g_dir ? g_dir->path() : QDir::tempPath();
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

void writeProgramFile(const QString &name, const QByteArray &bytes)
{
    const QString path = programDir() + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed check marks the test as failed and leaves only this function; the caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

RecordingPresenter &messages()
{
    return g_messages;
}

void queueClick(QWidget *w)
{
    // Posted straight to w in its own coordinates, so no window decides which widget is hit.
    const QPointF at = QPointF(w->rect().center());
    const QPointF global = QPointF(w->mapToGlobal(w->rect().center()));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

void queueWindowSystemClick(QWidget *w, int clicks, std::optional<QPoint> point)
{
    QWindow *window = w->window()->windowHandle();
    QVERIFY2(window, "the widget's window is not shown");
    const QPoint local = point.value_or(w->rect().center());
    // The window system reports positions relative to the window, and Qt finds the widget under
    // the point itself, so something lying over w gets the click.
    const QPointF at = QPointF(w->mapTo(w->window(), local));
    const QPointF global = QPointF(w->mapToGlobal(local));
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    for (int i = 0; i < clicks; ++i) {
        QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::LeftButton, Qt::LeftButton,
                                                         QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::NoButton, Qt::LeftButton,
                                                         QEvent::MouseButtonRelease);
    }
}

void queueWindowSystemKey(QWidget *w, Qt::Key key, const QString &text)
{
    QWindow *window = w->window()->windowHandle();
    QVERIFY2(window, "the widget's window is not shown");
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void deliverWindowSystemQueue()
{
    QCoreApplication::processEvents();
    // Waits with QTest's usual time limit. The pass after it delivers what the handlers themselves
    // posted.
    QTRY_COMPARE(QWindowSystemInterface::windowSystemEventsQueued(), 0);
    QCoreApplication::processEvents();
}

} // namespace testing_support
