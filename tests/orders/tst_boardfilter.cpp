/*
 * Drives an order board (TFRM_ORD) through its own widgets and checks what its two grids, live and
 * completed, then show, count, play or export. Before each test a connected fake service and a
 * fresh board in group mode are set up; the test fills the grids from the fixture tables or
 * through a fake server reply, changes the filter bar and compares order numbers, labels, requests
 * or files. Most expected lists are worked out by hand from the fixture rows, so changing one row
 * can change the result of many cases. Tests share global settings, the clock and the fakes, so
 * anything a test changes there has to be put back between tests.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "foundation/Clock.h"
#include "foundation/IniFile.h"
#include "foundation/ugnl.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeMainLayers.h"
#include "support/FakePlatform.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"

using namespace order_testing;
using channel_testing::dailyLogLines;

namespace {

// One order of the row fixture, as the board's grids hold it.
struct TFixtureOrder
{
    // Plain char pointers to literals; putOrders turns them into strings. shareOver is the moment
    // from which a shared request may show in designated dispatch, and an empty text means the
    // order has none.
    const char *no, *state, *pay, *type, *group, *shareOver;
    QVariant distance; // kilometres; "" for none
    const char *tel, *addr, *store, *rider, *riderTel;
    qint64 amount;
    // Defaults to not deleted, so a fixture row names it just to be flagged. C3 is the one row
    // that does, with "1".
    const char *rowDel = "";
};

// Shown newest first (ORD_NO2 descending): L9 .. L1, C4 .. C1.
const QList<TFixtureOrder> kLive{
    {"L1", "1001", "현금", "D1", "2", "", 3.0, "01011112222", "역삼동 1", "행복치킨", "김배송", "01090001111", 21000},
    {"L2", "2001", "카드", "D2", "1", "2026-12-12 10:00:00", 4.0, "01033334444", "삼성동 2", "피자나라", "이기사",
     "01090002222", 18000},
    {"L3", "2002", "선결제", "D1", "1", "2026-12-12 10:45:00", 5.0, "01055556666", "대치동 3", "족발집", "박배달",
     "01090003333", 32000},
    {"L4", "3001", "현금(P)", "D3", "1", "", 9.5, "01077778888", "논현동 4", "행복치킨", "최기사", "01090004444", 15000},
    {"L5", "3003", "카드", "D2", "2", "", 12.0, "01012121212", "개포동 5", "피자나라", "정기사", "01090005555", 27000},
    {"L6", "1002", "현금", "D3", "1", "", 2.0, "01034343434", "도곡동 6", "족발집", "", "", 9000},
    {"L7", "1007", "카드", "D1", "1", "", 2.5, "01056565656", "일원동 7", "행복치킨", "", "", 11000},
    {"L8", "4003", "선결제", "D3", "1", "", QString(), "01078787878", "수서동 8", "피자나라", "", "", 13000},
    {"L9", "2001", "현금", "D3", "1", "2026-12-12 10:00:00", 3.5, "01090909090", "세곡동 9", "족발집", "", "",
     14000},
};
// C3 repeats the state, pay kind, store and address of C1 but carries the deleted flag, so a
// filter that forgot the flag would show C3 beside C1 in many cases. C4 lies 11 km away and
// therefore appears just where the distance limit is lifted.
const QList<TFixtureOrder> kCompleted{
    {"C1", "4001", "현금", "D1", "2", "", 3.0, "01011112222", "역삼동 1", "행복치킨", "김배송", "01090001111", 21000},
    {"C2", "4002", "카드", "D2", "1", "", 4.0, "01033334444", "삼성동 2", "피자나라", "이기사", "01090002222", 18000},
    {"C3", "4001", "현금", "D1", "2", "", 3.0, "01044445555", "역삼동 1", "행복치킨", "", "", 5000, "1"},
    {"C4", "4001", "선결제", "D3", "1", "", 11.0, "01066667777", "자곡동 4", "족발집", "", "", 8000},
};

// Appends the orders as records and adds each number to orderNos in the same order, so the list
// and the records stay in step. Nothing is cleared first: a second call on the same grid would add
// the rows again.
void putOrders(GridView *grid, KeyList &orderNos, const QList<TFixtureOrder> &orders)
{
    GridModel *m = grid->gridModel();
    // Delivery types shown as names, as the common-code load sets them: the
    // criteria compare the codes.
    m->setColumnItems(OrdCol::DRVY_TYPE_CD, {{"D1", "우리배송"}, {"D2", "이웃배송"}, {"D3", "먼배송"}});
    m->beginUpdate();
    for (const TFixtureOrder &o : orders) {
        const int r = m->appendRecord();
        // The board keeps the order numbers in a list beside the grid, so a record appended by
        // hand needs its entry here too. cookTime and unconfirmedSound do the same for their own
        // rows.
        orderNos.append(QString::fromLatin1(o.no));
        const auto put = [&](int column, const QVariant &v) { m->setValue(r, column, v); };
        put(OrdCol::ORD_NO, QString::fromLatin1(o.no));
        put(OrdCol::ORD_NO2, QString::fromLatin1(o.no));
        put(OrdCol::STATUS_CD, QString::fromLatin1(o.state));
        // Korean text has to go through fromUtf8; fromLatin1 would turn each byte of a syllable
        // into a character of its own and no criterion would match. The fields converted with
        // fromLatin1 hold plain ASCII.
        put(OrdCol::PAY_TYPE_CD, QString::fromUtf8(o.pay));
        put(OrdCol::DRVY_TYPE_CD, QString::fromLatin1(o.type));
        put(OrdCol::DVRY_GRP_TYPE, QString::fromLatin1(o.group));
        put(OrdCol::SHARE_OVER, QString::fromLatin1(o.shareOver));
        put(OrdCol::ORD_ST_DISTANCE, o.distance);
        put(OrdCol::CU_TEL2, QString::fromLatin1(o.tel));
        put(OrdCol::ADDR4, QString::fromUtf8(o.addr));
        put(OrdCol::ORD_ST_NAME, QString::fromUtf8(o.store));
        put(OrdCol::WK_NAME, QString::fromUtf8(o.rider));
        put(OrdCol::WK_TEL2, QString::fromLatin1(o.riderTel));
        put(OrdCol::PAY_AMT, o.amount);
        put(OrdCol::ROW_DEL, QString::fromLatin1(o.rowDel));
        // One intake time for all rows, so neither the filter nor the order of the rows can depend
        // on it; the rows are told apart by ORD_NO2.
        put(OrdCol::ORD_DATE2, QStringLiteral("2026-12-12 10:00:00"));
    }
    m->endUpdate();
}

// For comparisons where just the set of rows matters. The expected list is not sorted by it, so it
// has to be written in ascending order already.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// What the board shows with nothing changed (at 10 km, C3 flagged as deleted).
const QStringList kLiveStart{"L1", "L2", "L3", "L4", "L6", "L7", "L8", "L9"};
// C3 is missing for its deleted flag and C4 for its 11 km against the limit of 10. In the live
// list L5 drops out the same way, at 12 km, while L4 at 9.5 km stays.
const QStringList kCompStart{"C1", "C2"};

} // namespace

// The board's filter bar over a row fixture in both grids, the recount after
// each filtering and the export of both grids.
class TestBoardFilter : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    // Owned here and rebuilt for each test. m_setup is a raw pointer that cleanup deletes after
    // the board is gone.
    std::unique_ptr<TFRM_ORD> m_board;

    TFRM_ORD *board() { return m_board.get(); }
    // The board of a branch in group mode, shown, with the fixture's orders.
    void openBoard()
    {
        m_board = std::make_unique<TFRM_ORD>();
        TFRM_ORD *b = board();
        b->resize(1400, 700);
        b->show();
        // The focus tests rely on an active window: without one, setFocus would not give an edit
        // the focus and its enter and leave handling would not run.
        QVERIFY(QTest::qWaitForWindowActive(b));
        // Branch and delivery type are set before group mode is entered, because the group
        // criterion compares orders with them. With D1 chosen, orders of D1 count as the board's
        // own.
        b->FSELECT_BR_CODE = kOwnBranch;
        b->FSELECT_DVRY_TYPE_CD = QStringLiteral("D1");
        // Both mode buttons are enabled by hand, since click() does nothing on a disabled button
        // and act() fails on one. btnSelectGrpClick then leaves CBT_ORD_IN and CBT_WK_IN both
        // pressed, the state the group cases start from.
        b->btnSelectGrp->setEnabled(true);
        b->btnSelectBaeCha->setEnabled(true);
        b->btnSelectGrpClick();
    }
    void fillBoard()
    {
        putOrders(board()->CTV_MAIN, board()->gsl_OrdNo, kLive);
        putOrders(board()->CTV_MAIN_COMP, board()->gsl_OrdNoComp, kCompleted);
    }
    // One step of a case: "Name" clicks the button, "TrackBar1=p" moves the
    // distance bar, "CTE_...=text" types a search and presses Enter,
    // "FSELECT_BR_CODE=" takes the branch away.
    void act(const QString &step)
    {
        TFRM_ORD *b = board();
        // The step is cut at its first equals sign. "TrackBar1=8" gives the name "TrackBar1" and
        // the value "8"; "FSELECT_BR_CODE=" gives an empty value, which is how the branch is taken
        // away.
        const QString name = step.section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        if (!step.contains(QLatin1Char('='))) {
            // Widgets are looked up by object name, so renaming one on the board breaks the steps
            // that name it. The enabled check matters because a click on a disabled button would
            // be swallowed and the case would compare an unchanged board.
            auto *button = b->findChild<QPushButton *>(name);
            QVERIFY2(button && button->isEnabled(), qPrintable(step));
            button->click();
        } else if (name == QLatin1String("TrackBar1")) {
            // The value is the bar's position, not kilometres: position 8 means up to 9 km, and
            // position 10 means no limit.
            b->TrackBar1->setValue(value.toInt());
        } else if (name == QLatin1String("FSELECT_BR_CODE")) {
            // Assigning the field does not filter by itself, unlike a click or Enter, so
            // proc_Filter has to follow.
            b->FSELECT_BR_CODE = value;
            b->proc_Filter();
        } else {
            auto *edit = b->findChild<QLineEdit *>(name);
            QVERIFY2(edit, qPrintable(step));
            edit->setText(value);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }

private slots:
    // Runs before each test function and before each data row. The service and the user come first
    // because the board is opened on top of them.
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
        gUserSet.MuteSound = QStringLiteral("0");
        // Orders of D2 are shared into D1.
        TSHARE_GROUP share;
        // With D1 chosen, this share lets designated dispatch show requests of D2 as well. That is
        // why L2 (D2) shows there, while L9 (D3), with the same state and share time, does not.
        share.DVRY_TYPE_CD = QStringLiteral("D2");
        share.SH_DVRY_TYPE_CD = QStringLiteral("D1");
        share.SHARE_TIME = 60;
        gShareGroup = {share};
        // The server's answer for the loads of a test that sets no reply of its own: no orders and
        // the stamp "1", which designatedDispatchOverTime expects to find in gsSyncDate.
        reply(m_setup->server, {page({}, QStringLiteral("1"))});
        openBoard();
        // The fakes are the class's: each test starts them empty.
        testing_support::fakeSounds().played.clear();
        // Cleared after the board has opened, so that anything recorded while it opened is not
        // counted as the test's own.
        testing_support::fakeProcesses().started.clear();
        testing_support::fakeFileDialogs() = FakeFileDialogs();
    }
    void cleanup()
    {
        // The board goes before the service it talks to, so it cannot reach a deleted server while
        // it is being destroyed.
        m_board.reset();
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
        gUserSet = TUSER_SET();
        gShareGroup.clear();
        // Moving the distance bar writes this global. Without the reset, a case that ends at no
        // limit (9999) would make the next one show L5 and C4 too.
        gdDvryDistance = 10;
    }

    // ---- the criteria -------------------------------------------------------------------

    void criteria_data()
    {
        // Each row below streams its values in the order of these columns: the steps, then the
        // order numbers expected in the live grid, then those in the completed grid.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("live");
        QTest::addColumn<QStringList>("completed");
        const QStringList all = kLiveStart, comp = kCompStart;
        QTest::newRow("nothing changed: 10 km, deleted rows hidden") << QStringList{} << all << comp;
        // A set of state buttons with none pressed sets no criterion, so releasing everything
        // shows the same rows as pressing everything. The payment and group buttons follow the
        // same rule further down.
        QTest::newRow("states: all released, none pressed") << QStringList{"CBT_ST_ALL"} << all << comp;
        QTest::newRow("states: all pressed again")
            << QStringList{"CBT_ST_ALL", "CBT_ST_ACC", "CBT_ST_ALL"} << all << comp;
        // Pressing "all" first releases every state, so the next click leaves one pressed. The
        // completed grid keeps its rows, because a live state sets no criterion there.
        QTest::newRow("state 접수") << QStringList{"CBT_ST_ALL", "CBT_ST_ACC"} << QStringList{"L1"} << comp;
        QTest::newRow("state 요청: 2001 and 2002")
            << QStringList{"CBT_ST_ALL", "CBT_ST_READY"} << QStringList{"L2", "L3", "L9"} << comp;
        QTest::newRow("state 배차") << QStringList{"CBT_ST_ALL", "CBT_ST_BAECHA"} << QStringList{"L4"} << comp;
        // CBT_ST_PICKUP selects state 3003. The one such order, L5, is 12 km away, so the limit
        // has to be lifted for the case to show anything; that also brings C4 at 11 km into the
        // completed grid.
        QTest::newRow("state 출발, no limit")
            << QStringList{"CBT_ST_ALL", "CBT_ST_PICKUP", "TrackBar1=10"} << QStringList{"L5"}
            << QStringList{"C1", "C2", "C4"};
        QTest::newRow("state 대기: 1002 and 1007")
            << QStringList{"CBT_ST_ALL", "CBT_ST_WAIT"} << QStringList{"L6", "L7"} << comp;
        QTest::newRow("state 문의") << QStringList{"CBT_ST_ALL", "CBT_ST_QUE"} << QStringList{"L8"} << comp;
        // The reverse of the live states: 4001 narrows the completed grid and leaves the live one
        // alone. Of the three completed orders in 4001, C3 is deleted and C4 too far, which leaves
        // C1.
        QTest::newRow("state 완료: completed grid only")
            << QStringList{"CBT_ST_ALL", "CBT_ST_END"} << all << QStringList{"C1"};
        QTest::newRow("state 취소: completed grid only")
            << QStringList{"CBT_ST_ALL", "CBT_ST_CANCEL"} << all << QStringList{"C2"};
        QTest::newRow("states 접수 and 완료")
            << QStringList{"CBT_ST_ALL", "CBT_ST_ACC", "CBT_ST_END"} << QStringList{"L1"} << QStringList{"C1"};
        // Matching the start of the text lets L4, paid as 현금(P), count as cash together with L1,
        // L6 and L9.
        QTest::newRow("payment 현금: LIKE 현금%")
            << QStringList{"CBT_PAY_ALL", "CBT_PAY_CASH"} << QStringList{"L1", "L4", "L6", "L9"}
            << QStringList{"C1"};
        QTest::newRow("payment 카드") << QStringList{"CBT_PAY_ALL", "CBT_PAY_CARD"} << QStringList{"L2", "L7"}
                                    << QStringList{"C2"};
        // C4 is the one completed order of this pay kind, but its 11 km keep it out at the
        // starting limit, hence the empty list.
        QTest::newRow("payment 선결제") << QStringList{"CBT_PAY_ALL", "CBT_PAY_PRE"} << QStringList{"L3", "L8"}
                                      << QStringList{};
        QTest::newRow("payments 카드 and 선결제")
            << QStringList{"CBT_PAY_ALL", "CBT_PAY_CARD", "CBT_PAY_PRE"} << QStringList{"L2", "L3", "L7", "L8"}
            << QStringList{"C2"};
        QTest::newRow("payments: all released") << QStringList{"CBT_PAY_ALL"} << all << comp;
        // Both group buttons start pressed, so this click releases CBT_WK_IN and leaves CBT_ORD_IN
        // in force. L1, L3 and L7 are of type D1; L5 has group type 2 and would match as well but
        // for its 12 km.
        QTest::newRow("group: my group (type D1 or group type 2)")
            << QStringList{"CBT_WK_IN"} << QStringList{"L1", "L3", "L7"} << QStringList{"C1"};
        QTest::newRow("group: shared groups (neither)")
            << QStringList{"CBT_ORD_IN"} << QStringList{"L2", "L4", "L6", "L8", "L9"} << QStringList{"C2"};
        QTest::newRow("group: both released") << QStringList{"CBT_ORD_IN", "CBT_WK_IN"} << all << comp;
        // With CBT_WK_IN alone pressed the grid would show the shared groups; once the branch is
        // empty that choice no longer counts and the starting rows come back.
        QTest::newRow("group: no branch chosen, no group criterion")
            << QStringList{"CBT_ORD_IN", "FSELECT_BR_CODE="} << all << comp;
        // L2 is a request of D2 shared since 10:00. L3 is of D1, but its share time is 10:45,
        // still ahead; L9 fails on its type D3. The completed grid shows nothing in this mode.
        QTest::newRow("designated dispatch: requests of D1 and D2 past their share time")
            << QStringList{"btnSelectBaeCha"} << QStringList{"L2"} << QStringList{};
        QTest::newRow("designated dispatch released")
            << QStringList{"btnSelectBaeCha", "btnMyReadyCall"} << all << comp;
        QTest::newRow("designated dispatch, then group mode")
            << QStringList{"btnSelectBaeCha", "btnSelectGrp"} << all << comp;
        // Position 8 means 9 km, so L4 at 9.5 km drops out while the nearer orders stay.
        QTest::newRow("distance 9: up to 9 km")
            << QStringList{"TrackBar1=8"} << QStringList{"L1", "L2", "L3", "L6", "L7", "L8", "L9"} << comp;
        QTest::newRow("distance 10: no limit (9999)")
            << QStringList{"TrackBar1=10"} << QStringList{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}
            << QStringList{"C1", "C2", "C4"};
        // Position 0 means 1 km. The nearest order with a distance is L6 at 2 km, so L8, whose
        // distance is empty, is the one left.
        QTest::newRow("distance 1 km: an empty distance counts as 0")
            << QStringList{"TrackBar1=0"} << QStringList{"L8"} << QStringList{};
        QTest::newRow("search: customer telephone") << QStringList{"CTE_CU_TEL=3333"} << QStringList{"L2"}
                                                    << QStringList{"C2"};
        QTest::newRow("search: destination") << QStringList{"CTE_CU_ADDR=역삼"} << QStringList{"L1"}
                                             << QStringList{"C1"};
        QTest::newRow("search: store name, trimmed")
            << QStringList{"CTE_CU_NAME= 행복치킨 "} << QStringList{"L1", "L4", "L7"} << QStringList{"C1"};
        QTest::newRow("search: rider by name") << QStringList{"CTE_WK_NAME=이기"} << QStringList{"L2"}
                                               << QStringList{"C2"};
        // The rider edit searches the telephone as well as the name, anywhere in the text:
        // "0001111" is the end of 01090001111, the number of L1 and C1.
        QTest::newRow("search: rider by telephone")
            << QStringList{"CTE_WK_NAME=0001111"} << QStringList{"L1"} << QStringList{"C1"};
        // The edit's hint can stand in it as real text. It has to be recognised as such, or the
        // board would look for an address containing it and show no order.
        QTest::newRow("search: the hint is no search") << QStringList{"CTE_CU_ADDR= 도   착   지"} << all << comp;
        // Criteria of different kinds narrow each other, while the two states widen each other: L7
        // has the right store but not the state, so L1 and L4 remain. C1 stays because live states
        // do not touch the completed grid.
        QTest::newRow("search and state together")
            << QStringList{"CBT_ST_ALL", "CBT_ST_ACC", "CBT_ST_BAECHA", "CTE_CU_NAME=행복"} << QStringList{"L1", "L4"}
            << QStringList{"C1"};
    }
    void criteria()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, live);
        QFETCH(QStringList, completed);
        fillBoard();
        // Filters once before the steps, so that the case without steps is compared after a
        // filtering as well.
        board()->proc_Filter();
        for (const QString &step : steps) {
            act(step);
            // A failed QVERIFY inside act() returns from act() alone. Without this check the
            // remaining steps would run on and the comparisons below would add misleading
            // failures.
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(sorted(shownOrderNos(board()->CTV_MAIN)), live);
        QCOMPARE(sorted(shownOrderNos(board()->CTV_MAIN_COMP)), completed);
    }

    // The "all" buttons follow their children; the distance label follows the bar.
    void barFollowsItsButtons()
    {
        TFRM_ORD *b = board();
        QVERIFY(b->CBT_ST_ALL->isChecked());
        // Releasing one state pulls "all" up, and pressing it again, with the others still down,
        // brings "all" back. The payment buttons behave the same.
        b->CBT_ST_QUE->click();
        QVERIFY(!b->CBT_ST_ALL->isChecked());
        b->CBT_ST_QUE->click();
        QVERIFY(b->CBT_ST_ALL->isChecked());
        b->CBT_PAY_CARD->click();
        QVERIFY(!b->CBT_PAY_ALL->isChecked());
        b->CBT_PAY_CARD->click();
        QVERIFY(b->CBT_PAY_ALL->isChecked());
        // The limit is the position plus one: 3 gives 4 km. The last position, 10, does not give
        // 11 but 9999, shown as text for no limit.
        b->TrackBar1->setValue(3);
        QCOMPARE(gdDvryDistance, 4.0);
        QCOMPARE(b->lbDvryDistance->text(), QStringLiteral("4km"));
        b->TrackBar1->setValue(10);
        QCOMPARE(gdDvryDistance, 9999.0);
        QCOMPARE(b->lbDvryDistance->text(), QStringLiteral("무제한"));
        // Dispatch mode and back.
        b->btnSelectBaeCha->click();
        QVERIFY(b->btnMyReadyCall->isVisible() && b->btnMyReadyCall->isChecked());
        // In dispatch mode the group button is not just hidden but disabled and released too, so
        // its criterion cannot go on working unseen. Going back to group mode has to show and
        // press it again, as checked below.
        QVERIFY(b->CBT_ORD_IN->isHidden() && !b->CBT_ORD_IN->isEnabled() && !b->CBT_ORD_IN->isChecked());
        b->btnSelectGrp->click();
        QVERIFY(b->btnMyReadyCall->isHidden() && !b->btnMyReadyCall->isChecked());
        QVERIFY(b->CBT_ORD_IN->isVisible() && b->CBT_ORD_IN->isChecked() && b->CBT_WK_IN->isChecked());
        b->CBT_DVRY_DIST->click();
        b->CBT_DVRY_DIST->click();
        QVERIFY(b->CBT_DVRY_DIST->isChecked());
        // Brought to the front again, the board keeps its buttons as its criteria hold them.
        b->CBT_ST_ALL->click();
        b->CBT_ST_ACC->click();
        b->hide();
        b->show();
        QVERIFY(!b->CBT_ST_ALL->isChecked() && b->CBT_ST_ACC->isChecked() && !b->CBT_ST_READY->isChecked());
        // One state pressed gives one entry in the live grid's list of state criteria; a show that
        // pressed the buttons again or added to the list would change the size.
        QCOMPARE(b->filter5->items.size(), 1);
    }

    // The same inputs re-apply the criteria as they are; a changed input
    // builds them anew, and so does changing it back.
    void sameInputsReapplyChangedRebuild()
    {
        TFRM_ORD *b = board();
        fillBoard();
        b->proc_Filter();
        // FSFilterReq holds the inputs of the last filtering as one text. proc_Filter compares by
        // it: the same text keeps the criteria lists, a different one builds them anew.
        const QString signature = b->FSFilterReq;
        QVERIFY(!signature.isEmpty());
        // A condition only a rebuild would take away (these lists stay empty otherwise).
        b->filter3->add(OrdCol::ORD_NO, GridCriterion::Op::Equals, QStringLiteral("L1"));
        b->filter53->add(OrdCol::ORD_NO, GridCriterion::Op::Equals, QStringLiteral("C2"));
        b->CBT_SEARCH->click();
        QCOMPARE(b->FSFilterReq, signature);
        QCOMPARE(shownOrderNos(b->CTV_MAIN), QStringList{"L1"});
        QCOMPARE(shownOrderNos(b->CTV_MAIN_COMP), QStringList{"C2"});
        QVERIFY(b->CBT_SEARCH->isEnabled() && b->btnLoadOrderAll->isEnabled());

        b->CBT_ST_QUE->click();
        QVERIFY(b->FSFilterReq != signature);
        QVERIFY(b->filter3->isEmpty() && b->filter53->isEmpty());
        // Releasing 문의 removes L8, the one live order in state 4003. L1 is no longer alone, so the
        // planted condition is gone from the grid as well as from the list.
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN)), (QStringList{"L1", "L2", "L3", "L4", "L6", "L7", "L9"}));

        b->filter3->add(OrdCol::ORD_NO, GridCriterion::Op::Equals, QStringLiteral("L1"));
        b->CBT_ST_QUE->click();
        // The text is the same as at the start but not the same as at the last filtering, so this
        // is a change and a rebuild: the second marker in filter3 must not survive it.
        QCOMPARE(b->FSFilterReq, signature);
        QVERIFY(b->filter3->isEmpty());
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN)), kLiveStart);

        // Every input of the signature counts, the distance and the branch too.
        QStringList seen{signature};
        b->TrackBar1->setValue(5);
        seen << b->FSFilterReq;
        b->FSELECT_DVRY_TYPE_CD = QStringLiteral("D2");
        b->proc_Filter();
        seen << b->FSFilterReq;
        b->CTE_WK_NAME->setText(QStringLiteral("김"));
        b->proc_Filter();
        seen << b->FSFilterReq;
        seen.removeDuplicates();
        // Four different texts: the start, then the distance, the delivery type and the rider
        // changed one after another. A missing input would repeat a text and shorten the list.
        QCOMPARE(seen.size(), 4);
        // Each item is its number followed by its value and a comma. "4김" is the rider search,
        // "5D2" the delivery type, and "106" is item 10 with the value 6, the kilometres for bar
        // position 5.
        QCOMPARE(b->FSFilterReq, QStringLiteral("1,2,3,4김,5D2,6B000001,7,8YYY,9YYYYYYYY,106,11NNY,12YYYYYY,"));
    }

    // Designated dispatch over time: a request whose share time passes
    // between two refreshes shows at the next refresh, with no input changed.
    void designatedDispatchOverTime()
    {
        TFRM_ORD *b = board();
        b->proc_Load_Order(); // the full load: an empty board and a stamp
        QCOMPARE(b->gsSyncDate, QStringLiteral("1"));
        // The orders go in after the full load, which leaves the board empty. The later loads
        // carry its stamp, bring no rows and keep these.
        fillBoard();
        b->btnSelectBaeCha->click();
        QCOMPARE(shownOrderNos(b->CTV_MAIN), QStringList{"L2"});
        const QString signature = b->FSFilterReq;

        // One second before the share time of L3 runs out, and below one second after it. The
        // criterion depends on the clock, so a refresh has to evaluate it again although the
        // signature is the same.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 44, 59)));
        b->proc_Load_Order();
        QCOMPARE(shownOrderNos(b->CTV_MAIN), QStringList{"L2"});
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 45, 1)));
        b->proc_Load_Order();
        // Compared unsorted on purpose: L3 has to take its place above L2, newest first.
        QCOMPARE(shownOrderNos(b->CTV_MAIN), (QStringList{"L3", "L2"}));
        QCOMPARE(b->FSFilterReq, signature);
        QVERIFY(b->CTV_MAIN_COMP->rowCountShown() == 0);
        // The full load and the two refreshes, so each proc_Load_Order sent exactly one request.
        QCOMPARE(refreshVals(m_setup->server).size(), 3);
    }

    // One search at a time: entering an edit stops the refresh and empties
    // every search; leaving it filters and starts the refresh again.
    void oneSearchAtATime()
    {
        TFRM_ORD *b = board();
        fillBoard();
        b->proc_Filter();
        // Started by hand so that the stop on entering an edit can be seen.
        b->TMR_SEARCH->start();
        channel_testing::clearDailyLog();

        b->CTE_CU_TEL->setFocus(Qt::MouseFocusReason);
        QVERIFY(b->CTE_CU_TEL->hasFocus());
        QVERIFY(!b->TMR_SEARCH->isActive());
        // The edits share one enter handler, which logs its own name and then the edit that was
        // entered; the name after the colon is the one that tells them apart.
        QVERIFY(dailyLogLines().contains(QStringLiteral("CTE_CU_NAMEEnter :CTE_CU_TEL")));
        QTest::keyClicks(b->CTE_CU_TEL, QStringLiteral("3333"));
        b->CTE_CU_NAME->setFocus(Qt::TabFocusReason); // leaves the telephone: filtered, then enters the store
        QVERIFY(b->CTE_CU_TEL->text().isEmpty());
        // The telephone search was applied on leaving the edit and the edit emptied on entering
        // the next. Emptying does not filter, so the grid still shows L2 while no edit holds text.
        // The timer, started by the leaving, is stopped again by the entering.
        QCOMPARE(shownOrderNos(b->CTV_MAIN), QStringList{"L2"});
        QVERIFY(!b->TMR_SEARCH->isActive());
        QVERIFY(dailyLogLines().contains(QStringLiteral("CTE_CU_NAMEEnter :CTE_CU_NAME")));

        b->CTE_CU_NAME->insert(QStringLiteral("행복")); // typed (QTest types Latin letters only)
        // Enter filters without leaving the edit, so the refresh stays stopped until the focus
        // moves to the grid below.
        QTest::keyClick(b->CTE_CU_NAME, Qt::Key_Return);
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN)), (QStringList{"L1", "L4", "L7"}));
        QVERIFY(!b->TMR_SEARCH->isActive());
        b->CTV_MAIN->setFocus(Qt::MouseFocusReason);
        QVERIFY(b->TMR_SEARCH->isActive());
        QCOMPARE(b->CTE_CU_NAME->text(), QStringLiteral("행복"));
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN)), (QStringList{"L1", "L4", "L7"}));

        // Entering the edit of the search empties it; blanks left behind are no search.
        b->CTE_CU_NAME->setFocus(Qt::MouseFocusReason);
        QVERIFY(b->CTE_CU_NAME->text().isEmpty());
        QTest::keyClicks(b->CTE_CU_NAME, QStringLiteral("   "));
        b->CTV_MAIN->setFocus(Qt::MouseFocusReason);
        QVERIFY(b->CTE_CU_NAME->text().isEmpty());
        // The blanks were cleared on leaving and the filtering ran with no search, so the former
        // store search has no effect any more.
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN)), kLiveStart);
        QVERIFY(b->TMR_SEARCH->isActive());
        // Stopped so that no refresh can start once the checks are done.
        b->TMR_SEARCH->stop();
    }

    // A call's caller put on the board: the caller's search alone holds
    // text, whatever the user had searched before, and the grids show his
    // orders at once.
    void callerSearch_data()
    {
        QTest::addColumn<QString>("caller"); // "rider" or "store"
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("live");
        QTest::addColumn<QStringList>("completed");
        // The row gives the edit by its object name, which callerSearch compares with each of the
        // four edits to know which one may hold text.
        QTest::newRow("a rider by his telephone") << "rider" << "01090002222" << "CTE_WK_NAME" << QStringList{"L2"}
                                                 << QStringList{"C2"};
        // C4 is from the same store but 11 km away: a caller's search does not lift the distance
        // limit.
        QTest::newRow("a store by its name") << "store" << "족발집" << "CTE_CU_NAME"
                                            << QStringList{"L3", "L6", "L9"} << QStringList{};
    }
    void callerSearch()
    {
        QFETCH(QString, caller);
        QFETCH(QString, text);
        QFETCH(QString, edit);
        QFETCH(QStringList, live);
        QFETCH(QStringList, completed);
        TFRM_ORD *b = board();
        fillBoard();
        const QList<QLineEdit *> searches{b->CTE_CU_TEL, b->CTE_CU_ADDR, b->CTE_CU_NAME, b->CTE_WK_NAME};
        // Every search holds what an earlier search left in it.
        for (QLineEdit *e : searches)
            e->setText(QStringLiteral("1"));
        // Filters with the old searches first, so that the caller's search has to replace criteria
        // in force and not just texts in the edits.
        b->proc_Filter();

        if (caller == QLatin1String("rider"))
            b->showRiderCaller(text);
        else
            b->showStoreCaller(text);

        // The caller's edit holds the text and the other three are empty; one "1" left behind
        // would narrow the grids further.
        for (QLineEdit *e : searches)
            QCOMPARE(e->text(), e->objectName() == edit ? text : QString());
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN)), live);
        QCOMPARE(sorted(shownOrderNos(b->CTV_MAIN_COMP)), completed);
    }

    // The full reload empties the board's stamps and selections, keeps both
    // buttons down while it runs and asks for everything again.
    void fullReload()
    {
        TFRM_ORD *b = board();
        // A first load gives the board a stamp, so that the empty stamp asked for later can come
        // from the reload alone.
        b->proc_Load_Order();
        b->gsSyncCashDate = QStringLiteral("7");
        b->FSELECT_ORD_NO = QStringLiteral("L1");
        b->FSELECT_ORD_NO_COMP = QStringLiteral("C1");
        bool buttonsDown = false;
        // Looked at while the reload applies its rows.
        reply(m_setup->server, {page({orderFields("L1", "1001")}, QStringLiteral("2"))});
        gUserInfo.BR_DVRY_YN = QStringLiteral("Y");
        testing_support::ScopedHook feed(gBoardWkControlOrderO, [&](const TOrderRow &, const QString &) {
            buttonsDown = !b->btnLoadOrderAll->isEnabled() && !b->CBT_SEARCH->isEnabled();
        });
        channel_testing::clearDailyLog();
        b->btnLoadOrderAll->click();
        QVERIFY(buttonsDown);
        QVERIFY(dailyLogLines().contains(QStringLiteral("All Clear Search")));
        const QStringList sent = refreshVals(m_setup->server);
        QCOMPARE(sent.size(), 2);
        // The seventh field of the request carries the stamp; empty, it asks for all orders and
        // not just for those changed since.
        QCOMPARE(sent.at(1).split(gsSep).value(6), QString()); // everything again
        // Either no stamp or a new one is accepted; what must not survive the reload is the old
        // "7".
        QVERIFY(b->gsSyncCashDate.isEmpty() || b->gsSyncCashDate != QStringLiteral("7"));
        QVERIFY(b->FSELECT_ORD_NO.isEmpty() && b->FSELECT_ORD_NO_COMP.isEmpty());
        QVERIFY(b->btnLoadOrderAll->isEnabled() && b->CBT_SEARCH->isEnabled());
        QVERIFY(b->TMR_SEARCH->isActive());
        b->TMR_SEARCH->stop();
    }

    // ---- the recount ----------------------------------------------------------------------

    // The count labels show every order on the board, whatever the filter hides.
    void countsUnchangedByFiltering()
    {
        TFRM_ORD *b = board();
        reply(m_setup->server, {page({orderFields("A1", "1001"), orderFields("A2", "1001"), orderFields("A3", "3001"),
                                      orderFields("A4", "1002"), orderFields("A5", "4003"), orderFields("A6", "3003")},
                                     QStringLiteral("2"))});
        // The orders have to come through a load here and not through putOrders, so that the
        // counts are built as they are in use.
        b->proc_Load_Order();
        const auto labels = [b] {
            QStringList out;
            for (QLabel *l : {b->CLB_TOTAL_CNT, b->CLB_ORD_CNT, b->CLB_READY_CNT, b->CLB_PICKUP_CNT, b->CLB_START_CNT,
                              b->CLB_FINISH_CNT, b->CLB_WAIT_CNT, b->CLB_CANCEL_CNT, b->CLB_ETC_CNT})
                out << l->text();
            return out;
        };
        // Six orders in all: two in 1001, none requested, one each in 3001 and 3003, none
        // finished, one waiting (1002), none cancelled and one in 4003 under the last label.
        const QStringList counts{"6", "2", "0", "1", "1", "0", "1", "0", "1"};
        QCOMPARE(labels(), counts);
        b->CBT_ST_ALL->click();
        b->CBT_ST_BAECHA->click();
        QCOMPARE(shownOrderNos(b->CTV_MAIN), QStringList{"A3"});
        QCOMPARE(labels(), counts);
        // A store none of the orders has, so the grid is empty while the labels still count six.
        b->CTE_CU_NAME->setText(QStringLiteral("없는가게"));
        b->proc_Filter();
        QCOMPARE(b->CTV_MAIN->rowCountShown(), 0);
        QCOMPARE(labels(), counts);
    }

    // The payment text under the destination: counts and whole-won sums of
    // each pay kind, a sum past the range of a 32-bit number exact.
    void footerPaymentText()
    {
        TFRM_ORD *b = board();
        // The slots are cash, card, prepaid and cash (P), while the text shows prepaid, cash, cash
        // (P) and card; different values in each slot reveal a mix-up. 3,000,000,000 is above
        // 2,147,483,647, the largest signed 32-bit value.
        b->FI_AMT_CNT = {1, 2, 0, 1234};
        b->FI_AMT_SUM = {3000000000LL, 24000, 0, 15000};
        b->proc_Chk_Cnt();
        QCOMPARE(b->CTV_MAIN->footerText(QStringLiteral("CTV_MAIN_ADDR4")),
                 QStringLiteral("선결제(0):0 현금(1):3,000,000,000 현금(P)(1,234):15,000 카드(2):24,000"));
    }

    // The cook-time column by who cooks (READY_CTH_YN), the cook view and the
    // state, at 10:30: requested at 10:00, assigned at 10:25, 20 minutes to cook.
    void cookTime_data()
    {
        QTest::addColumn<QString>("byRider");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("store, view 2, 1001") << "N" << "2" << "1001" << "20" << "20분";
        // Blanks around the minutes are ignored, so " 20 " reads as 20.
        QTest::newRow("store, view 2, 3001") << "N" << "2" << "3001" << " 20 " << "20분";
        QTest::newRow("store, view 2, no minutes") << "N" << "2" << "1001" << "" << "";
        QTest::newRow("store, view 2, 3003") << "N" << "2" << "3003" << "20" << "";
        QTest::newRow("store, view 1, 1002") << "N" << "1" << "1002" << "20" << "";
        // View 1 shows the time elapsed less the time to cook: 30 minutes since 10:00 less 20
        // gives 10 over. With 45 minutes to cook, the next row gives 30 - 45 = -15, still time
        // left.
        QTest::newRow("store, view 1, 2001: past the time") << "N" << "1" << "2001" << "20" << "10분";
        QTest::newRow("store, view 1, 2001: time left") << "N" << "1" << "2001" << "45" << "-15분";
        QTest::newRow("store, view 1, 3001") << "N" << "1" << "3001" << "20" << "10분";
        QTest::newRow("store, view 1, 3003") << "N" << "1" << "3003" << "20" << "";
        QTest::newRow("rider, view 2, 1001") << "Y" << "2" << "1001" << "20" << "20분(배)";
        QTest::newRow("rider, view 2, 3001") << "Y" << "2" << "3001" << "20" << "20분(배)";
        QTest::newRow("rider, view 2, no minutes") << "Y" << "2" << "3001" << "" << "";
        QTest::newRow("rider, view 2, 3003") << "Y" << "2" << "3003" << "20" << "";
        // When the rider cooks, the time runs from the assignment: 5 minutes since 10:25 less 20
        // gives -15. The row below, not yet assigned in state 2001, counts 0 elapsed and gives
        // -20.
        QTest::newRow("rider, view 1, 3001: from the assignment") << "Y" << "1" << "3001" << "20" << "-15분(배)";
        QTest::newRow("rider, view 1, 2001: no start time") << "Y" << "1" << "2001" << "20" << "-20분(배)";
        QTest::newRow("rider, view 1, 3003") << "Y" << "1" << "3003" << "20" << "(배)";
        QTest::newRow("rider, view 1, 1001") << "Y" << "1" << "1001" << "20" << "";
        QTest::newRow("empty flag counts as rider") << "" << "2" << "3001" << "20" << "20분(배)";
    }
    void cookTime()
    {
        QFETCH(QString, byRider);
        QFETCH(QString, view);
        QFETCH(QString, state);
        QFETCH(QString, minutes);
        QFETCH(QString, shown);
        gUserSet.COOK_VIEW_TYPE = view;
        GridModel *m = board()->CTV_MAIN->gridModel();
        // One record of its own and not the fixture, so that the cell read back belongs to the
        // case alone. The view is set beforehand because the recount reads it.
        const int r = m->appendRecord();
        board()->gsl_OrdNo.append(QStringLiteral("K1"));
        m->setValue(r, OrdCol::ORD_NO, QStringLiteral("K1"));
        m->setValue(r, OrdCol::STATUS_CD, state);
        m->setValue(r, OrdCol::READY_CTH_YN, byRider);
        m->setValue(r, OrdCol::READY_TIME2, minutes);
        m->setValue(r, OrdCol::ORD_DATE2, QStringLiteral("2026-12-12 10:00:00"));
        m->setValue(r, OrdCol::READY_CHANGE_DATE2, QStringLiteral("2026-12-12 10:00:00"));
        m->setValue(r, OrdCol::CTH_DATE2, QStringLiteral("2026-12-12 10:25:00"));
        board()->proc_Chk_Cnt();
        QCOMPARE(m->value(r, OrdCol::READY_TIME).toString(), shown);
        // The time since intake is written on the way.
        if (state != QLatin1String("3003"))
            QCOMPARE(m->value(r, OrdCol::ADD_TIME).toString(), QStringLiteral("30분"));
    }

    // Sound 0 for an order of path 1016 still without its arrival time more
    // than ten seconds after intake: once per recount however many rows wait,
    // again at the next recount, never for a row the filter hides.
    void unconfirmedSound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("sounds");
        QTest::newRow("11 s, two rows: one sound") << "1016" << "" << 11 << false << 1;
        QTest::newRow("10 s: not yet") << "1016" << "" << 10 << false << 0;
        QTest::newRow("arrival time set") << "1016" << "1045" << 60 << false << 0;
        // An arrival time of blanks counts as missing, so the sound still plays.
        QTest::newRow("blank arrival time") << "1016" << "  " << 60 << false << 1;
        QTest::newRow("another path") << "1001" << "" << 60 << false << 0;
        QTest::newRow("hidden by the filter") << "1016" << "" << 60 << true << 0;
    }
    void unconfirmedSound()
    {
        QFETCH(QString, path);
        QFETCH(QString, arrival);
        QFETCH(int, secondsAgo);
        QFETCH(bool, hidden);
        QFETCH(int, sounds);
        TFRM_ORD *b = board();
        GridModel *m = b->CTV_MAIN->gridModel();
        // Taken from the program's clock and not the system's, so that the age of the rows is
        // exact and the cases of 10 and 11 seconds fall on either side of the limit.
        const QString intake = Clock::now().addSecs(-secondsAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const char *no : {"U1", "U2"}) {
            const int r = m->appendRecord();
            b->gsl_OrdNo.append(QString::fromLatin1(no));
            m->setValue(r, OrdCol::ORD_NO, QString::fromLatin1(no));
            m->setValue(r, OrdCol::STATUS_CD, QStringLiteral("1001"));
            m->setValue(r, OrdCol::ORD_PATH_CD, path);
            m->setValue(r, OrdCol::ARR_TIME, arrival);
            m->setValue(r, OrdCol::ORD_DATE2, intake);
        }
        if (hidden) {
            // Both rows are in state 1001, so leaving just 문의 pressed hides them. This comes after
            // they are appended, because the clicks are what filters them.
            b->CBT_ST_ALL->click();
            b->CBT_ST_QUE->click();
        }
        // The clicks above filter and recount as well; what they may have played must not count
        // towards the first recount.
        testing_support::fakeSounds().played.clear();
        b->proc_Chk_Cnt();
        // Runs the event loop for a moment, so that a sound played after proc_Chk_Cnt has returned
        // is recorded too.
        QTest::qWait(20);
        // Round brackets give a list of that many zeros, sound 0 repeated; braces would make a
        // list of the two numbers instead.
        QCOMPARE(testing_support::fakeSounds().played, QList<int>(sounds, 0));
        b->proc_Chk_Cnt();
        QTest::qWait(20);
        QCOMPARE(testing_support::fakeSounds().played, QList<int>(2 * sounds, 0));
    }

    // The elapsed-time timer starts again (its count from 0) after a
    // filtering, and stays off through a recount of a refresh that stopped it.
    void recountRestartsElapsedTimer()
    {
        TFRM_ORD *b = board();
        b->TMR_PASS_TIME->start();
        // Any value but 0 will do, so that the reset to 0 by the filtering can be seen.
        b->TMR_PASS_TIME_Tag = 7;
        b->CBT_SEARCH->click();
        QVERIFY(b->TMR_PASS_TIME->isActive());
        QCOMPARE(b->TMR_PASS_TIME_Tag, 0);
        b->TMR_PASS_TIME->stop();
        // The recount leaves a stopped timer stopped. If it started it regardless, a refresh that
        // had stopped the timer would find it running in the middle of its work.
        b->proc_Chk_Cnt();
        QVERIFY(!b->TMR_PASS_TIME->isActive());
    }

    // ---- the export -----------------------------------------------------------------------

    // Both grids in a row, each named by the business date; only the rows
    // the filter shows, in their order, amounts as numbers; each file opened.
    void exportBothGrids()
    {
        TFRM_ORD *b = board();
        fillBoard();
        // Leaves 1001, the requests and 4001 pressed. That gives L1, L2, L3 and L9 in the live
        // grid and C1 in the completed one, so a file holding the whole grid would fail the check.
        b->CBT_ST_ALL->click();
        for (QPushButton *p : {b->CBT_ST_ACC, b->CBT_ST_READY, b->CBT_ST_END})
            p->click();
        QTemporaryDir folder;
        const QString live = folder.filePath(QStringLiteral("live.xlsx"));
        const QString done = folder.filePath(QStringLiteral("done.xlsx"));
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        // The answers are handed out in the order the dialogs open: the live grid first, then the
        // completed one.
        dialogs.saveAnswers = {live, done};
        // Early in the morning the business day is still yesterday's.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(4, 59)));
        b->btnOrdExcelSave->click();
        // At 04:59 on 13 December both suggested names still carry 20261212.
        QCOMPARE(dialogs.suggested,
                 (QStringList{QStringLiteral("20261212실시간내역.xlsx"), QStringLiteral("20261212완료내역.xlsx")}));

        // The columns are found by their header text, so the check does not depend on the column
        // order. A failed check inside returns from the lambda alone, so the second file is still
        // looked at.
        const auto check = [](const QString &path, const QStringList &orders, const QList<qint64> &amounts) {
            const XlsxSheet sheet = testing_support::readXlsx(path);
            QVERIFY2(sheet.ok, qPrintable(sheet.error));
            // Rows and columns count from 1, so 0 stands for a header that was not found.
            int noColumn = 0, amountColumn = 0;
            for (int c = 1; c <= sheet.columnCount; ++c) {
                if (sheet.text(1, c) == QStringLiteral("주문번호"))
                    noColumn = c;
                if (sheet.text(1, c) == QStringLiteral("결제총액"))
                    amountColumn = c;
            }
            QVERIFY(noColumn > 0 && amountColumn > 0);
            // One row more than the orders, for the header; order i therefore stands in row i + 2.
            QCOMPARE(sheet.rowCount, int(orders.size()) + 1);
            // Read back from the sheet's XML too, not only through the program's reader.
            const testing_support::SheetXml xml = testing_support::readSheetXml(path);
            QVERIFY2(xml.error.isEmpty(), qPrintable(xml.error));
            for (int i = 0; i < orders.size(); ++i) {
                QCOMPARE(sheet.text(i + 2, noColumn), orders.at(i));
                QVERIFY(sheet.cell(i + 2, amountColumn).number);
                QCOMPARE(sheet.text(i + 2, amountColumn), QString::number(amounts.at(i)));
                QVERIFY(xml.cell(i + 2, amountColumn).isNumber());
                QCOMPARE(xml.cell(i + 2, amountColumn).value, QString::number(amounts.at(i)));
                QCOMPARE(xml.cell(i + 2, noColumn).text, orders.at(i));
            }
        };
        // Newest first as in the grid, each amount beside its order; a file written in record
        // order would start with L1.
        check(live, {"L9", "L3", "L2", "L1"}, {14000, 32000, 18000, 21000});
        check(done, {"C1"}, {21000});
        const auto &started = testing_support::fakeProcesses().started;
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(0).arguments, QStringList{live});
        QCOMPARE(started.at(1).arguments, QStringList{done});
    }

    // A cancelled first dialog writes nothing and still asks for the second file.
    void exportFirstCancelled()
    {
        TFRM_ORD *b = board();
        fillBoard();
        QTemporaryDir folder;
        const QString done = folder.filePath(QStringLiteral("done.xlsx"));
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        // An empty path is what a cancelled dialog returns.
        dialogs.saveAnswers = {QString(), done};
        b->btnOrdExcelSave->click();
        QCOMPARE(dialogs.suggested.size(), 2);
        QVERIFY(dialogs.suggested.at(1).endsWith(QStringLiteral("완료내역.xlsx")));
        const XlsxSheet sheet = testing_support::readXlsx(done);
        QVERIFY(sheet.ok);
        // The header row makes three with C2 and C1. C4 is missing too, for its 11 km.
        QCOMPARE(sheet.rowCount, 3); // C2 and C1; C3 is flagged as deleted
        QCOMPARE(testing_support::fakeProcesses().started.size(), 1);
        // Looks at the folder itself, so a file written under another name in spite of the cancel
        // would show up.
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.xlsx")}), QStringList{QStringLiteral("done.xlsx")});
    }
};

// The class is declared in this source file, so its moc output has to be included after it, as the
// next line does; without that the Q_OBJECT parts would be undefined when linking.
QORVORT_TEST(TestBoardFilter)
#include "tst_boardfilter.moc"
