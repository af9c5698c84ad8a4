// The boxes the program shows stay where the user sees them, on a real display
// with a window manager, at the conditions of every start: the main window,
// the message inbox, a "공지 알람" and a notice alert are up, the last three
// staying on top. A box the program raised takes no keys but lies above every
// window of the program, also after it moved to a new owner (the window it
// opened over went: the login); a box of an action belongs to the window the
// user acted in, and a screen that stepped back for the main window does not
// come back over it by itself; "공지보기" on a notice already open brings it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#include "HostingFixture.h"
#include "cid/CidFixture.h"
#include "foundation/Clock.h"
#include "foundation/FileReplace.h"
#include "foundation/IniFile.h"
#include "foundation/MsgPresenter.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "login/LoginU.h"
#include "main/MSGLISTU.h"
#include "main/MainAddr.h"
#include "main/MainStart.h"
#include "main/NOTICE_VIEWU.h"
#include "main/WK_CALL_POPU.h"
#include "messages/MessageFixture.h"
#include "orders/ALAM_ORDERU.h"
#include "orders/OrderActionKit.h"
#include "orders/OrderRow.h"
#include "orders/ORDU.h"
#include "orders/OrderReactions.h"
#include "orders/OrderRequests.h"
#include "print/PRINT_INFOU.h"
#include "support/FakeCidServer.h"
#include "support/FakeDevices.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "widgets/AlertWindows.h"
#include "widgets/MessageDlg.h"

using namespace hosting_testing;
using testing_support::waitInFront;
using testing_support::windowManagerStates;

namespace {

const QString kUnsavedSettings = QStringLiteral("설정 파일을 저장하지 못했습니다 (디스크 공간을 확인하세요).");

// The program's box showing Text, shown (null when none).
TMessageDlg *boxShowing(const QString &Text)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<TMessageDlg *>(w);
            box && box->isVisible() && box->findChild<QLabel *>(QStringLiteral("Message"))->text() == Text)
            return box;
    return nullptr;
}

// A window the user works in that stays on top, as the login does.
std::unique_ptr<QWidget> userWindow(const QString &Name)
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window->setObjectName(Name);
    window->setWindowTitle(Name);
    window->resize(420, 300);
    return window;
}

// Deletes the windows one by one, each Ms after a box of the program shows
// (0: at once, before the window manager has seen the box); the box moves
// when its owner goes, and shows again.
class DeleteAfterBoxShows : public QObject
{
public:
    DeleteAfterBoxShows(QList<std::unique_ptr<QWidget> *> Windows, int Ms) : m_windows(std::move(Windows)), m_ms(Ms)
    {
        qApp->installEventFilter(this);
    }
    int deleted = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TMessageDlg *>(watched) && !m_windows.isEmpty()) {
            std::unique_ptr<QWidget> *next = m_windows.takeFirst();
            if (m_windows.isEmpty())
                qApp->removeEventFilter(this);
            QTimer::singleShot(m_ms, this, [this, next] {
                next->reset();
                ++deleted;
            });
        }
        return false;
    }

private:
    QList<std::unique_ptr<QWidget> *> m_windows;
    int m_ms;
};

// Answers each box of an action the user started with its first button
// ("예", "OK") once the box has the keyboard.
class AnswerBoxesInFront : public QObject
{
public:
    AnswerBoxesInFront()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<TMessageDlg *>(QApplication::activeModalWidget());
            if (!box || QApplication::activeWindow() != box || m_busy)
                return;
            m_busy = true;
            answered << box->findChild<QLabel *>(QStringLiteral("Message"))->text();
            owners << (box->parentWidget() ? box->parentWidget()->window()->objectName() : QString());
            box->buttons().first()->click();
            m_busy = false;
        });
        m_poll.start(50);
    }
    QStringList answered;
    // The window each belonged to.
    QStringList owners;

private:
    QTimer m_poll;
    bool m_busy = false;
};

// Every shown window of the program but Except.
QList<const QWidget *> windowsBut(const QWidget *Except)
{
    QList<const QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != Except && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            out << w;
    return out;
}

// A box the program raised by itself (the user's have a loop of their own).
bool isProgramBox(const QWidget *Window)
{
    return qobject_cast<const TMessageDlg *>(Window) && Window->windowModality() == Qt::NonModal;
}

// Whether the keyboard is on a shown window of the program that is not one
// of its boxes, as the program and the window manager both see it.
bool keyboardOnUsersWindow()
{
    QGuiApplication::sync();
    const QWidget *active = QApplication::activeWindow();
    return active && active->isVisible() && !isProgramBox(active)
           && testing_support::activeWindowId() == quint32(active->internalWinId());
}

// A program box: above every other window of the program, kept so by the
// window manager (in the layer that stays on top), without the keys.
QString aboveAll(QWidget *Box)
{
    QString wrong = waitInFront(Box, windowsBut(Box), false);
    if (!windowManagerStates(Box).contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
        wrong += QStringLiteral("\nthe window manager does not keep it on top: ")
                 + windowManagerStates(Box).join(QLatin1Char(' '));
    if (QApplication::activeWindow() == Box)
        wrong += QStringLiteral("\nit took the keyboard");
    return wrong;
}

// What every start brings by itself over the main window: a notice's "공지
// 알람", a notice alert and the inbox; then the main window is active again
// and the program's boxes are real ones. Returns the "공지 알람".
QPointer<TFRM_NOTICE_VIEW> showStartUpWindows()
{
    QPointer<TFRM_NOTICE_VIEW> noticeAlarm = new TFRM_NOTICE_VIEW(FRM_MAIN);
    noticeAlarm->setAttribute(Qt::WA_ShowWithoutActivating);
    noticeAlarm->show();
    [&] {
        QVERIFY(QTest::qWaitForWindowExposed(noticeAlarm));
        FRM_MAIN->DAW_MNG->showAlert(QStringLiteral("시스템[S1]:점검 안내"), QStringLiteral("내용"), QString(), 0);
        for (AlertWindow *alert : FRM_MAIN->DAW_MNG->windows())
            QVERIFY(QTest::qWaitForWindowExposed(alert));
        showInboxByItself();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(waitInFront(FRM_MSGLIST, {FRM_MAIN, noticeAlarm}, false), QString());
        FRM_MAIN->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN), 10000);
        proc_InstallMessageDialog();
    }();
    return noticeAlarm;
}

// Empty when Box lies above every other window of the program shown at the
// moment (looked at again, as windows come and go by themselves, until it
// does, up to 5 s), else what was seen.
QString aboveWindowsShownNow(const QPointer<TMessageDlg> &Box)
{
    QDeadlineTimer deadline(5000);
    for (;;) {
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        if (!Box)
            return QStringLiteral("the box went");
        const QList<quint32> stack = testing_support::stackingOrder();
        const qsizetype at = stack.indexOf(quint32(Box->internalWinId()));
        QStringList over;
        for (const QWidget *w : windowsBut(Box))
            if (stack.indexOf(quint32(w->internalWinId())) > at)
                over << w->objectName();
        if (at >= 0 && over.isEmpty())
            return QString();
        if (deadline.hasExpired())
            return over.join(QStringLiteral(", ")) + QStringLiteral(" over it\n") + testing_support::describeStacking();
        QTest::qWait(50);
    }
}

// The boxes, the start's windows and the main window go, and the recording
// boxes of the tests are back.
void closeStartUpWindows(std::optional<ConnectedServer> &Connected)
{
    setMsgPresenter(&testing_support::messages());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TMessageDlg *>(w) || qobject_cast<TFRM_NOTICE_VIEW *>(w))
            delete w;
    if (FRM_MSGLIST)
        proc_FreePopup(FRM_MSGLIST);
    Connected.reset();
    deleteForms();
}

// The paths from a timer, a feed, the caller-ID line or the server to a box
// of the program.
enum class ProgramBoxPath {
    StoppedStoreCall,   // a call for a stopped store comes over the caller-ID line
    CidRetryBadAddress, // the caller-ID link's retry finds an address it cannot use
    KtLoginRetry,       // the telephone company's retry logs in and is refused
    ClosingNotice,      // the idle keep-alive is answered by the server's closing notice
    SettingsNotSaved,   // a write of the settings file fails
    StartUpFailure,     // a step of the start-up's base-data load fails
    NoAreaFile,         // the start-up's address load finds no area in use
    InboxAnswersRider,  // a poll brings a rider's question, which the inbox answers by itself
    AutoReceiptRefused, // the board prints a receipt by itself and the server refuses the order
    CountdownCancel,    // a new order's countdown runs out and cancels it
};

} // namespace

Q_DECLARE_METATYPE(ProgramBoxPath)

class TestBoxesAboveAll : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    QPointer<TFRM_NOTICE_VIEW> m_noticeAlarm;

    // 배송원관제 -> 주문수정: the order's page comes in front in the main
    // window, active, and the screen steps back behind it.
    void openOrderModifyFromDispatch(TFRM_WORK_CONTROL *Control)
    {
        Control->show();
        QVERIFY(QTest::qWaitForWindowExposed(Control));
        // The user works in it: a press on its edge.
        testing_support::pressOnce(Control->findChild<QWidget *>(QStringLiteral("AdvToolPanel1")), QPoint(2, 2));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(Control), 10000);
        Control->FORDER_NO = QStringLiteral("20240501000123");
        Control->FSTATUS_CD = QStringLiteral("3001");
        Control->FTODAY_ALL_NO = QStringLiteral("12");
        Control->NEtcOrderModifyClick();
        QCOMPARE(waitInFront(FRM_MAIN, {Control}), QString());
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        showMainConnected(m_connected);
        if (QTest::currentTestFailed())
            return;
        // What every start brings by itself: a notice's "공지 알람", a
        // notice alert and the inbox.
        m_noticeAlarm = showStartUpWindows();
    }
    void cleanup() { closeStartUpWindows(m_connected); }

    void unsavedSettingsAtLogin_data()
    {
        QTest::addColumn<int>("deletedAfterMs");
        QTest::newRow("login deleted as the box shows") << 0;
        QTest::newRow("5 ms after") << 5;
        QTest::newRow("100 ms after") << 100;
    }
    // The box a failed save of the settings raises over the login, which goes
    // a moment later: moved to the main window, it stays above every window
    // of the program.
    void unsavedSettingsAtLogin()
    {
        QFETCH(int, deletedAfterMs);
        std::unique_ptr<QWidget> login = userWindow(QStringLiteral("frmLogin"));
        testing_support::showOnDisplay(login.get());
        login->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), login.get(), 10000);
        const testing_support::KeyboardTakenWatch keyboard(isProgramBox);
        const DeleteAfterBoxShows deleting({&login}, deletedAfterMs);
        func_ShowProgramMsg(kUnsavedSettings, QStringLiteral("E"));
        QTRY_COMPARE_WITH_TIMEOUT(deleting.deleted, 1, 10000);
        const QPointer<TMessageDlg> box = boxShowing(kUnsavedSettings);
        QVERIFY2(box, qPrintable(QStringLiteral("the box went with the login\n")
                                 + channel_testing::dailyLogLines().filter(QStringLiteral("INI SAVE")).join(QLatin1Char('\n'))));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());
        // The login held the keyboard: the window manager hands it on as it
        // goes, and it lands on a window of the user's, never on the box.
        QTRY_VERIFY2_WITH_TIMEOUT(keyboardOnUsersWindow(), qPrintable(testing_support::describeStacking()), 10000);
        QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
    }

    void everyProgramBoxAboveAll_data()
    {
        QTest::addColumn<ProgramBoxPath>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("call for a stopped store")
            << ProgramBoxPath::StoppedStoreCall << QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
        QTest::newRow("caller-ID retry, unusable address")
            << ProgramBoxPath::CidRetryBadAddress
            << QStringLiteral("발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!");
        QTest::newRow("KT log-in retry refused") << ProgramBoxPath::KtLoginRetry << QStringLiteral("비밀번호 오류.");
        QTest::newRow("server's closing notice")
            << ProgramBoxPath::ClosingNotice << QStringLiteral("점검 중입니다.\r\n프로그램을 종료합니다.");
        QTest::newRow("settings file not saved") << ProgramBoxPath::SettingsNotSaved << kUnsavedSettings;
        QTest::newRow("start-up's load failed")
            << ProgramBoxPath::StartUpFailure << QStringLiteral("frmMain[tmr_InitializationTimer]:store list broke");
        QTest::newRow("no area in use") << ProgramBoxPath::NoAreaFile
                                        << QStringLiteral("설정->지역 에 사용하는 주소가 없습니다.");
        QTest::newRow("inbox answers a rider by itself")
            << ProgramBoxPath::InboxAnswersRider << QStringLiteral("성공했습니다.");
        QTest::newRow("automatic receipt refused")
            << ProgramBoxPath::AutoReceiptRefused << QStringLiteral("실패했습니다.\r\n없는 주문입니다.");
        QTest::newRow("new order's countdown cancels it")
            << ProgramBoxPath::CountdownCancel << QStringLiteral("자동취소 되었습니다");
    }
    // Each box the program raises by itself, reached through its real
    // trigger while the user works in a window of his that stays on top (a
    // popup): above every window of the program without the keys; still so
    // after an alert came, once he moved that window and went back to it,
    // and once it went (the box then moved to the main window).
    void everyProgramBoxAboveAll()
    {
        QFETCH(ProgramBoxPath, path);
        QFETCH(QString, text);
        std::unique_ptr<QWidget> work = userWindow(QStringLiteral("work"));
        testing_support::showOnDisplay(work.get());
        work->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), work.get(), 10000);

        // What stays up for the trigger while the box is looked at.
        std::unique_ptr<FakeCidServer> cidServer;
        testing_support::ScopedHook noClose(gCloseMainWindow, [] {});
        std::optional<testing_support::ScopedHook<decltype(gWriteAllBytes)>> noSpace;
        std::optional<testing_support::ScopedHook<decltype(gBaseDataStepHook)>> failingStep;
        // The boxes go, and their answers are given, while the hooks above
        // stand: the closing notice's answer closes the program.
        const auto closeBoxes = qScopeGuard([] {
            QList<QPointer<QWidget>> boxes;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TMessageDlg *>(w))
                    boxes << w;
            for (const QPointer<QWidget> &w : boxes)
                delete w.data();
            QTest::qWait(50);
        });
        QDateTime now;
        const auto clockBack = qScopeGuard([] { Clock::reset(); });
        FakeServiceServer &server = m_connected->server;
        gsCidDir = testing_support::programDir() + QStringLiteral("CID/");
        QDir().mkpath(gsCidDir);
        switch (path) {
        case ProgramBoxPath::StoppedStoreCall:
            cid_testing::fillLists();
            gsCurPage = QStringLiteral("FRM_ORD");
            gNewCid(cid_testing::callHeader(QStringLiteral("01099990000"),
                                            QString::fromUtf8(cid_testing::kStores[1].tel)));
            break;
        case ProgramBoxPath::CidRetryBadAddress:
            // The link went down; the settings now hold an address that is no address.
            cidServer = std::make_unique<FakeCidServer>();
            QVERIFY(cidServer->start());
            QVERIFY(cid_testing::cidLinkDropped(*cidServer));
            gCidInfo.SERVER_IP = QStringLiteral(" 1.2.3 ");
            FRM_MAIN->tmrIDTCIDTimer();
            break;
        case ProgramBoxPath::KtLoginRetry:
            testing_support::fakeTelecomCid().logins.clear();
            testing_support::fakeTelecomCid().loginCode = 405;
            emit testing_support::fakeTelecomCid().eventConnect(0);
            QVERIFY(FRM_MAIN->TMR_KTPC->isActive());
            FRM_MAIN->TMR_KTPC_Tag = 59;
            FRM_MAIN->TMR_KTPCTimer();
            break;
        case ProgramBoxPath::ClosingNotice: {
            FakeReply notice;
            notice.frames = {
                FakeServiceServer::frame('3', QStringLiteral("{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"점검 중입니다.\"}")),
                FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\"}"))};
            server.setDefaultReply(notice);
            giIdleSeconds = kKeepAliveIdleSeconds;
            proc_CountIdleSecond();
            break;
        }
        case ProgramBoxPath::SettingsNotSaved: {
            proc_ResetSettingsSaveNotice();
            noSpace.emplace(gWriteAllBytes, [](QFileDevice &f, const QByteArray &b) {
                f.write(b.left(b.size() / 2));
                return QStringLiteral("No space left on device");
            });
            IniFile ini(testing_support::programDir() + QStringLiteral("QORVORT_env.ini"));
            ini.WriteString(QStringLiteral("USER"), QStringLiteral("SAVEID"), QStringLiteral("Y"));
            break;
        }
        case ProgramBoxPath::StartUpFailure:
            failingStep.emplace(gBaseDataStepHook, [](const QString &step) {
                if (step == QLatin1String("proc_Load_StList"))
                    throw std::runtime_error("store list broke");
            });
            FRM_MAIN->tmr_InitializationTimer();
            break;
        case ProgramBoxPath::NoAreaFile:
            for (QString &flag : gAreaYN)
                flag = QStringLiteral("N");
            proc_Load_AddrFiles();
            break;
        case ProgramBoxPath::InboxAnswersRider:
            gUserInfo.ID = QStringLiteral("abc");
            gsMsgFile = gsCidDir + QStringLiteral("20240301090000_abc.Dat");
            gsMsgSyncDate = QStringLiteral("S0");
            server.setReply(message_testing::kReply,
                            FakeServiceServer::pages({message_testing::outcomePage(QStringLiteral("1"))}));
            server.setReply(message_testing::kPoll, FakeServiceServer::pages({message_testing::page(
                                                        {message_testing::riderQuestion(QStringLiteral("M4"))})}));
            FRM_MAIN->proc_CHECK_Message();
            QCOMPARE(server.requestCodes().count(message_testing::kReply), 1);
            break;
        case ProgramBoxPath::AutoReceiptRefused:
            server.setReply(QString::fromLatin1(kReceiptOrderReq),
                            FakeServiceServer::pages({message_testing::outcomePage(
                                QStringLiteral("-1"), QStringLiteral("없는 주문입니다."))}));
            gUserInfo.DATA_STATUS = QStringLiteral("1");
            proc_PrintReactionJobs({QStringLiteral("0") + QChar(2)
                                    + func_PrintOrderText(QStringLiteral("20240501000123"), QStringLiteral("역삼동 1"),
                                                          QStringLiteral("2"), QStringLiteral("행복치킨"))});
            break;
        case ProgramBoxPath::CountdownCancel: {
            // A new order the user looked at through "접수확인" and left:
            // its popup counts down from the order's time.
            QStringList order(65);
            order[2] = QStringLiteral("1001");
            order[3] = QStringLiteral("1001");
            order[11] = QStringLiteral("2026-12-12 12:00:00");
            server.setReply(QStringLiteral("CS01_13_V01"),
                            order_action_testing::answer(QStringLiteral("1"), QString(),
                                                         channel_testing::fieldTextRows({order})));
            server.setReply(kOrderStatusReq, order_action_testing::done());
            now = QDateTime(QDate(2026, 12, 12), QTime(12, 1));
            Clock::setSource([&now] { return now; });
            GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
            const int r = m->appendRecord();
            m->setValue(r, OrdCol::ORD_NO, QStringLiteral("261212000001"));
            m->setValue(r, OrdCol::STATUS_CD, QStringLiteral("1001"));
            QVERIFY(FRM_ORD->CTV_MAIN->setFocusedRecord(r));
            QVERIFY(FRM_ORD->func_GetOrderPopupSet());
            FRM_ORD->NStatusOrderCheckClick();
            QVERIFY(FRM_ALAM_ORDER && FRM_ALAM_ORDER->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(FRM_ALAM_ORDER));
            // The user goes back to his window, by a press on it (openbox may
            // refuse an activation the program asks for by itself); the time
            // runs out.
            testing_support::pressOnce(work.get(), QPoint(20, 20));
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), work.get(), 10000);
            now = now.addSecs(10 * 60);
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCodes().count(kOrderStatusReq), 1, 10000);
            break;
        }
        }
        QTRY_VERIFY2_WITH_TIMEOUT(boxShowing(text), "the box was not shown", 10000);
        const QPointer<TMessageDlg> box = boxShowing(text);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());

        // A notice alert comes after it, by itself.
        FRM_MAIN->DAW_MNG->showAlert(QStringLiteral("시스템[S2]:배송 안내"), QStringLiteral("내용"), QString(), 0);
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN->DAW_MNG->windows().last()));
        QCOMPARE(aboveAll(box), QString());

        // The user moves his window and goes on in it.
        work->move(work->pos() + QPoint(80, 60));
        testing_support::pressOnce(work.get(), QPoint(20, 20));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), work.get(), 10000);
        QVERIFY2(box, "the box went");
        QCOMPARE(aboveAll(box), QString());

        // His window goes.
        work.reset();
        QVERIFY2(box, "the box went with the window it opened over");
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());
    }

    // A box moved twice: the window it opened over goes, then the one it
    // moved to; it is still above every window of the program.
    void programBoxMovedTwice()
    {
        std::unique_ptr<QWidget> second = userWindow(QStringLiteral("second"));
        testing_support::showOnDisplay(second.get());
        second->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), second.get(), 10000);
        std::unique_ptr<QWidget> first = userWindow(QStringLiteral("first"));
        testing_support::showOnDisplay(first.get());
        first->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), first.get(), 10000);
        const QString text = QStringLiteral("주문이 접수되었습니다.");
        const testing_support::KeyboardTakenWatch keyboard(isProgramBox);
        // Each goes as the box shows over it.
        const DeleteAfterBoxShows deleting({&first, &second}, 0);
        func_ShowProgramMsg(text, QStringLiteral("I"));
        QTRY_COMPARE_WITH_TIMEOUT(deleting.deleted, 2, 10000);
        const QPointer<TMessageDlg> box = boxShowing(text);
        QVERIFY2(box, "the box went with one of its owners");
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());
        QTRY_VERIFY2_WITH_TIMEOUT(keyboardOnUsersWindow(), qPrintable(testing_support::describeStacking()), 10000);
        QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
    }

    // The window the user works in closes while a program box stands over
    // it: the window manager offers the keyboard to the box, next in its
    // order; the keyboard lands on a window of the user's, never on the box.
    void keyboardBackWhenUsersWindowCloses()
    {
        std::unique_ptr<QWidget> work = userWindow(QStringLiteral("work"));
        testing_support::showOnDisplay(work.get());
        work->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), work.get(), 10000);
        const testing_support::KeyboardTakenWatch keyboard(isProgramBox);
        func_ShowProgramMsg(kUnsavedSettings, QStringLiteral("E"));
        const QPointer<TMessageDlg> box = boxShowing(kUnsavedSettings);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());
        work->hide();
        QTRY_VERIFY2_WITH_TIMEOUT(keyboardOnUsersWindow(), qPrintable(testing_support::describeStacking()), 10000);
        QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
        QVERIFY(box && box->isVisible());
    }

    // The user goes to a program box himself, by a press on it: it takes the
    // keyboard, and his Return answers it; the keyboard then goes back to
    // the window he was in.
    void pressOnProgramBoxGivesItTheKeyboard()
    {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(FRM_MAIN), 10000);
        func_ShowProgramMsg(kUnsavedSettings, QStringLiteral("E"));
        const QPointer<TMessageDlg> box = boxShowing(kUnsavedSettings);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());
        if (QTimer *autoClose = box->autoCloseTimer())
            autoClose->stop();
        auto *text = box->findChild<QLabel *>(QStringLiteral("Message"));
        testing_support::pressOnce(text, text->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(box.data()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(testing_support::activeWindowId(), quint32(box->internalWinId()), 10000);
        testing_support::pressKeys(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!box, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(keyboardOnUsersWindow(), qPrintable(testing_support::describeStacking()), 10000);
    }

    // After 배송원관제 -> 주문수정, the user changes an order's state from
    // the board's row menu ("완료변경") and answers "예" and the success box:
    // the boxes are the main window's, and once they are closed the main
    // window is active with the screen below it.
    void stateChangeFromTheBoardAfterOrderModify()
    {
        auto control = std::make_unique<TFRM_WORK_CONTROL>();
        openOrderModifyFromDispatch(control.get());
        if (QTest::currentTestFailed())
            return;

        // The row menu, shown over the board and left by a click on an item.
        focusOrder(FRM_ORD->CTV_MAIN);
        QVERIFY(FRM_ORD->func_GetOrderPopupSet());
        QVERIFY(FRM_ORD->NStatusComplete->isVisible());
        FRM_ORD->PPM_LIST->popup(FRM_MAIN->geometry().center());
        QVERIFY(QTest::qWaitForWindowExposed(FRM_ORD->PPM_LIST));
        m_connected->server.setReply(kOrderStatusReq, order_action_testing::done());
        AnswerBoxesInFront answering;
        FRM_ORD->PPM_LIST->hide();
        FRM_ORD->NStatusComplete->trigger();
        QCOMPARE(m_connected->server.requestCodes().count(kOrderStatusReq), 1);
        QCOMPARE(answering.answered.size(), 2);
        QCOMPARE(answering.owners, QStringList(2, FRM_MAIN->objectName()));
        QCOMPARE(waitInFront(FRM_MAIN, {control.get()}), QString());
        QVERIFY(!control->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        control->hide();
    }

    // The same, with no window of the program active at the moment the box
    // comes (the window the user acted in has just gone, the window manager
    // has not yet given the keyboard to another): the box is the window's he
    // was in before, the main window, not the screen that stepped back nor
    // a window that stays on top; closed, the main window is active again
    // with the screen below it.
    void boxWhileNoWindowIsActive()
    {
        auto control = std::make_unique<TFRM_WORK_CONTROL>();
        openOrderModifyFromDispatch(control.get());
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<QWidget> acted = userWindow(QStringLiteral("acted"));
        testing_support::showOnDisplay(acted.get());
        acted->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), acted.get(), 10000);
        acted.reset();
        QCOMPARE(QApplication::activeWindow(), nullptr);
        const QString text = QStringLiteral("상태가 변경되었습니다.");
        func_ShowProgramMsg(text, QStringLiteral("I"));
        const QPointer<TMessageDlg> box = boxShowing(text);
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), static_cast<QWidget *>(FRM_MAIN));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(aboveAll(box), QString());
        testing_support::pressOnce(box->buttons().first(), box->buttons().first()->rect().center());
        QTRY_VERIFY(!box);
        QCOMPARE(waitInFront(FRM_MAIN, {control.get()}), QString());
        QVERIFY(!control->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        control->hide();
    }

    void noticeAskedForAgainComesToTheFront_data()
    {
        QTest::addColumn<bool>("closedBefore");
        QTest::newRow("its pop-up under the inbox") << false;
        QTest::newRow("its pop-up closed") << true;
    }
    // "공지보기" in the inbox on the notice the start-up's load opened as a
    // "공지 알람" (without the keyboard, now under the inbox): that pop-up
    // comes in front of every window of the program, active, as a new one;
    // closed since, a new one opens so.
    void noticeAskedForAgainComesToTheFront()
    {
        QFETCH(bool, closedBefore);
        const QStringList row = {QStringLiteral("플랫폼공지"), QStringLiteral("점검 안내"), QStringLiteral("본문"),
                                 QStringLiteral("9"),          QStringLiteral("SYS0001"),  QStringLiteral("코르빅"),
                                 QStringLiteral("20240301090000"), QStringLiteral("23")};
        const auto viewsOfTheNotice = [] {
            QList<TFRM_NOTICE_VIEW *> views;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *view = qobject_cast<TFRM_NOTICE_VIEW *>(w);
                    view && view->isVisible() && view->CTE_TITLE->property("Hint").toString() == QLatin1String("23"))
                    views << view;
            return views;
        };
        m_connected->server.setReply(QStringLiteral("CS00_11_V01"), FakeServiceServer::pages({noticePage(row)}));
        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(viewsOfTheNotice().size(), 1);
        QPointer<TFRM_NOTICE_VIEW> open = viewsOfTheNotice().first();
        QVERIFY(QTest::qWaitForWindowExposed(open));
        FRM_MSGLIST->raise();
        FRM_MSGLIST->activateWindow();
        QCOMPARE(waitInFront(FRM_MSGLIST, {open}), QString());
        if (closedBefore) {
            open->close();
            QTRY_VERIFY(!open);
        }

        m_connected->server.setReply(QStringLiteral("CS00_13_V04"),
                                     FakeServiceServer::pages({noticePage(row + QStringList{QStringLiteral("1")})}));
        FRM_MAIN->proc_Notice_Info_seq(QStringLiteral("4001"), QStringLiteral("23"));
        QCOMPARE(viewsOfTheNotice().size(), 1);
        if (!closedBefore)
            QCOMPARE(viewsOfTheNotice().first(), open.data());
        open = viewsOfTheNotice().first();
        QVERIFY(QTest::qWaitForWindowExposed(open));
        QCOMPARE(waitInFront(open, windowsBut(open)), QString());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(open), 10000);
    }
};

QORVORT_DISPLAY_TEST(TestBoxesAboveAll)

namespace {

// What comes by itself while the user's question is open.
enum class ComesByItself {
    NoticeAlert, // a notice alert of the message poll
    NoticeAlarm, // a notice's "공지 알람"
    InboxBack,   // the inbox, closed, comes back with a new message
    ProgramBox,  // a box the program raises (the settings file not saved)
};

} // namespace

Q_DECLARE_METATYPE(ComesByItself)

namespace {

// Opens the question of the board's row menu ("완료변경": "상태를 변경하시겠습니까?")
// as the user does, and while it is open runs Meanwhile with it; then presses
// Return for real, on whatever has the keyboard, and answers every box that
// follows with its first button. Returns once the row menu's action is over.
void askFromTheRowMenu(FakeServiceServer &Server, const std::function<void(TMessageDlg *)> &Meanwhile)
{
    focusOrder(FRM_ORD->CTV_MAIN);
    QVERIFY(FRM_ORD->func_GetOrderPopupSet());
    QVERIFY(FRM_ORD->NStatusComplete->isVisible());
    FRM_ORD->PPM_LIST->popup(FRM_MAIN->geometry().center());
    QVERIFY(QTest::qWaitForWindowExposed(FRM_ORD->PPM_LIST));
    Server.setReply(kOrderStatusReq, order_action_testing::done());
    std::unique_ptr<AnswerBoxesInFront> answering;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *question = qobject_cast<TMessageDlg *>(QApplication::activeModalWidget());
        if (!question || QApplication::activeWindow() != question
            || question->findChild<QLabel *>(QStringLiteral("Message"))->text() != gLanText[46])
            return;
        poll.stop();
        Meanwhile(question);
        // The boxes after it (the change done) are answered as they come.
        answering = std::make_unique<AnswerBoxesInFront>();
        testing_support::pressKeys(QStringLiteral("Return"));
    });
    poll.start(50);
    FRM_ORD->PPM_LIST->hide();
    FRM_ORD->NStatusComplete->trigger();
}

// A box the program raised by itself and the boxes and windows of the user,
// on a screen of the given size, with what every start brings by itself up
// (the inbox, a "공지 알람", a notice alert). The user's open question stays
// above every window of the program, the program's boxes included, whatever
// comes by itself meanwhile: the Return he presses answers the question he
// sees. A program box stays above the windows that come or are pressed after
// it, those the user opens included, without taking the keyboard.
class ProgramBoxAndUsersWindows : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    QPointer<TFRM_NOTICE_VIEW> m_noticeAlarm;
    QSize m_screenSize;

    QPointer<TMessageDlg> showProgramBox()
    {
        func_ShowProgramMsg(kUnsavedSettings, QStringLiteral("E"));
        const QPointer<TMessageDlg> box = boxShowing(kUnsavedSettings);
        if (box)
            QTest::qWaitForWindowExposed(box);
        return box;
    }

public:
    explicit ProgramBoxAndUsersWindows(QSize ScreenSize) : m_screenSize(ScreenSize) {}

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        showMainConnected(m_connected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FRM_MAIN->screen()->size(), m_screenSize);
        m_noticeAlarm = showStartUpWindows();
    }
    void cleanup() { closeStartUpWindows(m_connected); }

    void questionAboveWhatComesByItself_data()
    {
        QTest::addColumn<bool>("programBoxBefore");
        QTest::addColumn<ComesByItself>("comes");
        QTest::newRow("program box, a notice alert comes") << true << ComesByItself::NoticeAlert;
        QTest::newRow("program box, a 공지 알람 comes") << true << ComesByItself::NoticeAlarm;
        QTest::newRow("program box, the inbox comes back") << true << ComesByItself::InboxBack;
        QTest::newRow("no program box, the inbox comes back") << false << ComesByItself::InboxBack;
        QTest::newRow("a program box comes") << false << ComesByItself::ProgramBox;
    }
    // The unsaved-settings box (or none) over the board; the user asks to
    // change an order's state from the row menu; while his question is open
    // something comes by itself. His question stays above every window of
    // the program and holds the keyboard; his Return answers it, once; the
    // program's box is still there unanswered, and back on top.
    void questionAboveWhatComesByItself()
    {
        QFETCH(bool, programBoxBefore);
        QFETCH(ComesByItself, comes);
        FakeServiceServer &server = m_connected->server;
        const testing_support::KeyboardTakenWatch keyboard(isProgramBox);
        QPointer<TMessageDlg> box;
        if (programBoxBefore) {
            box = showProgramBox();
            QVERIFY(box);
            QCOMPARE(aboveAll(box), QString());
        }
        if (comes == ComesByItself::InboxBack) {
            FRM_MSGLIST->hide();
            gUserInfo.ID = QStringLiteral("abc");
            gsCidDir = testing_support::programDir() + QStringLiteral("CID/");
            QDir().mkpath(gsCidDir);
            gsMsgFile = gsCidDir + QStringLiteral("20240301090000_abc.Dat");
            gsMsgSyncDate = QStringLiteral("S0");
            server.setReply(message_testing::kPoll,
                            FakeServiceServer::pages({message_testing::page(
                                {message_testing::buttonMessage(QStringLiteral("M7"), {{7, "1"}, {8, "확인"}})})}));
        }

        QString hidden = QStringLiteral("the question was not asked");
        QString cameWrong;
        askFromTheRowMenu(server, [&](TMessageDlg *question) {
            hidden = waitInFront(question, windowsBut(question));
            switch (comes) {
            case ComesByItself::NoticeAlert:
                FRM_MAIN->DAW_MNG->showAlert(QStringLiteral("시스템[S2]:배송 안내"), QStringLiteral("내용"), QString(), 0);
                QTest::qWaitForWindowExposed(FRM_MAIN->DAW_MNG->windows().last());
                break;
            case ComesByItself::NoticeAlarm: {
                auto *alarm = new TFRM_NOTICE_VIEW(FRM_MAIN);
                alarm->setAttribute(Qt::WA_ShowWithoutActivating);
                alarm->show();
                QTest::qWaitForWindowExposed(alarm);
                break;
            }
            case ComesByItself::InboxBack:
                FRM_MAIN->proc_CHECK_Message();
                if (!FRM_MSGLIST->isVisible() || !QTest::qWaitForWindowExposed(FRM_MSGLIST))
                    cameWrong = QStringLiteral("the inbox did not come back");
                break;
            case ComesByItself::ProgramBox:
                box = showProgramBox();
                if (!box)
                    cameWrong = QStringLiteral("the program's box was not shown");
                break;
            }
            // Seen as the window manager stacks it when he presses Return.
            hidden += waitInFront(question, windowsBut(question));
        });
        QCOMPARE(cameWrong, QString());
        QCOMPARE(hidden, QString());
        QCOMPARE(server.requestCodes().count(kOrderStatusReq), 1);
        if (comes == ComesByItself::ProgramBox || programBoxBefore) {
            QVERIFY2(box && box->isVisible(), "the program's box was answered with the question");
            QCOMPARE(aboveAll(box), QString());
        }
        // His question answered, the keyboard is his again, never the box's.
        QTRY_VERIFY2_WITH_TIMEOUT(keyboardOnUsersWindow(), qPrintable(testing_support::describeStacking()), 10000);
        QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
    }

    void programBoxAboveWhatComesAfter_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("a rider's call") << QStringLiteral("rider call");
        QTest::newRow("a press on the inbox's list") << QStringLiteral("inbox press");
        QTest::newRow("관제 opened by the user") << QStringLiteral("dispatch screen");
    }
    // The unsaved-settings box over the board, then a window comes or is
    // pressed: the box is above it and every other window of the program,
    // without the keyboard, which stays where the user has it.
    void programBoxAboveWhatComesAfter()
    {
        QFETCH(QString, after);
        const testing_support::KeyboardTakenWatch keyboard(isProgramBox);
        const QPointer<TMessageDlg> box = showProgramBox();
        QVERIFY(box);
        QCOMPARE(aboveAll(box), QString());
        std::unique_ptr<TFRM_WORK_CONTROL> control;
        QWidget *userIsIn = FRM_MAIN;
        if (after == QLatin1String("rider call")) {
            cid_testing::fillLists();
            gsCurPage = QStringLiteral("FRM_ORD");
            gNewCid(cid_testing::callHeader(QString::fromUtf8(cid_testing::kRiderTel), QStringLiteral("0299990000")));
            QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->FRM_WK_CALL_POP && FRM_MAIN->FRM_WK_CALL_POP->isVisible(), 10000);
            QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN->FRM_WK_CALL_POP));
        } else if (after == QLatin1String("inbox press")) {
            QWidget *list = FRM_MSGLIST->CTV_MESSAGE->viewport();
            testing_support::pressOnce(list, list->rect().center());
            userIsIn = FRM_MSGLIST;
        } else {
            control = std::make_unique<TFRM_WORK_CONTROL>();
            control->show();
            QVERIFY(QTest::qWaitForWindowExposed(control.get()));
            testing_support::pressOnce(control->findChild<QWidget *>(QStringLiteral("AdvToolPanel1")), QPoint(2, 2));
            userIsIn = control.get();
        }
        QCOMPARE(aboveAll(box), QString());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), userIsIn, 10000);
        QCOMPARE(testing_support::activeWindowId(), quint32(userIsIn->internalWinId()));
        QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
        if (control)
            control->hide();
    }
};

class TestProgramBoxAndUsersWindows : public ProgramBoxAndUsersWindows
{
    Q_OBJECT

public:
    TestProgramBoxAndUsersWindows() : ProgramBoxAndUsersWindows(QSize(1920, 1080)) {}
};

class TestProgramBoxAndUsersWindowsLaptop : public ProgramBoxAndUsersWindows
{
    Q_OBJECT

public:
    TestProgramBoxAndUsersWindowsLaptop() : ProgramBoxAndUsersWindows(QSize(1366, 768)) {}
};

} // namespace

QORVORT_DISPLAY_TEST(TestProgramBoxAndUsersWindows)
QORVORT_LAPTOP_DISPLAY_TEST(TestProgramBoxAndUsersWindowsLaptop)

// The whole program as an office starts it, on a settings file that cannot be
// written: the login window, "아이디 저장" ticked, then the main window with
// what the start brings by itself (the inbox, "공지 알람", notice alerts).
class TestUnsavedSettingsAtRealLogin : public testing_support::WholeProgramTest
{
    Q_OBJECT

    // The program's own boxes for what it raises by itself; a box of the
    // user's is recorded and answered, as in every test.
    class ProgramBoxesShown : public MsgPresenter
    {
    public:
        MsgPresenter *program = nullptr;
        int show(const MsgRequest &request) override
        {
            return request.raisedByProgram ? program->show(request) : testing_support::messages().show(request);
        }
    };

private slots:
    void boxAboveTheStartUpWindows()
    {
        const testing_support::ScopedHook noSpace(gWriteAllBytes, [](QFileDevice &f, const QByteArray &b) {
            f.write(b.left(b.size() / 2));
            return QStringLiteral("No space left on device");
        });
        proc_ResetSettingsSaveNotice();
        proc_InstallMessageDialog();
        ProgramBoxesShown presenter;
        presenter.program = msgPresenter();
        setMsgPresenter(&presenter);
        const auto back = qScopeGuard([] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<TMessageDlg *>(w))
                    box->deleteLater();
            setMsgPresenter(&testing_support::messages());
        });
        // Watched from before the login: the box shows over it, moves when
        // it goes, and is raised as the start goes on; at none of these
        // moments may it hold the keyboard, however short.
        const testing_support::KeyboardTakenWatch keyboard(isProgramBox);
        QVERIFY(startWholeProgramAsShown([] {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(frmLogin), 10000);
            frmLogin->CCB_SAVE_ID->setChecked(true);
            frmLogin->CTE_ID->setText(QStringLiteral("sample"));
            frmLogin->CTE_PW->setText(QStringLiteral("1234"));
            QTest::mouseClick(frmLogin->AdvGlassButton2, Qt::LeftButton);
        }, true));
        QVERIFY(FRM_MSGLIST && FRM_MSGLIST->isVisible());
        const QPointer<TMessageDlg> box = boxShowing(kUnsavedSettings);
        QVERIFY2(box, qPrintable(QStringLiteral("the box went with the login\n")
                                 + channel_testing::dailyLogLines().filter(QStringLiteral("INI SAVE")).join(QLatin1Char('\n'))
                                 + testing_support::messages().texts().join(QLatin1Char('\n'))));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
        QCOMPARE(aboveAll(box), QString());
        // Looked at as the start goes on (polls, alerts, the inbox): each
        // time it lies under a window of the program, it is set right, as the
        // window manager takes its time; it never holds the keyboard.
        // (Left to the user: a box that closed itself would end the look.)
        if (QTimer *autoClose = box->autoCloseTimer())
            autoClose->stop();
        QDeadlineTimer watched(10000);
        while (!watched.hasExpired()) {
            QVERIFY2(box, "the box went by itself");
            QCOMPARE(aboveWindowsShownNow(box), QString());
            QVERIFY2(keyboard.seen().isEmpty(), qPrintable(keyboard.seen()));
            QTest::qWait(100);
        }
        // Looked at all along, not only between the looks above.
        QVERIFY2(keyboard.looks() > 100, qPrintable(QString::number(keyboard.looks())));
    }
};

QORVORT_DISPLAY_TEST(TestUnsavedSettingsAtRealLogin)

// The same on a laptop's screen, where the inbox stands over the middle of it.
class TestUnsavedSettingsAtRealLoginLaptop : public TestUnsavedSettingsAtRealLogin
{
    Q_OBJECT
};

QORVORT_LAPTOP_DISPLAY_TEST(TestUnsavedSettingsAtRealLoginLaptop)
#include "tst_boxesabove.moc"
