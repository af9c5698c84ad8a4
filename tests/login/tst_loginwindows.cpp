// The windows the login opens, on a real display with a window manager: the
// login form stays on top, so a box or dialog that is not its own opens
// under it, where the user cannot see or reach it. Each must be the active
// window, stacked above the login (and above the dialog that opened it), with
// its buttons on the screen, and must be worked by real presses and keys.
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QProcess>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/MsgPresenter.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "login/AuthPhoneU.h"
#include "login/LoginFixtures.h"
#include "login/LoginHdListU.h"
#include "login/LoginU.h"
#include "login/RegDeviceU.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "support/ChannelTestKit.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "widgets/MessageDlg.h"

using namespace testing_support;

namespace {

// Acts on the windows of the login as they come up, one step per window,
// from a timer: the step before is held in the modal loop of the window it
// opened, as a user's program is.
class WindowScript : public QObject
{
public:
    using Act = std::function<void(QWidget *)>;

    void then(const QString &Window, Act A) { m_steps.append({Window, std::move(A)}); }

    void start()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(50);
        // A step that never comes must not hold the test: every dialog goes.
        QTimer::singleShot(90000, this, [this] {
            if (m_next < m_steps.size())
                fail(QStringLiteral("never shown: ") + m_steps.at(m_next).window);
            else if (!done())
                fail(QStringLiteral("the last step never ended"));
        });
    }

    // What was wrong, step by step; empty when all went as a user needs.
    QStringList problems;
    bool done() const { return m_next == m_steps.size() && !m_running; }

    // Records what went wrong and closes every dialog, so that the test goes on.
    void fail(const QString &Problem)
    {
        problems << Problem;
        m_steps.resize(m_next);
        m_poll.stop();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                QTimer::singleShot(0, d, [d] { d->reject(); });
    }

    // Checks that Window is in front of each of Under and active, with its
    // buttons on the screen; false (the failure recorded) when not.
    bool inFront(QWidget *Window, const QList<const QWidget *> &Under)
    {
        QString wrong = waitInFront(Window, Under);
        const QString off = buttonsOffScreen(Window);
        if (!off.isEmpty())
            wrong += QStringLiteral("\nbuttons off the screen: ") + off;
        if (!wrong.isEmpty()) {
            fail(wrong);
            return false;
        }
        return true;
    }

    // Presses At of W (its centre when not given), once or twice, where the
    // window manager put W's window: Qt's own idea of where a frameless
    // window lies can lag behind the window manager's placement, so the point
    // comes from the window's geometry, and the X server says which window
    // the pointer is over before the press. False (the failure recorded) when
    // another window lies over that point or the press failed.
    bool press(QWidget *W, const QString &What, std::optional<QPoint> At = {}, bool Twice = false)
    {
        QWidget *window = W->window();
        const QPoint at = window->geometry().topLeft() + W->mapTo(window, At.value_or(W->rect().center()));
        // Which window the X server has at that point, through the window
        // manager's frames (not Qt's idea of where its windows lie).
        const QWindow *there = QGuiApplication::topLevelAt(at);
        if (there != window->windowHandle()) {
            const QString over = there ? there->objectName() + QStringLiteral(" \"") + there->title() + QLatin1Char('"')
                                       : QStringLiteral("no window of this program");
            fail(QStringLiteral("%1 (%2 of %3) lies under %4\n").arg(What, W->objectName(), window->objectName(), over)
                 + describeStacking());
            return false;
        }
        QStringList click{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                          QStringLiteral("click")};
        if (Twice)
            click << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
                  << QStringLiteral("80");
        if (QProcess::execute(QStringLiteral("xdotool"), click << QStringLiteral("1")) != 0) {
            fail(QStringLiteral("xdotool could not press ") + What);
            return false;
        }
        QGuiApplication::sync();
        QTest::qWait(200);
        return pressed(What);
    }

    // Checks that the window manager shows Window over the middle of Owner
    // (not in a corner of the screen),
    // where the user looks; false (the failure recorded) when not.
    bool centredOver(QWidget *Window, QWidget *Owner)
    {
        const QRect owner = Owner->geometry();
        const QRect window = Window->geometry();
        // The window manager may put a framed window's title bar where the
        // window was asked to be.
        if ((window.center() - owner.center()).manhattanLength() <= 40)
            return true;
        fail(QStringLiteral("%1 at %2,%3 is not over the middle of %4 at %5,%6")
                 .arg(Window->objectName())
                 .arg(window.x())
                 .arg(window.y())
                 .arg(Owner->objectName())
                 .arg(owner.x())
                 .arg(owner.y()));
        return false;
    }

    // False (the failure recorded) when a press or key of the step failed.
    bool pressed(const QString &What)
    {
        if (!QTest::currentTestFailed())
            return true;
        fail(QStringLiteral("could not press ") + What);
        return false;
    }

private:
    struct Step
    {
        QString window;
        Act act;
    };

    void poll()
    {
        if (m_next >= m_steps.size())
            return;
        const QString name = m_steps.at(m_next).window;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != name || !w->isVisible() || m_seen.contains(w) || !w->windowHandle()
                || !w->windowHandle()->isExposed())
                continue;
            m_seen << w;
            Act act = m_steps.at(m_next++).act;
            // Not from the timer itself: the act may open the next window and
            // wait in its modal loop while this timer looks for the one after.
            m_running = true;
            QTimer::singleShot(0, this, [this, act, window = QPointer<QWidget>(w)] {
                if (window)
                    act(window);
                m_running = false;
            });
            return;
        }
    }

    QList<Step> m_steps;
    qsizetype m_next = 0;
    bool m_running = false;
    QList<QPointer<QWidget>> m_seen;
    QTimer m_poll;
};

} // namespace

class TestLoginWindowsOnDisplay : public SampleServerTest
{
    Q_OBJECT

    // The login form filled in and its "로그인" pressed, the first step of a script.
    static void submitLogin(WindowScript &Script, const QString &Id, const QString &Pw)
    {
        Script.then(QStringLiteral("frmLogin"), [&Script, Id, Pw](QWidget *) {
            if (!Script.inFront(frmLogin, {}))
                return;
            frmLogin->CTE_ID->setText(Id);
            frmLogin->CTE_PW->setText(Pw);
            // Enter in the password, as users do.
            frmLogin->CTE_PW->setFocus();
            pressKeys(QStringLiteral("Return"));
            if (!Script.pressed(QStringLiteral("Enter")))
                return;
            // A refused login leaves the form up: the user closes it.
            if (frmLogin && frmLogin->isVisible())
                frmLogin->reject();
        });
    }

    // The login run to its end as the script answers it; true when it logged in.
    static bool runLogin(WindowScript &Script)
    {
        Script.start();
        const bool loggedIn = func_Login();
        QDeadlineTimer deadline(10000);
        while (!Script.done() && !deadline.hasExpired())
            QTest::qWait(50);
        if (!Script.done())
            Script.problems << QStringLiteral("the script did not run to its end");
        return loggedIn;
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        if (skippedWithoutServer())
            return;
        login_testing::prepareSampleLogin();
        // The program's own boxes, as a user sees them.
        proc_InstallMessageDialog();
    }
    void cleanup()
    {
        setMsgPresenter(&messages());
        login_testing::releaseSampleLogin();
    }

    // A wrong password: the box saying so is in front of the login, and its
    // "OK" takes a real press.
    void refusedLoginBoxInFront()
    {
        WindowScript script;
        submitLogin(script, QStringLiteral("sample"), QStringLiteral("9999"));
        QString said;
        script.then(QStringLiteral("MessageDlg"), [&script, &said](QWidget *w) {
            auto *box = static_cast<TMessageDlg *>(w);
            if (!script.inFront(box, {frmLogin}))
                return;
            said = box->findChild<QLabel *>(QStringLiteral("Message"))->text();
            script.press(box->buttons().first(), QStringLiteral("OK"));
        });
        QVERIFY(!runLogin(script));
        QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(QLatin1Char('\n'))));
        QVERIFY2(!said.isEmpty(), "the box said nothing");
    }

    // The administrator's list of head offices is in front of the login; a
    // double click on a head office logs in as it.
    void administratorListInFront()
    {
        WindowScript script;
        submitLogin(script, QStringLiteral("admin"), QStringLiteral("1234"));
        script.then(QStringLiteral("FRM_LOGIN_HDLIST"), [&script](QWidget *w) {
            auto *list = static_cast<TFRM_LOGIN_HDLIST *>(w);
            if (!script.inFront(list, {frmLogin}) || !script.centredOver(list, frmLogin))
                return;
            if (list->visibleRowCount() == 0)
                return script.fail(QStringLiteral("no head office listed"));
            QTableView *grid = list->cxGrid1;
            const QRect name = grid->visualRect(list->filter->index(0, TFRM_LOGIN_HDLIST::CTV_LOGIN_HDLISTColumn1));
            script.press(grid->viewport(), QStringLiteral("the head office"), name.center(), true);
        });
        QVERIFY2(runLogin(script), qPrintable(script.problems.join(QLatin1Char('\n'))));
        QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(QLatin1Char('\n'))));
        QCOMPARE(gUserInfo.ID, QStringLiteral("hq"));
        QCOMPARE(gUserInfo.USER_CODE.str(), QStringLiteral("H0001"));
    }

    // A new office PC: the phone authentication, the box it raises and the PC
    // registration each come in front, and the codes are typed on the keyboard.
    void authenticationDialogsInFront()
    {
        WindowScript script;
        submitLogin(script, QStringLiteral("auth"), QStringLiteral("1234"));
        script.then(QStringLiteral("FRM_AUTH_PHONE"), [&script](QWidget *w) {
            auto *phone = static_cast<TFRM_AUTH_PHONE *>(w);
            if (!script.inFront(phone, {frmLogin}) || !script.centredOver(phone, frmLogin))
                return;
            // "등록" before a code was asked for: the box says so, in front.
            if (!script.press(phone->CBTN_REG, QStringLiteral("등록")) || !script.inFront(phone, {frmLogin}))
                return;
            if (!script.press(phone->CTE_AUTH_PHONE, QStringLiteral("the phone number")))
                return;
            typeKeys(QStringLiteral("01023456789"), 20);
            if (!script.press(phone->CBTN_REQ_AUTH_NUM, QStringLiteral("인증번호 요청")))
                return;
            // The code goes where the dialog put the focus.
            typeKeys(QStringLiteral("4321"), 20);
            script.press(phone->CBTN_REG, QStringLiteral("등록"));
        });
        script.then(QStringLiteral("MessageDlg"), [&script](QWidget *w) {
            auto *box = static_cast<TMessageDlg *>(w);
            if (!script.inFront(box, {frmLogin, FRM_AUTH_PHONE}))
                return;
            script.press(box->buttons().first(), QStringLiteral("OK"));
        });
        script.then(QStringLiteral("FRM_REG_DEVICE"), [&script](QWidget *w) {
            auto *device = static_cast<TFRM_REG_DEVICE *>(w);
            if (!script.inFront(device, {frmLogin}) || !script.centredOver(device, frmLogin))
                return;
            if (!script.press(device->CBTN_REQ_AUTH_NUM, QStringLiteral("인증번호 요청"))
                || !script.press(device->CTE_AUTH_NUM, QStringLiteral("the code")))
                return;
            typeKeys(QStringLiteral("4321"), 20);
            script.press(device->CBTN_REG, QStringLiteral("등록"));
        });
        // The box saying the code was sent comes in front of the PC registration.
        script.then(QStringLiteral("MessageDlg"), [&script](QWidget *w) {
            auto *box = static_cast<TMessageDlg *>(w);
            if (script.inFront(box, {frmLogin, FRM_REG_DEVICE}))
                script.press(box->buttons().first(), QStringLiteral("OK"));
        });
        QVERIFY2(runLogin(script), qPrintable(script.problems.join(QLatin1Char('\n'))));
        QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(QLatin1Char('\n'))));
        QCOMPARE(gUserInfo.AUTH_TEL.str(), QStringLiteral("01023456789"));
    }
};

// The window manager's close of the login, made while the server holds the
// login's reply: the refusal comes after a few seconds, or nothing comes
// until the read timeout; the box saying so closes by its own time, and then
// the login closes as its "닫기" does (the program does not go on). The close
// waited in the window system's queue during the request and is read first
// by the box's own loop, where the login is blocked.
class TestCloseDuringHeldLogin : public SampleServerTest
{
    Q_OBJECT

    TUSER_SET m_savedSet;

protected:
    // Longer than the login's read timeout (30 s); released early for a reply.
    QStringList serverOptions() const override
    {
        return {QStringLiteral("--stall"), QStringLiteral("LN02_01_V01:40000")};
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        if (skippedWithoutServer())
            return;
        login_testing::prepareSampleLogin();
        proc_InstallMessageDialog();
        m_savedSet = gUserSet;
        gUserSet.MsgClose = 1;
        gUserSet.MsgTime = 1500;
    }
    void cleanup()
    {
        gUserSet = m_savedSet;
        setMsgPresenter(&messages());
        login_testing::releaseSampleLogin();
    }

    void closeDuringTheHeldLogin_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("refused after 2 s") << true;
        QTest::newRow("no reply past the read timeout") << false;
    }
    void closeDuringTheHeldLogin()
    {
        QFETCH(bool, answered);
        bool pressed = false;
        bool asked = false;
        bool boxShown = false;
        bool leftOpen = false;
        QDateTime pressedAt;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!frmLogin || !frmLogin->isVisible())
                return;
            boxShown = boxShown || gMsgForm;
            if (!pressed) {
                pressed = true;
                pressedAt = Clock::now();
                frmLogin->CTE_ID->setText(QStringLiteral("sample"));
                frmLogin->CTE_PW->setText(QStringLiteral("9999"));
                QTimer::singleShot(0, frmLogin, [] { frmLogin->AdvGlassButton2->click(); });
                return;
            }
            if (!asked && closeIfTheLoginWaits(pressedAt)) {
                asked = true;
                if (answered)
                    QTimer::singleShot(2000, this, [this] { m_server->releaseHeldReplies(); });
            }
        });
        poll.start(50);
        // A login the close did not reach is closed for the test to go on.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&leftOpen] {
            if (frmLogin) {
                leftOpen = true;
                frmLogin->reject();
            }
        });
        guard.start(80000);
        QVERIFY(!func_Login());
        QVERIFY2(asked, "the close was not asked during the hold");
        QVERIFY(boxShown);
        QVERIFY2(!leftOpen, "the close was lost: the login stayed open");
        QCOMPARE(giMainTag, 99);
    }

    // The same close when the server accepts the login 2 s later, as the
    // program starts (its main window shown, the login over it): the login
    // is cancelled as its "닫기" cancels it, the program ends and its start
    // goes no further.
    void closeDuringAnAcceptedLogin()
    {
        login_testing::releaseSampleLogin();
        proc_ClearGlobals();
        const auto ended = qScopeGuard([] { endStartedProgram(); });
        channel_testing::clearDailyLog();
        QVERIFY(m_server->prepareHome(programDir()));
        proc_ProgramEntry();
        giFirstInstance = 1;
        int ends = 0;
        const ScopedHook end(gEndProgram, std::function<void()>([&ends] { ++ends; }));
        bool asked = false;
        // The thread that lets the held reply go uses the server: it is
        // waited for before the test ends, however soon the login ends.
        std::unique_ptr<QThread> release;
        const auto released = qScopeGuard([&release] {
            if (release)
                release->wait();
        });
        QTimer poll;
        const bool answeredForm = showMainAsSampleUser(
            [&] {
                frmLogin->CTE_ID->setText(QStringLiteral("sample"));
                frmLogin->CTE_PW->setText(QStringLiteral("1234"));
                const QDateTime pressedAt = Clock::now();
                connect(&poll, &QTimer::timeout, this, [&asked, &release, pressedAt, this] {
                    if (asked || !closeIfTheLoginWaits(pressedAt))
                        return;
                    asked = true;
                    // From a thread of its own: the window's thread is held
                    // in the request's read, where none of its timers run.
                    SampleServer *server = m_server.get();
                    release.reset(QThread::create([server] {
                        QThread::msleep(2000);
                        server->releaseHeldReplies();
                    }));
                    release->start();
                });
                poll.start(50);
                QTest::mouseClick(frmLogin->AdvGlassButton2, Qt::LeftButton);
            },
            true);
        QVERIFY2(asked, "the close was not asked during the hold");
        QVERIFY(answeredForm);
        QCOMPARE(ends, 1);
        QCOMPARE(FRM_MAIN->Tag, 99);
        QCOMPARE(giMainTag, 99);
        QVERIFY(!frmLogin);
        QVERIFY2(!channel_testing::dailyLog().contains(QStringLiteral("Program Main LoginAfter")),
                 "the login went on after its close");
        QTest::qWait(300);
        QVERIFY(!gbBaseDataReady);
        QCOMPARE(ends, 1);
    }

private:
    // Once the login's request, pressed at PressedAt, has gone out and its
    // reply is held (the window's thread in the request's wait): asks the
    // window manager's close of the login. Whether it asked.
    bool closeIfTheLoginWaits(const QDateTime &PressedAt)
    {
        if (!frmLogin || !gdtReqStart.isValid() || gdtReqStart < PressedAt
            || (gdtReqEnd.isValid() && gdtReqEnd >= gdtReqStart))
            return false;
        return askToCloseAsWindowManager(frmLogin->winId());
    }
};

QORVORT_DISPLAY_TEST(TestLoginWindowsOnDisplay)
QORVORT_DISPLAY_TEST(TestCloseDuringHeldLogin)
#include "tst_loginwindows.moc"
