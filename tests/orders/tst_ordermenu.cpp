/*
 * Checks the order board's popup menu from the row it opens on to the request it sends and the
 * boxes it shows. A test puts an order record into the live or the completed grid, has
 * func_GetOrderPopupSet or func_GetOrderPopupSet_Comp take the focused row into the board's FPOP_
 * fields and set which items show, then triggers an item and reads the VAL the fake server
 * received. OrderMenuFixture keeps the server and the board, and its start and stop set up and
 * reset the program-wide user, store and code lists for both test classes. Replies are set and
 * answers queued before the action that uses them. The second class repeats the keyboard and mouse
 * paths with real input.
 */
#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <memory>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/uLanSet.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderRequests.h"
#include "orders/OrderRow.h"
#include "orders/SEND_MSGU.h"
#include "OrderActionKit.h"
#include "OrderFixture.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace order_action_testing;
using channel_testing::dailyLogLines;

namespace {

using Row = QMap<int, QString>;

// An order record in a grid, focused; the fields not given are those of a
// delivery order of store S0001 without rider.
int addOrder(GridView *grid, const Row &set)
{
    // STATUS_CD is left out on purpose of the defaults: the state decides the items, so the caller
    // gives it. Store S0001 is the one start puts into gslStCode, and delivery type D1 is the one
    // the visibility test gives the user as managed.
    Row values{{OrdCol::ORD_NO, QStringLiteral("261212000001")}, {OrdCol::TAKEOUT_YN, QStringLiteral("N")},
               {OrdCol::ORD_ST_CODE, QStringLiteral("S0001")}, {OrdCol::BR_CODE, QStringLiteral("B000001")},
               {OrdCol::ORD_HD_CODE, QStringLiteral("H0001")}, {OrdCol::DRVY_TYPE_CD, QStringLiteral("D1")},
               {OrdCol::ORD_PATH_CD, QStringLiteral("1001")}};
    // The caller's fields win over the defaults: a test that passes ORD_NO "B2" reads "B2" back
    // from FPOP_ORDER_NO.
    const int r = order_testing::addOrderRecord(grid, values, set);
    // The menu is prepared from the focused row, so a test that adds several orders has the last
    // one under the menu until it focuses another.
    grid->setFocusedRecord(r);
    return r;
}

// The items of the menu that show, by name, leaving out the heading and the
// store messages, which always show.
QStringList shownItems(QMenu *menu)
{
    // Reads each action's own visible flag, which holds whether or not the menu is open, so the
    // tests can compare items without showing the menu.
    QStringList out;
    for (QAction *a : menu->actions()) {
        // A submenu stands among the actions as its menu action, and the name is on the QMenu, so
        // it is taken from there. That is how "NStatusCancel" and "NEtcDvryMsg" get into the
        // lists.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (a->isVisible() && !a->isSeparator() && name != QLatin1String("NStatusTitle")
            && name != QLatin1String("NEtcStMsg"))
            out << name;
    }
    return out;
}

// Finds an item by its exact caption, spaces included, and returns the first match or null. It
// doesn't go down into submenus, so a caller looks up the submenu first and passes that.
QAction *itemNamed(QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

// The order menu of the board: which items an order offers, the state
// changes and the re-acceptance it sends, and the messages about the order.
// The board and the fake server of the menu's tests.
class OrderMenuFixture : public QObject
{
protected:
    // Null until start has run and again after stop, so a stop without a start deletes nothing.
    channel_testing::ServiceSetup *m_setup = nullptr;
    // Made at the first call of board(), which lets a test change the user or the server's replies
    // before the board's constructor runs.
    std::unique_ptr<TFRM_ORD> m_board;

    TFRM_ORD *board()
    {
        // Later calls return the same board, so records and FPOP_ fields build up within one test.
        // stop drops it, and the next test starts with an empty one.
        if (!m_board)
            m_board = std::make_unique<TFRM_ORD>();
        return m_board.get();
    }
    void start()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        // User type "5000" is what most expected VALs show as their third field, "5". Tests of
        // other kinds overwrite USER_TYPE_CD after this.
        setUser(QStringLiteral("5000"));
        // The one store that counts as the user's own. An order or rider of S0002 or S0009 is
        // therefore another store's in these tests.
        gslStCode = QStringList{QStringLiteral("S0001")};
        // An empty page as the standing answer to the order list request: a change that succeeds
        // makes the board read its orders again, and that reading needs a reply.
        order_testing::reply(m_setup->server, {order_testing::page({}, QStringLiteral("1"))});
        // Whatever connecting has shown is dropped, since many tests compare the whole list of
        // messages.
        testing_support::messages().clear();
    }
    void stop()
    {
        // Takes back the note a lost re-acceptance can leave on the default order number. The
        // tests share that number, so the note would otherwise reach the next one and change what
        // its re-acceptance asks.
        proc_NoteReaccept(QStringLiteral("261212000001"), false);
        // The board goes before the service, so nothing of the board is alive when its connection
        // ends.
        m_board.reset();
        delete m_setup;
        m_setup = nullptr;
        // These lists belong to the program, not to the board, so dropping the board doesn't clear
        // them; a user kind or path code would carry over into the next test.
        gUserInfo = TUSER_INFO();
        gslStCode.clear();
        gComCodeList.clear();
        testing_support::deleteForms();
    }
};

// Input is made here inside Qt, by sent events and triggered actions. The helpers stand outside
// the slots section so that Qt Test doesn't take them for tests.
class TestOrderMenu : public OrderMenuFixture
{
    Q_OBJECT

    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, QStringLiteral("VAL")); }
    // Counts the order list requests the server has received since start. A test that loads the
    // board first must count that reading too.
    int refreshes() const { return int(sent(order_testing::kReq).size()); }
    // The board's order in "3001" under the menu, ready for a state item.
    void prepareAssigned()
    {
        // "3001" is the old state that appears as the fourth field of the expected VALs. The
        // QVERIFY returns from this helper alone, so a caller that can't go on after a failure
        // asks currentTestFailed.
        addOrder(board()->CTV_MAIN, {{OrdCol::STATUS_CD, QStringLiteral("3001")}});
        QVERIFY(board()->func_GetOrderPopupSet());
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // ---- which items an order offers ----

    void visibility_data()
    {
        // "completed" picks the grid, "kind" is the user type, "managed" says whether the user's
        // branch runs the order's delivery type, "result" is what preparing the menu returns, and
        // "items" is what shownItems then lists in menu order.
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("managed");
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("items");
        // Puts the state into a row of other fields. It is written last, so it wins over a state
        // already in the row.
        const auto st = [](const char *state, Row more = {}) {
            more[OrdCol::STATUS_CD] = QString::fromLatin1(state);
            return more;
        };
        // Building blocks for the rows: the same rider W1 with the order at S0001, which is in
        // gslStCode, and at S0009, which isn't. The "other state" rows below differ in just this.
        const Row takeout{{OrdCol::TAKEOUT_YN, QStringLiteral("Y")}};
        const Row riderOwnStore{{OrdCol::CTH_WK_CODE, QStringLiteral("W1")}};
        const Row riderOtherStore{{OrdCol::CTH_WK_CODE, QStringLiteral("W1")}, {OrdCol::ORD_ST_CODE, QStringLiteral("S0009")}};
        // Lays b over a; where both have a column, b's value stays.
        auto with = [](Row a, const Row &b) {
            for (auto it = b.cbegin(); it != b.cend(); ++it)
                a[it.key()] = it.value();
            return a;
        };
        // Compare with the next row: the same order and user, but with the managed delivery type
        // the dispatch heading and "NEtcDvry" are added.
        QTest::newRow("live 1001 delivery") << false << "5000" << false << st("1001") << true
                                            << QStringList{"NStatusReady", "NStatusWait", "NStatusComplete", "NStatusCancel"};
        QTest::newRow("live 1001 delivery, managed group")
            << false << "5000" << true << st("1001") << true
            << QStringList{"NStatusReady", "NStatusWait", "NStatusComplete", "NStatusCancel", "NEtcTitle", "NEtcDvry"};
        // Takeout has nothing to deliver, so the managed type adds no dispatch item here, and the
        // ready and wait changes go as well.
        QTest::newRow("live 1001 takeout, managed group")
            << false << "5000" << true << st("1001", takeout) << true << QStringList{"NStatusComplete", "NStatusCancel"};
        // The same takeout order on the completed grid keeps the ready and wait changes: the
        // narrowing for takeout seen in the row above is the live grid's.
        QTest::newRow("completed 1001 takeout") << true << "5000" << false << st("1001", takeout) << true
                                                << QStringList{"NStatusReady", "NStatusWait", "NStatusComplete", "NStatusCancel"};
        // A user of kind 1 is offered "NEtcDvry" without the managed type, unlike the "5000" user
        // of the first row.
        QTest::newRow("live 2001 delivery, kind 1")
            << false << "1000" << false << st("2001") << true
            << QStringList{"NStatusStart", "NStatusWait", "NStatusComplete", "NEtcTitle", "NEtcDvry"};
        QTest::newRow("live 2002 takeout") << false << "5000" << false << st("2002", takeout) << true
                                           << QStringList{"NStatusWait", "NStatusComplete", "NStatusCancel"};
        QTest::newRow("completed 2001 takeout") << true << "7000" << false << st("2001", takeout) << true
                                                << QStringList{"NStatusStart", "NStatusWait", "NStatusComplete", "NStatusCancel"};
        // With a rider already dispatched, the offer changes from "NEtcDvry" to "NEtcDvryAnother",
        // and the messages to the rider appear.
        QTest::newRow("live 3001 delivery, kind 1")
            << false << "1000" << false << st("3001") << true
            << QStringList{"NStatusStart", "NStatusCancelDvryReady", "NStatusComplete", "NStatusCancel", "NEtcTitle",
                           "NEtcDvryAnother", "NEtcDvryMsg"};
        // "NEtcDvryRSTR" needs both a rider code and an order of an own store. The order of the
        // row above has no rider code, so it isn't listed there.
        QTest::newRow("live 3001 takeout, kind 1, rider of an own store")
            << false << "1000" << false << st("3001", with(takeout, riderOwnStore)) << true
            << QStringList{"NStatusComplete", "NStatusCancel", "NEtcTitle", "NEtcDvryRSTR"};
        QTest::newRow("completed 3001 takeout, kind 1")
            << true << "1000" << false << st("3001", takeout) << true
            << QStringList{"NStatusStart", "NStatusComplete", "NStatusCancel", "NEtcTitle", "NEtcDvryAnother", "NEtcDvryMsg"};
        // The heading "NEtcTitle" can show with no listed item below it; the store messages that
        // stand under it are left out by shownItems.
        QTest::newRow("live 3001 takeout, kind 5")
            << false << "5000" << false << st("3001", takeout) << true
            << QStringList{"NStatusCancelDvryReady", "NStatusComplete", "NStatusCancel", "NEtcTitle"};
        QTest::newRow("live 3003 delivery, kind 1")
            << false << "1000" << false << st("3003") << true
            << QStringList{"NStatusStartCancel", "NStatusComplete", "NEtcTitle", "NEtcDvryAnother", "NEtcDvryMsg"};
        QTest::newRow("completed 3003 takeout, kind 7")
            << true << "7000" << false << st("3003", takeout) << true
            << QStringList{"NStatusStartCancel", "NStatusComplete", "NStatusCancel", "NEtcTitle", "NEtcDvryAnother",
                           "NEtcDvryMsg"};
        QTest::newRow("live 4001 takeout") << false << "5000" << false << st("4001", takeout) << true
                                           << QStringList{"NStatusCancel", "NEtcTitle"};
        QTest::newRow("completed 4001 delivery, kind 1") << true << "1000" << false << st("4001") << true
                                                         << QStringList{"NEtcTitle", "NEtcDvryMsg"};
        // An empty list with a true result: the menu still opens, because the heading and the
        // store messages, which shownItems leaves out, are there.
        QTest::newRow("live 4002") << false << "5000" << false << st("4002") << true << QStringList{};
        QTest::newRow("completed 4002") << true << "5000" << false << st("4002") << true << QStringList{"NStatusReOrder"};
        // The end date alone turns the result of the row above to false, so this cancelled order
        // opens no menu. rightClick and menuByKeyboard use the same kind of order for their
        // "offers nothing" case.
        QTest::newRow("live 4002 ended") << false << "5000" << false
                                         << st("4002", {{OrdCol::END_DATE2, QStringLiteral("2026-12-12 11:00:00")}})
                                         << false << QStringList{};
        // Result and items are separate facts: "NStatusReOrder" is marked visible here, yet the
        // false result keeps the menu shut.
        QTest::newRow("completed 4002 ended") << true << "5000" << false
                                              << st("4002", {{OrdCol::END_DATE2, QStringLiteral("2026-12-12 11:00:00")}})
                                              << false << QStringList{"NStatusReOrder"};
        // A waiting order offers its release and the cancelling, nothing else; the row below
        // expects the same of "1007".
        QTest::newRow("live 1002, kind 7") << false << "7000" << false << st("1002") << true
                                           << QStringList{"NStatusWaitFree", "NStatusCancel"};
        QTest::newRow("1007, kind 1") << false << "1000" << false << st("1007") << true
                                      << QStringList{"NStatusWaitFree", "NStatusCancel"};
        // A state with no changes of its own still gives a true result when the rider item is
        // offered. In the next row the order is of another store, the item drops out and the
        // result becomes false.
        QTest::newRow("other state, rider of an own store")
            << false << "5000" << false << st("4003", riderOwnStore) << true << QStringList{"NEtcTitle", "NEtcDvryRSTR"};
        QTest::newRow("other state, rider of another store")
            << false << "5000" << false << st("4003", riderOtherStore) << false << QStringList{};
        // The rider's branch B000009 differs from the order's B000001, which brings "NEtcWkBrMsg";
        // the rider's store S0001 is an own one, which brings "NEtcWkStMsg".
        QTest::newRow("rider of another branch and of the order's store")
            << false << "5000" << false
            << st("4001", {{OrdCol::CTH_BR_CODE, QStringLiteral("B000009")}, {OrdCol::CTH_ST_CODE, QStringLiteral("S0001")}})
            << true << QStringList{"NStatusCancel", "NEtcTitle", "NEtcWkBrMsg", "NEtcWkStMsg", "NEtcDvryMsg"};
        // The reverse of the row above: the same branch and a store outside gslStCode, so both
        // messages drop out and the one to the rider is left.
        QTest::newRow("rider of the own branch and another store")
            << false << "5000" << false
            << st("4001", {{OrdCol::CTH_BR_CODE, QStringLiteral("B000001")}, {OrdCol::CTH_ST_CODE, QStringLiteral("S0002")}})
            << true << QStringList{"NStatusCancel", "NEtcTitle", "NEtcDvryMsg"};
    }
    void visibility()
    {
        // Two orders go under the menu in turn, and the second is the one compared. A row thus
        // also proves that items of the first are switched off again, not just that its own are
        // switched on.
        QFETCH(bool, completed);
        QFETCH(QString, kind);
        QFETCH(bool, managed);
        QFETCH(Row, row);
        QFETCH(bool, result);
        QFETCH(QStringList, items);
        gUserInfo.USER_TYPE_CD = kind;
        gUserInfo.BR_DVRY_YN = managed ? QStringLiteral("Y") : QStringLiteral("N");
        // Equal to the default order's DRVY_TYPE_CD, so BR_DVRY_YN alone decides whether the row
        // counts as managed.
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("D1");
        // The menu of the order before leaves nothing behind.
        addOrder(board()->CTV_MAIN, {{OrdCol::STATUS_CD, QStringLiteral("3001")}});
        // An assigned order shows many items, among them the start, the rider messages and the
        // complete change, which makes it a good one to leave traces.
        QVERIFY(board()->func_GetOrderPopupSet());
        GridView *grid = completed ? board()->CTV_MAIN_COMP : board()->CTV_MAIN;
        addOrder(grid, row);
        // The two functions read different grids, so the one called must match the grid that got
        // the record.
        QCOMPARE(completed ? board()->func_GetOrderPopupSet_Comp() : board()->func_GetOrderPopupSet(), result);
        QCOMPARE(shownItems(board()->PPM_LIST), items);
        // The state is taken into the FPOP_ field even where the result is false, as in the ended
        // rows.
        QCOMPARE(board()->FPOP_ORDER_STATUS, row.value(OrdCol::STATUS_CD));
    }

    // A right click on an order opens its menu at the mouse; on the empty
    // area below the rows, or on an order that offers nothing, no menu.
    void rightClick()
    {
        GridView *grid = board()->CTV_MAIN;
        // High enough that two rows leave empty space at the bottom of the grid for the first
        // click.
        board()->resize(1200, 800);
        board()->show();
        // Record 0 offers items; record 1, an ended cancelled order on the live grid, offers none.
        // Record 1 is added last and so has the focus when the clicks begin.
        addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("1001")}});
        addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("4002")}, {OrdCol::ORD_NO, QStringLiteral("B2")},
                        {OrdCol::END_DATE2, QStringLiteral("2026-12-12 11:00:00")}});
        // Sends the event straight to the viewport with matching local and global positions, so
        // the real mouse pointer plays no part.
        const auto rightClickAt = [grid](const QPoint &pos) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid->viewport()->mapToGlobal(pos));
            QCoreApplication::sendEvent(grid->viewport(), &event);
        };
        // A record's number and its shown row can differ, so recordRow translates before the
        // rectangle is asked for.
        const auto rowCentre = [grid](int record) {
            return grid->visualRect(grid->model()->index(grid->recordRow(record), OrdCol::STATUS_CD)).center();
        };
        // Five pixels above the bottom edge, under the last row: a click on no order.
        rightClickAt(QPoint(5, grid->viewport()->height() - 5));
        QVERIFY(!board()->PPM_LIST->isVisible());
        rightClickAt(rowCentre(1));
        // The click did reach the order, as its number was taken over; the menu stays shut because
        // of what the order offers, not because the click was missed.
        QCOMPARE(board()->FPOP_ORDER_NO, QStringLiteral("B2"));
        QVERIFY(!board()->PPM_LIST->isVisible());
        rightClickAt(rowCentre(0));
        // The focus was on record 1, so this shows that a right click moves it to the row under
        // the mouse before the menu is prepared.
        QCOMPARE(grid->focusedRecord(), 0);
        QCOMPARE(board()->FPOP_ORDER_NO, QStringLiteral("261212000001"));
        QVERIFY(board()->PPM_LIST->isVisible());
        // An open popup would hold on to mouse and keyboard, so it is closed before the test ends.
        board()->PPM_LIST->hide();
    }

    // A reader finds the menu over the accessibility tree with every item
    // named by its caption, and the submenus' items too.
    void menuItemsNamedForReaders()
    {
        prepareAssigned();
        // A failed check inside prepareAssigned has returned from the helper, not from this test,
        // so the test leaves here by itself.
        if (QTest::currentTestFailed())
            return;
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(board()->PPM_LIST);
        QVERIFY(menu);
        // Readers tell a popup from other containers by this role.
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        QStringList names;
        QAccessibleInterface *riderMessages = nullptr;
        // Collects names and, on the way, the item that opens the rider messages, which is needed
        // below to go one level deeper.
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface *item = menu->child(i);
            QVERIFY(item);
            // A separator carries no caption, so it isn't held to the naming rule, neither here
            // nor in the loop over the actions.
            if (item->role() == QAccessible::Separator)
                continue;
            names << item->text(QAccessible::Name);
            if (item->text(QAccessible::Name) == QStringLiteral("배송원에 메세지 전송"))
                riderMessages = item;
        }
        // Compared from the actions' side, so an item that the tree leaves out fails as well as
        // one with a wrong name. The failure text lists the names that were found.
        for (QAction *a : board()->PPM_LIST->actions())
            if (!a->isSeparator())
                QVERIFY2(names.contains(a->text()), qPrintable(a->text() + QStringLiteral(" unnamed in ") + names.join('|')));
        QVERIFY(names.contains(QStringLiteral("배달요청변경")) || names.contains(QStringLiteral("출발변경")));
        QVERIFY(riderMessages);
        // The submenu is the first child of its item, and the entries are the children of that
        // submenu: item, menu, entry. Either step can come back empty, so both are checked before
        // child(0) is used.
        QAccessibleInterface *sub = riderMessages->childCount() > 0 ? riderMessages->child(0) : nullptr;
        QVERIFY2(sub && sub->childCount() > 0, "the rider messages' items are out of a reader's reach");
        QCOMPARE(sub->child(0)->text(QAccessible::Name), QStringLiteral("제휴본사/총판으로 전화주세요."));
    }

    // The Menu key and Shift+F10 open the menu of the current row, on either
    // grid, where that row is; without a current row, or on an order that
    // offers nothing, no menu.
    void menuByKeyboard_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Two grids by two key combinations, four rows. The key and its modifiers travel as int
        // and are cast back for keyClick.
        for (const bool completed : {false, true}) {
            const char *grid = completed ? "completed" : "live";
            QTest::addRow("%s, Menu key", grid) << completed << int(Qt::Key_Menu) << int(Qt::NoModifier);
            QTest::addRow("%s, Shift+F10", grid) << completed << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        }
    }
    void menuByKeyboard()
    {
        QFETCH(bool, completed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        GridView *grid = completed ? board()->CTV_MAIN_COMP : board()->CTV_MAIN;
        // The completed grid is on its own page; without making that page current it would be
        // hidden, and neither the key nor the row's rectangle would count.
        if (completed)
            board()->cxPageControl1->setCurrentWidget(board()->tbOrdComp);
        board()->resize(1200, 800);
        board()->show();
        // The menu's position is compared on screen below, so the window must be there before any
        // key is pressed.
        QVERIFY(QTest::qWaitForWindowExposed(board()));
        // Tells whether the key opened the menu and closes it again, so each press starts from a
        // shut menu.
        const auto press = [&] {
            QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            const bool open = board()->PPM_LIST->isVisible();
            board()->PPM_LIST->hide();
            return open;
        };
        // The board is new and its grid empty, so there is no current row the menu could belong
        // to.
        QVERIFY(!press()); // no rows
        addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("1001")}});
        // The same ended order offers nothing on either grid, though for the completed one
        // "NStatusReOrder" is marked visible: the key goes by the result.
        addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("4002")}, {OrdCol::ORD_NO, QStringLiteral("B2")},
                        {OrdCol::END_DATE2, QStringLiteral("2026-12-12 11:00:00")}});
        // A third number, so that FPOP_ORDER_NO shows beyond doubt which row the menu was prepared
        // for.
        const int third = addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("1002")},
                                          {OrdCol::ORD_NO, QStringLiteral("C3")}});
        // Back from the third record, which addOrder had focused, to the one that offers nothing.
        grid->setFocusedRecord(1);
        QVERIFY(!press());
        QCOMPARE(board()->FPOP_ORDER_NO, QStringLiteral("B2"));
        grid->setFocusedRecord(third);
        // Not through press, which would close the menu before its position can be read.
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(board()->PPM_LIST->isVisible());
        QCOMPARE(board()->FPOP_ORDER_NO, QStringLiteral("C3"));
        QCOMPARE(grid->focusedRecord(), third);
        // Each grid keeps its own selected number, so the check follows the grid under test.
        QCOMPARE(completed ? board()->FSELECT_ORD_NO_COMP : board()->FSELECT_ORD_NO, QStringLiteral("C3"));
        // At the row, not wherever the mouse is.
        const QRect row = grid->visualRect(grid->model()->index(grid->recordRow(third), OrdCol::STATUS_CD));
        // Only the height is compared: the menu's top edge lies level with the middle of the
        // current row, while its horizontal place is left open.
        QCOMPARE(board()->PPM_LIST->pos().y(), grid->viewport()->mapToGlobal(row.center()).y());
        board()->PPM_LIST->hide();
    }

    // The limit lies between six and seven characters, counted as text: "02-555-0001" has eleven
    // with its hyphens, "555000" six and "5550001" seven.
    void telephoneItems_data()
    {
        QTest::addColumn<QString>("storeTel");
        QTest::addColumn<QString>("authTel");
        QTest::addColumn<QStringList>("items");
        // The user's AUTH_TEL governs "NEtcSubSenderTelMsg" and the order's ORD_ST_TEL governs
        // "NEtcSubOrdStTelMsg"; the last two rows fill one each to show that they don't depend on
        // each other.
        QTest::newRow("both longer than six") << "02-555-0001" << "0215881234"
                                               << QStringList{"NEtcSubSenderTelMsg", "NEtcSubOrdStTelMsg"};
        QTest::newRow("six characters each") << "555000" << "158812" << QStringList{};
        QTest::newRow("store's seven") << "5550001" << "" << QStringList{"NEtcSubOrdStTelMsg"};
        QTest::newRow("office's seven") << "" << "1588123" << QStringList{"NEtcSubSenderTelMsg"};
    }
    // The "call" items of the rider messages show by the length of the
    // ordering store's and the user's telephone.
    void telephoneItems()
    {
        QFETCH(QString, storeTel);
        QFETCH(QString, authTel);
        QFETCH(QStringList, items);
        // The menu of an order before with both telephones leaves nothing behind.
        gUserInfo.AUTH_TEL = QStringLiteral("0215881234");
        // Switches both call items on first, so a row that expects none also proves that they are
        // switched off again.
        addOrder(board()->CTV_MAIN,
                 {{OrdCol::STATUS_CD, QStringLiteral("3001")}, {OrdCol::ORD_ST_TEL, QStringLiteral("02-555-0001")}});
        QVERIFY(board()->func_GetOrderPopupSet());
        gUserInfo.AUTH_TEL = authTel;
        addOrder(board()->CTV_MAIN, {{OrdCol::STATUS_CD, QStringLiteral("3001")}, {OrdCol::ORD_ST_TEL, storeTel}});
        QVERIFY(board()->func_GetOrderPopupSet());
        // The messages' submenu itself must be offered, or the visibility of the items in it would
        // say nothing about what the user sees.
        QVERIFY(board()->NEtcDvryMsg->menuAction()->isVisible());
        QStringList shown;
        // Items without an object name, such as the plain preset texts, are passed over, so the
        // list holds the two call items at most.
        for (QAction *a : board()->NEtcDvryMsg->actions())
            if (a->isVisible() && !a->objectName().isEmpty())
                shown << a->objectName();
        QCOMPARE(shown, items);
    }

    // The live grid has an order but no current row, and the completed grid has no order: each
    // preparation must return false and not fall back on the first record.
    void noFocusedRowNoMenu()
    {
        addOrder(board()->CTV_MAIN, {{OrdCol::STATUS_CD, QStringLiteral("1001")}});
        board()->CTV_MAIN->setCurrentIndex(QModelIndex());
        QVERIFY(!board()->func_GetOrderPopupSet());
        QVERIFY(!board()->func_GetOrderPopupSet_Comp());
    }

    // The offer hangs on several conditions at once. Each refused row breaks one of them and
    // leaves the rest as in an offered row, so a failure names the condition.
    void orderCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pathValue2");
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("offered");
        // Ownership is judged by user kind: for "7000" by the order's head office, here H0001, and
        // for "5000" by its branch, here B000001. Two rows below replace just that code.
        QTest::newRow("head office's own order") << "7000" << "001" << Row{} << true;
        QTest::newRow("branch's own order") << "5000" << "111" << Row{} << true;
        QTest::newRow("another branch") << "5000" << "001" << Row{{OrdCol::BR_CODE, QStringLiteral("B000009")}} << false;
        QTest::newRow("another head office") << "7000" << "001" << Row{{OrdCol::ORD_HD_CODE, QStringLiteral("H0009")}}
                                             << false;
        // The order is unchanged from the first rows; the user kind alone takes the item away.
        QTest::newRow("store user") << "1000" << "001" << Row{} << false;
        // An arrival time means the order has been confirmed already, so it isn't offered a second
        // time.
        QTest::newRow("arrived") << "5000" << "001" << Row{{OrdCol::ARR_TIME, QStringLiteral("30")}} << false;
        // "001" is offered and "010" isn't: the mark is read from its place in the value, and any
        // "1" elsewhere doesn't count.
        QTest::newRow("path not marked") << "5000" << "010" << Row{} << false;
        // The order's path 9999 has no entry in gComCodeList, so there is no value to read a mark
        // from, and the item stays away.
        QTest::newRow("path without code") << "5000" << "" << Row{{OrdCol::ORD_PATH_CD, QStringLiteral("9999")}} << false;
        QTest::newRow("not new") << "5000" << "001" << Row{{OrdCol::STATUS_CD, QStringLiteral("2001")}} << false;
    }
    // "접수확인" only for the own new orders without arrival time whose path is marked.
    void orderCheck()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pathValue2);
        QFETCH(Row, row);
        QFETCH(bool, offered);
        gUserInfo.USER_TYPE_CD = kind;
        // One code entry for path 1001, the default order's ORD_PATH_CD. stop clears the list
        // again.
        TCOM_CODE_LIST path;
        path.SY_CODE = QStringLiteral("O3");
        path.DT_CODE = QStringLiteral("1001");
        path.DT_VALUE2 = pathValue2;
        gComCodeList = {path};
        // The rows leave the state out when it is the new one, "1001"; the "not new" row brings
        // its own.
        if (!row.contains(OrdCol::STATUS_CD))
            row[OrdCol::STATUS_CD] = QStringLiteral("1001");
        addOrder(board()->CTV_MAIN, row);
        // Preparing succeeds in each row, also where the confirmation isn't offered, because the
        // other items don't depend on the path mark.
        QVERIFY(board()->func_GetOrderPopupSet());
        QCOMPARE(board()->NStatusOrderCheck->isVisible(), offered);
        // Never on the completed grid.
        addOrder(board()->CTV_MAIN_COMP, row);
        // The very row that may have offered the item on the live grid is used again, so the grid
        // is the one difference.
        QVERIFY(board()->func_GetOrderPopupSet_Comp());
        QVERIFY(!board()->NStatusOrderCheck->isVisible());
    }

    // Items, captions and Tags as the menu carries them.
    void menuItems()
    {
        QMenu *menu = board()->PPM_LIST;
        QStringList captions;
        // Hidden items are listed too, so this pins the order and the wording of the whole menu,
        // whatever the current order offers.
        for (QAction *a : menu->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"---- 상태변경 -----------", "취소건 신규접수", "접수확인", "배달요청변경", "출발변경",
                                        "출발취소", "대기변경", "대기해제", "배차취소 -> 배달요청으로 변경", "완료변경", "취소변경",
                                        "-", "---- 기타업무 -----------", "배송원배차", "타배송원배차", "배송원관제",
                                        "배송원배차제한", "-", "발주가맹점에 메세지 전송", "배송원 소속총판에 메세지 전송",
                                        "배송원 소속가맹점에 메세지 전송", "배송원에 메세지 전송"}));
        // For a state item the Tag is the new state: triggering "NStatusReady" asks for "2001" and
        // "NStatusComplete" for "4001". "NStatusCancel" isn't in the list, as it is a submenu
        // whose reasons carry codes of their own.
        QList<int> tags;
        for (QAction *a : {board()->NStatusReOrder, board()->NStatusReady, board()->NStatusStart,
                           board()->NStatusStartCancel, board()->NStatusWait, board()->NStatusWaitFree,
                           board()->NStatusCancelDvryReady, board()->NStatusComplete})
            tags << func_MenuItemTag(a);
        QCOMPARE(tags, (QList<int>{1006, 2001, 3003, 3004, 1002, 1003, 3002, 4001}));
        QStringList rider;
        // Written as caption and Tag together. For the presets the Tag is the first argument of
        // func_OrderPresetMsg: 3 to the rider, 4 and 5 with a telephone number to call.
        for (QAction *a : board()->NEtcDvryMsg->actions())
            rider << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(':') + QString::number(func_MenuItemTag(a)));
        QCOMPARE(rider, (QStringList{"제휴본사/총판으로 전화주세요.:4", "발주가맹점으로 전화주세요.:5", "안전운행해주세요.:3",
                                     "사무실로 복귀해주세요.:3", "프로그램 업데이트 해주세요.:3", "공지를 확인해주세요.:3",
                                     "상품이 변경되었습니다.:3", "대기자 콜수행해주세요. :3", "-", "직접입력:4"}));
        // The typed items have a numbering of their own: 1 the ordering store, 2 the rider's
        // branch, 3 the rider's store, 4 the rider. So the 4 of "직접입력" above is not the preset 4.
        QCOMPARE(board()->NEtcWkBrMsg->actions().size(), 1);
        QCOMPARE(func_MenuItemTag(board()->NEtcWkBrMsg->actions().constFirst()), 2);
        QCOMPARE(func_MenuItemTag(board()->NEtcWkStMsg->actions().constLast()), 3);
        QCOMPARE(func_MenuItemTag(board()->NEtcStMsg->actions().constLast()), 1);
        QCOMPARE(board()->NEtcWkStMsg->actions().size(), 9);
    }

    // ---- state changes ----

    void statusValBytes_data()
    {
        // The VAL is joined by "│": order number, user ID, first digit of the user type, the state
        // before, the new state, the reason, then empty fields. Empty fields keep their
        // separators, so the server finds each value at a fixed place.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("newStatus");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("val");
        // The reason "07" is handed over but doesn't appear: it goes with "4002" alone, as the
        // next row shows.
        QTest::newRow("to 2001") << "5000" << "2001" << "07"
                                 << "261212000001│sample│5│3001│2001││││";
        QTest::newRow("to 4002 with a reason") << "7000" << "4002" << "07"
                                               << "261212000001│sample│7│3001│4002│07│││";
        // Without a reason the sixth field is empty and the number of separators stays that of the
        // row above it.
        QTest::newRow("to 4002 without a reason") << "5000" << "4002" << ""
                                                  << "261212000001│sample│5│3001│4002││││";
    }
    void statusValBytes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, newStatus);
        QFETCH(QString, reason);
        QFETCH(QString, val);
        gUserInfo.USER_TYPE_CD = kind;
        // Set before the change is made, so the request finds its reply.
        m_setup->server.setReply(kOrderStatusReq, done());
        prepareAssigned();
        // No answer is queued here, and the change goes out, so the question takes yes unless a
        // test says otherwise.
        board()->proc_OrderChangeStatus(newStatus, reason);
        // Compared as a list, which proves one request and its bytes at the same time.
        QCOMPARE(sent(kOrderStatusReq), QStringList{val});
        QCOMPARE(m_setup->server.requestFields(kOrderStatusReq, QStringLiteral("CALLTYPE")), QStringList{"ADM1"});
    }

    // Answer 2 is no and 1 is yes. The second row says yes to the state the order already has,
    // "3001", and still nothing goes.
    void nothingSent_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("newStatus");
        QTest::newRow("answered no") << 2 << "2001";
        QTest::newRow("the state it has") << 1 << "3001";
    }
    void nothingSent()
    {
        QFETCH(int, answer);
        QFETCH(QString, newStatus);
        m_setup->server.setReply(kOrderStatusReq, done());
        prepareAssigned();
        // Queued before the change, because the question is asked and answered inside the call.
        testing_support::messages().answers.enqueue(answer);
        board()->proc_OrderChangeStatus(newStatus, QString());
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        // One box in both rows: the question comes even when the chosen state is the present one,
        // and the end without a request isn't announced.
        QCOMPARE(testing_support::messages().texts(), QStringList{gLanText[46]});
        // Nothing changed on the server, so the board has no reason to read its orders.
        QCOMPARE(refreshes(), 0);
    }

    void replies_data()
    {
        // "shown" holds the boxes after the question, "logged" a line the daily log must contain
        // or nothing for a clean log, and "refreshed" the number of readings that follow.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("refreshed");
        // The server may have made it: told as unknown, the orders read again.
        QTest::newRow("reply lost") << broken()
                                    << QStringList{"주문 상태 변경 결과를 확인하지 못했습니다. 주문현황에서 주문 상태를 "
                                                   "확인한 뒤 다시 시도하세요."}
                                    << "CS01_11_V02 ERR[NO RESULT]" << 1;
        // The code "-3" and the server's text reach both places: the box has the text on a second
        // line, the log has "-3:" in front of it. A refusal changed nothing, so no reading
        // follows.
        QTest::newRow("refused") << answer("-3", "배차된 주문입니다.")
                                 << QStringList{"실패했습니다.\r\n배차된 주문입니다."}
                                 << "CS01_11_V02 is Fail -3:배차된 주문입니다." << 0;
        // A message of one space counts as none, and no second box comes up for it; the row below
        // has a real message and gets one.
        QTest::newRow("done, blank message") << done(" ") << QStringList{"성공했습니다."} << "" << 1;
        QTest::newRow("done with a message") << done("기사에게 알렸습니다.")
                                             << QStringList{"성공했습니다.", "기사에게 알렸습니다."} << "" << 1;
    }
    void replies()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QStringList, shown);
        QFETCH(QString, logged);
        QFETCH(int, refreshed);
        m_setup->server.setReply(kOrderStatusReq, reply);
        prepareAssigned();
        // Lines written by earlier tests or by preparing this one would make the search below
        // meaningless, so the log starts empty here.
        channel_testing::clearDailyLog();
        board()->proc_OrderChangeStatus(QStringLiteral("3003"), QString());
        // The first text is the question of the change, the same in each row, and is left out.
        QCOMPARE(testing_support::messages().texts().mid(1), shown);
        // Where no line is expected the whole log must be free of trouble; where one is, the
        // failure text prints the log that was found.
        if (!logged.isEmpty())
            QVERIFY2(dailyLogLines().contains(logged), qPrintable(dailyLogLines().join('\n')));
        else
            QVERIFY(!channel_testing::logHasTrouble());
        QCOMPARE(refreshes(), refreshed);
    }

    // A reason of the cancel menu sends "4002" with its code.
    void cancelReasonItem()
    {
        // Each pair is a reason code and its caption. proc_BuildCancelMenus makes the entries of
        // the cancel submenu from this program-wide combo.
        gCodeCombos().CCB_O4->setItems({{QStringLiteral("07"), QStringLiteral("고객취소")},
                                        {QStringLiteral("08"), QStringLiteral("가맹점취소")}});
        board()->FormCreate();
        proc_BuildCancelMenus();
        m_setup->server.setReply(kOrderStatusReq, done());
        prepareAssigned();
        // The second reason is picked, not the first, so a code taken from the wrong entry would
        // show in the VAL as "07".
        QAction *reason = itemNamed(board()->NStatusCancel, QStringLiteral("가맹점취소"));
        QVERIFY(reason);
        reason->trigger();
        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│3001│4002│08│││"});
        // The combo outlives the board, so the reasons are emptied and the menus built again; the
        // tests that follow find no reasons left.
        gCodeCombos().CCB_O4->setItems({});
        proc_BuildCancelMenus();
    }

    // A state item hands its Tag to the change.
    void stateItem()
    {
        // Tag 4001 comes back as the fifth field of the VAL, with "3001" from the prepared order
        // in front of it and no reason behind it.
        m_setup->server.setReply(kOrderStatusReq, done());
        prepareAssigned();
        board()->NStatusComplete->trigger();
        QCOMPARE(sent(kOrderStatusReq), QStringList{"261212000001│sample│5│3001│4001││││"});
    }

    // A call without a reply still returns text in the shape of an answer, "code│message│", with
    // 999 as the code. A caller can therefore split it like any other. The request itself did
    // arrive, as the last check shows.
    void callProcWithoutReply()
    {
        m_setup->server.setReply(kOrderAssignReq, broken());
        QCOMPARE(func_CallOrderProc(kOrderAssignReq, func_OrderAssignVal(QStringLiteral("A1"), QStringLiteral("W1"))),
                 QStringLiteral("999│") + gLanText[43] + QStringLiteral("│"));
        QCOMPARE(sent(kOrderAssignReq), QStringList{"A1│sample│5│W1││"});
    }

    // ---- accepting a cancelled order again ----

    void reOrder_data()
    {
        // "requests" is 0 or 1 and says whether the re-acceptance goes out; "shown" includes the
        // question, unlike in the replies test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("refreshed");
        const QString question = QStringLiteral("261212000001주문을 새로 접수하시겠습니까?");
        // The reply is set but never asked for, so after a no the question is the one box.
        QTest::newRow("no") << 2 << done() << 0 << QStringList{question} << 0;
        QTest::newRow("done") << 1 << done() << 1 << QStringList{question, "성공했습니다."} << 1;
        // A refusal is told with the server's text and brings no reading, the same rule as for a
        // state change.
        QTest::newRow("refused") << 1 << answer("-1", "이미 접수됨") << 1
                                 << QStringList{question, "실패했습니다.\r\n이미 접수됨"} << 0;
    }
    void reOrder()
    {
        QFETCH(int, answer);
        QFETCH(FakeReply, reply);
        QFETCH(int, requests);
        QFETCH(QStringList, shown);
        QFETCH(int, refreshed);
        const QString req = QStringLiteral("CS01_30_V01");
        m_setup->server.setReply(req, reply);
        // The completed grid, because a cancelled order offers "NStatusReOrder" there and not on
        // the live one.
        addOrder(board()->CTV_MAIN_COMP, {{OrdCol::STATUS_CD, QStringLiteral("4002")}});
        QVERIFY(board()->func_GetOrderPopupSet_Comp());
        testing_support::messages().answers.enqueue(answer);
        board()->NStatusReOrder->trigger();
        // The list holds the VAL as many times as requests are expected, so with 0 it is empty and
        // the same line covers both cases.
        QCOMPARE(sent(req), QStringList(requests, QStringLiteral("261212000001│sample│5│1│")));
        // requestFields has nothing to return when nothing was sent, so the CALLTYPE is compared
        // just for the rows that send.
        if (requests)
            QCOMPARE(m_setup->server.requestFields(req, QStringLiteral("CALLTYPE")), QStringList{"ADM3"});
        QCOMPARE(testing_support::messages().texts(), shown);
        QCOMPARE(refreshes(), refreshed);
    }

    // A change whose reply is lost after it went out may have been made:
    // it is told as unknown in a box that stays, and the board reads the
    // orders again. While no refresh has read them whole, the same change
    // chosen again sends nothing: it reads them first, and a state other
    // than the one chosen on (the server made the change) is told.
    void lostChangeIsToldUnknownAndReadAgain_data()
    {
        // Each action is run with each kind of loss; the test reads them back as "action" and
        // "fault".
        channel_testing::addLostAfterSendRows({"완료변경", "취소변경", "취소건 신규접수"});
    }
    void lostChangeIsToldUnknownAndReadAgain()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        // The client waits for a reply that doesn't come. The cap of one second keeps each row
        // short.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        // Boxes that close by themselves are switched on, at 1500 ms. Only so does the autoCloseMs
        // of 0 checked below prove that this box stays against the user's setting.
        const testing_support::ScopedHook closing(gUserSet.MsgClose, 1);
        const testing_support::ScopedHook closeAfter(gUserSet.MsgTime, 1500);
        order_testing::useBoardUser();
        // Runs at every way out, also when a QVERIFY returns early.
        const auto forget = qScopeGuard([] { order_testing::forgetBoardUser(); });
        const QString ordNo = QStringLiteral("261212000001");
        // A re-acceptance differs from the two state changes in its request, its grid and its
        // starting state, so the flag decides each of them below.
        const bool reaccept = action == QStringLiteral("취소건 신규접수");
        const QString req = reaccept ? kOrderReacceptReq : kOrderStatusReq;
        const QString state = reaccept ? QStringLiteral("4002") : QStringLiteral("3001");
        // The state the server will report once it has made the change: "4001" for the completion,
        // "4002" for the cancelling. A re-acceptance leaves the old order at "4002" and makes a
        // new one.
        const QString made = reaccept || action == QStringLiteral("취소변경") ? QStringLiteral("4002")
                                                                            : QStringLiteral("4001");
        order_testing::reply(m_setup->server, {order_testing::page({order_testing::orderFields(ordNo, state)}, "1")});
        // The first of the counted readings; the order comes onto the board from the server here
        // and not through addOrder.
        QVERIFY(board()->proc_Load_Order());
        // The user's pick on the row as the board shows it (the menu opened again each time).
        const auto choose = [&](int second = 1) {
            // The row is looked up by order number each time, as a reading in between may have
            // rebuilt the grid. The number list must be the one that belongs to the grid.
            GridView *grid = reaccept ? board()->CTV_MAIN_COMP : board()->CTV_MAIN;
            const KeyList &orders = reaccept ? board()->gsl_OrdNoComp : board()->gsl_OrdNo;
            QVERIFY(grid->setFocusedRecord(int(orders.indexOf(ordNo))));
            QVERIFY(reaccept ? board()->func_GetOrderPopupSet_Comp() : board()->func_GetOrderPopupSet());
            // Emptied at each pick, so constLast below belongs to this pick and not to the one
            // before.
            testing_support::messages().clear();
            // The question of the change, then any more asked.
            testing_support::messages().answers << 1 << second;
            // The completion goes through its menu item. The cancelling calls the change directly
            // with reason "07", because no cancel reasons are built in this test.
            if (reaccept)
                board()->NStatusReOrder->trigger();
            else if (action == QStringLiteral("완료변경"))
                board()->NStatusComplete->trigger();
            else
                board()->proc_OrderChangeStatus(QStringLiteral("4002"), QStringLiteral("07"));
        };
        m_setup->server.setReply(req, channel_testing::lostReply(fault));
        // The read that follows fails too: the state stays unknown.
        m_setup->server.setReply(order_testing::kReq, broken());
        choose();
        // The server did get the change, which is what makes the outcome unknown and not failed.
        QCOMPARE(sent(req).size(), 1);
        const QString what = reaccept ? QStringLiteral("취소건 신규접수") : QStringLiteral("주문 상태 변경");
        QCOMPARE(testing_support::messages().texts().constLast(),
                 what + QStringLiteral(" 결과를 확인하지 못했습니다. 주문현황에서 주문 상태를 확인한 뒤 다시 시도하세요."));
        // 0 means the box doesn't close by itself, although closing was set to 1500 ms.
        QCOMPARE(testing_support::messages().shown.constLast().autoCloseMs, 0);
        // The load at the start and the reading after the lost reply, which failed.
        QCOMPARE(refreshes(), 2);

        // Chosen again, the orders not read: nothing goes.
        choose();
        // The third reading comes before any sending: the order is still unsettled, so its state
        // is asked for first. That reading fails too, and the count of changes stays at 1.
        QCOMPARE(refreshes(), 3);
        QCOMPARE(sent(req).size(), 1);
        QCOMPARE(testing_support::messages().texts().constLast(),
                 QStringLiteral("앞서 보낸 이 주문의 변경 결과를 아직 확인하지 못했습니다.\r\n"
                                "주문현황이 다시 읽힌 뒤 주문 상태를 확인하고 다시 시도하세요."));

        // Chosen again on the row as it was, and the read shows the server
        // made it: nothing goes. A re-acceptance leaves the cancelled order
        // as it was: one more is asked for, and goes only on a yes.
        order_testing::reply(m_setup->server,
                             {order_testing::page({order_testing::orderFields(ordNo, made,
                                                                              {{87, "2026-12-12 10:05:00"}})},
                                                  "2")});
        // The second answer is a no. It matters for the re-acceptance, which asks one more
        // question; the state changes end with a plain notice.
        choose(2);
        // This time the reading succeeds. The state changes find "4001" or "4002" where the user
        // chose on "3001", and stop there.
        QCOMPARE(refreshes(), 4);
        QCOMPARE(sent(req).size(), 1);
        QCOMPARE(testing_support::messages().texts().constLast(),
                 reaccept ? QStringLiteral("앞서 보낸 이 주문의 신규접수 결과를 확인하지 못했습니다.\r\n"
                                           "주문현황에 새 주문이 있으면 다시 접수할 때 주문이 두 건이 됩니다.\r\n"
                                           "주문현황을 확인하셨고, 다시 접수 하시겠습니까?")
                          : QStringLiteral("주문 상태가 변경되었습니다.\r\n주문현황에서 주문 상태를 확인한 뒤 다시 선택하세요."));
    }

    // A change that never went out (no connection) is told as the network's failure.
    void changeNotSentIsTold()
    {
        // The server would accept the change, so the empty list of requests below can come just
        // from the connection.
        m_setup->server.setReply(kOrderStatusReq, done());
        prepareAssigned();
        // New connections are refused before the present one is dropped; the other way round a
        // reconnect could slip in and deliver the change.
        m_setup->server.setRefuseConnections(true);
        gTcpClient->Disconnect();
        gbConnected = false;
        board()->proc_OrderChangeStatus(QStringLiteral("3003"), QString());
        // Nothing went out, so the outcome is certain, and the plain network text is right here
        // where a lost reply would be told as unknown.
        QVERIFY(sent(kOrderStatusReq).isEmpty());
        QCOMPARE(testing_support::messages().texts().mid(1), QStringList{gLanText[43]});
    }

    // ---- rider items ----

    void riderItemsWithoutBranchOrRider()
    {
        // The order has no rider code, and the board's selected branch is emptied next, so the
        // dispatch and the rider item each lack what they need.
        prepareAssigned();
        board()->FSELECT_BR_CODE.clear();
        board()->NEtcDvry->trigger();
        board()->NEtcDvryRSTR->trigger();
        board()->NEtcDvryShow->trigger();
        // One box for each of the three triggers, in their order; the last item answers with a
        // notice that it is being prepared.
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{"선택된 총판이 없습니다.", "해당주문에 배차된 배송원이 없습니다.", "준비중입니다"}));
        // The missing branch is noticed before the request CS01_17_V01 is made, not by the server.
        QVERIFY(m_setup->server.requestFields(QStringLiteral("CS01_17_V01"), QStringLiteral("VAL")).isEmpty());
    }

    // ---- messages about the order ----

    void presetMessage_data()
    {
        // Tags 1 to 5 choose the receiver. Type "3" goes with a store code and "W" with a rider
        // code.
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("addValue1");
        QTest::addColumn<QString>("rcvType");
        QTest::addColumn<QString>("rcvCode");
        QTest::newRow("1: ordering store") << 1 << "공지를 확인해주세요." << "" << "3" << "S0001";
        QTest::newRow("2: rider's store") << 2 << "공지를 확인해주세요." << "" << "3" << "S0002";
        QTest::newRow("3: rider") << 3 << "공지를 확인해주세요." << "" << "W" << "W00001";
        // Tags 4 and 5 ask the rider to call: the title becomes a fixed text in brackets, and the
        // number to call goes into ADD_VALUE_1, the user's AUTH_TEL for 4 and the ordering store's
        // for 5.
        QTest::newRow("4: call the office") << 4 << "[제휴본사/총판으로 전화주세요.]" << "0215881234" << "W" << "W00001";
        QTest::newRow("5: call the store") << 5 << "[가맹점으로 전화주세요.]" << "02-555-0001" << "W" << "W00001";
        // A Tag outside 1 to 5 still gives a message with its text, but one with no receiver.
        QTest::newRow("other") << 6 << "공지를 확인해주세요." << "" << "" << "";
    }
    void presetMessage()
    {
        QFETCH(int, tag);
        QFETCH(QString, title);
        QFETCH(QString, addValue1);
        QFETCH(QString, rcvType);
        QFETCH(QString, rcvCode);
        gUserInfo.AUTH_TEL = QStringLiteral("0215881234");
        TFRM_ORD *b = board();
        // Twenty-four digits, longer than the record takes. Digits 7 to 14 are "00000123", which
        // gives the 123 in the text, and CON_SEQ_NO keeps the first twenty,
        // "26121200000123456789".
        b->FPOP_ORDER_NO = QStringLiteral("261212000001234567890123");
        b->FPOP_ORD_ST_CODE = QStringLiteral("S0001");
        b->FPOP_CTH_ST_CODE = QStringLiteral("S0002");
        b->FPOP_CTH_BR_CODE = QStringLiteral("B000002");
        b->FPOP_CTH_WK_CODE = QStringLiteral("W00001");
        b->FPOP_ORD_ST_TEL = QStringLiteral("02-555-0001");
        const TMSG_LIST m = b->func_OrderPresetMsg(tag, QStringLiteral("공지를 확인해주세요."));
        QCOMPARE(m.MSG_TITLE, title);
        // The body keeps the item's own text for every Tag, also where the title was replaced, and
        // adds the order and the sender's name.
        QCOMPARE(m.MSG_CONTENT, QStringLiteral("공지를 확인해주세요.\n주문번호 : [ 123 ]\n관리자[강남총판]"));
        QCOMPARE(m.ADD_VALUE_1, addValue1);
        QCOMPARE(QString(m.RCV_GRP_TYPE), rcvType);
        QCOMPARE(QString(m.RCV_GRP_CODE), rcvCode);
        QCOMPARE(QString(m.CON_SEQ_NO), QStringLiteral("26121200000123456789"));
        // The fields that don't depend on the Tag, checked in each row. The sender type "5" is the
        // first digit of the user type "5000".
        const QStringList fixed{m.CHNL_TYPE, m.VIEW_TYPE, m.MSG_TYPE_CD, m.CON_TYPE, m.SND_GRP_TYPE, m.SND_GRP_CODE,
                                m.SND_GRP_ID, m.SND_DEVICE_ID, m.SND_DEVICE_TYPE};
        QCOMPARE(fixed, (QStringList{"1", "2", "4001", "0", "5", "U000001", "sample", "M1", "C"}));
    }

    void presetMessageItem_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("val");
        // The default order 261212000001 has "000001" after its first six digits, so the short
        // number is 1.
        const QString order = QStringLiteral("\n주문번호 : [ 1 ]\n관리자[강남총판]");
        // The VAL holds the record's fields in sending order: title, text, "0", the order number,
        // the number to call, then the sender's and the receiver's fields. The line breaks in the
        // text are sent as they are.
        QTest::newRow("ordering store")
            << "NEtcStMsg" << "공지를 확인해주세요."
            << "1│2│4001│공지를 확인해주세요.│공지를 확인해주세요." + order
                   + "│0│261212000001││││5│U000001│sample│M1│C│3│S0001││││";
        QTest::newRow("rider's store")
            << "NEtcWkStMsg" << "사장님 페이충전해주세요."
            << "1│2│4001│사장님 페이충전해주세요.│사장님 페이충전해주세요." + order
                   + "│0│261212000001││││5│U000001│sample│M1│C│3│S0001││││";
        QTest::newRow("rider: call the store")
            << "NEtcDvryMsg" << "발주가맹점으로 전화주세요."
            << "1│2│4001│[가맹점으로 전화주세요.]│발주가맹점으로 전화주세요." + order
                   + "│0│261212000001│02-555-0001│││5│U000001│sample│M1│C│W│W00001││││";
        QTest::newRow("rider: call the office")
            << "NEtcDvryMsg" << "제휴본사/총판으로 전화주세요."
            << "1│2│4001│[제휴본사/총판으로 전화주세요.]│제휴본사/총판으로 전화주세요." + order
                   + "│0│261212000001│0215881234│││5│U000001│sample│M1│C│W│W00001││││";
    }
    // A preset item of the menu hands its record to the main window, which sends it.
    void presetMessageItem()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QString, val);
        // Makes the main window, which sends the message. The user is set again after it, so the
        // sender's fields are known whatever the program's start did to them.
        proc_ProgramEntry();
        QVERIFY(FRM_MAIN);
        setUser(QStringLiteral("5000"));
        gUserInfo.AUTH_TEL = QStringLiteral("0215881234");
        const QString req = QStringLiteral("MG00_03_V01");
        m_setup->server.setReply(req, done());
        // The rider's store is S0001, an own one, because the item for the rider's store shows
        // just then. With S0002 the check of its visibility would fail.
        addOrder(board()->CTV_MAIN,
                 {{OrdCol::STATUS_CD, QStringLiteral("3001")}, {OrdCol::CTH_WK_CODE, QStringLiteral("W00001")},
                  {OrdCol::CTH_ST_CODE, QStringLiteral("S0001")}, {OrdCol::ORD_ST_TEL, QStringLiteral("02-555-0001")}});
        QVERIFY(board()->func_GetOrderPopupSet());
        QMenu *sub = board()->PPM_LIST->findChild<QMenu *>(menu);
        // Submenu and item must be visible before the trigger, so the test covers a choice the
        // user really has.
        QVERIFY(sub && sub->menuAction()->isVisible());
        QAction *item = itemNamed(sub, caption);
        QVERIFY(item && item->isVisible());
        item->trigger();
        QCOMPARE(m_setup->server.requestFields(req, QStringLiteral("VAL")), QStringList{val});
        QCOMPARE(m_setup->server.requestFields(req, QStringLiteral("CALLTYPE")), QStringList{"MSG2"});
        // Unlike a state change, a preset is sent without a question: the result is the single
        // box.
        QCOMPARE(testing_support::messages().texts(), QStringList{"성공했습니다."});
    }

    // A message whose reply is lost after it went out may have been
    // delivered: told as unknown in a box that stays, never as failed.
    void lostMessageIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostMessageIsToldUnknown()
    {
        QFETCH(QString, fault);
        // Shortens the wait for the reply that doesn't come, as in the lost change.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        proc_ProgramEntry();
        QVERIFY(FRM_MAIN);
        setUser(QStringLiteral("5000"));
        const QString req = QStringLiteral("MG00_03_V01");
        m_setup->server.setReply(req, channel_testing::lostReply(fault));
        addOrder(board()->CTV_MAIN,
                 {{OrdCol::STATUS_CD, QStringLiteral("3001")}, {OrdCol::CTH_WK_CODE, QStringLiteral("W00001")},
                  {OrdCol::CTH_ST_CODE, QStringLiteral("S0001")}, {OrdCol::ORD_ST_TEL, QStringLiteral("02-555-0001")}});
        QVERIFY(board()->func_GetOrderPopupSet());
        QMenu *sub = board()->PPM_LIST->findChild<QMenu *>(QStringLiteral("NEtcWkStMsg"));
        QVERIFY(sub);
        QAction *item = itemNamed(sub, QStringLiteral("사장님 페이충전해주세요."));
        QVERIFY(item);
        // Starting the program may have shown boxes of its own; from here on the list holds those
        // of the message alone.
        testing_support::messages().clear();
        item->trigger();
        // One request and no second try: sending again by itself could deliver the message twice.
        QCOMPARE(m_setup->server.requestFields(req, QStringLiteral("VAL")).size(), 1);
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{QStringLiteral("메세지 전송 결과를 확인하지 못했습니다. 메세지가 이미 전송되었을 수 있으니 "
                                            "받는 쪽에 확인한 뒤 다시 시도하세요.")});
        // Shown as an error, so it doesn't pass for the success box.
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
    }

    // The short number is what digits 7 to 14 give as a number: "00000123" becomes 123, and the
    // "99" after them is ignored. Letters in that part, or a number that ends before it, give 0.
    void shortOrderNumber_data()
    {
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<QString>("shortNo");
        QTest::newRow("leading zeros") << "261212" "00000123" "99" << "123";
        QTest::newRow("letters") << "261212" "0000A123" << "0";
        QTest::newRow("short number") << "261212" << "0";
    }
    void shortOrderNumber()
    {
        QFETCH(QString, orderNo);
        QFETCH(QString, shortNo);
        // The field is set directly, with no order in the grid, because building the message reads
        // the FPOP_ fields and not the row.
        board()->FPOP_ORDER_NO = orderNo;
        QVERIFY(board()->func_OrderPresetMsg(1, QStringLiteral("x")).MSG_CONTENT.contains(
            QStringLiteral("주문번호 : [ ") + shortNo + QStringLiteral(" ]")));
    }

    // Each row opens the typed item of one submenu. The caption is the same in all four, so the
    // submenu and its Tag decide the receiver.
    void typedMessage_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("rcvType");
        QTest::addColumn<QString>("rcvCode");
        QTest::newRow("ordering store") << "NEtcStMsg" << "3" << "S0001";
        QTest::newRow("rider's branch") << "NEtcWkBrMsg" << "5" << "B000002";
        QTest::newRow("rider's store") << "NEtcWkStMsg" << "2" << "S0002";
        QTest::newRow("rider") << "NEtcDvryMsg" << "W" << "W00001";
    }
    // "직접입력" fills the composer's record and empties its boxes.
    void typedMessage()
    {
        QFETCH(QString, menu);
        QFETCH(QString, rcvType);
        QFETCH(QString, rcvCode);
        gUserInfo.AUTH_TEL = QStringLiteral("0215881234");
        FRM_SEND_MSG = new TFRM_SEND_MSG;
        // A title left over from an earlier message; it must be gone when the composer opens.
        FRM_SEND_MSG->CTE_TITLE->setText(QStringLiteral("지난 제목"));
        // Store, branch and rider get codes that differ from those of the order, so a receiver
        // taken from the wrong field shows in the comparison.
        addOrder(board()->CTV_MAIN,
                 {{OrdCol::STATUS_CD, QStringLiteral("3001")}, {OrdCol::CTH_WK_CODE, QStringLiteral("W00001")},
                  {OrdCol::CTH_ST_CODE, QStringLiteral("S0002")}, {OrdCol::CTH_BR_CODE, QStringLiteral("B000002")}});
        QVERIFY(board()->func_GetOrderPopupSet());
        QMenu *sub = board()->PPM_LIST->findChild<QMenu *>(menu);
        // Only the presence of the submenu is checked, not its visibility: with the rider at
        // S0002, which isn't an own store, the one for the rider's store doesn't show.
        QVERIFY(sub);
        itemNamed(sub, QStringLiteral("직접입력"))->trigger();
        const TMSG_LIST &m = FRM_SEND_MSG->gMsg;
        QVERIFY(FRM_SEND_MSG->isVisible());
        QVERIFY(FRM_SEND_MSG->CTE_TITLE->text().isEmpty());
        QCOMPARE(QString(m.RCV_GRP_TYPE), rcvType);
        QCOMPARE(QString(m.RCV_GRP_CODE), rcvCode);
        QCOMPARE(QString(m.SND_GRP_CODE), QStringLiteral("S0001"));
        // The number to call is empty although AUTH_TEL is set: it belongs to the call presets,
        // and a typed message doesn't take it.
        QVERIFY(m.MSG_TITLE.isEmpty() && m.MSG_CONTENT.isEmpty() && m.ADD_VALUE_1.isEmpty());
        // Twelve characters are within the twenty the record keeps, so the number arrives whole.
        QCOMPARE(QString(m.CON_SEQ_NO), QStringLiteral("261212000001"));
        FRM_SEND_MSG->hide();
    }
};

// The keyboard's menu request as the window system makes it, on a real display.
class TestOrderMenuRealInput : public OrderMenuFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        // Stands before start, so a run without real input makes no service at all.
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        start();
    }
    void cleanup() { stop(); }

    // The Menu key and Shift+F10 open the current row's menu at that row,
    // wherever the mouse is.
    void menuKeysOpenOnTheCurrentRow_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Menu key") << "Menu";
        QTest::newRow("Shift+F10") << "shift+F10";
    }
    void menuKeysOpenOnTheCurrentRow()
    {
        QFETCH(QString, keys);
        // This first board() call makes the board; the lines after it can then use m_board
        // directly.
        board()->resize(1200, 700);
        GridView *grid = m_board->CTV_MAIN;
        addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("1001")}});
        // Its own number "C2" tells it from the default order in the first row.
        const int second = addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("1002")}, {OrdCol::ORD_NO, QStringLiteral("C2")}});
        testing_support::showOnDisplay(m_board.get());
        grid->setFocus();
        // The second row, so that a menu opened at the top of the grid would miss the expected
        // height.
        grid->setFocusedRecord(second);
        QTRY_VERIFY(grid->hasFocus());
        testing_support::pressKeys(keys);
        // Real keys travel through the window system and arrive later, so the test waits here
        // where the synthetic one could check at once.
        QTRY_VERIFY(m_board->PPM_LIST->isVisible());
        QCOMPARE(m_board->FPOP_ORDER_NO, QStringLiteral("C2"));
        const QRect row = grid->visualRect(grid->model()->index(grid->recordRow(second), OrdCol::STATUS_CD));
        QCOMPARE(m_board->PPM_LIST->pos().y(), grid->viewport()->mapToGlobal(row.center()).y());
        m_board->PPM_LIST->hide();
    }

    void doubleClickOnAStateItemChangesOnce_data()
    {
        QTest::addColumn<int>("gapMs");
        // Whether the second click reaches the board (the order under it).
        QTest::addColumn<bool>("reachesTheBoard");
        // The two gaps lie on either side of the double click interval: within it the second click
        // must be swallowed, far beyond it the board must get the click.
        QTest::newRow("120 ms, answered at once") << 120 << false;
        QTest::newRow("2 s, answered at once") << 2000 << true;
    }
    // A real right click opens an assigned order's menu, and its "완료변경" is
    // clicked twice, the server answering the change and the board's reading
    // at once: one change. The second click of a double click falls on the
    // board the menu has left: it neither clicks nor opens the order under it.
    // A click well after the first is the user's next one on the board.
    void doubleClickOnAStateItemChangesOnce()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, reachesTheBoard);
        // The interval is the desktop's setting. If it doesn't lie between the two gaps as needed,
        // the row stops here and doesn't report a wrong result later.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QVERIFY(reachesTheBoard ? gapMs > 2 * interval : gapMs < interval);
        GridView *grid = board()->CTV_MAIN;
        board()->resize(1200, 900);
        // The orders the board shows, as the server sends them again after the change.
        QList<QStringList> rows;
        // Twenty numbers, 261212000001 to 261212000020, fill the grid so that an order lies under
        // the menu wherever the item falls.
        for (int i = 1; i <= 20; ++i) {
            const QString no = QStringLiteral("2612120000%1").arg(i, 2, 10, QLatin1Char('0'));
            addOrder(grid, {{OrdCol::STATUS_CD, QStringLiteral("3001")}, {OrdCol::ORD_NO, no}});
            rows << order_testing::orderFields(no, QStringLiteral("3001"));
        }
        // The same orders, still in "3001", are the answer to the reading after the change. The
        // grid is full again by the second click, which then has a row it could hit.
        order_testing::reply(m_setup->server, {order_testing::page(rows, QStringLiteral("1"))});
        m_setup->server.setReply(kOrderStatusReq, done());
        testing_support::showOnDisplay(m_board.get());
        grid->setFocusedRecord(0);
        const QRect first = grid->visualRect(grid->model()->index(grid->recordRow(0), OrdCol::STATUS_CD));
        QVERIFY(testing_support::rightClickFromHere(grid->viewport()->mapToGlobal(first.center())));
        QTRY_VERIFY(m_board->PPM_LIST->isVisible());
        // Read while the menu is open, since a later click on the board could bring another order
        // under it.
        const QString chosen = m_board->FPOP_ORDER_NO;
        QVERIFY(!chosen.isEmpty());
        QVERIFY(m_board->NStatusComplete->isVisible());
        // The geometry is in the menu's coordinates and is read while the menu is laid out on
        // screen.
        const QRect item = m_board->PPM_LIST->actionGeometry(m_board->NStatusComplete);
        // Under the item lies another order of the board.
        const QPoint itemOnGrid = grid->viewport()->mapFromGlobal(m_board->PPM_LIST->mapToGlobal(item.center()));
        // A condition of the test itself: with nothing under the item, a second click that came
        // through would go unseen.
        QVERIFY(grid->indexAt(itemOnGrid).isValid());
        // The spies start after the right click, so they count what the two presses do and nothing
        // before.
        QSignalSpy clicked(grid, &GridView::cellClicked);
        QSignalSpy opened(grid, &GridView::cellDoubleClicked);

        testing_support::pressTwice(m_board->PPM_LIST, item.center(), gapMs);
        QCOMPARE(sent(kOrderStatusReq).size(), 1);
        // The separator is part of the comparison, so a longer number that merely begins like the
        // chosen one doesn't match.
        QVERIFY(sent(kOrderStatusReq).first().startsWith(chosen + gsSep));
        QVERIFY(!m_board->PPM_LIST->isVisible());
        // The board read its orders again and shows them.
        QCOMPARE(grid->gridModel()->recordCount(), 20);
        // The slow second click arrives once as the user's next click; the quick one doesn't
        // arrive.
        QCOMPARE(clicked.size(), reachesTheBoard ? 1 : 0);
        // Zero for the slow row too: its two clicks are too far apart to be a double click, so no
        // order opens.
        QCOMPARE(opened.size(), 0);
    }

private:
    // In a plain private section, not among the slots, so Qt Test doesn't run it as a test.
    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, QStringLiteral("VAL")); }
};

// Both classes are in one program; the second is registered as a display test because it needs
// real input.
QORVORT_TEST(TestOrderMenu)
QORVORT_DISPLAY_TEST(TestOrderMenuRealInput)
#include "tst_ordermenu.moc"
