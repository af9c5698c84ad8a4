/*
 * Tests two loaders against a fake server: proc_Goods2 fills a store's goods and groups, and
 * proc_Link_Goods attaches delivery-app links to goods already loaded. Each test sets a canned
 * reply, calls the loader directly, then checks the request values the server recorded and what
 * the loader left in gStList, gGrpPrint or the daily log. Those globals outlive a test, so init()
 * has to reset them and connect a new server before each one. A reply stays in force until it is
 * replaced, so two loads in one test read the same page unless the test sets another.
 */
#include <QTest>

#include "GoodsLoadKit.h"
#include "foundation/uTcpClient.h"
#include "main/MainGoods.h"
#include "support/TestMain.h"

using namespace goodsload_testing;
using namespace channel_testing;

namespace {

const QString kGoodsReq = QStringLiteral("CS00_06_V04");
const QString kLinkReq = QStringLiteral("CS00_12_V01");

// A goods row of 38 columns.
QStringList goodsRow(const QString &no, const QString &name, const QString &st = kStore1)
{
    QStringList f;
    // The cells must exist before the indexed writes below, because operator[] on a QStringList
    // does not grow the list.
    for (int i = 0; i < 38; ++i)
        f << QString();
    f[0] = st;
    f[1] = no;
    f[2] = name;
    f[3] = QStringLiteral("1");
    f[11] = QStringLiteral("15000");
    return f;
}

// A group row: store, group number, then the goods row's columns 1 to 37.
QStringList groupRow(const QString &grp, const QString &no, const QString &name, const QString &st = kStore1)
{
    QStringList f = goodsRow(no, name, st);
    // Inserting at 1 moves everything after the store one place right, giving 39 cells: the goods
    // number goes from 1 to 2, the name from 2 to 3 and "15000" from 11 to 12.
    f.insert(1, grp);
    return f;
}

// Puts each of the two goods in its own group, 101 in G1 and 102 in G2, so a test can tell from a
// group's contents whether goods landed in the wrong one. The stamp is what the load keeps in
// GOODS_SYNC_DT.
QJsonObject goodsPage(const QString &stamp)
{
    return page({goodsRow(QStringLiteral("101"), QStringLiteral("후라이드")),
                  goodsRow(QStringLiteral("102"), QStringLiteral("콜라"))},
                 {groupRow(QStringLiteral("G1"), QStringLiteral("101"), QStringLiteral("후라이드")),
                  groupRow(QStringLiteral("G2"), QStringLiteral("102"), QStringLiteral("콜라"))},
                 {}, stamp);
}

} // namespace

// The store goods load: once per store, again on a clearing reload.
class TestStoreGoods : public QObject
{
    Q_OBJECT
    ServiceSetup *m_setup = nullptr;

    // Holds one entry per goods request since init(), so its size counts the loads that really
    // reached the server.
    QStringList sent() const { return vals(m_setup->server, kGoodsReq); }

private slots:
    void init()
    {
        m_setup = new ServiceSetup;
        QVERIFY(m_setup->connectShared());
        // Print groups are not part of the store list, so they are emptied separately; a test that
        // adds one can then rely on finding it at index 0.
        gGrpPrint.clear();
        resetToTwoStores();
        m_setup->server.setReply(kGoodsReq, frames({goodsPage(QStringLiteral("20240501120000"))}));
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
    }

    void loadedStoreSendsNothing()
    {
        proc_Goods2(kStore1, false);
        // The request carries the store code followed by an empty field.
        QCOMPARE(sent(), QStringList{joined({kStore1, QString()})});
        const QJsonObject request = m_setup->server.requests().constLast();
        QCOMPARE(request.value(QStringLiteral("CALLTYPE")).toString(), QStringLiteral("ADM3"));
        QCOMPARE(request.value(QStringLiteral("PAGECOUNT")).toString(), QStringLiteral("2000"));
        const TST_LIST &st = gStList.at(0);
        QCOMPARE(st.GOODS_SYNC_DT.str(), QStringLiteral("20240501120000"));
        QCOMPARE(st.SL_GOODS_NO, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        // The groups of the reply start at element 1, so G1 is at 1 and G2 at 2.
        QCOMPARE(st.GOODS_GRP_LST.at(1).GOODS.size(), 1);
        QCOMPARE(st.GOODS_GRP_LST.at(1).GOODS.at(0).GOODS_NAME, QStringLiteral("후라이드"));

        proc_Goods2(kStore1, false);
        // The count stays at one because the first load left a stamp, which marks the store as
        // loaded.
        QCOMPARE(sent().size(), 1);
        // The other store is not loaded by the first one's load.
        QVERIFY(gStList.at(1).GOODS_SYNC_DT.isEmpty());
    }

    // A reload after an upload must not cost the store its groups: they come
    // from the store load, which does not run again.
    void clearingReloadKeepsGroups()
    {
        proc_Goods2(kStore1, false);
        proc_Goods2(kStore1, true);
        // Both loads send the same values: the clearing flag changes what happens locally, not
        // what is asked of the server. It also gets past the stamp that would stop a plain second
        // call.
        QCOMPARE(sent(), (QStringList{joined({kStore1, QString()}), joined({kStore1, QString()})}));
        const TST_LIST &st = gStList.at(0);
        QCOMPARE(st.SL_GROUP_NO, (QStringList{QStringLiteral("G1"), QStringLiteral("G2")}));
        // Three elements are element 0 plus G1 and G2; a reload that added the groups again would
        // make more.
        QCOMPARE(st.GOODS_GRP_LST.size(), 3);
        QCOMPARE(st.GOODS_GRP_LST.at(1).GRP_NO.str(), QStringLiteral("G1"));
        // The reply's rows hold no group name, so this text survives only if the reload keeps the
        // group records and empties just their goods.
        QCOMPARE(st.GOODS_GRP_LST.at(1).GRP_NAME, QStringLiteral("치킨"));
        // Each group holds its goods once, and nothing fell into element 0.
        QCOMPARE(st.GOODS_GRP_LST.at(1).SL_GOODS, QStringList{QStringLiteral(" 101")});
        QCOMPARE(st.GOODS_GRP_LST.at(2).SL_GOODS, QStringList{QStringLiteral(" 102")});
        QVERIFY(st.GOODS_GRP_LST.at(0).GOODS.isEmpty());
        QCOMPARE(st.GOODS_LIST.size(), 2);
        QCOMPARE(st.GOODS_SYNC_DT.str(), QStringLiteral("20240501120000"));
    }

    // Print groups are shared by the stores: a reload leaves what other
    // stores put there, and the store's goods are members as before.
    void clearingReloadKeepsPrintGroupMembers()
    {
        TGrpPrint kitchen;
        // The code equals the group number of goods 101, which is why 101 becomes a member and
        // 102, in G2, does not. Member 901 appears in no reply and stands for another store's
        // goods.
        kitchen.sCode = "G1";
        kitchen.slGoods = {QStringLiteral("901")};
        gGrpPrint.append(kitchen);
        proc_Goods2(kStore1, false);
        proc_Goods2(kStore1, true);
        const QStringList &members = gGrpPrint.at(0).slGoods;
        QVERIFY(members.contains(QStringLiteral("901")));
        QVERIFY(members.contains(QStringLiteral("101")));
        QVERIFY(!members.contains(QStringLiteral("102")));
    }

    // What the server drops on a reload is gone afterwards.
    void clearingReloadDropsGoodsNoLongerSent()
    {
        proc_Goods2(kStore1, false);
        m_setup->server.setReply(
            kGoodsReq, frames({page({goodsRow(QStringLiteral("102"), QStringLiteral("콜라"))},
                                    {groupRow(QStringLiteral("G2"), QStringLiteral("102"), QStringLiteral("콜라"))},
                                    {}, QStringLiteral("20240502"))}));
        proc_Goods2(kStore1, true);
        const TST_LIST &st = gStList.at(0);
        QCOMPARE(st.SL_GOODS_NO, QStringList{QStringLiteral("102")});
        // G1 stays in its place without goods, so G2 is still found at element 2.
        QVERIFY(st.GOODS_GRP_LST.at(1).GOODS.isEmpty());
        QCOMPARE(st.GOODS_GRP_LST.at(2).GOODS.size(), 1);
    }

    void blankOrUnknownStoreSendsNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("leading blank") << QStringLiteral(" S000001");
        QTest::newRow("unknown") << QStringLiteral("S999999");
    }
    void blankOrUnknownStoreSendsNothing()
    {
        QFETCH(QString, code);
        proc_Goods2(code, false);
        // The clearing call is tried as well because it does not depend on the stamp, so the code
        // check has to hold on that path too.
        proc_Goods2(code, true);
        QVERIFY(sent().isEmpty());
    }

    // Without a stamp the store stays not loaded; the next load updates the
    // goods in place instead of adding them twice.
    void blankStampLoadsAgain()
    {
        // A stamp made up of blanks counts as no stamp, so both calls below send a request.
        m_setup->server.setReply(kGoodsReq, frames({goodsPage(QStringLiteral("  "))}));
        proc_Goods2(kStore1, false);
        proc_Goods2(kStore1, false);
        QCOMPARE(sent().size(), 2);
        const TST_LIST &st = gStList.at(0);
        QVERIFY(st.GOODS_SYNC_DT.isEmpty());
        QCOMPARE(st.GOODS_LIST.size(), 2);
        QCOMPARE(st.SL_GOODS_NO.size(), 2);
    }
};

// Delivery-app links of loaded goods.
class TestGoodsLink : public QObject
{
    Q_OBJECT
    ServiceSetup *m_setup = nullptr;

    // Builds one link row in the order the loader reads it: link number, store, goods number, app
    // code, name shown in the app.
    static QStringList link(const QString &seq, const QString &st, const QString &goods, const QString &app,
                            const QString &name)
    {
        return {seq, st, goods, app, name};
    }

private slots:
    void init()
    {
        m_setup = new ServiceSetup;
        QVERIFY(m_setup->connectShared());
        resetToTwoStores();
        // Store 1 has its goods; store 2 was never loaded.
        TST_LIST &st = gStList[0];
        // GOODS_LIST and SL_GOODS_NO run in parallel: a number's position in the second is the
        // index of its record in the first. Both must be appended together, or a link would land
        // on the wrong goods.
        for (const QString &no : {QStringLiteral("101"), QStringLiteral("102")}) {
            TGOODS_LIST g;
            g.ST_GOODS_NO = no;
            st.GOODS_LIST.append(g);
            st.SL_GOODS_NO.append(no);
        }
        // These four values make up the link request in this order, with the empty ST kept as an
        // empty field between "B000001" and "1".
        gUserInfo.USER_TYPE_CD = "5000";
        gUserInfo.BR = "B000001";
        gUserInfo.ST = "";
        gUserInfo.MULTI_TYPE = "1";
        // The log tests search the whole log for a message, so lines left by an earlier test could
        // make them pass wrongly.
        clearDailyLog();
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
    }

    void linksByApp()
    {
        // Rows 11 to 13 cover the three known apps, 14 and 15 odd app codes, 16 a store without
        // goods and 17 a store that is not in the list. The last two must be skipped without
        // stopping the load.
        m_setup->server.setReply(
            kLinkReq,
            frames({objectPage({link("11", kStore1, "101", "1", QStringLiteral("배민 후라이드")),
                                link("12", kStore1, "101", "2", QStringLiteral("요기요 후라이드")),
                                link("13", kStore1, "102", "3", QStringLiteral("배달통 콜라")),
                                link("14", kStore1, "102", "4", QStringLiteral("없는 앱")),
                                link("15", kStore1, "102", "x", QStringLiteral("첫 앱")),
                                link("16", kStore2, "101", "1", QStringLiteral("안 읽힌 가게")),
                                link("17", QStringLiteral("S999999"), "101", "1", QStringLiteral("없는 가게"))})}));
        proc_Link_Goods();
        QCOMPARE(vals(m_setup->server, kLinkReq), QStringList{joined({"5000", "B000001", "", "1"})});
        QCOMPARE(m_setup->server.requests().constLast().value(QStringLiteral("CALLTYPE")).toString(),
                 QStringLiteral("ADM1"));
        QCOMPARE(m_setup->server.requests().constLast().value(QStringLiteral("PAGECOUNT")).toString(),
                 QStringLiteral("3000"));
        const TGOODS_LIST &a = gStList.at(0).GOODS_LIST.at(0);
        QCOMPARE(a.BAEMIN_SEQ.str(), QStringLiteral("11"));
        QCOMPARE(a.BAEMIN_NAME, QStringLiteral("배민 후라이드"));
        QCOMPARE(a.YOGIYO_SEQ.str(), QStringLiteral("12"));
        QVERIFY(a.BAEDALTONG_SEQ.isEmpty());
        const TGOODS_LIST &b = gStList.at(0).GOODS_LIST.at(1);
        QCOMPARE(b.BAEDALTONG_SEQ.str(), QStringLiteral("13"));
        QCOMPARE(b.BAEDALTONG_NAME, QStringLiteral("배달통 콜라"));
        // "x" counts as the first app; 4 is no app at all.
        QCOMPARE(b.BAEMIN_SEQ.str(), QStringLiteral("15"));
        QCOMPARE(b.BAEMIN_NAME, QStringLiteral("첫 앱"));
        // A link never creates goods: row 16 names goods 101, but store 2 has no such record and
        // stays empty.
        QVERIFY(gStList.at(1).GOODS_LIST.isEmpty());
    }

    // Goods numbers are found as the goods parser keeps them: letter case ignored.
    void goodsNumberLetterCase()
    {
        TGOODS_LIST g;
        g.ST_GOODS_NO = "K103";
        // Lands at index 2, after the 101 and 102 that init() added. The reply spells the number
        // "k103", so an exact comparison would miss it.
        gStList[0].GOODS_LIST.append(g);
        gStList[0].SL_GOODS_NO.append(QStringLiteral("K103"));
        m_setup->server.setReply(kLinkReq, frames({objectPage({link("31", kStore1, "k103", "2", QStringLiteral("요기요 세트"))})}));
        proc_Link_Goods();
        QCOMPARE(gStList.at(0).GOODS_LIST.at(2).YOGIYO_SEQ.str(), QStringLiteral("31"));
        QCOMPARE(gStList.at(0).GOODS_LIST.at(2).YOGIYO_NAME, QStringLiteral("요기요 세트"));
    }

    // A failed page is not read: its rows were never vouched for.
    void failedPageStops()
    {
        // Two pages answer one request, the second with result code "0". The link from the first
        // page stays in place, while row 21 is not applied and the failure is logged.
        m_setup->server.setReply(
            kLinkReq, frames({objectPage({link("11", kStore1, "101", "1", QStringLiteral("가"))}),
                              objectPage({link("21", kStore1, "102", "1", QStringLiteral("나"))}, QStringLiteral("0"))}));
        proc_Link_Goods();
        QCOMPARE(gStList.at(0).GOODS_LIST.at(0).BAEMIN_SEQ.str(), QStringLiteral("11"));
        QVERIFY(gStList.at(0).GOODS_LIST.at(1).BAEMIN_SEQ.isEmpty());
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_12_V01 is Fail 0:bad")));
    }

    void missingRowsAreAnException()
    {
        // The result code reports success, so the load gets as far as reading the rows before it
        // finds none. The error is caught inside proc_Link_Goods and logged, so the call returns
        // normally.
        QJsonObject noRows;
        noRows.insert(QStringLiteral("OUT_CODE"), QStringLiteral("1"));
        m_setup->server.setReply(kLinkReq, frames({noRows}));
        proc_Link_Goods();
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_12_V01 Exception Err OUT_ROW1 missing")));
    }

    void noReplyIsLogged()
    {
        FakeReply stall;
        // The page is valid and merely empty, so the logged error can come only from the
        // connection closing partway through the frame.
        stall.frames = frames({objectPage({})});
        stall.fault = FakeReply::Fault::CloseMidFrame;
        m_setup->server.setReply(kLinkReq, stall);
        proc_Link_Goods();
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_12_V01 ERR[NO RESULT]")));
    }
};

// Both classes use Q_OBJECT inside a source file, so the moc output has to be included here, after
// their definitions.
QORVORT_TEST(TestStoreGoods)
QORVORT_TEST(TestGoodsLink)
#include "tst_storegoods.moc"
