/*
 * Drives the goods screen with its real buttons, combos and keys against a fake server, fake file
 * dialogs and a recorder for message boxes. A typical test puts goods into the held lists, creates
 * the screen, presses "조회" and then compares grid cells, recorded messages, sent requests or the
 * exported workbook. Server replies and the dialog's answer have to be set before the click that
 * uses them. The screen, its two popups, the signed-in user and the goods lists are globals, so a
 * session is started and ended around every test function and data row. Messages pile up until
 * cleared, which is why tests clear them before comparing the whole list.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "AdminFixture.h"
#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "foundation/Clock.h"
#include "foundation/uLanSet.h"
#include "support/AccessCheck.h"
#include "support/FakeFileDialogs.h"
#include "support/FakePlatform.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace admin_testing;
using testing_support::messages;

// Holds the session in m_setup between init() and cleanup(). The screen itself is reached through
// the global FRM_PRODUCT that open() fills.
class TestProductScreen : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    TFRM_PRODUCT *open()
    {
        // The global is overwritten without a look at its old value, so call open() once per test
        // or the first screen is lost.
        FRM_PRODUCT = new TFRM_PRODUCT;
        return FRM_PRODUCT;
    }
    // Goods of store 1: 치킨 (1), 삭제됨 (0, hidden), 피자 (2), an entry without a number.
    void goodsOfStore1()
    {
        // The first argument goes with the store code: 0 with kSt1 here, 1 with kSt2 in
        // pickerSaveAfterStoreChangeLeavesTheGrid.
        addGoods(0, makeGoods(kSt1, {"101", "치킨"}));
        addGoods(0, makeGoods(kSt1, {"102", "삭제됨", "0"}));
        // 3000000000 is above 2147483647, the largest signed 32-bit number, so a price squeezed
        // through an int on its way to the grid or the sheet would show up wrong.
        addGoods(0, makeGoods(kSt1, {"103", "피자", "2", "3000000000"}));
        TGOODS_LIST blank = makeGoods(kSt1, {"", "번호없음"});
        addGoods(0, blank);
    }
    // Store 1's goods listed and exported by "엑셀다운" into the program folder
    // as "a:b*c?.xlsx" (cleaned to abc.xlsx) on 2024-05-01; the written path.
    QString exportGoodsOfStore1(TFRM_PRODUCT *&screen)
    {
        goodsOfStore1();
        // The suggested file name carries the date, so the clock has to stand still before the
        // export button is pressed.
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        // Handed back through the reference because callers go on using the grid after the export,
        // to check its columns or to compare it with the file.
        screen = open();
        screen->btnGoodsSearch->click();
        testing_support::fakeFileDialogs().saveAnswer = testing_support::programDir() + "a:b*c?.xlsx";
        screen->cxButton8->click();
        return testing_support::programDir() + "abc.xlsx";
    }

private slots:
    // Qt Test runs this before each test function and each data row; when the check fails, that
    // test is not run, so the tests use m_setup without testing it for null.
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
    }
    void cleanup()
    {
        endSession(m_setup);
        // administratorMode sets this global to a privileged type; left alone it would carry over
        // into the next row or test.
        gUserInfo.USER_TYPE_CD = QString();
    }

    // Each row names one stored field, the text put in it, the grid column it feeds and the value
    // expected there. A row whose expected value is a qint64 also has the cell's type checked.
    void rowFill_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("shown");
        QTest::newRow("stopped goods") << "DATA_STATUS" << "2" << "GDS_GOODS_STATUS_NM" << QVariant("정지");
        QTest::newRow("order status 3") << "ORD_STATUS" << "3" << "GDS_GOODS_ORD_STATUS_NM" << QVariant("당일전체건수별");
        // Text that is no number still gives a caption, 정상, while the next row's 7 is a number
        // with no caption and gives an empty cell.
        QTest::newRow("code not a number") << "SELL_STATUS" << "x" << "GDS_GOODS_SELL_STATUS_NM" << QVariant("정상");
        QTest::newRow("code past the table") << "DATA_STATUS" << "7" << "GDS_GOODS_STATUS_NM" << QVariant("");
        // Sixteen digits are two dates of eight: 20190701 and 20190731, each split 4-2-2 and
        // joined by a tilde.
        QTest::newRow("period") << "ORD_DN_PERIOD" << "2019070120190731" << "GDS_GOODS_ORD_DIS_DATE"
                                << QVariant("2019-07-01~2019-07-31");
        // Without a period the cell is blank, not a lone tilde with empty dates around it.
        QTest::newRow("empty period") << "ORD_DN_PERIOD" << "" << "GDS_GOODS_ORD_DIS_DATE" << QVariant("");
        // Eight digits are two times of four: 0000 becomes 00:00 and 2359 becomes 23:59.
        QTest::newRow("time") << "SELL_DN_TIME" << "00002359" << "GDS_GOODS_SELL_DIS_TIME" << QVariant("00:00~23:59");
        QTest::newRow("price past 32 bits") << "ORD_PRICE" << "3000000000" << "GDS_GOODS_ORD_AMT"
                                            << QVariant::fromValue<qint64>(3000000000LL);
        // A price that cannot be read becomes the number 0, so the column holds numbers
        // throughout.
        QTest::newRow("price not a number") << "SELL_PRICE" << "abc" << "GDS_GOODS_SELL_AMT"
                                            << QVariant::fromValue<qint64>(0);
        QTest::newRow("limit") << "ORD_LIMIT_DAY" << "99999" << "GDS_GOODS_ORD_LIMIT_DAY"
                               << QVariant::fromValue<qint64>(99999);
    }
    void rowFill()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, column);
        QFETCH(QVariant, shown);
        // Starts from an ordinary item and replaces one field, so a wrong cell can only come from
        // that field.
        TGOODS_LIST g = makeGoods(kSt1, {"101", "치킨"});
        // A field name missing from this chain would leave the item unchanged; a new data row for
        // another field needs its own line here.
        if (field == "DATA_STATUS") g.DATA_STATUS = stored;
        if (field == "ORD_STATUS") g.ORD_STATUS = stored;
        if (field == "SELL_STATUS") g.SELL_STATUS = stored;
        if (field == "ORD_DN_PERIOD") g.ORD_DN_PERIOD = stored;
        if (field == "SELL_DN_TIME") g.SELL_DN_TIME = stored;
        if (field == "ORD_PRICE") g.ORD_PRICE = stored;
        if (field == "SELL_PRICE") g.SELL_PRICE = stored;
        if (field == "ORD_LIMIT_DAY") g.ORD_LIMIT_DAY = stored;
        TFRM_PRODUCT *screen = open();
        // The record is appended by hand and filled directly, so the row filling is tested without
        // the store choice or "조회" taking part.
        const int r = screen->cxGridProductGoods->gridModel()->appendRecord();
        screen->proc_SetGoodsRow(g, r);
        // The byte array made by toLatin1() lives until the end of this statement, which is long
        // enough for the call that reads its pointer.
        const QVariant cell = goodsCell(screen, r, column.toLatin1().constData());
        if (shown.typeId() == QMetaType::LongLong) {
            // Checked before the value because a cell holding the text "3000000000" would also
            // convert to the right number. The cast gives QCOMPARE two ints, as typeId() returns
            // an int.
            QCOMPARE(cell.typeId(), int(QMetaType::LongLong));
            QCOMPARE(cell.toLongLong(), shown.toLongLong());
        } else {
            QCOMPARE(cell.toString(), shown.toString());
        }
    }

    void goodsListOfTheStore()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        // The first store is chosen at creation, its goods wait for "조회".
        QCOMPARE(screen->CCB_GOODS_BR->value(), QStringLiteral("B01"));
        QCOMPARE(screen->CCB_GOODS_ST->value(), kSt1);
        QCOMPARE(screen->cxGridProductGoods->recordCount(), 0);
        screen->btnGoodsSearch->click();
        // Of the four entries added, the one with status 0 and the one without a number are left
        // out.
        QCOMPARE(goodsNames(screen), (QStringList{"치킨", "피자"}));
        QCOMPARE(goodsCell(screen, 0, "GDS_GOODS_VIEW_NO").toLongLong(), 0);
        // The shown number counts listed rows from 0, so the skipped 삭제됨 leaves no gap: 치킨 is 0
        // and 피자 is 1.
        QCOMPARE(goodsCell(screen, 1, "GDS_GOODS_VIEW_NO").toLongLong(), 1);
        QCOMPARE(goodsCell(screen, 1, "GDS_GOODS_STATUS_NM").toString(), QStringLiteral("정지"));
        // Read through the model's display text, which groups the digits; the cell value behind it
        // stays a plain number.
        QCOMPARE(screen->cxGridProductGoods->model()->index(1, screen->cxGridProductGoods->columnIndex("GDS_GOODS_ORD_AMT"))
                     .data()
                     .toString(),
                 QStringLiteral("3,000,000,000"));
        // Nothing was asked of the server: the goods were held.
        QVERIFY(!m_setup->server.requestCodes().contains(QStringLiteral("CS00_06_V04")));

        // Moving the focus is enough to choose an item: the goods number and the name label both
        // follow the focused row.
        screen->cxGridProductGoods->setFocusedRecord(1);
        QCOMPARE(screen->FSGOODS_SELECT_GOODS_NO, QStringLiteral("103"));
        QCOMPARE(screen->CLB_GOODS_SELECT_GRPNM->text(), QStringLiteral("피자"));
        // Another store empties the grid and the choice.
        screen->CCB_GOODS_ST->setValue(kSt2);
        QCOMPARE(screen->FSGOODS_SELECT_ST_CODE, kSt2);
        // Zero only because nothing was added for store 2 here. A store change does list the new
        // store's goods by itself, as pickerSaveAfterStoreChangeLeavesTheGrid shows.
        QCOMPARE(screen->cxGridProductGoods->recordCount(), 0);
        QVERIFY(screen->FSGOODS_SELECT_GOODS_NO.isEmpty());
    }

    // Calls the step that follows a save directly. It asks the server for the item again and lets
    // the reply decide: an unknown number is appended, a listed one is refilled in its row, and
    // one with status 0 is removed.
    void editorSaveRedrawsTheItem()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        // A new item appended at the end.
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "200", "콜라", "1", "2000")}));
        screen->proc_GoodsInfoChangeAfter(kSt1, "200");
        QCOMPARE(goodsNames(screen), (QStringList{"치킨", "피자", "콜라"}));
        QCOMPARE(goodsCell(screen, 2, "GDS_GOODS_ORD_AMT").toLongLong(), 2000);
        // The request names the item by store code and goods number, in that order.
        QCOMPARE(m_setup->server.requestFields(kDetailReq, "VAL").constLast(), joined({kSt1, "200"}));
        QCOMPARE(m_setup->server.requests().constLast().value("CALLTYPE").toString(), QStringLiteral("ADM1"));
        // A changed one refilled in place.
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "양념치킨", "1", "17000")}));
        screen->proc_GoodsInfoChangeAfter(kSt1, "101");
        QCOMPARE(goodsNames(screen), (QStringList{"양념치킨", "피자", "콜라"}));
        QCOMPARE(goodsCell(screen, 0, "GDS_GOODS_ORD_AMT").toLongLong(), 17000);
        // One saved deleted leaves the list.
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "103", "피자", "0")}));
        screen->proc_GoodsInfoChangeAfter(kSt1, "103");
        QCOMPARE(goodsNames(screen), (QStringList{"양념치킨", "콜라"}));
        // No goods number: nothing asked.
        const int asked = m_setup->server.requestCodes().size();
        screen->proc_GoodsInfoChangeAfter(kSt1, QString());
        QCOMPARE(m_setup->server.requestCodes().size(), asked);
    }

    void storeChangeRefusedWhileEditorShows()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        screen->cxButton30->click(); // "추가" opens the editor
        QVERIFY(FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible());
        messages().clear();
        // The combo is put back to store 1 after the refusal. Exactly one message is expected, so
        // setting it back must not raise the refusal a second time.
        screen->CCB_GOODS_ST->setValue(kSt2);
        QCOMPARE(messages().texts(), QStringList{"상품 입력 창이 열려있어 변경할 수 없습니다."});
        QCOMPARE(screen->CCB_GOODS_ST->value(), kSt1);
        QCOMPARE(screen->FSGOODS_SELECT_ST_CODE, kSt1);
        QCOMPARE(goodsNames(screen), (QStringList{"치킨", "피자"}));
        // The store search is refused the same way.
        messages().clear();
        screen->edtGoodsSTSearch->setText("이");
        screen->btnGoodsStSearch->click();
        QCOMPARE(messages().texts(), QStringList{"상품 입력 창이 열려있어 변경할 수 없습니다."});
        QCOMPARE(screen->CCB_GOODS_ST->value(), kSt1);
        // "추가" again while it shows.
        messages().clear();
        screen->cxButton30->click();
        QCOMPARE(messages().texts(), QStringList{"상품을 추가, 수정중 입니다."});
    }

    // The store the combo shows right after creation is the one "추가" and
    // the export act on, before any "조회" (the grid itself stays empty).
    void shownStoreIsTakenAtCreation()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        QCOMPARE(screen->CCB_GOODS_ST->value(), kSt1);
        QCOMPARE(screen->FSGOODS_SELECT_ST_CODE, kSt1);
        // The store is taken but nothing is listed yet, so the editor and the export below cannot
        // be relying on a "조회".
        QCOMPARE(screen->cxGridProductGoods->gridModel()->recordCount(), 0);
        screen->cxButton30->click();
        QVERIFY(FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible());
        QCOMPARE(FRM_PROD_ADMIN_GOODS->FSGOODS_ST_CODE, kSt1);
        FRM_PROD_ADMIN_GOODS->close();
        messages().clear();
        testing_support::fakeFileDialogs().saveAnswer = testing_support::programDir() + "goods.xlsx";
        screen->cxButton8->click();
        // Without a store the export would answer "선택된 가맹점이 없습니다.", as exportRefusals shows;
        // silence means the store was known.
        QVERIFY(messages().texts().isEmpty());
        // An empty grid is no reason to refuse: the file is still written.
        QVERIFY(QFileInfo::exists(testing_support::programDir() + "goods.xlsx"));
    }

    // Another branch while the editor shows would put a store of that branch
    // in the combo: refused like a store change, both combos stay.
    void branchChangeRefusedWhileEditorShows()
    {
        // Copied from an existing branch so that only the code and name differ.
        TBR_LIST br = gHdList[0].BR_LIST.at(0);
        br.BR_CODE = QStringLiteral("B02");
        br.BR_Name = QStringLiteral("둘째지사");
        // The branch goes into BR_LIST and its code into SL_BRLIST, and the store below likewise
        // into gStList and gslStCode; both lists of a pair have to grow together.
        gHdList[0].BR_LIST.append(br);
        gHdList[0].SL_BRLIST.append(br.BR_CODE);
        TST_LIST st = gStList.at(1);
        st.ST_CODE = QStringLiteral("S000003");
        st.ST_NAME = QStringLiteral("가맹점삼");
        st.BR_CODE = br.BR_CODE;
        gStList.append(st);
        gslStCode.append(st.ST_CODE);
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        screen->cxButton30->click();
        QVERIFY(FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible());
        messages().clear();
        screen->CCB_GOODS_BR->setValue(QStringLiteral("B02"));
        QCOMPARE(messages().texts(), QStringList{"상품 입력 창이 열려있어 변경할 수 없습니다."});
        QCOMPARE(screen->CCB_GOODS_BR->value(), QStringLiteral("B01"));
        QCOMPARE(screen->CCB_GOODS_ST->value(), kSt1);
        QCOMPARE(screen->FSGOODS_SELECT_ST_CODE, kSt1);
        QCOMPARE(goodsNames(screen), (QStringList{"치킨", "피자"}));
        // Once the editor is closed the branch changes as usual.
        FRM_PROD_ADMIN_GOODS->close();
        messages().clear();
        screen->CCB_GOODS_BR->setValue(QStringLiteral("B02"));
        QVERIFY(messages().texts().isEmpty());
        // The store combo moves along with the branch and shows the one store added for it.
        QCOMPARE(screen->CCB_GOODS_ST->value(), QStringLiteral("S000003"));
    }

    // The picker for additional goods, unlike the goods editor, does not block a store change, so
    // its save can finish while the grid lists another store.
    void pickerSaveAfterStoreChangeLeavesTheGrid()
    {
        goodsOfStore1();
        addGoods(1, makeGoods(kSt2, {"301", "짜장면"}));
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        screen->cxGridProductGoods->setFocusedRecord(0);
        screen->cxButton7->click(); // "추가상품관리" for 치킨
        QVERIFY(FRM_PROD_ADMIN_ADDGOODS && FRM_PROD_ADMIN_ADDGOODS->isVisible());
        screen->CCB_GOODS_ST->setValue(kSt2);
        QCOMPARE(goodsNames(screen), QStringList{"짜장면"});
        // The save needs an answer for itself and one for the option recount, the request
        // optionRecount tests alone. The item is then read again with kDetailReq.
        m_setup->server.setReply(QStringLiteral("CS05_07_V01"), okReply());
        m_setup->server.setReply(QStringLiteral("CS05_11_V01"), okReply());
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "치킨")}));
        FRM_PROD_ADMIN_ADDGOODS->chkAddGoodsAll->click();
        FRM_PROD_ADMIN_ADDGOODS->btnAddGoodsSave->click();
        // Without this check the next one would also pass if the save had done nothing at all.
        QVERIFY(m_setup->server.requestCodes().contains(kDetailReq)); // the item was reloaded
        QCOMPARE(goodsNames(screen), QStringList{"짜장면"});         // but not drawn into another store
    }

    void doubleClickOrEnterModifies()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        // The window has to be laid out before the cell's rectangle can be used as a place to
        // click.
        screen->show();
        screen->btnGoodsSearch->click();
        GridView *grid = screen->cxGridProductGoods;
        grid->setFocusedRecord(1);
        // Opening the editor to modify reads the item from the server, so its reply must be ready
        // before the double-click.
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "103", "피자", "2")}));
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        // A real double-click: press, release, then the double-click event.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_GOODS->isVisible());
        QCOMPARE(FRM_PROD_ADMIN_GOODS->FSGOODS_ST_GOODS_NO, QStringLiteral("103"));
        QVERIFY(messages().texts().isEmpty()); // opened once, not refused by a second opening
        // An editor still showing would have the next opening refused, so it is closed before
        // Enter is tried.
        FRM_PROD_ADMIN_GOODS->close();
        grid->setFocusedRecord(0);
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "치킨")}));
        // Only the release is sent, so the opening hangs on letting the key go and not on pressing
        // it.
        QTest::keyRelease(grid, Qt::Key_Return);
        QVERIFY(FRM_PROD_ADMIN_GOODS->isVisible());
        QCOMPARE(FRM_PROD_ADMIN_GOODS->FSGOODS_ST_GOODS_NO, QStringLiteral("101"));
    }

    // With no goods and no "조회" there is no focused row. Each opener has its own text, and neither
    // popup object is created on the refused way.
    void openersRefuseWithoutAGoodsRow()
    {
        TFRM_PRODUCT *screen = open();
        screen->cxButton31->click();
        screen->cxButton7->click();
        QCOMPARE(messages().texts(),
                 (QStringList{"선택된 상품이 없어 정보를 수정할 수 없습니다.", "상품을 선택해야 합니다."}));
        QVERIFY(!FRM_PROD_ADMIN_GOODS);
        QVERIFY(!FRM_PROD_ADMIN_ADDGOODS);
    }

    void findNextWrapsAndKeyRestarts()
    {
        addGoods(0, makeGoods(kSt1, {"101", "후라이드치킨"}));
        addGoods(0, makeGoods(kSt1, {"102", "콜라"}));
        addGoods(0, makeGoods(kSt1, {"103", "양념치킨"}));
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        screen->edtGoodsNmSearch->setText("치킨");
        screen->btnGoodsNmSearch->click();
        // The text is matched anywhere in the name, so 후라이드치킨 in row 0 is a hit; the next press
        // skips 콜라 and stops at row 2.
        QCOMPARE(screen->cxGridProductGoods->focusedRecord(), 0);
        screen->btnGoodsNmSearch->click();
        QCOMPARE(screen->cxGridProductGoods->focusedRecord(), 2);
        QVERIFY(messages().texts().isEmpty());
        screen->btnGoodsNmSearch->click();
        QCOMPARE(messages().texts(), QStringList{"찾는 검색어가 더이상 없습니다."});
        // This is the row the next search begins at. A hit in row 0 leaves 1, and running out of
        // rows sets it back to 0, so the press after the message finds row 0 again.
        QCOMPARE(screen->FIGOODS_SEARCH_GOODS_NM, 0);
        screen->btnGoodsNmSearch->click();
        QCOMPARE(screen->cxGridProductGoods->focusedRecord(), 0);
        // Any key in the search edit starts over.
        QCOMPARE(screen->FIGOODS_SEARCH_GOODS_NM, 1);
        QTest::keyClick(screen->edtGoodsNmSearch, Qt::Key_Return);
        // A search started by Enter would have found row 0 and left 1 here; the 0 shows that the
        // key only reset the position.
        QCOMPARE(screen->FIGOODS_SEARCH_GOODS_NM, 0);
        QCOMPARE(screen->cxGridProductGoods->focusedRecord(), 0); // Enter does not search
    }

    // The buttons appear after double-clicks on s, g and t directly after one another, for user
    // types 7001 and 5001 but not 3001.
    void administratorMode_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("clicks"); // labels: s 선택상품, b 총판, g 검색상품, t 가맹점검색
        QTest::addColumn<bool>("shown");
        QTest::newRow("head office, right digits") << "7001" << "sgt" << true;
        QTest::newRow("distributor, right digits") << "5001" << "sgt" << true;
        QTest::newRow("store never") << "3001" << "sgt" << false;
        QTest::newRow("wrong digits") << "7001" << "sbt" << false;
        // The two clicks on b do not spoil what follows: the last three are s, g, t.
        QTest::newRow("right digits after a wrong start") << "7001" << "bbsgt" << true;
        // The second g breaks the run, since the last three clicks are then g, g, t.
        QTest::newRow("extra digit") << "7001" << "sggt" << false;
    }
    void administratorMode()
    {
        QFETCH(QString, userType);
        QFETCH(QString, clicks);
        QFETCH(bool, shown);
        gUserInfo.USER_TYPE_CD = userType;
        TFRM_PRODUCT *screen = open();
        const QHash<QChar, QLabel *> labels = {
            {u's', screen->cxLabel6}, {u'b', screen->cxLabel17}, {u'g', screen->cxLabel8}, {u't', screen->cxLabel4}};
        for (const QChar c : clicks)
            QTest::mouseDClick(labels.value(c), Qt::LeftButton);
        // The screen is never shown here, so isVisible() would be false for every child.
        // isHidden() tells whether the button itself was hidden.
        QCOMPARE(!screen->btnZuqOnlyExcepUp->isHidden(), shown);
        QCOMPARE(!screen->btnZuqOnlyExcepLayer->isHidden(), shown);
        QCOMPARE(messages().texts().contains("관리자 특수버튼생성"), shown);
        if (shown)
            QCOMPARE(screen->btnZuqOnlyExcepUp->text(), QStringLiteral("추가/옵션\r\n전체삭제후\r\n업로드"));
    }

    void exportRefusals()
    {
        TFRM_PRODUCT *screen = open();
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        // No store.
        screen->func_ExcelExport(QString(), screen->CCB_GOODS_ST, "%1.xlsx", screen->cxGridProductGoods, {}, {});
        QCOMPARE(messages().texts(), QStringList{"선택된 가맹점이 없습니다."});
        // The refusal comes before the file dialog, so no name was ever suggested.
        QVERIFY(dialogs.suggested.isEmpty());
        // A cancelled dialog writes nothing and opens nothing.
        messages().clear();
        screen->btnGoodsSearch->click();
        // No answer has been set for the dialog yet, which counts as the user cancelling it.
        screen->cxButton8->click();
        QVERIFY(messages().texts().isEmpty());
        QVERIFY(testing_support::fakeProcesses().started.isEmpty());
        QVERIFY(QDir(testing_support::programDir()).entryList({"*.xlsx"}).isEmpty());
        // A folder that does not exist.
        dialogs.saveAnswer = testing_support::programDir() + "missing/goods.xlsx";
        screen->cxButton8->click();
        QCOMPARE(messages().texts(), QStringList{"저장경로가 잘못되었습니다."});
        QVERIFY(testing_support::fakeProcesses().started.isEmpty());
    }

    void exportWritesTheShownGoods()
    {
        TFRM_PRODUCT *screen = nullptr;
        const QString written = exportGoodsOfStore1(screen);
        FakeFileDialogs &dialogs = testing_support::fakeFileDialogs();
        // Built from the store's name, the kind of list and the fixed date 2024-05-01.
        QCOMPARE(dialogs.suggested, QStringList{"가맹점일_상품_20240501.xlsx"});
        QCOMPARE(dialogs.filters, QStringList{"xlsx|*.xlsx"});
        QVERIFY(QFile::exists(written));
        const auto &started = testing_support::fakeProcesses().started;
        QCOMPARE(started.size(), 1);
        // The program is started with the cleaned path that was written, not with the name typed
        // in the dialog.
        QCOMPARE(started.at(0).arguments, QStringList{written});
        // The columns are back as they were.
        GridView *grid = screen->cxGridProductGoods;
        // The two status columns show in the grid but are not among the sheet's captions below, so
        // their visibility has to survive the export.
        QVERIFY(grid->isColumnVisible("GDS_GOODS_STATUS_NM"));
        QVERIFY(grid->isColumnVisible("GDS_GOODS_ORD_STATUS_NM"));
        QVERIFY(!grid->isColumnVisible("GDS_GOODS_NO"));

        const auto sheet = testing_support::readXlsx(written);
        QVERIFY(sheet.ok);
        // One caption row and the two listed goods.
        QCOMPARE(sheet.rowCount, 3);
        const QStringList captions = {"순번", "상품명", "주문배달가격", "주문배달할인가", "주문배달 할인기간",
                                      "주문배달 할인시간", "주문배달 1일 제한", "주문배달 1회 제한"};
        QCOMPARE(sheet.columnCount, captions.size());
        for (int c = 0; c < captions.size(); ++c)
            QCOMPARE(sheet.cell(1, c + 1).text, captions.at(c));
        // Sheet cells count from 1 and row 1 holds the captions, so grid row 1, 피자, is sheet row
        // 3.
        QCOMPARE(sheet.cell(3, 2).text, QStringLiteral("피자"));
        QVERIFY(sheet.cell(3, 3).number);
        QCOMPARE(qint64(sheet.cell(3, 3).text.toDouble()), 3000000000LL);
        QVERIFY(sheet.cell(3, 1).number);
    }

    // The same file read from its XML, not through the program's reader: the
    // caption row as strings, the prices and the row numbers as numbers with
    // their digits, the names as strings, nothing merged.
    void exportedGoodsXml()
    {
        TFRM_PRODUCT *screen = nullptr;
        const auto xml = testing_support::readSheetXml(exportGoodsOfStore1(screen));
        QVERIFY2(xml.error.isEmpty(), qPrintable(xml.error));
        QVERIFY(xml.merged.isEmpty());
        const QStringList captions = {"순번", "상품명", "주문배달가격", "주문배달할인가", "주문배달 할인기간",
                                      "주문배달 할인시간", "주문배달 1일 제한", "주문배달 1회 제한"};
        for (int c = 0; c < captions.size(); ++c) {
            QVERIFY(xml.cell(1, c + 1).isString());
            QCOMPARE(xml.cell(1, c + 1).text, captions.at(c));
        }
        // The ninth column is empty, so no column beyond the eight captions slipped into the file.
        QVERIFY(xml.cell(1, captions.size() + 1).text.isEmpty());
        QVERIFY(xml.cell(2, 2).isString());
        QCOMPARE(xml.cell(2, 2).text, QStringLiteral("치킨"));
        QCOMPARE(xml.cell(3, 2).text, QStringLiteral("피자"));
        const auto price = xml.cell(3, 3);
        QVERIFY2(price.isNumber(), qPrintable("t=" + price.type));
        // Compared as the text stored in the file, so a rounded or exponent form such as 3E+09
        // would fail.
        QCOMPARE(price.value, QStringLiteral("3000000000"));
        QVERIFY(xml.cell(3, 1).isNumber());
        QCOMPARE(xml.cell(2, 1).value, QStringLiteral("0"));
        QCOMPARE(xml.cell(3, 1).value, QStringLiteral("1"));
        // Row 4 would hold a third item; the deleted one and the one without a number must not
        // reach the file.
        QVERIFY(xml.cell(4, 2).text.isEmpty());
    }

    // LibreOffice reads the file as the grid shows the goods.
    void exportedGoodsReadByLibreOffice()
    {
        TFRM_PRODUCT *screen = nullptr;
        // The export itself runs on every machine; only the reading back is skipped where
        // LibreOffice is not available.
        const auto csv = testing_support::readByLibreOffice(exportGoodsOfStore1(screen));
        if (!csv.available)
            QSKIP(testing_support::kNoLibreOffice);
        QVERIFY2(csv.error.isEmpty(), qPrintable(csv.error));
        QCOMPARE(csv.rows.size(), 3);
        // Compares with the grid as it stands after the export; an empty text means no difference
        // was found.
        const QString difference = testing_support::differenceFromGrid(csv.rows, screen->cxGridProductGoods);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void exportOpensOnlyAWrittenFile()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        // The chosen name is taken by a folder: nothing can be written there.
        const QString path = testing_support::programDir() + "goods.xlsx";
        QVERIFY(QDir().mkpath(path));
        testing_support::fakeFileDialogs().saveAnswer = path;
        screen->cxButton8->click();
        QVERIFY(testing_support::fakeProcesses().started.isEmpty());
        // The columns have to be restored on the failed way too, not only after a written file.
        QVERIFY(screen->cxGridProductGoods->isColumnVisible("GDS_GOODS_STATUS_NM"));
        QVERIFY(!screen->cxGridProductGoods->isColumnVisible("GDS_GOODS_NO"));
    }

    void optionRecount()
    {
        TFRM_PRODUCT *screen = open();
        m_setup->server.setReply(QStringLiteral("CS05_11_V01"), okReply());
        screen->proc_ChangeGoodsOptCnt("101", "1");
        // Exactly one request, carrying the goods number and then the count.
        QCOMPARE(m_setup->server.requestFields("CS05_11_V01", "VAL"), QStringList{joined({"101", "1"})});
        QVERIFY(messages().texts().isEmpty());
        // No reply: the network text.
        FakeReply broken;
        broken.fault = FakeReply::Fault::CloseMidFrame;
        // The reply's content is a good one; only the connection closing in the middle of a frame
        // makes it fail.
        broken.frames = okReply();
        m_setup->server.setReply(QStringLiteral("CS05_11_V01"), broken);
        screen->proc_ChangeGoodsOptCnt("101", "2");
        QCOMPARE(messages().texts(), QStringList{gLanText[43]});
        // The user sees just the general network text, while the daily log keeps the request code
        // and its values.
        QVERIFY(channel_testing::dailyLog().contains("CS05_11_V01 " + joined({"101", "2"}) + " ERR[NO RESULT]"));
    }

    void closingFreesThePopups()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        screen->btnGoodsSearch->click();
        screen->cxGridProductGoods->setFocusedRecord(0);
        screen->cxButton30->click();
        // Closing only hides the editor: its pointer is still set at the check below, so freeing
        // it is left to the screen.
        FRM_PROD_ADMIN_GOODS->close();
        screen->cxButton7->click();
        QVERIFY(FRM_PROD_ADMIN_GOODS && FRM_PROD_ADMIN_ADDGOODS);
        // The main window deletes the screen without closing it.
        delete FRM_PRODUCT;
        // delete does not clear the global, which would otherwise go on pointing at freed memory.
        FRM_PRODUCT = nullptr;
        // Both popups go with the screen and their globals are cleared, the closed editor as well
        // as the picker that is still open.
        QVERIFY(!FRM_PROD_ADMIN_GOODS);
        QVERIFY(!FRM_PROD_ADMIN_ADDGOODS);
    }

    void everyControlIsNamed()
    {
        goodsOfStore1();
        TFRM_PRODUCT *screen = open();
        screen->show();
        screen->btnGoodsSearch->click();
        screen->cxGridProductGoods->setFocusedRecord(0);
        QCOMPARE(testing_support::unnamedControls(screen), QStringList());
        screen->cxButton31->click();
        // Each page of the tab control is made current before its check, so controls on all three
        // are looked at while their page is in front.
        for (int t = 0; t < 3; ++t) {
            FRM_PROD_ADMIN_GOODS->cxPageControl4->setCurrentIndex(t);
            QCOMPARE(testing_support::unnamedControls(FRM_PROD_ADMIN_GOODS), QStringList());
        }
        screen->cxButton7->click();
        QCOMPARE(testing_support::unnamedControls(FRM_PROD_ADMIN_ADDGOODS), QStringList());
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its generated .moc has to be included below,
// after the class definition.
QORVORT_TEST(TestProductScreen)
#include "tst_product.moc"
