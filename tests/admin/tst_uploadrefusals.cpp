/*
 * Gives the spreadsheet uploads of the product screen input they must refuse, with a fake server
 * and fake file dialogs around it. unusableFile crosses each upload with each kind of bad file: it
 * writes the file, offers it through the open dialog, clicks the upload button and then checks the
 * message box and the recorded requests. The Upload value is at once test data, index into
 * kLayouts and choice of button, so these must stay in step. The remaining tests cover an empty
 * store list and the store each tab starts with. A session is started and ended around each data
 * row.
 */
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "AdminFixture.h"
#include "admin/GoodsSheet.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxFixture.h"
#include "widgets/GridView.h"

using namespace admin_testing;
using testing_support::messages;

namespace {

// Indexes kLayouts and bounds the loop in unusableFile_data, so the order must match that table,
// with Goods first and Matching last.
enum Upload { Goods, Options, Matching };
// Indexes kinds and reasons in unusableFile_data. The loop there ends at HeaderOnly, so a value
// added after it would not be tested.
enum Unusable { TextFile, ZipWithoutSheet, TwoColumns, HeaderOnly };

struct UploadLayout
{
    const char *name;
    int columns;
    // Counted from 1; the rows before it are headings. With 3, rows 1 and 2 would be headings.
    int firstDataRow;
    int questions; // asked before the file dialog
};
const UploadLayout kLayouts[] = {{"goods", kGoodsSheetColumns, kGoodsSheetFirstRow, 1},
                                 {"options", kOptionSheetColumns, kOptionSheetFirstRow, 2},
                                 {"matching", kLinkSheetColumns, kLinkSheetFirstRow, 0}};

// A file named upload.xlsx that the upload cannot use.
bool writeUnusable(const QString &Path, Unusable Kind, const UploadLayout &Layout)
{
    QList<QStringList> rows;
    switch (Kind) {
    case TextFile: {
        // Plain comma-separated text under an .xlsx name. The file is closed when f goes out of
        // scope, before the caller offers it to the upload.
        QFile f(Path);
        return f.open(QIODevice::WriteOnly) && f.write("상품명,가격\n치킨,15000\n") > 0;
    }
    case ZipWithoutSheet:
        // A real zip with a workbook part whose sheet list is empty, so it is refused for the
        // missing sheet and not for its format.
        return testing_support::writeZipParts(
            Path, {{QStringLiteral("xl/workbook.xml"),
                    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                      "<sheets/></workbook>")}});
    case TwoColumns:
        // Goes one row past the first data row, so that only the width is wrong: with firstDataRow
        // 2 it writes rows 1 to 3, two of them data.
        for (int r = 1; r < Layout.firstDataRow + 2; ++r)
            rows << QStringList{QStringLiteral("101"), QStringLiteral("치킨")};
        break;
    case HeaderOnly:
        // Stops just before the first data row but uses the full width, so the column check cannot
        // be what refuses it.
        for (int r = 1; r < Layout.firstDataRow; ++r)
            rows << QStringList(Layout.columns, QStringLiteral("머리글"));
        break;
    }
    return testing_support::writeXlsxRows(Path, rows);
}

} // namespace

// The goods, option and matching uploads given a file they cannot use: one
// box names the file and the reason, nothing goes to the server, and the
// matching grid keeps its names. With no store chosen the goods and option
// uploads do not start.
class TestUploadRefusals : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    TFRM_PRODUCT *open()
    {
        // Set before the screen is made, so the reply is ready whenever the list is asked for. Its
        // single row is the one linkName reads.
        m_setup->server.setReply(kLinkListReq, linkList({{"11", "", "101", "1", "후라이드"}}));
        FRM_PRODUCT = new TFRM_PRODUCT;
        return FRM_PRODUCT;
    }
    static QPushButton *button(TFRM_PRODUCT *Screen, int Upload)
    {
        return Upload == Goods ? Screen->btnExcelAddGoods
               : Upload == Options ? Screen->btnZuqOnlyExcepUp
                                   : Screen->cxButton2;
    }
    static QString linkName(TFRM_PRODUCT *Screen)
    {
        return Screen->cxGridGoodsLink->gridModel()->value(0, QStringLiteral("AMG_GOODS_BM_NM1")).toString();
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        gUserInfo.ID = QStringLiteral("user1");
        addGoods(0, makeGoods(kSt1, {"101", "치킨"}));
    }
    void cleanup() { endSession(m_setup); }

    void unusableFile_data()
    {
        QTest::addColumn<int>("upload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        const char *kinds[] = {"text file named .xlsx", "zip without a sheet", "two columns", "header only"};
        for (int u = Goods; u <= Matching; ++u)
            for (int k = TextFile; k <= HeaderOnly; ++k) {
                // In the order of Unusable. Built inside the loops because the third reason names
                // the column count of the upload at hand; the "2" in it is the width that
                // TwoColumns writes.
                const QString reasons[] = {
                    QStringLiteral("엑셀(xlsx) 파일이 아닙니다."), QStringLiteral("엑셀 파일에 시트가 없습니다."),
                    QStringLiteral("열이 부족합니다. (필요 %1열, 파일 2열)").arg(kLayouts[u].columns),
                    QStringLiteral("데이터 행이 없습니다.")};
                QTest::addRow("%s: %s", kLayouts[u].name, kinds[k]) << u << k << reasons[k];
            }
    }
    void unusableFile()
    {
        QFETCH(int, upload);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        const UploadLayout &layout = kLayouts[upload];
        TFRM_PRODUCT *screen = open();
        // Loads the matching list first, so the grid holds a name that a refused upload could
        // wrongly remove; it is checked again at the end.
        if (upload == Matching) {
            screen->cxButton3->click();
            QCOMPARE(linkName(screen), QStringLiteral("후라이드"));
        }
        const QString path = testing_support::programDir() + "upload.xlsx";
        QVERIFY(writeUnusable(path, Unusable(kind), layout));
        testing_support::fakeFileDialogs().openAnswer = path;
        messages().clear();
        // The answers are queued ahead because the questions come up during the click. Each 1 lets
        // the upload go on towards the file dialog.
        for (int q = 0; q < layout.questions; ++q)
            messages().answers.enqueue(1);
        // Done last before the click, so requests from opening the screen or loading the list are
        // not counted.
        m_setup->server.clearRequests();

        button(screen, upload)->click();

        QCOMPARE(testing_support::fakeFileDialogs().openCount, 1);
        // Questions are recorded too: the options upload gives 2 + 1 = 3 texts, the matching
        // upload 0 + 1 = 1.
        QCOMPARE(messages().texts().size(), layout.questions + 1);
        QCOMPARE(messages().texts().constLast(),
                 QStringLiteral("엑셀 파일을 업로드할 수 없습니다.\r\nupload.xlsx\r\n") + reason);
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("I"));
        QCOMPARE(m_setup->server.requestCodes(), QStringList());
        if (upload == Matching)
            QCOMPARE(linkName(screen), QStringLiteral("후라이드"));
    }

    void noStoreNoUpload_data()
    {
        QTest::addColumn<int>("upload");
        // The cast is needed because the column holds int, and QTest checks that the value's type
        // matches the column's.
        QTest::newRow("goods") << int(Goods);
        QTest::newRow("options") << int(Options);
    }
    void noStoreNoUpload()
    {
        QFETCH(int, upload);
        // Emptied before open(), since the screen takes its store while it is being made, as
        // tabsTakeTheShownStore shows.
        gStList.clear();
        gslStCode.clear();
        TFRM_PRODUCT *screen = open();
        QVERIFY(screen->FSGOODS_SELECT_ST_CODE.isEmpty());
        messages().clear();
        m_setup->server.clearRequests();
        button(screen, upload)->click();
        // The only text: the store is checked before any question is asked or file dialog opened.
        QCOMPARE(messages().texts(), QStringList{"선택된 가맹점이 없습니다."});
        QCOMPARE(testing_support::fakeFileDialogs().openCount, 0);
        QCOMPARE(m_setup->server.requestCodes(), QStringList());
    }

    // Every tab acts on the store its combo shows from the start, before any "조회".
    void tabsTakeTheShownStore()
    {
        TFRM_PRODUCT *screen = open();
        QCOMPARE(screen->FSGOODS_SELECT_ST_CODE, kSt1);
        QCOMPARE(screen->FSGRP_SELECT_ST_CODE, kSt1);
        QCOMPARE(screen->FSGRP_SELECT_MASTER_ST_CODE, kSt1);
        QCOMPARE(screen->FSGMP_SELECT_ST_CODE, kSt1);
        // The matching download goes on to the save dialog.
        screen->btnGoodsLinkExcelSave->click();
        QVERIFY(messages().texts().isEmpty());
        // One suggested name, starting with the store's name, shows that the download found its
        // store without a search.
        QCOMPARE(testing_support::fakeFileDialogs().suggested.size(), 1);
        QVERIFY(testing_support::fakeFileDialogs().suggested.constFirst().startsWith(QStringLiteral("가맹점일_")));
    }
};

QORVORT_TEST(TestUploadRefusals)
#include "tst_uploadrefusals.moc"
