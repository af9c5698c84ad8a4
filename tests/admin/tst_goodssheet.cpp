/*
 * Checks two workbook uploads of the product screen and the downloads that write the same layouts.
 * The goods sheet is read row by row: a row is sent as new goods, skipped, or collected in a list
 * that is told after the last row. The option form replaces a store's options: a reset request
 * opens the upload, links and options follow, and a second reset request closes it. Tests write
 * workbooks to the program folder and compare requests and message boxes with a fake server;
 * replies and answers must be queued before the upload starts, as it takes them while it runs.
 */
#include <QPushButton>
#include <QTest>

#include "AdminFixture.h"
#include "admin/GoodsSave.h"
#include "admin/GoodsSheet.h"
#include "foundation/Clock.h"
#include "foundation/XlsxReader.h"
#include "main/BoardScreen.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxFixture.h"
#include "widgets/ImageCombo.h"
#include "widgets/ProgressWindow.h"

using namespace admin_testing;
using testing_support::messages;

namespace {

// Its fields start with store, an empty field, user and name. After two fixed "1" fields come
// price, discount, period, time, limit per day, limit per order and an empty last field.
const QString kNewGoods = QStringLiteral("CS05_02_V01");
// The same code opens and closes the option upload: its second field is "0" before the rows and
// "1" after them. Replies for the two are therefore told apart by their order alone.
const QString kReset = QStringLiteral("CS05_14_V01");
// Fields: store, goods number, added goods number and a running number.
const QString kAddLink = QStringLiteral("CS05_12_V01");
// Fields: store, user, goods number, option number, option name, price and a running number.
const QString kOption = QStringLiteral("CS05_13_V01");
// Eight captions, which is also the least width the upload accepts, so a sheet that starts with
// this row passes the width check even if its data rows are short.
const QStringList kGoodsHeader = {"순번", "상품명", "주문배달가격", "주문배달할인가", "주문배달 할인기간",
                                  "주문배달 할인시간", "주문배달 1일 제한", "주문배달 1회 제한"};

// A sheet in memory: row 1 is the header, the rows follow from row 2.
XlsxSheet sheetOf(const QList<QStringList> &Rows)
{
    XlsxSheet sheet;
    sheet.ok = true;
    for (int r = 0; r < Rows.size(); ++r)
        for (int c = 0; c < Rows.at(r).size(); ++c) {
            XlsxCell cell;
            cell.text = Rows.at(r).at(c);
            // The key packs the row above the low 16 bits and the column into them, both counted
            // from 1. Row 2, column 3 gives 2 * 65536 + 3 = 131075. It has to match the way
            // XlsxSheet looks its cells up.
            sheet.cells.insert((qint64(r + 1) << 16) | (c + 1), cell);
            // The counts grow to the last row and the widest row, so rows of different lengths are
            // fine.
            sheet.rowCount = qMax(sheet.rowCount, r + 1);
            sheet.columnCount = qMax(sheet.columnCount, c + 1);
        }
    return sheet;
}

// A goods row: name, price, discount, period, time, limit per day, limit per order.
QStringList rowOf(const QStringList &BtoH)
{
    // Column A is a sequence number. It is "1" in all these rows, and repeated numbers do not keep
    // a row from being sent.
    return QStringList{"1"} + BtoH;
}

FakeReply replyOf(const QList<FakeFrame> &frames)
{
    FakeReply r;
    r.frames = frames;
    return r;
}

// A reply that arrives and says no, with a negative code in these tests. It differs from a lost
// reply, after which the outcome is unknown.
FakeReply refused(const QString &code, const QString &msg)
{
    return replyOf(okReply(QString(), code, msg));
}

} // namespace

class TestGoodsSheet : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    TFRM_PRODUCT *open()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        return FRM_PRODUCT;
    }
    // Gives an empty path when the file could not be written. QVERIFY returns without a value, so
    // it cannot be used in here; callers can check the path instead.
    QString file(const QString &name, const QList<QStringList> &rows)
    {
        const QString path = testing_support::programDir() + name;
        return testing_support::writeXlsxRows(path, rows) ? path : QString();
    }
    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, "VAL"); }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        gUserInfo.ID = QStringLiteral("user1");
    }
    void cleanup() { endSession(m_setup); }

    void goodsRow_data()
    {
        QTest::addColumn<QStringList>("cells"); // B to H
        QTest::addColumn<int>("check");
        QTest::addColumn<QStringList>("values"); // price, discount, from, to, time, day, once
        // Passed as plain ints, which QFETCH and a failing QCOMPARE handle without any declaration
        // for the enum.
        const int send = int(TGoodsRowCheck::Send);
        const int price = int(TGoodsRowCheck::PriceError);
        const int date = int(TGoodsRowCheck::DateError);
        // Separators are dropped on the way: the period splits into 20190701 and 20190731, and
        // 10:00~14:00 becomes 10001400.
        QTest::newRow("valid") << QStringList{"김치", "15000", "1000", "2019-07-01~2019-07-31", "10:00~14:00", "5", "2"}
                               << send << QStringList{"15000", "1000", "20190701", "20190731", "10001400", "5", "2"};
        // A row without a name is skipped even though its price is good.
        QTest::newRow("blank name") << QStringList{"  ", "15000", "", "", "", "", ""} << int(TGoodsRowCheck::Skip)
                                    << QStringList();
        // The name is measured in UTF-8 bytes, three for this syllable: 34 * 3 = 102 is too long,
        // 33 * 3 = 99 still goes. A name that is too long is reported as a price error, so it ends
        // up in the price list of the upload.
        QTest::newRow("34 syllables, 102 bytes") << QStringList{QString(34, u'가'), "1000", "", "", "", "", ""} << price
                                                 << QStringList();
        QTest::newRow("33 syllables, 99 bytes") << QStringList{QString(33, u'가'), "1000", "", "", "", "", ""} << send
                                                << QStringList{"1000", "0", "", "", "", "0", "0"};
        QTest::newRow("price abc") << QStringList{"피자", "abc", "", "", "", "", ""} << price << QStringList();
        // A fraction is refused, not rounded.
        QTest::newRow("price with a fraction") << QStringList{"피자", "1500.5", "", "", "", "", ""} << price
                                               << QStringList();
        QTest::newRow("negative price") << QStringList{"피자", "-1", "", "", "", "", ""} << price << QStringList();
        QTest::newRow("price 0 without discount") << QStringList{"물", "0", "", "", "", "", ""} << send
                                                  << QStringList{"0", "0", "", "", "", "0", "0"};
        // The discount may be as high as the price: 1000 of 1000 is sent, 1001 is a price error.
        QTest::newRow("discount equals price") << QStringList{"물", "1000", "1000", "", "", "", ""} << send
                                               << QStringList{"1000", "1000", "", "", "", "0", "0"};
        QTest::newRow("discount one won above") << QStringList{"물", "1000", "1001", "", "", "", ""} << price
                                                << QStringList();
        // Unlike the price, a discount that is no number does not stop the row; it counts as 0.
        QTest::newRow("discount not a number") << QStringList{"물", "1000", "없음", "", "", "", ""} << send
                                               << QStringList{"1000", "0", "", "", "", "0", "0"};
        QTest::newRow("period with dots") << QStringList{"물", "1000", "", "2019.07.01~2019.07.31", "10:00~14:00", "", ""}
                                          << send << QStringList{"1000", "0", "20190701", "20190731", "10001400", "0", "0"};
        // The digits alone would be valid dates, but without dashes or dots between year, month
        // and day the row is a date error.
        QTest::newRow("period of bare digits") << QStringList{"물", "1000", "", "20190701~20190731", "", "", ""} << date
                                               << QStringList();
        // A period without a time means the whole day, 0000 to 2359. Rows without a period keep
        // the time empty.
        QTest::newRow("period with empty time") << QStringList{"물", "1000", "", "2019-07-01~2019-07-31", "", "", ""}
                                                << send
                                                << QStringList{"1000", "0", "20190701", "20190731", "00002359", "0", "0"};
        // Limits that are no numbers turn into 0, the same as empty ones.
        QTest::newRow("limits not numbers") << QStringList{"물", "1000", "", "", "", "x", "y"} << send
                                            << QStringList{"1000", "0", "", "", "", "0", "0"};
    }
    void goodsRow()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, check);
        QFETCH(QStringList, values);
        TGoodsSheetRow row;
        // Row 2 is the first data row, as row 1 of the sheet is the header.
        QCOMPARE(int(func_GoodsSheetRow(sheetOf({kGoodsHeader, rowOf(cells)}), 2, row)), check);
        // The fields of a row that is not sent are left unchecked, which is why those data rows
        // carry an empty list.
        if (check != int(TGoodsRowCheck::Send))
            return;
        QCOMPARE((QStringList{row.price, row.discount, row.fromDate, row.toDate, row.time, row.limitDay,
                              row.limitOnce}),
                 values);
        QCOMPARE(row.name, cells.at(0));
    }

    // Every kind of row in one file: what is sent, and the three lists in
    // their order after the last row.
    void uploadSendsRowsAndListsTheRest()
    {
        TFRM_PRODUCT *screen = open();
        // The upload sends its goods to the store chosen in this combo, and a new screen already
        // has the first one selected.
        QCOMPARE(screen->CCB_GOODS_ST->value(), kSt1);
        m_setup->server.setReply(kNewGoods, okReply());
        const FakeReply refusal = refused("-2", "중복");
        const QString path =
            file("goods.xlsx", {kGoodsHeader,
                                rowOf({"김치", "15000", "1000", "2019-07-01~2019-07-31", "10:00~14:00", "5", "2"}),
                                rowOf({"피자", "abc", "", "", "", "", ""}),
                                rowOf({"", "1000", "", "", "", "", ""}),
                                rowOf({"콜라", "1000", "", "20190701~20190731", "", "", ""}),
                                rowOf({"사이다", "2000", "", "", "", "", ""}),
                                rowOf({"라면", "1500.5", "", "", "", "", ""}),
                                rowOf({"우동", "3000", "", "", "", "", "1"})});
        QVERIFY(!path.isEmpty());
        // The second row that is sent (사이다) is refused.
        m_setup->server.queueReply(kNewGoods, replyOf(okReply()));
        // Three rows are sent: 김치 takes the first queued reply, 사이다 this refusal, and 우동 falls
        // back to the standing reply.
        m_setup->server.queueReply(kNewGoods, refusal);
        // The result counts the goods the server accepted: three sent, one refused, so 2.
        QCOMPARE(screen->func_UploadGoodsExcel(path), 2);
        // The two dates go out as one field, 20190701 and 20190731 joined to 2019070120190731.
        QCOMPARE(sent(kNewGoods),
                 (QStringList{joined({kSt1, "", "user1", "김치", "1", "1", "15000", "1000", "2019070120190731",
                                      "10001400", "5", "2", ""}),
                              joined({kSt1, "", "user1", "사이다", "1", "1", "2000", "0", "", "", "0", "0", ""}),
                              joined({kSt1, "", "user1", "우동", "1", "1", "3000", "0", "", "", "0", "1", ""})}));
        // The order is date errors, refusals, price errors. In 사이다--2 the first dash separates and
        // the second is the sign of code -2. The row without a name is in none of the lists.
        QCOMPARE(messages().texts(),
                 (QStringList{"날짜 형식이 잘못 입력되었습니다.\r\n콜라", "입력에 실패하였습니다.\r\n사이다--2:중복\r\n",
                              "상품가격이 잘못입력되거나\r\n할인금액이 상품가격보다 크게 입력되었습니다.\r\n피자,라면\r\n"}));
    }

    // Goods whose save replies are lost after they went out: told as unknown
    // in a box that stays, with their names, and the upload marked. The next
    // upload reads the store's goods from the server first and does not send
    // again an item the server holds, while one it does not hold goes; when
    // the goods cannot be read, nothing goes and the user is told so.
    void lostUploadIsToldAndNotMadeTwice_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("readBack");
        QTest::newRow("reply dropped") << "dropped" << true;
        QTest::newRow("reply unreadable") << "unreadable" << true;
        QTest::newRow("connection reset") << "reset" << true;
        QTest::newRow("connection reset, goods unread") << "reset" << false;
    }
    void lostUploadIsToldAndNotMadeTwice()
    {
        QFETCH(QString, fault);
        QFETCH(bool, readBack);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PRODUCT *screen = open();
        const QString path = file("lost.xlsx", {kGoodsHeader, rowOf({"김치", "1000", "", "", "", "", ""}),
                                                rowOf({"우동", "3000", "", "", "", "", ""})});
        QVERIFY(!path.isEmpty());
        // One lost reply for each of the two rows. The standing reply set after them is first
        // reached by the second upload.
        m_setup->server.queueReply(kNewGoods, channel_testing::lostReply(fault));
        m_setup->server.queueReply(kNewGoods, channel_testing::lostReply(fault));
        m_setup->server.setReply(kNewGoods, okReply());
        // Neither row is known to be saved, so neither is counted.
        QCOMPARE(screen->func_UploadGoodsExcel(path), 0);
        QCOMPARE(messages().texts(), QStringList{"상품 업로드 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 "
                                                 "확인한 뒤 다시 시도하세요.\r\n김치,우동\r\n"});
        QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
        // The star at the end of the button text marks that an earlier upload has an unknown
        // outcome.
        QCOMPARE(screen->btnExcelAddGoods->text(), QStringLiteral("엑셀업로드\r\n(상품추가) *"));
        QCOMPARE(sent(kNewGoods).size(), 2);
        // The goods are not read back right after the loss; that waits until the next upload
        // begins.
        QVERIFY(sent(kStoreGoodsReq).isEmpty());

        // The server made 김치 before its reply was lost, not 우동.
        if (readBack)
            m_setup->server.setReply(kStoreGoodsReq, storeGoodsReply(kSt1, {{"900", "김치"}}));
        else
            m_setup->server.setReply(kStoreGoodsReq, channel_testing::lostReply(QStringLiteral("reset")));
        messages().clear();
        // With the goods read, 김치 is found on the server and left out, and 우동 is saved: 1. Without
        // them nothing is sent: 0.
        QCOMPARE(screen->func_UploadGoodsExcel(path), readBack ? 1 : 0);
        QCOMPARE(sent(kStoreGoodsReq), QStringList{joined({kSt1, QString()})});
        const QStringList saves = sent(kNewGoods);
        if (!readBack) {
            // Still the two requests of the first upload. The mark stays as well, so a later
            // upload has to read the goods before it sends anything.
            QCOMPARE(saves.size(), 2);
            QCOMPARE(messages().texts(), QStringList{"서버에서 상품 목록을 읽지 못해 저장하지 않았습니다.\r\n"
                                                     "앞서 저장한 상품이 서버에 있을 수 있으니 잠시 후 다시 "
                                                     "시도하세요."});
            QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
            QCOMPARE(screen->btnExcelAddGoods->text(), QStringLiteral("엑셀업로드\r\n(상품추가) *"));
            return;
        }
        // Two from the first upload and one new. It has to be 우동, the item the server does not
        // hold.
        QCOMPARE(saves.size(), 3);
        QVERIFY2(saves.constLast().contains(QStringLiteral("우동")), qPrintable(saves.constLast()));
        QCOMPARE(messages().texts(), QStringList{"서버에 이미 저장되어 있어 다시 보내지 않았습니다.\r\n김치"});
        // The mark goes once the goods were read and the remaining row was answered.
        QCOMPARE(screen->btnExcelAddGoods->text(), QStringLiteral("엑셀업로드\r\n(상품추가)"));
    }

    // The reading contract: a sheet narrower than the goods columns (or no
    // workbook at all) ends the upload before anything is sent, and says why.
    void unreadableOrNarrowSheetSendsNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        // The number picks the kind of file: 7 is a workbook of seven columns, 0 a file that is no
        // workbook.
        QTest::newRow("seven columns") << 7 << "열이 부족합니다. (필요 8열, 파일 7열)";
        QTest::newRow("no workbook") << 0 << "엑셀(xlsx) 파일이 아닙니다.";
    }
    void unreadableOrNarrowSheetSendsNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        TFRM_PRODUCT *screen = open();
        m_setup->server.setReply(kNewGoods, okReply());
        QString path = testing_support::programDir() + "narrow.xlsx";
        if (kind == 7) {
            // The second row has just three cells; the width told to the user, 7, comes from the
            // widest row.
            QVERIFY(testing_support::writeXlsxRows(path, {kGoodsHeader.mid(0, 7), QStringList{"1", "김치", "1000"}}));
        } else {
            // The file object lives in this block alone, so the text is flushed and the file
            // closed before the upload opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a zip");
        }
        QCOMPARE(screen->func_UploadGoodsExcel(path), 0);
        QVERIFY(sent(kNewGoods).isEmpty());
        QCOMPARE(messages().texts(), QStringList{"엑셀 파일을 업로드할 수 없습니다.\r\nnarrow.xlsx\r\n" + reason});
    }

    // The button: asked first, the store's combo text in the question; a
    // "no" or a cancelled dialog sends nothing; after a save the goods list
    // is read again.
    void uploadButtonAsksAndReloads()
    {
        TFRM_PRODUCT *screen = open();
        m_setup->server.setReply(kNewGoods, okReply());
        const QString path = file("one.xlsx", {kGoodsHeader, rowOf({"김치", "1000", "", "", "", "", ""})});
        testing_support::fakeFileDialogs().openAnswer = path;
        // Answer 2 is "no" and 1 is "yes". The question is asked during the click, so the answer
        // has to be waiting.
        messages().answers.enqueue(2);
        screen->btnExcelAddGoods->click();
        QCOMPARE(messages().texts(), QStringList{"가맹점일 가맹점으로 업로드를 계속 진행하시겠습니까?"});
        QVERIFY(sent(kNewGoods).isEmpty());

        // Yes: the row is sent and the goods of the store come again.
        addGoods(0, makeGoods(kSt1, {"900", "김치"}));
        messages().answers.enqueue(1);
        screen->btnExcelAddGoods->click();
        QCOMPARE(sent(kNewGoods).size(), 1);
        QCOMPARE(goodsNames(screen), QStringList{"김치"});
        // The button may still be disabled when the click returns, so this runs the event loop
        // until it is enabled or the wait ends.
        QTRY_VERIFY(screen->btnExcelAddGoods->isEnabled());
        QVERIFY(!FRM_PROGRESS);
    }

    // The main window's store data is loaded again only after an upload that
    // saved goods.
    void reSyncAfterSavedGoods_data()
    {
        QTest::addColumn<bool>("accepted");
        // The arguments expected at the hook, in order: {1} is one call with part 1, an empty list
        // is no call.
        QTest::addColumn<QList<int>>("reInits");
        QTest::newRow("saved") << true << QList<int>{1};
        QTest::newRow("all refused") << false << QList<int>{};
    }
    void reSyncAfterSavedGoods()
    {
        QFETCH(bool, accepted);
        QFETCH(QList<int>, reInits);
        QList<int> calls;
        // The lambda holds a reference to calls, so calls has to be declared before the hook in
        // order to outlive it.
        testing_support::ScopedHook hook(gReInitialization, [&](int part) { calls << part; });
        TFRM_PRODUCT *screen = open();
        // Both branches must have the same type, hence replyOf around the plain frames.
        m_setup->server.setReply(kNewGoods, accepted ? replyOf(okReply()) : refused("-2", "중복"));
        testing_support::fakeFileDialogs().openAnswer =
            file("one.xlsx", {kGoodsHeader, rowOf({"김치", "1000", "", "", "", "", ""})});
        messages().answers.enqueue(1); // go on
        messages().answers.enqueue(1); // the refusal told
        screen->btnExcelAddGoods->click();
        QCOMPARE(sent(kNewGoods).size(), 1);
        QCOMPARE(calls, reInits);
    }

    // The goods list written by the download and read back by the upload:
    // periods, times and limits are sent as the grid showed them.
    void downloadedGoodsUploadAsShown()
    {
        TGOODS_LIST g = makeGoods(kSt1, {"101", "치킨", "1", "18000"});
        // Below the price of 18000, so the row passes the discount check when it is read back.
        g.ORD_DN_PRICE = QStringLiteral("16000");
        g.ORD_DN_PERIOD = QStringLiteral("2019070120190731");
        g.ORD_DN_TIME = QStringLiteral("10301400");
        g.ORD_LIMIT_DAY = QStringLiteral("50");
        g.ORD_LIMIT_ONCE = QStringLiteral("3");
        addGoods(0, g);
        addGoods(0, makeGoods(kSt1, {"102", "콜라", "1", "2000"}));
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        TFRM_PRODUCT *screen = open();
        // The download writes what the grid holds, so the goods have to be loaded first.
        screen->btnGoodsSearch->click();
        testing_support::fakeFileDialogs().saveAnswer = testing_support::programDir() + "goods.xlsx";
        screen->cxButton8->click();
        m_setup->server.setReply(kNewGoods, okReply());
        QCOMPARE(screen->func_UploadGoodsExcel(testing_support::programDir() + "goods.xlsx"), 2);
        // The codes 101 and 102 are not part of the requests: a downloaded list that is uploaded
        // again goes out as new goods. Columns left empty for 콜라 come back as 0 or as empty
        // fields.
        QCOMPARE(sent(kNewGoods),
                 (QStringList{joined({kSt1, "", "user1", "치킨", "1", "1", "18000", "16000", "2019070120190731",
                                      "10301400", "50", "3", ""}),
                              joined({kSt1, "", "user1", "콜라", "1", "1", "2000", "0", "", "", "0", "0", ""})}));
        QVERIFY(messages().texts().isEmpty());
    }
};

QORVORT_TEST(TestGoodsSheet)

// ---- option form ---------------------------------------------------------------------------------

namespace {

// Band captions in row 1, column captions in row 2, data from row 3.
QList<QStringList> optionForm(const QList<QStringList> &Rows)
{
    // The form holds two separate tables side by side: added goods in columns A to D and options
    // in F to J, with E empty between them. Cells on one row need not belong together, and either
    // half may be blank.
    QList<QStringList> all{
        {"추가상품입력", "", "", "", "", "옵션상품입력", "", "", "", ""},
        {"상품명", "상품번호", "추가상품명", "추가상품번호", "", "상품명", "상품번호", "옵션번호(1~4)", "옵션상품명", "옵션가격"}};
    return all + Rows;
}

} // namespace

class TestOptionSheet : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, "VAL"); }
    // Asked twice and given a file: the upload runs.
    void upload(const QString &path)
    {
        // Two questions come before the file is read. The click runs the upload to its end, so
        // both answers and the file must be set beforehand.
        messages().answers.enqueue(1);
        messages().answers.enqueue(1);
        testing_support::fakeFileDialogs().openAnswer = path;
        FRM_PRODUCT->btnZuqOnlyExcepUp->click();
    }
    QString form(const QList<QStringList> &rows)
    {
        const QString path = testing_support::programDir() + "options.xlsx";
        return testing_support::writeXlsxRows(path, optionForm(rows)) ? path : QString();
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        gUserInfo.ID = QStringLiteral("user1");
        FRM_PRODUCT = new TFRM_PRODUCT;
        // Standing success for all three requests, so a test changes just the reply it is about.
        for (const QString &req : {kReset, kAddLink, kOption})
            m_setup->server.setReply(req, okReply());
    }
    void cleanup() { endSession(m_setup); }

    void rowsBetweenTheResets()
    {
        // Left out: the link in row 2, which has no added goods number; options 0 and 5, outside 1
        // to 4; the blank option name; the price -1; and the option without a goods number. A
        // missing goods name does no harm, so the link 103 to 202 is sent.
        const QString path = form({
            {"치킨", "101", "콜라", "201", "", "치킨", "101", "1", "순살", "1,500"},
            {"피자", "102", "", "", "", "치킨", "101", "0", "kind 0", "100"},
            {"", "", "", "", "", "치킨", "101", "5", "kind 5", "100"},
            {"", "", "", "", "", "치킨", "101", "2", "  ", "100"},
            {"", "", "", "", "", "치킨", "101", "3", "minus", "-1"},
            {"", "103", "사이다", "202", "", "", "", "4", "no goods", "100"},
            {"", "", "", "", "", "피자", "102", "4", "치즈추가", "500"},
        });
        upload(path);
        // The filter keeps codes that contain CS05_1 and so drops the reads of the screen. All
        // links go before the first option, whatever their rows.
        QCOMPARE(m_setup->server.requestCodes().filter("CS05_1"),
                 (QStringList{kReset, kAddLink, kAddLink, kOption, kOption, kReset}));
        QCOMPARE(sent(kReset), (QStringList{joined({kSt1, "0"}), joined({kSt1, "1"})}));
        // The last field counts the requests sent, not the rows: 103 is in the sixth row but gets
        // 2.
        QCOMPARE(sent(kAddLink), (QStringList{joined({kSt1, "101", "201", "1"}), joined({kSt1, "103", "202", "2"})}));
        // The option requests have a count of their own, starting again at 1. The price 1,500 is
        // sent without its comma.
        QCOMPARE(sent(kOption), (QStringList{joined({kSt1, "user1", "101", "1", "순살", "1500", "1"}),
                                             joined({kSt1, "user1", "102", "4", "치즈추가", "500", "2"})}));
        QCOMPARE(messages().texts().size(), 2); // the two questions only
    }

    void refusedRowsAreListed()
    {
        const FakeReply refusal = refused("-1", "없음");
        // One refusal each for the link and the option. The resets keep their standing success, so
        // the upload runs to its end.
        m_setup->server.queueReply(kAddLink, refusal);
        m_setup->server.queueReply(kOption, refusal);
        upload(form({{"치킨", "101", "콜라", "201", "", "치킨", "101", "1", "순살", "1500"}}));
        // A refused link is named by its two goods numbers, a refused option by goods number,
        // option number and name.
        QCOMPARE(messages().texts().constLast(),
                 QStringLiteral("실패상품\r\n상품번호:101,추가상품번호:201상품번호:101,옵션명:1/순살"));
    }

    // A step of the upload whose reply is lost after it went out may have
    // been made: told as unknown in a box that stays, never silent or
    // "failed", and the goods read back. After a lost reset (the options may
    // be gone) no row is sent on top.
    void lostStepIsToldUnknown_data() { channel_testing::addLostAfterSendRows({"초기화", "옵션", "완료"}); }
    void lostStepIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        QString told;
        // The sequence for a lost option or a lost end mark. The end mark is still sent after an
        // option whose outcome is unknown.
        QStringList codes{kReset, kOption, kReset};
        if (action == QStringLiteral("초기화")) {
            m_setup->server.setReply(kReset, channel_testing::lostReply(fault));
            told = QStringLiteral("옵션 초기화 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 확인한 뒤 다시 시도하세요.");
            codes = QStringList{kReset};
        } else if (action == QStringLiteral("옵션")) {
            m_setup->server.setReply(kOption, channel_testing::lostReply(fault));
            told = QStringLiteral("옵션 업로드 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 확인한 뒤 다시 "
                                  "시도하세요.\r\n상품번호:101,옵션명:1/순살");
        } else {
            // Both resets share one code, so a success is queued for the opening one to make the
            // loss hit the closing one.
            m_setup->server.queueReply(kReset, replyOf(okReply()));
            m_setup->server.queueReply(kReset, channel_testing::lostReply(fault));
            told = QStringLiteral("옵션 업로드 완료 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 확인한 뒤 다시 "
                                  "시도하세요.");
        }
        // Making the screen in init may already have sent requests, so the count starts from here.
        const qsizetype reads = m_setup->server.requestCodes().size();
        upload(form({{"", "", "", "", "", "치킨", "101", "1", "순살", "1500"}}));
        QCOMPARE(m_setup->server.requestCodes().filter("CS05_1"), codes);
        // The two questions and one box about the loss; nothing else is told.
        QCOMPARE(messages().texts().size(), 3);
        QCOMPARE(messages().texts().constLast(), told);
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        // The goods read back: more than the upload's own requests went.
        QVERIFY(m_setup->server.requestCodes().size() - reads > codes.size());
    }

    void refusedResetReadsNothing()
    {
        const FakeReply refusal = refused("-1", "실패");
        // A standing refusal; the list of codes below shows that the first reset already ends the
        // upload.
        m_setup->server.setReply(kReset, refusal);
        upload(form({{"치킨", "101", "콜라", "201", "", "치킨", "101", "1", "순살", "1500"}}));
        QCOMPARE(m_setup->server.requestCodes().filter("CS05_1"), QStringList{kReset});
        QCOMPARE(messages().texts().constLast(), QStringLiteral("초기화하는데 실패하였습니다."));
        // The progress window has to be gone on this early way out too.
        QVERIFY(!FRM_PROGRESS);
    }

    void refusedEndMarkIsToldAndTheRowsStay()
    {
        const FakeReply refusal = refused("-1", "실패");
        // The opening reset succeeds and the closing one is refused.
        m_setup->server.queueReply(kReset, replyOf(okReply()));
        m_setup->server.queueReply(kReset, refusal);
        // The option half is blank, so between the resets there is just the link request.
        upload(form({{"치킨", "101", "콜라", "201", "", "", "", "", "", ""}}));
        QCOMPARE(m_setup->server.requestCodes().filter("CS05_1"), (QStringList{kReset, kAddLink, kReset}));
        QCOMPARE(messages().texts().constLast(), QStringLiteral("저장하는데 실패하였습니다."));
    }

    // A file that cannot be read, or has no rows of the form, leaves the
    // store's options alone: no reset is sent, and the reason is told.
    void unreadableFormKeepsTheOptions_data()
    {
        QTest::addColumn<bool>("zip");
        QTest::newRow("no zip") << false;
        QTest::newRow("nine columns") << true;
    }
    void unreadableFormKeepsTheOptions()
    {
        QFETCH(bool, zip);
        const QString path = testing_support::programDir() + "bad.xlsx";
        if (zip) {
            // A valid workbook with a single row of nine columns, one short of the ten of the
            // form.
            QVERIFY(testing_support::writeXlsxRows(path, {{"a", "", "", "", "", "", "", "", "i"}}));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A zip archive begins with the letters PK, so this looks like a workbook at its first
            // bytes and fails further in.
            f.write("PK broken");
        }
        upload(path);
        QVERIFY(m_setup->server.requestCodes().filter("CS05_1").isEmpty());
        // The two questions are asked before the file is looked at, so the reason is the third
        // box.
        QCOMPARE(messages().texts().size(), 3);
        // Compared by its beginning, as the reason that follows the file name differs between the
        // two rows.
        QVERIFY(messages().texts().constLast().startsWith("엑셀 파일을 업로드할 수 없습니다.\r\nbad.xlsx\r\n"));
    }

    // The download: links and options of the store on shared rows, band
    // captions in row 1 and column captions in row 2.
    void formDownload()
    {
        TGOODS_LIST chicken = makeGoods(kSt1, {"101", "치킨"});
        TGOOD_OP op;
        op.DATA_STATUS = QStringLiteral("1");
        op.OPTION_TYPE = QStringLiteral("2");
        op.OPTION_NAME = QStringLiteral("순살");
        op.OPTION_PRICE = QStringLiteral("1500");
        chicken.OP2 = {op};
        TGOOD_OP gone = op;
        // An option with DATA_STATUS 0 is not written to the form; it would otherwise fill the
        // option half of row 4.
        gone.DATA_STATUS = QStringLiteral("0");
        chicken.OP3 = {gone};
        TGOOD_OP add;
        add.DATA_STATUS = QStringLiteral("1");
        add.OPTION_NAME = QStringLiteral("콜라");
        add.ST_GOODS_OP_NO = QStringLiteral("201");
        // Two links against one live option, so the halves differ in length: row 3 holds both, row
        // 4 a link alone.
        chicken.ADD = {add, add};
        addGoods(0, chicken);
        const QString path = testing_support::programDir() + "form.xlsx";
        testing_support::fakeFileDialogs().saveAnswer = path;
        FRM_PRODUCT->btnZuqOnlyExcepLayer->click();
        QCOMPARE(testing_support::fakeFileDialogs().suggested, QStringList{"가맹점일_옵션추가상품.xlsx"});
        const XlsxSheet sheet = func_ReadXlsx(path);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.text(1, 1), QStringLiteral("추가상품입력"));
        QCOMPARE(sheet.text(1, 6), QStringLiteral("옵션상품입력"));
        QCOMPARE(sheet.text(2, 8), QStringLiteral("옵션번호(1~4)"));
        // Columns 2 and 4 are the link 101 to 201; columns 7 to 10 are the option: goods, number,
        // name and price.
        QCOMPARE((QStringList{sheet.text(3, 2), sheet.text(3, 4), sheet.text(3, 7), sheet.text(3, 8),
                              sheet.text(3, 9), sheet.text(3, 10)}),
                 (QStringList{"101", "201", "101", "2", "순살", "1500"}));
        QCOMPARE(sheet.text(4, 4), QStringLiteral("201"));
        QCOMPARE(sheet.text(4, 9), QString());
        // Two caption rows and two data rows: the longer half sets the length.
        QCOMPARE(sheet.rowCount, 4);
        // The same file uploads as it was written.
        upload(path);
        // The same pair is sent twice, numbered 1 and 2: repeated links are not merged.
        QCOMPARE(sent(kAddLink), (QStringList{joined({kSt1, "101", "201", "1"}), joined({kSt1, "101", "201", "2"})}));
        QCOMPARE(sent(kOption), QStringList{joined({kSt1, "user1", "101", "2", "순살", "1500", "1"})});
    }
};

QORVORT_TEST(TestOptionSheet)
#include "tst_goodssheet.moc"
