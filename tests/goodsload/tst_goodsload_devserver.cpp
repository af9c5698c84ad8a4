// The store data loads and the address tree against tools/devserver and the
// program folder it prepares: the sample data reads without a logged failure
// and lands where the intake screens look for it.
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainAddr.h"
#include "main/MainGoods.h"
#include "main/MainLoads.h"
#include "support/ChannelTestKit.h"
#include "support/SampleServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

// gslStCode and gStList share positions. The code must be a loaded store, because a missing one
// gives position -1, which at() doesn't accept. The reference points into the global list, so
// fetch it after the loads.
const TST_LIST &storeEntry(const QString &code)
{
    return gStList.at(gslStCode.indexOf(code));
}

// Same pairing one level down: SL_GOODS_NO gives the position in GOODS_LIST, and the goods number
// must exist in that store.
const TGOODS_LIST &goodsOf(const QString &code, const QString &goodsNo)
{
    const TST_LIST &st = storeEntry(code);
    return st.GOODS_LIST.at(st.SL_GOODS_NO.indexOf(goodsNo));
}

// Returns an empty list for an unknown province or district, so a failed comparison shows what was
// missing instead of stopping on a bad position.
QStringList keywordsOf(const QString &province, const QString &district)
{
    QStringList out;
    const qsizetype p = gslAddr1.indexOf(province);
    if (p < 0)
        return out;
    for (const TADDR_2 &d : gAddr1.at(p).ADDR2)
        if (d.ADDR2 == district)
            for (const TADDR_INFO &i : d.ADDR_INFO)
                out << i.KEYWORD_TEXT;
    return out;
}

// A failing QVERIFY2 leaves only this function; the test is marked as failed, but its caller goes
// on. The whole log is printed as the message. Rows left out by a loader are logged with "
// skipped" and are looked for separately.
void verifyNoTrouble()
{
    const QString log = channel_testing::dailyLog();
    for (const char *trouble : channel_testing::kLogTroubles)
        QVERIFY2(!log.contains(QLatin1String(trouble)), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String(" skipped")), qPrintable(log));
}

} // namespace

// Uses the fixture's sample server instead of scripted replies, so the expected values below are
// tied to its sample data and change with it.
class TestGoodsLoadDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // Leaves before the login when there is no server to talk to.
        if (skippedWithoutServer())
            return;
        QVERIFY(startAsSampleUser());
    }
    // Frees the shared client after each test, so the next one logs in on its own connection.
    void cleanup() { proc_FreeTcpClient(gTcpClient); }

    void storeGoodsPlaceNamesAndLinks()
    {
        // The order matters: stores must exist before groups, place names and goods are filled
        // into them, and the links come last, when the goods of both stores are loaded.
        proc_Load_StList();
        proc_Load_GrpPrint();
        for (const QString &code : {QStringLiteral("S000001"), QStringLiteral("S000002")}) {
            // With false, a store that is already loaded is not requested again.
            proc_St_Favarity3(code, false);
            proc_Goods2(code, false);
        }
        proc_Link_Goods();
        verifyNoTrouble();

        const TST_LIST &chicken = storeEntry(QStringLiteral("S000001"));
        QCOMPARE(chicken.GOODS_SYNC_DT.str(), QStringLiteral("20240501090000"));
        QCOMPARE(chicken.SL_GOODS_NO, (QStringList{"1001", "1002", "1003", "1101", "1102"}));
        // Every group row found its group: nothing collects in element 0.
        QVERIFY(chicken.GOODS_GRP_LST.at(0).GOODS.isEmpty());
        // GOODS_GRP_LST has one element more than SL_GROUP_NO, because element 0 collects goods of
        // unknown groups; hence the plus 1. A missing group gives -1 + 1 = 0, which the next check
        // catches.
        const qsizetype fried = chicken.SL_GROUP_NO.indexOf(QStringLiteral("101")) + 1;
        QVERIFY(fried > 0);
        // The entries in SL_GOODS carry a space before the goods number, so a bare number would
        // not match.
        QCOMPARE(chicken.GOODS_GRP_LST.at(fried).SL_GOODS, (QStringList{" 1001", " 1002", " 1003"}));
        const TGOODS_LIST &friedChicken = goodsOf(QStringLiteral("S000001"), QStringLiteral("1001"));
        QCOMPARE(friedChicken.GOODS_NAME, QStringLiteral("후라이드치킨"));
        QCOMPARE(friedChicken.ORD_PRICE.str(), QStringLiteral("18000"));
        // The plain choice at 0 won comes first, then the surcharge.
        QCOMPARE(friedChicken.SL_OP1, (QStringList{"1001 4", "1001 1"}));
        QCOMPARE(friedChicken.SL_ADD, (QStringList{"1001 2", "1001 3"}));
        QCOMPARE(friedChicken.BAEMIN_SEQ.str(), QStringLiteral("30001"));
        QCOMPARE(friedChicken.YOGIYO_NAME, QStringLiteral("후라이드 치킨"));
        QCOMPARE(goodsOf(QStringLiteral("S000002"), QStringLiteral("2001")).BAEDALTONG_SEQ.str(), QStringLiteral("50001"));

        QCOMPARE(chicken.SL_GRP_KEYNO, (QStringList{"0", "1", "2"}));
        QCOMPARE(chicken.ST_MSG_ADDR2.size(), 3);
        QCOMPARE(chicken.ST_MSG_ADDR.at(0).MSG_LIST.at(0).WORD_ADDR, QStringLiteral("명동성당"));
        const TST_LIST &pizza = storeEntry(QStringLiteral("S000002"));
        QCOMPARE(pizza.ST_MSG_ADDR2.size(), 2);
        // Province and district are both 세종, the same pair under which the address tree keeps that
        // province's place names.
        QCOMPARE(pizza.ST_MSG_ADDR2.at(1).ADDR_1, QStringLiteral("세종"));
        QCOMPARE(pizza.ST_MSG_ADDR2.at(1).ADDR_2, QStringLiteral("세종"));
    }

    // The prepared DOC files read in the program's form, for the live and the
    // test server, and the server adds its newer place names.
    void addressTree_data()
    {
        QTest::addColumn<QString>("gubun");
        QTest::newRow("live server") << "R";
        QTest::newRow("test server") << "T";
    }
    void addressTree()
    {
        QFETCH(QString, gubun);
        // Writes the DOC files, so it has to come before the loads that read them.
        QVERIFY(m_server->prepareHome(gsAppDir));
        gUserInfo.GUBUN = gubun;
        // Must run before the address files are loaded, since the area flags decide which of them
        // are read.
        proc_LoadAreaIni(gUserInfo.GUBUN);
        proc_Load_AddrFiles();
        QVERIFY(testing_support::messages().texts().isEmpty());
        QCOMPARE(gslAddr1.size(), 17);
        QCOMPARE(keywordsOf(QStringLiteral("서울"), QStringLiteral("강남구")), (QStringList{"강남역", "코엑스"}));
        QCOMPARE(keywordsOf(QStringLiteral("경기"), QStringLiteral("성남시 분당구")), QStringList{"정자역"});
        QCOMPARE(keywordsOf(QStringLiteral("세종"), QStringLiteral("세종")), QStringList{"세종호수공원"});
        // The highest number in the files. The request that follows sends it, and the newer rows
        // raise it to 1003.
        QCOMPARE(gUserSet.WORD_ADDR_NO.str(), QStringLiteral("301"));

        proc_Sys_Addr();
        verifyNoTrouble();
        QCOMPARE(keywordsOf(QStringLiteral("서울"), QStringLiteral("중구")),
                 (QStringList{"명동성당", "서울역", "을지로입구역"}));
        // 판교역 was not there before the request; it is added behind 정자역, which came from the file.
        QCOMPARE(keywordsOf(QStringLiteral("경기"), QStringLiteral("성남시 분당구")), (QStringList{"정자역", "판교역"}));
        QCOMPARE(gUserSet.WORD_ADDR_NO.str(), QStringLiteral("1003"));
    }
};

QORVORT_TEST(TestGoodsLoadDevServer)
#include "tst_goodsload_devserver.moc"
