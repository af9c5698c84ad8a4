// The rider dispatch control screens: which one "관제" opens, their creation
// and branch changes, the map levels, the ready-order panel and the cover of
// the order-centred screen, against the program's board and a fake service
// server.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "ControlFixture.h"
#include "dispatch/RiderCards.h"
#include "main/Settings.h"
#include "support/AccessCheck.h"
#include "support/TabWalk.h"
#include "support/TestMain.h"
#include "widgets/ProgressWindow.h"

using namespace control_testing;

namespace {

// A rider of the rider-centred feed with its counts, and everything else the
// feed holds, so that a branch change has something to empty.
void fillRiderFeed()
{
    // The caller must have built the board and opened the screen first. The last step writes to
    // FRM_ORD, and opening the screen starts a load of its own that would mix with this data.
    TWORK_INFO rider;
    rider.WK_CODE = "W0009";
    rider.WK_NAME = QStringLiteral("옛기사");
    gWorkInfo = {rider};
    gslWkCode = QStringList{QStringLiteral("W0009")};
    gslWkReadInfo = QStringList{QStringLiteral("W0009")};
    gslWkPosition = {QStringLiteral("W0009")};
    gslWkChange = {QStringLiteral("W0009"), QStringLiteral("O1")};
    gWkCtlOrd.SL_ORD_NO.append(QStringLiteral("O1"));
    gWkCtlOrd.SL_ROW.append(QStringLiteral("row"));
    gsSyncDvryDate = QStringLiteral("STAMP");
    // Each counter gets a value other than 0, so one that a branch change fails to clear shows up
    // as 3 in the later comparison.
    for (int *c : {&giWkDataStatus1, &giWkDataStatus2, &giWkDataStatus3, &giWkDataStatus9, &giWkAttend1, &giWkAttend2,
                   &giWkAttend3, &giWkAttend4, &giWkOrd3001, &giWkOrd3003, &giWkOrd4001})
        *c = 3;
    FRM_ORD->gsSyncWorkControlData = QStringLiteral("WSTAMP");
}

} // namespace

// Qt Test runs init() before and cleanup() after every test function and every data row, so each
// row starts with a new server and a newly built program. The tests themselves work on the
// program's global forms and feeds. A slot ending in _data supplies the rows that the slot of the
// same name fetches by column name.
class TestControlScreens : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Valid between init() and cleanup(), since m_setup is null outside that span and is
    // dereferenced here unchecked.
    FakeServiceServer &server() { return m_setup->server; }
    // Gives the VAL field of the rider requests the server has recorded. An empty list therefore
    // means that no riders were asked for since the record was last cleared.
    QStringList riderVals() const { return m_setup->server.requestFields(kRiders, QStringLiteral("VAL")); }

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        buildProgram(server());
    }
    void cleanup()
    {
        // Teardown goes in the reverse order of init(): the program is let go while the server it
        // was built on still exists.
        forgetProgram();
        delete m_setup;
        m_setup = nullptr;
    }

    void opensTheChosenScreen_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("orderCentred");
        // A settings file without the key must act like the value 2 and open the rider-centred
        // screen.
        QTest::newRow("no key") << "[User]\r\nMuteYN=N\r\n" << false;
        QTest::newRow("2") << "[User]\r\nVIEW_WORK_CONTROL=2\r\n" << false;
        QTest::newRow("1") << "[User]\r\nVIEW_WORK_CONTROL=1\r\n" << true;
    }
    // The settings file's "VIEW_WORK_CONTROL" picks the screen; the order
    // board's hint comes with the order-centred one. A second press shows
    // the same window again without loading anything.
    void opensTheChosenScreen()
    {
        QFETCH(QString, settings);
        QFETCH(bool, orderCentred);
        // The program is already built by now, so the row's file has to be written, reopened
        // through a new IniFile and read with the same routine as before login. Without all three
        // steps the button would act on the earlier settings.
        testing_support::writeProgramFile(QStringLiteral("QORVORT_env.ini"), settings.toUtf8());
        delete gIni;
        gIni = new IniFile(gsIniPath);
        proc_ReadSettingsBeforeLogin(*gIni, gsIniPath);
        FRM_MAIN->btnMainTopWorkControl->click();
        // The two forms are different classes, and the conditional operator needs one common type.
        // Casting one side to QWidget lets the other side convert by itself.
        QWidget *opened = orderCentred ? static_cast<QWidget *>(FRM_WORK_CONTROL_O) : FRM_WORK_CONTROL;
        QWidget *other = orderCentred ? static_cast<QWidget *>(FRM_WORK_CONTROL) : FRM_WORK_CONTROL_O;
        QVERIFY(opened);
        QVERIFY(!other);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->windowTitle(), orderCentred ? QStringLiteral("배송원관제(주문관제)") : QStringLiteral("배송원관제"));
        QVERIFY(opened->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // isVisibleTo() tells whether the label would show if the board were shown, so the check
        // does not depend on the board's own window being on screen.
        QCOMPARE(FRM_ORD->lbWkControlInfo->isVisibleTo(FRM_ORD), orderCentred);
        QCOMPARE(FRM_ORD->lbWkControlInfo->text(),
                 QStringLiteral("컨트롤키+마우스왼쪽 주문선택=관제화면 주문선택(기사 배차가능 주문만)"));

        // Hiding leaves the form alive and its global pointer set, which is the state in which the
        // second press has to reuse the window.
        opened->hide();
        const int requests = int(server().requestCodes().size());
        FRM_MAIN->btnMainTopWorkControl->click();
        // The global pointer is read again here, so a form made anew by the second press would
        // differ from the one remembered in opened.
        QCOMPARE(orderCentred ? static_cast<QWidget *>(FRM_WORK_CONTROL_O) : FRM_WORK_CONTROL, opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(int(server().requestCodes().size()), requests);
        QVERIFY(!other);
        QVERIFY(!FRM_PROGRESS);
    }

    // After the setting changed, "관제" opens the other screen as well; the
    // first one stays.
    void bothScreensAfterASettingsChange()
    {
        TFRM_WORK_CONTROL *rider = openRiderCentred();
        TFRM_WORK_CONTROL_O *order = openOrderCentred();
        // Both pointers and both visibilities are checked after the second opening, so a second
        // screen that replaced or hid the first would fail here.
        QVERIFY(rider && order);
        QVERIFY(rider->isVisible());
        QVERIFY(order->isVisible());
    }

    // The rider-centred creation loads the first branch's riders with the
    // board's reset flag down for good, and every part named reads.
    void riderCentredCreation()
    {
        // The flag has to be up beforehand. Otherwise finding it down after the creation would
        // prove nothing.
        QVERIFY(FRM_ORD->FB_WK_CONTROL_RESET);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        QVERIFY(!FRM_ORD->FB_WK_CONTROL_RESET);
        QCOMPARE(w->cbWkControlBr->value(), QStringLiteral("B000001"));
        QVERIFY(!riderVals().isEmpty());
        QCOMPARE(w->cxPageControl4->currentIndex(), 0);
        QCOMPARE(w->cxPageControl4->tabText(0), QStringLiteral("   관제   "));
        QCOMPARE(w->minimumWidth(), 1050);
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Everything pressed, nothing chosen, the panels folded away.
        for (QPushButton *b : {w->btnWkStatusAll, w->btnWkStatusWait, w->btnWkStatusDrive, w->btnWkStatusRest,
                               w->btnWkStatusOut, w->CBT_DVRY_WA1, w->CBT_DVRY_WA2, w->CBT_DVRY_WA3})
            QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
        QVERIFY(w->FLastWkCode.isEmpty());
        QVERIFY(!w->FWkAll);
        QVERIFY(w->FWkDetail);
        QCOMPARE(w->FMapCenterCount, 999);
        // The two panels fold differently: the ready-order panel gets a maximum height of 0, while
        // the rider-order panel stays one pixel high and has its button hidden separately.
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 0);
        QCOMPARE(w->pnlWorkBaecha->height(), 1);
        QVERIFY(w->btnWorkBaechaNow->isHidden());
        QCOMPARE(w->cbDvryShareCall->value(), QStringLiteral("0"));
        QVERIFY(!w->FB_READY_DRAW);
        // The riders' information windows start open (배송원 ticked).
        QCOMPARE(w->FS_WININFO_WK, QStringLiteral("Y"));
        QVERIFY(testing_support::unnamedControls(w).isEmpty());
        // An order-total button pressed again stays pressed.
        w->CBT_DVRY_WA3->click();
        QVERIFY(w->CBT_DVRY_WA3->isChecked());
        // The rider-order panel's caption shows once the panel opens.
        w->pnlWorkBaecha->setFixedHeight(120);
        // The button follows the panel's new height, which may need the event loop to run first,
        // so the check is repeated until it holds or times out.
        QTRY_VERIFY(!w->btnWorkBaechaNow->isHidden());
    }

    // A branch change empties the rider feed, its control orders, counters
    // and stamps, asks for the new branch from scratch, and lets the board
    // feed the screen again although the load failed.
    void branchChangeStartsOver()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        // Filled after the opening, because creating the screen loads the first branch and would
        // disturb these values.
        fillRiderFeed();
        // Creation took this flag down, so it is raised again. Finding it down later is then the
        // work of the branch change.
        FRM_ORD->FB_WK_CONTROL_RESET = true;
        w->FLastWkCode = QStringLiteral("W0009");
        w->FSMARKER_LIST = QStringList{QStringLiteral("S0001")};
        w->CTV_DVRY->gridModel()->appendRecord();
        w->cxGridDvryMultiOrder->gridModel()->appendRecord();
        server().setReply(kRiders, FakeServiceServer::pages({order_testing::page({}, QStringLiteral("S1"), QStringLiteral("0"))}));
        // Forgets the requests made while the screen opened, so that riderVals() below sees those
        // from the branch change onwards.
        server().clearRequests();
        // With user type 7000 the board takes the branch chosen on the screen. A branch user of
        // type 5000 would get its own branch or no change at all, as the rows of
        // controlledBranch_data() show, and B000002 would not be requested.
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");

        // Setting the value fires the box's change handler at once, so the whole reset has run
        // when setValue() returns and the checks below need no waiting. A false result would mean
        // that the box does not list the branch.
        QVERIFY(w->cbWkControlBr->setValue(QStringLiteral("B000002")));

        QVERIFY(gWorkInfo.isEmpty());
        QVERIFY(gslWkCode.isEmpty());
        QVERIFY(gslWkReadInfo.isEmpty());
        QVERIFY(gslWkPosition.isEmpty());
        QVERIFY(gslWkChange.isEmpty());
        QVERIFY(gWkCtlOrd.SL_ORD_NO.isEmpty());
        QVERIFY(gWkCtlOrd.SL_ROW.isEmpty());
        QVERIFY(gsSyncDvryDate.isEmpty());
        QVERIFY(FRM_ORD->gsSyncWorkControlData.isEmpty());
        for (int c : {giWkDataStatus1, giWkDataStatus2, giWkDataStatus3, giWkDataStatus9, giWkAttend1, giWkAttend2,
                      giWkAttend3, giWkAttend4, giWkOrd3001, giWkOrd3003, giWkOrd4001})
            QCOMPARE(c, 0);
        QVERIFY(w->FLastWkCode.isEmpty());
        QVERIFY(w->FSMARKER_LIST.isEmpty());
        QCOMPARE(w->CTV_DVRY->recordCount(), 0);
        QCOMPARE(w->cxGridDvryMultiOrder->recordCount(), 0);
        QVERIFY(!FRM_ORD->FB_WK_CONTROL_RESET);
        QVERIFY(!w->FWkAll);
        // The loads inside the change waited for the flag; the board's next
        // tick asks for the new branch from the start: no stamp.
        QVERIFY(riderVals().isEmpty());
        FRM_ORD->proc_Dvry_List();
        const QStringList vals = riderVals();
        QCOMPARE(vals.size(), 1);
        // VAL is one string joined with gsSep. Counting from 0, field 3 is the branch and field 5
        // the stamp, which must be empty for a load from the start.
        const QStringList fields = vals.first().split(gsSep);
        QCOMPARE(fields.value(3), QStringLiteral("B000002"));
        QCOMPARE(fields.value(5), QString());
        QVERIFY(!FRM_PROGRESS);
    }

    void controlledBranch_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("brDvry");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("selection"); // HD, BR, DVRY_TYPE, BR_ST, ST_DVRY_TYPE
        // B000001 leads to H0002 here but to H0001 in the row for the branch's own dispatch, so
        // the search through the head offices must keep the last match and not stop at the first.
        QTest::newRow("head office: the last head office listing it")
            << "7000" << "N" << "B000001" << QStringList{"H0002", "B000001", "2002", "S0001", "1001"};
        // The three store fields are expected empty and not "x": without a master store they are
        // cleared, so values of a previously chosen branch cannot linger.
        QTest::newRow("head office: no master store")
            << "7000" << "N" << "B000002" << QStringList{"H0001", "B000002", "", "", ""};
        // The user's own branch B000001 wins over the B000002 set in the box, and the two store
        // fields stay untouched.
        QTest::newRow("branch dispatching for itself")
            << "5000" << "Y" << "B000002" << QStringList{"H0001", "B000001", "1001", "x", "x"};
        QTest::newRow("branch not dispatching: left as it was")
            << "5000" << "N" << "B000002" << QStringList{"x", "x", "x", "x", "x"};
    }
    // Whose riders the board loads for the rider-centred screen.
    void controlledBranch()
    {
        QFETCH(QString, userType);
        QFETCH(QString, brDvry);
        QFETCH(QString, branch);
        QFETCH(QStringList, selection);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        gUserInfo.USER_TYPE_CD = userType;
        gUserInfo.BR_DVRY_YN = brDvry;
        // The marker "x" tells a field that was left alone from one that was cleared. With empty
        // strings as the start, the rows expecting "" and those expecting "x" would look the same.
        for (QString *f : {&FRM_ORD->FSELECT_WK_CONTROL_HD_CODE, &FRM_ORD->FSELECT_WK_CONTROL_BR_CODE,
                           &FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD, &FRM_ORD->FSELECT_WK_CONTROL_BR_ST_CODE,
                           &FRM_ORD->FSELECT_WK_CONTROL_ST_DVRY_TYPE_CD})
            *f = QStringLiteral("x");
        {
            // With signals on, setting the value would already run the change handler. Blocking
            // them for this scope makes the direct call below the one run being measured.
            const QSignalBlocker quiet(w->cbWkControlBr);
            QVERIFY(w->cbWkControlBr->setValue(branch));
        }
        w->cbWkControlBrPropertiesChange();
        QCOMPARE((QStringList{FRM_ORD->FSELECT_WK_CONTROL_HD_CODE, FRM_ORD->FSELECT_WK_CONTROL_BR_CODE,
                              FRM_ORD->FSELECT_WK_CONTROL_DVRY_TYPE_CD, FRM_ORD->FSELECT_WK_CONTROL_BR_ST_CODE,
                              FRM_ORD->FSELECT_WK_CONTROL_ST_DVRY_TYPE_CD}),
                 selection);
    }

    // The rider submenus list the riders loaded, by code.
    void riderMenus()
    {
        TFRM_WORK_CONTROL *w = openRiderCentred();
        TWORK_INFO a, b;
        a.WK_CODE = "W0001";
        a.WK_NAME = QStringLiteral("김기사");
        b.WK_CODE = "W0002";
        b.WK_NAME = QStringLiteral("이기사");
        // The rider records and the list of their codes are filled in the same order, so that an
        // index means the same rider in both.
        gWorkInfo = {a, b};
        gslWkCode = QStringList{QStringLiteral("W0001"), QStringLiteral("W0002")};
        // The second call checks that the submenu is rebuilt and not extended: two riders must
        // give two entries, not four.
        w->proc_SetChgDvryMenu();
        w->proc_SetChgDvryMenu();
        w->proc_SetChkChgDvryMenu();
        // Both submenus must list the same riders but name their actions with their own prefix
        // plus the rider code, for example NChgDvryW0002 and NChkChgDvryW0002. This keeps the two
        // sets of actions apart.
        for (auto [menu, prefix] : {std::pair{w->NEtcChgDvry, "NChgDvry"}, std::pair{w->NEtcChkChgDvry, "NChkChgDvry"}}) {
            const QList<QAction *> items = menu->actions();
            QCOMPARE(items.size(), 2);
            QCOMPARE(items.at(1)->text(), QStringLiteral("이기사"));
            QCOMPARE(items.at(1)->objectName(), QLatin1String(prefix) + QStringLiteral("W0002"));
        }
        // The search by name under the popup confirms that the submenu belongs to PPM_LIST and can
        // be found there under that name.
        QCOMPARE(w->PPM_LIST->findChild<QMenu *>(QStringLiteral("NEtcChkChgDvry")), w->NEtcChkChgDvry);
    }

    void mapLevels_data()
    {
        QTest::addColumn<QString>("mapGubun");
        QTest::addColumn<QStringList>("levels"); // all, rider, all O, rider O
        QTest::newRow("MAP_GUBUN 1") << "1" << QStringList{"6", "5", "7", "6"};
        QTest::newRow("MAP_GUBUN 2") << "2" << QStringList{"9", "10", "8", "9"};
        // An empty MAP_GUBUN gives the same levels as 2, so that set is the fallback.
        QTest::newRow("MAP_GUBUN empty") << "" << QStringList{"9", "10", "8", "9"};
    }
    void mapLevels()
    {
        QFETCH(QString, mapGubun);
        QFETCH(QStringList, levels);
        // Has to be set before the first screen opens, because the levels are taken over during
        // the opening.
        gUserInfo.MAP_GUBUN = mapGubun;
        openRiderCentred();
        QCOMPARE((QStringList{gsMapLevelAll, gsMapLevelWk}), levels.mid(0, 2));
        // The two levels ending in O belong to the order-centred screen and stay empty until it
        // opens. The comparison after that also shows that opening it leaves the first two as they
        // were.
        QVERIFY(gsMapLevelAllO.isEmpty());
        openOrderCentred();
        QCOMPARE((QStringList{gsMapLevelAll, gsMapLevelWk, gsMapLevelAllO, gsMapLevelWkO}), levels);
    }

    void readyPanelHeight_data()
    {
        QTest::addColumn<QString>("rider");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("no rider") << "" << 3 << 0;
        QTest::newRow("no rows") << "W0001" << 0 << 0;
        // A shown row adds 25 to a base of 2: one row gives 27 and seven give 7 x 25 + 2 = 177.
        // Nine rows stay at 177 because of the cap, and without rows the height is 0, not the bare
        // 2.
        QTest::newRow("one row") << "W0001" << 1 << 27;
        QTest::newRow("seven rows") << "W0001" << 7 << 177;
        QTest::newRow("nine rows") << "W0001" << 9 << 177;
    }
    // The rider-centred ready orders show up to seven rows while a rider is chosen.
    void readyPanelHeight()
    {
        QFETCH(QString, rider);
        QFETCH(int, rows);
        QFETCH(int, height);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        for (int i = 0; i < rows; ++i)
            w->cxGridDvryMultiOrder->gridModel()->appendRecord();
        // The panel height depends on the rider as well as the rows, so both are in place before
        // proc_SetReadyPanelHeight() is called.
        w->FLastWkCode = rider;
        w->proc_SetReadyPanelHeight();
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), height);
        // Minimum and maximum are equal, which fixes the height so that the layout can neither
        // stretch nor squeeze the panel.
        QCOMPARE(w->pnlReadyOrder->minimumHeight(), height);
        // The overview button lets go of the rider and folds the panel.
        w->btnWorkAllView->click();
        QVERIFY(w->FLastWkCode.isEmpty());
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 0);
    }

    // "내그룹" keeps the ready orders of the controlled branch's code,
    // "공유그룹" the others, "전체" all; the panel counts the rows shown.
    // The kind's group is reached through the criteria root, so a root given
    // another group after the screen made its own still filters.
    void shareCallFilter_data()
    {
        QTest::addColumn<bool>("rootChanged");
        QTest::newRow("as made") << false;
        QTest::newRow("root given another group") << true;
    }
    void shareCallFilter()
    {
        QFETCH(bool, rootChanged);
        TFRM_WORK_CONTROL *w = openRiderCentred();
        if (rootChanged)
            w->FReadyCallFilter.addList(false);
        // The filter compares DMO_ST_CODE with this code. Of the three rows below two carry
        // B000001 and one S0002, so kind "1" shows two, kind "2" one and kind "0" all three.
        QCOMPARE(FRM_ORD->FSELECT_WK_CONTROL_BR_CODE, QStringLiteral("B000001"));
        GridModel *m = w->cxGridDvryMultiOrder->gridModel();
        for (const char *code : {"B000001", "S0002", "B000001"}) {
            const int r = m->appendRecord();
            m->setValue(r, QStringLiteral("DMO_ST_CODE"), QString::fromLatin1(code));
        }
        // Without a chosen rider the panel would stay at height 0 whatever the filter lets
        // through.
        w->FLastWkCode = QStringLiteral("W0001");
        // Sets the kind, refits the panel and returns the rows left by the filter. The height
        // checks between the calls therefore belong to the latest kind: 2 x 25 + 2 = 52 for two
        // rows, 77 for three.
        const auto shownWith = [&](const char *kind) {
            w->cbDvryShareCall->setValue(QString::fromLatin1(kind));
            w->proc_SetReadyPanelHeight();
            return w->cxGridDvryMultiOrder->rowCountShown();
        };
        QCOMPARE(shownWith("1"), 2);
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 52);
        QCOMPARE(shownWith("2"), 1);
        QCOMPARE(shownWith("0"), 3);
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 77);
        // Going back to the first kind shows that each change replaces the earlier condition and
        // does not add to it.
        QCOMPARE(shownWith("1"), 2);
    }

    void orderCentredCover_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("boardBranch");
        QTest::addColumn<bool>("covered");
        QTest::newRow("board without branches") << "5000" << "" << true;
        // The entry "0" stands for all branches and counts as no branch, just like an empty box.
        QTest::newRow("head office on 전체") << "7000" << "0" << true;
        QTest::newRow("head office on a branch") << "7000" << "B000002" << false;
    }
    // Without a branch on the board the order-centred screen is covered and
    // keeps its size; with one it is open, resizable, and fed by the board.
    void orderCentredCover()
    {
        QFETCH(QString, userType);
        QFETCH(QString, boardBranch);
        QFETCH(bool, covered);
        gUserInfo.USER_TYPE_CD = userType;
        // The row without branches leaves the board's box as the program was built. The others
        // need the list first, since setValue() must find the code in it.
        if (!boardBranch.isEmpty()) {
            FRM_ORD->cbOrdBr->setItems({{QStringLiteral("0"), QStringLiteral("전체")},
                                        {QStringLiteral("B000001"), QStringLiteral("강남지사")},
                                        {QStringLiteral("B000002"), QStringLiteral("서초지사")}});
            QVERIFY(FRM_ORD->cbOrdBr->setValue(boardBranch));
        }
        // Raised before the opening so that it shows whether the screen began its feed: it stays
        // up under the cover and goes down when a branch is there.
        FRM_ORD->FB_WK_CONTROL_RESET_O = true;
        server().clearRequests();
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        QVERIFY(w);
        QCOMPARE(w->pnlTotalShoadow->text(), QStringLiteral("총판을 선택되지 않았습니다."));
        QCOMPARE(w->pnlTotalShoadow->isVisible(), covered);
        if (covered)
            QCOMPARE(w->pnlTotalShoadow->geometry(), w->rect());
        // The call does two things: it answers whether the new size is allowed, and it fits the
        // cover to that size. The next check expects 900 x 600 in the refused case too.
        QCOMPARE(w->FormCanResize(900, 600), !covered);
        QCOMPARE(w->pnlTotalShoadow->size(), QSize(900, 600));
        // Equal minimum and maximum sizes are how the covered window is locked. An open screen
        // must have them apart.
        QCOMPARE(w->minimumSize() == w->maximumSize(), covered);
        // The user cannot change the branch here. The box follows the board, through
        // proc_FollowBoardBranch() once the screen is open.
        QVERIFY(!w->cbWkControlBr->isEnabled());
        // Off-duty riders start hidden.
        QVERIFY(!w->btnWkStatusOut->isChecked());
        QVERIFY(w->btnWkStatusWait->isChecked());
        QCOMPARE(w->btnWorkMultiBaecha->text(), QStringLiteral("배차\n버튼"));
        QVERIFY(!w->FBCreate);
        if (covered) {
            QVERIFY(w->cbWkControlBr->value().isEmpty() || w->cbWkControlBr->value() == QLatin1String("0"));
            QVERIFY(FRM_ORD->FB_WK_CONTROL_RESET_O); // nothing started
            // The board's branch chosen later opens the screen.
            w->proc_FollowBoardBranch(QStringLiteral("B000001"));
            QVERIFY(w->pnlTotalShoadow->isHidden());
            // A locked window has its current width as the maximum, far below 5000, so this shows
            // that the lock was lifted along with the cover.
            QVERIFY(w->maximumWidth() > 5000);
        } else {
            QCOMPARE(w->cbWkControlBr->value(), boardBranch);
            QVERIFY(!FRM_ORD->FB_WK_CONTROL_RESET_O);
            QVERIFY(server().requestCodes().contains(order_testing::kReq));
            // Back to no branch: covered again.
            w->proc_FollowBoardBranch(QStringLiteral("0"));
            QVERIFY(w->pnlTotalShoadow->isVisible());
            QCOMPARE(w->minimumSize(), w->maximumSize());
        }
        QVERIFY(testing_support::unnamedControls(w).isEmpty());
    }

    // An order put on the order-centred screen's list and taken off by kind.
    void readyOrderList()
    {
        // Set before the opening, because without a branch on the board the screen would come up
        // covered.
        FRM_ORD->cbOrdBr->setItems({{QStringLiteral("B000001"), QStringLiteral("강남지사")}});
        TFRM_WORK_CONTROL_O *w = openOrderCentred();
        QVERIFY(w->pnlTotalShoadow->isHidden());
        addControlOrderO(QStringLiteral("O12"), QStringLiteral("2001"), QStringLiteral("12"));
        addControlOrderO(QStringLiteral("O9"), QStringLiteral("3001"), QStringLiteral("9"), QStringLiteral("S0002"),
                         QStringLiteral("서초동 2"));
        addControlOrderO(QStringLiteral("O40"), QStringLiteral("4001"), QStringLiteral("40"));
        addControlOrderO(QStringLiteral("O50"), QStringLiteral("2002"), QStringLiteral("50"));

        // The second argument is the kind of change: 1 toggles the order on or off the list, 2
        // checks a listed order again, and 3 removes it.
        w->proc_OrderAddDelInMap(QStringLiteral("O12"), 1);
        w->proc_OrderAddDelInMap(QStringLiteral("O9"), 1);
        w->proc_OrderAddDelInMap(QStringLiteral("O40"), 1); // no longer open: never added
        w->proc_OrderAddDelInMap(QStringLiteral("O77"), 1); // no control order: nothing
        // O12 was added first, yet O9 is listed before it, while O9's record number below is 1.
        // Record numbers follow the order of adding and the listing does not, so a position in one
        // must not be used in the other.
        QCOMPARE(readyOrders(w), (QStringList{"O9", "O12"}));
        QCOMPARE(w->FSL_WK_STORE_NEW, (QStringList{"S0001", "S0002"}));
        // Two rows give 2 x 25 + 2 = 52. Unlike the rider-centred panel, this one needs no chosen
        // rider.
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 52);
        const GridModel *m = w->cxGridDvryMultiOrder->gridModel();
        const int r = w->func_ReadyOrderRecord(QStringLiteral("O9"));
        QCOMPARE(r, 1);
        QCOMPARE(m->value(r, QStringLiteral("DMO_ORD_CHK")).toString(), QStringLiteral("Y"));
        QCOMPARE(m->value(r, QStringLiteral("DMO_CU_ADDR")).toString(), QStringLiteral("서초동 2"));
        // displayText() gives the amount as the grid shows it, with a thousands separator, whereas
        // value() gives what the record stores.
        QCOMPARE(m->displayText(r, m->columnIndex(QStringLiteral("DMO_ORD_AMT"))), QStringLiteral("18,000"));
        QCOMPARE(m->displayText(r, m->columnIndex(QStringLiteral("DMO_EX_CHARGE"))), QStringLiteral("500"));
        QCOMPARE(m->value(r, QStringLiteral("DMO_CTH_WK_CODE")).toString(), QStringLiteral("W0001"));
        QCOMPARE(m->value(r, QStringLiteral("DMO_ST_LNG_X")).toString(), QStringLiteral("127.0"));

        // A second toggle takes it off, with its store.
        w->proc_OrderAddDelInMap(QStringLiteral("O12"), 1);
        QCOMPARE(readyOrders(w), QStringList{"O9"});
        QCOMPARE(w->FSL_WK_STORE_NEW, QStringList{"S0002"});
        // A re-check keeps an open order and drops one that left the states.
        w->proc_OrderAddDelInMap(QStringLiteral("O9"), 2);
        QCOMPARE(readyOrders(w), QStringList{"O9"});
        // O9 is put in again with state 4001, so the next check finds it outside the open states
        // and takes it off together with its store.
        addControlOrderO(QStringLiteral("O9"), QStringLiteral("4001"), QStringLiteral("9"));
        w->proc_OrderAddDelInMap(QStringLiteral("O9"), 2);
        QVERIFY(readyOrders(w).isEmpty());
        QVERIFY(w->FSL_WK_STORE_NEW.isEmpty());
        // The empty panel keeps the height of two rows here, where the rider-centred one folds to
        // 0.
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 52);
        // A re-check never adds; removal by kind 3.
        w->proc_OrderAddDelInMap(QStringLiteral("O50"), 2);
        QVERIFY(readyOrders(w).isEmpty());
        for (int i = 0; i < 9; ++i) {
            const QString no = QStringLiteral("N%1").arg(i);
            addControlOrderO(no, QStringLiteral("2001"), QString::number(100 + i));
            w->proc_OrderAddDelInMap(no, 1);
        }
        // Nine orders are listed, but the height stops at seven rows, 177, as on the rider-centred
        // screen.
        QCOMPARE(w->pnlReadyOrder->maximumHeight(), 177);
        w->proc_OrderAddDelInMap(QStringLiteral("N3"), 3);
        QCOMPARE(readyOrders(w).size(), 8);
        QVERIFY(!readyOrders(w).contains(QStringLiteral("N3")));
        // The store list has one entry per listed order and not per store: these orders name no
        // store of their own, as O12 did not, and eight orders still give eight entries. Removing
        // one order must therefore remove a single entry.
        QCOMPARE(w->FSL_WK_STORE_NEW.size(), 8);
        // A branch change empties the list.
        gUserInfo.USER_TYPE_CD = QStringLiteral("7000");
        // The handler is called directly, because the box is disabled on this screen and its value
        // has not changed.
        w->cbWkControlBrPropertiesChange();
        QVERIFY(readyOrders(w).isEmpty());
        QVERIFY(w->FSL_WK_STORE_NEW.isEmpty());
    }
    void keyboardStops_data()
    {
        QTest::addColumn<bool>("orderCentred");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("stops");
        // The stops are in the order Tab reaches them, beginning after the control that has the
        // focus at the start and ending with that control: cbWkControlBr on the rider-centred
        // screen, btnWkStatusAll on the other.
        const QStringList riderTools{"btnWorkAllView", "CBT_DVRY_WA1", "CBT_DVRY_WA3", "CBT_DVRY_WA2", "CTV_DVRY",
                                     "cxButton6", "btnWkStatusAll", "btnWkStatusWait", "btnWkStatusDrive",
                                     "btnWkStatusRest", "btnWkStatusOut", "chkMapInfoCU", "chkMapInfoST",
                                     "chkMapInfoWK", "chkReadyDraw", "cbDvryShareCall"};
        // The grid of ready orders is a stop even with nothing listed, since this panel does not
        // fold away. The name qt_tabwidget_tabbar is the one Qt gives the tab bar inside a
        // QTabWidget.
        const QStringList orderMap{"btnWkStatusWait", "btnWkStatusDrive", "btnWkStatusRest", "btnWkStatusOut",
                                   "btnWorkAllView", "chkMapInfoCU", "chkMapInfoST", "chkMapInfoWK",
                                   "btnWorkMultiBaecha", "cxGridDvryMultiOrder", "btnSelectOrdDel",
                                   "qt_tabwidget_tabbar"};
        QTest::newRow("rider-centred, no rider chosen")
            << false << "" << riderTools + QStringList{"qt_tabwidget_tabbar", "cbWkControlBr"};
        QTest::newRow("rider-centred, a rider with ready and own orders")
            << false << "rider"
            << riderTools + QStringList{"btnWorkMultiBaecha", "cxGridDvryMultiOrder", "btnWorkBaechaNow", "CTV_WK_ORD",
                                        "qt_tabwidget_tabbar", "cbWkControlBr"};
        QTest::newRow("order-centred, cards")
            << true << ""
            << orderMap + QStringList{"chk3001", "chk3003", "chk4001", "radBlock", "cbWkEAddrCnt", "CTV_DVRY_CARD",
                                      "btnWkStatusAll"};
        // The table view replaces the cards, so the card filters and CTV_DVRY_CARD drop out of the
        // round and CTV_DVRY comes in.
        QTest::newRow("order-centred, table, an order listed")
            << true << "list" << orderMap + QStringList{"radBlock", "CTV_DVRY", "btnWkStatusAll"};
    }
    // Tab goes round each screen as it reads, every stop a shown control
    // with a size: a folded panel's button and grids are no stops, an opened
    // panel's are.
    void keyboardStops()
    {
        QFETCH(bool, orderCentred);
        QFETCH(QString, state);
        QFETCH(QStringList, stops);
        FRM_ORD->cbOrdBr->setItems({{QStringLiteral("B000001"), QStringLiteral("강남지사")}});
        WorkControlForm *w = orderCentred ? static_cast<WorkControlForm *>(openOrderCentred()) : openRiderCentred();
        // Each screen reads its own feed. Riders put into the other one would not appear on the
        // screen under test.
        TWorkFeed &feed = orderCentred ? gWorkFeedO : gWorkFeed;
        setRiders(feed, {rider("W0001", "김기사", "0001", 1), rider("W0002", "이기사", "0001", 1)});
        w->proc_WorkReadInfo();
        if (state == QLatin1String("rider")) {
            w->cxGridDvryMultiOrder->gridModel()->appendRecord();
            w->CTV_WK_ORD->gridModel()->appendRecord();
            // Rows and rider come before the two fitting calls, which open the panels from them.
            // In the opposite order the panels would stay folded and their controls would be
            // missing from the round.
            w->FLastWkCode = QStringLiteral("W0001");
            FRM_WORK_CONTROL->proc_SetReadyPanelHeight();
            w->proc_FitWorkOrderPanel();
        } else if (state == QLatin1String("list")) {
            addControlOrderO(QStringLiteral("O1"), QStringLiteral("2001"), QStringLiteral("1"));
            FRM_WORK_CONTROL_O->proc_OrderAddDelInMap(QStringLiteral("O1"), 1);
            FRM_WORK_CONTROL_O->radList->click();
        }
        w->show();
        w->activateWindow();
        // Keyboard focus needs an active window, so the walk waits for the activation before it
        // sets the starting control.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *first = orderCentred ? static_cast<QWidget *>(w->btnWkStatusAll) : w->cbWkControlBr;
        first->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        // The limit of 60 steps lies well above the longest expected round of 22 stops, so a walk
        // that does not return to its start ends as a failure and not as an endless loop.
        const testing_support::TabWalk walk = testing_support::walkTab(60);
        const QStringList names = testing_support::stopNames(walk.stops);
        QVERIFY2(walk.roundTrip && !walk.stuck, qPrintable(names.join(',')));
        const QStringList unusable = testing_support::unusableStops(walk.stops);
        QVERIFY2(unusable.isEmpty(), qPrintable(unusable.join('\n')));
        QCOMPARE(names, stops);
        // Backwards the same stops, the other way round.
        const testing_support::TabWalk back = testing_support::walkTab(60, false);
        // The backward walk also ends on the starting control. That last stop is skipped, the rest
        // reversed and the start put at the end again: a forward round A, B, F comes back as B, A,
        // F and turns into A, B, F.
        QList<QWidget *> reversed(back.stops.crbegin() + 1, back.stops.crend());
        reversed << first;
        QCOMPARE(testing_support::stopNames(reversed), names);
    }

    void escapeCloses_data()
    {
        QTest::addColumn<bool>("orderCentred");
        QTest::newRow("배송원관제") << false;
        QTest::newRow("주문관제") << true;
    }
    // Escape closes the screen as its close button does; "관제" shows it again.
    void escapeCloses()
    {
        QFETCH(bool, orderCentred);
        // Gives the order-centred screen a branch, so that it opens without its cover and its
        // controls can take the focus.
        FRM_ORD->cbOrdBr->setItems({{QStringLiteral("B000001"), QStringLiteral("강남지사")}});
        WorkControlForm *w = orderCentred ? static_cast<WorkControlForm *>(openOrderCentred()) : openRiderCentred();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->CTV_DVRY->setFocus();
        w->btnWkStatusWait->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->btnWkStatusWait));
        QTest::keyClick(w->btnWkStatusWait, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // The same pointer is used after the Escape, so closing has to hide the form and keep it
        // alive. The button then shows that very window.
        FRM_MAIN->btnMainTopWorkControl->click();
        QVERIFY(w->isVisible());
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the generated moc code has to be
// included at the end, after the full class definition.
QORVORT_TEST(TestControlScreens)

#include "tst_controlscreens.moc"
