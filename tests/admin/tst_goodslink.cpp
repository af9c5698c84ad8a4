/*
 * Drives the matching tab of the TFRM_PRODUCT screen against a fake server and checks what goes
 * out, what the grid holds and what the user is told. A test usually opens the screen through
 * openWith, edits grid cells or hands a workbook to the fake file dialog, and clicks a button. The
 * results are read right after the click, so replies and dialog answers have to be in place before
 * it. The screen, the user and the store list are globals, which is why the session is set up and
 * ended around each test.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AdminFixture.h"
#include "foundation/Clock.h"
#include "foundation/XlsxReader.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxFixture.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace admin_testing;
using testing_support::messages;

namespace {

const QString kList = kLinkListReq;
// One request goes out per slot. Its fields are user, action, SEQ, store, goods code, app number
// and name; the app numbers are 1 for the BM columns, 2 for YG and 3 for BT.
const QString kSave = QStringLiteral("CS05_10_V01");

// Wraps bare frames for queueReply and leaves the other fields of FakeReply at their defaults.
FakeReply replyOf(const QList<FakeFrame> &frames)
{
    FakeReply r;
    r.frames = frames;
    return r;
}

// Reads the stored value, not the text the grid paints. QString() and an empty string compare
// equal, so a check against QString() means "nothing in the cell".
QString cell(TFRM_PRODUCT *screen, int record, const QString &column)
{
    return screen->cxGridGoodsLink->gridModel()->value(record, column).toString();
}

} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so no row sees the grid or the requests of another.
class TestGoodsLink : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // One entry per request in the order sent, counted since the session began or since the last
    // clearRequests.
    QStringList sent(const QString &req) const { return m_setup->server.requestFields(req, "VAL"); }
    // The screen on the matching tab with the goods of store 1 loaded and
    // the given names from the server.
    TFRM_PRODUCT *openWith(const QList<QStringList> &names)
    {
        // The click below reads the names at once, so the reply has to be set first. A name row
        // holds SEQ, a field left empty here, goods code, app number and name.
        m_setup->server.setReply(kList, linkList(names));
        FRM_PRODUCT = new TFRM_PRODUCT;
        FRM_PRODUCT->cxButton3->click();
        return FRM_PRODUCT;
    }

private slots:
    void init()
    {
        m_setup = startSession();
        // A failed check here makes Qt Test leave out the test function, so m_setup is not used
        // while null.
        QVERIFY(m_setup);
        gUserInfo.ID = QStringLiteral("user1");
        addGoods(0, makeGoods(kSt1, {"101", "치킨"}));
        // These become records 0 and 1 of the grid. The third value, "2", is the status the grid
        // shows as 정지.
        addGoods(0, makeGoods(kSt1, {"102", "피자", "2"}));
    }
    void cleanup() { endSession(m_setup); }

    void action_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        // An empty action means the slot is not sent. 1 is a name without SEQ, 2 a name with SEQ,
        // 0 a SEQ whose name is gone. Blanks count as empty on both sides.
        QTest::newRow("free") << "" << "" << "";
        QTest::newRow("blanks only") << " " << "  " << "";
        QTest::newRow("name only") << "" << "치킨" << "1";
        QTest::newRow("both") << "11" << "치킨" << "2";
        QTest::newRow("SEQ only") << "11" << "" << "0";
    }
    void action()
    {
        QFETCH(QString, seq);
        QFETCH(QString, name);
        QFETCH(QString, action);
        QCOMPARE(func_LinkAction(seq, name), action);
    }

    // Each name goes into the first free slot of its app; a sixth name, an
    // unknown goods item and an unknown app are left out.
    void namesFillTheFirstFreeSlot()
    {
        QList<QStringList> names;
        // SEQ 11 to 16, all for goods 101 and app 1: five fill slots 1 to 5, and 16 finds no slot
        // left.
        for (int i = 1; i <= 6; ++i)
            names << QStringList{QString::number(10 + i), "", "101", "1", QStringLiteral("배민%1").arg(i)};
        names << QStringList{"21", "", "102", "2", "요기"} << QStringList{"22", "", "999", "1", "없는상품"}
              << QStringList{"23", "", "102", "4", "없는앱"};
        TFRM_PRODUCT *screen = openWith(names);
        QCOMPARE(sent(kList), QStringList{joined({"3", "B01", kSt1, "N"})});
        QCOMPARE(screen->cxGridGoodsLink->recordCount(), 2);
        for (int slot = 1; slot <= 5; ++slot) {
            QCOMPARE(cell(screen, 0, QStringLiteral("AMG_GOODS_BM_SEQ%1").arg(slot)), QString::number(10 + slot));
            QCOMPARE(cell(screen, 0, QStringLiteral("AMG_GOODS_BM_NM%1").arg(slot)), QStringLiteral("배민%1").arg(slot));
        }
        QCOMPARE(cell(screen, 1, "AMG_GOODS_YG_SEQ1"), QStringLiteral("21"));
        QCOMPARE(cell(screen, 1, "AMG_GOODS_YG_NM1"), QStringLiteral("요기"));
        // Goods 102 got one good name, for app 2. The name for app 4 must not have slipped into a
        // neighbouring app's columns.
        QCOMPARE(cell(screen, 1, "AMG_GOODS_BM_NM1"), QString());
        QCOMPARE(cell(screen, 1, "AMG_GOODS_BT_NM1"), QString());
        QCOMPARE(screen->cxGridGoodsLink->gridModel()->displayText(1, screen->cxGridGoodsLink->columnIndex("AMG_GOODS_STATUS")),
                 QStringLiteral("정지"));
    }

    // Every filled slot is sent with its action; success shows nothing and
    // the names are read again.
    void saveSendsEachFilledSlot()
    {
        TFRM_PRODUCT *screen = openWith({{"11", "", "101", "1", "후라이드"}, {"12", "", "101", "1", "양념"}});
        GridModel *m = screen->cxGridGoodsLink->gridModel();
        // The name goes but SEQ 12 stays in its own column, which turns the slot into action 0.
        m->setValue(0, "AMG_GOODS_BM_NM2", QString());
        // The trailing blank is sent as typed; trimming matters just for deciding whether a slot
        // is empty.
        m->setValue(0, "AMG_GOODS_BM_NM3", QStringLiteral("반반 "));
        // Slot 5 is filled while slots 1 to 4 are empty: a gap does not end the walk over the
        // slots.
        m->setValue(1, "AMG_GOODS_BT_NM5", QStringLiteral("콤비네이션"));
        m_setup->server.setReply(kSave, okReply(QString(), "1", QString()));
        // Drops the list request made by openWith, so the count of 1 below is the read after the
        // save.
        m_setup->server.clearRequests();
        screen->CBT_LINK_GOODS_SAVE->click();
        QCOMPARE(sent(kSave), (QStringList{joined({"user1", "2", "11", kSt1, "101", "1", "후라이드"}),
                                           joined({"user1", "0", "12", kSt1, "101", "1", ""}),
                                           joined({"user1", "1", "", kSt1, "101", "1", "반반 "}),
                                           joined({"user1", "1", "", kSt1, "102", "3", "콤비네이션"})}));
        QVERIFY(messages().texts().isEmpty());
        QCOMPARE(sent(kList).size(), 1);
        // The fake server still answers with the old names, so 양념 coming back and 반반 vanishing
        // prove that the grid was refilled from the reply.
        QCOMPARE(cell(screen, 0, "AMG_GOODS_BM_NM2"), QStringLiteral("양념"));
        QCOMPARE(cell(screen, 0, "AMG_GOODS_BM_NM3"), QString());
    }

    void refusedSlotsAreListed()
    {
        TFRM_PRODUCT *screen = openWith(
            {{"11", "", "101", "1", "후라이드"}, {"12", "", "101", "2", "요기"}, {"31", "", "102", "2", "피자"}});
        m_setup->server.setReply(kSave, okReply(QString(), "1", QString()));
        // Queued replies are used in order, ahead of the standing one. The slots go record by
        // record: 101 app 1 gets -5, 101 app 2 gets 1, 102 app 2 gets -6.
        m_setup->server.queueReply(kSave, replyOf(okReply(QString(), "-5", "중복")));
        m_setup->server.queueReply(kSave, replyOf(okReply(QString(), "1", QString())));
        m_setup->server.queueReply(kSave, replyOf(okReply(QString(), "-6", "없음")));
        screen->CBT_LINK_GOODS_SAVE->click();
        // Each refusal by the server's message, without its code and separator.
        QCOMPARE(messages().texts(), QStringList{"치킨(101):중복\r\n피자(102):없음\r\n"});
        // Nothing was saved but one slot: the names are read again.
        QCOMPARE(sent(kList).size(), 2);
        QCOMPARE(cell(screen, 0, "AMG_GOODS_YG_NM1"), QStringLiteral("요기"));
    }

    // A slot whose reply is lost after it went out may be saved: named in a
    // box that stays as unknown, never as failed, and the names read again
    // (a new matching sent blind again would be a second one).
    void lostSlotIsToldUnknownAndReadAgain_data() { channel_testing::addLostAfterSendRows(); }
    void lostSlotIsToldUnknownAndReadAgain()
    {
        QFETCH(QString, fault);
        // Keeps the wait for a reply that never comes short. It has to be a named local, so that
        // it lasts to the end of the test.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_PRODUCT *screen = openWith({});
        screen->cxGridGoodsLink->gridModel()->setValue(1, "AMG_GOODS_YG_NM1", QStringLiteral("콤비"));
        m_setup->server.setReply(kSave, channel_testing::lostReply(fault));
        // What the server holds: the new matching made.
        m_setup->server.setReply(kList, linkList({{"31", "", "102", "2", "콤비"}}));
        screen->CBT_LINK_GOODS_SAVE->click();
        // The lost reply is a standing one, so a silent second attempt would show here as a count
        // of 2.
        QCOMPARE(sent(kSave).size(), 1);
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("주문어플 상품매칭 저장 결과를 확인하지 못했습니다. 서버에서 다시 읽은 내용을 "
                                            "확인한 뒤 다시 시도하세요.\r\n피자(102): 콤비")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(sent(kList).size(), 2);
        // With SEQ 31 in the grid, saving this slot again is action 2, a change, and not a second
        // action 1.
        QCOMPARE(cell(screen, 1, "AMG_GOODS_YG_SEQ1"), QStringLiteral("31"));
    }

    // The upload takes the names of the file, clears those of goods the
    // file does not name (their SEQ stays: they are deleted), saves and
    // tells "저장했습니다.".
    void uploadTakesTheFile()
    {
        TFRM_PRODUCT *screen = openWith({{"11", "", "101", "1", "후라이드"}, {"31", "", "102", "2", "피자"}});
        // Indexes count from 0: 0 is the goods code, 1 to 3 are left empty here, 4 to 8 are the BM
        // slots, 9 to 13 YG, 14 to 18 BT. So 4 is BM slot 1 and 18 is BT slot 5.
        QStringList row(19);
        row[0] = "101";
        row[4] = "후라이드치킨";
        row[18] = "배달통이름";
        const QString path = testing_support::programDir() + "link.xlsx";
        // Two heading rows come before the data. Goods 999 is not in the grid, so its row leads to
        // no request.
        QVERIFY(testing_support::writeXlsxRows(path, {QStringList(19, "band"), QStringList(19, "caption"), row,
                                                      QStringList{"999", "", "", "", "unknown"}}));
        m_setup->server.setReply(kSave, okReply(QString(), "1", QString()));
        m_setup->server.clearRequests();
        testing_support::fakeFileDialogs().openAnswer = path;
        screen->cxButton2->click();
        QCOMPARE(sent(kSave), (QStringList{joined({"user1", "2", "11", kSt1, "101", "1", "후라이드치킨"}),
                                           joined({"user1", "1", "", kSt1, "101", "3", "배달통이름"}),
                                           joined({"user1", "0", "31", kSt1, "102", "2", ""})}));
        QCOMPARE(messages().texts(), QStringList{"저장했습니다."});
        QCOMPARE(sent(kList).size(), 1);
    }

    // A file narrower than the matching columns: told, nothing sent, the
    // grid's names stay.
    void narrowUploadKeepsTheGridAndSavesNothing()
    {
        TFRM_PRODUCT *screen = openWith({{"11", "", "101", "1", "후라이드"}});
        const QString path = testing_support::programDir() + "narrow.xlsx";
        QStringList row(18, "x");
        // A real goods code, so that without the width check the x values would land in record 0.
        row[0] = "101";
        QVERIFY(testing_support::writeXlsxRows(path, {row, row, row}));
        m_setup->server.clearRequests();
        testing_support::fakeFileDialogs().openAnswer = path;
        screen->cxButton2->click();
        QVERIFY(sent(kSave).isEmpty());
        QVERIFY(sent(kList).isEmpty());
        QCOMPARE(cell(screen, 0, "AMG_GOODS_BM_NM1"), QStringLiteral("후라이드"));
        QCOMPARE(messages().texts(),
                 QStringList{"엑셀 파일을 업로드할 수 없습니다.\r\nnarrow.xlsx\r\n열이 부족합니다. (필요 19열, 파일 18열)"});
    }

    // The download shows every app band with the upload note on band 0,
    // then puts back the band shown before.
    void downloadShowsEveryBand()
    {
        // The suggested file name carries the date, here 20240501.
        Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        TFRM_PRODUCT *screen = openWith({{"11", "", "101", "2", "요기치킨"}});
        // Hides the other apps' bands first, so there is a state to be put back after the
        // download.
        screen->radGoodsLinkYGY->click();
        QVERIFY(!screen->cxGridGoodsLink->isBandVisible(1));
        QVERIFY(screen->cxGridGoodsLink->isBandVisible(2));
        const QString path = testing_support::programDir() + "matching.xlsx";
        testing_support::fakeFileDialogs().saveAnswer = path;
        screen->btnGoodsLinkExcelSave->click();
        QCOMPARE(testing_support::fakeFileDialogs().suggested, QStringList{"가맹점일_주문어플상품매칭_20240501.xlsx"});
        const XlsxSheet sheet = func_ReadXlsx(path);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.columnCount, 19);
        QCOMPARE(sheet.text(1, 1), QStringLiteral("NEP( *업로드시 상품명과 가격 상태는 변경되지 않습니다. )"));
        QCOMPARE(sheet.text(1, 5), QStringLiteral("배달의 민족"));
        QCOMPARE(sheet.text(1, 10), QStringLiteral("요기요"));
        QCOMPARE(sheet.text(1, 15), QStringLiteral("배달통"));
        QCOMPARE((QStringList{sheet.text(2, 1), sheet.text(2, 2), sheet.text(2, 3), sheet.text(2, 4), sheet.text(2, 5)}),
                 (QStringList{"상품코드", "상품명", "가격", "상태", "상품명1"}));
        // Column 10, counted from 1, is YG slot 1, the same place the upload reads as index 9.
        QCOMPARE((QStringList{sheet.text(3, 1), sheet.text(3, 2), sheet.text(3, 3), sheet.text(3, 4), sheet.text(3, 10)}),
                 (QStringList{"101", "치킨", "15000", "정상", "요기치킨"}));
        QCOMPARE(screen->cxGridGoodsLink->bandCaption(0), QStringLiteral("NEP"));
        QVERIFY(!screen->cxGridGoodsLink->isBandVisible(1));
        QVERIFY(screen->cxGridGoodsLink->isBandVisible(2));
        QVERIFY(!screen->cxGridGoodsLink->isBandVisible(3));
        QCOMPARE(screen->FIGMP_SELECT_LINK_TYPE, 2);
        // The file uploads back unchanged: the one stored name is rewritten.
        m_setup->server.setReply(kSave, okReply(QString(), "1", QString()));
        testing_support::fakeFileDialogs().openAnswer = path;
        screen->cxButton2->click();
        // Goods 102 is in the file too, but has neither name nor SEQ and so gives no request.
        QCOMPARE(sent(kSave), QStringList{joined({"user1", "2", "11", kSt1, "101", "2", "요기치킨"})});
    }

    void saveWithoutStore()
    {
        // No store to show: the tab has none.
        gStList.clear();
        // Emptied before the constructor runs, so the screen never sees a store.
        gslStCode.clear();
        FRM_PRODUCT = new TFRM_PRODUCT;
        FRM_PRODUCT->CBT_LINK_GOODS_SAVE->click();
        QCOMPARE(messages().texts(), QStringList{"선택된 가맹점이 없습니다."});
        QVERIFY(m_setup->server.requestFields(kSave, "VAL").isEmpty());
    }
};

QORVORT_TEST(TestGoodsLink)
#include "tst_goodslink.moc"
