// The store screen: its creation and choosers, and the block tab's list,
// map calls, delete and order.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "StoreInfoFixture.h"
#include "admin/STORE_BLOCKU.h"
#include "foundation/uLanSet.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using namespace storeinfo_testing;
using admin_testing::joined;
using admin_testing::okReply;
using testing_support::messages;

namespace {

// Takes a record index of the model, not a row on screen; after a move or a sort the two differ,
// so callers convert with rowRecord() first.
QString blockCell(TFRM_STOREINFO *s, int record, const char *column)
{
    return s->cxGridBlockMapList->gridModel()->value(record, QString::fromLatin1(column)).toString();
}

// Walks the rows as shown and maps each to its record, so the result is the visible order of block
// numbers, whatever order the model stores them in.
QStringList blockOrder(TFRM_STOREINFO *s)
{
    QStringList out;
    GridView *g = s->cxGridBlockMapList;
    for (int row = 0; row < g->rowCountShown(); ++row)
        out << blockCell(s, g->rowRecord(row), "GBM_BLOCK_NO");
    return out;
}

// A user's click on the name cell of a shown record.
void clickRecord(TFRM_STOREINFO *s, int record)
{
    // The reverse mapping of blockOrder(): recordRow() gives the row where the record is shown
    // now. The click lands at the centre of the cell's visual rectangle, so the window must
    // already be laid out, which openWithBlocks() sees to.
    GridView *g = s->cxGridBlockMapList;
    const QModelIndex index = g->model()->index(g->recordRow(record), g->columnIndex(QStringLiteral("GBM_BLOCK_NM")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
}

// Delivers the event straight to the widget without moving the real keyboard focus, so it works on
// a screen that was never shown or activated.
void focusEvent(QWidget *w, QEvent::Type type)
{
    QFocusEvent e(type, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Covers what the screen does on its own and through its searches. These tests build the screen
// without showing it, calling click(), sending keys and sending focus events directly. Each one
// creates the screen itself, because some must set globals before the constructor reads them.
class TestStoreInfoScreen : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

private slots:
    // Qt Test runs this before each test function and again for each data row, so rows share no
    // recorded requests. A failed QVERIFY here keeps the test function from running.
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
    }
    void cleanup() { endSession(m_setup); }

    // The store combos are filled at creation; the blocks and groups wait for
    // a choice, while the first store's place names and the first branch's
    // riders load once. The view page is asked for once.
    void creationLoadsOnlyNamesAndRiders()
    {
        // Must be set before the constructor runs: the page is requested during creation, and the
        // check on the browser's loads below compares with this same value.
        gsUrlPolygonView = QStringLiteral("http://127.0.0.1:1/linkage/kakao/map_polygon_view.html");
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        for (ImageCombo *c : {s->cbAdminBlockBR, s->cbAreaGrpBR, s->cbAreaNameBR, s->cbWkLimitBR})
            QCOMPARE(c->value(), QStringLiteral("B01"));
        for (ImageCombo *c : {s->cbAdminBlockST, s->CCB_ADDR_GRP_ST, s->CCB_ADDR_ST}) {
            QCOMPARE(c->value(), kSt1);
            QCOMPARE(c->Tag, 0);
        }
        QCOMPARE(s->cbWkLimitST->Tag, 0);
        QCOMPARE(s->FSBLOCK_SELECT_BR_CODE, QStringLiteral("B01"));
        QCOMPARE(s->FSBLOCK_SELECT_ST_CODE, kSt1);
        QVERIFY(s->FSBLOCK_SELECT_BLOCK_CENTER_Y.isEmpty());
        QCOMPARE(s->cxGridBlockMapList->recordCount(), 0);
        // An exact list, so it also proves the negative: a request for blocks or groups sent at
        // creation would add a code and fail here.
        QCOMPARE(m_setup->server.requestCodes(), (QStringList{"CS00_07_V05", "CS07_34_V01"}));
        QCOMPARE(m_setup->server.requestFields("CS07_34_V01", "VAL"), QStringList{joined({"B01"})});
        // The separator is part of the prefix, so a longer store code that merely starts with the
        // same characters would not pass. The fields after the store are left unchecked.
        QVERIFY(m_setup->server.requestFields("CS00_07_V05", "VAL").first().startsWith(kSt1 + gsSep));
        QCOMPARE(browserOf(s)->loads, QStringList{gsUrlPolygonView});
        // From here on the record holds only what the click on "조회" causes.
        m_setup->server.clearRequests();
        QCOMPARE(s->CPC_STORE->count(), 3);
        QCOMPARE(s->CPC_STORE->tabText(0), QStringLiteral("블록관리"));
        QCOMPARE(s->cxPageControl1->tabText(2), QStringLiteral("내가게명칭"));

        // "조회" loads the store the combo shows.
        m_setup->server.setReply(kListReq, blockListReply(threeBlocks()));
        // The checks follow without any wait, so the request and the filling of the grid have to
        // be finished when click() returns.
        s->btnAdminBlockSearch->click();
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL"), QStringList{joined({kSt1})});
        QCOMPARE(blockOrder(s), (QStringList{"B1", "B2", "B3"}));
    }

    // Creation prepares the tabs beyond the block list: the first address
    // level in both 시/도 choosers, and the rider tab's two lists sorted, the
    // riders by store name and the history newest first.
    void creationPreparesTheOtherTabs()
    {
        TADDR_1 seoul;
        seoul.ADDR1 = QStringLiteral("서울특별시");
        TADDR_1 busan;
        busan.ADDR1 = QStringLiteral("부산광역시");
        // The choosers read this global list while the screen is being built, so it is filled
        // before and emptied straight after. What they show below must then be their own copy, and
        // no addresses are left behind for the next test.
        gAddr1 = {seoul, busan};
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        gAddr1.clear();
        for (QComboBox *c : {s->CCB_ADDR1, s->CCB_WORD_ADDR1}) {
            QCOMPARE(c->count(), 2);
            QCOMPARE(c->itemText(1), QStringLiteral("부산광역시"));
            QCOMPARE(c->currentText(), QStringLiteral("서울특별시"));
        }
        // Both choosers hold the same entries, so only their parent tab tells them apart; a
        // chooser placed on the wrong tab would pass the loop above.
        QVERIFY(s->cxTabSheet7->isAncestorOf(s->CCB_ADDR1));
        QVERIFY(s->cxTabSheet3->isAncestorOf(s->CCB_WORD_ADDR1));

        // Appends one record per value in the order given, then reads the column back row by row
        // as shown. Any difference between input and result therefore comes from the grid's own
        // sorting. The rows are read only after endUpdate(), once the batch is closed.
        const auto fill = [](GridView *g, const char *column, const QStringList &values) {
            GridModel *m = g->gridModel();
            m->beginUpdate();
            for (const QString &v : values)
                m->setValue(m->appendRecord(), QString::fromLatin1(column), v);
            m->endUpdate();
            QStringList shown;
            for (int row = 0; row < g->rowCountShown(); ++row)
                shown << m->value(g->rowRecord(row), QString::fromLatin1(column)).toString();
            return shown;
        };
        // The names go in as 나, 다, 가 and must come out as 가, 나, 다; neither insertion order nor its
        // reverse would satisfy this.
        QCOMPARE(fill(s->cxGridWkLimitList, "WLL_ST_NAME", {"나가게", "다가게", "가가게"}),
                 (QStringList{"가가게", "나가게", "다가게"}));
        // The stamps have a fixed width with the year first, so sorting them as text equals
        // sorting by time. 05-02 23:59:59 has the latest clock time but still belongs below 05-03
        // 09:00:00, because the date counts first.
        QCOMPARE(fill(s->cxGridWkLimitHistory, "WLH_LOG_DATE",
                      {"2024-05-01 10:00:00", "2024-05-03 09:00:00", "2024-05-02 23:59:59"}),
                 (QStringList{"2024-05-03 09:00:00", "2024-05-02 23:59:59", "2024-05-01 10:00:00"}));
        // The store condition has a sub-list of its own, empty until a store is chosen.
        QCOMPARE(s->cxGridWkLimitList->criteria().lists.size(), 1);
        QVERIFY(s->cxGridWkLimitList->criteria().lists.first().isEmpty());
        QVERIFY(s->FFilterWkListST.isEmpty());
        QVERIFY(!s->FBGRP_SELECT_ROLLBACK);
    }

    void storeSearch_data()
    {
        // "store" is the store chosen after the search, "loads" whether its block list is
        // requested, and "centres" the map calls expected from the first search.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QStringList>("centres");
        const QStringList onStore1{"setMapCenter(\"37.5665\", \"126.978\", \"\")"};
        QTest::newRow("no match") << "없는가게" << kSt1 << false << QStringList{};
        // The blanks around the word must not prevent the match. No centre is expected although
        // the store changes, because store 2 has no coordinates; mapCentre() checks the same rule.
        QTest::newRow("match") << " 가맹점이 " << kSt2 << true << QStringList{};
        // The choice stays on store 1, yet its blocks are loaded and the map is centred again: a
        // match counts as a choice even when the value does not change.
        QTest::newRow("the store shown, by name") << "가맹점일" << kSt1 << true << onStore1;
        QTest::newRow("no text, the store shown first") << "" << kSt1 << true << onStore1;
    }
    // A search without a match keeps the list and the choice; a match chooses
    // its first store, which loads that store's blocks.
    void storeSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, store);
        QFETCH(bool, loads);
        QFETCH(QStringList, centres);
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        // A copy taken before any search, compared at the end to show that two searches without a
        // match left the combo's entries as they were.
        const QList<ImageCombo::Item> before = s->cbAdminBlockST->items();
        s->edtBlockStSearch->setText(text);
        // Enter released in the edit searches as the button does.
        QTest::keyClick(s->edtBlockStSearch, Qt::Key_Return);
        // The combo and the screen's own field hold the chosen store separately, and both have to
        // follow the search.
        QCOMPARE(s->cbAdminBlockST->value(), store);
        QCOMPARE(s->FSBLOCK_SELECT_ST_CODE, store);
        // For a search without a match the expected list is empty, meaning that no block request
        // went out at all, not one with an empty store.
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL"), loads ? QStringList{joined({store})} : QStringList{});
        // Checked only after Enter. The browser's record is not cleared before the button's
        // search, so a second check would see the calls of both searches.
        QCOMPARE(callsOf(browserOf(s), "setMapCenter"), centres);

        // The button searches the same way.
        m_setup->server.clearRequests();
        s->btnAdminBlockStSearch->click();
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL"), loads ? QStringList{joined({store})} : QStringList{});
        if (!loads)
            QCOMPARE(s->cbAdminBlockST->items(), before);
    }

    // The area searches show "지역검색" as a hint, never as their text.
    void areaSearchPlaceholders()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        for (QLineEdit *e : {s->CTE_ADDR_NAME, s->CTE_ADDR_WORD_S2, s->CTE_ADDR_WORD_S3}) {
            // The hint has to live in the placeholder, which text() does not return; otherwise an
            // untouched edit would be searched for the hint itself.
            QCOMPARE(e->placeholderText(), QStringLiteral("지역검색"));
            QVERIFY(e->text().isEmpty());
            // The hint as text (typed so) is cleared on entering.
            e->setText(QStringLiteral("지역검색"));
            // Even when the hint is the actual content, the helper reads it as no search text.
            // This is checked before FocusIn, so it does not depend on the edit having been
            // cleared.
            QCOMPARE(func_SearchText(e), QString());
            focusEvent(e, QEvent::FocusIn);
            QVERIFY(e->text().isEmpty());
            // Left with blanks only: empty again, the hint shows.
            e->setText(QStringLiteral("   "));
            focusEvent(e, QEvent::FocusOut);
            QVERIFY(e->text().isEmpty());
            QCOMPARE(func_SearchText(e), QString());
            // A real word stays and is read trimmed.
            e->setText(QStringLiteral(" 역삼 "));
            // Entering must clear only the hint and leaving must clear only blanks, so a real word
            // survives both. The edit keeps its outer blanks; the trimming happens in
            // func_SearchText() alone.
            focusEvent(e, QEvent::FocusIn);
            focusEvent(e, QEvent::FocusOut);
            QCOMPARE(e->text(), QStringLiteral(" 역삼 "));
            QCOMPARE(func_SearchText(e), QStringLiteral("역삼"));
        }
    }
};

// Works on a shown screen with three blocks listed. Two kinds of selection run through these
// tests: "수정" and "선택삭제" act on the row last clicked, while the move buttons act on the focused
// record. Tests therefore use clickRecord() for the former and setFocusedRecord() for the latter.
class TestBlockList : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // The screen shown with store 1's three blocks listed.
    TFRM_STOREINFO *openWithBlocks()
    {
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        // Clicks are aimed at cell positions in the viewport, so the grid needs a real size and a
        // finished layout before any test can hit a row.
        s->resize(1200, 700);
        s->show();
        // QVERIFY returns without a value and cannot be used in a function that returns a pointer.
        // A null result reports the failure instead, and the callers check it before going on.
        if (!QTest::qWaitForWindowExposed(s))
            return nullptr;
        m_setup->server.setReply(kListReq, blockListReply(threeBlocks()));
        m_setup->server.setReply(kPointsReq, pointsReply("B1", {{"37.1", "127.1"}, {"37.2", "127.2"}}));
        s->btnAdminBlockSearch->click();
        // Drops the requests of creation and of "조회", so tests can compare the whole list with
        // what their own actions send. The prepared replies stay in place for later reloads and
        // row clicks.
        m_setup->server.clearRequests();
        return s;
    }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
    }
    void cleanup() { endSession(m_setup); }

    void polygonText_data()
    {
        // Each row of a page is a block number and the two coordinates of one point. Points of a
        // block are joined with commas and blocks with a bar: block 7 with 1,2 and 3,4, then block
        // 8 with 5,6, gives "1,2,3,4|5,6".
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("text");
        QTest::newRow("two blocks")
            << QStringList{pageJson({{"7", "1", "2"}, {"7", "3", "4"}, {"8", "5", "6"}})} << "1,2,3,4|5,6";
        // The current block has to carry over from one page to the next. Starting afresh on each
        // page would split block 7 and give "1,2|3,4|5,6".
        QTest::newRow("a block over two pages")
            << QStringList{pageJson({{"7", "1", "2"}}), pageJson({{"7", "3", "4"}, {"8", "5", "6"}})} << "1,2,3,4|5,6";
        // The second page can be read but carries the error code "-9". Its row 5,6 is dropped,
        // while the points gathered before it are kept.
        QTest::newRow("failed page mid-way")
            << QStringList{pageJson({{"7", "1", "2"}, {"7", "3", "4"}}), pageJson({{"8", "5", "6"}}, "-9")}
            << "1,2,3,4";
        // Unlike a page with an error code, one that cannot be parsed voids the whole result,
        // including the good first page. The JSON here breaks off before the value.
        QTest::newRow("unreadable page mid-way")
            << QStringList{pageJson({{"7", "1", "2"}, {"7", "3", "4"}}), QStringLiteral("{\"OUT_CODE\":")} << "";
        QTest::newRow("no page") << QStringList{} << "";
        QTest::newRow("no rows") << QStringList{pageJson({})} << "";
    }
    void polygonText()
    {
        QFETCH(QStringList, pages);
        QFETCH(QString, text);
        QCOMPARE(func_BlockPolygonText(kAllReq, channel_testing::parsedPages(pages)), text);
    }

    // "설정블록 전체보기(정상)": the store's blocks drawn at once, or the message.
    void allBlocks()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        FakeBrowser *b = browserOf(s);
        // A successful reply without rows yields an empty polygon text, which the screen treats as
        // a failure: it shows the message and sends nothing to the page.
        m_setup->server.setReply(kAllReq, FakeServiceServer::pages({pageJson({})}));
        s->btnAdminBlockSetAllShow->click();
        QCOMPARE(messages().texts(), QStringList{"블럭 전체 정보를 불러오는데 실패했습니다."});
        QVERIFY(callsOf(b, "addDrawPolygon").isEmpty());

        // B2 has no points in this reply and so leaves no trace in the text, not even an empty
        // part between the bars.
        m_setup->server.setReply(kAllReq, FakeServiceServer::pages({pageJson({{"B1", "1", "2"}, {"B1", "3", "4"},
                                                                               {"B3", "5", "6"}})}));
        s->btnAdminBlockSetAllShow->click();
        QCOMPARE(callsOf(b, "addDrawPolygon"), QStringList{"addDrawPolygon(\"1,2,3,4|5,6\")"});
        // Both clicks sent this request and the record was not cleared between them, so last()
        // picks the second.
        QCOMPARE(m_setup->server.requestFields(kAllReq, "VAL").last(), joined({kSt1}));
    }

    // Choosing a store centres the map on it when it has coordinates; the
    // page's load end centres on the chosen store whatever it holds.
    void mapCentre()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        FakeBrowser *b = browserOf(s);
        s->cbAdminBlockST->setValue(kSt2);
        // The browser's record is not cleared by openWithBlocks(), so this also shows that neither
        // creation nor "조회" had centred the map.
        QVERIFY(callsOf(b, "setMapCenter").isEmpty());
        QCOMPARE(m_setup->server.requestFields(kListReq, "VAL"), QStringList{joined({kSt2})});
        // The load end passes on the coordinates of the chosen store even when they are empty,
        // hence three empty arguments for store 2.
        b->finishLoad();
        QCOMPARE(callsOf(b, "setMapCenter"), QStringList{"setMapCenter(\"\", \"\", \"\")"});

        b->scripts.clear();
        s->cbAdminBlockST->setValue(kSt1);
        QCOMPARE(callsOf(b, "setMapCenter"), QStringList{"setMapCenter(\"37.5665\", \"126.978\", \"\")"});
        // The X field holds 126.978, which is the second argument of the call above; the page
        // takes Y first and X second.
        QCOMPARE(s->FSBLOCK_SELECT_BLOCK_CENTER_X, QStringLiteral("126.978"));
    }

    // A click shows the block and draws its points.
    void rowClick()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        // One click does three things: it remembers the block's number and price type, fills the
        // edits, and fetches the block's points to draw them.
        clickRecord(s, 0);
        QCOMPARE(s->FSBLOCK_SELECT_BLOCK_NO, QStringLiteral("B1"));
        QCOMPARE(s->edtBlockNm->text(), QStringLiteral("북쪽"));
        QCOMPARE(s->edtBlockPrice->text(), QStringLiteral("12,500"));
        QCOMPARE(s->FSBLOCK_SELECT_PRICE_TYPE, QStringLiteral("2"));
        QCOMPARE(m_setup->server.requestFields(kPointsReq, "VAL"), QStringList{joined({"B1"})});
        // The two point pairs of the reply are flattened in their order: 37.1,127.1 and then
        // 37.2,127.2, with no bar since there is a single block.
        QCOMPARE(callsOf(browserOf(s), "addDrawPolygon"), QStringList{"addDrawPolygon(\"37.1,127.1,37.2,127.2\")"});
    }

    // "선택삭제": no question; the clicked block with state "0" and its price
    // as plain digits, then the list again and the server's word.
    void deleteBlock()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        m_setup->server.setReply(kSaveReq, okReply());
        clickRecord(s, 0);
        s->btnBlockDel->click();
        // The edit shows "12,500" but the request must carry "12500", so the thousands separator
        // has to be removed on the way out.
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL"),
                 QStringList{joined({kSt1, "0", "B1", "북쪽", "12500", "2", "abc"})});
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "CALLTYPE"), QStringList{"ADM1"});
        QStringList codes = m_setup->server.requestCodes();
        // The click on the row has already requested the block's points. Cutting the list at the
        // save leaves that out and checks that the reload comes directly after it.
        QCOMPARE(codes.mid(codes.indexOf(kSaveReq)), (QStringList{kSaveReq, kListReq}));
        QCOMPARE(messages().texts(), QStringList{gLanText[42]});
        // The deleted block must be forgotten; a number left here would let the buttons go on
        // acting on a block that is gone.
        QVERIFY(s->FSBLOCK_SELECT_BLOCK_NO.isEmpty());
    }

    void refusedDeleteShowsTheServersWord()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        // A refusal is an answer: the server definitely did not delete, so the box shows code and
        // text joined by a colon and the list is not read again. Compare
        // lostDeleteIsToldUnknown(), where the outcome is open and the list is reloaded.
        m_setup->server.setReply(kSaveReq, okReply(QString(), "-3", "블록이 없습니다."));
        clickRecord(s, 1);
        s->btnBlockDel->click();
        QCOMPARE(messages().texts(), QStringList{"-3:블록이 없습니다."});
        QVERIFY(!m_setup->server.requestCodes().contains(kListReq));
    }

    // A delete whose reply is lost after it went out may stand: told as
    // unknown in a box that stays, never as nothing, and the list read again.
    void lostDeleteIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostDeleteIsToldUnknown()
    {
        QFETCH(QString, fault);
        // Caps the read timeout at one second, so a fault where the client waits for a reply does
        // not hold up the test run.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        m_setup->server.setReply(kSaveReq, channel_testing::lostReply(fault));
        clickRecord(s, 0);
        s->btnBlockDel->click();
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("블럭 삭제 결과를 확인하지 못했습니다. 서버에서 다시 "
                                                                "읽은 내용을 확인한 뒤 다시 시도하세요.")});
        // The kind of the box is checked as well as its text, since the user must not miss that
        // the outcome is unknown.
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        const QStringList codes = m_setup->server.requestCodes();
        QCOMPARE(codes.mid(codes.indexOf(kSaveReq)), (QStringList{kSaveReq, kListReq}));
    }

    // Before any row was clicked "수정" and "선택삭제" do nothing, even with a focused row.
    void nothingBeforeAClick()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        // Focus set from code is not a click and must not count as choosing a block for these two
        // buttons.
        s->cxGridBlockMapList->setFocusedRecord(1);
        s->btnBlockMod->click();
        s->btnBlockDel->click();
        QVERIFY(!FRM_STORE_BLOCK);
        // Holds because openWithBlocks() emptied the record; even a request for the block's points
        // would fail here.
        QVERIFY(m_setup->server.requestCodes().isEmpty());
        QVERIFY(messages().texts().isEmpty());
    }

    // Click one row, move the focus to another with the keyboard: both
    // buttons act on the clicked block, with its own values.
    void clickedBlockWinsOverFocus()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        m_setup->server.setReply(kSaveReq, okReply());
        clickRecord(s, 0);
        QTest::keyClick(s->cxGridBlockMapList, Qt::Key_Down);
        // Makes sure the focus really left the clicked row. Without it the test would pass even if
        // the buttons followed the focus.
        QCOMPARE(s->cxGridBlockMapList->focusedRecord(), 1);

        s->btnBlockMod->click();
        TFRM_STORE_BLOCK *popup = FRM_STORE_BLOCK;
        QVERIFY(popup);
        QCOMPARE(popup->FS_STBLOCK_BLOCK_NO, QStringLiteral("B1"));
        QCOMPARE(popup->edtBlockNm->text(), QStringLiteral("북쪽"));
        QCOMPARE(popup->edtBlockPrice->text(), QStringLiteral("12,500"));
        QVERIFY(popup->radStBlockStatusNormal->isChecked()); // B1 is normal, B2 stopped
        QVERIFY(popup->radBlockPriceTypeAdd->isChecked());
        // isVisibleTo() asks whether the choice would be visible along with the popup, so the
        // result does not depend on the popup itself being on screen.
        QVERIFY(popup->radStBlockStatusDelete->isVisibleTo(popup));
        // The popup receives the same flattened text that the click drew on the map, so it starts
        // from the block's present shape.
        QCOMPARE(popup->FS_STBLOCK_POLYGON_XY, QStringLiteral("37.1,127.1,37.2,127.2"));
        popup->close();

        // The popup was closed without saving, so the clicked block and its values must still be
        // in place and give the same request as in deleteBlock().
        s->btnBlockDel->click();
        QCOMPARE(m_setup->server.requestFields(kSaveReq, "VAL"),
                 QStringList{joined({kSt1, "0", "B1", "북쪽", "12500", "2", "abc"})});
    }

    void noMoveAtTheEnds_data()
    {
        // Records 0 and 2 are the ends of the list of three blocks. The button is given by its
        // object name, which noMoveAtTheEnds() looks up with findChild().
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("button");
        QTest::newRow("위 on the first row") << 0 << "btnBlockViewU";
        QTest::newRow("처음 on the first row") << 0 << "btnBlockViewF";
        QTest::newRow("아래 on the last row") << 2 << "btnBlockViewD";
        QTest::newRow("마지막 on the last row") << 2 << "btnBlockViewL";
    }
    // Moves that change nothing leave the order unchanged and unsaved.
    void noMoveAtTheEnds()
    {
        QFETCH(int, record);
        QFETCH(QString, button);
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        s->cxGridBlockMapList->setFocusedRecord(record);
        s->findChild<QPushButton *>(button)->click();
        // The flag marks an order that differs from the saved one. As the move had no effect it
        // stays false, and the save button then sends nothing.
        QVERIFY(!s->FBBLOCK_VIEW_ORDER);
        QCOMPARE(blockOrder(s), (QStringList{"B1", "B2", "B3"}));
        s->btnAdminBlockViewSave->click();
        QVERIFY(m_setup->server.requestCodes().isEmpty());
    }

    // After moves one request carries every row with its new position, then the list reloads.
    void orderSave()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        m_setup->server.setReply(kOrderReq, okReply());
        s->cxGridBlockMapList->setFocusedRecord(2);
        s->btnBlockViewF->click();
        QCOMPARE(blockOrder(s), (QStringList{"B3", "B1", "B2"}));
        // The focus is not set again: it has to travel with the moved row. B3 is now first, so one
        // step down swaps it with B1 and gives B1, B3, B2.
        s->btnBlockViewD->click();
        QCOMPARE(blockOrder(s), (QStringList{"B1", "B3", "B2"}));
        QVERIFY(s->FBBLOCK_VIEW_ORDER);
        s->btnAdminBlockViewSave->click();
        QCOMPARE(m_setup->server.requestCodes(), (QStringList{kOrderReq, kListReq}));
        // The rows are sent in shown order, three values each: block number, position counted from
        // 0, and "abc". Three rows of three columns make nine values, which ITEM_CNT and COL_CNT
        // must describe correctly.
        QCOMPARE(m_setup->server.requestFields(kOrderReq, "VAL"),
                 QStringList{joined({"B1", "0", "abc", "B3", "1", "abc", "B2", "2", "abc"})});
        QCOMPARE(m_setup->server.requestFields(kOrderReq, "CALLTYPE"), QStringList{"CMM1"});
        QCOMPARE(m_setup->server.requestFields(kOrderReq, "ITEM_CNT"), QStringList{"3"});
        QCOMPARE(m_setup->server.requestFields(kOrderReq, "COL_CNT"), QStringList{"3"});
        // The flag goes down only after an accepted save, and success is silent; a message box
        // here would be a failure.
        QVERIFY(!s->FBBLOCK_VIEW_ORDER);
        QVERIFY(messages().texts().isEmpty());
    }

    // An order save whose reply is lost after it went out: told as unknown
    // in a box that stays, the order shown kept and its save marked, for the
    // next "우선순위저장".
    void lostOrderSaveIsTold_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("reply dropped") << "dropped";
        QTest::newRow("reply unreadable") << "unreadable";
        QTest::newRow("connection reset") << "reset";
    }
    void lostOrderSaveIsTold()
    {
        QFETCH(QString, fault);
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        m_setup->server.setReply(kOrderReq, channel_testing::lostReply(fault));
        s->cxGridBlockMapList->setFocusedRecord(1);
        s->btnBlockViewU->click();
        s->btnAdminBlockViewSave->click();
        QCOMPARE(messages().texts(), QStringList{"블럭 순서 저장 결과를 확인하지 못했습니다. 서버에서 다시 읽은 "
                                                 "내용을 확인한 뒤 다시 시도하세요."});
        QCOMPARE(messages().shown.constLast().autoCloseMs, 0);
        // The outcome is unknown, so the flag must stay up: with it cleared, the next click on the
        // save button would send nothing and the user could not repeat the save.
        QVERIFY(s->FBBLOCK_VIEW_ORDER);
        QCOMPARE(blockOrder(s), (QStringList{"B2", "B1", "B3"}));
        QCOMPARE(s->btnAdminBlockViewSave->text(), QStringLiteral("우선순위저장 *"));
        // Saved again and answered: the mark goes, the list is read again.
        messages().clear();
        m_setup->server.setReply(kOrderReq, okReply());
        // Waits for the save button to be enabled, since click() on a disabled button does nothing
        // and the second request would never be sent.
        QTRY_VERIFY(s->btnAdminBlockViewSave->isEnabled());
        s->btnAdminBlockViewSave->click();
        // Two in total, the lost one and the repeat, because the request record is not cleared
        // between them.
        QCOMPARE(m_setup->server.requestFields(kOrderReq, "VAL").size(), 2);
        QCOMPARE(s->btnAdminBlockViewSave->text(), QStringLiteral("우선순위저장"));
        QVERIFY(messages().texts().isEmpty());
    }

    void refusedOrderKeepsTheFlag()
    {
        TFRM_STOREINFO *s = openWithBlocks();
        QVERIFY(s);
        m_setup->server.setReply(kOrderReq, okReply(QString(), "-1", "순서 오류"));
        s->cxGridBlockMapList->setFocusedRecord(1);
        s->btnBlockViewU->click();
        s->btnAdminBlockViewSave->click();
        // Here the server's code and text follow a general line on a new line, whereas a refused
        // delete shows the code and text alone.
        QCOMPARE(messages().texts(), QStringList{gLanText[0] + "\r\n-1:순서 오류"});
        QVERIFY(s->FBBLOCK_VIEW_ORDER);
        // Reading the list again would replace the order the user arranged with the one on the
        // server, so after a refusal nothing is reloaded.
        QVERIFY(!m_setup->server.requestCodes().contains(kListReq));
    }
};

// Checks the building of script calls as plain text, without a screen or a session, so it needs no
// init() or cleanup(). Arguments are always written as quoted strings with escapes, because a
// stray quote or line break would make the page reject the whole call.
class TestPageCall : public QObject
{
    Q_OBJECT
private slots:
    void call_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("script");
        // Numbers are quoted like any other text, and an empty argument still takes its place as a
        // pair of quotes, so the count of arguments stays the same.
        QTest::newRow("coordinates") << "setMapCenter" << QStringList{"37.5665", "126.978", ""}
                                     << "setMapCenter(\"37.5665\", \"126.978\", \"\")";
        // Commas and bars inside an argument stay inside its quotes; the page gets one string, not
        // several arguments.
        QTest::newRow("polygon text") << "addDrawPolygon" << QStringList{"1.5,-2,3,4|5,6"}
                                      << "addDrawPolygon(\"1.5,-2,3,4|5,6\")";
        QTest::newRow("no argument") << "getDrawLayout" << QStringList{} << "getDrawLayout()";
        QTest::newRow("Hangul word") << "selectOverlay" << QStringList{"POLYGON 블록"}
                                     << "selectOverlay(\"POLYGON 블록\")";
        // The quote and the backslash each gain a backslash, and "<" becomes \x3C, so the sequence
        // that closes a script element never appears in the result. The ">" needs no escape.
        QTest::newRow("quote, backslash, script end")
            << "addDrawPolygon" << QStringList{"a\"b\\c</script>"} << "addDrawPolygon(\"a\\\"b\\\\c\\x3C/script>\")";
        // Line feed, carriage return and U+2028 all count as line ends in JavaScript, so each is
        // written as an escape and the call stays on one line.
        QTest::newRow("line breaks") << "f" << QStringList{"a\nb\rc\u2028d"} << "f(\"a\\nb\\rc\\u2028d\")";
        QTest::newRow("control character") << "f" << QStringList{QString(QChar(1))} << "f(\"\\x01\")";
    }
    void call()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        QFETCH(QString, script);
        QCOMPARE(func_PageCall(name, args), script);
    }
};

// The test classes with Q_OBJECT are defined in this .cpp, so the generated moc code is included
// at the end, after the definitions it needs.
QORVORT_TEST(TestStoreInfoScreen)
QORVORT_TEST(TestBlockList)
QORVORT_TEST(TestPageCall)
#include "tst_storeinfo.moc"
