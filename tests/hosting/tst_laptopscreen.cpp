// On a laptop's screen (1366x768, a window manager's title bar above the
// main window) the program shows what the user works with: the main window's
// frame and status bar on the screen, notice alerts over no working button of
// the order being taken or changed nor of the message inbox, the caller's
// number whole. The alerts are checked on an office's screen (1920x1080) too.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <optional>

#include "HostingFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/ACPU.h"
#include "intake/IntakeFixture.h"
#include "main/MSGLISTU.h"
#include "support/RealInput.h"
#include "support/TestMain.h"
#include "support/WindowStacking.h"
#include "widgets/AlertWindows.h"

using namespace hosting_testing;
using testing_support::windowManagerStates;

namespace {

// What the window manager does is waited for, as long as a loaded machine
// may take to do it: the wait ends as soon as it is done.
constexpr int kSettledMs = 60000;

QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The shown buttons of Window an alert lies over, one a line.
QStringList buttonsUnder(const QWidget *Window, const QList<AlertWindow *> &Alerts)
{
    QStringList covered;
    for (const QAbstractButton *b : Window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || !b->isEnabled() || b->window() != Window)
            continue;
        for (const AlertWindow *alert : Alerts)
            if (alert->frameGeometry().intersects(globalRect(b)))
                covered << QStringLiteral("%1 \"%2\" at %3,%4 under the alert at %5,%6")
                               .arg(b->objectName(), b->text())
                               .arg(globalRect(b).x())
                               .arg(globalRect(b).y())
                               .arg(alert->frameGeometry().x())
                               .arg(alert->frameGeometry().y());
    }
    return covered;
}

// The shown buttons of Window that lie, wholly or in part, outside Area, one a line.
QStringList buttonsOutside(const QWidget *Window, const QRect &Area)
{
    QStringList outside;
    for (const QAbstractButton *b : Window->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->window() == Window && !Area.contains(globalRect(b)))
            outside << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                           .arg(b->objectName(), b->text())
                           .arg(globalRect(b).x())
                           .arg(globalRect(b).y())
                           .arg(b->width())
                           .arg(b->height());
    return outside;
}

QString frameText(const QWidget *Window)
{
    const QRect f = Window->frameGeometry();
    return QStringLiteral("frame %1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
}

// Window is framed by the window manager and its frame, title bar included,
// and every shown button of it lie inside the screen's free area.
void checkWindowOnTheScreen(const QWidget *Window)
{
    const QRect area = Window->screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1366, 768));
    QTRY_VERIFY_WITH_TIMEOUT(Window->frameGeometry().top() < Window->geometry().top(), kSettledMs);
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(Window->frameGeometry()), qPrintable(frameText(Window)), kSettledMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QStringList outside = buttonsOutside(Window, area);
    QVERIFY2(outside.isEmpty(), qPrintable(frameText(Window) + QLatin1Char('\n') + outside.join(QLatin1Char('\n'))));
}

// The width a line edit gives its text (less its frame and its text's margins).
int textRoom(QLineEdit *Edit)
{
    QStyleOptionFrame option;
    option.initFrom(Edit);
    option.lineWidth = Edit->hasFrame() ? Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Edit) : 0;
    const QRect contents = Edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, Edit);
    const QMargins margins = Edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2; // QLineEdit's own 2 px each side
}

void showMaximised()
{
    FRM_MAIN->setWindowState(Qt::WindowMaximized);
    FRM_MAIN->show();
    QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
}

// The window manager keeps Window maximised, both ways.
bool maximisedByWindowManager(const QWidget *Window)
{
    const QStringList states = windowManagerStates(Window);
    return states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
           && states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// The first new-order window, shown in the main window's 접수 tab.
TFRM_ACCEPT *openIntake()
{
    TFRM_ACCEPT *w = FRM_MAIN->FRM_ACP_LIST[0];
    FRM_ACP->proc_PlaceWindow(w, 0);
    FRM_ACP->cxPageControl1->setTabVisible(0, true);
    FRM_MAIN->proc_ShowPage(FRM_ACP, QStringLiteral("FRM_ACP"));
    w->show();
    return w;
}

// The rows: the new-order intake ("접수") with its pay buttons, and the
// modify window by the order's state, whose status buttons are 배달요청/대기/취소,
// 배차/출발/대기/취소, 출발/배차취소/취소, 완료/취소.
void alertRows()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("new order") << QString();
    for (const char *status : {"1001", "2001", "3001", "3003"})
        QTest::newRow(status) << QString::fromLatin1(status);
}

// The modify window of an order in that state, loaded as the server sends
// it: an order of the user's own store, paid by card on delivery, whose
// 카드/현금/선결제 the page leaves working as it does in the office. (An order
// the page could not load is another store's: its amounts and pay buttons
// are off, and no alert could cover them.)
TFRM_ACCEPT *openModify(FakeServiceServer &Server, const QString &status)
{
    intake_testing::oneStore();
    Server.setReply(intake_testing::kLoad,
                    intake_testing::orderLoaded(intake_testing::orderHeader({{2, status}, {35, QStringLiteral("1002")}})));
    FRM_MAIN->proc_Ord_Modify(QStringLiteral("20240501000123"), status, QStringLiteral("1"), QStringLiteral("12"));
    TFRM_ACCEPT *w = FRM_MAIN->FRM_MOD_LIST[0];
    if (w)
        w->cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
    return w;
}

// Whether the pay buttons of Order work: an order whose pay buttons are off
// shows nothing about alerts over them.
void checkPayButtonsWork(const TFRM_ACCEPT *Order)
{
    for (const QPushButton *pay : {Order->cxButton23, Order->cxButton25, Order->cxButton27})
        QVERIFY2(pay->isEnabled(), qPrintable(pay->text() + QStringLiteral(" is off")));
}

// The window the user works in: a new order's intake (status empty) or the
// modify window of an order in that state.
TFRM_ACCEPT *openOrder(FakeServiceServer &Server, const QString &status)
{
    if (!status.isEmpty())
        return openModify(Server, status);
    TFRM_ACCEPT *w = openIntake();
    w->cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
    for (QPushButton *pay : {w->cxButton23, w->cxButton25, w->cxButton27})
        pay->setEnabled(true);
    return w;
}

// Four alerts stand over no working button of the order's window, nor of the
// inbox shown in front of it with a message that asks for an answer.
void checkAlertsCoverNoButton(FakeServiceServer &Server, const QString &status, QSize screenSize)
{
    showMaximised();
    QCOMPARE(FRM_MAIN->screen()->availableGeometry().size(), screenSize);
    TFRM_ACCEPT *order = openOrder(Server, status);
    QVERIFY(order);
    QTRY_VERIFY_WITH_TIMEOUT(order->isVisible(), kSettledMs);
    for (QPushButton *pay : {order->cxButton23, order->cxButton25, order->cxButton27})
        QTRY_VERIFY_WITH_TIMEOUT(pay->isVisible(), kSettledMs);
    checkPayButtonsWork(order);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->frameGeometry().top() < FRM_MAIN->geometry().top(), kSettledMs);
    QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->screen()->availableGeometry().contains(FRM_MAIN->frameGeometry()), kSettledMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (int i = 0; i < 4; ++i)
        FRM_MAIN->DAW_MNG->showAlert(QStringLiteral("시스템[S1]:점검 안내 %1").arg(i), QStringLiteral("내용"),
                                     QStringLiteral("M%1").arg(i), 0);
    const QList<AlertWindow *> alerts = FRM_MAIN->DAW_MNG->windows();
    for (AlertWindow *alert : alerts)
        QVERIFY(QTest::qWaitForWindowExposed(alert));
    QTRY_VERIFY_WITH_TIMEOUT(alerts.last()->frameGeometry().top() >= 0, kSettledMs);
    QStringList covered = buttonsUnder(FRM_MAIN, alerts);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char('\n'))));

    if (!FRM_MSGLIST)
        FRM_MSGLIST = new TFRM_MSGLIST;
    proc_CentreOnMain(FRM_MSGLIST);
    FRM_MSGLIST->proc_ShowWithoutActivating();
    QVERIFY(QTest::qWaitForWindowExposed(FRM_MSGLIST));
    // The buttons of a message that asks for an answer ("주문보기").
    for (QPushButton *b : {FRM_MSGLIST->cxButton1, FRM_MSGLIST->cxButton2, FRM_MSGLIST->cxButton3}) {
        b->setText(QStringLiteral("주문보기"));
        b->show();
    }
    FRM_MSGLIST->cxGroupBox4->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTRY_VERIFY_WITH_TIMEOUT(FRM_MSGLIST->cxButton3->isVisible(), kSettledMs);
    covered = buttonsUnder(FRM_MSGLIST, alerts);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char('\n'))));
}

} // namespace

// Alerts that came with the start-up stand over none of the buttons of the
// order being taken or changed, nor of the message inbox in front of it, on a
// screen of the given size. The main window is started already (no login, no
// base-data load) and connected to the fake server.
class ScreenAlerts : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    QSize m_screenSize;

public:
    explicit ScreenAlerts(QSize ScreenSize) : m_screenSize(ScreenSize) {}

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        proc_ClearGlobals();
        buildMain();
        m_connected.emplace();
        QVERIFY(m_connected->connect());
        FRM_MAIN->Tag = 1;
    }
    void cleanup()
    {
        if (FRM_MSGLIST)
            proc_FreePopup(FRM_MSGLIST);
        m_connected.reset();
        deleteForms();
    }

    void alertsCoverNoButton_data() { alertRows(); }
    void alertsCoverNoButton()
    {
        QFETCH(QString, status);
        checkAlertsCoverNoButton(m_connected->server, status, m_screenSize);
    }

    void alertsMoveForTheOrderOpenedAfter_data() { alertRows(); }
    // The start-up's alert stands over the home page; the user opens an order
    // within its display time: it moves off the order's working buttons, the
    // pay buttons of 접수 enabled only after the page came included.
    void alertsMoveForTheOrderOpenedAfter()
    {
        QFETCH(QString, status);
        showMaximised();
        QCOMPARE(FRM_MAIN->screen()->availableGeometry().size(), m_screenSize);
        FRM_MAIN->proc_ShowPage(FRM_CHR_MAIN, QStringLiteral("FRM_CHR_MAIN"));
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->frameGeometry().top() < FRM_MAIN->geometry().top(), kSettledMs);
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->screen()->availableGeometry().contains(FRM_MAIN->frameGeometry()), kSettledMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        FRM_MAIN->DAW_MNG->showAlert(QStringLiteral("시스템[S1]:점검 안내"), QStringLiteral("내용"), QStringLiteral("M0"), 0);
        const QList<AlertWindow *> alerts = FRM_MAIN->DAW_MNG->windows();
        QCOMPARE(alerts.size(), 1);
        // It stands as long as a loaded machine takes to show the order: an
        // alert closed by its time would cover nothing.
        alerts.first()->lifeTimer->stop();
        QVERIFY(QTest::qWaitForWindowExposed(alerts.first()));

        // The modify page has the pay buttons of 접수 in the same place,
        // working as its order loads; those of 접수 start working once the
        // page is in front.
        TFRM_ACCEPT *order = nullptr;
        if (status.isEmpty()) {
            order = openIntake();
            QVERIFY(order);
            order->cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
            QTRY_VERIFY_WITH_TIMEOUT(order->cxButton25->isVisible(), kSettledMs);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QTest::qWait(0);
            for (QPushButton *pay : {order->cxButton23, order->cxButton25, order->cxButton27})
                pay->setEnabled(true);
        } else {
            order = openModify(m_connected->server, status);
            QVERIFY(order);
            QTRY_VERIFY_WITH_TIMEOUT(order->cxButton25->isVisible(), kSettledMs);
        }
        checkPayButtonsWork(order);
        if (QTest::currentTestFailed())
            return;
        // Each button of the page in place and the alert where it goes, as
        // the window manager answers.
        QTRY_VERIFY2_WITH_TIMEOUT(buttonsUnder(FRM_MAIN, alerts).isEmpty(),
                                  qPrintable(buttonsUnder(FRM_MAIN, alerts).join(QLatin1Char('\n'))), kSettledMs);
        QVERIFY(alerts.first()->isVisible());
    }
};

class TestLaptopScreen : public ScreenAlerts
{
    Q_OBJECT

public:
    TestLaptopScreen() : ScreenAlerts(QSize(1366, 768)) {}

private slots:
    void mainWindowOnTheScreen_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("restored");
        QTest::newRow("maximised, as the program opens") << true << false;
        QTest::newRow("first shown at its design size") << false << false;
        QTest::newRow("maximised, then restored") << true << true;
    }
    // The frame, title bar included, and the status bar lie inside the
    // screen's free area.
    void mainWindowOnTheScreen()
    {
        QFETCH(bool, maximised);
        QFETCH(bool, restored);
        const QRect area = FRM_MAIN->screen()->availableGeometry();
        QCOMPARE(area.size(), QSize(1366, 768));
        if (maximised) {
            showMaximised();
            if (restored) {
                QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->frameGeometry().top() < FRM_MAIN->geometry().top(), kSettledMs);
                QTRY_VERIFY_WITH_TIMEOUT(maximisedByWindowManager(FRM_MAIN), kSettledMs);
                FRM_MAIN->showNormal();
                QTRY_VERIFY_WITH_TIMEOUT(!(FRM_MAIN->windowState() & Qt::WindowMaximized), kSettledMs);
                // The window manager has restored it. Its frame need not
                // differ from the maximised one: a window as large as the
                // screen is fitted back to the whole free area.
                QTRY_VERIFY2_WITH_TIMEOUT(!maximisedByWindowManager(FRM_MAIN),
                                          qPrintable(windowManagerStates(FRM_MAIN).join(QLatin1Char(' '))),
                                          kSettledMs);
            }
        } else {
            FRM_MAIN->showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
        }
        // Framed: the window manager's title bar is above the window.
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->frameGeometry().top() < FRM_MAIN->geometry().top(), kSettledMs);
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(FRM_MAIN->frameGeometry()),
                                  qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                 .arg(FRM_MAIN->frameGeometry().x())
                                                 .arg(FRM_MAIN->frameGeometry().y())
                                                 .arg(FRM_MAIN->frameGeometry().width())
                                                 .arg(FRM_MAIN->frameGeometry().height())),
                                  kSettledMs);
        QVERIFY(FRM_MAIN->DSB_STATUS->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(area.contains(globalRect(FRM_MAIN->DSB_STATUS)), kSettledMs);
        checkWindowOnTheScreen(FRM_MAIN);
    }

    // 주문관제, wider than the screen at its design size, opened over the
    // maximised main window, and opened again after it was closed: its frame
    // and every button of it on the screen. With no branch on the board it
    // is covered and keeps its size: the one it was fitted to.
    void dispatchControlOnTheScreen()
    {
        showMaximised();
        gUserSet.ViewWorkControlType = QStringLiteral("1");
        for (int opening = 0; opening < 2; ++opening) {
            FRM_MAIN->btnMainTopWorkControlClick();
            QVERIFY(FRM_WORK_CONTROL_O);
            QVERIFY(QTest::qWaitForWindowExposed(FRM_WORK_CONTROL_O));
            QVERIFY(FRM_WORK_CONTROL_O->pnlTotalShoadow->isVisible());
            QCOMPARE(FRM_WORK_CONTROL_O->minimumSize(), FRM_WORK_CONTROL_O->maximumSize());
            checkWindowOnTheScreen(FRM_WORK_CONTROL_O);
            if (QTest::currentTestFailed())
                return;
            FRM_WORK_CONTROL_O->close();
            QTRY_VERIFY_WITH_TIMEOUT(!FRM_WORK_CONTROL_O->isVisible(), kSettledMs);
        }
    }

    // A call's number shows whole in the intake's 전화 field.
    void callerNumberWhole()
    {
        showMaximised();
        TFRM_ACCEPT *w = openIntake();
        w->takeCall({-1, QStringLiteral("01098765432"), false});
        w->cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
        QTRY_VERIFY_WITH_TIMEOUT(w->CTE_CU_TEL->isVisible(), kSettledMs);
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->frameGeometry().top() < FRM_MAIN->geometry().top(), kSettledMs);
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->screen()->availableGeometry().contains(FRM_MAIN->frameGeometry()), kSettledMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QLineEdit *tel = w->CTE_CU_TEL;
        QCOMPARE(tel->text(), QStringLiteral("010-9876-5432"));
        QVERIFY2(tel->fontMetrics().horizontalAdvance(tel->text()) <= textRoom(tel),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(tel->fontMetrics().horizontalAdvance(tel->text()))
                                .arg(textRoom(tel))));
    }
};

QORVORT_LAPTOP_DISPLAY_TEST(TestLaptopScreen)

// The same alerts on an office's screen.
class TestOfficeScreenAlerts : public ScreenAlerts
{
    Q_OBJECT

public:
    TestOfficeScreenAlerts() : ScreenAlerts(QSize(1920, 1080)) {}
};

QORVORT_DISPLAY_TEST(TestOfficeScreenAlerts)
#include "tst_laptopscreen.moc"
