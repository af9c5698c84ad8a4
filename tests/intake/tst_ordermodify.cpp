// The modify window: an existing order loaded from the server's reply (state
// buttons, lock, pick-up, cooking and read times, payment, goods), another
// store's order, the modification request as sent and the goods sent again.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <memory>

#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "intake/IntakeSave.h"
#include "main/MainLoads.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "quick_intake/ACCEPT_QUICKU.h"
#include "support/ChannelTestKit.h"
#include "support/OrderDistanceCases.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;
using Col = GoodsTreeModel::Column;

namespace {

// Asks the server to renew the order's goods. It goes out after the modification is accepted and
// before the first goods line. Its VAL holds the order number, the user's ID and the empty part
// behind the closing separator, as goodsResend checks.
const QString kRenew = QStringLiteral("CS01_23_V01");
// Carries one goods line per request, so an order with two lines shows this code twice in the
// expected sequences.
const QString kLine = QStringLiteral("CS01_06_V04");
// Closes a save. It is sent even when the modification or the goods renewal was refused, so its
// presence says nothing about success; the tests read success from the window closing and from the
// messages.
const QString kDone = QStringLiteral("CS01_19_V01");
// The time every row runs at. It lies ten minutes after the order time of 12:20, and the expected
// minutes in readTime and modifyRequestChanges are worked out from that gap.
const QDateTime kNow(QDate(2024, 5, 6), QTime(12, 30, 0));

} // namespace

// Drives the modify window against a fake server. A row sets the replies, opens the order, presses
// buttons or calls func_Ord_Modify, then compares the widgets, the messages and the fields of the
// request that reached the server. The settings, lists and clock are globals shared by all rows,
// so init and cleanup have to put them back around each one.
class TestOrderModify : public QObject
{
    Q_OBJECT

    channel_testing::ServiceSetup *setup = nullptr;

    // The modify window opened on order 240506000123 from the given list.
    void open(TFRM_ACCEPT &w, const FakeReply &load, const QString &listKind = QStringLiteral("1"))
    {
        // The reply has to be in place first, because opening the window below requests the order
        // at once.
        setup->server.setReply(kLoad, load);
        w.CTE_ORD_NO->setText(QStringLiteral("240506000123"));
        // The list kind travels in the placeholder text as well as in GI_ORD. "1" is the default
        // here and "2" stands for the past orders.
        w.CTE_ORD_NO->setPlaceholderText(listKind);
        w.GI_ORD = listKind.toInt();
        // Makes the form a modify window. Like the order number and the list kind, it has to be
        // set before proc_Init runs.
        w.GI_GUBUN = 1;
        w.proc_Init();
        // Needed by the tests that take a hidden window as the sign of a finished save: on a
        // window not shown, that check would pass without any save.
        w.show();
    }
    // Returns the parts of VAL from the last request with this code, so after a second press it
    // shows the second request. If none was sent the list is empty and value(i) yields an empty
    // string, so a test expecting an empty field should also check a filled one, as
    // refusedTakeoutKeepsAddress does with field 4.
    QStringList sentVal(const QString &code)
    {
        const QStringList sent = setup->server.requestFields(code, QStringLiteral("VAL"));
        // The separator is the box-drawing bar, not the ASCII "|". A closing separator leaves one
        // empty part at the end of the list, which the expected values have to count in.
        return sent.isEmpty() ? QStringList{} : sent.constLast().split(QStringLiteral("│"));
    }

private slots:
    // Gives each row its own server and a known set of globals. A row that needs something else
    // changes it after this and before it opens the window.
    void init()
    {
        setup = channel_testing::newConnectedService();
        QVERIFY(setup);
        // Several tests compare the complete list of messages, so nothing from connecting or from
        // the row before may remain in it.
        testing_support::messages().clear();
        channel_testing::clearDailyLog();
        // Keeps the goods picker out of the way. anotherStoresPagesLocked turns it on again, since
        // it is about the picker staying shut.
        gUserSet.MenuPopup = QStringLiteral("N");
        // Comes back as field 1 of the modification and as field 1 of the goods renewal.
        gUserInfo.ID = QStringLiteral("abc");
        // The user type decides which settlement buttons can be pressed, so settlementButtons
        // replaces it in each of its rows.
        gUserInfo.USER_TYPE_CD = QStringLiteral("3001");
        // Fills the store list. An order whose store code is not in it, such as S000009, counts as
        // another user's store in the tests below.
        goodsStore();
        // cookingFloor puts a delivery group with a delay in here. Left in the list, it could make
        // other rows refuse a shorter cooking time.
        gDvryGrpInfo.clear();
        gComCodeList.clear();
        // One order path is enough for these orders: 1011 is the path code expected as field 5 in
        // modifyRequestUnchanged.
        TCOM_CODE_LIST path;
        path.SY_CODE = QStringLiteral("O3");
        path.DT_CODE = QStringLiteral("1011");
        path.DT_NAME = QStringLiteral("전화");
        path.DT_VALUE2 = QStringLiteral("11");
        gComCodeList.append(path);
        // Without a fixed time the read time, the changed cooking minutes and the takeout pick-up
        // would depend on when the test runs.
        Clock::setFixed(kNow);
        // Answers each request that has no reply of its own with code "1", so a test sets replies
        // just for the requests it wants refused, lost or filled with data.
        setup->server.setDefaultReply(outAnswer(QStringLiteral("1")));
    }
    // Takes back what a row left in the globals, then frees the connection and its server.
    void cleanup()
    {
        // The rows share one order number, and a lost re-accept leaves a note on it that makes the
        // next press ask first. Cleared here, it can't reach a later row.
        proc_NoteReaccept(QStringLiteral("240506000123"), false);
        Clock::reset();
        // The client goes before the setup that owns the server it is connected to.
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        // The object outlives the row, so the pointer must not keep the address of the deleted
        // setup.
        setup = nullptr;
    }

    // The state and the delivery kind press one indicator and show one group.
    void stateDisplay_data()
    {
        // The state goes into header column 2 and the takeout mark into column 13. Indicator and
        // group are object names; empty means that none may be pressed or shown.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("group");
        QTest::newRow("1001 delivery") << "1001" << "N" << "CBT_1001" << "CGB_ST1001";
        // The takeout mark changes the group but not the indicator: this row and 2002 takeout show
        // CGB_ST3003, the group that state 3005 shows for a delivery.
        QTest::newRow("1001 takeout") << "1001" << "Y" << "CBT_1001" << "CGB_ST3003";
        QTest::newRow("1007 waiting") << "1007" << "N" << "CBT_1002" << "CGB_ST1002";
        QTest::newRow("1003 released") << "1003" << "N" << "CBT_4002" << "CGB_ST5001";
        QTest::newRow("2002 takeout") << "2002" << "Y" << "CBT_2001" << "CGB_ST3003";
        QTest::newRow("2001 delivery") << "2001" << "N" << "CBT_2001" << "CGB_ST2001";
        QTest::newRow("3001") << "3001" << "N" << "CBT_3001" << "CGB_ST3001";
        QTest::newRow("3005") << "3005" << "N" << "CBT_3003" << "CGB_ST3003";
        QTest::newRow("4001") << "4001" << "Y" << "CBT_4001" << "CGB_ST4001";
        QTest::newRow("4003 inquiry") << "4003" << "N" << "CBT_4002" << "CGB_ST5001";
        // Only the display falls back to 1001. GS_ST_CD keeps the "x" as received, which the check
        // on it at the end of stateDisplay covers.
        QTest::newRow("no number reads as 1001") << "x" << "N" << "CBT_1001" << "CGB_ST1001";
        // Unlike "x" this is a number, so it does not fall back to 1001; it just matches no
        // indicator and no group.
        QTest::newRow("unknown state: none") << "5001" << "N" << "" << "";
    }
    void stateDisplay()
    {
        QFETCH(QString, state);
        QFETCH(QString, takeout);
        QFETCH(QString, indicator);
        QFETCH(QString, group);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{2, state}, {13, takeout}})));
        QStringList down;
        for (QPushButton *b : {w.CBT_1001, w.CBT_2001, w.CBT_3001, w.CBT_3003, w.CBT_4001, w.CBT_4002, w.CBT_1002})
            if (b->isChecked())
                down << b->objectName();
        // Comparing the list of all pressed indicators also fails when a second one is left down
        // next to the right one, which a check of a single button would miss.
        QCOMPARE(down, indicator.isEmpty() ? QStringList{} : QStringList{indicator});
        QStringList shown;
        for (QGroupBox *g : w.statusGroups())
            if (g->isVisibleTo(&w))
                shown << g->objectName();
        QCOMPARE(shown, group.isEmpty() ? QStringList{} : QStringList{group});
        QCOMPARE(w.GS_ST_CD, state);
        // Page 7 holds the riders. A takeout order needs none, so its tab is hidden, whatever the
        // state.
        QCOMPARE(w.cxPageControl1->isTabVisible(7), takeout == QLatin1String("N"));
    }

    // The settlement buttons of a completed or cancelled order.
    void settlementButtons_data()
    {
        // The settled mark is header column 69, where "A" means settled, and the source order is
        // column 70, where "0" means the order was not re-accepted from another one.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("recalc");
        QTest::addColumn<bool>("cancelSettle");
        QTest::addColumn<bool>("ajCancel");
        // Recalculation needs four things at once: state 4001, the settled mark, source "0", and
        // user kind 7 or 5. The 4001 rows that follow each take one of them away, except the kind
        // 5 row, which keeps them all.
        QTest::newRow("4001 settled, kind 7") << "4001" << "7001" << "A" << "0" << true << true << true;
        // A source order turns off recalculation and CBT_540021 on a completed order, while
        // CBT_AJ_CANCEL stays usable.
        QTest::newRow("4001 settled, kind 7, re-accepted") << "4001" << "7001" << "A" << "240505000001" << false
                                                            << false << true;
        QTest::newRow("4001 settled, kind 5") << "4001" << "5001" << "A" << "0" << true << true << true;
        QTest::newRow("4001 settled, kind 3") << "4001" << "3001" << "A" << "0" << false << true << true;
        QTest::newRow("4001 not settled, kind 7") << "4001" << "7001" << "" << "0" << false << true << true;
        // For a cancelled order it is CBT_AJ_CANCEL that depends on the data: it needs the settled
        // mark and source "0". CBT_540021 stays enabled in all three 4002 rows.
        QTest::newRow("4002 settled") << "4002" << "3001" << "A" << "0" << false << true << true;
        QTest::newRow("4002 settled, re-accepted") << "4002" << "3001" << "A" << "240505000001" << false << true
                                                   << false;
        QTest::newRow("4002 not settled") << "4002" << "3001" << "" << "0" << false << true << false;
    }
    void settlementButtons()
    {
        QFETCH(QString, state);
        QFETCH(QString, userType);
        QFETCH(QString, settled);
        QFETCH(QString, source);
        QFETCH(bool, recalc);
        QFETCH(bool, cancelSettle);
        QFETCH(bool, ajCancel);
        gUserInfo.USER_TYPE_CD = userType;
        TFRM_ACCEPT w;
        // Both buttons start enabled, so a false in a row has to come from opening the order and
        // not from how the form was built.
        w.CBT_AJ_RECALC->setEnabled(true);
        w.CBT_AJ_CANCEL->setEnabled(true);
        open(w, orderLoaded(orderHeader({{2, state}, {69, settled}, {70, source}})));
        QCOMPARE(w.CBT_AJ_RECALC->isEnabled(), recalc);
        QCOMPARE(w.CBT_540021->isEnabled(), cancelSettle);
        QCOMPARE(w.CBT_AJ_CANCEL->isEnabled(), ajCancel);
        // The source is shown as it came, so an order that was not re-accepted shows "0" and not
        // an empty field.
        QCOMPARE(w.CTE_ORG_ORD_NO->text(), source);
    }

    // A cancelled order offers a new intake of itself; a released one the plain intake.
    void acceptAgainButton_data()
    {
        // One button serves both states, so its caption and its Tag have to change together.
        // CBT_72001 beside it can be pressed just for the released order.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("ready");
        QTest::newRow("4002") << "4002" << "취소건신규접수" << 1006 << false;
        QTest::newRow("1003") << "1003" << "접수" << 1001 << true;
    }
    void acceptAgainButton()
    {
        QFETCH(QString, state);
        QFETCH(QString, caption);
        QFETCH(int, tag);
        QFETCH(bool, ready);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{2, state}})));
        QCOMPARE(w.CBT_71001->text(), caption);
        QCOMPARE(w.CBT_71001->property("Tag").toInt(), tag);
        QVERIFY(w.CBT_71001->isEnabled());
        QCOMPARE(w.CBT_72001->isEnabled(), ready);
    }

    // Lock seconds map to an item; the seconds are kept for the save; only
    // an order up to "requested" may change them.
    void lockTime_data()
    {
        // Seconds go in as header column 56. The item shown is the smallest one that holds them,
        // and the kept value stays exact.
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("enabled");
        // 15 seconds have no item of their own, so the next one up, 20, is shown while 15 is kept.
        // modifyRequestUnchanged then sends 15, not 20.
        QTest::newRow("15 s") << "15" << "1001" << "20초" << 15 << true;
        QTest::newRow("90 s") << "90" << "2001" << "2분" << 90 << true;
        QTest::newRow("181 s") << "181" << "1001" << "5분" << 181 << true;
        // One second past ten minutes already shows the unlimited item. A negative value shows it
        // too, and both keep their own number.
        QTest::newRow("601 s") << "601" << "1001" << "무제한" << 601 << true;
        QTest::newRow("-7 s") << "-7" << "1001" << "무제한" << -7 << true;
        // Here there is no number to keep, so the default of 10 seconds is both shown and kept.
        QTest::newRow("no number") << "" << "1001" << "10초" << 10 << true;
        QTest::newRow("assigned: fixed") << "15" << "3001" << "20초" << 15 << false;
    }
    void lockTime()
    {
        QFETCH(QString, seconds);
        QFETCH(QString, state);
        QFETCH(QString, shown);
        QFETCH(int, kept);
        QFETCH(bool, enabled);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{56, seconds}, {2, state}})));
        QCOMPARE(w.CCB_LOCK_TIME->description(), shown);
        QCOMPARE(w.CCB_LOCK_TIME_Tag, kept);
        // cxLabel44_Tag holds the index of the item chosen by the load, so right after opening it
        // has to agree with the combo.
        QCOMPARE(w.cxLabel44_Tag, w.CCB_LOCK_TIME->currentIndex());
        QCOMPARE(w.CCB_LOCK_TIME->isEnabled(), enabled);
    }

    // Pick-up minutes after the order time, at the edges of the items.
    void pickupTime_data()
    {
        // The order was placed at 12:20. A pick-up at 12:25 is 5 minutes and fits the item 5;
        // 12:26 is 6 minutes and moves up to 10. In the same way 61 minutes give 90 and 91 give
        // 120.
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<QString>("item");
        QTest::newRow("none") << "" << "0";
        QTest::newRow("5 min") << "2024-05-06 12:25:00" << "5";
        QTest::newRow("6 min") << "2024-05-06 12:26:00" << "10";
        QTest::newRow("60 min") << "2024-05-06 13:20:00" << "60";
        QTest::newRow("61 min") << "2024-05-06 13:21:00" << "90";
        QTest::newRow("91 min") << "2024-05-06 13:51:00" << "120";
    }
    void pickupTime()
    {
        QFETCH(QString, pickup);
        QFETCH(QString, item);
        TFRM_ACCEPT w;
        // The takeout mark in column 13 goes with the pick-up time in column 14; an empty time
        // leaves the item at 0.
        open(w, orderLoaded(orderHeader({{13, QStringLiteral("Y")}, {14, pickup}})));
        QCOMPARE(w.CCB_TAKEOUT_TIME->value(), item);
    }

    // Cooking minutes still to go, at the edges of the items; done orders show none.
    void cookingTime_data()
    {
        // The minutes are header column 43. The caption shows the exact number with a minus sign,
        // the combo the next item that holds it: 4 gives "-4분" and item 5, 16 gives "-16분" and
        // item 20.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("item");
        QTest::newRow("15 to go") << "1001" << "15" << "조리시간\r\n-15분" << "15";
        QTest::newRow("3 to go") << "1001" << "3" << "조리시간\r\n-3분" << "3";
        QTest::newRow("4 to go") << "1001" << "4" << "조리시간\r\n-4분" << "5";
        QTest::newRow("16 to go") << "1002" << "16" << "조리시간\r\n-16분" << "20";
        QTest::newRow("91 to go") << "1001" << "91" << "조리시간\r\n-91분" << "120";
        QTest::newRow("0") << "1001" << "0" << "조리시간\r\n0분" << "0";
        // The largest int can still be negated, so the caption shows it in full, while the combo
        // stops at its last item here, 120.
        QTest::newRow("32-bit limit") << "1001" << "2147483647" << "조리시간\r\n-2147483647분" << "120";
        // No int holds its negative: read as no number.
        QTest::newRow("32-bit lower limit") << "1001" << "-2147483648" << "조리시간\r\n0분" << "0";
        // A finished order drops the minutes from the caption and sets the item to 0, but the tool
        // tip still holds the 15 that came with the order.
        QTest::newRow("completed") << "4001" << "15" << "조리시간" << "0";
        QTest::newRow("cancelled") << "4002" << "15" << "조리시간" << "0";
    }
    void cookingTime()
    {
        QFETCH(QString, state);
        QFETCH(QString, minutes);
        QFETCH(QString, caption);
        QFETCH(QString, item);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{2, state}, {43, minutes}})));
        QCOMPARE(w.cxLabel3->text(), caption);
        QCOMPARE(w.CCB_WAIT_TIME->value(), item);
        // The Tag takes the minutes of the item, not the received number: 4 minutes to go leave 5
        // here.
        QCOMPARE(w.CCB_WAIT_TIME_Tag, item.toInt());
        // The tool tip keeps the received text unchanged in all rows, even where it was read as no
        // number.
        QCOMPARE(w.CCB_WAIT_TIME->toolTip(), minutes);
    }

    // Read time: what is left of the order time plus C_59 minutes (now 12:30, ordered 12:20).
    void readTime_data()
    {
        // 12:20 plus 30 minutes is 12:50, which is 20 minutes from 12:30. With 31 it is 21 minutes
        // and the next item, 25. With 10 the target is now, and with 5 it lies five minutes back;
        // both give 0 and no negative time.
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("item");
        QTest::newRow("20 left") << "30" << "20";
        QTest::newRow("21 left") << "31" << "25";
        QTest::newRow("at the target") << "10" << "0";
        QTest::newRow("past") << "5" << "0";
    }
    void readTime()
    {
        QFETCH(QString, after);
        QFETCH(QString, item);
        TFRM_ACCEPT w;
        // The pick-up two hours after the order: the kitchen time is not held below it.
        open(w, orderLoaded(orderHeader({{13, QStringLiteral("Y")}, {14, QStringLiteral("2024-05-06 14:20:00")}, {59, after}})));
        QCOMPARE(w.CCB_READ_TIME->value(), item);
    }

    // The header's values on the form, the payment by kind and the distance.
    void headerValues()
    {
        // Column 33 is the discount and column 35 the payment kind. The other values checked here
        // are those orderHeader supplies by itself.
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{33, QStringLiteral("-2000")}, {35, QStringLiteral("1007")}})));
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-1234-5678"));
        QCOMPARE(w.CM_ETC->toPlainText(), QStringLiteral("문 앞에"));
        QCOMPARE(w.CM_ADDR_DETAIL->toPlainText(), QStringLiteral("101동 202호"));
        // The label's tool tip carries the address in full, so it can be checked whatever text the
        // label itself has room for.
        QCOMPARE(w.CTE_ADDR1->toolTip(), QStringLiteral("서울 중구 태평로1가"));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("1.25Km"));
        // The server may send the discount as a negative number; the form shows it as a positive
        // amount.
        QCOMPARE(w.CCR_DOWN_AMT->value(), qint64(2000));
        // The total is the one loaded. It stays 41000 although this header has a discount of 2000,
        // the same total modifyRequestUnchanged sends for an order without one.
        QCOMPARE(w.CCR_AMOUNT->value(), qint64(41000));
        QCOMPARE(w.CSE_DEL_FEE->value(), qint64(3000));
        QVERIFY(w.cxButton23->isChecked());
        QVERIFY(!w.cxButton25->isChecked());
        QCOMPARE(w.CCB_O8->toolTip(), QStringLiteral("1001"));
        // An own order opens on page 5; another store's order opens on page 7, as
        // anotherStoresOrder checks.
        QCOMPARE(w.cxPageControl1->currentIndex(), 5);
        QVERIFY(!w.cxPageControl1->isTabVisible(0));
        // The discount's breakdown was asked for.
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_15_V01")), 1);
    }

    // The order's distance (column 44, metres), read as the board and the
    // new-order popup read it: anything but a number within reach shows no
    // distance and is logged once. The text goes back as it came.
    void headerDistance_data() { testing_support::orderDistanceRows(); }
    // Each row gives the received text, the label expected for it and whether it is logged as left
    // out.
    void headerDistance()
    {
        QFETCH(QString, text);
        QFETCH(QString, window);
        QFETCH(bool, logged);
        channel_testing::clearDailyLog();
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{44, text}})));
        QCOMPARE(w.CLB_DIS->text(), window);
        // The label may be empty, but the field keeps the raw text, because that is what a save
        // sends back.
        QCOMPARE(w.CTE_DIS->text(), text);
        // The brackets around the text make an empty or blank value visible in the log line.
        const QStringList expected{QStringLiteral("CS01_13_V01 DISTANCE LEFT OUT [") + text + "]"};
        // The filtered log is compared as a whole list, so a second line for the same order fails
        // the row as well.
        QCOMPARE(channel_testing::dailyLogLines().filter(QStringLiteral("LEFT OUT")), logged ? expected : QStringList());
    }

    // Goods rows: prices by kind with the options, "0" options emptied, the line
    // key, additional goods under their line, strays dropped.
    void goodsLines()
    {
        TFRM_ACCEPT w;
        // Rows of additional goods have seven columns. The ones filled here are 0, the sequence of
        // the line they belong to, 2 the name, 3 the price, 4 the quantity and 6 the goods number.
        QStringList add1(7), stray(7);
        add1[0] = QStringLiteral("2");
        add1[2] = QStringLiteral("치즈볼");
        add1[3] = QStringLiteral("4000");
        // A quantity that is no number counts as 1, so the amount checked below is 4000.
        add1[4] = QStringLiteral("x");
        add1[6] = QStringLiteral("7");
        stray = add1;
        // No goods row has sequence 9, so this copy has no line to hang under and must disappear.
        stray[0] = QStringLiteral("9");
        open(w, orderLoaded(orderHeader(),
                       {orderGoodsRow(QStringLiteral("112"), QStringLiteral("피자"), QStringLiteral("2"), QStringLiteral("2"),
                                 QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("2")),
                        orderGoodsRow(QStringLiteral("12"), QStringLiteral("치킨(순살)"), QStringLiteral("1"),
                                 QStringLiteral("1"), QStringLiteral("1"), QStringLiteral(" 순살 "),
                                 QStringLiteral("2000"), QStringLiteral("1")),
                        orderGoodsRow(QStringLiteral("13"), QStringLiteral("콜라"), QStringLiteral("x"), QStringLiteral("3"),
                                 QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("3"))},
                       {add1, stray}));
        const GoodsTreeModel &t = *w.CTL_GOODS->goodsModel();
        // The goods rows were sent with sequences 2, 1, 3, so the index in the tree differs from
        // the order in the reply.
        QCOMPARE(t.lineCount(), 3);
        // In their sequence.
        QCOMPARE(t.text({0, -1}, Col::GOODS_NAME), QStringLiteral("치킨(순살)"));
        // The price includes the option: 20000 contains the 2000 won charged for it. The kind in
        // the row picks which of the goods' prices is used, which is why the next line has 17000.
        QCOMPARE(t.number({0, -1}, Col::PRICE), qint64(20000));
        // The key is the goods number followed by the option codes. An option code "0" leaves its
        // place empty, so a line without options reads "112,,,,".
        QCOMPARE(t.text({0, -1}, Col::LINE_KEY), QStringLiteral("12,1,,,"));
        // The name arrived with a blank on each side and is stored trimmed.
        QCOMPARE(t.text({0, -1}, Col::OP1_NAME), QStringLiteral("순살"));
        QCOMPARE(t.number({1, -1}, Col::PRICE), qint64(17000));
        // Two pieces at 17000 each.
        QCOMPARE(t.number({1, -1}, Col::AMOUNT), qint64(34000));
        QCOMPARE(t.text({1, -1}, Col::LINE_KEY), QStringLiteral("112,,,,"));
        QCOMPARE(t.text({1, -1}, Col::OP1_CD), QString());
        QCOMPARE(t.number({2, -1}, Col::PRICE), qint64(0)); // neither kind 1 nor 2
        // The quantity "x" of this row is read as 1, as for the additional goods.
        QCOMPARE(t.number({2, -1}, Col::QTY), qint64(1));
        QCOMPARE(t.childCount(0), 0);
        // Just the row with sequence 2 hangs here; the one with sequence 9 went to neither line.
        QCOMPARE(t.childCount(1), 1);
        QCOMPARE(t.text({1, 0}, Col::GOODS_NO), QStringLiteral("7"));
        QCOMPARE(t.number({1, 0}, Col::AMOUNT), qint64(4000));
        // An additional item takes the sequence of its line, 2, rather than one of its own.
        QCOMPARE(t.number({1, 0}, Col::SEQ), qint64(2));
        QCOMPARE(t.text({1, 0}, Col::PLUS), QStringLiteral("+"));
        QVERIFY(w.CTL_GOODS->isExpanded(t.indexOf({1, -1}, 0)));
        // Filling the tree must not count as a change by the user. Otherwise opening an order and
        // saving it untouched would send its goods again, against the "unchanged" row of
        // goodsResend.
        QVERIFY(!w.GB_GOODS);
    }

    // A line whose amount passes the 64-bit range is left out with its
    // additional goods and told in the log; the other lines load.
    void goodsAmountOutOfRange()
    {
        TFRM_ACCEPT w;
        QStringList add(7);
        // Tied to sequence 1, the line that is going to be left out.
        add[0] = QStringLiteral("1");
        add[2] = QStringLiteral("치즈볼");
        add[3] = QStringLiteral("4000");
        add[4] = QStringLiteral("1");
        add[6] = QStringLiteral("7");
        // The first row's quantity is the largest 64-bit number, so multiplying it by the price
        // leaves the range. The second row is an ordinary one that must survive.
        open(w, orderLoaded(orderHeader(),
                       {orderGoodsRow(QStringLiteral("12"), QStringLiteral("치킨"), QStringLiteral("9223372036854775807"),
                                 QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                 QStringLiteral("1")),
                        orderGoodsRow(QStringLiteral("112"), QStringLiteral("피자"), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("2"))},
                       {add}));
        const GoodsTreeModel &t = *w.CTL_GOODS->goodsModel();
        QCOMPARE(t.lineCount(), 1);
        QCOMPARE(t.text({0, -1}, Col::GOODS_NAME), QStringLiteral("피자"));
        // The remaining line moved up to index 0 but did not inherit the additional goods of the
        // line dropped before it.
        QCOMPARE(t.childCount(0), 0);
        QVERIFY(channel_testing::dailyLog().contains(
            QStringLiteral("CS01_13_V01 ROW SKIPPED[amount out of range]:240506000123,12,치킨")));
    }

    // An order without goods comes as one goods "0" without a name.
    void orderWithoutGoods()
    {
        TFRM_ACCEPT w;
        QStringList add(7);
        // The additional row carries sequence 0 like the placeholder goods row, so it would find a
        // line to hang under if the placeholder were kept.
        add[0] = QStringLiteral("0");
        open(w, orderLoaded(orderHeader(), {orderGoodsRow(QStringLiteral("0"), QString(), QStringLiteral("1"), QStringLiteral("1"),
                                           QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("0"))},
                       {add}));
        QCOMPARE(w.CTL_GOODS->goodsModel()->lineCount(), 0);
    }

    // Opened from the past orders: no state button can be pressed.
    void pastListDisablesStateButtons()
    {
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader()), QStringLiteral("2"));
        for (QPushButton *b : {w.CBT_10009, w.cxButton86, w.CBT_11002, w.CBT_14002})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // The state's group is still shown, so the user sees where the order stands; its buttons
        // are what is blocked.
        QVERIFY(w.CGB_ST1001->isVisibleTo(&w));
    }

    // Another user's store: order, goods and amounts read-only, the shown
    // telephone masked, the rider page in front; the save sends the full number.
    void anotherStoresOrder()
    {
        TFRM_ACCEPT w;
        // S000009 is not in the store list, and that is what makes this another user's order.
        open(w, orderLoaded(orderHeader({{4, QStringLiteral("S000009")}, {5, QStringLiteral("남의가게")}})));
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-1234-****"));
        QVERIFY(!w.cxGroupBox23->isEnabled());
        QVERIFY(!w.CTL_GOODS->isEnabled());
        QVERIFY(!w.cxGroupBox24->isEnabled());
        QCOMPARE(w.cxPageControl1->currentIndex(), 7);
        QVERIFY(!w.cxPageControl1->isTabVisible(6));
        QCOMPARE(w.CTE_ST_NAME->text(), QStringLiteral("남의가게"));
        // The store code has 7 characters: the save passes the input check.
        w.CBT_10009->click();
        // Field 18 is the customer's telephone. It must come from the loaded number: taken from
        // the masked field, the save would overwrite the customer's number with asterisks.
        QCOMPARE(sentVal(kModify).value(18), QStringLiteral("01012345678"));
        // Opened again on an own order, everything is usable.
        open(w, orderLoaded(orderHeader()));
        // The same window is used again, so the locks of the first order have to be lifted by the
        // second load, not merely left unset.
        QVERIFY(w.cxGroupBox23->isEnabled() && w.CTL_GOODS->isEnabled() && w.cxGroupBox24->isEnabled());
        QCOMPARE(w.CTE_CU_TEL->text(), QStringLiteral("010-1234-5678"));
    }

    // Another user's store: its address and menu pages cannot be used, the
    // picker neither opens on its goods nor writes into them, and "수정" sends
    // the address and goods as loaded.
    void anotherStoresPagesLocked()
    {
        // With both settings on, a click in the goods tree would open the picker for an own order.
        // That makes the check below say something about the lock.
        gUserSet.MenuPopup = QStringLiteral("Y");
        gUserSet.VKeyboard = QStringLiteral("Y");
        const QStringList goods = orderGoodsRow(QStringLiteral("12"), QStringLiteral("불고기"), QStringLiteral("1"),
                                                QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                                QStringLiteral("1"));
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{4, QStringLiteral("S000009")}, {5, QStringLiteral("남의가게")}}), {goods}));
        auto *tabs = w.cxPageControl1->findChild<QTabBar *>();
        QVERIFY(tabs);
        for (int page : {int(w.kAddrPage), int(w.kMenuPage)}) {
            QVERIFY(!w.cxPageControl1->isTabEnabled(page));
            // A real click on the tab, to see that the user cannot reach the page either, beyond
            // the tab reporting itself as disabled.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
            QVERIFY(w.cxPageControl1->currentIndex() != page);
        }
        QTest::mouseClick(w.CTL_GOODS->viewport(), Qt::LeftButton);
        QVERIFY(!FRM_ACP_MENU_POP || FRM_ACP_MENU_POP->isHidden());
        w.CBT_10009->click();
        // Fields 12 to 16 are the two addresses, the address detail and the coordinates. The
        // detail goes out without the blank it has on the form.
        QCOMPARE(sentVal(kModify).mid(12, 5), (QStringList{QStringLiteral("서울 중구 태평로1가"), QStringLiteral("태평로1가 31"),
                                                           QStringLiteral("101동202호"), QStringLiteral("37.5665"),
                                                           QStringLiteral("126.978")}));
        // With neither a renewal nor a goods line sent, the goods held by the server stay as they
        // are.
        QVERIFY(!setup->server.requestCodes().contains(kRenew));
        QVERIFY(!setup->server.requestCodes().contains(kLine));
        // Opened again on an own order, both pages are usable.
        open(w, orderLoaded(orderHeader()));
        QVERIFY(w.cxPageControl1->isTabEnabled(w.kAddrPage) && w.cxPageControl1->isTabEnabled(w.kMenuPage));
        // The picker is a global that would outlive this window, so it is freed before the next
        // test.
        proc_FreePopup(FRM_ACP_MENU_POP);
    }

    // Another user's store has no store record to derive the kind from: its
    // order keeps the kind and the delivery group it was loaded with.
    void anotherStoresKind_data()
    {
        // Kind, store and takeout mark are header columns 1, 4 and 13. The numbers in "fields" are
        // positions in the request, where the kind stands at 2 and 4, the group at 8 and the
        // delivery fee at 9.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("takeout");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("errand") << "1003" << "N" << QList<int>{2, 4, 6, 8, 9} << QStringList{"1003", "1003", "N", "D001", "3000"};
        // A takeout order pays no delivery fee and sends no address, so field 9 is "0" and field
        // 13 empty, while the kind and the group still come from the load.
        QTest::newRow("takeout") << "1002" << "Y" << QList<int>{2, 4, 6, 8, 9, 13}
                                 << QStringList{"1002", "1002", "Y", "D001", "0", ""};
        QTest::newRow("delivery") << "1001" << "N" << QList<int>{4, 6, 8} << QStringList{"1001", "N", "D001"};
    }
    void anotherStoresKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, takeout);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, values);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{1, kind}, {4, QStringLiteral("S000009")}, {13, takeout}})));
        QVERIFY(w.func_Ord_Modify());
        const QStringList sent = sentVal(kModify);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(sent.value(fields.at(i)), values.at(i));
    }

    // No reply to the load: the network text, and every group stays hidden.
    void loadWithoutReply()
    {
        // A complete reply whose connection is cut inside the frame, so the window has received
        // something but nothing it can use.
        FakeReply broken = orderLoaded(orderHeader());
        broken.fault = FakeReply::Fault::CloseMidFrame;
        TFRM_ACCEPT w;
        open(w, broken);
        QVERIFY(testing_support::messages().texts().contains(gLanText[43]));
        // No state group may appear, because its buttons would act on an order that was not read.
        for (QGroupBox *g : w.statusGroups())
            QVERIFY(!g->isVisibleTo(&w));
        QVERIFY(channel_testing::dailyLog().contains(QStringLiteral("CS01_13_V01 ERR[NO RESULT]")));
    }

    // The modification as sent, whole: a delivery order saved untouched sends
    // its stored lock seconds and cooking minutes.
    void modifyRequestUnchanged()
    {
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader(), {orderGoodsRow(QStringLiteral("12"), QStringLiteral("불고기"), QStringLiteral("1"),
                                           QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                           QStringLiteral("1"))}));
        w.CBT_10009->click();
        // Written with the ASCII bar for reading and split below. Field 11 is the stored cooking
        // minutes and field 29 the stored lock seconds, both 15, although the lock combo shows 20.
        const QString expected = QStringLiteral(
            "240506000123|abc|1001|1001|1001|1011|N||D001|3000|1|15|서울 중구 태평로1가|태평로1가 31|101동202호|"
            "37.5665|126.978|문 앞에|01012345678|38000|0|0|1|1001|41000|0|1|불고기|세종대로 110|15|서울|중구||N|3|"
            "|||||");
        QStringList want = expected.split(QLatin1Char('|'));
        want << QString(); // the fee explanation, then the closing separator
        // Compares fields 0 to 40, which are all that the text above spells out.
        QCOMPARE(sentVal(kModify).mid(0, 41), want.mid(0, 41));
        // The 41 fields plus the empty part behind the closing separator.
        QCOMPARE(sentVal(kModify).size(), 42);
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("수정했습니다.")});
        QVERIFY(!w.isVisible());
        // The completion has to be the last request: nothing may touch the order after it.
        QCOMPARE(setup->server.requestCodes().constLast(), kDone);
    }

    // Changed values as the request carries them.
    void modifyRequestChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("values");
        // Cooking 20 chosen 10 minutes after the base time (12:20): 20 + 10.
        QTest::newRow("cooking changed, ready N") << "cook" << QList<int>{11, 33} << QStringList{"30", "N"};
        // Ready after dispatch, its base 12:25: 20 + 5.
        QTest::newRow("cooking changed, ready Y") << "cookReady" << QList<int>{11, 33} << QStringList{"25", "Y"};
        QTest::newRow("lock changed") << "lock" << QList<int>{29} << QStringList{"60"};
        // The pick-up counts from now and not from the order time: 12:30 plus 30 minutes gives
        // 13:00. The fee becomes 0 and the address fields 12 to 16 and 28 go out empty, but the
        // delivery group in field 8 stays.
        QTest::newRow("takeout") << "takeout" << QList<int>{4, 6, 7, 9, 12, 13, 14, 15, 16, 26, 28, 8}
                                 << QStringList{"1002", "Y", "20240506130000", "0", "", "", "", "", "", "3", "",
                                                "D001"};
        // The summary names the first goods and counts the others, so three lines read as one name
        // and two more.
        QTest::newRow("three goods") << "goods" << QList<int>{27} << QStringList{"불고기외 2건"};
        // Choosing 20 minutes has no effect on an order opened from the past orders; the stored 15
        // goes out.
        QTest::newRow("past list keeps stored cooking") << "past" << QList<int>{11} << QStringList{"15"};
    }
    void modifyRequestChanges()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, values);
        // On an own store's order the group comes from the store record, so the record needs the
        // D001 that the takeout row expects.
        gStList[0].DVRY_TYPE_CD = QStringLiteral("D001");
        TFRM_ACCEPT w;
        QList<QStringList> goods{orderGoodsRow(QStringLiteral("12"), QStringLiteral("불고기"), QStringLiteral("1"),
                                          QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                          QStringLiteral("1"))};
        if (change == QLatin1String("goods"))
            for (const QString seq : {QStringLiteral("2"), QStringLiteral("3")})
                goods << orderGoodsRow(QStringLiteral("112"), QStringLiteral("피자"), QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"), seq);
        QMap<int, QString> head;
        if (change == QLatin1String("cookReady")) {
            // Column 60 is the mark for ready after dispatch and column 15 the base time. Now is
            // five minutes after 12:25, so the chosen 20 minutes go out as 25.
            head[60] = QStringLiteral("Y");
            head[15] = QStringLiteral("2024-05-06 12:25:00");
        }
        open(w, orderLoaded(orderHeader(head), goods), change == QLatin1String("past") ? QStringLiteral("2") : QStringLiteral("1"));
        if (change.startsWith(QLatin1String("cook")) || change == QLatin1String("past"))
            w.CCB_WAIT_TIME->setValue(QStringLiteral("20"));
        if (change == QLatin1String("lock"))
            w.CCB_LOCK_TIME->setValue(QStringLiteral("60"));
        if (change == QLatin1String("takeout")) {
            w.CRG_TAKEOUT->setChecked(true);
            w.CCB_TAKEOUT_TIME->setValue(QStringLiteral("30"));
        }
        QVERIFY(w.func_Ord_Modify());
        const QStringList sent = sentVal(kModify);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(sent.value(fields.at(i)), values.at(i));
    }

    // A takeout modification the server refuses leaves the address and the
    // coordinates as they were: shown on a takeout order as loaded, and back
    // on the window when a switched order returns to delivery.
    void refusedTakeoutKeepsAddress_data()
    {
        // The two ways an order can be takeout at the moment of the save: it came so, or the user
        // switched it on the window.
        QTest::addColumn<bool>("loadedTakeout");
        QTest::newRow("loaded as takeout") << true;
        QTest::newRow("switched to takeout") << false;
    }
    void refusedTakeoutKeepsAddress()
    {
        QFETCH(bool, loadedTakeout);
        TFRM_ACCEPT w;
        QMap<int, QString> head;
        if (loadedTakeout)
            head[13] = QStringLiteral("Y");
        open(w, orderLoaded(orderHeader(head)));
        QCOMPARE(w.CRG_TAKEOUT->isChecked(), loadedTakeout);
        // Together with the detail these are the fields a takeout request sends empty.
        const QList<QLineEdit *> edits{w.CTE_ADDR_NAME_OLD, w.CTE_ADDR_NAME_NEW, w.CTE_CU_MAP_X, w.CTE_CU_MAP_Y};
        auto shown = [&] {
            QStringList texts;
            for (QLineEdit *e : edits)
                texts << e->text();
            return texts << w.CM_ADDR_DETAIL->toPlainText();
        };
        const QStringList loaded = shown();
        // All five texts have to be filled at the start. If one were empty, finding it empty after
        // the save would prove nothing.
        QVERIFY(!loaded.contains(QString()));
        if (!loadedTakeout) {
            w.CRG_TAKEOUT->setChecked(true);
            w.CCB_TAKEOUT_TIME->setValue(QStringLiteral("30"));
        }
        // Set after the window is open, so that just the modification is refused.
        setup->server.setReply(kModify, outAnswer(QStringLiteral("0"), QStringLiteral("거부")));
        QVERIFY(!w.func_Ord_Modify());
        // Shows that the request did go out, as takeout and without an address, so the texts
        // compared at the end survived an actual send.
        QCOMPARE(sentVal(kModify).value(4), QStringLiteral("1002"));
        QCOMPARE(sentVal(kModify).value(12), QString());
        if (!loadedTakeout)
            w.CRB_ORD->setChecked(true);
        QCOMPARE(shown(), loaded);
    }

    // Cooking time shortened below the loaded item while the group adds a delay: refused.
    void cookingFloor()
    {
        // The group with the delay is D001, the one the loaded order belongs to. Its delay of 10
        // minutes applies because the flag is "Y".
        gDvryGrpInfo.resize(1);
        gDvryGrpInfo[0].DVRY_TYPE_CD = QStringLiteral("D001");
        gDvryGrpInfo[0].DELAY_TIME = 10;
        gDvryGrpInfo[0].ADD_DELAY_TIME_YN = QStringLiteral("Y");
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader()));
        // Below the loaded item of 15. The limit in the message is that loaded item, not the
        // group's delay of 10.
        w.CCB_WAIT_TIME->setValue(QStringLiteral("5"));
        QVERIFY(!w.func_Ord_Modify());
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{QStringLiteral("준비시간을 15분 미만으로 줄일수 없습니다.")});
        // The refused choice is taken back on the window, so a second press would not be refused
        // for the same reason.
        QCOMPARE(w.CCB_WAIT_TIME->value(), QStringLiteral("15"));
        QVERIFY(!setup->server.requestCodes().contains(kModify));
    }

    // Goods sent again only after a change; a refused renewal keeps the tab;
    // the completion follows any read reply.
    void goodsResend_data()
    {
        // Each row gives the answer codes of the three requests, whether the save counts as done
        // and the exact sequence of requests expected.
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("renewCode");
        QTest::addColumn<QString>("saveCode");
        QTest::addColumn<QString>("lineCode");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("unchanged") << false << "1" << "1" << "1" << true << QStringList{kModify, kDone};
        QTest::newRow("changed") << true << "1" << "1" << "1" << true
                                 << QStringList{kModify, kRenew, kLine, kLine, kDone};
        // Once the renewal is refused no goods lines are sent, yet the completion still follows.
        QTest::newRow("renewal refused") << true << "0" << "1" << "1" << false << QStringList{kModify, kRenew, kDone};
        // A refused modification stops the goods altogether, even though they were changed.
        QTest::newRow("save refused") << true << "1" << "0" << "1" << false << QStringList{kModify, kDone};
        // A refused first line does not stop the second, so the user learns about all the lines
        // not taken in one go.
        QTest::newRow("line refused") << true << "1" << "1" << "0" << false
                                      << QStringList{kModify, kRenew, kLine, kLine, kDone};
    }
    void goodsResend()
    {
        QFETCH(bool, changed);
        QFETCH(QString, renewCode);
        QFETCH(QString, saveCode);
        QFETCH(QString, lineCode);
        QFETCH(bool, saved);
        QFETCH(QStringList, codes);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader(),
                       {orderGoodsRow(QStringLiteral("12"), QStringLiteral("치킨"), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("1")),
                        orderGoodsRow(QStringLiteral("112"), QStringLiteral("피자"), QStringLiteral("1"), QStringLiteral("1"),
                                 QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("2"))}));
        setup->server.setReply(kModify, outAnswer(saveCode, QStringLiteral("거부")));
        setup->server.setReply(kRenew, outAnswer(renewCode, QStringLiteral("갱신불가")));
        const QString line = QStringLiteral(R"({"OUT_CODE":"%1","OUT_MSG":"","OUT_VAL":"1"})");
        setup->server.setReply(kLine, reply(line.arg(lineCode)));
        // Leaves the goods marked as changed without editing a line, so the two loaded lines are
        // what is sent.
        if (changed)
            w.proc_Charge();
        // Opening the window has sent requests of its own; counting from here leaves them out of
        // the sequence.
        const qsizetype before = setup->server.requestCodes().size();
        w.CBT_10009->click();
        QCOMPARE(setup->server.requestCodes().mid(before), codes);
        QCOMPARE(w.isVisible(), !saved);
        // Just the first message is compared: the shared failure text with the server's reason on
        // the line below it.
        if (renewCode != QLatin1String("1"))
            QCOMPARE(testing_support::messages().texts().value(0), gLanText[0] + QStringLiteral("\n갱신불가"));
        if (saveCode != QLatin1String("1"))
            QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[0] + QStringLiteral("\n거부")});
        if (changed && saved)
            QCOMPARE(sentVal(kRenew), (QStringList{QStringLiteral("240506000123"), QStringLiteral("abc"), QString()}));
        if (lineCode != QLatin1String("1")) {
            // The modification stands; the lines not taken are named, and the
            // next press renews the goods and sends every line again.
            QCOMPARE(testing_support::messages().texts().constLast(),
                     QStringLiteral("수정은 저장되었으나 저장되지 않은 상품이 있습니다.\r\n치킨\r\n피자"));
            setup->server.setReply(kLine, reply(line.arg(QStringLiteral("1"))));
            // A click on a disabled button does nothing, so the test waits until the save has
            // released it.
            QTRY_VERIFY(w.CBT_10009->isEnabled());
            const qsizetype second = setup->server.requestCodes().size();
            w.CBT_10009->click();
            // The renewal is repeated before the lines, so a line the server had already taken is
            // sent again too.
            QCOMPARE(setup->server.requestCodes().mid(second), (QStringList{kModify, kRenew, kLine, kLine, kDone}));
            QVERIFY(!w.isVisible());
        }
    }

    // The modification is saved, and what follows it loses its reply after
    // it went out: the goods renewal (the server may have removed the order's
    // goods), a goods line (it may be saved), the completion. Told as unknown
    // in a box that stays, never as "not saved"; the board reads the orders
    // again; the tab stays, and the next press sends the goods whole again.
    void lostFollowUpIsToldUnknown_data()
    {
        // Combines each of the three follow-up requests with the ways a reply can be lost after
        // sending; the row carries them as action and fault.
        channel_testing::addLostAfterSendRows({"상품 갱신", "상품", "완료"});
    }
    void lostFollowUpIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        // A reply that does not come would hold the row for the full read timeout, so it is capped
        // at one second.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader(),
                            {orderGoodsRow(QStringLiteral("12"), QStringLiteral("치킨"), QStringLiteral("1"),
                                           QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                           QStringLiteral("1")),
                             orderGoodsRow(QStringLiteral("112"), QStringLiteral("피자"), QStringLiteral("1"),
                                           QStringLiteral("1"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                           QStringLiteral("2"))}));
        // The global FRM_ORD has to point at a board, or there would be nothing to read the orders
        // again. The hook is declared after the board and so ends before it, which keeps the
        // pointer from outliving the object.
        std::unique_ptr<TFRM_ORD> board(new TFRM_ORD);
        const testing_support::ScopedHook boardShown(FRM_ORD, board.get());
        const QString lineOk = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":"","OUT_VAL":"1"})");
        setup->server.setReply(kLine, reply(lineOk));
        QString told;
        QStringList codes{kModify, kRenew, kLine, kLine, kDone};
        if (action == QStringLiteral("상품 갱신")) {
            setup->server.setReply(kRenew, channel_testing::lostReply(fault));
            told = QStringLiteral("수정은 저장되었으나 상품 갱신 결과를 확인하지 못했습니다. 주문의 상품이 저장되지 "
                                  "않았을 수 있으니 수정을 눌러 다시 시도하세요.");
            // With the renewal's result unknown no lines are sent, but the completion is, just as
            // after a refused renewal.
            codes = QStringList{kModify, kRenew, kDone};
        } else if (action == QStringLiteral("상품")) {
            // The queued reply serves the first line and the set one the second. That way 치킨 is
            // known to be saved and just 피자 is named as unknown.
            setup->server.queueReply(kLine, reply(lineOk));
            setup->server.setReply(kLine, channel_testing::lostReply(fault));
            told = func_UnknownGoodsText(QStringLiteral("수정은 저장되었으나"), {QStringLiteral("피자")});
            // The expected text comes from the same function the window uses, so its wording is
            // checked here on its own.
            QVERIFY(told.contains(QStringLiteral("저장 결과를 확인하지 못한 상품이 있습니다.")));
        } else {
            setup->server.setReply(kDone, channel_testing::lostReply(fault));
            told = QStringLiteral("수정은 저장되었으나 저장 완료 처리 결과를 확인하지 못했습니다. 주문현황에서 주문을 "
                                  "열어 확인한 뒤 수정을 눌러 다시 시도하세요.");
        }
        w.proc_Charge();
        testing_support::messages().clear();
        const qsizetype before = setup->server.requestCodes().size();
        w.CBT_10009->click();
        // The board's own requests fall in between, so the filter keeps just the four kinds that
        // belong to a save.
        QCOMPARE(setup->server.requestCodes().mid(before).filter(QRegularExpression("^CS01_(22|23|06|19)")), codes);
        QCOMPARE(testing_support::messages().texts(), QStringList{told});
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
        // Zero means the box does not close by itself, so the user cannot miss it.
        QCOMPARE(testing_support::messages().shown.constLast().autoCloseMs, 0);
        // The board reads its orders exactly once for the press, even though several requests
        // belong to the save.
        QCOMPARE(setup->server.requestCodes().mid(before).count(QStringLiteral("CS01_01_V05")), 1);
        QVERIFY(w.isVisible());

        // The next press, the server answering: the goods go whole again.
        setup->server.setReply(kRenew, outAnswer(QStringLiteral("1")));
        setup->server.setReply(kLine, reply(lineOk));
        setup->server.setReply(kDone, outAnswer(QStringLiteral("1")));
        testing_support::messages().clear();
        QTRY_VERIFY(w.CBT_10009->isEnabled());
        const qsizetype second = setup->server.requestCodes().size();
        w.CBT_10009->click();
        // All goods are sent again whichever request was lost, also when both lines had been taken
        // and just the completion was unknown.
        QCOMPARE(setup->server.requestCodes().mid(second).filter(QRegularExpression("^CS01_(22|23|06|19)")),
                 (QStringList{kModify, kRenew, kLine, kLine, kDone}));
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("수정했습니다.")});
        QVERIFY(!w.isVisible());
    }

    // The modify window, a new-order tab and the quick window show the states
    // of the history and of the past orders by name.
    void stateNamesShown_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("quick");
        QTest::newRow("modify window") << true << false;
        QTest::newRow("new-order tab") << false << false;
        QTest::newRow("quick window") << false << true;
    }
    void stateNamesShown()
    {
        QFETCH(bool, modify);
        QFETCH(bool, quick);
        setup->server.setReply(QStringLiteral("CS01_16_V01"),
                               orderPage(channel_testing::replyPage(
                                   QStringLiteral("1"), QString(),
                                   channel_testing::columnObjectRows({{QStringLiteral("2024-05-06 12:20:05"),
                                                                       QStringLiteral("1001"), QStringLiteral("kim"),
                                                                       QStringLiteral("3"), QStringLiteral("접수"),
                                                                       QString(), QString()}}))));
        // The quick window derives from the intake form, so one pointer can serve all three kinds
        // of window.
        std::unique_ptr<TFRM_ACCEPT> window(quick ? new TFRM_ACCEPT_QUICK : new TFRM_ACCEPT);
        TFRM_ACCEPT &w = *window;
        // The quick window needs its own build step before anything on it is used; the other two
        // go without it.
        if (quick)
            w.proc_Build();
        if (modify) {
            open(w, orderLoaded(orderHeader()));
            QCOMPARE(w.CTV_ORD_HIST->gridModel()->displayText(0, 1), QStringLiteral("접수"));
        } else {
            w.CTE_ST_NO->setText(QStringLiteral("S000001"));
            w.proc_Init();
        }
        // A past order is put in by hand with the bare code. The model keeps the code and turns it
        // into the name just for display, which is why displayText is read and not value.
        GridModel *past = w.CTV_CU_ORD->gridModel();
        const int r = past->appendRecord();
        past->setValue(r, 2, QStringLiteral("2001"));
        QCOMPARE(past->displayText(r, 2), QStringLiteral("요청"));
    }

    // An action on the order whose reply is lost after it went out may have
    // been made: it is told as unknown in a box that stays, never as failed.
    // The board reads the orders again; a state action reads the order into
    // the window again (its state and that state's buttons), and a
    // modification keeps what was typed and is sent again only on purpose.
    void lostActionIsToldUnknownAndReadAgain_data()
    {
        // Runs six actions against each kind of lost reply. The names are also the keys of the
        // table in the test, so a new one has to be added in both places.
        channel_testing::addLostAfterSendRows({"수정", "출발", "취소", "즉시배차", "취소건신규접수", "정산취소"});
    }
    void lostActionIsToldUnknownAndReadAgain()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        // Turns automatic closing of message boxes on, with 1.5 seconds. Without it the check that
        // this box has no closing time would pass for an ordinary message too.
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        struct Act
        {
            // The request the action sends, the state the order is opened in, the state the server
            // holds afterwards, and the name the message uses for the action.
            QString req, state, made, what;
        };
        const QString kStatus = QStringLiteral("CS01_11_V02");
        // Departure and cancel send the same request and differ just in the state they lead to.
        // The last two act on a cancelled order and leave its state as it was.
        const QMap<QString, Act> acts{
            {"수정", {kModify, "1001", "1001", "주문 수정"}},
            {"출발", {kStatus, "2001", "3003", "주문 상태 변경"}},
            {"취소", {kStatus, "2001", "4002", "주문 상태 변경"}},
            {"즉시배차", {QStringLiteral("CS01_18_V02"), "2001", "3001", "배차"}},
            {"취소건신규접수", {QStringLiteral("CS01_30_V01"), "4002", "4002", "취소건 신규접수"}},
            {"정산취소", {QStringLiteral("CS01_27_V01"), "4002", "4002", "정산취소"}},
        };
        const Act act = acts.value(action);
        // One rider in the list, so the assignment row has a record to put the focus on.
        setup->server.setReply(QStringLiteral("CS01_17_V01"),
                               orderPage(channel_testing::replyPage(
                                   QStringLiteral("1"), QString(), {},
                                   channel_testing::columnObjectRows({{"W1", "E1", QStringLiteral("김배송"), "0",
                                                                      "01030000001", QStringLiteral("행복치킨"), "900",
                                                                      "37.5", "127.0"}}))));
        TFRM_ACCEPT w;
        // Column 69 marks the order as settled; without it the settlement cancel would be disabled
        // in state 4002 and its row could not press it.
        open(w, orderLoaded(orderHeader({{2, act.state}, {69, QStringLiteral("A")}})));
        // The board, which reads the orders again.
        std::unique_ptr<TFRM_ORD> board(new TFRM_ORD);
        const testing_support::ScopedHook boardShown(FRM_ORD, board.get());
        // What the server holds once the action was lost: the change made.
        setup->server.setReply(kLoad, orderLoaded(orderHeader({{2, act.made}})));
        // Both replies change after the window is open: the first load still shows the old state,
        // and a later one shows the action as done.
        setup->server.setReply(act.req, channel_testing::lostReply(fault));
        w.CM_ETC->setPlainText(QStringLiteral("벨 누르지 마세요"));
        const auto press = [&] {
            if (action == QStringLiteral("수정")) {
                w.CBT_10009->click();
            } else if (action == QStringLiteral("출발")) {
                w.CBT_23003->click();
            } else if (action == QStringLiteral("취소")) {
                // The button opens the menu of reasons. The menu is hidden again and a reason with
                // its tag handed over directly, so the test does not depend on an open popup.
                w.CBT_24002->click();
                w.PPM_CANCEL->hide();
                QAction reason;
                proc_SetMenuItemTag(&reason, 7);
                w.proc_ppm_Click(&reason);
            } else if (action == QStringLiteral("즉시배차")) {
                // The click handler gets just a column, so the rider has to be chosen by focusing
                // the record first.
                QVERIFY(w.CTV_DVRY->setFocusedRecord(0));
                w.CTV_DVRYCellClick(8);
            } else if (action == QStringLiteral("취소건신규접수")) {
                w.CBT_71001->click();
            } else {
                w.CBT_AJ_CANCEL->click();
            }
        };
        testing_support::messages().clear();
        const qsizetype loads = setup->server.requestCodes().count(kLoad);
        press();
        // A lost request is not repeated automatically, since the server may already have carried
        // it out.
        QCOMPARE(setup->server.requestCodes().count(act.req), 1);
        QCOMPARE(testing_support::messages().texts().constLast(),
                 act.what + QStringLiteral(" 결과를 확인하지 못했습니다. ")
                     + (action == QStringLiteral("수정") ? QStringLiteral("주문현황에서 확인한 뒤")
                                                       : QStringLiteral("주문현황에서 주문 상태를 확인한 뒤"))
                     + QStringLiteral(" 다시 시도하세요."));
        QCOMPARE(testing_support::messages().shown.constLast().autoCloseMs, 0);
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS01_01_V05")), 1);
        QVERIFY(w.isVisible());
        // A modification is the one action that does not read the order again, because that would
        // wipe what the user typed.
        if (action == QStringLiteral("수정")) {
            // What was typed stays; pressed again, it asks before it sends.
            QCOMPARE(setup->server.requestCodes().count(kLoad), loads);
            QCOMPARE(w.CM_ETC->toPlainText(), QStringLiteral("벨 누르지 마세요"));
            testing_support::messages().clear();
            // Answer 2 declines the question. The request count checked below stays at 1, so
            // nothing was sent a second time.
            testing_support::messages().answers.enqueue(2);
            QTRY_VERIFY(w.CBT_10009->isEnabled());
            w.CBT_10009->click();
            QCOMPARE(testing_support::messages().texts(),
                     QStringList{QStringLiteral("앞서 보낸 이 주문의 수정 결과를 확인하지 못했습니다.\r\n"
                                                "주문현황에서 주문을 확인하셨고, 다시 수정 하시겠습니까?")});
            QCOMPARE(setup->server.requestCodes().count(act.req), 1);
        } else {
            // The order as the server holds it: its state, and no settlement to cancel again.
            QCOMPARE(setup->server.requestCodes().count(kLoad), loads + 1);
            // The state comes from the second load, not from a guess at what the action would have
            // done.
            QCOMPARE(w.GS_ST_CD, act.made);
            // The order read again carries no settled mark, which turns this button off in state
            // 4002, as in the "4002 not settled" row.
            if (act.made == QLatin1String("4002"))
                QVERIFY(!w.CBT_AJ_CANCEL->isEnabled());
            // The actions that change the state all start from 2001, so that state's buttons have
            // to be gone.
            if (act.made != act.state)
                QVERIFY(!w.CGB_ST2001->isVisibleTo(&w));
            if (action == QStringLiteral("취소건신규접수")) {
                // The cancelled order reads as it was: one more new order is asked for first.
                testing_support::messages().clear();
                // Declined again with 2. Accepting would send a second new order, which is what
                // the question warns about.
                testing_support::messages().answers.enqueue(2);
                QTRY_VERIFY(w.CBT_71001->isEnabled());
                w.CBT_71001->click();
                QCOMPARE(testing_support::messages().texts(),
                         QStringList{QStringLiteral("앞서 보낸 이 주문의 신규접수 결과를 확인하지 못했습니다.\r\n"
                                                    "주문현황에 새 주문이 있으면 다시 접수할 때 주문이 두 건이 "
                                                    "됩니다.\r\n주문현황을 확인하셨고, 다시 접수 하시겠습니까?")});
                QCOMPARE(setup->server.requestCodes().count(act.req), 1);
            }
        }
    }

    // An order the window cannot read again after a lost action is not
    // left on screen with the state it showed before: the window closes.
    void lostActionUnreadOrderCloses()
    {
        TFRM_ACCEPT w;
        open(w, orderLoaded(orderHeader({{2, QStringLiteral("2001")}})));
        std::unique_ptr<TFRM_ORD> board(new TFRM_ORD);
        const testing_support::ScopedHook boardShown(FRM_ORD, board.get());
        // Set after the window has opened, so the first load succeeds and the one that follows the
        // lost action is cut off.
        FakeReply unread = orderLoaded(orderHeader());
        unread.fault = FakeReply::Fault::CloseMidFrame;
        setup->server.setReply(kLoad, unread);
        setup->server.setReply(QStringLiteral("CS01_11_V02"), channel_testing::lostReply(QStringLiteral("reset")));
        w.CBT_23003->click();
        QVERIFY(!w.isVisible());
        // The window closes, but the message still tells the user to look at the order on the
        // board, since the change may have been made.
        QCOMPARE(testing_support::messages().texts().constLast(),
                 QStringLiteral("주문 상태 변경 결과를 확인하지 못했습니다. 주문현황에서 주문 상태를 확인한 뒤 다시 시도하세요."));
    }

    // History rows and the discount breakdown.
    void historyAndDiscount()
    {
        setup->server.setReply(
            QStringLiteral("CS01_16_V01"),
            orderPage(channel_testing::replyPage(
                QStringLiteral("1"), QString(),
                channel_testing::columnObjectRows(
                    {{QStringLiteral("2024-05-06 12:20:05"), QStringLiteral("1001"), QStringLiteral("kim"),
                      QStringLiteral("3"), QStringLiteral("접수"), QStringLiteral("01055556666"), QStringLiteral("x")},
                     {QStringLiteral("2024-05-06 12:25:00"), QStringLiteral("5001"), QStringLiteral("lee"),
                      QStringLiteral("2"), QStringLiteral("메모"), QString(), QStringLiteral("W7")}}))));
        setup->server.setReply(
            QStringLiteral("CS01_15_V01"),
            orderPage(channel_testing::replyPage(
                QStringLiteral("1"), QString(),
                channel_testing::columnObjectRows({{QStringLiteral("쿠폰"), QStringLiteral("1000")},
                                                   {QStringLiteral("포인트"), QStringLiteral("500")}}))));
        TFRM_ACCEPT w;
        // The discount in the header, 1500, is the sum of the two parts in the breakdown, 1000 and
        // 500.
        open(w, orderLoaded(orderHeader({{33, QStringLiteral("1500")}})));
        const GridModel *h = w.CTV_ORD_HIST->gridModel();
        QCOMPARE(h->recordCount(), 2);
        // The history shows just the time of day out of the full date and time.
        QCOMPARE(h->value(0, QStringLiteral("CTV_ORD_HISTColumn1")).toString(), QStringLiteral("12:20:05"));
        QCOMPARE(h->value(0, QStringLiteral("CTV_ORD_HISTColumn3")).toString(), QStringLiteral("kim"));
        // The 5001 row shows the value of its last column instead of the user lee, while the 1001
        // row keeps its user kim although its last column is filled as well.
        QCOMPARE(h->value(1, QStringLiteral("CTV_ORD_HISTColumn3")).toString(), QStringLiteral("W7"));
        // The number arrives as bare digits and is shown with hyphens.
        QCOMPARE(h->value(0, QStringLiteral("CTV_ORD_HISTColumn7")).toString(), QStringLiteral("010-5555-6666"));
        QCOMPARE(w.CCR_DOWN_AMT->toolTip(), QStringLiteral("쿠폰 : 1000\n\r포인트 : 500"));
        // The caption carries the same breakdown as the amount, so pointing at either one shows
        // it.
        QCOMPARE(w.cxLabel12->toolTip(), w.CCR_DOWN_AMT->toolTip());
    }
};

QORVORT_TEST(TestOrderModify)
#include "tst_ordermodify.moc"
