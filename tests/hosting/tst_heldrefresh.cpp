// What the user does while the board's refresh, started by its own timer,
// waits for the server, on a real display under a window manager: the
// window manager's close of the main window ends the program as soon as the
// board's tick is over, and what is typed into an intake tab arrives then,
// all of it and in order, whether the reply comes or the connection drops.
// Nothing more from the X server comes after the request to bring either in.
// What the refresh, or a call that rang meanwhile, moved under the user's
// input takes none of it: his keys and clicks act on what he saw.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <optional>

#include "HostingFixture.h"
#include "cid/CidFixture.h"
#include "dispatch/ControlFixture.h"
#include "foundation/ugnl_func.h"
#include "orders/OrderFixture.h"
#include "support/FakeMainLayers.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;

namespace {

// The board's ticks begun so far, by the daily log.
int boardTicks()
{
    return channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("In TMR_SEARCH"));
}

// The board's next order refresh: when its request reaches the server, and
// while the window's thread waits for the reply, makeInput() makes the
// user's input and returns once the input is in the program's queue; then
// the reply goes out, or the server drops the connection halfway through it.
class HeldRefresh
{
public:
    HeldRefresh(FakeServiceServer &server, bool dropConnection, std::function<void()> makeInput,
                const QString &replyPage = order_testing::page({}, QStringLiteral("S1")))
    {
        FakeReply reply;
        reply.frames = FakeServiceServer::pages({replyPage});
        if (dropConnection)
            reply.fault = FakeReply::Fault::CloseMidFrame;
        server.queueReply(order_testing::kReq, reply);
        server.onNextRequest(order_testing::kReq, [this, makeInput = std::move(makeInput)] {
            makeInput();
            m_inputMade = true;
        });
    }
    bool inputMade() const { return m_inputMade; }

private:
    std::atomic<bool> m_inputMade{false};
};

// Types text as a user does, from the calling thread (the held refresh's);
// returns once every key is in the program's queue, whether xdotool did it.
bool typeFromHere(const QString &text)
{
    const testing_support::TypingMeanwhile typing(text, 60);
    while (!typing.done())
        QThread::msleep(20);
    testing_support::waitForXServer();
    return typing.ok();
}

// A telephone of store S0001 that callers ring, and a caller.
const QString kStoreTel = QStringLiteral("0212345678");
const QString kCaller = QStringLiteral("01099990000");

// Store S0001 open for orders, rung on kStoreTel.
void ringableStore()
{
    TST_LIST &store = gStList[0];
    store.ST_CODE = QStringLiteral("S0001");
    store.ST_NAME = QStringLiteral("행복치킨");
    store.DATA_STAUS = QStringLiteral("1");
    store.TEL_TYPE_CD = QStringLiteral("01");
    cid_testing::addStoreTel(kStoreTel, 0);
}

// kCaller rings kStoreTel: the call comes in as every caller-ID source hands
// it on, in the program's queue. Callable from any thread.
void ringNow()
{
    QMetaObject::invokeMethod(
        FRM_MAIN, [] { gNewCid(cid_testing::callHeader(kCaller, kStoreTel)); }, Qt::QueuedConnection);
}

// The intake window of the call, once its tab (captioned with the store's line) shows; else null.
TFRM_ACCEPT *callersIntake()
{
    QTabWidget *tabs = FRM_ACP->cxPageControl1;
    for (TFRM_ACCEPT *w : FRM_MAIN->FRM_ACP_LIST)
        if (w && !w->isHidden() && w->parentWidget()) {
            const int sheet = tabs->indexOf(w->parentWidget());
            if (sheet >= 0 && tabs->isTabVisible(sheet) && tabs->tabText(sheet) == kStoreTel)
                return w;
        }
    return nullptr;
}

} // namespace

class TestInputDuringHeldRefresh : public QObject
{
    Q_OBJECT

    std::optional<ConnectedServer> m_connected;
    int m_flashTime = 0;

    // The board ticking as all day, one full tick (orders and cash) behind
    // it, so that the board shows what the next one brings again.
    void startBoard()
    {
        FakeServiceServer &server = m_connected->server;
        server.clearRequests();
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCH->start();
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCodes().count(order_testing::kReq) >= 2, 30000);
        const int ticks = boardTicks();
        QTRY_VERIFY_WITH_TIMEOUT(boardTicks() > ticks, 30000);
    }
    // A new intake tab opened by its top-menu button, as the user does, in
    // front of the board; the field the keyboard is in, or null.
    static QLineEdit *openIntake()
    {
        FRM_MAIN->cxButton1->click();
        TFRM_ACCEPT *intake = FRM_MAIN->FRM_ACP_LIST[0];
        const auto typingThere = [intake] {
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return intake && intake->isVisible() && field && intake->isAncestorOf(field) && field->text().isEmpty()
                       ? field
                       : nullptr;
        };
        return QTest::qWaitFor([&] { return typingThere() != nullptr; }, 10000) ? typingThere() : nullptr;
    }
    // How the held request ends: its reply comes, or the server drops the connection.
    static void requestEnds()
    {
        QTest::addColumn<bool>("dropConnection");
        QTest::newRow("the reply comes") << false;
        QTest::newRow("the connection drops") << true;
    }
    // The board's next tick refreshes its orders.
    static void refreshNext() { FRM_ORD->TMR_SEARCH_Tag = 2; }
    // The middle of a grid's second row, in its viewport.
    static QPoint secondRowMiddle(const QTableView *grid)
    {
        const int column = grid->columnAt(grid->viewport()->width() / 2);
        return {grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
                grid->rowViewportPosition(1) + grid->rowHeight(1) / 2};
    }

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        // A text cursor that blinks repaints its field twice a second, and the
        // window's thread then looks at the X server's queue anyway: a steady
        // cursor (an office's setting as well) leaves that to the program.
        m_flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        proc_ClearGlobals();
        buildMain();
        order_testing::useBoardUser();
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        m_connected.emplace();
        QVERIFY(m_connected->connect());
        // Started already: its showing starts nothing (no login, no base-data load).
        FRM_MAIN->Tag = 1;
        testing_support::showOnDisplay(FRM_MAIN);
    }
    void cleanup()
    {
        m_connected.reset();
        deleteForms();
        order_testing::forgetBoardUser();
        QApplication::setCursorFlashTime(m_flashTime);
    }

    void closeDuringTheRefresh_data() { requestEnds(); }
    // The window manager closes the main window, where an intake tab is in
    // front, while the board's refresh waits: the close goes its usual way (the shutdown, the program's end)
    // as soon as the board's tick is over, before the next one, with no
    // second close.
    void closeDuringTheRefresh()
    {
        QFETCH(bool, dropConnection);
        QVERIFY(openIntake());
        const WId main = FRM_MAIN->winId();
        std::atomic<bool> asked{false};
        startBoard();
        const int ticksBefore = boardTicks();
        const int endsBefore = testing_support::programEndRequests();
        HeldRefresh held(m_connected->server, dropConnection,
                         [&] { asked = testing_support::askToCloseAsWindowManager(main); });
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 60000);
        QVERIFY(asked);

        QTRY_VERIFY_WITH_TIMEOUT(testing_support::programEndRequests() > endsBefore, 30000);
        QCOMPARE(testing_support::programEndRequests(), endsBefore + 1);
        // The close came in the board's next tick, the one that refreshed, and before another.
        const QStringList log = dailyLogLines();
        const int close = int(log.indexOf(QStringLiteral("FormClose")));
        QVERIFY2(close >= 0, qPrintable(log.join(QLatin1Char('|'))));
        QCOMPARE(channel_testing::countLinesStarting(log.mid(0, close), QStringLiteral("In TMR_SEARCH")),
                 ticksBefore + 1);
        QVERIFY(!FRM_MAIN->isVisible());
        QVERIFY(!FRM_ORD->TMR_SEARCH->isActive());
    }

    void typingDuringTheRefresh_data() { requestEnds(); }
    // A telephone number typed into an intake tab while the board's refresh
    // waits goes in, all of it and in order, as soon as the board's tick is
    // over, before the next one.
    void typingDuringTheRefresh()
    {
        QFETCH(bool, dropConnection);
        QLineEdit *field = openIntake();
        QVERIFY(field);
        const QString number = QStringLiteral("01098765432");
        int ticksWhenTyped = -1;
        const QObject watching;
        connect(field, &QLineEdit::textChanged, &watching, [&](const QString &text) {
            if (text == number && ticksWhenTyped < 0)
                ticksWhenTyped = boardTicks();
        });

        startBoard();
        const int ticksBefore = boardTicks();
        std::atomic<bool> typed{false};
        HeldRefresh held(m_connected->server, dropConnection, [&] { typed = typeFromHere(number); });
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 90000);
        QVERIFY2(typed, "xdotool failed");

        QTRY_COMPARE_WITH_TIMEOUT(field->text(), number, 30000);
        // In the board's next tick, the one that refreshed, and before another.
        QCOMPARE(ticksWhenTyped, ticksBefore + 1);
        QVERIFY(field->hasFocus());
    }

    void clickOnARowDuringTheRefresh_data()
    {
        QTest::addColumn<bool>("rightButton");
        QTest::newRow("double click") << false;
        QTest::newRow("right click") << true;
    }
    // A double click, or a right click, on an order of the board while its
    // refresh waits, the reply putting new orders on top: the order that was
    // under the pointer opens (or its menu), or none does, never the one the
    // refresh moved there.
    void clickOnARowDuringTheRefresh()
    {
        QFETCH(bool, rightButton);
        using order_testing::orderFields;
        using order_testing::page;
        const auto order = [](int n) { return QStringLiteral("202612120000%1").arg(n, 2, 10, QLatin1Char('0')); };
        order_testing::reply(m_connected->server,
                             {page({orderFields(order(3), QStringLiteral("1001")),
                                    orderFields(order(2), QStringLiteral("1001")),
                                    orderFields(order(1), QStringLiteral("1001"))},
                                   QStringLiteral("S0"))});
        FRM_MAIN->cxButton5->click();
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ORD"));
        startBoard();
        GridView *grid = FRM_ORD->CTV_MAIN;
        QTRY_COMPARE(order_testing::shownOrderNos(grid), (QStringList{order(3), order(2), order(1)}));
        const QPoint global = testing_support::pressablePointOf(grid->viewport(), secondRowMiddle(grid));
        QVERIFY(!QTest::currentTestFailed());
        // The orders opened in the modify window, or whose menu opened.
        QStringList opened;
        const QObject watching;
        connect(FRM_MAIN->FRM_MOD_LIST[0]->CTE_ORD_NO, &QLineEdit::textChanged, &watching,
                [&opened](const QString &text) {
                    if (!text.isEmpty())
                        opened << text;
                });
        connect(FRM_ORD->PPM_LIST, &QMenu::aboutToShow, &watching, [&opened] { opened << FRM_ORD->FPOP_ORDER_NO; });

        const int ticksBefore = boardTicks();
        std::atomic<bool> clicked{false};
        HeldRefresh held(
            m_connected->server, false,
            [&] {
                clicked = rightButton ? testing_support::rightClickFromHere(global)
                                      : testing_support::clickFromHere(global, 2);
                testing_support::waitForXServer();
            },
            page({orderFields(order(6), QStringLiteral("1001")), orderFields(order(5), QStringLiteral("1001")),
                  orderFields(order(4), QStringLiteral("1001"))},
                 QStringLiteral("S1")));
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 60000);
        QVERIFY2(clicked, "xdotool failed");
        QTRY_COMPARE_WITH_TIMEOUT(order_testing::shownOrderNos(grid).size(), 6, 30000);
        // The refreshing tick is over, and what it set aside delivered, once the next begins.
        QTRY_VERIFY_WITH_TIMEOUT(boardTicks() >= ticksBefore + 2, 30000);
        FRM_ORD->PPM_LIST->close();
        QVERIFY2(opened.isEmpty() || opened == QStringList{order(2)}, qPrintable(opened.join(QLatin1Char(' '))));
    }

    // A right click on a rider's order in 관제 (the rider-centred screen)
    // while the board's round waits for the screen's orders, the reply taking
    // the first order off and bringing a new one: the menu of the order that
    // was under the pointer opens, or none does, never that of the one the
    // refresh moved there.
    void rightClickOnARiderOrderInControlDuringTheRefresh()
    {
        using order_testing::orderFields;
        using order_testing::page;
        FakeServiceServer &server = m_connected->server;
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        server.setReply(control_testing::kRiders, FakeServiceServer::pages({page({}, QStringLiteral("S1"))}));
        const auto row = [](const char *no, const char *state) {
            return orderFields(QString::fromLatin1(no), QString::fromLatin1(state),
                               {{3, QString::fromLatin1(no).mid(1)}, {33, QStringLiteral("S0001")},
                                {71, QStringLiteral("W0001")}});
        };
        TFRM_WORK_CONTROL *control = control_testing::openRiderCentred();
        QVERIFY(control);
        FRM_ORD->FB_WK_CONTROL_RESET = false;
        FRM_ORD->FSELECT_WK_CONTROL_HD_CODE = QStringLiteral("H0001");
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = order_testing::kOwnBranch;
        control_testing::setRiders(gWorkFeed, {control_testing::rider("W0001", "김기사", "0001", 1)});
        control->proc_WorkReadInfo();
        control->FLastWkCode = QStringLiteral("W0001");
        GridView *grid = control->CTV_WK_ORD;
        const auto listed = [grid] {
            QStringList orders;
            for (int r = 0; r < grid->rowCountShown(); ++r)
                orders << grid->gridModel()->value(grid->rowRecord(r), QStringLiteral("CTV_WK_ORD_ORD_NO")).toString();
            return orders;
        };
        order_testing::reply(server, {page({row("O1", "3001"), row("O2", "3001"), row("O3", "3001")},
                                           QStringLiteral("W1"))});
        startBoard();
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{"O1", "O2", "O3"}), 30000);
        // Nothing new after the round that waits.
        order_testing::reply(server, {page({}, QStringLiteral("W1"))});
        testing_support::showOnDisplay(control);
        const QPoint global = testing_support::pressablePointOf(grid->viewport(), secondRowMiddle(grid));
        QVERIFY(!QTest::currentTestFailed());
        QStringList menus;
        const QObject watching;
        connect(control->PPM_LIST, &QMenu::aboutToShow, &watching, [&menus, control] { menus << control->FORDER_NO; });

        const int ticksBefore = boardTicks();
        std::atomic<bool> clicked{false};
        HeldRefresh held(
            server, false,
            [&] {
                clicked = testing_support::rightClickFromHere(global);
                testing_support::waitForXServer();
            },
            page({row("O1", "4001"), row("O4", "3001")}, QStringLiteral("W2")));
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 60000);
        QVERIFY2(clicked, "xdotool failed");
        QTRY_COMPARE_WITH_TIMEOUT(listed(), (QStringList{"O2", "O3", "O4"}), 30000);
        // The refreshing tick is over, and what it set aside delivered, once the next begins.
        QTRY_VERIFY_WITH_TIMEOUT(boardTicks() >= ticksBefore + 2, 30000);
        control->PPM_LIST->close();
        QVERIFY2(menus.isEmpty() || menus == QStringList{"O2"}, qPrintable(menus.join(QLatin1Char(' '))));
    }

    // A call rings while the board's refresh waits and the user types a
    // telephone number into his own empty intake tab: every digit goes into
    // that tab, which stays in front; the call's tab opens behind it,
    // untouched by his keys.
    void typingInTheOwnTabWhileACallRingsDuringTheRefresh()
    {
        ringableStore();
        QLineEdit *field = openIntake();
        TFRM_ACCEPT *own = FRM_MAIN->FRM_ACP_LIST[0];
        QCOMPARE(field, own->CTE_CU_TEL);
        const QString number = QStringLiteral("01055556666");
        startBoard();
        std::atomic<bool> typed{false};
        HeldRefresh held(m_connected->server, false, [&] {
            typed = typeFromHere(number);
            ringNow();
        });
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 90000);
        QVERIFY2(typed, "xdotool failed");

        QTRY_VERIFY_WITH_TIMEOUT(callersIntake(), 30000);
        TFRM_ACCEPT *call = callersIntake();
        QTRY_COMPARE_WITH_TIMEOUT(func_OnlyDigits(own->CTE_CU_TEL->text()), number, 30000);
        QCOMPARE(func_OnlyDigits(call->CTE_CU_TEL->text()), kCaller);
        QCOMPARE(call->CTE_ADDR_WORD_S2->text(), QString());
        QVERIFY(own->isVisible());
        QVERIFY(own->CTE_CU_TEL->hasFocus());
    }

    // A call rings while the board's refresh waits and the user clicks
    // "닫기" on his own intake tab: his tab closes, the call's stays.
    void closingTheOwnTabWhileACallRingsDuringTheRefresh()
    {
        ringableStore();
        QVERIFY(openIntake());
        QCOMPARE(cid_testing::visibleTabs().size(), 1);
        TFRM_ACCEPT *own = FRM_MAIN->FRM_ACP_LIST[0];
        QPushButton *close = own->CBT_CLOSE;
        const QPoint global = testing_support::pressablePointOf(close, close->rect().center());
        QVERIFY(!QTest::currentTestFailed());
        startBoard();
        const int ticksBefore = boardTicks();
        std::atomic<bool> clicked{false};
        HeldRefresh held(m_connected->server, false, [&] {
            clicked = testing_support::clickFromHere(global);
            testing_support::waitForXServer();
            ringNow();
        });
        refreshNext();
        QTRY_VERIFY_WITH_TIMEOUT(held.inputMade(), 60000);
        QVERIFY2(clicked, "xdotool failed");

        // The refreshing tick is over, and what it set aside delivered, once the next begins.
        QTRY_VERIFY_WITH_TIMEOUT(boardTicks() >= ticksBefore + 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cid_testing::visibleTabs(), QStringList{kStoreTel}, 30000);
        TFRM_ACCEPT *call = callersIntake();
        QVERIFY(call);
        QCOMPARE(func_OnlyDigits(call->CTE_CU_TEL->text()), kCaller);
    }
};

QORVORT_DISPLAY_TEST(TestInputDuringHeldRefresh)
#include "tst_heldrefresh.moc"
