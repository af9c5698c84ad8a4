// Copies of the real program side by side on a real display, each with a
// program folder of its own, against the sample server: closing one copy
// leaves another that is at work (typing, or waiting for a slow reply)
// running with what its user typed, and ends only a copy that no longer
// answers; two copies closing at once do not end each other.
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <optional>
#include <unistd.h>

#include "platform/CopyDataChannel.h"
#include "support/RealInput.h"
#include "support/SampleServer.h"
#include "support/TestMain.h"

namespace {

// A start under the sanitizers and the sample server's first replies take a while on a busy machine.
constexpr int kCopyMs = 90000;

// Runs xdotool with args; whether it succeeded, with what it printed in out.
bool xdotool(const QStringList &args, QString *out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(kCopyMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// What xdotool printed (empty when it failed).
QString xdotoolOutput(const QStringList &args)
{
    QString out;
    return xdotool(args, &out) ? out : QString();
}

bool typeInto(const QString &window, const QStringList &text, const QStringList &keys = {});

// One running copy of the program; a copy still running when the test ends
// is woken (it may have been stopped) and killed: only our own children.
class Copy
{
public:
    Copy(const QString &program, const QString &home, QProcessEnvironment env) : m_home(home)
    {
        env.insert(QStringLiteral("QORVORT_HOME"), home);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, {});
        if (process.waitForStarted(kCopyMs))
            m_pid = process.processId();
    }
    ~Copy()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process.processId()), SIGCONT);
        process.kill();
        process.waitForFinished(10000);
    }
    Copy(const Copy &) = delete;
    Copy &operator=(const Copy &) = delete;

    // Its process id, also once it has ended.
    qint64 pid() const { return m_pid; }
    // Its shown window with this title, once there; empty when none came.
    // A search walks every window of the display and fails when one goes
    // away under it (the copies open and close windows as they start): it
    // is tried again until it finds the window.
    QString window(const QString &title) const
    {
        QString found;
        QTest::qWaitFor([&] {
            found = xdotoolOutput({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--pid"), QString::number(pid()), QStringLiteral("--name"),
                                   QLatin1Char('^') + title + QLatin1Char('$')})
                        .section(QLatin1Char('\n'), 0, 0);
            return !found.isEmpty();
        }, kCopyMs);
        return found;
    }
    // Its main window: the shown one that is not the login form.
    QString mainWindow(const QString &login) const
    {
        QString found;
        QTest::qWaitFor([&] {
            const QStringList shown = xdotoolOutput({QStringLiteral("search"), QStringLiteral("--all"),
                                                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                     QString::number(pid()), QStringLiteral("--name"), QStringLiteral(".")})
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &w : shown) {
                const QString name = xdotoolOutput({QStringLiteral("getwindowname"), w});
                if (!name.isEmpty() && name != login) {
                    found = w;
                    return true;
                }
            }
            return false;
        }, kCopyMs);
        return found;
    }
    // Closes its shown windows other than main (the notices and the message
    // list that a logged-in copy opens as they arrive) by their Escape key.
    void closePopups(const QString &main) const
    {
        const QStringList shown = xdotoolOutput({QStringLiteral("search"), QStringLiteral("--all"),
                                                 QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                 QString::number(pid()), QStringLiteral("--name"), QStringLiteral(".")})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &w : shown)
            if (w != main && !xdotoolOutput({QStringLiteral("getwindowname"), w}).isEmpty())
                typeInto(w, {}, {QStringLiteral("Escape")});
    }
    // Its daily logs, one text.
    QString log() const
    {
        QString all;
        const QDir dir(m_home + QStringLiteral("LOG"));
        for (const QString &f : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            QFile file(dir.filePath(f));
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromLocal8Bit(file.readAll());
        }
        return all;
    }

    QProcess process;
    // Why it did not come up logged in (see startLoggedIn).
    QString notStarted;

private:
    QString m_home;
    qint64 m_pid = 0;
};

// Brings a window to the front and types into it (xdotool's key names after "key").
bool typeInto(const QString &window, const QStringList &text, const QStringList &keys)
{
    if (window.isEmpty() || !xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}))
        return false;
    for (const QString &t : text)
        if (!xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), t}))
            return false;
    return keys.isEmpty() || xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + keys);
}

// The text of the field that has the keyboard in window, copied out of it.
QString focusedFieldText(const QString &window)
{
    QGuiApplication::clipboard()->clear();
    if (!typeInto(window, {}, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}))
        return QString();
    QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }, 20000);
    return QGuiApplication::clipboard()->text();
}

// Logs a copy in as the sample server's user, through its login form.
bool logIn(const QString &loginWindow)
{
    return typeInto(loginWindow, {QStringLiteral("sample")}, {QStringLiteral("Tab")})
           && typeInto(loginWindow, {QStringLiteral("1234")}, {QStringLiteral("Return")});
}

const QString kLogin = QStringLiteral("로그인");

// Starts a copy and logs it in; its main window (empty when it did not come
// up, with the step that failed in copy.notStarted), once its board refreshes.
QString startLoggedIn(Copy &copy)
{
    const auto failed = [&copy](const QString &step) {
        copy.notStarted = step + QStringLiteral("; its log ends:\n") + copy.log().right(600);
        return QString();
    };
    if (!copy.process.waitForStarted(kCopyMs))
        return failed(QStringLiteral("the program did not start"));
    const QString login = copy.window(kLogin);
    if (login.isEmpty())
        return failed(QStringLiteral("no login form came"));
    // Before the login only the main window and the login form are shown.
    const QString main = copy.mainWindow(kLogin);
    if (main.isEmpty())
        return failed(QStringLiteral("no main window came"));
    if (!logIn(copy.window(kLogin)))
        return failed(QStringLiteral("the login could not be typed"));
    if (!QTest::qWaitFor([&] { return copy.log().contains(QLatin1String("In TMR_SEARCH")); }, kCopyMs))
        return failed(QStringLiteral("the board did not refresh after the login"));
    return main;
}

bool click(const char *x, const char *y)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QLatin1String(x), QLatin1String(y),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// The text of the field that has the keyboard in a copy's main window, read
// with the windows it opened by itself out of the way, without its dashes.
QString fieldText(const Copy &copy, const QString &main)
{
    copy.closePopups(main);
    return focusedFieldText(main).remove(QLatin1Char('-'));
}

// A logged-in copy's user opens an intake tab with "접수" and types a
// caller's number into it. The window is maximised on the 1920 x 1080
// screen: "접수" is the second button of its top row; its new tab shows the
// address search. The user then goes to "고객정보" and types the number into
// its telephone field. The notices and messages the server sends take the
// keyboard as they arrive: with them closed, the number is typed again (over
// what the field holds) until the field holds it, and it is always read with
// them out of the way.
bool typeCallerNumber(const Copy &copy, const QString &main, const QString &typed)
{
    copy.closePopups(main);
    if (!typeInto(main, {}) || !click("118", "59"))
        return false;
    return QTest::qWaitFor([&] {
        copy.closePopups(main);
        return typeInto(main, {}) && click("512", "142") && click("600", "174") // "고객정보", "전화"
               && typeInto(main, {}, {QStringLiteral("ctrl+a")}) && typeInto(main, {typed})
               && fieldText(copy, main) == typed;
    }, kCopyMs);
}

// The copies of one test: a short folder of their own (their channels are
// sockets in it) and the program under a name of its own there, so that the
// shutdown's sweep (by the program's file name) reaches only these copies,
// never one that another test or user runs on this machine.
class CopiesRun
{
public:
    // Why the run cannot be made (empty when it is ready).
    QString prepare()
    {
        if (!m_run.isValid())
            return QStringLiteral("no temporary folder");
        QFile::setPermissions(m_run.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        program = m_run.filePath(QStringLiteral("QORVORT-%1").arg(QCoreApplication::applicationPid()));
        const QByteArray built = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/QORVORT"));
        if (::link(built.constData(), QFile::encodeName(program).constData()) != 0
            && !QFile::copy(QString::fromLocal8Bit(built), program))
            return QStringLiteral("the program is not built beside the test program");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TMPDIR"), m_run.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_run.path());
        // No developer-tools port, even where the shell that runs the tests
        // asks for one: the copies would all try to take the same port.
        env.remove(QStringLiteral("QTWEBENGINE_REMOTE_DEBUGGING"));
        // The exit status is the program's: no leak report at the end, and
        // the browser engine's own mismatched deletes (inside the system's
        // QtWebEngine library, at its teardown) are not this program's.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                       + QStringLiteral(":detect_leaks=0:new_delete_type_mismatch=0"));
        return QString();
    }
    // A program folder for a copy, prepared by the server; empty when that failed.
    QString home(const testing_support::SampleServer &server, const char *name) const
    {
        const QString dir = m_run.filePath(QLatin1String(name)) + QLatin1Char('/');
        return QDir().mkpath(dir) && server.prepareHome(dir) ? dir : QString();
    }
    // A copy started with a program folder of this name.
    std::unique_ptr<Copy> start(const testing_support::SampleServer &server, const char *name) const
    {
        return std::make_unique<Copy>(program, home(server, name), env);
    }
    bool answers(const Copy &c) const
    {
        return CopyDataChannel::answeringCopies(m_run.filePath(CopyDataChannel::defaultServerName()), {c.pid()})
            .contains(c.pid());
    }

    QString program;
    QProcessEnvironment env;

private:
    QTemporaryDir m_run{QStringLiteral("/tmp/qv-XXXXXX")};
};

// Closed as a user closes it, by the window manager.
bool closeByWindowManager(const QString &main)
{
    return typeInto(main, {}, {QStringLiteral("alt+F4")});
}

// Whether every thread of process pid shows stopped in the system ('T' in
// /proc/PID/task/TID/stat, after the name's closing parenthesis). A stop
// signal takes effect on each thread as it next runs: until then a thread
// of a stopped process (its copy channel's among them) still answers.
bool everyThreadStopped(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return false;
    for (const QString &tid : threads) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype name = line.lastIndexOf(')');
        if (name < 0 || line.mid(name + 2, 1) != "T")
            return false;
    }
    return true;
}

// Whether a copy runs on: it does not end within a second.
bool stillRunning(Copy &copy)
{
    return !copy.process.waitForFinished(1000) && copy.process.state() == QProcess::Running;
}

// The lines of a copy's shutdown in its log, its sweep of the other copies among them.
QString shutdownLines(const Copy &copy)
{
    QStringList lines;
    for (const QString &line : copy.log().split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("Close")) || line.contains(QLatin1String(") Copy ")))
            lines << line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

// Why a copy did not end by itself (its window closed) with status 0 and its
// shutdown in its log; empty when it did.
QString notEndedByItself(Copy &copy)
{
    copy.process.waitForFinished(kCopyMs); // false also when it has ended already
    const bool ended = copy.process.state() == QProcess::NotRunning;
    const bool normal = copy.process.exitStatus() == QProcess::NormalExit;
    const bool shutdown = copy.log().contains(QLatin1String("Proc Close KillProcess Before"));
    if (ended && normal && copy.process.exitCode() == 0 && shutdown)
        return QString();
    return QStringLiteral("copy %1: %2, %3 %4, shutdown %5 in its log:\n%6")
        .arg(copy.pid())
        .arg(ended ? QStringLiteral("ended") : QStringLiteral("still running"),
             normal ? QStringLiteral("status") : QStringLiteral("by signal"))
        .arg(copy.process.exitCode())
        .arg(shutdown ? QStringLiteral("begun") : QStringLiteral("not begun"), shutdownLines(copy));
}

} // namespace

// The copies' set-up, shared by the two classes below: each class is an
// entry of its own under the real display, so that neither runs long.
class ProgramCopiesTest : public testing_support::SampleServerTest
{
    Q_OBJECT

protected:
    // A caller's number, shown with its dashes.
    const QString typed = QStringLiteral("01055501234");
    std::optional<CopiesRun> m_run;

protected:
    // The customer lookup (sent by Return in the telephone field) is held
    // until the test lets it go, within its 30 s read timeout.
    QStringList serverOptions() const override
    {
        return {QStringLiteral("--stall"), QStringLiteral("CS01_03_V02:25000")};
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        if (skippedWithoutServer())
            return;
        m_run.emplace();
        const QString unready = m_run->prepare();
        QVERIFY2(unready.isEmpty(), qPrintable(unready));
    }
    void cleanup() { m_run.reset(); }
};

class TestProgramCopies : public ProgramCopiesTest
{
    Q_OBJECT

private slots:
    // A copy whose user is typing an order, a copy that hangs (stopped) and
    // a third copy that logs in and is closed by its window: the third ends
    // with status 0, its shutdown ends the hung copy, and the first runs on,
    // answering, with its user's text still in its intake tab.
    void closingASecondCopyKeepsTheFirst()
    {
        CopiesRun &run = *m_run;
        const auto first = run.start(*m_server, "first");
        const QString firstMain = startLoggedIn(*first);
        QVERIFY2(!firstMain.isEmpty(), qPrintable(first->notStarted));
        QVERIFY(typeCallerNumber(*first, firstMain, typed));
        QVERIFY(QTest::qWaitFor([&] { return run.answers(*first); }, kCopyMs));

        const auto hung = run.start(*m_server, "hung");
        QVERIFY(hung->process.waitForStarted(kCopyMs));
        QVERIFY(!hung->window(kLogin).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return run.answers(*hung); }, kCopyMs));
        ::kill(pid_t(hung->pid()), SIGSTOP);
        QVERIFY(QTest::qWaitFor([&] { return everyThreadStopped(hung->pid()); }, kCopyMs));
        QVERIFY(!run.answers(*hung));

        const auto second = run.start(*m_server, "second");
        const QString secondMain = startLoggedIn(*second);
        QVERIFY2(!secondMain.isEmpty(), qPrintable(second->notStarted));
        QVERIFY(closeByWindowManager(secondMain));

        {
            const QString why = notEndedByItself(*second);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // The hung copy was ended by the sweep (by a signal).
        QVERIFY(hung->process.waitForFinished(kCopyMs));
        QCOMPARE(hung->process.exitStatus(), QProcess::CrashExit);
        // The first runs on, answering, and never began its shutdown.
        QCOMPARE(first->process.state(), QProcess::Running);
        QVERIFY(run.answers(*first));
        QVERIFY(!first->log().contains(QLatin1String("FormClose")));
        // What its user typed is still in its intake tab: copied out of the field now.
        QString text;
        QTest::qWaitFor([&] { return (text = fieldText(*first, firstMain)) == typed; }, kCopyMs);
        QCOMPARE(text, typed);
    }
};

class TestProgramCopiesWaiting : public ProgramCopiesTest
{
    Q_OBJECT

private slots:
    // A copy whose user looked a caller up waits for the reply, its window
    // running no events, for at least 6 s: two other copies closed by their
    // users at the same moment find it waiting and keep it, and do not end
    // each other; both end with status 0. The first then gets its reply and
    // its board refreshes again.
    void copiesClosingKeepOneWaitingForAReply()
    {
        CopiesRun &run = *m_run;
        const auto first = run.start(*m_server, "first");
        const QString firstMain = startLoggedIn(*first);
        QVERIFY2(!firstMain.isEmpty(), qPrintable(first->notStarted));
        const auto second = run.start(*m_server, "second");
        const QString secondMain = startLoggedIn(*second);
        QVERIFY2(!secondMain.isEmpty(), qPrintable(second->notStarted));
        const auto third = run.start(*m_server, "third");
        const QString thirdMain = startLoggedIn(*third);
        QVERIFY2(!thirdMain.isEmpty(), qPrintable(third->notStarted));
        QVERIFY(typeCallerNumber(*first, firstMain, typed));

        // Return in the telephone field looks the caller up; the server holds the reply.
        const QString lookup = QStringLiteral("CS01_03_V02 Send Start");
        QVERIFY(QTest::qWaitFor([&] {
            return first->log().contains(lookup)
                   || (fieldText(*first, firstMain) == typed && typeInto(firstMain, {}, {QStringLiteral("Return")})
                       && QTest::qWaitFor([&] { return first->log().contains(lookup); }, 3000));
        }, kCopyMs));
        QElapsedTimer held;
        held.start();

        QVERIFY(closeByWindowManager(secondMain));
        QVERIFY(closeByWindowManager(thirdMain));
        second->process.waitForFinished(kCopyMs);
        third->process.waitForFinished(kCopyMs);
        // Still in its request: not ended by them (a state not yet
        // refreshed by this thread's loop would not show it).
        QVERIFY(stillRunning(*first));
        // Neither took the other, closing at the same moment, for hung.
        QVERIFY2(!second->log().contains(QStringLiteral("Copy %1 ended").arg(third->pid())),
                 qPrintable(shutdownLines(*second)));
        QVERIFY2(!third->log().contains(QStringLiteral("Copy %1 ended").arg(second->pid())),
                 qPrintable(shutdownLines(*third)));
        {
            const QString why = notEndedByItself(*second);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        {
            const QString why = notEndedByItself(*third);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // Each closing copy found it waiting (asked while its reply was held).
        const QString kept = QStringLiteral("Copy %1 kept: waiting").arg(first->pid());
        QVERIFY2(second->log().contains(kept), qPrintable(shutdownLines(*second)));
        QVERIFY2(third->log().contains(kept), qPrintable(shutdownLines(*third)));
        // The request lasts at least 6 s, then the reply comes and the window runs again.
        QTest::qWait(int(qMax<qint64>(0, 6000 - held.elapsed())));
        QVERIFY(stillRunning(*first));
        const auto refreshes = [&first] { return first->log().count(QLatin1String("In TMR_SEARCH")); };
        const qsizetype refreshesHeld = refreshes();
        QVERIFY(m_server->releaseHeldReplies());
        QVERIFY(QTest::qWaitFor([&] { return refreshes() > refreshesHeld; }, kCopyMs));
        QVERIFY(run.answers(*first));
        QVERIFY(!first->log().contains(QLatin1String("FormClose")));
    }
};

QORVORT_DISPLAY_TEST(TestProgramCopies)
QORVORT_DISPLAY_TEST(TestProgramCopiesWaiting)
#include "tst_copies.moc"
