// A rider's orders on the control screens (list, drawing, control menu and
// its actions), the ready orders and their multi-dispatch, and the
// order-centred screen's rider cards.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "ControlFixture.h"
#include "dispatch/ControlText.h"
#include "dispatch/RiderCards.h"
#include "foundation/Clock.h"
#include "foundation/ColorText.h"
#include "foundation/IniFile.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "dispatch/MapDocument.h"
#include "main/MainLoads.h"
#include "main/MainHosting.h"
#include "orders/BoardFeeds.h"
#include "orders/OrderActionKit.h"
#include "orders/OrderRequests.h"
#include "support/EventTally.h"
#include "support/FakeBrowser.h"
#include "support/RecordingPresenter.h"
#include "support/TabWalk.h"
#include "support/TestMain.h"

using namespace control_testing;

namespace {

const QDateTime kNow(QDate(2026, 5, 1), QTime(12, 0, 0));

QString ago(int minutes)
{
    return kNow.addSecs(-60 * minutes).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

FakeBrowser *fake(Browser *b)
{
    return qobject_cast<FakeBrowser *>(b);
}

// An order row: number, state, day number, store, rider, destination and the
// requested time; more fields by position.
QString orderRow(const QString &no, const QString &state, const QString &daily, const QString &store,
                 const QString &wk, const QString &lng = QStringLiteral("127.03"), const QString &lat = QStringLiteral("37.53"),
                 const QMap<int, QString> &more = {})
{
    QMap<int, QString> f = {{3, daily},
                            {13, QStringLiteral("역삼동 ") + daily},
                            {37, QString()},
                            {32, QStringLiteral("N")},
                            {33, store},
                            {34, QStringLiteral("가게")},
                            {35, QStringLiteral("1001")},
                            {51, ago(7)},
                            {66, QStringLiteral("1")},
                            {71, wk},
                            {73, lat},
                            {74, lng},
                            {76, QStringLiteral("37.54")},
                            {77, QStringLiteral("127.04")}};
    f.insert(more);
    return order_testing::rowText(order_testing::orderFields(no, state, f));
}

// A control order of the rider-centred feed (added or replaced).
void putControl(TWK_CTL_ORD &c, const QString &no, const QString &wk, const QString &row)
{
    const qsizetype at = c.SL_ORD_NO.indexOf(no);
    if (at >= 0) {
        c.SL_WK_CODE[at] = wk;
        c.SL_ROW[at] = row;
        return;
    }
    c.SL_ORD_NO.append(no);
    c.SL_WK_CODE.append(wk);
    c.SL_STATUS_CD.append(QString());
    c.SL_PAY_TYPE.append(QString());
    c.SL_ORD_AMT.append(QString());
    c.SL_EADDR.append(QString());
    c.SL_ROW.append(row);
    c.SL_COUNTED.append(false);
    c.SL_COUNTED_AMT.append(0);
}

QStringList column(const GridView *g, const char *name)
{
    QStringList out;
    for (int r = 0; r < g->recordCount(); ++r)
        out << g->gridModel()->value(r, QString::fromLatin1(name)).toString();
    return out;
}

// A column of a list's only record and the value it should show.
struct Landing
{
    const char *column;
    QString value;
};
void checkLandings(const GridView *g, const QList<Landing> &landings)
{
    QCOMPARE(g->recordCount(), 1);
    for (const Landing &l : landings) {
        const QString shown = g->gridModel()->value(0, QString::fromLatin1(l.column)).toString();
        QVERIFY2(shown == l.value, qPrintable(QString::fromLatin1(l.column) + QStringLiteral(": ") + shown));
    }
}

} // namespace

class TestRiderOrders : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    FakeServiceServer &server() { return m_setup->server; }
    RecordingPresenter &messages() { return testing_support::messages(); }

    TFRM_WORK_CONTROL *riderCentred()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 1),
                              rider("W0003", "박기사", "0002", 0), rider("W0004", "최기사", "0001", 1, "")});
        w->proc_WorkReadInfo();
        w->FLastWkCode = QStringLiteral("W0001");
        givePage(w->Chromium2);
        fake(w->Chromium2)->scripts.clear();
        return w;
    }
    // The rider-centred screen listing order O1 (3001) of its rider, the
    // control menu made for it (and closed again).
    TFRM_WORK_CONTROL *menuOfOneOrder()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "1", "S0001", "W0001"));
        pass(w);
        w->CTV_WK_ORD->setFocusedRecord(0);
        w->CTV_WK_ORDCellClick(Qt::RightButton);
        w->PPM_LIST->hide();
        return w;
    }
    // The rider-centred full pass over the feed as it stands.
    QStringList pass(TFRM_WORK_CONTROL *w)
    {
        fake(w->Chromium2)->scripts.clear();
        w->proc_GetWorkOrder(QStringLiteral("W0001"), true);
        return fake(w->Chromium2)->scripts;
    }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        buildProgram(server());
        Clock::setFixed(kNow);
        gsColor2001 = QStringLiteral("#0000FF");
        gsColor3001 = QStringLiteral("#FF0000");
        gsColor3003 = QStringLiteral("#00FF00");
        gStList[0].ST_NAME = QStringLiteral("본점");
        gStList[0].ST_LNG_X = "127.04";
        gStList[0].ST_LAT_Y = "37.54";
        gStList[1].ST_NAME = QStringLiteral("둘째");
        gStList[1].ST_LNG_X = "127.05";
        gStList[1].ST_LAT_Y = "37.55";
        messages().clear();
    }
    void cleanup()
    {
        Clock::reset();
        forgetProgram();
        delete m_setup;
        m_setup = nullptr;
    }

    // One order from assignment over pick-up to completion; its destination
    // comes only with the pick-up: the marker moves from beside the store and
    // the line is redrawn from the destination.
    void oneOrderLife()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "12", "S0001", "W0001", "", ""));
        const QString beside = func_BesideStoreLng("127.04");
        QCOMPARE(beside, QStringLiteral("127.041128"));
        QCOMPARE(pass(w), QStringList({
            QStringLiteral("addmapMarkers_V02(\"%1\", \"37.54\", \"ACTION/loop.png\", \"역삼동 12  \", \"12\", \"N\")").arg(beside),
            QStringLiteral("addPolyLine(\"12\", \"%1,37.54\u2502127.04,37.54\", \"#FF0000\")").arg(beside),
            QStringLiteral("addmapMarkers_V02(\"127.04\", \"37.54\", \"ST.png\", \"본점\", \"S0001\", \"N\")")}));
        // The grid has the row; the panel the grid and its caption above it.
        QCOMPARE(w->CTV_WK_ORD->height(), 29);
        QCOMPARE(w->pnlWorkBaecha->height(), 29 + w->btnWorkBaechaNow->sizeHint().height());
        // Still without destination: the line keeps its substitute first point.
        QCOMPARE(pass(w), QStringList({QStringLiteral("hidePolyLine(\"12\")"),
                                       QStringLiteral("addPolyLine(\"12\", \"%1,37.54\u2502127.04,37.54\", \"#FF0000\")").arg(beside),
                                       QStringLiteral("changeImgMarkers_v02(\"12\", \"ACTION/loop.png\", \"역삼동 12  \")")}));
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3003", "12", "S0001", "W0001"));
        QCOMPARE(pass(w), QStringList({QStringLiteral("moveMarkers_v02(\"12\", \"127.03\", \"37.53\", \"역삼동 12  \")"),
                                       QStringLiteral("hidePolyLine(\"12\")"),
                                       QStringLiteral("addPolyLine(\"12\", \"127.03,37.53\u2502127.04,37.54\", \"#00FF00\")"),
                                       QStringLiteral("changeImgMarkers_v02(\"12\", \"START/07.png\", \"역삼동 12  \")")}));
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "4001", "12", "S0001", "W0001"));
        QCOMPARE(pass(w), QStringList({QStringLiteral("hideMarkers(\"S0001\")"), QStringLiteral("hideMarkers(\"12\")"),
                                       QStringLiteral("hidePolyLine(\"12\")")}));
        QCOMPARE(w->CTV_WK_ORD->recordCount(), 0);
        QCOMPARE(w->pnlWorkBaecha->height(), 1);
    }

    // A destination of blanks is none, on the map and in the list alike: the
    // marker stands beside the store and moves when coordinates come.
    void blankDestinationMoves()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "12", "S0001", "W0001", " ", " "));
        QVERIFY(pass(w).first().startsWith(
            QStringLiteral("addmapMarkers_V02(\"%1\", \"37.54\", \"ACTION/loop.png\"").arg(func_BesideStoreLng("127.04"))));
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "12", "S0001", "W0001"));
        QCOMPARE(pass(w).first(), QStringLiteral("moveMarkers_v02(\"12\", \"127.03\", \"37.53\", \"역삼동 12  \")"));
    }

    void imageNames_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QString>("image");
        QTest::newRow("7 minutes") << "3001" << 7 << true << "ACTION/07.png";
        QTest::newRow("150 minutes") << "3001" << 150 << true << "ACTION/99_.png";
        QTest::newRow("picked up") << "3003" << 3 << true << "START/03.png";
        QTest::newRow("no destination") << "3003" << 3 << false << "START/loop.png";
    }
    void imageNames()
    {
        QFETCH(QString, state);
        QFETCH(int, minutes);
        QFETCH(bool, placed);
        QFETCH(QString, image);
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001",
                   orderRow("O1", state, "5", "S0001", "W0001", placed ? "127.03" : "", placed ? "37.53" : "", {{51, ago(minutes)}}));
        QVERIFY(pass(w).first().contains(QStringLiteral("\"") + image + QStringLiteral("\"")));
    }

    // Two orders of one store keep its marker until the second leaves; a
    // store a ready order also uses keeps it then too.
    void storeMarkers()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "1", "S0001", "W0001"));
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "3001", "2", "S0001", "W0001"));
        QCOMPARE(pass(w).filter(QStringLiteral("S0001")).size(), 1);
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "4001", "1", "S0001", "W0001"));
        QVERIFY(pass(w).filter(QStringLiteral("S0001")).isEmpty());
        // A ready order of the store arrives; the last rider order leaves.
        putControl(gWkCtlOrd, "R9", QString(), orderRow("R9", "2001", "9", "S0001", QString()));
        w->proc_GetMultiBaechaAbleOrderJsonParse(gWkCtlOrd.SL_ROW.last());
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "4001", "2", "S0001", "W0001"));
        QVERIFY(pass(w).filter(QStringLiteral("S0001")).isEmpty());
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList());
    }

    // An order another screen gives to rider B leaves rider A's list and map at the next feed.
    void reassignedElsewhere()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "1", "S0001", "W0001"));
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "3001", "2", "S0001", "W0001"));
        pass(w);
        putControl(gWkCtlOrd, "O2", "W0002", orderRow("O2", "3001", "2", "S0001", "W0002"));
        QCOMPARE(pass(w).filter(QStringLiteral("\"2\"")),
                 QStringList({QStringLiteral("hideMarkers(\"2\")"), QStringLiteral("hidePolyLine(\"2\")")}));
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList{QStringLiteral("O1")});
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown"); // 체크, 변경, 배차취소, 주문취소, 주문수정
        QTest::newRow("own 3001") << "3001" << "1001" << 0 << "01111";
        QTest::newRow("own 3003") << "3003" << "1001" << 0 << "00011";
        QTest::newRow("foreign 3001") << "3001" << "2002" << 0 << "01000";
        QTest::newRow("one tick") << "3001" << "1001" << 1 << "01111";
        QTest::newRow("two ticks") << "3001" << "1001" << 2 << "11111";
    }
    void menuItems()
    {
        QFETCH(QString, state);
        QFETCH(QString, group);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", state, "1", "S0001", "W0001", "127.03", "37.53", {{35, group}}));
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "3001", "2", "S0001", "W0001"));
        pass(w);
        GridModel *m = w->CTV_WK_ORD->gridModel();
        for (int r = 0; r < ticks; ++r)
            m->setValue(r, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        w->CTV_WK_ORD->setFocusedRecord(0);
        w->CTV_WK_ORDCellClick(Qt::RightButton);
        w->PPM_LIST->hide();
        QString got;
        for (const QAction *a : {w->NEtcChkChgDvry->menuAction(), w->NEtcChgDvry->menuAction(), w->NEtcDvryCancel,
                                 w->NEtcOrderCancel->menuAction(), w->NEtcOrderModify})
            got += a->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, shown);
        // Riders: present, with a position, not the order's own.
        QStringList riders;
        for (const QAction *a : w->NEtcChgDvry->actions())
            if (a->isVisible())
                riders << a->objectName();
        QCOMPARE(riders, QStringList{QStringLiteral("NChgDvryW0002")});
    }

    // The Menu key and Shift+F10 open the control menu for the current
    // order; the right button opens it for the order under the mouse.
    void menuByKeyboardAndRightButton()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "1", "S0001", "W0001"));
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "3003", "2", "S0001", "W0001"));
        pass(w);
        GridView *grid = w->CTV_WK_ORD;
        w->resize(1400, 900);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto rowCentre = [grid](int row) { return grid->visualRect(grid->model()->index(row, 1)).center(); };
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
            grid->setFocusedRow(1);
            QTest::keyClick(grid, key, modifiers);
            QVERIFY(w->PPM_LIST->isVisible());
            QCOMPARE(w->FORDER_NO, grid->gridModel()->value(grid->rowRecord(1), QStringLiteral("CTV_WK_ORD_ORD_NO")).toString());
            w->PPM_LIST->hide();
        }
        const QPoint at = rowCentre(0);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &menu);
        QVERIFY(w->PPM_LIST->isVisible());
        QCOMPARE(grid->focusedRow(), 0);
        QCOMPARE(w->FORDER_NO, grid->gridModel()->value(grid->rowRecord(0), QStringLiteral("CTV_WK_ORD_ORD_NO")).toString());
        w->PPM_LIST->hide();
    }

    // The menu's requests carry the board's VALs; a reassignment of the
    // ticked orders deletes the accepted rows and names the refused one.
    void menuActions()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        for (const char *no : {"O1", "O2", "O3"})
            putControl(gWkCtlOrd, no, "W0001", orderRow(no, "3001", QString(no).mid(1), "S0001", "W0001"));
        pass(w);
        w->CTV_WK_ORD->setFocusedRecord(0);
        w->CTV_WK_ORDCellClick(Qt::RightButton);
        w->PPM_LIST->hide();
        server().setReply(kOrderStatusReq, order_action_testing::done());
        w->NEtcDvryCancel->trigger();
        auto *reason = new QAction(QStringLiteral("고객취소"), w->NEtcOrderCancel);
        proc_SetMenuItemTag(reason, 4002, QStringLiteral("C01"));
        w->NEtcOrderCancel->addAction(reason);
        reason->trigger();
        QCOMPARE(server().requestFields(kOrderStatusReq, QStringLiteral("VAL")),
                 QStringList({func_OrderStatusVal("O1", "3001", "3002", QString()),
                              func_OrderStatusVal("O1", "3001", "4002", QStringLiteral("C01"))}));
        // 주문수정 opens the order with the board as its list.
        w->NEtcOrderModify->trigger();
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->CTE_ORD_NO->text(), QStringLiteral("O1"));
        QCOMPARE(FRM_MAIN->FRM_MOD_LIST[0]->CTE_ORD_NO->placeholderText(), QStringLiteral("1"));
        // Three ticked, the middle one refused.
        GridModel *m = w->CTV_WK_ORD->gridModel();
        for (int r = 0; r < 3; ++r)
            m->setValue(r, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        server().queueReply(kOrderAssignReq, order_action_testing::done());
        server().queueReply(kOrderAssignReq, order_action_testing::answer(QStringLiteral("-3"), QStringLiteral("거절")));
        server().queueReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        w->proc_SetChkChgDvryMenu();
        w->NEtcChkChgDvry->actions().at(1)->trigger();
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList({func_OrderAssignVal("O3", "W0002"), func_OrderAssignVal("O2", "W0002"),
                              func_OrderAssignVal("O1", "W0002")}));
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList{QStringLiteral("O2")});
        QCOMPARE(messages().texts().last(), QStringLiteral("O2 주문 배차에 실패하였습니다."));
    }

    // 배송원변경 whose reply is lost after it went out: told as unknown in a
    // box that stays, never as failed; the row waits for the feed. Of two
    // ticked orders, the one whose outcome is unknown is named so and stays,
    // the other goes.
    void menuReassignmentLost_data() { channel_testing::addLostAfterSendRows(); }
    void menuReassignmentLost()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        const QString unknown = func_OutcomeUnknownText(QStringLiteral("배송원변경"),
                                                        QStringLiteral("주문현황에서 배송원을 확인한 뒤"));
        TFRM_WORK_CONTROL *w = riderCentred();
        for (const char *no : {"O1", "O2"})
            putControl(gWkCtlOrd, no, "W0001", orderRow(no, "3001", QString(no).mid(1), "S0001", "W0001"));
        pass(w);
        w->CTV_WK_ORD->setFocusedRecord(0);
        w->CTV_WK_ORDCellClick(Qt::RightButton);
        w->PPM_LIST->hide();
        server().setReply(kOrderAssignReq, channel_testing::lostReply(fault));
        messages().clear();
        w->NEtcChgDvry->actions().at(1)->trigger();
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList{func_OrderAssignVal("O1", "W0002")});
        QCOMPARE(messages().texts(), QStringList{unknown});
        QCOMPARE(messages().shown.last().kind, QStringLiteral("E"));
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList({QStringLiteral("O1"), QStringLiteral("O2")}));
        GridModel *m = w->CTV_WK_ORD->gridModel();
        for (int r = 0; r < 2; ++r)
            m->setValue(r, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        server().clearRequests();
        server().queueReply(kOrderAssignReq, channel_testing::lostReply(fault));
        server().queueReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        w->proc_SetChkChgDvryMenu();
        w->NEtcChkChgDvry->actions().at(1)->trigger();
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList({func_OrderAssignVal("O2", "W0002"), func_OrderAssignVal("O1", "W0002")}));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("O2 주문 ") + unknown});
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList{QStringLiteral("O2")});
    }

    // 배차취소 and 주문취소 whose reply is lost after it went out: the server
    // may have released the rider or cancelled the order. Told as unknown in
    // a box that stays (never as failed, never closing by itself), and the
    // board reads the orders again.
    void menuCancelLost_data() { channel_testing::addLostAfterSendRows({"배차취소", "주문취소"}); }
    void menuCancelLost()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        TFRM_WORK_CONTROL *w = menuOfOneOrder();
        server().setReply(kOrderStatusReq, channel_testing::lostReply(fault));
        const qsizetype boardReads = server().requestCodes().count(order_testing::kReq);
        messages().clear();
        if (action == QStringLiteral("배차취소")) {
            w->NEtcDvryCancel->trigger();
        } else {
            auto *reason = new QAction(QStringLiteral("고객취소"), w->NEtcOrderCancel);
            proc_SetMenuItemTag(reason, 4002, QStringLiteral("C01"));
            w->NEtcOrderCancel->addAction(reason);
            reason->trigger();
        }
        QCOMPARE(server().requestCodes().count(kOrderStatusReq), 1);
        QCOMPARE(messages().texts(),
                 QStringList({gLanText[46], func_OutcomeUnknownText(QStringLiteral("주문 상태 변경"),
                                                                   QStringLiteral("주문현황에서 주문 상태를 확인한 뒤"))}));
        QCOMPARE(messages().shown.last().kind, QStringLiteral("E"));
        QCOMPARE(messages().shown.last().autoCloseMs, 0);
        QCOMPARE(server().requestCodes().count(order_testing::kReq), boardReads + 1);
    }

    void refusedMenuActionTellsTheMessage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("request");
        QTest::newRow("배송원변경") << "NChgDvry" << kOrderAssignReq;
        QTest::newRow("배차취소") << "NEtcDvryCancel" << kOrderStatusReq;
    }
    // A refused action of the order menu is told by the server's message,
    // without the reply's code and separators.
    void refusedMenuActionTellsTheMessage()
    {
        QFETCH(QString, action);
        QFETCH(QString, request);
        TFRM_WORK_CONTROL *w = menuOfOneOrder();
        server().setReply(request,
                          order_action_testing::answer(QStringLiteral("-3"), QStringLiteral("배차 불가 주문입니다.")));
        messages().clear();
        if (action == QLatin1String("NEtcDvryCancel"))
            w->NEtcDvryCancel->trigger();
        else
            w->NEtcChgDvry->actions().at(1)->trigger();
        QCOMPARE(server().requestFields(request, QStringLiteral("VAL")).size(), 1);
        const QStringList texts = messages().texts();
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.last(), QStringLiteral("배차 불가 주문입니다."));
        for (const QString &text : texts)
            QVERIFY2(!text.contains(gsSep), qPrintable(text));
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList{QStringLiteral("O1")});
    }

    // The ticked orders are sent by number: a feed's refresh while the
    // refusal's box is up (another order of the list gone) sends none twice
    // and none that left the rider's list.
    void tickedReassignmentAcrossRefresh()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        for (const char *no : {"O1", "O2", "O3"})
            putControl(gWkCtlOrd, no, "W0001", orderRow(no, "3001", QString(no).mid(1), "S0001", "W0001"));
        pass(w);
        GridModel *m = w->CTV_WK_ORD->gridModel();
        for (int r = 0; r < 3; ++r)
            m->setValue(r, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        server().queueReply(kOrderAssignReq, order_action_testing::answer(QStringLiteral("-3"), QStringLiteral("거절")));
        server().setReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        bool refreshed = false;
        testing_support::ScopedHook refresh(messages().whileShown, [&](const MsgRequest &) {
            if (std::exchange(refreshed, true))
                return;
            putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "4001", "1", "S0001", "W0001"));
            pass(w);
        });
        w->proc_SetChkChgDvryMenu();
        w->NEtcChkChgDvry->actions().at(1)->trigger();
        QVERIFY(refreshed);
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList({func_OrderAssignVal("O3", "W0002"), func_OrderAssignVal("O2", "W0002")}));
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList{QStringLiteral("O3")});
        QCOMPARE(messages().texts().count(QStringLiteral("O3 주문 배차에 실패하였습니다.")), 1);
    }

    // A reassignment from the menu takes the order's row off with its marker
    // and line, and its store's marker once no listed order has the store;
    // 배송원변경 finds the row by its order wherever the focus went meanwhile.
    void menuReassignmentTakesMarkers()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "1", "S0002", "W0001"));
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "3001", "2", "S0001", "W0001"));
        putControl(gWkCtlOrd, "O3", "W0001", orderRow("O3", "3001", "3", "S0001", "W0001"));
        pass(w);
        QCOMPARE(w->CTV_WK_ORD->height(), 27 * 3 + 2);
        w->CTV_WK_ORD->setFocusedRecord(0);
        w->CTV_WK_ORDCellClick(Qt::RightButton);
        w->PPM_LIST->hide();
        w->CTV_WK_ORD->setFocusedRecord(1);
        server().setReply(kOrderAssignReq, order_action_testing::done());
        fake(w->Chromium2)->scripts.clear();
        w->NEtcChgDvry->actions().at(1)->trigger();
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList{func_OrderAssignVal("O1", "W0002")});
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList({QStringLiteral("O2"), QStringLiteral("O3")}));
        QCOMPARE(fake(w->Chromium2)->scripts, QStringList({QStringLiteral("hideMarkers(\"S0002\")"),
                                                           QStringLiteral("hideMarkers(\"1\")"),
                                                           QStringLiteral("hidePolyLine(\"1\")")}));
        // Both ticked, reassigned together: the store goes with the last of them.
        GridModel *m = w->CTV_WK_ORD->gridModel();
        for (int r = 0; r < 2; ++r)
            m->setValue(r, QStringLiteral("CTV_WK_ORD_CHK"), QStringLiteral("Y"));
        w->proc_SetChkChgDvryMenu();
        fake(w->Chromium2)->scripts.clear();
        w->NEtcChkChgDvry->actions().at(1)->trigger();
        QCOMPARE(w->CTV_WK_ORD->recordCount(), 0);
        QCOMPARE(fake(w->Chromium2)->scripts,
                 QStringList({QStringLiteral("hideMarkers(\"3\")"), QStringLiteral("hidePolyLine(\"3\")"),
                              QStringLiteral("hideMarkers(\"S0001\")"), QStringLiteral("hideMarkers(\"2\")"),
                              QStringLiteral("hidePolyLine(\"2\")")}));
    }

    // The rider's map draws only on a page it was given: ready orders that
    // change before the first rider click reach no page (his document draws
    // them, once); after it, a change sends exactly its own calls.
    void readyOrdersBeforeTheRidersMap()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 1)});
        w->proc_WorkReadInfo();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        const QMap<int, QString> own = {{43, QStringLiteral("B000001")}};
        const auto feedReady = [&](const char *no, const char *daily) {
            putControl(gWkCtlOrd, no, QString(), orderRow(no, "2001", daily, "S0001", QString(), "127.03", "37.53", own));
            gWorkFeed.WkOrdChange = QStringList{QString::fromLatin1(no)};
            w->proc_OrderChangeMultiInfo(false);
        };
        FakeBrowser *b = fake(w->Chromium2);
        feedReady("R1", "1");
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 1);
        QVERIFY(!b->scriptsWithoutPage.isEmpty()); // drawn, and dropped by the browser
        QVERIFY(b->pageCalls.isEmpty());
        w->CTV_DVRY->setFocusedRecord(0);
        w->CTV_DVRYCellClick(Qt::LeftButton);
        QCOMPARE(b->pageCalls, QStringList{QStringLiteral("post ") + func_MapPageUrl()});
        QVERIFY(QString::fromLatin1(b->posts.last().second).contains(QStringLiteral("%22pin_index%22%3A%221%22")));
        b->pageCalls.clear();
        feedReady("R2", "2");
        QCOMPARE(b->pageCalls,
                 QStringList({QStringLiteral("addmapMarkers_V02(\"127.03\", \"37.53\", \"READY/07.png\", \"역삼동 2  \", \"2\", \"N\")"),
                              QStringLiteral("addPolyLine(\"2\", \"127.03,37.53\u2502127.04,37.54\", \"#0000FF\")")}));
    }

    // Which orders are ready on the rider-centred screen, and their minutes.
    void readyOrders()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        const QMap<int, QString> own = {{43, QStringLiteral("B000001")}, {51, ago(65)}};
        w->proc_GetMultiBaechaAbleOrderJsonParse(orderRow("T1", "2001", "1", "S0001", QString(), "127.03", "37.53",
                                                          {{32, QStringLiteral("Y")}, {43, QStringLiteral("B000001")}}));
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 0);
        w->proc_GetMultiBaechaAbleOrderJsonParse(orderRow("R1", "2001", "1", "S0001", QString(), "127.03", "37.53", own));
        QMap<int, QString> empty = own;
        empty.insert(51, QString());
        w->proc_GetMultiBaechaAbleOrderJsonParse(orderRow("R2", "2001", "2", "S0001", QString(), "127.03", "37.53", empty));
        QCOMPARE(column(w->cxGridDvryMultiOrder, "DMO_ADD_TIME"), QStringList({QStringLiteral("65분"), QStringLiteral("0분")}));
        // Assigned: it leaves with its marker and line; the store stays for R2.
        fake(w->Chromium2)->scripts.clear();
        w->proc_GetMultiBaechaAbleOrderJsonParse(orderRow("R1", "3001", "1", "S0001", QStringLiteral("W0002")));
        QCOMPARE(fake(w->Chromium2)->scripts, QStringList({QStringLiteral("hideMarkers(\"1\")"), QStringLiteral("hidePolyLine(\"1\")")}));
        QCOMPARE(column(w->cxGridDvryMultiOrder, "DMO_ORD_NO"), QStringList{QStringLiteral("R2")});
        // The last order of the store leaves: its store marker goes too.
        fake(w->Chromium2)->scripts.clear();
        w->proc_GetMultiBaechaAbleOrderJsonParse(orderRow("R2", "4002", "2", "S0001", QString()));
        QCOMPARE(fake(w->Chromium2)->scripts, QStringList({QStringLiteral("hideMarkers(\"S0001\")"), QStringLiteral("hideMarkers(\"2\")"),
                                                           QStringLiteral("hidePolyLine(\"2\")")}));
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 0);
    }

    // Each field of an order row lands in its own column of the rider's
    // list and of the ready list: every field read carries a value of its own.
    void rowFieldsLandInTheirColumns()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");

        putControl(gWkCtlOrd, "O1", "W0001",
                   orderRow("O1", "3001", "12", "S0002", "W0001", "127.03", "37.53",
                            {{8, ago(15)}, {34, QStringLiteral("둘째가게")}, {35, QStringLiteral("1009")},
                             {38, QStringLiteral("25")}, {50, ago(20)}, {51, ago(30)}, {76, QStringLiteral("37.56")},
                             {77, QStringLiteral("127.06")}}));
        pass(w);
        checkLandings(w->CTV_WK_ORD, {{"CTV_WK_ORD_ORD_NO", QStringLiteral("O1")},
                              {"CTV_WK_ORD_TODAY_ALL_NO", QStringLiteral("12")},
                              {"CTV_WK_ORD_STATUS_CD", QStringLiteral("3001")},
                              {"CTV_WK_ORD_ORD_ST_CODE", QStringLiteral("S0002")},
                              {"CTV_WK_ORD_ORD_ST_NAME", QStringLiteral("둘째가게")},
                              {"CTV_WK_ORD_DRVY_TYPE_CD", QStringLiteral("1009")},
                              {"CTV_WK_ORD_CTH_WK_CODE", QStringLiteral("W0001")},
                              {"CTV_WK_ORD_EA_LNG_X", QStringLiteral("127.03")},
                              {"CTV_WK_ORD_EA_LAT_Y", QStringLiteral("37.53")},
                              {"CTV_WK_ORD_SA_LNG_X", QStringLiteral("127.06")},
                              {"CTV_WK_ORD_SA_LAT_Y", QStringLiteral("37.56")},
                              {"CTV_WK_ORD_READY_TIME2", QStringLiteral("25")},
                              {"CTV_WK_ORD_PICKUP_DATE", ago(15)},
                              {"CTV_WK_ORD_CTH_DATE2", ago(20)},
                              {"CTV_WK_ORD_READY_CHANGE_DATE", ago(30)}});
        if (QTest::currentTestFailed())
            return;

        w->proc_GetMultiBaechaAbleOrderJsonParse(
            orderRow("R1", "2001", "5", "S0002", QString(), "127.02", "37.52",
                     {{6, ago(40)}, {15, QStringLiteral("3500")}, {16, QStringLiteral("18500")},
                      {34, QStringLiteral("둘째가게")}, {43, QStringLiteral("B000001")}, {51, ago(65)},
                      {76, QStringLiteral("37.56")}, {77, QStringLiteral("127.06")}}));
        checkLandings(w->cxGridDvryMultiOrder, {{"DMO_ORD_NO", QStringLiteral("R1")},
                                        {"DMO_ORD_TODAY_ALL_NO", QStringLiteral("5")},
                                        {"DMO_ORD_STATUS", QStringLiteral("2001")},
                                        {"DMO_ST_CODE", QStringLiteral("S0002")},
                                        {"DMO_ST_NAME", QStringLiteral("둘째가게")},
                                        {"DMO_CU_LNG_X", QStringLiteral("127.02")},
                                        {"DMO_CU_LAT_Y", QStringLiteral("37.52")},
                                        {"DMO_ST_LNG_X", QStringLiteral("127.06")},
                                        {"DMO_ST_LAT_Y", QStringLiteral("37.56")},
                                        {"DMO_ORD_DATE", ago(40)},
                                        {"DMO_ORD_AMT", QStringLiteral("18500")},
                                        {"DMO_DVRY_AMT", QStringLiteral("3500")},
                                        {"DMO_ADD_TIME", QStringLiteral("65분")}});
    }

    // The same on the order-centred screen's ready list, from a row whose
    // every field has a value of its own.
    void orderCentredRowFieldsLandInTheirColumns()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        givePage(w->Chromium1);
        putControlOrderO(order_testing::distinctOrderFields({{0, QStringLiteral("O1")}, {5, QStringLiteral("2002")},
                                                             {33, QStringLiteral("S0002")}}),
                         QStringLiteral("서초동 2"));
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        checkLandings(w->cxGridDvryMultiOrder, {{"DMO_ORD_NO", QStringLiteral("O1")},
                                                {"DMO_ORD_TODAY_ALL_NO", QStringLiteral("303")},
                                                {"DMO_ORD_STATUS", QStringLiteral("2002")},
                                                {"DMO_ST_CODE", QStringLiteral("S0002")},
                                                {"DMO_ST_NAME", QStringLiteral("F34")},
                                                {"DMO_CU_ADDR", QStringLiteral("서초동 2")},
                                                {"DMO_ST_LNG_X", QStringLiteral("126.9877")},
                                                {"DMO_ST_LAT_Y", QStringLiteral("37.5476")},
                                                {"DMO_ORD_DATE", QStringLiteral("2026-12-12 09:06:00")},
                                                {"DMO_ORD_AMT", QStringLiteral("1616")},
                                                {"DMO_DVRY_AMT", QStringLiteral("1515")},
                                                {"DMO_CTH_WK_CODE", QStringLiteral("F71")},
                                                {"DMO_EX_CHARGE", QStringLiteral("5656")},
                                                {"DMO_CU_LNG_X", QString()},
                                                {"DMO_CU_LAT_Y", QString()}});
    }

    // A feed tick's ready orders go through the list in one pass: a store's
    // marker comes for the first ready order of the store and goes with the
    // last, also where an order of the same pass left it or changed store.
    void readyStoresInOnePass()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        const QMap<int, QString> own = {{43, QStringLiteral("B000001")}};
        // Each change "order state store"; the store-marker calls of the tick.
        const auto tick = [&](const QStringList &changes) {
            QStringList changed;
            for (const QString &change : changes) {
                const QStringList p = change.split(QLatin1Char(' '));
                putControl(gWkCtlOrd, p.at(0), QString(),
                           orderRow(p.at(0), p.at(1), p.at(0).mid(1), p.at(2), QString(), "127.03", "37.53", own));
                changed << p.at(0);
            }
            gWorkFeed.WkOrdChange = changed;
            fake(w->Chromium2)->scripts.clear();
            w->proc_OrderChangeMultiInfo(false);
            QStringList stores;
            static const QRegularExpression storeKey(QStringLiteral("\"(S\\d{4})\""));
            for (const QString &script : std::as_const(fake(w->Chromium2)->scripts))
                for (const QString &call : FakeBrowser::callsIn(script))
                    if (const QRegularExpressionMatch m = storeKey.match(call); m.hasMatch())
                        stores << call.section(QLatin1Char('('), 0, 0) + QLatin1Char(' ') + m.captured(1);
            return stores;
        };
        QCOMPARE(tick({"R1 2001 S0001", "R2 2001 S0001", "R3 2001 S0002"}),
                 QStringList({"addmapMarkers_V02 S0001", "addmapMarkers_V02 S0002"}));
        // R2 moves to the other store, then the last order left at S0001 goes.
        QCOMPARE(tick({"R2 2001 S0002", "R1 4002 S0001"}), QStringList{"hideMarkers S0001"});
        // R2 keeps S0002's marker; S0001 comes back with a new order.
        QCOMPARE(tick({"R3 4002 S0002", "R4 2001 S0001"}), QStringList{"showmoveMarkers_V02 S0001"});
        QCOMPARE(tick({"R2 4002 S0002", "R4 4002 S0001"}), QStringList({"hideMarkers S0002", "hideMarkers S0001"}));
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 0);
    }

    // With a rider's document on the one-rider map, a click on another rider
    // sends only what changes, in one script per page function: the first
    // rider and his order leave (a store a ready order uses stays), the
    // second with his order and its store come, the map moves to him. A
    // marker the page drew before shows again with his document's image.
    // With only the ticked ready orders drawn, the document is posted again.
    void riderSwitchSendsOnlyChanges()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "11", "S0001", "W0001"));
        putControl(gWkCtlOrd, "O2", "W0002", orderRow("O2", "3003", "12", "S0002", "W0002"));
        w->proc_GetMultiBaechaAbleOrderJsonParse(
            orderRow("R1", "2001", "13", "S0001", QString(), "127.03", "37.53", {{43, QStringLiteral("B000001")}}));
        FakeBrowser *b = fake(w->Chromium2);
        // What a click sends up to the map's move: "post", or each call as
        // "function key" (the pass over the changed orders that follows
        // every rider click comes after).
        const auto click = [&](const char *code) {
            b->pageCalls.clear();
            w->CTV_DVRY->setFocusedRecord(int(w->FS_WK_LIST.indexOf(QString::fromLatin1(code))));
            w->CTV_DVRYCellClick(Qt::LeftButton);
            QStringList out;
            for (const QString &sent : std::as_const(b->pageCalls)) {
                if (sent.startsWith(QLatin1String("post "))) {
                    out << QStringLiteral("post");
                    continue;
                }
                for (const QString &call : FakeBrowser::callsIn(sent)) {
                    const QString name = call.section(QLatin1Char('('), 0, 0);
                    const QStringList args = call.section(QLatin1Char('('), 1).chopped(1).split(QStringLiteral(", "));
                    const qsizetype keyAt = name == QLatin1String("addmapMarkers_V02") ? 4 : 0;
                    if (name == QLatin1String("moveMap"))
                        return out << call;
                    out << name + QLatin1Char(' ') + args.value(keyAt).mid(1).chopped(1);
                }
            }
            return out;
        };
        QVERIFY(click("W0001").contains(QStringLiteral("post")));
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0001"));
        // The page has loaded his document.
        b->finishLoad();
        QCOMPARE(click("W0002"),
                 QStringList({"hideMarkers W0001", "hideMarkers 11", "hidePolyLine 11", "addmapMarkers_V02 12",
                              "addmapMarkers_V02 S0002", "addmapMarkers_V02 W0002", "addPolyLine 12",
                              QStringLiteral("moveMap(\"127.01\", \"37.51\", \"%1\")").arg(gsMapLevelWk)}));
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0002"));
        QCOMPARE(column(w->CTV_WK_ORD, "CTV_WK_ORD_ORD_NO"), QStringList{"O2"});
        QCOMPARE(click("W0001"),
                 QStringList({"hideMarkers W0002", "hideMarkers S0002", "hideMarkers 12", "hidePolyLine 12",
                              "showmoveMarkers_V02 11", "showmoveMarkers_V02 W0001", "changeImgMarkers_v02 11",
                              "changeImgMarkers_v02 W0001", "customPolyLine 11",
                              QStringLiteral("moveMap(\"127.01\", \"37.51\", \"%1\")").arg(gsMapLevelWk)}));
        const QStringList image = b->scripts.filter(QStringLiteral("changeImgMarkers_v02(\"11\""));
        QVERIFY(!image.isEmpty() && image.last().contains(QStringLiteral("ACTION/")));
        w->chkReadyDraw->click();
        QVERIFY(click("W0002").contains(QStringLiteral("post")));
    }

    void readyDecision_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("noShare");
        QTest::addColumn<bool>("listed");
        QTest::newRow("own 2001") << "2001" << "N" << "B000001" << 0 << "0" << true;
        QTest::newRow("own 2002") << "2002" << "N" << "B000001" << 0 << "0" << true;
        QTest::newRow("own takeout") << "2001" << "Y" << "B000001" << 0 << "0" << false;
        QTest::newRow("own 1001") << "1001" << "N" << "B000001" << 0 << "0" << false;
        QTest::newRow("sharing, before its time") << "2001" << "N" << "B000002" << 59 << "0" << false;
        QTest::newRow("sharing, after its time") << "2001" << "N" << "B000002" << 61 << "0" << true;
        QTest::newRow("sharing, no-share 10 s by default") << "2001" << "N" << "B000002" << 65 << "x" << false;
        QTest::newRow("sharing, after the default no-share") << "2001" << "N" << "B000002" << 71 << "x" << true;
        QTest::newRow("sharing, its no-share time") << "2001" << "N" << "B000002" << 120 << "100" << false;
    }
    // Ready: 2001 / 2002 delivery orders of the own group, and of a sharing
    // group once its share time (60 s here, after the no-share seconds) is past.
    void readyDecision()
    {
        QFETCH(QString, state);
        QFETCH(QString, takeout);
        QFETCH(QString, branch);
        QFETCH(int, seconds);
        QFETCH(QString, noShare);
        QFETCH(bool, listed);
        TSHARE_GROUP g;
        g.DVRY_TYPE_CD = "2002";
        g.SH_DVRY_TYPE_CD = "1001";
        g.SHARE_TIME = 60;
        gShareGroup = {g};
        TFRM_WORK_CONTROL *w = riderCentred();
        const QString type = branch == QLatin1String("B000001") ? QStringLiteral("1001") : QStringLiteral("2002");
        w->proc_GetMultiBaechaAbleOrderJsonParse(orderRow(
            "R1", state, "1", "S0001", QString(), "127.03", "37.53",
            {{32, takeout}, {35, type}, {43, branch}, {51, kNow.addSecs(-seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}, {53, noShare}, {54, type}, {83, branch}}));
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), listed ? 1 : 0);
    }

    // Rows take the board's state colours of 3001 and 3003, others stay white.
    void rowColours()
    {
        IniFile(gsIniPath).WriteString(QStringLiteral("Status"), QStringLiteral("CB_3001"), QStringLiteral("clRed"));
        TFRM_WORK_CONTROL *w = riderCentred();
        putControl(gWkCtlOrd, "O1", "W0001", orderRow("O1", "3001", "1", "S0001", "W0001"));
        putControl(gWkCtlOrd, "O2", "W0001", orderRow("O2", "3003", "2", "S0001", "W0001"));
        pass(w);
        QCOMPARE(w->func_WkOrderColour(0), QColor(Qt::red));
        QCOMPARE(w->func_WkOrderColour(1), QColor(Qt::white));
        IniFile(gsIniPath).WriteString(QStringLiteral("Status"), QStringLiteral("CB_3003"), QStringLiteral("clLime"));
        w->proc_OrderChangeMultiInfo(false);
        QCOMPARE(w->func_WkOrderColour(1), QColor(Qt::green));
        w->CTV_WK_ORD->gridModel()->setValue(1, QStringLiteral("CTV_WK_ORD_STATUS_CD"), QStringLiteral("x"));
        QCOMPARE(w->func_WkOrderColour(1), QColor(Qt::white));
    }

    // With only ticked ready orders on the map: a new one gets its row but
    // no marker; ticking draws it (minutes by its intake time), unticking
    // hides it; a feed update unticks the row and leaves the marker.
    void readyDrawTicked()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        w->chkReadyDraw->setChecked(true);
        w->FB_READY_DRAW = true;
        const QString row = orderRow("R1", "2001", "4", "S0002", QString(), "127.03", "37.53",
                                     {{6, ago(12)}, {43, QStringLiteral("B000001")}});
        putControl(gWkCtlOrd, "R1", QString(), row);
        gWorkFeed.WkOrdChange = QStringList{QStringLiteral("R1")};
        w->proc_OrderChangeMultiInfo(false);
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 1);
        QVERIFY(fake(w->Chromium2)->scripts.isEmpty());
        GridModel *d = w->cxGridDvryMultiOrder->gridModel();
        const QModelIndex tick = d->index(0, d->columnIndex(QStringLiteral("DMO_ORD_CHK")));
        d->setData(tick, Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(fake(w->Chromium2)->scripts,
                 QStringList({QStringLiteral("addmapMarkers_V02(\"127.03\", \"37.53\", \"READY/12.png\", \"역삼동 4  \", \"4\", \"N\")"),
                              QStringLiteral("addPolyLine(\"4\", \"127.03,37.53\u2502127.04,37.54\", \"#0000FF\")"),
                              QStringLiteral("addmapMarkers_V02(\"127.05\", \"37.55\", \"ST.png\", \"둘째\", \"S0002\", \"N\")")}));
        fake(w->Chromium2)->scripts.clear();
        gWorkFeed.WkOrdChange = QStringList{QStringLiteral("R1")};
        w->proc_OrderChangeMultiInfo(false);
        QCOMPARE(d->value(0, QStringLiteral("DMO_ORD_CHK")).toString(), QStringLiteral("N"));
        QVERIFY(fake(w->Chromium2)->scripts.isEmpty());
        d->setData(tick, Qt::Checked, Qt::CheckStateRole);
        fake(w->Chromium2)->scripts.clear();
        d->setData(tick, Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(fake(w->Chromium2)->scripts, QStringList({QStringLiteral("hideMarkers(\"4\")"), QStringLiteral("hidePolyLine(\"4\")"),
                                                           QStringLiteral("hideMarkers(\"S0002\")")}));
    }

    // A feed's redraw sends the map one script per kind of change, carrying
    // every changed order, and none when nothing changed: new orders (their
    // markers with their store's, their lines), new times (images), orders
    // gone (markers, their store's, lines). The rows follow the feed.
    void feedTickScripts()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        constexpr int kOrders = 30;
        const auto feed = [&](const QString &state, int minutes) {
            QStringList changed;
            for (int n = 1; n <= kOrders; ++n) {
                const QString no = QStringLiteral("R%1").arg(n);
                putControl(gWkCtlOrd, no, QString(),
                           orderRow(no, state, QString::number(n), "S0001", QString(), "127.03", "37.53",
                                    {{6, ago(minutes)}, {43, QStringLiteral("B000001")}}));
                changed << no;
            }
            gWorkFeed.WkOrdChange = changed;
            fake(w->Chromium2)->scripts.clear();
            proc_RedrawWorkScreen(gWorkControlScreen, gWorkFeed, false);
            return fake(w->Chromium2)->scripts;
        };
        // Each script's calls: the function each calls, and how many.
        const auto kinds = [](const QStringList &scripts) {
            QStringList out;
            for (const QString &script : scripts) {
                const QStringList calls = FakeBrowser::callsIn(script);
                const QString function = calls.first().section(QLatin1Char('('), 0, 0);
                for (const QString &call : calls)
                    if (!call.startsWith(function + QLatin1Char('(')))
                        return QStringList{QStringLiteral("mixed: ") + script};
                out << QStringLiteral("%1 x%2").arg(function).arg(calls.size());
            }
            return out;
        };
        QCOMPARE(kinds(feed(QStringLiteral("2001"), 5)), QStringList({"addmapMarkers_V02 x31", "addPolyLine x30"}));
        QCOMPARE(w->cxGridDvryMultiOrder->rowCountShown(), kOrders);
        QVERIFY(fake(w->Chromium1)->scripts.isEmpty());

        gWorkFeed.WkOrdChange.clear();
        fake(w->Chromium2)->scripts.clear();
        proc_RedrawWorkScreen(gWorkControlScreen, gWorkFeed, true);
        QCOMPARE(fake(w->Chromium2)->scripts, QStringList());

        QCOMPARE(kinds(feed(QStringLiteral("2001"), 9)), QStringList{"changeImgMarkers_v02 x30"});
        QCOMPARE(kinds(feed(QStringLiteral("3001"), 9)), QStringList({"hideMarkers x31", "hidePolyLine x30"}));
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 0);
    }

    // Three ticked with one refusal: one line for it; no rider: nothing sent.
    void multiDispatch()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        for (const char *no : {"R3", "R1", "R2"})
            w->proc_GetMultiBaechaAbleOrderJsonParse(
                orderRow(no, "2001", QString(no).mid(1), "S0001", QString(), "127.03", "37.53", {{43, QStringLiteral("B000001")}}));
        GridModel *d = w->cxGridDvryMultiOrder->gridModel();
        for (int r = 0; r < 3; ++r)
            d->setValue(r, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        server().queueReply(kOrderAssignReq, order_action_testing::done());
        server().queueReply(kOrderAssignReq, order_action_testing::answer(QStringLiteral("-3"), QStringLiteral("거절")));
        server().queueReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        w->btnWorkMultiBaecha->click();
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList({func_OrderAssignVal("R3", "W0001"), func_OrderAssignVal("R1", "W0001"),
                              func_OrderAssignVal("R2", "W0001")}));
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("순번:1 거절\r\n")});
        w->FLastWkCode.clear();
        QTRY_VERIFY(w->btnWorkMultiBaecha->isEnabled());
        messages().clear();
        w->btnWorkMultiBaecha->click();
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("선택된 기사가 없습니다.")});
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).size(), 3);
    }

    // A second press while a stalled dispatch runs sends nothing more.
    void secondPressWhileSending()
    {
        TFRM_WORK_CONTROL *w = riderCentred();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        w->proc_GetMultiBaechaAbleOrderJsonParse(
            orderRow("R1", "2001", "1", "S0001", QString(), "127.03", "37.53", {{43, QStringLiteral("B000001")}}));
        w->cxGridDvryMultiOrder->gridModel()->setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("Y"));
        FakeReply slow = order_action_testing::done();
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = 300;
        server().setReply(kOrderAssignReq, slow);
        testing_support::queueClick(w->btnWorkMultiBaecha);
        w->btnWorkMultiBaecha->click();
        QTRY_VERIFY(w->btnWorkMultiBaecha->isEnabled());
        QTest::qWait(50);
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).size(), 1);
    }

    // Order-centred: a ctrl+click toggles the order onto the list with its
    // store pin, removal of an unlisted order deletes no listed one and only
    // handles the pin; heights.
    void orderCentredList()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        givePage(w->Chromium1);
        fake(w->Chromium1)->scripts.clear();
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("1"));
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        QCOMPARE(fake(w->Chromium1)->scripts,
                 QStringList({QStringLiteral("addmapMarkers_V02(\"127.04\", \"37.54\", \"ST_02.png\", \"본점\", \"S0001\", \"N\")"),
                              QStringLiteral("changeImgMarkers_v02(\"S0001\", \"ST_02.png\", \"본점\")")}));
        QCOMPARE(w->pnlReadyOrder->height(), 52);
        fake(w->Chromium1)->scripts.clear();
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        QCOMPARE(control_testing::readyOrders(w), QStringList());
        QCOMPARE(fake(w->Chromium1)->scripts, QStringList{QStringLiteral("hideMarkers(\"S0001\")")});
        // Removal of the unlisted O1 (the first control order) while O2 of
        // the same store is listed (its first row): O2 stays, and so does
        // the store's ready pin.
        addControlOrderO(QStringLiteral("O2"), QStringLiteral("2001"), QStringLiteral("2"));
        w->proc_OrderAddDelInMap(QStringLiteral("O2"), 1);
        QCOMPARE(control_testing::readyOrders(w), QStringList{QStringLiteral("O2")});
        fake(w->Chromium1)->scripts.clear();
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 3);
        QCOMPARE(control_testing::readyOrders(w), QStringList{QStringLiteral("O2")});
        QCOMPARE(w->FSL_WK_STORE_NEW, QStringList{QStringLiteral("S0001")});
        QCOMPARE(fake(w->Chromium1)->scripts, QStringList());
        QCOMPARE(w->pnlReadyOrder->height(), 52);
        w->proc_OrderAddDelInMap(QStringLiteral("O2"), 3);
        QCOMPARE(control_testing::readyOrders(w), QStringList());
        for (int i = 1; i <= 9; ++i) {
            addControlOrderO(QStringLiteral("N%1").arg(i), QStringLiteral("2001"), QString::number(i));
            w->proc_OrderAddDelInMap(QStringLiteral("N%1").arg(i), 1);
        }
        QCOMPARE(w->pnlReadyOrder->height(), 177);
        // Dispatch skips the orders already with the rider (all of them here).
        messages().clear();
        w->proc_MultiBaechaToWorker(QStringLiteral("W0001"));
        QVERIFY(messages().shown.isEmpty());
        QVERIFY(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).isEmpty());
    }

    // Order-centred: a feed takes a listed order off once it is no longer
    // open; its store pin turns back to "ST_01.png" while the selected rider
    // has an order of the store. A dispatch unticks the order on the board.
    void orderCentredRecheckAndDispatch()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        givePage(w->Chromium1);
        givePage(w->Chromium2);
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("1"));
        addControlOrderO(QStringLiteral("O2"), QStringLiteral("2001"), QStringLiteral("2"));
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        w->proc_OrderAddDelInMap(QStringLiteral("O2"), 1);
        GridModel *wk = w->CTV_WK_ORD->gridModel();
        wk->setValue(wk->appendRecord(), QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), QStringLiteral("S0001"));
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("3003"), QStringLiteral("1"));
        gWorkFeedO.WkOrdChange = QStringList{QStringLiteral("O1")};
        w->proc_OrderChangeMultiInfo(false);
        QCOMPARE(control_testing::readyOrders(w), QStringList({QStringLiteral("O1"), QStringLiteral("O2")}));
        fake(w->Chromium2)->scripts.clear();
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("4001"), QStringLiteral("1"));
        addControlOrderO(QStringLiteral("O2"), QStringLiteral("4002"), QStringLiteral("2"));
        gWorkFeedO.WkOrdChange = QStringList{QStringLiteral("O1"), QStringLiteral("O2")};
        w->proc_OrderChangeMultiInfo(false);
        QVERIFY(gWorkFeedO.WkOrdChange.isEmpty());
        QCOMPARE(control_testing::readyOrders(w), QStringList());
        QCOMPARE(fake(w->Chromium2)->scripts.last(), QStringLiteral("changeImgMarkers_v02(\"S0001\", \"ST_01.png\", \"\")"));
        // Two of another rider's orders to W0002: one refused, one accepted
        // (off the list and unticked on the board).
        for (const char *no : {"O5", "O6"}) {
            addControlOrderO(QString::fromLatin1(no), QStringLiteral("2001"), QString::fromLatin1(no).mid(1));
            w->proc_OrderAddDelInMap(QString::fromLatin1(no), 1);
            const int r = addBoardOrder(QString::fromLatin1(no), QStringLiteral("2001"), QString::fromLatin1(no).mid(1));
            FRM_ORD->CTV_MAIN->gridModel()->setValue(r, OrdCol::CHK, QStringLiteral("Y"));
        }
        server().queueReply(kOrderAssignReq, order_action_testing::done());
        server().queueReply(kOrderAssignReq, order_action_testing::answer(QStringLiteral("-3"), QStringLiteral("거절")));
        messages().clear();
        w->proc_MultiBaechaToWorker(QStringLiteral("W0002"));
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList({func_OrderAssignVal("O6", "W0002"), func_OrderAssignVal("O5", "W0002")}));
        QCOMPARE(control_testing::readyOrders(w), QStringList{QStringLiteral("O5")});
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("순번:5 거절\r\n")});
        const GridModel *board = FRM_ORD->CTV_MAIN->gridModel();
        QStringList ticks;
        for (int r = 0; r < board->recordCount(); ++r)
            ticks << board->value(r, OrdCol::ORD_NO).toString() + board->value(r, OrdCol::CHK).toString();
        QCOMPARE(ticks, QStringList({QStringLiteral("O5Y"), QStringLiteral("O6N")}));
        messages().clear();
        w->proc_MultiBaechaToWorker(QString());
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("선택된 기사가 없습니다.")});
    }

    // 주문관제: the reply to an assignment is lost after the server gave the
    // order to 이기사. The user is told the outcome is unknown (not "failed",
    // no raw reply text) in a box that stays; the row is unticked, so that
    // 배차 on 김기사's card sends nothing; the feed's pass that brings the
    // order with 이기사 takes it off the ready orders.
    void orderCentredLostAssignment_data() { channel_testing::addLostAfterSendRows(); }
    void orderCentredLostAssignment()
    {
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 1)});
        w->proc_WorkReadInfo();
        addControlOrderO(QStringLiteral("O6"), QStringLiteral("2001"), QStringLiteral("6"), QStringLiteral("S0001"),
                         QStringLiteral("역삼동 6"), QString());
        w->proc_OrderAddDelInMap(QStringLiteral("O6"), 1);
        QCOMPARE(readyCell(w, QStringLiteral("O6"), "DMO_ORD_CHK"), QStringLiteral("Y"));
        server().setReply(kOrderAssignReq, channel_testing::lostReply(fault));
        messages().clear();
        w->proc_MultiBaechaToWorker(QStringLiteral("W0002"));
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList{func_OrderAssignVal(QStringLiteral("O6"), QStringLiteral("W0002"))});
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("순번:6 ")
                             + func_OutcomeUnknownText(QStringLiteral("배차"),
                                                       QStringLiteral("주문현황에서 배송원을 확인한 뒤"))
                             + QStringLiteral("\r\n")});
        QCOMPARE(messages().shown.last().kind, QStringLiteral("E"));
        QCOMPARE(control_testing::readyOrders(w), QStringList{QStringLiteral("O6")});
        QCOMPARE(readyCell(w, QStringLiteral("O6"), "DMO_ORD_CHK"), QStringLiteral("N"));
        // 배차 on the other rider's card before any feed: nothing goes.
        server().setReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        QTRY_VERIFY(w->btnWorkMultiBaecha->isEnabled());
        w->proc_MultiBaechaToWorker(QStringLiteral("W0001"));
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).size(), 1);
        QVERIFY(messages().shown.isEmpty());
        // The board's refresh brings the order with 이기사.
        addControlOrderO(QStringLiteral("O6"), QStringLiteral("3001"), QStringLiteral("6"), QStringLiteral("S0001"),
                         QStringLiteral("역삼동 6"), QStringLiteral("W0002"));
        gWorkFeedO.WkOrdChange = QStringList{QStringLiteral("O6")};
        w->proc_OrderChangeMultiInfo(false);
        QCOMPARE(control_testing::readyOrders(w), QStringList());
        w->proc_MultiBaechaToWorker(QStringLiteral("W0001"));
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).size(), 1);
    }

    void orderCentredFeedWritesState_data()
    {
        QTest::addColumn<QString>("listedState");
        QTest::addColumn<QString>("listedRider");
        QTest::addColumn<QString>("newState");
        QTest::addColumn<QString>("newRider");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("requested, then assigned") << "2001" << "" << "3001" << "W0002" << false << false;
        QTest::newRow("requested, then picked up") << "2001" << "" << "3003" << "W0002" << false << false;
        QTest::newRow("assigned, then given to another") << "3001" << "W0001" << "3001" << "W0002" << false << false;
        QTest::newRow("assigned, then picked up by him") << "3001" << "W0001" << "3003" << "W0001" << true << false;
        QTest::newRow("requested, then counted") << "2001" << "" << "2002" << "" << true << false;
        QTest::newRow("unchanged") << "2001" << "" << "2001" << "" << true << true;
    }
    // 주문관제's pass over the board's changed orders: a listed order given
    // to another rider since leaves the ready orders; one that stays shows
    // its state and rider as they are now, and a tick given to it as it was
    // is taken off.
    void orderCentredFeedWritesState()
    {
        QFETCH(QString, listedState);
        QFETCH(QString, listedRider);
        QFETCH(QString, newState);
        QFETCH(QString, newRider);
        QFETCH(bool, stays);
        QFETCH(bool, ticked);
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        const QString store = QStringLiteral("S0001");
        const QString dest = QStringLiteral("역삼동 6");
        addControlOrderO(QStringLiteral("O6"), listedState, QStringLiteral("6"), store, dest, listedRider);
        w->proc_OrderAddDelInMap(QStringLiteral("O6"), 1);
        QCOMPARE(readyCell(w, QStringLiteral("O6"), "DMO_ORD_CHK"), QStringLiteral("Y"));
        addControlOrderO(QStringLiteral("O6"), newState, QStringLiteral("6"), store, dest, newRider);
        gWorkFeedO.WkOrdChange = QStringList{QStringLiteral("O6")};
        w->proc_OrderChangeMultiInfo(false);
        QCOMPARE(control_testing::readyOrders(w), stays ? QStringList{QStringLiteral("O6")} : QStringList());
        if (!stays)
            return;
        QCOMPARE(readyCell(w, QStringLiteral("O6"), "DMO_ORD_STATUS"), newState);
        QCOMPARE(readyCell(w, QStringLiteral("O6"), "DMO_CTH_WK_CODE"), newRider);
        QCOMPARE(readyCell(w, QStringLiteral("O6"), "DMO_ORD_CHK"), ticked ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    void orderWithARiderIsNotDispatchedToAnother_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("assigned") << QStringLiteral("3001");
        QTest::newRow("picked up") << QStringLiteral("3003");
    }
    // An order listed and ticked while it is with a rider (assigned or
    // picked up) goes to no other rider by 배차: that is 배송원변경's work, and
    // the user is told so; the requested order ticked beside it goes.
    void orderWithARiderIsNotDispatchedToAnother()
    {
        QFETCH(QString, state);
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        addControlOrderO(QStringLiteral("O5"), state, QStringLiteral("5"));
        addControlOrderO(QStringLiteral("O6"), QStringLiteral("2001"), QStringLiteral("6"), QStringLiteral("S0001"),
                         QStringLiteral("역삼동 6"), QString());
        w->proc_OrderAddDelInMap(QStringLiteral("O5"), 1);
        w->proc_OrderAddDelInMap(QStringLiteral("O6"), 1);
        server().setReply(kOrderAssignReq, order_action_testing::done());
        messages().clear();
        w->proc_MultiBaechaToWorker(QStringLiteral("W0002"));
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList{func_OrderAssignVal(QStringLiteral("O6"), QStringLiteral("W0002"))});
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("순번:5 이미 다른 배송원에게 배차된 주문입니다. 배송원변경으로 변경하세요.\r\n")});
        QCOMPARE(control_testing::readyOrders(w), QStringList{QStringLiteral("O5")});
    }

    void cardSlots_data()
    {
        QTest::addColumn<bool>("with3001");
        QTest::addColumn<bool>("with4001");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("minutes");
        // Orders in the order of their last change: A 3001, C 3003 (130 min),
        // D 4001, B 3001, then seven more 3003 (E to K).
        QTest::newRow("as at start") << true << false
                                     << QStringList{"B", "A", "K", "J", "I", "H", "G", "F", "E"}
                                     << QStringList{"03", "07", "01", "01", "01", "01", "01", "01", "01"};
        QTest::newRow("no 3001") << false << true << QStringList{"K", "J", "I", "H", "G", "F", "E", "C", "D"}
                                 << QStringList{"01", "01", "01", "01", "01", "01", "01", "99+", ""};
    }
    // A card lists 3001 before 3003 before 4001 as their boxes are ticked,
    // the newest first, nine at most; minutes "07", "99+", none for completed.
    void cardSlots()
    {
        QFETCH(bool, with3001);
        QFETCH(bool, with4001);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, minutes);
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        TWORK_INFO r = rider("W0001", "김기사", "0001", 1);
        QList<std::tuple<QString, QString, int>> orders = {{"A", "3001", 7}, {"C", "3003", 130}, {"D", "4001", 5}, {"B", "3001", 3}};
        for (const char *name : {"E", "F", "G", "H", "I", "J", "K"})
            orders.append({QString::fromLatin1(name), QStringLiteral("3003"), 1});
        for (const auto &[addr, state, since] : orders) {
            r.SL_WK_ORD_ORD_NO_O << addr;
            r.SL_WK_ORD_STATUS_O << state;
            r.SL_WK_ORD_EADDR_O << addr;
            r.SL_WK_RD_CHG_TM_O << ago(since);
        }
        setRiders(gWorkFeedO, {r});
        w->chk3001->setChecked(with3001);
        w->chk4001->setChecked(with4001);
        w->proc_WorkReadInfo();
        const GridModel *m = w->CTV_DVRY->gridModel();
        QStringList gotAddr, gotMin;
        for (int k = 1; k <= 9; ++k) {
            const QString slot = QStringLiteral("CTV_DVRY_CARD_EADDR_%1").arg(k, 2, 10, QLatin1Char('0'));
            gotAddr << m->value(0, slot).toString();
            gotMin << m->value(0, slot + QStringLiteral("_TIME")).toString();
        }
        QCOMPARE(gotAddr, addresses);
        QCOMPARE(gotMin, minutes);
    }

    // The slot count: 2 to 9 slots a card, "x" gives 3; an address cell takes
    // the board's colour of its state.
    void cardShape()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        const auto *delegate = static_cast<RiderCardDelegate *>(w->CTV_DVRY_CARD->itemDelegate());
        const auto height = [&] { return delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()).height(); };
        QCOMPARE(w->FWkEAddrCnt, 3);
        w->cbWkEAddrCnt->setCurrentText(QStringLiteral("9"));
        QCOMPARE(w->FWkEAddrCnt, 9);
        const int nine = height();
        w->cbWkEAddrCnt->setCurrentText(QStringLiteral("2"));
        QCOMPARE(height(), nine - 7 * RiderCardDelegate::kLine);
        w->cbWkEAddrCnt->setEditable(true);
        w->cbWkEAddrCnt->setEditText(QStringLiteral("x"));
        QCOMPARE(w->FWkEAddrCnt, 3);
        proc_SetCountLabelColour(FRM_ORD->CLB_START_CNT, ColorText::clRed);
        QCOMPARE(w->proc_DrawWkEAddrCell(QStringLiteral("3003")), QColor(Qt::red));
        QVERIFY(!w->proc_DrawWkEAddrCell(QStringLiteral("x")).isValid());
    }

    // An address slot is painted on the board's colour of its state, as
    // the board's label has it when the card is drawn.
    void cardPaintsStateColour()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        TWORK_INFO r = rider("W0001", "김기사", "0001", 1);
        r.SL_WK_ORD_ORD_NO_O = {QStringLiteral("O1")};
        r.SL_WK_ORD_STATUS_O = {QStringLiteral("3003")};
        r.SL_WK_ORD_EADDR_O = {QStringLiteral("가")};
        r.SL_WK_RD_CHG_TM_O = {ago(3)};
        setRiders(gWorkFeedO, {r});
        w->proc_WorkReadInfo();
        proc_SetCountLabelColour(FRM_ORD->CLB_START_CNT, ColorText::clRed);
        w->CTV_DVRY_CARD->resize(400, 300);
        w->CTV_DVRY_CARD->doItemsLayout();
        const QRect card = w->CTV_DVRY_CARD->cardRect(0);
        QVERIFY(!card.isEmpty());
        const QImage shot = w->CTV_DVRY_CARD->viewport()->grab().toImage();
        // The first slot's address cell, right of its minutes.
        const QPoint inSlot(card.left() + 2 + 3 + 26 + 60, card.top() + 2 + 2 + RiderCardDelegate::kLine + 10);
        QCOMPARE(QColor(shot.pixel(inSlot)), QColor(Qt::red));
        proc_SetCountLabelColour(FRM_ORD->CLB_START_CNT, ColorText::clLime);
        QCOMPARE(QColor(w->CTV_DVRY_CARD->viewport()->grab().toImage().pixel(inSlot)), QColor(Qt::green));
        // A feed's new destinations reach the card on screen at once.
        w->proc_FollowBoardBranch(QStringLiteral("B000001"));
        setRiders(gWorkFeedO, {r});
        w->proc_WorkReadInfo();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        testing_support::EventTally paints(w->CTV_DVRY_CARD->viewport(), {QEvent::Paint});
        // Showing it paints it, on a busy machine late: first a tenth of a
        // second that goes by without a paint.
        QVERIFY(QTest::qWaitFor(
            [&paints] {
                paints.reset();
                QTest::qWait(100);
                return paints.count(QEvent::Paint) == 0;
            },
            10000));
        w->proc_SetWkEAddrSlot(1, 0, QStringLiteral("3001"), QStringLiteral("나"), ago(1));
        QTRY_VERIFY(paints.count(QEvent::Paint) > 0);
    }

    // A card's "배차" button sends the ticked ready orders to its rider.
    void cardButton()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        w->proc_FollowBoardBranch(QStringLiteral("B000001"));
        setRiders(gWorkFeedO, {rider("W0002", "이기사", "0001", 1)});
        w->proc_WorkReadInfo();
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("1"));
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        server().setReply(kOrderAssignReq, order_action_testing::done());
        w->CTV_DVRY_CARD->doItemsLayout();
        const QRect card = w->CTV_DVRY_CARD->cardRect(0);
        QVERIFY(!card.isEmpty());
        QTest::mouseClick(w->CTV_DVRY_CARD->viewport(), Qt::LeftButton, {},
                          RiderCardDelegate::buttonRect(card.adjusted(2, 2, -2, -2)).center());
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")), QStringList{func_OrderAssignVal("O1", "W0002")});
        QCOMPARE(messages().texts().last(), QStringLiteral("성공했습니다."));
    }

    // Switching list and cards keeps the focused rider; a rider who is not
    // present is refused and the previous one focused again.
    void cardFocusAndClick()
    {
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        w->CCB_WA->addItem(QStringLiteral("0003"), QStringLiteral("휴식"));
        setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0003", 0)});
        w->proc_WorkReadInfo();
        QVERIFY(w->CTV_DVRY_CARD->setFocusedRecord(0));
        w->CTV_DVRY_CARDCellClick(Qt::LeftButton);
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0001"));
        w->radList->click();
        QVERIFY(!w->chk3001->isVisibleTo(w) && !w->cbWkEAddrCnt->isVisibleTo(w));
        QCOMPARE(w->CTV_DVRY->focusedRecord(), 0);
        w->radBlock->click();
        QVERIFY(w->chk3001->isVisibleTo(w));
        QCOMPARE(w->CTV_DVRY_CARD->focusedRecord(), 0);
        messages().clear();
        QVERIFY(w->CTV_DVRY_CARD->setFocusedRecord(1));
        w->CTV_DVRY_CARDCellClick(Qt::LeftButton);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("출근된 기사가 아닙니다.")});
        QCOMPARE(w->CTV_DVRY_CARD->focusedRecord(), 0);
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0001"));
    }
    void riderCentredDispatchByKeys_data()
    {
        QTest::addColumn<int>("chooseKey");
        QTest::newRow("Enter chooses the rider") << int(Qt::Key_Return);
        QTest::newRow("space chooses the rider") << int(Qt::Key_Space);
    }
    // 배송원관제 by the keyboard alone: a key on a present rider's row chooses
    // him as a click does and opens his ready orders; Tab reaches them, space
    // ticks one, and space on "배차버튼" (Shift+Tab back) gives it to him:
    // one assignment, of that order, to that rider.
    void riderCentredDispatchByKeys()
    {
        QFETCH(int, chooseKey);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        setRiders(gWorkFeed, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 1)});
        w->proc_WorkReadInfo();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD = QStringLiteral("1001");
        const QMap<int, QString> own = {{43, QStringLiteral("B000001")}};
        for (const char *no : {"R1", "R2"})
            putControl(gWkCtlOrd, no, QString(), orderRow(no, "2001", QString(no).mid(1), "S0001", QString(), "127.03",
                                                          "37.53", own));
        gWorkFeed.WkOrdChange = QStringList{QStringLiteral("R1"), QStringLiteral("R2")};
        w->proc_OrderChangeMultiInfo(false);
        QVERIFY(!w->pnlReadyOrder->isVisible());
        server().setReply(kOrderAssignReq, order_action_testing::done());
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        GridView *riders = w->CTV_DVRY;
        riders->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(riders));
        const auto riderAt = [riders] {
            return riders->gridModel()->value(riders->focusedRecord(), QStringLiteral("CTV_DVRY_WK_CODE")).toString();
        };
        for (int i = 0; i < 3 && riderAt() != QLatin1String("W0002"); ++i)
            QTest::keyClick(riders, Qt::Key_Down);
        QCOMPARE(riderAt(), QStringLiteral("W0002"));
        QVERIFY(w->FLastWkCode.isEmpty());
        QTest::keyClick(riders, Qt::Key(chooseKey));
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0002"));
        QVERIFY(w->pnlReadyOrder->isVisible() && w->pnlReadyOrder->height() > 0);

        GridView *ready = w->cxGridDvryMultiOrder;
        const testing_support::TabWalk walk = testing_support::walkTab(30);
        QVERIFY2(walk.stops.contains(ready), qPrintable(testing_support::stopNames(walk.stops).join(',')));
        ready->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ready));
        // The walk came back round to the riders; now the ready orders' first row.
        QVERIFY(ready->currentIndex().isValid());
        QCOMPARE(ready->currentIndex().column(), ready->columnIndex(QStringLiteral("DMO_ORD_CHK")));
        QTest::keyClick(ready, Qt::Key_Space);
        const QString ticked = column(ready, "DMO_ORD_NO").at(ready->focusedRecord());
        QCOMPARE(column(ready, "DMO_ORD_CHK").count(QStringLiteral("Y")), 1);
        QTest::keyClick(ready, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->btnWorkMultiBaecha));
        messages().clear();
        QTest::keyClick(w->btnWorkMultiBaecha, Qt::Key_Space);
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList{func_OrderAssignVal(ticked, QStringLiteral("W0002"))});
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("성공했습니다.")});
    }

    void orderCentredDispatchByKeys_data()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("rider cards") << false;
        QTest::newRow("rider table") << true;
    }
    // 주문관제 by the keyboard alone: on the rider cards or the table, space
    // chooses a rider as a click does (nothing sent), Enter presses the
    // rider's "배차": the listed orders go to him, once.
    void orderCentredDispatchByKeys()
    {
        QFETCH(bool, table);
        FRM_ORD->cbOrdBr->setItems({{QStringLiteral("B000001"), QStringLiteral("강남지사")}});
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        setRiders(gWorkFeedO, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 1)});
        w->proc_WorkReadInfo();
        addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("1"));
        w->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
        server().setReply(kOrderAssignReq, order_action_testing::done());
        if (table)
            w->radList->click();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QAbstractItemView *riders = table ? static_cast<QAbstractItemView *>(w->CTV_DVRY) : w->CTV_DVRY_CARD;
        riders->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(riders));
        const auto riderAt = [w, table] {
            const int r = table ? w->CTV_DVRY->focusedRecord() : w->CTV_DVRY_CARD->focusedRecord();
            return w->CTV_DVRY->gridModel()->value(r, QStringLiteral("CTV_DVRY_WK_CODE")).toString();
        };
        for (int i = 0; i < 3 && riderAt() != QLatin1String("W0001"); ++i)
            QTest::keyClick(riders, Qt::Key_Down);
        QCOMPARE(riderAt(), QStringLiteral("W0001"));
        QTest::keyClick(riders, Qt::Key_Space);
        QCOMPARE(w->FLastWkCode, QStringLiteral("W0001"));
        QVERIFY(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")).isEmpty());
        QTest::keyClick(riders, Qt::Key_Down);
        QCOMPARE(riderAt(), QStringLiteral("W0002"));
        messages().clear();
        QTest::keyClick(riders, Qt::Key_Return);
        QCOMPARE(server().requestFields(kOrderAssignReq, QStringLiteral("VAL")),
                 QStringList{func_OrderAssignVal(QStringLiteral("O1"), QStringLiteral("W0002"))});
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("성공했습니다.")});
        QVERIFY(control_testing::readyOrders(w).isEmpty());
        // A screen reader reads the table's button as "배차".
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w->CTV_DVRY);
        QVERIFY(grid && grid->tableInterface());
        QAccessibleInterface *cell =
            grid->tableInterface()->cellAt(0, w->CTV_DVRY->columnIndex(QStringLiteral("CTV_DVRY_WK_BAECHA")));
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("배차"));
    }
};

QORVORT_TEST(TestRiderOrders)

#include "tst_riderorders.moc"
