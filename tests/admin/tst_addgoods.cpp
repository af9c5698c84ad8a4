/*
 * Drives the picker for a goods item's additional goods against a fake server that answers with
 * replies set beforehand and records what it was sent. Before each test a session with one store
 * is started, the product screen is searched and the picker is loaded for item 101. The tests tick
 * rows through the grid's model, press the picker's buttons and compare grid columns, messages and
 * the VAL fields of the requests. A reply has to be set before the click that needs it, because
 * the checks right after the click expect the request to be finished.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AdminFixture.h"
#include "admin/PROD_ADMIN_ADDGOODSU.h"
#include "foundation/uLanSet.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace admin_testing;
using testing_support::messages;

namespace {

// Request code of the picker's save, used both to set its reply and to find what was sent.
const QString kSave = QStringLiteral("CS05_07_V01");

// A status of "0" stands for a removed entry: it stays in the item's list, but the picker shows it
// unticked.
TGOOD_OP addEntry(const QString &no, const QString &status = QStringLiteral("1"))
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = no;
    o.DATA_STATUS = status;
    return o;
}

} // namespace

class TestAddGoodsPicker : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;
    // The same object as FRM_PROD_ADMIN_ADDGOODS. It goes with FRM_PRODUCT, so it must not be
    // deleted here.
    TFRM_PROD_ADMIN_ADDGOODS *m_picker = nullptr;

    // Gives one column as text in record order, so that a single comparison also checks the number
    // and order of the rows.
    QStringList column(const char *name) const
    {
        QStringList v;
        const GridView *g = m_picker->cxGridProductAddGoods;
        for (int r = 0; r < g->recordCount(); ++r)
            v << g->gridModel()->value(r, QString::fromLatin1(name)).toString();
        return v;
    }
    // A tick by the user, as the space bar or the mouse gives it.
    void tick(int record, bool on)
    {
        // Goes through setData with the check-state role, not through a plain value write, so that
        // the tick is handled as an edit. A failing QVERIFY in here leaves just this helper; the
        // calling test runs on.
        GridModel *m = m_picker->cxGridProductAddGoods->gridModel();
        QVERIFY(m->setData(m->index(record, m->columnIndex("ADG_ADDGOODS_CHK")), int(on ? Qt::Checked : Qt::Unchecked),
                           Qt::CheckStateRole));
    }
    // Holds one string per request, so comparing with a list of one also proves that the save went
    // out once.
    QStringList sent() const { return m_setup->server.requestFields(kSave, "VAL"); }

private slots:
    void init()
    {
        m_setup = startSession();
        QVERIFY(m_setup);
        // 치킨 (101) is equipped with 콜라 (102), 맥주 (105) and a removed 사이다 (103).
        TGOODS_LIST chicken = makeGoods(kSt1, {"101", "치킨"});
        // ADD and SL_ADD run in parallel: the entry for 102 is matched by the key "101 102" at the
        // same position. Change both together.
        chicken.ADD = {addEntry("102"), addEntry("103", "0"), addEntry("105")};
        chicken.SL_ADD = {"101 102", "101 103", "101 105"};
        addGoods(0, chicken);
        addGoods(0, makeGoods(kSt1, {"102", "콜라", "1", "2000"}));
        addGoods(0, makeGoods(kSt1, {"103", "사이다"}));
        addGoods(0, makeGoods(kSt1, {"104", "단종", "0"}));
        addGoods(0, makeGoods(kSt1, {"105", "맥주"}));
        FRM_PRODUCT = new TFRM_PRODUCT;
        FRM_PRODUCT->btnGoodsSearch->click();
        // Set in the global as well as the member, since the forms are reached through their
        // globals.
        m_picker = FRM_PROD_ADMIN_ADDGOODS = new TFRM_PROD_ADMIN_ADDGOODS;
        m_picker->proc_AddGoodsList(kSt1, "101");
        m_picker->proc_Show();
    }
    void cleanup()
    {
        delete FRM_PRODUCT; // frees the picker
        FRM_PRODUCT = nullptr;
        m_picker = nullptr;
        // The session goes last, after the forms that were working on it.
        delete m_setup;
        m_setup = nullptr;
    }

    void listsTheOtherGoodsWithTheirTicks()
    {
        // 치킨 itself and 단종, whose status is "0", are not offered, which leaves three of the five
        // goods in store order.
        QCOMPARE(column("ADG_ADDGOODS_GOODSNM"), (QStringList{"콜라", "사이다", "맥주"}));
        QCOMPARE(column("ADG_ADDGOODS_CHK"), (QStringList{"Y", "N", "Y"}));
        QCOMPARE(column("ADG_ADDGOODS_ORIG_CHK"), (QStringList{"Y", "N", "Y"}));
        // The removed 사이다 counts as not chosen, so its row has neither a tick nor an
        // additional-goods number.
        QCOMPARE(column("ADG_ADDGOODS_OP_NO"), (QStringList{"102", "", "105"}));
        QCOMPARE(column("ADG_ADDGOODS_OP_PRICE").at(0), QStringLiteral("2000"));
        QVERIFY(!m_picker->chkAddGoodsAll->isChecked());
    }

    void allBoxFollowsTheTicks()
    {
        // Ticking the last unticked row ticks the box.
        tick(1, true);
        QVERIFY(m_picker->chkAddGoodsAll->isChecked());
        // Loaded with every row ticked, the box still starts cleared.
        m_picker->proc_AddGoodsList(kSt1, "101");
        QVERIFY(!m_picker->chkAddGoodsAll->isChecked());
        // A reload starts the change marks afresh, so the tick made above no longer counts.
        QCOMPARE(column("ADG_ADDGOODS_CHG_YN"), (QStringList{"N", "N", "N"}));
        // The box clears every row and marks what changed.
        m_picker->chkAddGoodsAll->click();
        // The first click ticks the three rows and the second clears them. Row 1 was loaded
        // unticked and ends as it began, so its mark is "N", while rows 0 and 2 now differ from
        // what was loaded.
        m_picker->chkAddGoodsAll->click();
        QCOMPARE(column("ADG_ADDGOODS_CHK"), (QStringList{"N", "N", "N"}));
        QCOMPARE(column("ADG_ADDGOODS_CHG_YN"), (QStringList{"Y", "N", "Y"}));
    }

    void changedMarkGoesOnTheTickedRow()
    {
        // The focus is put on another row than the one ticked, so a mark written to the focused
        // row would show up in the wrong place.
        m_picker->cxGridProductAddGoods->setFocusedRecord(0);
        tick(1, true);
        QCOMPARE(column("ADG_ADDGOODS_CHG_YN"), (QStringList{"N", "Y", "N"}));
        // Enter on the focused row is the keyboard's tick.
        m_picker->cxGridProductAddGoods->setFocusedRecord(2);
        QTest::keyClick(m_picker->cxGridProductAddGoods, Qt::Key_Return);
        QCOMPARE(column("ADG_ADDGOODS_CHK"), (QStringList{"Y", "Y", "N"}));
        QCOMPARE(column("ADG_ADDGOODS_CHG_YN"), (QStringList{"N", "Y", "Y"}));
    }

    void saveSendsChoicesAndRemovals()
    {
        tick(0, false); // a loaded choice removed
        tick(1, true);  // tick and clear again: no change
        tick(1, false);
        m_setup->server.setReply(kSave, okReply(QString(), "1", "완료"));
        m_setup->server.setReply(QStringLiteral("CS05_11_V01"), okReply());
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "치킨")}));
        m_picker->btnAddGoodsSave->click();
        // Two records of five fields. 102 goes with "0" as removed and 105 with "1" as chosen; the
        // last field counts the records sent, so 105 has "1" although it is grid row 2. 사이다 was
        // neither loaded as a choice nor left ticked, so it is not sent.
        QCOMPARE(sent(), QStringList{joined({kSt1, "0", "101", "102", "0", kSt1, "1", "101", "105", "1"})});
        const QJsonObject request = m_setup->server.requests().at(m_setup->server.requestCodes().indexOf(kSave));
        QCOMPARE(request.value("CALLTYPE").toString(), QStringLiteral("CMM1"));
        // Two records of five columns describe the ten values in VAL.
        QCOMPARE(request.value("ITEM_CNT").toString(), QStringLiteral("2"));
        QCOMPARE(request.value("COL_CNT").toString(), QStringLiteral("5"));
        QCOMPARE(messages().texts().constLast(), gLanText[1] + "\r\n완료");
        // A successful save is followed by this request for the item and by a fresh read of its
        // details.
        QCOMPARE(m_setup->server.requestFields("CS05_11_V01", "VAL"), QStringList{joined({"101", "2"})});
        QCOMPARE(m_setup->server.requestFields(kDetailReq, "VAL"), QStringList{joined({kSt1, "101"})});
        QVERIFY(!m_picker->isVisible());
    }

    void unchangedListResendsTheLoadedChoices()
    {
        // The reply arrives intact; it is the negative result code that makes it a refusal.
        m_setup->server.setReply(kSave, okReply(QString(), "-1", "잠김"));
        m_picker->btnAddGoodsSave->click();
        QCOMPARE(sent(), QStringList{joined({kSt1, "1", "101", "102", "0", kSt1, "1", "101", "105", "1"})});
        // A refusal keeps the window and its ticks.
        QCOMPARE(messages().texts().constLast(), gLanText[0] + "\r\n-1:잠김");
        QVERIFY(m_picker->isVisible());
        QCOMPARE(column("ADG_ADDGOODS_CHK"), (QStringList{"Y", "N", "Y"}));
    }

    // A save whose reply is lost after it went out may stand: told as
    // unknown in a box that stays (never as failed); the picker keeps its
    // ticks, marked, and the item is read back from the server.
    void lostSaveIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostSaveIsToldUnknown()
    {
        QFETCH(QString, fault);
        // Shortens the wait to one second, so that a reply that never comes does not hold up the
        // test.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        tick(1, true);
        m_setup->server.setReply(kSave, channel_testing::lostReply(fault));
        m_setup->server.setReply(kDetailReq, detailReply({detailRow(kSt1, "101", "치킨")}));
        m_picker->btnAddGoodsSave->click();
        // A save with an unknown outcome is not sent again by itself.
        QCOMPARE(sent().size(), 1);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("추가상품 저장 결과를 확인하지 못했습니다. 서버에서 다시 "
                                                                "읽은 내용을 확인한 뒤 다시 시도하세요.")});
        QCOMPARE(messages().shown.constLast().kind, QStringLiteral("E"));
        QVERIFY(m_picker->isVisible());
        QCOMPARE(column("ADG_ADDGOODS_CHK"), (QStringList{"Y", "Y", "Y"}));
        QVERIFY(m_picker->btnAddGoodsSave->text().endsWith(QStringLiteral(" *")));
        QCOMPARE(m_setup->server.requestFields(kDetailReq, "VAL"), QStringList{joined({kSt1, "101"})});
    }

    void nothingChosenSendsNothing()
    {
        m_picker->proc_AddGoodsList(kSt1, "102"); // 콜라 has no additional goods
        QCOMPARE(column("ADG_ADDGOODS_GOODSNM"), (QStringList{"치킨", "사이다", "맥주"}));
        m_picker->btnAddGoodsSave->click();
        // There is no loaded choice to resend here, unlike for 101, so the click sends nothing and
        // says nothing.
        QVERIFY(sent().isEmpty());
        QVERIFY(messages().texts().isEmpty());
    }

    void searchFindsWrapsAndFindsAgain()
    {
        m_picker->edtAddGoodsSearchText->setText("사이");
        m_picker->btnAddGoodsWordSearch->click();
        // "사이" is part of "사이다", so a part of the name is enough to find the row.
        QCOMPARE(m_picker->cxGridProductAddGoods->focusedRecord(), 1);
        m_picker->btnAddGoodsWordSearch->click();
        // The search goes on from the row found last, and with no further match it says so.
        QCOMPARE(messages().texts(), QStringList{"찾는 검색어가 더이상 없습니다."});
        m_picker->cxGridProductAddGoods->setFocusedRecord(0);
        m_picker->btnAddGoodsWordSearch->click();
        QCOMPARE(m_picker->cxGridProductAddGoods->focusedRecord(), 1);
        // Closing starts the next search from the top.
        m_picker->btnAddGoodsCloseClick();
        // Holds where the next search begins; 0 is the first row.
        QCOMPARE(m_picker->FIGOODS_SEARCH_ADD_GOODS, 0);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QORVORT_TEST(TestAddGoodsPicker)
#include "tst_addgoods.moc"
