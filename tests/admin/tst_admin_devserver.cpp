// The product screen against tools/devserver: a goods item added in the
// editor is listed, reads back as typed through both goods requests, and its
// options and additional goods save without a logged failure.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "admin/PROD_ADMIN_GOODSU.h"
#include "admin/PROD_ADMIN_GROUPU.h"
#include "admin/PRODUCTU.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainGoods.h"
#include "main/MainLoads.h"
#include "main/MainLogin.h"
#include "foundation/XlsxReader.h"
#include "main/MainU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxFixture.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

namespace {

// A store the sample data must hold, with 후라이드치킨 as goods 1001 and a goods item 1002; the tests
// below rely on these numbers.
const QString kChickenStore = QStringLiteral("S000001");

// Returns the first record with this name, or -1. Names need not be unique: after a sheet upload
// the same name can be listed twice.
int recordOf(TFRM_PRODUCT *screen, const QString &name)
{
    const GridView *grid = screen->cxGridProductGoods;
    for (int r = 0; r < grid->recordCount(); ++r)
        if (grid->gridModel()->value(r, "GDS_GOODS_NAME").toString() == name)
            return r;
    return -1;
}

// Looks in the client's own lists, not on the screen or the server. The store's position in
// gslStCode is used as its index in gStList, and likewise SL_GOODS_NO for GOODS_LIST, so the store
// must be a listed one. The result points into the list: ask again after the store's goods are
// reloaded.
const TGOODS_LIST *heldGoods(const QString &store, const QString &no)
{
    const TST_LIST &st = gStList.at(gslStCode.indexOf(store));
    const qsizetype g = st.SL_GOODS_NO.indexOf(no);
    return g < 0 ? nullptr : &st.GOODS_LIST.at(g);
}

} // namespace

// Works on the screen's forms directly, without signing in through the main window. The steps
// inside a test build on each other, so a new check has to fit in where the state it needs exists.
class TestProductDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Asked here and again in the tests, because a return leaves just the function it stands
        // in.
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
        proc_Load_GrpPrint();
    }
    void cleanup()
    {
        // May still be null when the test was skipped, which delete accepts. The screen goes
        // before the connection is freed.
        delete FRM_PRODUCT;
        FRM_PRODUCT = nullptr;
        proc_FreeTcpClient(gTcpClient);
    }

    // Follows one new item through the base save, the list, a reload, an option, the extra
    // information, the additional goods of another item and finally the store's goods load. The
    // number given by the server ties the later steps together.
    void newGoodsItemRoundTrip()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_PRODUCT = new TFRM_PRODUCT;
        // The store may already be the one shown, in which case a false result from setValue is no
        // failure; the value is compared as the second chance.
        QVERIFY(screen->CCB_GOODS_ST->setValue(kChickenStore) || screen->CCB_GOODS_ST->value() == kChickenStore);
        screen->btnGoodsSearch->click();
        QVERIFY(recordOf(screen, QStringLiteral("후라이드치킨")) >= 0);

        // "추가", a name and a price, "저장", "아니오".
        screen->cxButton30->click();
        // Read after the click that opens the editor. The pointer is used again after the editor
        // is closed, so closing must hide the window and not free it.
        TFRM_PROD_ADMIN_GOODS *editor = FRM_PROD_ADMIN_GOODS;
        editor->edtGoodsNM->setText(QStringLiteral("치킨너겟"));
        editor->edtGoodsOrdPrice->setValue(6500);
        editor->edtGoodsOrdLimitDay->setValue(10);
        // Queued before the click, since the question comes up while the click is being handled. 2
        // is the answer "아니오", which closes the editor.
        testing_support::messages().answers.enqueue(2);
        editor->btnGoodsBaseSave->click();
        QVERIFY(!editor->isVisible());
        const int record = recordOf(screen, QStringLiteral("치킨너겟"));
        QVERIFY(record >= 0);
        // The item was typed without a number, so a value here shows that the server's number
        // reached the list.
        const QString number = screen->cxGridProductGoods->gridModel()->value(record, "GDS_GOODS_NO").toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(screen->cxGridProductGoods->gridModel()->value(record, "GDS_GOODS_ORD_AMT").toLongLong(), 6500);

        // "수정" reloads it from the server and shows what was typed.
        screen->cxGridProductGoods->setFocusedRecord(record);
        // Opens the focused record, which is why the focus is set first.
        screen->cxButton31->click();
        QCOMPARE(editor->edtGoodsNM->text(), QStringLiteral("치킨너겟"));
        QCOMPARE(editor->edtGoodsOrdPrice->value(), qint64(6500));
        QCOMPARE(editor->edtGoodsOrdLimitDay->value(), qint64(10));
        QVERIFY(editor->radGoodsStatusNormal->isChecked());

        // An option, saved and read back.
        editor->cbGoodsOpType->setValue(QStringLiteral("1"));
        editor->edtGoodsOpName->setText(QStringLiteral("치즈가루"));
        editor->edtGoodsOpPrice->setValue(500);
        // Adding puts a row in the grid under a provisional number; sending it is left to the
        // option save. The number is made of the option type and the row, so type 1 in row 0 gives
        // N1_0.
        editor->btnGoodsOpAdd->click();
        editor->btnGoodsOpSave->click();
        QCOMPARE(editor->cxGridGoodsOption->recordCount(), 1);
        // Once saved, the grid must hold the server's number in place of the provisional one.
        QVERIFY(editor->cxGridGoodsOption->gridModel()->value(0, "GDS_OPT_NO").toString() != QStringLiteral("N1_0"));
        // Extra information with the sample goods types.
        QVERIFY(editor->cbGoodsTypeCD->setValue(QStringLiteral("2")));
        // The detail was not picked by the test: choosing type 2 moves the second combo to 21.
        QCOMPARE(editor->cbGoodsDetailCD->value(), QStringLiteral("21"));
        editor->edtGoodsBarcode->setText(QStringLiteral("8801234567890"));
        editor->btnGoodsAdd1Save->click();
        editor->btnClose->click();
        // Closed and opened again, so that the values compared next are read back and not simply
        // left in the widgets.
        screen->cxButton31->click();
        QCOMPARE(editor->cbGoodsTypeCD->value(), QStringLiteral("2"));
        QCOMPARE(editor->cbGoodsDetailCD->value(), QStringLiteral("21"));
        QCOMPARE(editor->edtGoodsBarcode->text(), QStringLiteral("8801234567890"));
        QCOMPARE(editor->cxGridGoodsOption->gridModel()->value(0, "GDS_OPT_NM").toString(), QStringLiteral("치즈가루"));
        editor->btnClose->click();

        // Offered with the fried chicken.
        screen->cxGridProductGoods->setFocusedRecord(recordOf(screen, QStringLiteral("후라이드치킨")));
        // Opens the picker for the focused item, here 후라이드치킨, and not for the new one.
        screen->cxButton7->click();
        TFRM_PROD_ADMIN_ADDGOODS *picker = FRM_PROD_ADMIN_ADDGOODS;
        GridModel *m = picker->cxGridProductAddGoods->gridModel();
        // The row is found by number, as the picker's order need not match the product screen's.
        int row = -1;
        for (int r = 0; r < m->recordCount(); ++r)
            if (m->value(r, "ADG_ADDGOODS_GOODSNO").toString() == number)
                row = r;
        QVERIFY(row >= 0);
        // Column 0 has to be the tick column here; moving the columns of the picker's grid means
        // changing this index.
        QVERIFY(m->setData(m->index(row, 0), int(Qt::Checked), Qt::CheckStateRole));
        picker->btnAddGoodsSave->click();
        QVERIFY(!picker->isVisible());
        // Checks that the save also brought the client's own copy of 1001 up to date.
        const TGOODS_LIST *fried = heldGoods(kChickenStore, QStringLiteral("1001"));
        QVERIFY(fried);
        // The entry may stand anywhere in the list, but it must have status "1", since a removed
        // entry can stay there with "0".
        bool offered = false;
        for (const TGOOD_OP &add : fried->ADD)
            offered = offered || (add.ST_GOODS_OP_NO == number && add.DATA_STATUS == "1");
        QVERIFY(offered);
        // The log is checked as well as the screen, because a request may fail without a visible
        // sign. Its text is printed when the check fails.
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));

        // The store's goods load carries it as well.
        proc_Goods2(kChickenStore, true);
        // Fetched after the reload, as earlier pointers into the list may no longer hold.
        const TGOODS_LIST *nugget = heldGoods(kChickenStore, number);
        QVERIFY(nugget);
        QCOMPARE(nugget->GOODS_NAME, QStringLiteral("치킨너겟"));
        // The held price is compared as text, while the grid's price above was compared as a
        // number.
        QCOMPARE(nugget->ORD_PRICE.str(), QStringLiteral("6500"));
        QCOMPARE(nugget->SL_OP1.size(), 1);
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // Matching names: listed into their slots, a typed name saved and read
    // back with the server's number, a cleared one deleted.
    void matchingNamesRoundTrip()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_PRODUCT = new TFRM_PRODUCT;
        QVERIFY(screen->cbGoodsLinkST->setValue(kChickenStore) || screen->cbGoodsLinkST->value() == kChickenStore);
        // Fills the grid for the store chosen before, so the choice must come first.
        screen->cxButton3->click();
        GridModel *m = screen->cxGridGoodsLink->gridModel();
        // This index is used again after the save, so the test also relies on the row keeping its
        // place when the names are read back.
        int fried = -1;
        for (int r = 0; r < m->recordCount(); ++r)
            if (m->value(r, "AMG_GOODS_NO").toString() == QLatin1String("1001"))
                fried = r;
        QVERIFY(fried >= 0);
        QCOMPARE(m->value(fried, "AMG_GOODS_BM_NM1").toString(), QStringLiteral("후라이드 한마리"));
        QCOMPARE(m->value(fried, "AMG_GOODS_YG_NM1").toString(), QStringLiteral("후라이드치킨"));
        // Together with the next line this covers two cases in one save: an empty slot that gets a
        // name and a filled slot that loses its name.
        m->setValue(fried, "AMG_GOODS_BM_NM2", QStringLiteral("치킨 1마리"));
        m->setValue(fried, "AMG_GOODS_YG_NM1", QString());
        screen->CBT_LINK_GOODS_SAVE->click();
        // A successful save shows no message, so an empty list is the sign of success here.
        QVERIFY(testing_support::messages().texts().isEmpty());
        QCOMPARE(m->value(fried, "AMG_GOODS_BM_NM2").toString(), QStringLiteral("치킨 1마리"));
        // The test never wrote this number; it can be here only because the names were read back.
        QVERIFY(!m->value(fried, "AMG_GOODS_BM_SEQ2").toString().isEmpty());
        QCOMPARE(m->value(fried, "AMG_GOODS_YG_NM1").toString(), QString());
        // The number has to go with the name, otherwise the slot would still refer to the deleted
        // entry.
        QCOMPARE(m->value(fried, "AMG_GOODS_YG_SEQ1").toString(), QString());
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }
};

// The goods list as a new user would work it: downloaded, a row added in a
// spreadsheet program, uploaded; the upload adds every row of the file as a
// new goods item, and the store's goods are read again.
class TestGoodsSheetFromMenu : public testing_support::SampleServerTest
{
    Q_OBJECT

    // The sample user signed in and "상품" pressed: the product screen.
    TFRM_PRODUCT *productFromMenu()
    {
        // A failed sign-in gives null, which the callers check before they touch the screen.
        if (!startProgramAsSampleUser())
            return nullptr;
        // Drops what was shown while signing in, so that the message counts in the tests cover
        // just their own steps.
        testing_support::messages().clear();
        FRM_MAIN->btnMainTopProduct->click();
        return FRM_PRODUCT;
    }

private slots:
    void cleanup()
    {
        // The forms go before the connection, and the flag is cleared so that the next test signs
        // in from a disconnected state.
        testing_support::deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }

    void downloadAddARowUpload()
    {
        if (skippedWithoutServer())
            return;
        TFRM_PRODUCT *screen = productFromMenu();
        QVERIFY(screen);
        QVERIFY(screen->CCB_GOODS_ST->setValue(kChickenStore) || screen->CCB_GOODS_ST->value() == kChickenStore);
        screen->btnGoodsSearch->click();
        const int before = screen->cxGridProductGoods->recordCount();
        // An empty list would let the counts below hold without proving anything.
        QVERIFY(before > 0);

        const QString downloaded = testing_support::programDir() + "goods.xlsx";
        // The file dialog is answered from here, so the path must be set before the button is
        // pressed.
        testing_support::fakeFileDialogs().saveAnswer = downloaded;
        screen->cxButton8->click();
        const XlsxSheet sheet = func_ReadXlsx(downloaded);
        QVERIFY(sheet.ok);
        // One heading row comes on top of one row per listed item.
        QCOMPARE(sheet.rowCount, before + 1);
        QList<QStringList> rows;
        // Rows and columns of the sheet count from 1, not from 0.
        for (int r = 1; r <= sheet.rowCount; ++r) {
            QStringList row;
            for (int c = 1; c <= sheet.columnCount; ++c)
                row << sheet.text(r, c);
            rows << row;
        }
        // The second cell is the name and the third the price, as the checks after the upload read
        // them back.
        rows << QStringList{"", "치즈볼", "4500", "", "", "", "3", "1"};
        const QString edited = testing_support::programDir() + "goods2.xlsx";
        QVERIFY(testing_support::writeXlsxRows(edited, rows));

        // Answers yes to the question that the upload asks first.
        testing_support::messages().answers.enqueue(1);
        testing_support::fakeFileDialogs().openAnswer = edited;
        screen->btnExcelAddGoods->click();
        // The goods are read again during the upload, and the screen must come through that as the
        // same object.
        QVERIFY(FRM_PRODUCT == screen);
        // The downloaded rows are added once more as new items. With 5 goods listed before, the
        // upload adds those 5 and the typed row, giving 5 + 5 + 1 = 11.
        QCOMPARE(screen->cxGridProductGoods->recordCount(), 2 * before + 1);
        const int added = recordOf(screen, QStringLiteral("치즈볼"));
        QVERIFY(added >= 0);
        QCOMPARE(screen->cxGridProductGoods->gridModel()->value(added, "GDS_GOODS_ORD_AMT").toLongLong(), 4500);
        QCOMPARE(testing_support::messages().texts().size(), 1); // the question only
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));
    }

    // As by hand: "상품" from the menu, then "엑셀업로드" of a text file named
    // .xlsx on the store shown; the question, then the reason, nothing saved.
    void textFileUploadTellsTheReason()
    {
        if (skippedWithoutServer())
            return;
        TFRM_PRODUCT *screen = productFromMenu();
        QVERIFY(screen);
        // The upload goes to the store the screen shows on opening; the test picks none itself.
        QVERIFY(!screen->FSGOODS_SELECT_ST_CODE.isEmpty());
        screen->btnGoodsSearch->click();
        const int before = screen->cxGridProductGoods->recordCount();
        const QString path = testing_support::programDir() + "상품.xlsx";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Tab-separated text under an .xlsx name, so the refusal has to come from the content and
        // not from the extension.
        f.write("상품명\t가격\n치즈볼\t4500\n");
        f.close();
        testing_support::messages().answers.enqueue(1);
        testing_support::fakeFileDialogs().openAnswer = path;
        screen->btnExcelAddGoods->click();
        // The question comes before the file is judged, so there are two messages and the reason
        // is the second.
        QCOMPARE(testing_support::messages().texts().size(), 2);
        QCOMPARE(testing_support::messages().texts().constLast(),
                 QStringLiteral("엑셀 파일을 업로드할 수 없습니다.\r\n상품.xlsx\r\n엑셀(xlsx) 파일이 아닙니다."));
        QCOMPARE(screen->cxGridProductGoods->recordCount(), before);
    }
};

// Goods groups from the menu: a new group with one goods item, saved, comes
// back from the server after the re-synchronisation.
class TestGoodsGroupsFromMenu : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void newGroupComesBack()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startProgramAsSampleUser());
        testing_support::messages().clear();
        FRM_MAIN->btnMainTopProduct->click();
        TFRM_PRODUCT *screen = FRM_PRODUCT;
        QVERIFY(screen);
        QVERIFY(screen->CCB_GRP_ST->setValue(kChickenStore) || screen->CCB_GRP_ST->value() == kChickenStore);
        screen->btnGrpSearch->click();
        GridModel *groups = screen->cxGridProductGrpGrp->gridModel();
        const int before = groups->recordCount();
        QVERIFY(before > 0);

        // Opens the window in which the group's name is typed.
        screen->cxButton20->click();
        FRM_PROD_ADMIN_GROUP->CTE_GRP_NAME->setText(QStringLiteral("오늘의 메뉴"));
        FRM_PROD_ADMIN_GROUP->btnGoodsGrpApply->click();
        // Applying the name adds the group to the grid; the save button further down is what sends
        // it.
        QCOMPARE(groups->recordCount(), before + 1);
        // The new group is the last record. Records count from 0, so its index equals the former
        // count.
        screen->cxGridProductGrpGrp->setFocusedRecord(before);
        QCOMPARE(screen->CLB_GRP_SELECT_GRPNM->text(), QStringLiteral("오늘의 메뉴"));
        GridModel *all = screen->cxGridProductGrpAllGoods->gridModel();
        // Ticks by writing "Y" straight into the model, then the button below moves the ticked
        // goods into the focused group.
        for (int r = 0; r < all->recordCount(); ++r)
            if (all->value(r, "GRP_ALLGOODS_GOODSNO").toString() == QLatin1String("1002"))
                all->setValue(r, "GRP_ALLGOODS_CHK", QStringLiteral("Y"));
        screen->cxButton13->click();
        QCOMPARE(screen->cxGridProductGrpGrpGoods->recordCount(), 1);
        screen->btnGrpInfoSave->click();

        // The save reads the data again; the pointers to the screen and its grids are used after
        // that, so the same screen must still be there.
        QVERIFY(FRM_PRODUCT == screen);
        QCOMPARE(groups->recordCount(), before + 1);
        // Looked up by name, since the reread list need not keep the new group at the end.
        int saved = -1;
        for (int r = 0; r < groups->recordCount(); ++r)
            if (groups->value(r, "GRP_GRP_GRPNM").toString() == QStringLiteral("오늘의 메뉴"))
                saved = r;
        QVERIFY(saved >= 0);
        // A provisional group number starts with "N"; after the save the server's own number must
        // have replaced it.
        QVERIFY(!groups->value(saved, "GRP_GRP_GRPNO").toString().startsWith('N'));
        QCOMPARE(groups->value(saved, "GRP_GRP_GRPSTATUS").toString(), QStringLiteral("0"));
        // Goods numbers are kept one to a line, each closed by a line break, so one item gives
        // "1002" and one break.
        QCOMPARE(groups->value(saved, "GRP_GRP_ORIG_GOODS").toString(), QStringLiteral("1002\r\n"));
        QVERIFY(testing_support::messages().texts().isEmpty());
        QVERIFY2(!channel_testing::logHasTrouble(), qPrintable(channel_testing::dailyLog()));

        // This class has a single test and no cleanup slot, so the teardown stands at its end:
        // forms, then connection, then the flag.
        testing_support::deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

// Each class needs its own line here to be run.
QORVORT_TEST(TestProductDevServer)
QORVORT_TEST(TestGoodsGroupsFromMenu)
QORVORT_TEST(TestGoodsSheetFromMenu)
#include "tst_admin_devserver.moc"
