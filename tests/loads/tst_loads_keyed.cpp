// Rows found by key: each store row takes its delivery types, each goods-group
// and telephone row finds its store, and the board's rider list finds its
// riders through the key lists' index. These lists are the ones where an index
// that fell out of step with its list would show: repeated codes, rows in
// another order than the stores, a reload with fewer stores, unknown stores.
#include <QTest>

#include "LoadFixtures.h"
#include "orders/ORDU.h"
#include "support/TestMain.h"

using namespace load_testing;

namespace {

// "S01:0001" -> {"S01", "0001"}
QStringList pair(const QString &text)
{
    return text.split(QLatin1Char(':'));
}

QString storeRow(const QString &code)
{
    QStringList f(37);
    f[0] = code;
    f[6] = QStringLiteral("1");
    return f.join(QStringLiteral("│"));
}

// Serves the delivery list, the stores, their goods groups and their
// telephone numbers, and loads them in the start-up's order.
void loadStores(LoadServer *server, const QStringList &stores, const QStringList &dvry, const QStringList &groups,
                const QStringList &tels)
{
    QJsonArray dvryRows, storeRows, groupRows, telRows;
    for (const QString &d : dvry)
        dvryRows << cols({pair(d).at(0), pair(d).at(1), "배송", "B1", "0", "0", "N", "0", "", "", ""});
    for (const QString &s : stores)
        storeRows << storeRow(s);
    for (const QString &g : groups)
        groupRows << cols({pair(g).at(0), pair(g).at(1), "그룹", "1", "1"});
    for (const QString &t : tels)
        telRows << fields(pair(t));
    server->reply("CS00_08_V01", {page(dvryRows)});
    server->reply("CS00_04_V02", {page(storeRows)});
    server->reply("CS00_05_V01", {page(groupRows)});
    server->reply("CS00_14_V01", {page(telRows)});
    proc_Load_DvryList();
    proc_Load_StList();
    proc_Load_GrpPrint();
    proc_Load_StTel();
}

// Per store position: its delivery types, or its goods groups, joined by ",".
QStringList perStore(const std::function<QStringList(const TST_LIST &)> &of)
{
    QStringList out;
    for (qsizetype i = 0; i < gslStCode.size(); ++i)
        out << of(gStList.at(i)).join(QLatin1Char(','));
    return out;
}

} // namespace

class TestKeyedLookups : public QObject
{
    Q_OBJECT
    LoadServerSlot m_server;

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void storesFoundByCode_data()
    {
        QTest::addColumn<QStringList>("before"); // stores of an earlier load, none for no earlier load
        QTest::addColumn<QStringList>("stores");
        QTest::addColumn<QStringList>("dvry");   // store:type, in delivery-list order
        QTest::addColumn<QStringList>("groups"); // store:group
        QTest::addColumn<QStringList>("tels");   // store:number
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("types");     // per store position
        QTest::addColumn<QStringList>("groupNos");  // per store position, after the all-goods group
        QTest::addColumn<QList<int>>("telIndex");   // ST_Idx per number

        // A repeated code: both entries take the code's delivery types; groups
        // and numbers go to the first.
        QTest::newRow("duplicate codes, first wins")
            << QStringList() << QStringList{"S1", "S2", "S1"} << QStringList{"S1:0001", "S2:0002", "S1:0003"}
            << QStringList{"S1:G1", "S2:G2", "S1:G3"} << QStringList{"S1:021", "S2:022"}
            << QStringList{"S1", "S2", "S1"} << QStringList{"0001,0003", "0002", "0001,0003"}
            << QStringList{"G1,G3", "G2", ""} << QList<int>{0, 1};
        // Rows that do not follow the store list's order, groups of one store
        // split by another's.
        QTest::newRow("rows in another order")
            << QStringList() << QStringList{"A", "B", "C"}
            << QStringList{"C:0003", "A:0001", "C:0004", "B:0002", "A:0005"}
            << QStringList{"C:G1", "A:G2", "C:G3", "B:G4"} << QStringList{"C:031", "A:011", "B:021", "C:032"}
            << QStringList{"A", "B", "C"} << QStringList{"0001,0005", "0002", "0003,0004"}
            << QStringList{"G2", "G4", "G1,G3"} << QList<int>{2, 0, 1, 2};
        // A reload with fewer stores: a removed code is found nowhere, a kept
        // one at its new position.
        QTest::newRow("reload with fewer stores")
            << QStringList{"A", "B", "C", "D"} << QStringList{"D", "B"} << QStringList{"A:0001", "B:0002", "D:0004"}
            << QStringList{"A:G1", "B:G2", "D:G4", "C:G3"} << QStringList{"A:011", "B:021", "C:031", "D:041"}
            << QStringList{"D", "B"} << QStringList{"0004", "0002"} << QStringList{"G4", "G2"}
            << QList<int>{-1, 1, -1, 0};
        // Rows of a store the user does not have: the number stays with
        // ST_Idx -1, the group and the delivery type are dropped.
        QTest::newRow("unknown store")
            << QStringList() << QStringList{"S1"} << QStringList{"X9:0009", "S1:0001"}
            << QStringList{"X9:G9", "S1:G1"} << QStringList{"X9:099", "S1:011"} << QStringList{"S1"}
            << QStringList{"0001"} << QStringList{"G1"} << QList<int>{-1, 0};
    }

    void storesFoundByCode()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, stores);
        QFETCH(QStringList, dvry);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, tels);
        if (!before.isEmpty())
            loadStores(m_server.operator->(), before, dvry, groups, tels);
        loadStores(m_server.operator->(), stores, dvry, groups, tels);

        QTEST(gslStCode.list(), "codes");
        QTEST(perStore([](const TST_LIST &s) {
                  QStringList t;
                  for (const TDVRY_LIST &d : s.DVRY_OUT_LIST)
                      t << d.DVRY_TYPE_CD;
                  return t;
              }),
              "types");
        QTEST(perStore([](const TST_LIST &s) { return s.SL_GROUP_NO; }), "groupNos");
        QList<int> telIndex;
        for (const TST_TEL_LIST &t : std::as_const(gStTelList))
            telIndex << t.ST_Idx;
        QTEST(telIndex, "telIndex");
        // A code that is gone is not found; every kept one where the list has it.
        for (const QString &code : before)
            QCOMPARE(gslStCode.indexOf(code), gslStCode.list().indexOf(code));
    }

    // The board's rider list keeps each rider once, across pages and loads,
    // and after the screen has emptied the riders it read.
    void boardRidersOnce()
    {
        TFRM_ORD board;
        gWorkFeed.reset();
        gUserInfo.HD = QStringLiteral("H0001");
        // As the rider-centred screen leaves the board once it exists.
        board.FB_WK_CONTROL_RESET = false;
        board.FSELECT_WK_CONTROL_HD_CODE = QStringLiteral("H0001");
        board.FSELECT_WK_CONTROL_BR_CODE = QStringLiteral("B000001");
        auto rider = [](const QString &code) {
            return cols({code, "H0001", "B000001", "S1", "0001", "1", "0", "0", "", "37.5", "127.0", "기사"});
        };
        m_server->reply("CSDVRY", {page({rider("W1"), rider("W2")}), page({rider("W1"), rider("W3")})});
        board.proc_Dvry_List();
        QCOMPARE(gslWkCode.list(), (QStringList{"W1", "W2", "W3"}));
        QCOMPARE(gslWkReadInfo.list(), (QStringList{"W1", "W2", "W3"}));

        gslWkReadInfo.clear();
        m_server->reply("CSDVRY", {page({rider("W3"), rider("W4"), rider("W3")})});
        board.proc_Dvry_List();
        QCOMPARE(gslWkCode.list(), (QStringList{"W1", "W2", "W3", "W4"}));
        QCOMPARE(gslWkReadInfo.list(), (QStringList{"W3", "W4"}));
        QCOMPARE(gslWkCode.indexOf("W4"), qsizetype(3));
        QCOMPARE(gslWkReadInfo.indexOf("W1"), qsizetype(-1));
    }
};

QORVORT_TEST(TestKeyedLookups)
#include "tst_loads_keyed.moc"
