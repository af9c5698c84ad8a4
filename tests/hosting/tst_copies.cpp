// Copies of the real program side by side on a real display, each with a
// program folder of its own, against the sample server: closing one copy
// leaves another that is at work running with what its user typed, and ends
// only a copy that no longer answers.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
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

    qint64 pid() const { return process.processId(); }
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

private:
    QString m_home;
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

} // namespace

class TestProgramCopies : public testing_support::SampleServerTest
{
    Q_OBJECT
private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        skippedWithoutServer();
    }

    // A copy whose user is typing an order, a copy that hangs (stopped) and
    // a third copy that logs in and is closed by its window: the third ends
    // with status 0, its shutdown ends the hung copy, and the first runs on,
    // answering, with its user's text still in its intake tab.
    void closingASecondCopyKeepsTheFirst()
    {
        // A short folder of its own: the copies' channels are sockets in it.
        QTemporaryDir run(QStringLiteral("/tmp/qv-XXXXXX"));
        QVERIFY(run.isValid());
        QFile::setPermissions(run.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The program under a name of its own, so that the shutdown's sweep
        // (by the program's file name) reaches only these copies, never one
        // that another test or user runs on this machine.
        const QString program = run.filePath(QStringLiteral("QORVORT-%1").arg(QCoreApplication::applicationPid()));
        const QByteArray built = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/QORVORT"));
        QVERIFY2(::link(built.constData(), QFile::encodeName(program).constData()) == 0
                     || QFile::copy(QString::fromLocal8Bit(built), program),
                 "the program is not built beside the test program");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TMPDIR"), run.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.path());
        // No developer-tools port (the copies would share the program's fixed one): "0" opens none.
        env.insert(QStringLiteral("QTWEBENGINE_REMOTE_DEBUGGING"), QStringLiteral("0"));
        // The exit status is the program's: no leak report at the end, and
        // the browser engine's own mismatched deletes (inside the system's
        // QtWebEngine library, at its teardown) are not this program's.
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                       + QStringLiteral(":detect_leaks=0:new_delete_type_mismatch=0"));
        const QString channel = run.filePath(CopyDataChannel::defaultServerName());
        const auto answers = [&channel](const Copy &c) {
            return CopyDataChannel::answeringCopies(channel, {c.pid()}).contains(c.pid());
        };
        const auto home = [&run, this](const char *name) {
            const QString dir = run.filePath(QLatin1String(name)) + QLatin1Char('/');
            return QDir().mkpath(dir) && m_server->prepareHome(dir) ? dir : QString();
        };
        const QString login = QStringLiteral("로그인");
        const QString typed = QStringLiteral("01055501234"); // a caller's number, shown with its dashes

        // The first copy logs in, opens an intake tab with "접수" and its user
        // types a caller's number into it (the field the new tab gives the keyboard).
        Copy first(program, home("first"), env);
        QVERIFY(first.process.waitForStarted(kCopyMs));
        const QString firstMain = first.mainWindow(login);
        QVERIFY(!firstMain.isEmpty());
        QVERIFY(logIn(first.window(login)));
        QVERIFY(QTest::qWaitFor([&] { return first.log().contains(QLatin1String("In TMR_SEARCH")); }, kCopyMs));
        // The window is maximised on the 1920 x 1080 screen: "접수" is the
        // second button of its top row; its new tab shows the address search.
        // The user then goes to "고객정보" and types a caller's number into
        // its telephone field. The notices and messages the server sends take
        // the keyboard as they arrive: with them closed, the number is typed
        // again (over what the field holds) until the field holds it, and it
        // is always read with them out of the way.
        const auto click = [](const char *x, const char *y) {
            return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QLatin1String(x), QLatin1String(y),
                            QStringLiteral("click"), QStringLiteral("1")});
        };
        const auto firstFieldText = [&] {
            first.closePopups(firstMain);
            return focusedFieldText(firstMain).remove(QLatin1Char('-'));
        };
        first.closePopups(firstMain);
        QVERIFY(typeInto(firstMain, {}));
        QVERIFY(click("118", "59"));
        QVERIFY(QTest::qWaitFor([&] {
            first.closePopups(firstMain);
            return typeInto(firstMain, {}) && click("512", "142") && click("600", "174") // "고객정보", "전화"
                   && typeInto(firstMain, {}, {QStringLiteral("ctrl+a")}) && typeInto(firstMain, {typed})
                   && firstFieldText() == typed;
        }, kCopyMs));
        const auto firstTyped = [&] {
            QString text;
            QTest::qWaitFor([&] { return (text = firstFieldText()) == typed; }, kCopyMs);
            return text;
        };
        QVERIFY(QTest::qWaitFor([&] { return answers(first); }, kCopyMs));

        Copy hung(program, home("hung"), env);
        QVERIFY(hung.process.waitForStarted(kCopyMs));
        QVERIFY(!hung.window(login).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return answers(hung); }, kCopyMs));
        ::kill(pid_t(hung.pid()), SIGSTOP);
        QVERIFY(!answers(hung));

        Copy second(program, home("second"), env);
        QVERIFY(second.process.waitForStarted(kCopyMs));
        QVERIFY(!second.window(login).isEmpty());
        // Before the login only the main window and the login form are shown.
        const QString secondMain = second.mainWindow(login);
        QVERIFY(!secondMain.isEmpty());
        QVERIFY(logIn(second.window(login)));
        // Logged in, its board refreshing.
        QVERIFY(QTest::qWaitFor([&] { return second.log().contains(QLatin1String("In TMR_SEARCH")); }, kCopyMs));
        // Closed as a user closes it, by the window manager.
        QVERIFY(typeInto(secondMain, {}, {QStringLiteral("alt+F4")}));

        QVERIFY(second.process.waitForFinished(kCopyMs));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY(second.log().contains(QLatin1String("Proc Close KillProcess Before")));
        // The hung copy was ended by the sweep (by a signal).
        QVERIFY(hung.process.waitForFinished(kCopyMs));
        QCOMPARE(hung.process.exitStatus(), QProcess::CrashExit);
        // The first runs on, answering, and never began its shutdown.
        QCOMPARE(first.process.state(), QProcess::Running);
        QVERIFY(answers(first));
        QVERIFY(!first.log().contains(QLatin1String("FormClose")));
        // What its user typed is still in its intake tab: copied out of the field now.
        QCOMPARE(firstTyped(), typed);
    }
};

QORVORT_DISPLAY_TEST(TestProgramCopies)
#include "tst_copies.moc"
