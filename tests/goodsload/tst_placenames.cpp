/*
 * Checks the loading of place names and their groups into the stores of gStList, for a single
 * store and for all stores at once. For each test init() starts a new fake server, resets the two
 * stores and scripts a default reply, which a test may replace before it calls a load. The results
 * are read from the store: groups with their own places in ST_MSG_ADDR, the group numbers beside
 * them in SL_GRP_KEYNO, and a flat list of all places in ST_MSG_ADDR2. KEYWORD_ADDR_NO decides
 * whether a single store is requested again.
 */
#include <QTest>

#include "GoodsLoadKit.h"
#include "foundation/uTcpClient.h"
#include "main/MainGoods.h"
#include "support/TestMain.h"

using namespace goodsload_testing;
using namespace channel_testing;

namespace {

// Both loads send this same code and differ only in the VAL fields, so replies and recorded
// requests are shared between them.
const QString kPlaceReq = QStringLiteral("CS00_07_V05");

// Five columns: store, group number, group text, a fixed "1" and the view order.
QStringList groupRow(const QString &grp, const QString &text, const QString &order = QStringLiteral("1"),
                     const QString &st = kStore1)
{
    return {st, grp, text, QStringLiteral("1"), order};
}

// A place-name row of 17 columns.
QStringList placeRow(const QString &grp, const QString &no, const QString &word, const QString &dong,
                     const QString &st = kStore1, const QString &addr1 = QStringLiteral("서울특별시"),
                     const QString &addr2 = QStringLiteral("강남구"))
{
    // The address in the eighth column always starts with "서울 강남구", even when other values are
    // passed for addr1 and addr2. The seventh column is the dong that ends up in SL_MSG_DONG; the
    // tenth is the same with an 8 added, so a mix-up of the two would be seen.
    return {st,   grp,  no, word, addr1, addr2, dong, QStringLiteral("서울 강남구 ") + dong,
            "a6", dong + QStringLiteral("8"), "a9", QStringLiteral("테헤란로"), "a11", "a12", "37.5", "127.0", "1"};
}

QStringList texts(const QList<TMSG_ADDR> &list)
{
    QStringList out;
    for (const TMSG_ADDR &a : list)
        out << a.WORD_ADDR;
    return out;
}

} // namespace

// Place names of one store (proc_St_Favarity3) and of all stores (proc_St_Favarity2).
class TestPlaceNames : public QObject
{
    Q_OBJECT
    ServiceSetup *m_setup = nullptr;

    // One entry for each request sent, so its size also tells whether a load went to the server at
    // all.
    QStringList sent() const { return vals(m_setup->server, kPlaceReq); }
    // Replaces the scripted reply. It stays in force for later requests, so a second load gets the
    // same pages again.
    void reply(const QList<QJsonObject> &pages) { m_setup->server.setReply(kPlaceReq, frames(pages)); }

private slots:
    void init()
    {
        // A new server for each test starts with no recorded requests, which the counts of sent()
        // rely on.
        m_setup = new ServiceSetup;
        QVERIFY(m_setup->connectShared());
        resetToTwoStores();
        clearDailyLog();
        // Three cases in one reply: a place in the listed group 5, one in group 0, which no row
        // announces, and one in group 9, which is unknown.
        reply({page({groupRow(QStringLiteral("5"), QStringLiteral("단골"), QStringLiteral("2"))},
                    {placeRow(QStringLiteral("5"), QStringLiteral("77"), QStringLiteral("역삼빌딩"), QStringLiteral("역삼동")),
                     placeRow(QStringLiteral("0"), QStringLiteral("78"), QStringLiteral("삼성학원"), QStringLiteral("역삼동")),
                     placeRow(QStringLiteral("9"), QStringLiteral("79"), QStringLiteral("없는그룹"), QStringLiteral("대치동"))})});
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
    }

    void loadGroupsAndPlaceNames()
    {
        proc_St_Favarity3(kStore1, false);
        // A single-store request carries the store code and two zeros.
        QCOMPARE(sent(), QStringList{joined({kStore1, "0", "0"})});
        const QJsonObject request = m_setup->server.requests().constLast();
        QCOMPARE(request.value(QStringLiteral("CALLTYPE")).toString(), QStringLiteral("ADM3"));
        QCOMPARE(request.value(QStringLiteral("PAGECOUNT")).toString(), QStringLiteral("2000"));
        const TST_LIST &st = gStList.at(0);
        // Group 0 is not in the reply; the load creates it itself and puts it first, with its own
        // text and the order 999.
        QCOMPARE(st.SL_GRP_KEYNO, (QStringList{QStringLiteral("0"), QStringLiteral("5")}));
        QCOMPARE(st.ST_MSG_ADDR.size(), 2);
        const TST_MSG_GRP &other = st.ST_MSG_ADDR.at(0);
        QCOMPARE(other.GRP_NO.str(), QStringLiteral("0"));
        QCOMPARE(other.GRP_TEXT, QStringLiteral("기타"));
        QCOMPARE(other.VIEW_ORDER.str(), QStringLiteral("999"));
        QCOMPARE(texts(other.MSG_LIST), QStringList{QStringLiteral("삼성학원")});
        const TST_MSG_GRP &regular = st.ST_MSG_ADDR.at(1);
        QCOMPARE(regular.GRP_TEXT, QStringLiteral("단골"));
        // The order "2" is padded to three digits, so orders compared as text sort like numbers:
        // "002" comes before "999".
        QCOMPARE(regular.VIEW_ORDER.str(), QStringLiteral("002"));
        QCOMPARE(texts(regular.MSG_LIST), QStringList{QStringLiteral("역삼빌딩")});
        // The place name of an unknown group is in neither list.
        QCOMPARE(texts(st.ST_MSG_ADDR2), (QStringList{QStringLiteral("역삼빌딩"), QStringLiteral("삼성학원")}));
        QCOMPARE(st.ST_MSG_ADDR2.at(0).GRP_TEXT, QStringLiteral("단골"));
        QCOMPARE(st.ST_MSG_ADDR2.at(1).GRP_NO.str(), QStringLiteral("0"));
        // Two of the places kept are in 역삼동, which is listed once. 대치동 belongs only to the place
        // dropped with group 9 and must not appear.
        QCOMPARE(st.SL_MSG_DONG, QStringList{QStringLiteral("역삼동")});
        QCOMPARE(st.ST_MSG_ADDR2.at(0).WORD_ADDR_NAME.str(), QStringLiteral("ㅇ"));
        // The leading consonant of the road name 테헤란로, where the check before has that of the
        // keyword 역삼빌딩.
        QCOMPARE(st.ST_MSG_ADDR2.at(0).WORD_ADDR_NAME2.str(), QStringLiteral("ㅌ"));
        QCOMPARE(st.KEYWORD_GRP_NO, 5);
        // The 9 matches the group column of the third place row, not its place number 79, although
        // that row is in neither list. What counts for the next load is that the value is no
        // longer 0.
        QCOMPARE(st.KEYWORD_ADDR_NO, 9);
    }

    void loadedStoreSendsNothingUntilCleared()
    {
        // The second call must find the store loaded and send nothing, which leaves one request.
        proc_St_Favarity3(kStore1, false);
        proc_St_Favarity3(kStore1, false);
        QCOMPARE(sent().size(), 1);
        // With true the store is emptied and requested again. The sizes below equal those after
        // one load, so the rows were replaced and not doubled.
        proc_St_Favarity3(kStore1, true);
        QCOMPARE(sent(), (QStringList{joined({kStore1, "0", "0"}), joined({kStore1, "0", "0"})}));
        const TST_LIST &st = gStList.at(0);
        QCOMPARE(st.ST_MSG_ADDR.size(), 2);
        QCOMPARE(st.ST_MSG_ADDR.at(0).MSG_LIST.size(), 1);
        QCOMPARE(st.ST_MSG_ADDR2.size(), 2);
    }

    void provinceColumns_data()
    {
        QTest::addColumn<QString>("addr1");
        QTest::addColumn<QString>("addr2");
        QTest::addColumn<QString>("expected1");
        QTest::addColumn<QString>("expected2");
        // 세종특별자치시 is shortened to 세종, and an empty district takes the province's name.
        QTest::newRow("sejong without district") << QStringLiteral("세종특별자치시") << QString()
                                                 << QStringLiteral("세종") << QStringLiteral("세종");
        QTest::newRow("sejong with district") << QStringLiteral("세종특별자치시") << QStringLiteral("조치원읍")
                                              << QStringLiteral("세종") << QStringLiteral("조치원읍");
        // 제주 is shortened too, but its empty district stays empty: the filling-in is for 세종 only.
        QTest::newRow("jeju") << QStringLiteral("제주특별자치도") << QString() << QStringLiteral("제주") << QString();
        QTest::newRow("seoul") << QStringLiteral("서울특별시") << QStringLiteral("강남구")
                               << QStringLiteral("서울특별시") << QStringLiteral("강남구");
    }
    void provinceColumns()
    {
        QFETCH(QString, addr1);
        QFETCH(QString, addr2);
        QFETCH(QString, expected1);
        QFETCH(QString, expected2);
        // The place is in group 0, so it is kept although the reply has no group rows.
        reply({page({}, {placeRow("0", "1", QStringLiteral("정부청사"), QStringLiteral("어진동"), kStore1, addr1, addr2)})});
        proc_St_Favarity3(kStore1, false);
        const TMSG_ADDR &a = gStList.at(0).ST_MSG_ADDR2.at(0);
        QCOMPARE(a.ADDR_1, expected1);
        QCOMPARE(a.ADDR_2, expected2);
    }

    // An accepted reply without rows still marks the store loaded.
    void emptyReplyMarksLoaded()
    {
        reply({page({}, {})});
        proc_St_Favarity3(kStore1, false);
        // Without rows there is no number to take over, so 1 is set; a 0 would make the next call
        // ask the server again.
        QCOMPARE(gStList.at(0).KEYWORD_ADDR_NO, 1);
        proc_St_Favarity3(kStore1, false);
        QCOMPARE(sent().size(), 1);
    }

    void failedAndMalformedPages()
    {
        reply({page({groupRow("5", QStringLiteral("단골"))}, {}, {}, QString(), QStringLiteral("0"))});
        proc_St_Favarity3(kStore1, false);
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_07_V05 is Fail 0:bad")));
        // A refused reply leaves the counter at 0, so the store still counts as not loaded. The
        // one group left is group 0, made by the load itself.
        QCOMPARE(gStList.at(0).KEYWORD_ADDR_NO, 0);
        QCOMPARE(gStList.at(0).ST_MSG_ADDR.size(), 1);

        // A short row ends the load with the exception line; earlier rows stay.
        reply({page({groupRow("5", QStringLiteral("단골")), {kStore1, "6"}})});
        // Passing false is enough to request again, since the refused load left the counter at 0.
        proc_St_Favarity3(kStore1, false);
        QVERIFY(dailyLog().contains(QStringLiteral("CS00_07_V05 Exception Err ")));
        // The row for group 6 has two of five columns and breaks off the load. Group 5 before it
        // stays, and group 0 is there once despite the two loads.
        QCOMPARE(gStList.at(0).SL_GRP_KEYNO, (QStringList{QStringLiteral("0"), QStringLiteral("5")}));
    }

    // All stores at once: a store whose groups go on over a page boundary
    // keeps the groups of the earlier page.
    void allStoresAcrossPages()
    {
        // These values fill the request's six fields in the order type, HD, BR, ST, MULTI_TYPE,
        // sync time; the empty ones still take their place.
        gUserInfo.USER_TYPE_CD = "5000";
        gUserInfo.HD = "H0001";
        gUserInfo.BR = "B000001";
        gUserInfo.ST = "";
        gUserInfo.MULTI_TYPE = "1";
        gUserInfo.ST_MSG_SYNC_DT = "";
        reply({page({groupRow("1", QStringLiteral("회사"), "1"), groupRow("2", QStringLiteral("학교"), "2")},
                    {placeRow("1", "10", QStringLiteral("본사"), QStringLiteral("역삼동"))}),
               page({groupRow("3", QStringLiteral("병원"), "3"), groupRow("7", QStringLiteral("단골"), "1", kStore2),
                     groupRow("8", QStringLiteral("없음"), "1", QStringLiteral("S999999"))},
                    {placeRow("2", "11", QStringLiteral("초등학교"), QStringLiteral("대치동")),
                     placeRow("3", "12", QStringLiteral("병원"), QStringLiteral("대치동")),
                     placeRow("7", "13", QStringLiteral("치킨집"), QStringLiteral("서초동"), kStore2),
                     placeRow("0", "14", QStringLiteral("어딘가"), QStringLiteral("논현동"), QStringLiteral("S999999"))})});
        proc_St_Favarity2();
        QCOMPARE(sent(), QStringList{joined({"5000", "H0001", "B000001", "", "1", ""})});
        const TST_LIST &a = gStList.at(0);
        // Groups 1 and 2 come from the first page, 3 from the second, behind the one group 0.
        QCOMPARE(a.SL_GRP_KEYNO, (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(a.ST_MSG_ADDR.size(), 4);
        // Position 2 is group 2, announced on the first page, while its place comes on the second:
        // groups must stay known across pages.
        QCOMPARE(texts(a.ST_MSG_ADDR.at(2).MSG_LIST), QStringList{QStringLiteral("초등학교")});
        QCOMPARE(texts(a.ST_MSG_ADDR2),
                 (QStringList{QStringLiteral("본사"), QStringLiteral("초등학교"), QStringLiteral("병원")}));
        // Sorted by name and without repeats: 대치동 arrives later and twice, yet stands first and
        // once.
        QCOMPARE(a.SL_MSG_DONG, (QStringList{QStringLiteral("대치동"), QStringLiteral("역삼동")}));
        // The rows of S999999 match no loaded store. They are dropped, the one in group 0
        // included, and don't slip into store 2, which came just before.
        const TST_LIST &b = gStList.at(1);
        QCOMPARE(b.SL_GRP_KEYNO, (QStringList{"0", "7"}));
        QCOMPARE(texts(b.ST_MSG_ADDR2), QStringList{QStringLiteral("치킨집")});
        // The counters belong to the single-store load.
        QCOMPARE(a.KEYWORD_ADDR_NO, 0);
    }

    // A store the all-stores reply leaves out loses its groups together with
    // their numbers, so no number points past its groups.
    void allStoresLoadKeepsNumbersWithGroups()
    {
        // The scripted rows name store 1, but the single-store load puts them into the store it
        // was asked for, so store 2 gets groups 0 and 5.
        proc_St_Favarity3(kStore2, false);
        QCOMPARE(gStList.at(1).SL_GRP_KEYNO.size(), 2);
        reply({page({groupRow("1", QStringLiteral("회사"))}, {})});
        proc_St_Favarity2();
        const TST_LIST &b = gStList.at(1);
        // Store 2 is not in the new reply and is left with nothing, not even group 0; store 1,
        // which is, gets group 0 and its own.
        QVERIFY(b.ST_MSG_ADDR.isEmpty());
        QVERIFY(b.SL_GRP_KEYNO.isEmpty());
        QVERIFY(b.ST_MSG_ADDR2.isEmpty());
        QCOMPARE(gStList.at(0).SL_GRP_KEYNO, (QStringList{"0", "1"}));
    }
};

QORVORT_TEST(TestPlaceNames)
#include "tst_placenames.moc"
