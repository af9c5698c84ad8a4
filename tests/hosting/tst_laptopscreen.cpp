// On a laptop's screen (1366x768, a window manager's title bar above the
// main window) the program shows what the user works with: the main window's
// frame and status bar on the screen, notice alerts over no working button of
// the order being taken or changed nor of the message inbox, the caller's
// number whole. The alerts are checked on an office's screen (1920x1080) too.
#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <signal.h>
#include <xcb/xcb.h>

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
using testing_support::frameExtentsOnDisplay;
using testing_support::frameOnDisplay;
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
    const QRect f = frameOnDisplay(Window);
    const QMargins e = frameExtentsOnDisplay(Window);
    return QStringLiteral("frame %1,%2 %3x%4 (borders %5,%6,%7,%8)")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(e.left())
        .arg(e.top())
        .arg(e.right())
        .arg(e.bottom());
}

// Window is framed by the window manager (a title bar above it) and its
// frame, title bar included, lies inside Area: as the user sees it, which
// is what the X server has, not what Qt last read of it.
void waitFramedInside(const QWidget *Window, const QRect &Area)
{
    QTRY_VERIFY2_WITH_TIMEOUT(frameExtentsOnDisplay(Window).top() > 0, qPrintable(frameText(Window)), kSettledMs);
    QTRY_VERIFY2_WITH_TIMEOUT(Area.contains(frameOnDisplay(Window)), qPrintable(frameText(Window)), kSettledMs);
}

// Window is framed by the window manager and its frame, title bar included,
// and every shown button of it lie inside the screen's free area.
void checkWindowOnTheScreen(const QWidget *Window)
{
    const QRect area = Window->screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1366, 768));
    waitFramedInside(Window, area);
    if (QTest::currentTestFailed())
        return;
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

// A window manager that frames a window late, as a busy one does: its answer
// to the window's restore (the restored place) reaches the program while the
// window's frame extents (_NET_FRAME_EXTENTS) are still the maximised
// window's; the restored window's borders are put around whatever place the
// program then asks for, with no move of the window. Held from arm() on: at
// the restored place the window manager stops (SIGSTOP) until release(), so
// that it cannot frame the window before the program has placed it; the
// extents it gave the restored window are put back on the window once it has
// answered the program's place, or, when framing after its answer, only at
// frame().
class LateFraming : public QAbstractNativeEventFilter
{
public:
    explicit LateFraming(const QWidget *Window)
        : m_widget(Window), m_window(Window->winId()), m_area(Window->screen()->availableGeometry())
    {
        auto *app = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_x11 = app ? app->connection() : nullptr;
        if (!m_x11)
            return;
        const char *name = "_NET_FRAME_EXTENTS";
        if (xcb_intern_atom_reply_t *atom =
                xcb_intern_atom_reply(m_x11, xcb_intern_atom(m_x11, 0, std::strlen(name), name), nullptr)) {
            m_extentsAtom = atom->atom;
            std::free(atom);
        }
        bool known = false;
        m_windowManager = qEnvironmentVariableIntValue("QORVORT_WINDOW_MANAGER_PID", &known);
        if (!known)
            m_windowManager = 0;
        qApp->installNativeEventFilter(this);
    }
    ~LateFraming() override
    {
        // Never left stopped, whatever the test did: the display would take nothing more.
        release();
        qApp->removeNativeEventFilter(this);
    }
    // The window manager's process is known (under-window-manager.sh).
    bool canHold() const { return m_x11 && m_extentsAtom != XCB_ATOM_NONE && m_windowManager > 0; }
    // The window manager has answered the restore and stands still.
    bool holding() const { return m_stopped; }
    // The place the window manager gave the restored window.
    QSize restoredSize() const { return m_restored; }
    void release()
    {
        if (m_stopped)
            ::kill(m_windowManager, SIGCONT);
        m_stopped = false;
    }
    // From now on the extents the window has (the maximised window's) are
    // the ones the program sees at the window manager's next answer; with
    // AfterAnswer also at its answer to the program's place, until frame().
    void arm(bool AfterAnswer = false)
    {
        m_held = extents();
        m_afterAnswer = AfterAnswer;
        m_phase = m_held.size() == 4 ? Phase::Armed : Phase::Done;
    }
    // The window manager has answered the program's place, the window not
    // framed yet (arm(true)).
    bool answered() const { return m_phase == Phase::Answered; }
    // The window manager frames the window now, with no move of it.
    void frame()
    {
        if (m_phase != Phase::Answered)
            return;
        setExtents(m_true);
        m_phase = Phase::Done;
    }
    // The window manager's restore came while the extents were held, and
    // the true ones are back on the window.
    bool done() const { return m_phase == Phase::Done && m_held.size() == 4; }
    QString describe() const
    {
        return frameText(m_widget) + QStringLiteral(" (extents held %1, framed %2)").arg(text(m_held), text(m_true));
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || m_phase == Phase::Idle || m_phase == Phase::Done)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            // The window manager framing the restored window meanwhile (also
            // before its restored place reached the program): held back
            // until it has answered the program's place.
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->window == m_window && change->atom == m_extentsAtom) {
                const QList<quint32> now = extents();
                if (now.size() == 4 && now != m_held) {
                    m_true = now;
                    setExtents(m_held);
                }
            }
            return false;
        }
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY
            || reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window != m_window)
            return false;
        if (m_phase == Phase::Armed) {
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            const QList<quint32> now = extents();
            if (now.size() == 4 && now != m_held)
                m_true = now;
            m_restored = QSize(configure->width, configure->height);
            if (m_area.width() >= m_restored.width() && m_area.height() >= m_restored.height()) {
                // Already a place the program asked for: it read the new
                // borders before the restored place reached it (a loaded
                // machine), and nothing is late to hold.
                setExtents(m_true);
                m_phase = Phase::Done;
                return false;
            }
            // The restored place: handled after this, with the maximised
            // window's extents.
            m_stopped = ::kill(m_windowManager, SIGSTOP) == 0;
            setExtents(m_held);
            m_phase = Phase::Held;
        } else if (m_phase == Phase::Held) {
            // The answer to the program's place: framed now, or later.
            if (m_afterAnswer) {
                m_phase = Phase::Answered;
            } else {
                setExtents(m_true);
                m_phase = Phase::Done;
            }
        }
        return false;
    }

private:
    enum class Phase { Idle, Armed, Held, Answered, Done };
    const QWidget *m_widget = nullptr;
    xcb_connection_t *m_x11 = nullptr;
    xcb_window_t m_window = 0;
    QRect m_area;
    xcb_atom_t m_extentsAtom = XCB_ATOM_NONE;
    Phase m_phase = Phase::Idle;
    QList<quint32> m_held, m_true;
    pid_t m_windowManager = 0;
    bool m_stopped = false;
    bool m_afterAnswer = false;
    QSize m_restored;

    static QString text(const QList<quint32> &Extents)
    {
        QStringList parts;
        for (const quint32 v : Extents)
            parts << QString::number(v);
        return parts.join(QLatin1Char(','));
    }
    QList<quint32> extents() const
    {
        QList<quint32> values;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_x11, xcb_get_property(m_x11, 0, m_window, m_extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
            values = {data[0], data[1], data[2], data[3]};
        }
        std::free(reply);
        return values;
    }
    void setExtents(const QList<quint32> &Extents)
    {
        if (Extents.size() != 4)
            return;
        // Checked: on the server before the program reads it back.
        xcb_generic_error_t *error = xcb_request_check(
            m_x11, xcb_change_property_checked(m_x11, XCB_PROP_MODE_REPLACE, m_window, m_extentsAtom,
                                               XCB_ATOM_CARDINAL, 32, 4, Extents.constData()));
        std::free(error);
    }
};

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
    waitFramedInside(FRM_MAIN, FRM_MAIN->screen()->availableGeometry());
    if (QTest::currentTestFailed())
        return;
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
        waitFramedInside(FRM_MAIN, FRM_MAIN->screen()->availableGeometry());
        if (QTest::currentTestFailed())
            return;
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
        QTest::addColumn<bool>("framedLate");
        // How long the window manager stays busy once the program placed the
        // restored window before it frames it: longer than a program that
        // looks again at times of its own choosing would wait.
        QTest::addColumn<int>("busyMs");
        // It answers the program's place first and frames the window after.
        QTest::addColumn<bool>("framedAfterAnswer");
        QTest::newRow("maximised, as the program opens") << true << false << false << 0 << false;
        QTest::newRow("first shown at its design size") << false << false << false << 0 << false;
        QTest::newRow("maximised, then restored") << true << true << false << 0 << false;
        QTest::newRow("maximised, then restored, framed late") << true << true << true << 0 << false;
        QTest::newRow("maximised, then restored, framed after a busy while") << true << true << true << 5000 << false;
        QTest::newRow("maximised, then restored, framed after its answer") << true << true << true << 0 << true;
    }
    // The frame, title bar included, and the status bar lie inside the
    // screen's free area.
    void mainWindowOnTheScreen()
    {
        QFETCH(bool, maximised);
        QFETCH(bool, restored);
        QFETCH(bool, framedLate);
        QFETCH(int, busyMs);
        QFETCH(bool, framedAfterAnswer);
        const QRect area = FRM_MAIN->screen()->availableGeometry();
        QCOMPARE(area.size(), QSize(1366, 768));
        std::optional<LateFraming> late;
        if (maximised) {
            showMaximised();
            if (restored) {
                QTRY_VERIFY2_WITH_TIMEOUT(frameExtentsOnDisplay(FRM_MAIN).top() > 0, qPrintable(frameText(FRM_MAIN)),
                                          kSettledMs);
                QTRY_VERIFY_WITH_TIMEOUT(maximisedByWindowManager(FRM_MAIN), kSettledMs);
                if (framedLate) {
                    late.emplace(FRM_MAIN);
                    QVERIFY2(late->canHold(), "the window manager's process or the frame extents are not known");
                    late->arm(framedAfterAnswer);
                }
                FRM_MAIN->showNormal();
                if (late)
                    QTRY_VERIFY2_WITH_TIMEOUT(late->holding() || late->done(), qPrintable(late->describe()), kSettledMs);
                if (late && late->holding()) {
                    // The program places the restored window, larger than
                    // the screen, before the window manager frames it.
                    QTRY_VERIFY2_WITH_TIMEOUT(FRM_MAIN->size() != late->restoredSize(), qPrintable(late->describe()),
                                              kSettledMs);
                    // A window manager held up by a busy machine (stopped meanwhile).
                    if (busyMs > 0)
                        QTest::qWait(busyMs);
                    late->release();
                }
                QTRY_VERIFY_WITH_TIMEOUT(!(FRM_MAIN->windowState() & Qt::WindowMaximized), kSettledMs);
                // The window manager has restored it. Its frame need not
                // differ from the maximised one: a window as large as the
                // screen is fitted back to the whole free area.
                QTRY_VERIFY2_WITH_TIMEOUT(!maximisedByWindowManager(FRM_MAIN),
                                          qPrintable(windowManagerStates(FRM_MAIN).join(QLatin1Char(' '))),
                                          kSettledMs);
                if (late) {
                    // Framed once the program placed the restored window,
                    // with no move of it: its borders a little over the
                    // screen's edges until the program looks again.
                    if (framedAfterAnswer && !late->done()) {
                        // Framed once the program has seen the answer, the
                        // window inside the screen with the borders it had.
                        QTRY_VERIFY2_WITH_TIMEOUT(late->answered(), qPrintable(late->describe()), kSettledMs);
                        QCoreApplication::sendPostedEvents();
                        QCoreApplication::processEvents();
                        late->frame();
                    }
                    QTRY_VERIFY2_WITH_TIMEOUT(late->done(), qPrintable(late->describe()), kSettledMs);
                    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(frameOnDisplay(FRM_MAIN)), qPrintable(late->describe()),
                                              kSettledMs);
                }
            }
        } else {
            FRM_MAIN->showNormal();
            QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
        }
        // Framed: the window manager's title bar is above the window, and
        // the frame inside the screen's free area.
        waitFramedInside(FRM_MAIN, area);
        if (QTest::currentTestFailed())
            return;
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
        waitFramedInside(FRM_MAIN, FRM_MAIN->screen()->availableGeometry());
        if (QTest::currentTestFailed())
            return;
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
