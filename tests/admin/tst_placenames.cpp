// The store screen's place-name pages: the address-tree search, a store's own
// names with the header value filter, their delete and delete-all, the
// registration window, and what the screen loads at creation.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "KeywordFixture.h"
#include "admin/GRPMSGU.h"
#include "admin/KeywordPlaces.h"
#include "admin/WORD_ADDRU.h"
#include "support/FakeBrowser.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ImageCombo.h"

using namespace keyword_testing;
using admin_testing::joined;
using admin_testing::okReply;
using testing_support::messages;

namespace {
// Deletes the ticked places, where the next one empties a store's whole list. Tests use both to
// set the reply and to find the request.
const QString kDeleteReq = QStringLiteral("CS08_09_V01");
const QString kDeleteAllReq = QStringLiteral("CS08_10_V01");
} // namespace

// Calls the tree functions directly, with no screen and no session. Their shared state is the
// global tree, gAddr1 with its name list gslAddr1, which init() builds and cleanup() empties
// around each data row, so a test may add to it.
class TestAddrTreeSearch : public QObject
{
    Q_OBJECT
private slots:
    void init() { setAddressTree(); }
    void cleanup()
    {
        gAddr1.clear();
        gslAddr1.clear();
    }

    // The rows try the conditions one at a time on 강남구, which holds 101, 102 and 104; the last row
    // names another district. An empty found list means that the district is known but nothing
    // matches, while "none" means that the search itself returns false.
    void find_data()
    {
        QTest::addColumn<QString>("addr2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("adminDong");
        QTest::addColumn<QStringList>("dongs");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("found"); // "none" when the 구/군 is unknown
        QTest::newRow("all") << "강남구" << "" << false << QStringList{} << "" << QStringList{"101", "102", "104"};
        QTest::newRow("법정동 text") << "강남구" << "역삼" << false << QStringList{} << "" << QStringList{"101", "104"};
        // The comma is part of the match: the searched line joins its parts with commas, so text
        // may reach from one part into the next.
        QTest::newRow("region in the line") << "강남구" << "서울,강남구" << false << QStringList{} << ""
                                            << QStringList{"101", "102", "104"};
        // The closing comma ties the match to the end of a part.
        QTest::newRow("category in the line") << "강남구" << "몰," << false << QStringList{} << "" << QStringList{"102"};
        QTest::newRow("building, case counts") << "강남구" << "coex" << false << QStringList{} << "" << QStringList{};
        QTest::newRow("building") << "강남구" << "COEX" << false << QStringList{} << "" << QStringList{"102"};
        QTest::newRow("road-name address only") << "강남구" << "대로 102" << false << QStringList{} << ""
                                                << QStringList{"102"};
        QTest::newRow("lot-number address past its dong") << "강남구" << "역삼동 1" << false << QStringList{} << ""
                                                          << QStringList{"101", "104"};
        QTest::newRow("place name is not searched") << "강남구" << "선릉공원" << false << QStringList{} << ""
                                                    << QStringList{};
        QTest::newRow("법정동 filter on ADDR_3") << "강남구" << "" << false << QStringList{"역삼동"} << ""
                                                  << QStringList{"101", "104"};
        // Names in the list are alternatives. 역삼2동 gives 104 and 삼성2동 gives 102, and the hits come
        // back in tree order, not in the order of the names.
        QTest::newRow("행정동 filter on ADDR_8") << "강남구" << "" << true << QStringList{"역삼2동", "삼성2동"} << ""
                                                  << QStringList{"102", "104"};
        // With the flag off the names are compared with ADDR_3, where 역삼1동 does not occur, so
        // nothing is left.
        QTest::newRow("행정동 name as 법정동") << "강남구" << "" << false << QStringList{"역삼1동"} << "" << QStringList{};
        QTest::newRow("keyword equals") << "강남구" << "" << false << QStringList{} << "역" << QStringList{"101"};
        QTest::newRow("unknown 구/군") << "서초구" << "" << false << QStringList{} << "" << QStringList{"none"};
    }
    void find()
    {
        QFETCH(QString, addr2);
        QFETCH(QString, text);
        QFETCH(bool, adminDong);
        QFETCH(QStringList, dongs);
        QFETCH(QString, keyword);
        QFETCH(QStringList, found);
        TAddrTreeQuery q{QStringLiteral("서울"), addr2, text, adminDong, dongs, keyword};
        QString a1, a2;
        QList<const TADDR_INFO *> hits;
        const bool ok = func_AddrTreeFind(q, a1, a2, hits);
        QCOMPARE(ok, found != QStringList{"none"});
        QStringList nos;
        for (const TADDR_INFO *e : hits)
            nos << QString::number(e->ADDR_NO);
        // After a false return the region names and the hits are left unchecked; only the result
        // counts.
        if (ok) {
            QCOMPARE(nos, found);
            QCOMPARE(a1 + "|" + a2, "서울|" + addr2);
        }
    }

    void displayText_data()
    {
        QTest::addColumn<QStringList>("parts"); // word, building, lot address, road address
        QTest::addColumn<QString>("text");
        // The name and the building share the first line. The lot and road addresses lose the
        // leading region, so 서울 강남구 삼성동 159 becomes 삼성동 159, and the road address goes in
        // brackets.
        QTest::newRow("name and building") << QStringList{"코엑스", "COEX", "서울 강남구 삼성동 159", "서울 강남구 영동대로 513"}
                                           << "코엑스 COEX\r\n삼성동 159[영동대로 513]";
        // A building equal to the name is written once, and an empty road address still leaves its
        // brackets.
        QTest::newRow("building is the name") << QStringList{"코엑스", "코엑스", "서울 강남구 삼성동 159", ""}
                                              << "코엑스\r\n삼성동 159[]";
        // Without a name the building stands alone, with no space before it. These addresses do
        // not start with the region passed in, so they stay whole.
        QTest::newRow("no name") << QStringList{"", "빌딩", "중구 1", "대로 2"} << "빌딩\r\n중구 1[대로 2]";
    }
    void displayText()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        QCOMPARE(func_AddrDisplayText(parts[0], parts[1], parts[2], parts[3], "서울", "강남구"), text);
    }

    // A store's names write long province names; the tree holds the short ones.
    void findEntryByStoreKey()
    {
        // Builds a province whose single district has the same name. Each level keeps a list of
        // entries and a list of their keys that must grow together: ADDR_INFO with SL_ADDR_NO,
        // ADDR2 with SL_ADDR2, gAddr1 with gslAddr1.
        TADDR_1 sejong;
        sejong.ADDR1 = QStringLiteral("세종");
        TADDR_2 d;
        d.ADDR2 = QStringLiteral("세종");
        d.ADDR_INFO << TADDR_INFO{};
        d.ADDR_INFO[0].ADDR_NO = 301;
        d.SL_ADDR_NO << QStringLiteral("301");
        sejong.ADDR2 << d;
        sejong.SL_ADDR2 << QStringLiteral("세종");
        gAddr1 << sejong;
        gslAddr1 << QStringLiteral("세종");
        QString a1, a2;
        // The district is left empty as well, so the lookup has to settle both names: 세종특별자치시 with
        // an empty district ends as 세종|세종.
        const TADDR_INFO *e = func_FindAddrEntry(QStringLiteral("세종특별자치시"), QString(), QStringLiteral("301"), &a1, &a2);
        QVERIFY(e);
        QCOMPARE(a1 + "|" + a2, QStringLiteral("세종|세종"));
        QVERIFY(!func_FindAddrEntry(QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("999")));
        QVERIFY(func_FindAddrEntry(QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("102")));
    }
};

// Drives the screen against a server whose replies and request log the tests control. Clicks are
// followed at once by checks on the log, the message boxes and the grids, so replies and box
// answers must be set before the click that needs them.
class TestPlaceNames : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

    // Page 0 is 명칭관리, 1 is 그룹관리 and 2 the store's own names. Tests that expect an empty request
    // log rely on the loads of creation not being in it after this call.
    TFRM_STOREINFO *open(int page) { return openAddrPage(m_setup, page); }

private slots:
    void init()
    {
        m_setup = storeinfo_testing::startSession();
        QVERIFY(m_setup);
        // Goes before any test makes the screen, whose region choosers fill from the tree.
        setAddressTree();
    }
    void cleanup() { endSession(m_setup); }

    // Creation lists the first store's groups on "내가게명칭" (its names wait
    // for a choice) and loads the first branch's riders once.
    void creationLoads()
    {
        // Set before the constructor runs, because the request goes out during creation.
        m_setup->server.setReply(kPlacesReq, storePlacesReply());
        FRM_STOREINFO = new TFRM_STOREINFO;
        TFRM_STOREINFO *s = FRM_STOREINFO;
        QStringList groups;
        for (int i = 0; i < s->CCB_ST_GRP_NAME->count(); ++i)
            groups << s->CCB_ST_GRP_NAME->itemText(i);
        QCOMPARE(groups, (QStringList{"전체", "기타", "아파트", "학교"}));
        // The same reply gave the group names above, so an empty grid is no sign of a missing
        // request; the count below proves that it was sent.
        QCOMPARE(s->cxGridAddr->recordCount(), 0);
        QCOMPARE(m_setup->server.requestCodes().count(QStringLiteral("CS07_34_V01")), 1);
        QCOMPARE(m_setup->server.requestCodes().count(kPlacesReq), 1);
    }

    // "명칭관리": the region choosers fill from the tree, the dong kind
    // switches the dong list, and the search fills the grid.
    void wordsPageSearch()
    {
        TFRM_STOREINFO *s = open(0);
        QCOMPARE(s->CCB_WORD_ADDR1->currentText(), QStringLiteral("서울"));
        QCOMPARE(s->CCB_WORD_ADDR2->currentText(), QStringLiteral("강남구"));
        QCOMPARE(s->CCB_WORD_ADDR3->itemText(1), QStringLiteral("역삼동"));
        QCOMPARE(s->CCB_ADDR_NAME->itemText(0), QStringLiteral("전체"));
        QVERIFY(s->CCB_ADDR_NAME->findText(QStringLiteral("역")) > 0);
        s->cxComboBox5->setCurrentIndex(1);
        QCOMPARE(s->CCB_WORD_ADDR3->itemText(2), QStringLiteral("삼성2동"));
        s->CCB_WORD_ADDR3->setCurrentIndex(2);
        s->btnGrpAllGoodsWordSearch2->click();
        QCOMPARE(column(s->cxGridADDRGrpAll2, "ADDR_NO"), QStringList{"102"});
        QCOMPARE(column(s->cxGridADDRGrpAll2, "NO"), QStringList{"1"});
        QCOMPARE(column(s->cxGridADDRGrpAll2, "ADDR_8"), QStringList{"삼성2동"});

        // Enter in the edit searches; the hint typed as text is no text.
        s->CCB_WORD_ADDR3->setCurrentIndex(0);
        // The dong filter is back at item 0, so the three hits are the whole district: the hint
        // was not used as a condition.
        s->CTE_ADDR_WORD_S3->setText(QStringLiteral("지역검색"));
        QTest::keyClick(s->CTE_ADDR_WORD_S3, Qt::Key_Return);
        QCOMPARE(column(s->cxGridADDRGrpAll2, "ADDR_NO"), (QStringList{"101", "102", "104"}));
        QVERIFY(m_setup->server.requestCodes().isEmpty());
    }

    // A 구/군 the tree no longer holds (the place names were reloaded) leaves
    // the result grid of either search page as it was.
    void unknownDistrictKeepsResults_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("명칭관리") << 0;
        QTest::newRow("그룹관리") << 1;
    }
    void unknownDistrictKeepsResults()
    {
        QFETCH(int, page);
        TFRM_STOREINFO *s = open(page);
        GridView *grid = page == 0 ? s->cxGridADDRGrpAll2 : s->cxGridADDRGrpAll;
        QPushButton *search = page == 0 ? s->btnGrpAllGoodsWordSearch2 : s->btnGrpAllGoodsWordSearch;
        search->click();
        QCOMPARE(column(grid, "ADDR_NO"), (QStringList{"101", "102", "104"}));
        // Removes 강남구, the district the chooser still shows, and then its entry in the name list,
        // to keep the two in step.
        gAddr1[0].ADDR2.removeFirst();
        gAddr1[0].SL_ADDR2.removeFirst();
        search->click();
        QCOMPARE(column(grid, "ADDR_NO"), (QStringList{"101", "102", "104"}));
    }

    // The header value filter limits what tick-all and "삭제" act on; the
    // question names the first place and counts the others.
    void deleteActsOnShownRows()
    {
        TFRM_STOREINFO *s = open(2);
        s->cxButton15->click();
        QCOMPARE(column(s->cxGridAddr, "cxGridAddrColumn8"), (QStringList{"101", "999", "102", "103"}));
        // Its headers carry filter buttons (not over the tick column).
        QVERIFY(s->cxGridAddr->valueFilterButtonRect(s->cxGridAddr->columnIndex("cxGridAddrColumn2")).isValid());
        QVERIFY(!s->cxGridAddr->valueFilterButtonRect(s->cxGridAddr->columnIndex("cxGridAddrColumn1")).isValid());
        // Hides the place of record 3, which is why that record keeps N below when tick-all runs.
        s->cxGridAddr->setColumnValueFilter(QStringLiteral("cxGridAddrColumn2"), QStringLiteral("아파트"));
        QCOMPARE(s->cxGridAddr->rowCountShown(), 3);
        s->cxCheckBox1->click();
        GridModel *m = s->cxGridAddr->gridModel();
        QStringList ticks;
        for (int r = 0; r < m->recordCount(); ++r)
            ticks << m->value(r, QStringLiteral("cxGridAddrColumn1")).toString();
        QCOMPARE(ticks, (QStringList{"Y", "Y", "Y", "N"}));

        m_setup->server.setReply(kDeleteReq, okReply());
        // The answer waits in a queue for the question box, so it has to be there before the
        // click; 1 agrees and 2 declines.
        messages().answers.enqueue(1);
        s->cxButton4->click();
        QCOMPARE(messages().texts().value(0), QStringLiteral("강남역외 2개 지역을 삭제하시겠습니까?"));
        QCOMPARE(messages().texts().value(1), QStringLiteral("삭제했습니다."));
        const QJsonObject sent = m_setup->server.requests().first();
        QCOMPARE(sent.value("REQNUM").toString(), kDeleteReq);
        QCOMPARE(sent.value("CALLTYPE").toString(), QStringLiteral("CMM1"));
        // Three rows of four values make the twelve in VAL, row after row; the last of each row is
        // the ADDR_NO. 103 is missing because its row was hidden and unticked.
        QCOMPARE(sent.value("ITEM_CNT").toString(), QStringLiteral("3"));
        QCOMPARE(sent.value("COL_CNT").toString(), QStringLiteral("4"));
        QCOMPARE(sent.value("VAL").toString(),
                 joined({kSt1, "abc", "1", "101", kSt1, "abc", "1", "999", kSt1, "abc", "1", "102"}));
        // Reloaded from the server, the column filter cleared.
        QCOMPARE(m_setup->server.requestCodes().mid(1), QStringList{kPlacesReq});
        QVERIFY(s->cxGridAddr->columnValueFilter(QStringLiteral("cxGridAddrColumn2")).isEmpty());
        QCOMPARE(s->cxGridAddr->rowCountShown(), 4);
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<QString>("question");
        QTest::newRow("one") << 1 << "강남역 지역을 삭제하시겠습니까?";
        QTest::newRow("two") << 2 << "강남역외 1개 지역을 삭제하시겠습니까?";
        // With nothing ticked, the empty question stands for no box at all.
        QTest::newRow("none") << 0 << "";
    }
    // Declined: nothing is sent.
    void deleteQuestion()
    {
        QFETCH(int, ticked);
        QFETCH(QString, question);
        TFRM_STOREINFO *s = open(2);
        s->cxButton15->click();
        GridModel *m = s->cxGridAddr->gridModel();
        for (int r = 0; r < ticked; ++r)
            m->setValue(r, QStringLiteral("cxGridAddrColumn1"), QStringLiteral("Y"));
        messages().answers.enqueue(2);
        s->cxButton4->click();
        QCOMPARE(messages().texts(), question.isEmpty() ? QStringList{} : QStringList{question});
        QVERIFY(m_setup->server.requestCodes().isEmpty());
    }

    // A tick by hand sets the tick-all box only when no row is left unticked.
    void tickAllFollowsRows()
    {
        TFRM_STOREINFO *s = open(2);
        s->cxButton15->click();
        GridView *g = s->cxGridAddr;
        const int chk = g->columnIndex(QStringLiteral("cxGridAddrColumn1"));
        // Goes through the view's model and the check role, the way a tick by hand does, and not
        // through setValue(). recordRow() turns the record number into the row that shows it.
        for (int r = 0; r < g->recordCount(); ++r)
            g->model()->setData(g->model()->index(g->recordRow(r), chk), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(s->cxCheckBox1->isChecked());
        g->model()->setData(g->model()->index(0, chk), Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(!s->cxCheckBox1->isChecked());
        // Clearing one row clears the tick-all box, but that must not run back and untick the
        // rest.
        QCOMPARE(g->gridModel()->value(g->rowRecord(1), chk).toString(), QStringLiteral("Y"));
    }

    void deleteAll()
    {
        TFRM_STOREINFO *s = open(2);
        // Without a store: asked, then nothing sent.
        const QList<ImageCombo::Item> stores = s->CCB_ADDR_ST->items();
        s->CCB_ADDR_ST->Tag = 1;
        s->CCB_ADDR_ST->clearItems();
        s->cxButton2->click();
        QCOMPARE(messages().texts().size(), 1);
        QVERIFY(messages().texts().first().startsWith(QStringLiteral("지역데이터를 모두 삭제합니다.")));
        QVERIFY(m_setup->server.requestCodes().isEmpty());

        s->CCB_ADDR_ST->setItems(stores);
        s->CCB_ADDR_ST->setValue(kSt1);
        s->CCB_ADDR_ST->Tag = 0;
        m_setup->server.setReply(kDeleteAllReq, okReply());
        // No answer is queued, yet the request goes out, so the recording presenter's own answer
        // must be one that agrees.
        s->cxButton2->click();
        // Carries the store and abc but no ADDR_NO, unlike the delete of ticked rows.
        QCOMPARE(m_setup->server.requestFields(kDeleteAllReq, "VAL"), QStringList{joined({kSt1, "abc"})});
        QCOMPARE(m_setup->server.requestCodes().last(), kPlacesReq);
    }

    // A delete whose reply is lost after it went out may have deleted the
    // places: told as unknown in a box that stays (never as failed), and the
    // list read again.
    void lostDeleteIsToldUnknown_data() { channel_testing::addLostAfterSendRows({"삭제", "전체 삭제"}); }
    void lostDeleteIsToldUnknown()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        // Shortens the wait for a reply that never comes, for this test only.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        TFRM_STOREINFO *s = open(2);
        const bool all = action == QStringLiteral("전체 삭제");
        const QString req = all ? kDeleteAllReq : kDeleteReq;
        m_setup->server.setReply(req, channel_testing::lostReply(fault));
        if (!all) {
            s->cxButton15->click();
            s->cxCheckBox1->click();
        }
        // Cleared last, so that the loads and boxes of the preparation do not count below. The
        // answer is queued after it, for the question of the click.
        m_setup->server.clearRequests();
        messages().clear();
        messages().answers.enqueue(1);
        (all ? s->cxButton2 : s->cxButton4)->click();
        // Sent once: a lost reply must not lead to the delete being repeated by itself.
        QCOMPARE(m_setup->server.requestCodes().count(req), 1);
        QCOMPARE(messages().texts().size(), 2);
        QCOMPARE(messages().texts().at(1), (all ? QStringLiteral("지역데이터 전체 삭제") : QStringLiteral("지역 삭제"))
                                               + QStringLiteral(" 결과를 확인하지 못했습니다. 다시 읽은 목록을 확인한 뒤 "
                                                                "다시 시도하세요."));
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QCOMPARE(m_setup->server.requestCodes().last(), kPlacesReq);
    }

    // The group name popup blocks the names page's store search.
    void storeSearchWhilePopupShows()
    {
        TFRM_STOREINFO *s = open(1);
        // The popup does not hold up the code here: click() returns while it is visible, so the
        // store search can be tried behind it.
        s->cxButton20->click();
        QVERIFY(FRM_GRP_MSG && FRM_GRP_MSG->isVisible());
        const QString before = s->CCB_ADDR_ST->value();
        s->edtAreaNameStSearch->setText(QStringLiteral("가맹점이"));
        s->btnAreaNameStSearch->click();
        QCOMPARE(messages().texts(), QStringList{"입력 창이 열려있어 변경할 수 없습니다."});
        QCOMPARE(s->CCB_ADDR_ST->value(), before);
        FRM_GRP_MSG->close();
    }

    // "등록" shows the registration page; closing its window reloads the
    // system place names.
    void registration()
    {
        gsUrlAddrWordAdd = QStringLiteral("http://127.0.0.1:1/word_addr/word_addr_add.html");
        TFRM_STOREINFO *s = open(0);
        s->cxButton5->click();
        QVERIFY(FRM_WORD_ADDR && FRM_WORD_ADDR->isVisible());
        QCOMPARE(testing_support::fakeBrowserIn(FRM_WORD_ADDR)->loads, QStringList{gsUrlAddrWordAdd});
        FRM_WORD_ADDR->close();
        // The reload on closing is the only request; showing the page sends none to this server.
        QCOMPARE(m_setup->server.requestCodes(), QStringList{"CS00_12_V01"});
        s->cxButton5->click();
        // The second opening adds a load to the same browser, so the window is kept after close()
        // and its page is loaded afresh.
        QCOMPARE(testing_support::fakeBrowserIn(FRM_WORD_ADDR)->loads.size(), 2);
        FRM_WORD_ADDR->close();
    }
};

QORVORT_TEST(TestAddrTreeSearch)
QORVORT_TEST(TestPlaceNames)
#include "tst_placenames.moc"
