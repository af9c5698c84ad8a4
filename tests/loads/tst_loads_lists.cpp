// What each base-data load makes of its rows.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <functional>

#include "LoadFixtures.h"
#include "foundation/Clock.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridModel.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

using namespace load_testing;

namespace {

// Builds one row of the common code list with 11 fields: system code at 0, detail code at 2, name
// at 3, value at 8 and status at 9. The defaults give a row in use (status 1) with no value, so a
// test names just what it varies.
QJsonValue code(const QString &sy, const QString &dt, const QString &name, const QString &status = "1",
                const QString &value = QString())
{
    return fields({sy, "", dt, name, "", "", "", "", value, status, ""});
}

// Gives the values in item order, so one comparison checks content, order and count together.
QStringList values(const ImageCombo *c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemValue(i);
    return v;
}

// The same for a grid column, whose items are pairs; the first half is the value and the second is
// left out of the comparison.
QStringList values(const QList<GridModel::Item> &items)
{
    QStringList v;
    for (const auto &i : items)
        v << i.first;
    return v;
}

// A store row of 37 fields with the given values at their positions.
QJsonValue store(const QString &code, const QMap<int, QString> &at, int fieldCount = 37)
{
    // The strings start out empty, so a position the test does not name is sent as an empty field.
    QStringList f(fieldCount);
    // Code and status go in before the map is applied, so a test can override position 6, as {6,
    // "0"} does for a closed store.
    f[0] = code;
    f[6] = QStringLiteral("1");
    // Each key must be below fieldCount. A row cut to 36 fields ends at position 35 and cannot be
    // given a value at 36.
    for (auto it = at.begin(); it != at.end(); ++it)
        f[it.key()] = it.value();
    return fields(f);
}

// Makes a head office whose code list and branch records are parallel: entry i of both is the same
// branch. The types list must be at least as long as the branches list, since it is read at the
// same index.
THD_LIST headOffice(const QString &code, const QStringList &branches, const QStringList &types)
{
    THD_LIST h;
    h.HD_CODE = code;
    h.SL_BRLIST = branches;
    for (int i = 0; i < branches.size(); ++i) {
        TBR_LIST b;
        b.BR_CODE = branches.at(i);
        b.DVRY_TYPE_CD = types.at(i);
        h.BR_LIST << b;
    }
    return h;
}

} // namespace

// Common codes: combos by system code, the code columns and the cancel menus.
class TestCommonCodes : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

    // Scripts a reply of two pages with eight rows each, then runs the load. Three rows have
    // status 0 (O8 0009, O7 1 and O4 03), and ZZ is a system code without a combo of its own, so
    // the tests can tell the kept list from what the combos take.
    void loadSample()
    {
        m_server->reply("CS00_01_V01",
                        {page({code("O8", "0001", "본사배송"), code("O8", "0009", "폐지", "0"),
                               code("O3", "1011", "전화"), code("O7", "1", "현금", "0"), code("O1", "1", "배달"),
                               code("O4", "01", "고객취소", "1", "1"), code("O4", "AB", "기타", "1", "0"),
                               code("O4", "03", "중지", "0", "1")}),
                         page({code("WA", "1", "운행중"), code("MT", "1001", "공지"), code("CT", "088", "신한은행"),
                               code("UT", "5000", "지사"), code("VT", "01", "KICC"), code("O2", "1001", "다른이름"),
                               code("O2", "9999", "새상태"), code("ZZ", "1", "기타코드")})});
        proc_Load_ComCode();
    }

private slots:
    // A failed check in init makes Qt Test skip the test function, so no load runs without its
    // server.
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void combosFilledBySystemCode()
    {
        loadSample();
        const TMainCodeCombos &c = gCodeCombos();
        // The list keeps all 16 rows of both pages, those of status 0 and the unknown ZZ included;
        // the filtering below concerns the combos.
        QCOMPARE(gComCodeList.size(), 16);
        // 0009 came with status 0 and is left out.
        QCOMPARE(values(c.CCB_O8), QStringList{"0001"});
        QCOMPARE(values(c.CCB_O3), QStringList{"1011"});
        QCOMPARE(values(c.CCB_O7), QStringList{"1"}); // no status rule for payment kinds
        QCOMPARE(values(c.CCB_O1), QStringList{"1"});
        // O4 feeds two combos. Both leave out 03 for its status 0; the second also asks for value
        // 1, so AB with value 0 is in the first and missing from the second.
        QCOMPARE(values(c.CCB_O4), (QStringList{"01", "AB"}));
        QCOMPARE(values(c.CCB_O4_1), QStringList{"01"});
        QCOMPARE(values(c.CCB_WA), QStringList{"1"});
        QCOMPARE(values(c.CCB_MT), QStringList{"1001"});
        // The combo does not always carry the name of its system code: the CT row lands in CCB_BK
        // and the VT row in CCB_VAN.
        QCOMPARE(c.CCB_BK->descriptionOf("088"), QStringLiteral("신한은행"));
        QCOMPARE(values(c.CCB_UT), QStringList{"5000"});
        QCOMPARE(values(c.CCB_VAN), QStringList{"01"});
        // The state combo keeps its own 21 items and adds only the unknown state.
        QCOMPARE(c.CCB_O2->count(), 22);
        // The reply sent another name for 1001, yet the combo's own name stays: a state already
        // known is neither renamed nor added twice.
        QCOMPARE(c.CCB_O2->descriptionOf("1001"), QStringLiteral("접수"));
        // The combo's own states show the image of their position, while the added state 9999 at
        // position 21 has none and gives -1.
        QCOMPARE(func_CodeComboImageIndex(c.CCB_O2, 0), 0);
        QCOMPARE(func_CodeComboImageIndex(c.CCB_O2, 8), 8);
        QCOMPARE(c.CCB_O2->itemValue(21), QStringLiteral("9999"));
        QCOMPARE(func_CodeComboImageIndex(c.CCB_O2, 21), -1);
        // The last row of the second page is the last entry, so the list follows the order of the
        // reply across pages.
        QCOMPARE(gComCodeList.at(15).SY_CODE.str(), QStringLiteral("ZZ"));
    }

    // The order boards' code columns and the three cancel menus follow the combos.
    void columnsAndCancelMenus()
    {
        // Models and menus are registered while the code lists are still to be loaded; the load
        // then fills whatever is registered. The form name given at registration decides which
        // column names count as code columns.
        GridModel board, past, mainWindow;
        board.addColumn("CTV_MAIN_DRVY_TYPE_CD");
        board.addColumn("CTV_MAIN_COMP_VAN_TYPE_CD");
        past.addColumn("CTV_MAIN_CTH_DVRY_TYPE_CD");
        past.addColumn("CTV_MAIN_ORD_PATH_CD"); // not a code column of the past orders
        mainWindow.addColumn("CTV_MESSAGEColumn5");
        proc_RegisterCodeColumns("FRM_ORD", &board);
        proc_RegisterCodeColumns("FRM_ORD_OLD", &past);
        proc_RegisterCodeColumns("FRM_MAIN", &mainWindow);
        QMenu popup, status, modify;
        // All three handlers append to this one list, so a click reaching a wrong menu's handler,
        // or arriving twice, would show as an extra entry.
        QList<QAction *> clicked;
        proc_RegisterCancelMenu(TCancelMenu::OrderPopup, &popup, [&](QAction *a) { clicked << a; });
        proc_RegisterCancelMenu(TCancelMenu::OrderStatusCancel, &status, [&](QAction *a) { clicked << a; });
        proc_RegisterCancelMenu(TCancelMenu::ModifyPopup, &modify, [&](QAction *a) { clicked << a; });
        loadSample();

        QCOMPARE(values(board.columnItems(0)), QStringList{"0001"});
        QCOMPARE(values(board.columnItems(1)), QStringList{"01"});
        QCOMPARE(values(past.columnItems(0)), QStringList{"0001"});
        QVERIFY(past.columnItems(1).isEmpty());
        // The main window's column takes the MT codes, and the boards' columns above take the O8
        // and VT codes.
        QCOMPARE(values(mainWindow.columnItems(0)), QStringList{"1001"});

        for (QMenu *m : {&popup, &modify}) {
            QCOMPARE(m->actions().size(), 2);
            QCOMPARE(m->actions().at(0)->text(), QStringLiteral("고객취소"));
            // The tag comes from the code where that is a number: "01" gives 1. "AB" cannot be
            // read as a number and gets 1001 instead.
            QCOMPARE(func_MenuItemTag(m->actions().at(0)), 1);
            QCOMPARE(func_MenuItemTag(m->actions().at(1)), 1001); // a code of letters
        }
        QCOMPARE(status.actions().size(), 2);
        // The status menu tags its items differently: the same AB has 4002 here. The code itself
        // travels in the hint, so a handler can get it back from there.
        QCOMPARE(func_MenuItemTag(status.actions().at(1)), 4002);
        QCOMPARE(func_MenuItemHint(status.actions().at(1)), QStringLiteral("AB"));
        status.actions().at(1)->trigger();
        // Exactly one entry shows that the handler ran once, for this menu, and was handed the
        // triggered action.
        QCOMPARE(clicked, QList<QAction *>{status.actions().at(1)});

        // A failed first page empties the combos (not the states), the columns and the menus.
        m_server->reply("CS00_01_V01", {failedPage()});
        proc_Load_ComCode();
        QCOMPARE(gCodeCombos().CCB_O8->count(), 0);
        // 22 and not 21: the unknown state 9999 added by the earlier load also stays.
        QCOMPARE(gCodeCombos().CCB_O2->count(), 22);
        QVERIFY(board.columnItems(0).isEmpty());
        QVERIFY(popup.actions().isEmpty() && status.actions().isEmpty() && modify.actions().isEmpty());
    }

    // No reply at all is treated differently from the failed page in the test above: what the
    // previous load filled stays in the combos, the columns and the menus.
    void emptyReplyKeepsCombosColumnsAndMenus()
    {
        GridModel board;
        board.addColumn("CTV_MAIN_TYPE_CD");
        proc_RegisterCodeColumns("FRM_ORD", &board);
        QMenu popup;
        // An empty handler will do, as no item is triggered here.
        proc_RegisterCancelMenu(TCancelMenu::OrderPopup, &popup, {});
        loadSample();
        m_server->noReply("CS00_01_V01");
        proc_Load_ComCode();
        QCOMPARE(values(gCodeCombos().CCB_O4), (QStringList{"01", "AB"}));
        QCOMPARE(values(board.columnItems(0)), QStringList{"1"});
        QCOMPARE(popup.actions().size(), 2);
    }
};

// Head offices and their branches.
class TestHeadOffices : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    // The list gets one entry per row of the reply, but records are packed at the front. Of four
    // rows, the second H1 is a duplicate and H2 has status 0, so H1 and H3 take entries 0 and 1
    // while 2 and 3 stay empty. Code that walks gHdList must therefore expect entries without a
    // code; gslHdCode holds just the two real ones.
    void headOfficesOnceEachSkippedRowsLeaveEmptyEntries()
    {
        int prepared = 0;
        QList<bool> locks;
        // The hooks hold references to this function's local variables, so they may be called only
        // while it runs.
        gStoreTreeHooks.prepareForHeadOffices = [&] { ++prepared; };
        gStoreTreeHooks.lockBackTrees = [&](bool l) { locks << l; };
        m_server->reply("CS00_02_V01",
                        {page({cols({"H1", "첫본사", "0212345678901234567", "100", "1"}), cols({"H1", "둘째", "", "", "1"}),
                               cols({"H2", "닫힘", "", "", "0"}), cols({"H3", "셋째", "", "", "1"})})});
        proc_Load_HdList();
        QCOMPARE(gslHdCode, (QStringList{"H1", "H3"}));
        QCOMPARE(gHdList.size(), 4);
        // For a repeated code the first row wins; the name of the second H1 row is dropped.
        QCOMPARE(gHdList.at(0).HD_Name, QStringLiteral("첫본사"));
        QCOMPARE(gHdList.at(0).HD_Tel.str(), QStringLiteral("021234567890123")); // 15 bytes
        QCOMPARE(gHdList.at(1).HD_Name, QStringLiteral("셋째"));
        QVERIFY(gHdList.at(3).HD_CODE.isEmpty());
        QCOMPARE(prepared, 1);
        // The trees are locked once and released once, in that order.
        QCOMPARE(locks, (QList<bool>{true, false}));
    }

    void branchesLandInTheirHeadOffice()
    {
        // The branch load finds a head office by its position in gslHdCode and writes to the same
        // position of gHdList, so the two must be set up in parallel before it runs.
        gslHdCode = QStringList{"H1", "H3"};
        gHdList.resize(2);
        // The last field names the head office. B2 belongs to HX, which is not in the list, and B5
        // has status 0, so neither is stored. B1 comes again on the second page.
        m_server->reply("CS00_03_V01",
                        {page({cols({"B1", "가", "", "", "1", "0001", "", "", "", "H1"}),
                               cols({"B2", "나", "", "", "1", "0002", "", "", "", "HX"}),
                               cols({"B3", "다", "", "", "1", "", "", "", "", "H3"}),
                               cols({"B5", "마", "", "", "0", "0005", "", "", "", "H3"})}),
                         page({cols({"B4", "라", "", "", "1", "0001", "", "", "", "H1"}),
                               cols({"B1", "가", "", "", "1", "0001", "", "", "", "H1"})})});
        proc_Load_BrList();
        // A repeated branch is not filtered here: B1 is in both the code list and the records
        // twice, which keeps the two parallel.
        QCOMPARE(gHdList.at(0).SL_BRLIST, (QStringList{"B1", "B4", "B1"}));
        QCOMPARE(gHdList.at(0).BR_LIST.size(), 3);
        // No field of the row holds an N, so this value is set by the load itself.
        QCOMPARE(gHdList.at(0).BR_LIST.at(0).MNG_YN.str(), QStringLiteral("N"));
        QCOMPARE(gHdList.at(0).BR_LIST.at(0).HD_CODE.str(), QStringLiteral("H1"));
        QCOMPARE(gHdList.at(1).SL_BRLIST, QStringList{"B3"});
        // Unlike the branch lists, this one takes B1 once. B3, whose delivery type is empty, is
        // not in it.
        QCOMPARE(gslDvryBrCode, (QStringList{"B1", "B4"}));
    }
};

// Stores, their delivery types and groups, print groups and share groups.
class TestStores : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

private slots:
    void init()
    {
        QVERIFY(m_server.start());
        // The charge day depends on today's month. February of a leap year makes the last day 29,
        // which a fixed 28, 30 or 31 would not match.
        Clock::setFixed(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    }
    void cleanup() { m_server.stop(); }

    // Qt Test runs chargeDay once for each row, pairing the two functions by the _data suffix.
    void chargeDay_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("32: last day") << "32" << "2024-02-29";
        QTest::newRow("one digit") << "5" << "2024-02-05";
        QTest::newRow("two digits") << "15" << "2024-02-15";
        // An empty field gives no day at all, so the result stops after the month and is not a
        // full date. Callers cannot count on a parsable value.
        QTest::newRow("empty") << "" << "2024-02-";
        // "2024-02-" with 123 would be eleven characters; the result holds ten, which leaves day
        // 12.
        QTest::newRow("cut to ten") << "123" << "2024-02-12";
    }
    void chargeDay()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QCOMPARE(func_ChargeDayPos(field, Clock::today()), expected);
    }

    // Runs the store load with all that it reads from earlier loads already in place: head
    // offices, delivery list, outside delivery types and bank combo. It then checks the stores and
    // the user and group data derived from them.
    void storesAndWhatTheyDecide()
    {
        // Left empty so that the load has to take the managed type from the first branch, which
        // has 0002.
        gUserInfo.MNG_DVRY_TYPE_CD = QString();
        gUserInfo.VBank_Code = QStringLiteral("088");
        gCodeCombos().CCB_BK->addItem("088", "신한은행");
        gHdList = {headOffice("H0001", {"B1"}, {"0002"})};
        gslHdCode = QStringList{"H0001"};
        TDVRY_LIST d;
        d.ST_CODE = "S01";
        d.DVRY_TYPE_CD = "0005";
        d.MNG_1_FEE = 700;
        gDvryList = {d};
        gsl_Out_DVRY = QStringList{"0005"};
        // One group entry exists beforehand, with a text that shows later whether entry 0 was
        // reused or replaced.
        gDvryGrpInfo = {TDVRY_GRP_INFO()};
        gDvryGrpInfo[0].ST_TEXT = QStringLiteral("kept");

        // Positions used here: 6 status, 7 and 8 coordinates, 10 delivery type, 16 branch master,
        // 23 charge day, 29 branch, 36 goods payment type. S04 has a status that is no number and
        // a row one field short, and S01 comes twice.
        m_server->reply("CS00_04_V02",
                        {page({store("S01", {{7, "37.5"}, {8, "127.0"}, {10, "0003"}, {16, "Y"}, {23, "32"}, {29, "B1"},
                                             {36, "2"}}),
                               store("S02", {{6, "0"}}),
                               store("S03", {{6, "4"}, {7, "35.1"}, {8, "129.0"}, {10, "0001"}, {16, "Y"}, {29, "B9"}})}),
                         page({store("S04", {{6, "x"}, {10, "0003"}}, 36), store("S01", {{10, "0003"}, {29, "B1"}})})});
        proc_Load_StList();

        // Just S02, with status 0, is skipped; status 4 and the non-number are kept, and the
        // second S01 gets its own entry. Five rows make five entries, so the last one is empty.
        QCOMPARE(gslStCode, (QStringList{"S01", "S03", "S04", "S01"}));
        QCOMPARE(gStList.size(), 5);
        QVERIFY(gStList.at(4).ST_CODE.isEmpty());
        const TST_LIST &s1 = gStList.at(0);
        QCOMPARE(s1.CHARGE_DAY_POS.str(), QStringLiteral("2024-02-29"));
        QCOMPARE(s1.WK_GOODS_PAY_TYPE.str(), QStringLiteral("2"));
        // S04 was sent with 36 fields, so position 36 does not exist in its row. The load must
        // take the short row and leave the value empty.
        QCOMPARE(gStList.at(2).WK_GOODS_PAY_TYPE.str(), QString());
        // A store starts with one goods group numbered 0, though the reply carries no groups; the
        // print group load later appends to it.
        QCOMPARE(s1.GOODS_GRP_LST.size(), 1);
        QCOMPARE(s1.GOODS_GRP_LST.at(0).GRP_NO.str(), QStringLiteral("0"));
        QCOMPARE(s1.DVRY_OUT_LIST.size(), 1);
        // The outside delivery entry is filled from the S01 record of gDvryList, with its type and
        // fee. The store code is not carried over, as the next check but one shows.
        QCOMPARE(s1.DVRY_OUT_LIST.at(0).DVRY_TYPE_CD.str(), QStringLiteral("0005"));
        QCOMPARE(s1.DVRY_OUT_LIST.at(0).MNG_1_FEE, 700);
        QVERIFY(s1.DVRY_OUT_LIST.at(0).ST_CODE.isEmpty());
        // S01's branch B1 is among the known head offices' branches, which makes the store not
        // shared.
        QCOMPARE(s1.ST_SHAREYN.str(), QStringLiteral("N"));
        QCOMPARE(gStList.at(1).ST_SHAREYN.str(), QStringLiteral("Y")); // a branch of another head office
        // The last branch-master store names it; the first with coordinates gives them.
        QCOMPARE(gUserInfo.BR_ST_CODE.str(), QStringLiteral("S03"));
        // The type belongs to the same store as the code, S03, while the latitude is still that of
        // S01: the two rules pick different stores.
        QCOMPARE(gUserInfo.ST_DVRY_TYPE_CD.str(), QStringLiteral("0001"));
        QCOMPARE(gUserInfo.ST_LAT_Y.str(), QStringLiteral("37.5"));
        // Managed type from the first branch; entry 0 first, the rest sorted.
        QCOMPARE(gUserInfo.MNG_DVRY_TYPE_CD.str(), QStringLiteral("0002"));
        QStringList groups;
        for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo))
            groups << g.DVRY_TYPE_CD;
        // 0002 leads as the managed type. 0001 and 0003 come from the stores, 0003 once although
        // three rows have it, and 0005 comes from the outside types.
        QCOMPARE(groups, (QStringList{"0002", "0001", "0003", "0005"}));
        QCOMPARE(gDvryGrpInfo.at(0).ST_TEXT, QStringLiteral("kept"));
        QCOMPARE(gUserInfo.VBank_Name, QStringLiteral("신한은행"));
    }

    // A managed type that is already set is used as it is, and no head office is needed. The
    // stores bring 0003 before 0002, so the expected order shows the sorting behind the leading
    // entry.
    void managedTypeLeadsAndBankMayBeUnknown()
    {
        gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("0001");
        gUserInfo.VBank_Code = QStringLiteral("999");
        gUserInfo.VBank_Name = QStringLiteral("old");
        m_server->reply("CS00_04_V02", {page({store("A", {{10, "0001"}}), store("B", {{10, "0003"}}),
                                              store("C", {{10, "0002"}})})});
        proc_Load_StList();
        QStringList groups;
        for (const TDVRY_GRP_INFO &g : std::as_const(gDvryGrpInfo))
            groups << g.DVRY_TYPE_CD;
        QCOMPARE(groups, (QStringList{"0001", "0002", "0003"}));
        QVERIFY(!gsl_Out_DVRY.contains("0001"));
        // A bank code missing from the combo clears the name, so the old bank's name does not stay
        // beside a new code.
        QCOMPARE(gUserInfo.VBank_Name, QString());
    }

    // The store items are kept between showings, and made anew from the
    // stores loaded again or emptied.
    void storeItemsFollowTheStoreList()
    {
        using Items = QList<QPair<QString, QString>>;
        m_server->reply("CS00_04_V02", {page({store("S01", {{1, "가게 하나"}}), store("S02", {{1, "둘"}})})});
        proc_Load_StList();
        // The list opens with an empty item ahead of the stores.
        const Items first{{"", ""}, {"S01", "가게 하나"}, {"S02", "둘"}};
        QCOMPARE(func_StoreItems(), first);
        // The second call is answered from the kept items and must give the same list.
        QCOMPARE(func_StoreItems(), first);
        // The reload renames S02, drops S01, adds S03 and brings S04 as closed, so items left from
        // before would show up in any of these.
        m_server->reply("CS00_04_V02", {page({store("S02", {{1, "둘째"}}), store("S03", {{1, "셋"}}),
                                              store("S04", {{1, "넷"}, {6, "0"}})})});
        proc_Load_StList();
        QCOMPARE(func_StoreItems(), (Items{{"", ""}, {"S02", "둘째"}, {"S03", "셋"}}));
        proc_ClearGlobals();
        QCOMPARE(func_StoreItems(), (Items{{"", ""}}));
    }

    // The order boards show the stores of status 1, 2, 3, 9 and any non-number.
    void checkedStoresOfTheBoards()
    {
        giEdition = kThisEdition;
        FRM_MAIN = new TFRM_MAIN;
        // The ticked stores are one string with a comma before each code. OLD is in no reply, so
        // its absence later shows that the string is built anew and not added to.
        FRM_MAIN->GS_CHK_STNO = QStringLiteral(",OLD");
        m_server->reply("CS00_04_V02", {page({store("S01", {}), store("S02", {{6, "4"}}), store("S03", {{6, "x"}}),
                                              store("S04", {{6, "9"}})})});
        proc_Load_StList();
        // S02 has status 4: it is loaded, but not ticked.
        QCOMPARE(FRM_MAIN->GS_CHK_STNO, QStringLiteral(",S01,S03,S04"));
        delete FRM_MAIN;
        // FRM_MAIN is global, so it must not keep pointing at the deleted form when the next test
        // runs.
        FRM_MAIN = nullptr;
    }

    // A load that leaves other stores ticked tells the boards; the same stores again do not.
    void changedTickedStoresTold()
    {
        giEdition = kThisEdition;
        FRM_MAIN = new TFRM_MAIN;
        int told = 0;
        gStoreTreeHooks.storeSelectionChanged = [&] { ++told; };
        FRM_MAIN->GS_CHK_STNO = QStringLiteral(",OLD");
        // The first pass changes ",OLD" to ",S01" and is told. The second loads the same stores,
        // the ticked string does not change, and the count stays at 1.
        for (int expected : {1, 1}) {
            m_server->reply("CS00_04_V02", {page({store("S01", {}), store("S02", {{6, "4"}})})});
            proc_Load_StList();
            QCOMPARE(FRM_MAIN->GS_CHK_STNO, QStringLiteral(",S01"));
            QCOMPARE(told, expected);
        }
        // S02 now has the default status 1 and joins the ticked stores, which is a change and is
        // told again.
        m_server->reply("CS00_04_V02", {page({store("S01", {}), store("S02", {})})});
        proc_Load_StList();
        QCOMPARE(told, 2);
        delete FRM_MAIN;
        FRM_MAIN = nullptr;
        // Once the form is deleted the hook is empty, so it no longer refers to the local counter.
        QVERIFY(!gStoreTreeHooks.storeSelectionChanged);
    }

    // The first page is readable and the second makes the load fail midway. The trees must still
    // be refiltered once and the lock released, or they would stay locked after a bad reply.
    void exceptionRefiltersTheTrees()
    {
        int refilters = 0;
        QList<bool> locks;
        gStoreTreeHooks.refilterAfterStoreFailure = [&] { ++refilters; };
        gStoreTreeHooks.lockBackTrees = [&](bool l) { locks << l; };
        // With an outside type present the groups would not come out empty if the load settled
        // them, so the last check has something to catch.
        gsl_Out_DVRY = QStringList{"0007"};
        m_server->reply("CS00_04_V02", {page({store("S01", {})}), page({cols({"S02"})})}); // a row of the wrong form
        proc_Load_StList();
        QCOMPARE(refilters, 1);
        QCOMPARE(locks, (QList<bool>{true, false}));
        QVERIFY(gDvryGrpInfo.isEmpty()); // the groups are settled only after readable pages
    }

    void goodsAndPrintGroups()
    {
        // The groups are placed by a store's position in gslStCode, so both lists are set up in
        // parallel, each store with the single first group that the store load leaves.
        gslStCode = QStringList{"A", "B"};
        gStList.resize(2);
        for (TST_LIST &s : gStList)
            s.GOODS_GRP_LST.append(TST_GOODS_GROUP_LIST());
        // Fields are store, group, name, status and print kind. G4 has status 0 and G5 names a
        // store that is not loaded, so both are skipped even though their print kind is 5.
        m_server->reply("CS00_05_V01", {page({cols({"A", "G1", "주방", "1", "5"}), cols({"B", "G2", "홀", "1", "1"}),
                                              cols({"A", "G3", "음료", "1", "1"}), cols({"A", "G4", "끔", "0", "5"}),
                                              cols({"C", "G5", "없는가게", "1", "5"})})});
        proc_Load_GrpPrint();
        QCOMPARE(gStList.at(0).SL_GROUP_NO, (QStringList{"G1", "G3"}));
        // The group already there plus G1 and G3. The number list holds just the two added ones,
        // so its positions are one behind those of the records.
        QCOMPARE(gStList.at(0).GOODS_GRP_LST.size(), 3);
        QCOMPARE(gStList.at(1).SL_GROUP_NO, QStringList{"G2"});
        // G1 is the one accepted row with print kind 5; the others that were accepted have 1.
        QCOMPARE(gGrpPrint.size(), 1);
        QCOMPARE(gGrpPrint.at(0).sCode.str(), QStringLiteral("G1"));
        QCOMPARE(gGrpPrint.at(0).sName.str(), QStringLiteral("주방"));
    }

    void deliveryListAndShareGroups()
    {
        m_server->reply("CS00_08_V01", {page({cols({"S01", "0002", "동부", "B1", "abc", "300", "Y", "x", "", "", ""}),
                                              cols({"S02", "0002", "동부", "B1", "1", "2", "N", "3", "", "", ""})})});
        proc_Load_DvryList();
        QCOMPARE(gDvryList.size(), 2);
        // A fee that is not a number becomes 0 and the row is kept; "abc" and "x" in this row both
        // do.
        QCOMPARE(gDvryList.at(0).MNG_1_FEE, 0);
        QCOMPARE(gDvryList.at(0).MNG_2_FEE, 300);
        QCOMPARE(gDvryList.at(0).EX_CHARGE, 0);
        // Two stores share type 0002, and the type is listed once.
        QCOMPARE(gsl_Out_DVRY, QStringList{"0002"});

        m_server->reply("CS00_09_V01", {page({cols({"S", "0001", "0002", ""}), cols({"M", "0001", "0003", "5"}),
                                              cols({"S", "0001", "0003", "45"})})});
        proc_Load_ShareGroup();
        // The row of kind M is left out, which leaves the two of kind S.
        QCOMPARE(gShareGroup.size(), 2);
        // An empty share time becomes 10; a number that is sent, as 45 below, is taken as it is.
        QCOMPARE(gShareGroup.at(0).SHARE_TIME, 10);
        QCOMPARE(gShareGroup.at(1).SH_DVRY_TYPE_CD.str(), QStringLiteral("0003"));
        QCOMPARE(gShareGroup.at(1).SHARE_TIME, 45);
    }
};

// Configuration entries: page addresses, the log upload and the caller-ID servers.
class TestConfigCodes : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

private slots:
    void init()
    {
        QVERIFY(m_server.start());
        // Recognisable defaults let a test tell an address that was left alone from one that was
        // replaced.
        gsUrlAdminPage = QStringLiteral("default-admin");
        gsUrlWorkAttend = QStringLiteral("default-attend");
        gsUrlPolygonView = QStringLiteral("default-polygon");
    }
    void cleanup() { m_server.stop(); }

    void addressesReplaceTheDefaults()
    {
        // 22 characters of address and 98 letters make 120, enough to show that a long address is
        // not cut.
        const QString longHome = QStringLiteral("http://127.0.0.1/home/") + QString(98, QLatin1Char('a'));
        QCOMPARE(longHome.size(), 120);
        gUserInfo.MAP_GUBUN = QString();
        m_server->reply("CS00_10_V01",
                        {page({cols({"CAURL", "ADMIN_PAGE", "http://127.0.0.1/admin", "", "", "1"}),
                               cols({"CAURL", "ADMIN_PAGE_KUV", "http://127.0.0.1/kuv", "", "", "1"}),
                               cols({"CAURL", "MAIN_HOME", longHome, "", "", "1"}),
                               cols({"caurl", "WORK_ATTEND", "http://127.0.0.1/lower", "", "", "1"}),
                               cols({"CID", "첫서버", "127.0.0.1:9001", "", "", "1"}),
                               cols({"CALOG", "LOG", "http://127.0.0.1/log", "", "", "1"})}),
                         page({cols({"CID", "둘째서버", "127.0.0.1:9002", "", "", "0"}),
                               cols({"CAURL", "ADMIN_PAGE", "http://127.0.0.1/admin2", "", "", "1"})})});
        proc_Load_ConfigCode();
        // ADMIN_PAGE comes on both pages and the later row wins. The row with the KUV suffix is
        // not read under this program code.
        QCOMPARE(gsUrlAdminPage, QStringLiteral("http://127.0.0.1/admin2"));
        QCOMPARE(gsUrlMainHome, longHome); // kept whole
        // The group name is compared with its case, so the row sent as "caurl" changes nothing.
        QCOMPARE(gsUrlWorkAttend, QStringLiteral("default-attend"));
        QCOMPARE(gsUrlPolygonView, QStringLiteral("default-polygon"));
        QCOMPARE(gsUrlLogUpload, QStringLiteral("http://127.0.0.1/log"));
        // The caller-ID combo ignores the status: the second server came with 0 and is still
        // offered.
        QCOMPARE(values(gCodeCombos().CCB_CID), (QStringList{"127.0.0.1:9001", "127.0.0.1:9002"}));
        QCOMPARE(gCodeCombos().CCB_CID->itemDescription(1), QStringLiteral("둘째서버"));
        // All eight rows are kept in the list, including those that set no address.
        QCOMPARE(gConfigCodeList.size(), 8);
        QCOMPARE(gUserInfo.MAP_GUBUN.str(), QStringLiteral("1"));
    }

    // Under this program code the names with the KUV suffix count and the plain ones do not. The
    // plain ADMIN_PAGE is ignored and the default stays, so there is no fallback from one name to
    // the other.
    void kuvEditionReadsItsOwnNames()
    {
        gsProgramCode = gEditionTables[0][2];
        m_server->reply("CS00_10_V01", {page({cols({"CAURL", "ADMIN_PAGE", "http://127.0.0.1/admin", "", "", "1"}),
                                              cols({"CAURL", "WORK_ATTEND_KUV", "http://127.0.0.1/wk", "", "", "1"})})});
        proc_Load_ConfigCode();
        QCOMPARE(gsUrlAdminPage, QStringLiteral("default-admin"));
        QCOMPARE(gsUrlWorkAttend, QStringLiteral("http://127.0.0.1/wk"));
    }

    // A page without rows still empties the caller-ID combo, but leaves the map kind alone. In
    // addressesReplaceTheDefaults, where rows came, an empty map kind became 1.
    void noRowsLeaveTheMapKind()
    {
        gUserInfo.MAP_GUBUN = QStringLiteral("2");
        gCodeCombos().CCB_CID->addItem("x", "y");
        m_server->reply("CS00_10_V01", {page({})});
        proc_Load_ConfigCode();
        QCOMPARE(gUserInfo.MAP_GUBUN.str(), QStringLiteral("2"));
        QCOMPARE(gCodeCombos().CCB_CID->count(), 0);
    }
};

// Telephone lists: numbers without dashes, parallel to their records.
class TestTelephoneLists : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void storeNumbers()
    {
        gslStCode = QStringList{"S01", "S02"};
        m_server->reply("CS00_14_V01", {page({fields({"S02", "02-123-4567"}), fields({"S77", "0311112222"})})});
        proc_Load_StTel();
        QCOMPARE(gslStTel, (QStringList{"021234567", "0311112222"}));
        // The index is the store's position in gslStCode, so the store list must be loaded first.
        // S77 is unknown there: its number is kept, with index -1, which a caller must check
        // before using it as a position.
        QCOMPARE(gStTelList.at(0).ST_Idx, 1);
        QCOMPARE(gStTelList.at(0).ACT_TYPE.str(), QStringLiteral("1"));
        QCOMPARE(gStTelList.at(1).ST_Idx, -1);
    }

    // 3001 numbers come in two pages; the last one is entry 3000 of both lists.
    void twoPagesStayParallel()
    {
        QJsonArray first;
        for (int i = 0; i < 3000; ++i)
            first << fields({"W" + QString::number(i), "010-0000-" + QString::number(i), "H1", "B1"});
        // W9 is already on the first page with another number. It gets a second record, because
        // entries belong to numbers and not to workers.
        m_server->reply("CS00_15_V01", {page(first), page({fields({"W9", "010-9999-9999", "H1", "B2"})})});
        proc_Load_WkTel();
        QCOMPARE(gslWkTel.size(), 3001);
        QCOMPARE(gWkTelList.size(), 3001);
        QCOMPARE(gslWkTel.at(3000), QStringLiteral("01099999999"));
        QCOMPARE(gWkTelList.at(3000).WK_CODE.str(), QStringLiteral("W9"));
        QCOMPARE(gWkTelList.at(3000).BR_CODE.str(), QStringLiteral("B2"));
    }

    // No reply keeps both lists as they were, so a found number still names its record.
    void noReplyKeepsBothLists()
    {
        // With the dashes removed, "02-1" is stored as "021".
        m_server->reply("CS00_14_V01", {page({fields({"S01", "02-1"}), fields({"S02", "02-2"})})});
        proc_Load_StTel();
        m_server->noReply("CS00_14_V01");
        proc_Load_StTel();
        QCOMPARE(gslStTel, (QStringList{"021", "022"}));
        QCOMPARE(gStTelList.size(), 2);
        QCOMPARE(gStTelList.at(1).ST_CODE.str(), QStringLiteral("S02"));
    }
};

// The loads that grow with the network make room for the reply's rows at
// once, on the first load and on a larger reload: a list is never grown row
// by row.
class TestReservedLists : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

    // One load to measure: the request it sends, how to make its i-th row, how to run it, and how
    // to read the lists it fills.
    struct Load
    {
        const char *request;
        std::function<QJsonValue(int)> row;
        std::function<void()> run;
        // Capacity and size of each list the load fills.
        std::function<QList<QPair<qsizetype, qsizetype>>()> lists;
    };

    static QList<Load> loads()
    {
        // Pads to two digits, so 1 gives "S01". Inside this function the name hides the row helper
        // code() above.
        const auto code = [](int i) { return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')); };
        return {
            {"CS00_01_V01", [](int i) { return fields({"O8", "", QString::number(i), "코드", "", "", "", "", "", "1", ""}); },
             proc_Load_ComCode, [] { return QList<QPair<qsizetype, qsizetype>>{{gComCodeList.capacity(), gComCodeList.size()}}; }},
            {"CS00_08_V01", [code](int i) { return cols({code(i), "0002", "동부", "B1", "1", "2", "N", "3", "", "", ""}); },
             proc_Load_DvryList, [] { return QList<QPair<qsizetype, qsizetype>>{{gDvryList.capacity(), gDvryList.size()}}; }},
            // One store of each reply is closed (status 0): it takes no code, yet its row is counted.
            {"CS00_04_V02", [code](int i) { return store(code(i), {{6, i == 1 ? "0" : "1"}}); }, proc_Load_StList,
             [] {
                 // For five rows four codes are stored, and the added 1 brings the size back to
                 // the row count. Room is made by rows, before it is known which of them are
                 // skipped.
                 return QList<QPair<qsizetype, qsizetype>>{{gStList.capacity(), gStList.size()},
                                                           {gslStCode.list().capacity(), gslStCode.size() + 1}};
             }},
            {"CS00_14_V01", [](int i) { return fields({"S01", "02-100-" + QString::number(i)}); }, proc_Load_StTel,
             [] {
                 // The capacity is read from the string list inside the number list, so both
                 // parallel lists are measured.
                 return QList<QPair<qsizetype, qsizetype>>{{gStTelList.capacity(), gStTelList.size()},
                                                           {gslStTel.list().capacity(), gslStTel.size()}};
             }},
            {"CS00_15_V01", [](int i) { return fields({"W" + QString::number(i), "010-1-" + QString::number(i), "H1", "B1"}); },
             proc_Load_WkTel,
             [] {
                 return QList<QPair<qsizetype, qsizetype>>{{gWkTelList.capacity(), gWkTelList.size()},
                                                           {gslWkTel.list().capacity(), gslWkTel.size()}};
             }},
        };
    }

    // The rows first..last-1, in pages of at most three.
    static QStringList pages(const Load &load, int count)
    {
        QStringList out;
        // Five rows make pages of 3 and 2, eight make 3, 3 and 2. With several pages, room made
        // for the first page alone would not be enough.
        for (int first = 0; first < count; first += 3) {
            QJsonArray rows;
            for (int i = first; i < std::min(count, first + 3); ++i)
                rows << load.row(i);
            out << page(rows);
        }
        return out;
    }

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    // Just the index goes through the data table; the test looks up the case again in loads(),
    // which gives the same order on each call. The request name labels the row in the output.
    void roomForTheReplysRows_data()
    {
        QTest::addColumn<int>("load");
        const QList<Load> all = loads();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).request) << i;
    }
    void roomForTheReplysRows()
    {
        QFETCH(int, load);
        const Load l = loads().at(load);
        // Five rows are the first load and eight the larger reload, for which the room of the
        // first no longer suffices.
        for (const int rows : {5, 8}) {
            m_server->reply(QString::fromLatin1(l.request), pages(l, rows));
            l.run();
            for (const auto &[capacity, size] : l.lists()) {
                QCOMPARE(size, rows);
                // The capacity must equal the row count exactly. A list grown by appending usually
                // gets spare room, which would show here as a larger number.
                QCOMPARE(capacity, rows);
            }
        }
    }
};

// These classes are defined in a source file, so their meta-object code comes from the moc file
// included at the end, which has to stay below the class definitions.
QORVORT_TEST(TestCommonCodes)
QORVORT_TEST(TestHeadOffices)
QORVORT_TEST(TestStores)
QORVORT_TEST(TestConfigCodes)
QORVORT_TEST(TestTelephoneLists)
QORVORT_TEST(TestReservedLists)
#include "tst_loads_lists.moc"
