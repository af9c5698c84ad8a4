/*
 * Checks how goods replies are loaded into the global store table and how goods, additional goods,
 * prices and discount hours are read back from it. The row builders make numbered columns, page()
 * turns them into reply text, and parsedPages() turns that text into the input of
 * proc_LoadGoodsRowsMain or proc_LoadGoodsRows. The loaders write to gStList, gGrpPrint and the
 * daily log, and the tests compare those globals afterwards. Because that state is shared, each
 * test class rebuilds it in init() before a test runs and releases the fixed clock in cleanup().
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "foundation/Clock.h"
#include "foundation/uGoods.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/TestMain.h"

namespace {

// The code is seven characters long, the length to which ST_CODE cuts a longer code in
// goodsOfUnknownStoreCarriesOnlyKeys.
const QString kStore = QStringLiteral("S000001");
const QString kStore2 = QStringLiteral("S000002");

// Store kStore (and kStore2) as the store and print-group loads leave them:
// element 0 the all-goods group, then groups "G1" (a print group) and "G2".
void loadStores()
{
    for (const QString &code : {kStore, kStore2}) {
        TST_LIST st;
        st.ST_CODE = code;
        // Three groups stand against two keys in SL_GROUP_NO, because the all-goods group has no
        // key. Key position 0 ("G1") therefore belongs to group element 1.
        st.GOODS_GRP_LST.resize(3);
        st.GOODS_GRP_LST[0].GRP_NO = "0";
        st.GOODS_GRP_LST[1].GRP_NO = "G1";
        st.GOODS_GRP_LST[2].GRP_NO = "G2";
        st.SL_GROUP_NO = {QStringLiteral("G1"), QStringLiteral("G2")};
        gStList.append(st);
        // A store's code must stand at the same position here as the store has in gStList. A store
        // appended to gStList alone is not found by lookups, as storeOutsideTheKeyListIsNotLoaded
        // shows.
        gslStCode.append(code);
    }
    TGrpPrint p;
    // Only "G1" becomes a print group, so rows of "G2" or of an unknown group must leave gGrpPrint
    // unchanged.
    p.sCode = "G1";
    gGrpPrint.append(p);
}

TST_LIST &store(int i = 0)
{
    // The reference points into gStList, so take it again after a store has been appended, since
    // the list may move its elements.
    return gStList[i];
}

// A goods row: column n holds "c<n>" unless given.
QStringList goodsFields(const QString &no, const QString &name = QStringLiteral("김치"),
                        const QString &status = QStringLiteral("1"), const QString &st = kStore)
{
    QStringList f;
    // A full goods row has columns 0 to 37. As each value names its own column, a field that holds
    // "c15" proves which column it was read from.
    for (int i = 0; i < 38; ++i)
        f << QStringLiteral("c%1").arg(i);
    f[0] = st;
    f[1] = no;
    f[2] = name;
    f[3] = status;
    return f;
}

QStringList groupFields(const QString &grp, const QString &no, const QString &status = QStringLiteral("1"),
                        const QString &st = kStore)
{
    QStringList f;
    // A group row is one column longer than a goods row: the group number sits at column 1 and
    // pushes the goods columns up by one. The order price, column 10 of a goods row, is thus
    // column 11 here.
    for (int i = 0; i < 39; ++i)
        f << QStringLiteral("g%1").arg(i);
    f[0] = st;
    f[1] = grp;
    f[2] = no;
    f[3] = QStringLiteral("그룹상품");
    f[4] = status;
    return f;
}

QStringList optionFields(const QString &no, const QString &opNo, const QString &kind,
                         const QString &status = QStringLiteral("1"), const QString &st = kStore)
{
    // The order is store, goods number, option number, status, kind, name, price, one further
    // column, then the two goods codes. The kind at column 4 decides which option list of the
    // goods item receives the row.
    return {st, no, opNo, status, kind, QStringLiteral("옵션 ") + opNo, QStringLiteral("500"),
            QStringLiteral("1"), QStringLiteral("FR"), QStringLiteral("POS")};
}

using Rows = QList<QStringList>;

using channel_testing::parsedPages;

QString page(const Rows &r1, const Rows &r2 = {}, const Rows &r3 = {}, const QString &val = QString(),
             bool columnObjects = false, const QString &code = QStringLiteral("1"))
{
    // The two replies carry the same rows in different shapes: proc_LoadGoodsRowsMain is given
    // field-text rows and proc_LoadGoodsRows column-object rows. r1 holds goods, r2 group copies
    // and r3 options.
    const auto rows = columnObjects ? channel_testing::columnObjectRows : channel_testing::fieldTextRows;
    const QJsonObject o = channel_testing::replyPage(code, val, rows(r1), rows(r2), rows(r3));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString detailPage(const Rows &r1, const Rows &r2 = {}, const Rows &r3 = {}, const QString &val = QString())
{
    // The code stays at its default "1", which the loaders accept as success. A failed detail page
    // has to be built with page() directly, as noPageAndFailedPage does.
    return page(r1, r2, r3, val, true);
}

// Two stores with their groups, a fixed clock and an empty daily log.
void startWithStores()
{
    // Clearing must come first because loadStores() appends. Otherwise the stores of the previous
    // test would stay at positions 0 and 1 and store() would return them.
    proc_ClearGlobals();
    loadStores();
    // Noon on 15 May 2024 lies inside the May discount period that priceByMode uses, so its result
    // does not depend on the day the test runs.
    Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
    channel_testing::clearDailyLog();
}

// After every load the position of a goods number in SL_GOODS_NO is the
// index of its item in GOODS_LIST.
void verifyKeysMatch(const TST_LIST &st)
{
    // The sizes are compared first so that at(p) stays in range in the loop. A failing QCOMPARE
    // returns only from this helper; the test is marked as failed, but the calling function goes
    // on.
    QCOMPARE(st.GOODS_LIST.size(), st.SL_GOODS_NO.size());
    for (int p = 0; p < st.SL_GOODS_NO.size(); ++p)
        QCOMPARE(st.GOODS_LIST.at(p).ST_GOODS_NO.str(), st.SL_GOODS_NO.at(p));
}

} // namespace

// ---- lookups and prices ------------------------------------------------------------

class TestGoodsLookup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and also before each data row, so rows of a
    // data-driven test do not see each other's changes.
    void init() { startWithStores(); }
    // Qt Test runs this after a failed test too, so a fixed time cannot leak into the next one.
    void cleanup() { Clock::reset(); }

    // The index answers as the plain search does: first position, letter
    // case ignored, also for keys appended after it was built.
    void keyIndexAgreesWithTheSearch_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<QString>("key");
        QTest::newRow("exact") << QStringList{"A1", "B2"} << QStringList() << "B2";
        QTest::newRow("other case") << QStringList{"A1", "b2"} << QStringList() << "B2";
        // The key "X" equals the second entry exactly, yet the answer has to be position 0,
        // because "x" already matches when case is ignored.
        QTest::newRow("first of two cases") << QStringList{"x", "X"} << QStringList() << "X";
        // Letters outside ASCII must fold as well: "ä" has to find "Ä" at position 1, not the
        // exact match at position 2.
        QTest::newRow("hangul and umlaut") << QStringList{"가", "Ä", "ä"} << QStringList() << "ä";
        QTest::newRow("absent") << QStringList{"A1"} << QStringList() << "A2";
        QTest::newRow("empty list") << QStringList() << QStringList() << "A";
        QTest::newRow("appended later") << QStringList{"A"} << QStringList{"b", "B"} << "B";
        QTest::newRow("appended repeat keeps first") << QStringList{"a"} << QStringList{"A"} << "A";
    }
    void keyIndexAgreesWithTheSearch()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, appended);
        QFETCH(QString, key);
        // The index is built before the later keys are added, so the appended rows test appended()
        // and not the constructor.
        GoodsKeyIndex index(keys);
        for (const QString &k : std::as_const(appended)) {
            keys << k;
            // The key is already in the list at this point, so its position is size() - 1. For "A"
            // with "b" and "B" appended, the calls pass positions 1 and 2, and a search for "B"
            // must still give 1.
            index.appended(k, keys.size() - 1);
        }
        // The plain search over the same list supplies the expected value, so this shows that both
        // agree, including on the result for an absent key.
        QCOMPARE(index.indexOf(key), func_GoodsKeyIndex(keys, key));
        // Repeated keys count towards the size even though a lookup never returns them: "a"
        // followed by "A" gives 2.
        QCOMPARE(index.size(), keys.size());
    }

    void goodsOfUnknownStoreCarriesOnlyKeys()
    {
        TGOODS_LIST g;
        // A value left over from an earlier use of the variable has to be gone after the lookup,
        // or a caller would show old goods data for an unknown number.
        g.GOODS_NAME = QStringLiteral("stale");
        func_GetGoods(QStringLiteral("S999999999"), QStringLiteral("1234567890123456789"), g);
        // The keys asked for are copied into the result and cut to the field lengths: ten
        // characters become seven here, and the nineteen of the goods number become fifteen.
        QCOMPARE(g.ST_CODE.str(), QStringLiteral("S999999"));
        QCOMPARE(g.ST_GOODS_NO.str(), QStringLiteral("123456789012345"));
        QVERIFY(g.GOODS_NAME.isEmpty());
        QVERIFY(g.ORD_PRICE.isEmpty());
        QVERIFY(g.SELL_PRICE.isEmpty());
    }

    void firstOfTwoSameNumbersWins()
    {
        TGOODS_LIST a, b;
        a.ST_GOODS_NO = "7";
        a.ORD_PRICE = "1000";
        b.ST_GOODS_NO = "7";
        b.ORD_PRICE = "2000";
        // The item list and the key list are filled together because the loaders keep them
        // parallel. The duplicate is written by hand, since a load updates the existing entry
        // instead of adding a second one.
        store(1).GOODS_LIST = {a, b};
        store(1).SL_GOODS_NO = {QStringLiteral("7"), QStringLiteral("7")};
        TGOODS_LIST g;
        func_GetGoods(kStore2, QStringLiteral("7"), g);
        QCOMPARE(g.ORD_PRICE.str(), QStringLiteral("1000"));
        // The other store has no such goods.
        func_GetGoods(kStore, QStringLiteral("7"), g);
        // g still held the price "1000" from the lookup before, so an empty price proves that a
        // miss clears the result.
        QVERIFY(g.ORD_PRICE.isEmpty());
    }

    void storeOutsideTheKeyListIsNotLoaded()
    {
        // The store table may be longer than its key list; such entries are not stores.
        TST_LIST extra;
        extra.ST_CODE = "S000003";
        TGOODS_LIST a;
        a.ST_GOODS_NO = "1";
        a.ORD_PRICE = "1000";
        extra.GOODS_LIST = {a};
        extra.SL_GOODS_NO = {QStringLiteral("1")};
        // gslStCode is deliberately not extended, so this store has goods and a price but no entry
        // in the key list.
        gStList.append(extra);
        TGOODS_LIST g;
        func_GetGoods(QStringLiteral("S000003"), QStringLiteral("1"), g);
        QVERIFY(g.ORD_PRICE.isEmpty());
    }

    void addGoods()
    {
        TGOODS_LIST g;
        TGOOD_OP a1, a2;
        a1.ST_GOODS_OP_NO = "11";
        a1.OPTION_PRICE = "300";
        a2.ST_GOODS_OP_NO = "12";
        a2.OPTION_PRICE = "400";
        // Only ADD is filled and SL_ADD stays empty, so the lookup has to find the item by the
        // number stored in the item itself.
        g.ADD = {a1, a2};
        TGOOD_OP op;
        func_GetAddGoods(g, QStringLiteral("12"), op);
        QCOMPARE(op.OPTION_PRICE.str(), QStringLiteral("400"));
        // op is reused from the hit before. A miss keeps the number asked for but must not keep
        // the price "400".
        func_GetAddGoods(g, QStringLiteral("13"), op);
        QCOMPARE(op.ST_GOODS_OP_NO.str(), QStringLiteral("13"));
        QVERIFY(op.OPTION_PRICE.isEmpty());
    }

    void priceByMode()
    {
        TGOODS_LIST g;
        g.ORD_PRICE = "9000";
        g.ORD_DN_PRICE = "8000";
        g.SELL_PRICE = "9500";
        g.SELL_DN_PRICE = "8500";
        // The period is two dates of eight digits, from and to, and the hours below are two times
        // of four digits, from and to.
        g.ORD_DN_PERIOD = "2024050120240531";
        g.ORD_DN_TIME = "00002359";
        // This makes sure that the discount window is open. Without it, the full prices below
        // could simply mean that no discount applied at this time.
        QVERIFY(func_IsOrdDiscountTime(g));
        QString price;
        // Mode 0 gives the order price, 9000, and modes 1 and 2 give the selling price, 9500. The
        // discount prices 8000 and 8500 are not returned even though the window is open.
        func_GoodsPrice(0, g, price);
        QCOMPARE(price, QStringLiteral("9000"));
        func_GoodsPrice(1, g, price);
        QCOMPARE(price, QStringLiteral("9500"));
        func_GoodsPrice(2, g, price);
        QCOMPARE(price, QStringLiteral("9500"));
    }

    void discountWindow_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("inside");
        const QString may = QStringLiteral("2024050120240531");
        // The arguments are day, hour, minute and then month, so t(1, 12, 0, 6) is noon on 1 June
        // and not a day in May.
        const auto t = [](int d, int h, int m, int month = 5) { return QDateTime(QDate(2024, month, d), QTime(h, m)); };
        // Both ends of the hours belong to the window, to the minute: 11:00 and 14:00 are inside,
        // 10:59 and 14:01 are outside.
        QTest::newRow("11:00 opens") << may << "11001400" << t(15, 11, 0) << true;
        QTest::newRow("14:00 still inside") << may << "11001400" << t(15, 14, 0) << true;
        QTest::newRow("14:01 closed") << may << "11001400" << t(15, 14, 1) << false;
        QTest::newRow("10:59 not yet") << may << "11001400" << t(15, 10, 59) << false;
        QTest::newRow("last day of the period") << may << "11001400" << t(31, 12, 0) << true;
        QTest::newRow("first of the next month") << may << "11001400" << t(1, 12, 0, 6) << false;
        // When the start is later than the end, the window runs over midnight. 2200 to 0200 takes
        // in 23:30 and 01:30 but leaves out noon.
        QTest::newRow("over midnight, 23:30") << may << "22000200" << t(15, 23, 30) << true;
        QTest::newRow("over midnight, 01:30") << may << "22000200" << t(16, 1, 30) << true;
        QTest::newRow("over midnight, 12:00") << may << "22000200" << t(15, 12, 0) << false;
        QTest::newRow("over midnight, 02:00 end inside") << may << "22000200" << t(16, 2, 0) << true;
        // The period is compared with a business day that begins after midnight. At 03:00 on 1
        // June the day still counts as 31 May and is inside the period; by 05:00 it is 1 June and
        // outside.
        QTest::newRow("03:00 on the 1st is still the 31st") << may << "00002359" << t(1, 3, 0, 6) << true;
        QTest::newRow("05:00 on the 1st is the 1st") << may << "00002359" << t(1, 5, 0, 6) << false;
        // Missing hours mean no discount, not a discount for the whole day. In the same way, a
        // period without an end date is not read as open-ended.
        QTest::newRow("no hours") << may << "" << t(15, 12, 0) << false;
        QTest::newRow("only a from-date") << "20240501" << "00002359" << t(15, 12, 0) << false;
    }
    void discountWindow()
    {
        QFETCH(QString, period);
        QFETCH(QString, hours);
        QFETCH(QDateTime, now);
        QFETCH(bool, inside);
        // This replaces the time set in init(). It has to come before the check because
        // func_IsOrdDiscountTime takes no time argument.
        Clock::setFixed(now);
        TGOODS_LIST g;
        g.ORD_DN_PERIOD = period;
        g.ORD_DN_TIME = hours;
        QCOMPARE(func_IsOrdDiscountTime(g), inside);
    }
};

// ---- store-goods reply (field-text rows) ---------------------------------------------

class TestGoodsParse : public QObject
{
    Q_OBJECT
private slots:
    void init() { startWithStores(); }
    void cleanup() { Clock::reset(); }

    void noPage()
    {
        // An empty page list is reported with a single log line, and the goods of the store are
        // left as they were.
        proc_LoadGoodsRowsMain(parsedPages({}), 0);
        QCOMPARE(channel_testing::dailyLogLines(), QStringList{QStringLiteral(" ERR[NO RESULT]")});
        QVERIFY(store().GOODS_LIST.isEmpty());
    }

    void columnsLandInTheirFields()
    {
        // The carriage return and the line feed are each replaced by one space, which is why two
        // spaces are expected in the name below.
        QStringList f = goodsFields(QStringLiteral("100"), QStringLiteral("김치\r\n찌개"));
        // The stamp is passed with a blank on both sides to show that it is trimmed before it is
        // stored.
        proc_LoadGoodsRowsMain(parsedPages({page({f}, {}, {}, QStringLiteral(" 20240515120000 "))}), 0);
        const TGOODS_LIST &g = store().GOODS_LIST.at(0);
        QCOMPARE(g.ST_CODE.str(), kStore);
        QCOMPARE(g.GOODS_NAME, QStringLiteral("김치  찌개"));
        // The field keeps the first consonant of the first syllable of the name: 김 gives ㄱ.
        QCOMPARE(g.GOODS_NAM.str(), QStringLiteral("ㄱ"));
        QCOMPARE(g.ORD_PRICE.str(), QStringLiteral("c10"));
        QCOMPARE(g.SELL_PRICE.str(), QStringLiteral("c15"));
        QCOMPARE(g.OPTION_2_CNT.str(), QStringLiteral("c26"));
        QCOMPARE(g.ADD_GOODS_CNT.str(), QStringLiteral("c27"));
        QCOMPARE(g.FR_GOODS_CODE.str(), QStringLiteral("c28"));
        QCOMPARE(g.POS_GOODS_CODE.str(), QStringLiteral("c29"));
        QCOMPARE(g.OPTION_3_CNT.str(), QStringLiteral("c30"));
        QCOMPARE(g.OPTION_4_CNT.str(), QStringLiteral("c31"));
        QCOMPARE(g.IMG_MAIN_MOD_DATE.str(), QStringLiteral("c32"));
        QCOMPARE(g.GOODS_MEMO, QStringLiteral("c33"));
        QCOMPARE(g.ADULT_YN.str(), QStringLiteral("c"));  // str[1]
        // The store's own goods item carries no group number; only the copies made from group rows
        // have one.
        QVERIFY(g.GRP_NO.isEmpty());
        QCOMPARE(store().GOODS_SYNC_DT.str(), QStringLiteral("20240515120000"));
        QVERIFY(channel_testing::dailyLogLines().isEmpty());
    }

    void blankNameHasNoInitial()
    {
        // The line feed turns into a space, so nothing but blanks remains and there is no first
        // letter to derive.
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields(QStringLiteral("1"), QStringLiteral(" \n "))})}), 0);
        QVERIFY(store().GOODS_LIST.at(0).GOODS_NAM.isEmpty());
    }

    void sameNumberTwiceUpdatesInPlace()
    {
        QStringList a = goodsFields(QStringLiteral("A"));
        QStringList b = goodsFields(QStringLiteral("B"));
        QStringList a2 = goodsFields(QStringLiteral("a"), QStringLiteral("새이름")); // keys ignore letter case
        // The changed price shows that the repeat rewrites the item at position 0. The key keeps
        // its first spelling "A", although the later row says "a".
        a2[10] = QStringLiteral("7000");
        proc_LoadGoodsRowsMain(parsedPages({page({a, b}), page({a2})}), 0);
        QCOMPARE(store().SL_GOODS_NO, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(store().GOODS_LIST.at(0).GOODS_NAME, QStringLiteral("새이름"));
        QCOMPARE(store().GOODS_LIST.at(0).ORD_PRICE.str(), QStringLiteral("7000"));
        // A later load of the same goods replaces, never adds.
        proc_LoadGoodsRowsMain(parsedPages({page({b, a})}), 0);
        // Loading the same two goods in reverse order must find both keys again; a failed match
        // would make the list grow to three or four.
        QCOMPARE(store().GOODS_LIST.size(), 2);
        verifyKeysMatch(store());
    }

    void deletionKeepsThePosition()
    {
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A"), goodsFields("B"), goodsFields("C")})}), 0);
        // The deletion row carries another name and another price on purpose. If the loader copied
        // the whole row, the checks on the old name and price below would fail.
        QStringList del = goodsFields(QStringLiteral("B"), QStringLiteral("other"), QStringLiteral("0"));
        del[10] = QStringLiteral("1");
        proc_LoadGoodsRowsMain(parsedPages({page({del, goodsFields("D", "새것", "0")})}), 0);
        const TST_LIST &st = store();
        // Deleted goods are marked and not removed, because taking "B" out would shift "C" and
        // break the match between key position and item index.
        QCOMPARE(st.SL_GOODS_NO, (QStringList{"A", "B", "C", "D"}));
        const TGOODS_LIST &b = st.GOODS_LIST.at(1);
        QCOMPARE(b.DATA_STATUS.str(), QStringLiteral("0"));
        // For goods already loaded, a deletion empties the store code and sets the status, while
        // the other checked fields keep their old values.
        QVERIFY(b.ST_CODE.isEmpty());
        QCOMPARE(b.GOODS_NAME, QStringLiteral("김치"));
        QCOMPARE(b.ORD_PRICE.str(), QStringLiteral("c10"));
        // A new number marked deleted is added like any other row.
        QCOMPARE(st.GOODS_LIST.at(3).DATA_STATUS.str(), QStringLiteral("0"));
        QCOMPARE(st.GOODS_LIST.at(3).GOODS_NAME, QStringLiteral("새것"));
        QCOMPARE(st.GOODS_LIST.at(3).ST_CODE.str(), kStore);
        verifyKeysMatch(st);
        // Lookups still find the marked item by its number.
        TGOODS_LIST g;
        func_GetGoods(kStore, QStringLiteral("B"), g);
        QCOMPARE(g.DATA_STATUS.str(), QStringLiteral("0"));
    }

    void groupRowsFillTheirGroup()
    {
        QStringList g1 = groupFields(QStringLiteral("G1"), QStringLiteral("A"));
        QStringList g2 = groupFields(QStringLiteral("G2"), QStringLiteral("A"));
        QStringList unknown = groupFields(QStringLiteral("G9"), QStringLiteral("B"));
        QStringList g1del = groupFields(QStringLiteral("G1"), QStringLiteral("A"), QStringLiteral("0"));
        // The first page names "G1" twice and the second deletes it, so group "G1" sees three rows
        // for goods "A" but must end with one item.
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A")}, {g1, g2, unknown, g1}), page({}, {g1del})}), 0);
        const TST_LIST &st = store();
        QCOMPARE(st.GOODS_GRP_LST.size(), 3);
        const TST_GOODS_GROUP_LIST &grp1 = st.GOODS_GRP_LST.at(1);
        QCOMPARE(grp1.GOODS.size(), 1);
        QCOMPARE(grp1.SL_GOODS.size(), 1);
        QCOMPARE(grp1.GOODS.at(0).GRP_NO.str(), QStringLiteral("G1"));
        QCOMPARE(grp1.GOODS.at(0).ST_GOODS_NO.str(), QStringLiteral("A"));
        QCOMPARE(grp1.GOODS.at(0).GOODS_NAME, QStringLiteral("그룹상품"));
        // Column 11 is the order price here because of the extra group column; the counts and the
        // barcode are read from their shifted columns in the same way.
        QCOMPARE(grp1.GOODS.at(0).ORD_PRICE.str(), QStringLiteral("g11"));
        QCOMPARE(grp1.GOODS.at(0).ADD_GOODS_CNT.str(), QStringLiteral("g28"));
        QCOMPARE(grp1.GOODS.at(0).OPTION_4_CNT.str(), QStringLiteral("g32"));
        QCOMPARE(grp1.GOODS.at(0).BARCODE.str(), QStringLiteral("g37"));
        // The deletion of the second page marks the copy in place.
        QCOMPARE(grp1.GOODS.at(0).DATA_STATUS.str(), QStringLiteral("0"));
        QVERIFY(grp1.GOODS.at(0).ST_CODE.isEmpty());
        QCOMPARE(st.GOODS_GRP_LST.at(2).GOODS.size(), 1);
        // An unknown group number lands in the all-goods group.
        QCOMPARE(st.GOODS_GRP_LST.at(0).GOODS.size(), 1);
        // The copy keeps the group number from its row, so it can still be told that it did not
        // belong to the all-goods group.
        QCOMPARE(st.GOODS_GRP_LST.at(0).GOODS.at(0).GRP_NO.str(), QStringLiteral("G9"));
        // The print group gets the goods number for every row, deleted ones too.
        QCOMPARE(gGrpPrint.at(0).slGoods, (QStringList{"A", "A", "A"}));
        // The store's own goods item is untouched by the group rows.
        QCOMPARE(st.GOODS_LIST.at(0).DATA_STATUS.str(), QStringLiteral("1"));
    }

    // Rows of several groups interleaved, many goods each (the key lists
    // grow and move while the store is read), numbers repeated in another
    // letter case: each group keeps one entry per number, in first-seen
    // order, and a repeat updates the entry in place.
    void interleavedGroupsKeepTheirEntries()
    {
        Rows goods, groups;
        QStringList expected;
        for (int i = 0; i < 300; ++i) {
            // The number is padded to three digits, g000 to g299, and its lower-case letter gives
            // the upper-case repeats below something to differ in.
            const QString no = QStringLiteral("g%1").arg(i, 3, 10, QLatin1Char('0'));
            expected << no;
            goods << goodsFields(no);
            // Rows of "G9" go to the all-goods group because that number is unknown, so all three
            // group elements receive 300 goods each.
            groups << groupFields(QStringLiteral("G1"), no) << groupFields(QStringLiteral("G2"), no)
                   << groupFields(QStringLiteral("G9"), no);
        }
        // Every seventh number comes again in upper case, in the goods rows and in the rows of
        // "G2" only. "G1" stays unchanged and serves as the comparison.
        for (int i = 0; i < 300; i += 7) {
            QStringList again = groupFields(QStringLiteral("G2"), expected.at(i).toUpper());
            again[11] = QStringLiteral("9900");
            groups << again;
            QStringList goodsAgain = goodsFields(expected.at(i).toUpper(), QStringLiteral("다시"));
            goods << goodsAgain;
        }
        proc_LoadGoodsRowsMain(parsedPages({page(goods, groups)}), 0);
        const TST_LIST &st = store();
        // The key list equals the lower-case numbers in their first order, so the upper-case
        // repeats neither added a key nor changed a spelling.
        QCOMPARE(st.SL_GOODS_NO, expected);
        QCOMPARE(st.GOODS_LIST.size(), 300);
        QCOMPARE(st.GOODS_LIST.at(7).GOODS_NAME, QStringLiteral("다시"));
        QCOMPARE(st.GOODS_LIST.at(8).GOODS_NAME, QStringLiteral("김치"));
        QStringList groupKeys;
        for (const QString &no : std::as_const(expected))
            groupKeys << QLatin1Char(' ') + no;
        for (int g = 0; g < 3; ++g) {
            QCOMPARE(st.GOODS_GRP_LST.at(g).SL_GOODS, groupKeys);
            QCOMPARE(st.GOODS_GRP_LST.at(g).GOODS.size(), 300);
        }
        // 14 is a multiple of 7, so this item was repeated in "G2" and has the new price, while
        // the same goods in "G1" still has the price from its first row.
        QCOMPARE(st.GOODS_GRP_LST.at(2).GOODS.at(14).ORD_PRICE.str(), QStringLiteral("9900"));
        QCOMPARE(st.GOODS_GRP_LST.at(1).GOODS.at(14).ORD_PRICE.str(), QStringLiteral("g11"));
    }

    void groupCopiesDoNotGrowOnReload()
    {
        const QString p = page({goodsFields("A")}, {groupFields("G1", "A"), groupFields("G1", "B")});
        proc_LoadGoodsRowsMain(parsedPages({p}), 0);
        proc_LoadGoodsRowsMain(parsedPages({p}), 0);
        // Goods "B" has a group row but no goods row, so the count of 2 also shows that a group
        // copy does not need a loaded goods item.
        QCOMPARE(store().GOODS_GRP_LST.at(1).GOODS.size(), 2);
    }

    void optionKinds()
    {
        // Kinds 1 to 4 go to OP1 to OP4 and kind 5 to the additional goods. The text "x" is
        // treated as kind 1, while 7 and 0 match no list and are dropped. The last row deletes
        // option 1 of "A" again.
        const Rows options = {
            optionFields("A", "1", "1"), optionFields("A", "2", "2"), optionFields("A", "3", "3"),
            optionFields("A", "4", "4"), optionFields("A", "5", "5"), optionFields("A", "6", "x"),
            optionFields("A", "7", "7"), optionFields("A", "8", "0"), optionFields("Z", "9", "1"),
            optionFields("B", "1", "5"), optionFields("A", "1", "1", "0"),
        };
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A"), goodsFields("B")}, {}, options)}), 0);
        const TGOODS_LIST &a = store().GOODS_LIST.at(0);
        // An option key is the goods number, a space and the option number. The deleted option
        // keeps its place in the list, as deleted goods do.
        QCOMPARE(a.SL_OP1, (QStringList{"A 1", "A 6"}));
        QCOMPARE(a.OP1.size(), 2);
        QCOMPARE(a.OP1.at(1).OPTION_TYPE.str(), QStringLiteral("x"));
        QCOMPARE(a.OP1.at(0).DATA_STATUS.str(), QStringLiteral("0")); // the last row deleted it
        QVERIFY(a.OP1.at(0).ST_CODE.isEmpty());
        QCOMPARE(a.SL_OP2, QStringList{"A 2"});
        QCOMPARE(a.SL_OP3, QStringList{"A 3"});
        QCOMPARE(a.SL_OP4, QStringList{"A 4"});
        QCOMPARE(a.SL_ADD, QStringList{"A 5"});
        QCOMPARE(a.ADD.at(0).OPTION_NAME, QStringLiteral("옵션 5"));
        QCOMPARE(a.ADD.at(0).OPTION_PRICE.str(), QStringLiteral("500"));
        QCOMPARE(a.ADD.at(0).POS_GOODS_CODE.str(), QStringLiteral("POS"));
        QCOMPARE(store().GOODS_LIST.at(1).SL_ADD, QStringList{"B 1"});
        QCOMPARE(store().GOODS_LIST.size(), 2); // "Z" is not loaded: ignored
    }

    void goodsRowEmptiesAdditionalGoods()
    {
        proc_LoadGoodsRowsMain(
            parsedPages({page({goodsFields("A")}, {}, {optionFields("A", "1", "1"), optionFields("A", "5", "5")})}), 0);
        // The second load brings the goods row without options. It empties the additional goods
        // but leaves OP1 alone, so a reply that repeats a goods row must also repeat its
        // additional goods.
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A")})}), 0);
        const TGOODS_LIST &a = store().GOODS_LIST.at(0);
        QVERIFY(a.ADD.isEmpty());
        QVERIFY(a.SL_ADD.isEmpty());
        QCOMPARE(a.OP1.size(), 1);
    }

    void shortRowStopsTheParse()
    {
        // Columns 0 to 19 remain, so the order price at column 10 can still be read before the
        // parse meets a missing column.
        QStringList shortRow = goodsFields("B").mid(0, 20);
        const QString first = page({goodsFields("A"), shortRow, goodsFields("C")});
        const QString second = page({goodsFields("D")});
        proc_LoadGoodsRowsMain(parsedPages({first, second}), 0);
        const QStringList log = channel_testing::dailyLogLines();
        QCOMPARE(log.size(), 2);
        // The numbers after the text are the page index and the row index, both counted from 0:
        // the short row is row 1 of page 0. The whole page text is logged in front of them.
        QCOMPARE(log.at(0), first + QStringLiteral(" Exception Err 0    1"));
        // The second line carries the text of the error. Its wording is left open here; it only
        // has to be present.
        QVERIFY(log.at(1).startsWith(QStringLiteral(" Exception Err ")));
        QVERIFY(log.at(1).size() > QStringLiteral(" Exception Err ").size());
        const TST_LIST &st = store();
        // "A" stays; "B" stays half-written with its key; "C" and "D" never came.
        QCOMPARE(st.SL_GOODS_NO, (QStringList{"A", "B"}));
        QCOMPARE(st.GOODS_LIST.at(1).ORD_PRICE.str(), QStringLiteral("c10"));
        QVERIFY(st.GOODS_LIST.at(1).SELL_LIMIT_DAY.isEmpty());
        verifyKeysMatch(st);
    }

    void malformedPages_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("logged"); // the first log line
        // A page that never parsed has no text to log.
        QTest::newRow("not JSON") << "{\"OUT_CODE\":" << " Exception Err 1    0";
        // The page is built by hand because page() writes all three row sets. This one has a goods
        // row but no OUT_ROW3.
        QJsonObject noRow3{{"OUT_CODE", "1"}, {"OUT_VAL", ""}, {"OUT_ROW1", QJsonArray{channel_testing::fieldTextRow(goodsFields("B"))}},
                           {"OUT_ROW2", QJsonArray()}};
        const QString missing = QString::fromUtf8(QJsonDocument(noRow3).toJson(QJsonDocument::Compact));
        QTest::newRow("missing row set") << missing << missing + " Exception Err 1    0";
        // Five columns leave the kind in place but cut off the name and what follows it.
        const QString shortOption = page({}, {}, {optionFields("A", "1", "1").mid(0, 5)});
        QTest::newRow("short option row") << shortOption << shortOption + " Exception Err 1    0";
    }
    void malformedPages()
    {
        QFETCH(QString, bad);
        QFETCH(QString, logged);
        // The bad page stands between two good ones, so its index is 1 in the logged text, and "C"
        // shows whether reading went on after it.
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A")}), bad, page({goodsFields("C")})}), 0);
        const QStringList log = channel_testing::dailyLogLines();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0), logged);
        QVERIFY(!store().SL_GOODS_NO.contains("C"));
        // Only the first key is compared, because the page with the missing row set also has goods
        // "B" and the test leaves open whether that one is stored.
        QCOMPARE(store().SL_GOODS_NO.first(), QStringLiteral("A"));
        verifyKeysMatch(store());
    }

    void failedPageStopsReading()
    {
        // A reply code other than "1" ends the load without an exception entry. What the pages
        // before it brought, goods and stamp, stays in the store.
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A")}, {}, {}, "20240101000000"),
                                page({goodsFields("B")}, {}, {}, "", false, "E01"), page({goodsFields("C")})}),
                               0);
        QCOMPARE(channel_testing::dailyLogLines(), QStringList{" is Fail E01:bad"});
        QCOMPARE(store().SL_GOODS_NO, QStringList{"A"});
        QCOMPARE(store().GOODS_SYNC_DT.str(), QStringLiteral("20240101000000"));
    }

    void stampOnlyFromTheFirstPage()
    {
        store().GOODS_SYNC_DT = "20200101000000";
        // The first page has a blank stamp, which must not erase the old one, and the stamp of the
        // second page must not take its place.
        proc_LoadGoodsRowsMain(
            parsedPages({page({goodsFields("A")}, {}, {}, "  "), page({}, {}, {}, "20240101000000")}), 0);
        QCOMPARE(store().GOODS_SYNC_DT.str(), QStringLiteral("20200101000000"));
    }

    void badStoreIndexIsLogged()
    {
        // Only stores 0 and 1 exist. Index 5 is reported with two log lines, as a parse error is,
        // and does not end the program.
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A")})}), 5);
        QCOMPARE(channel_testing::dailyLogLines().size(), 2);
        QVERIFY(store().GOODS_LIST.isEmpty());
    }
};

// ---- goods-detail reply (column-object rows) ---------------------------------------------

class TestGoodsDetailParse : public QObject
{
    Q_OBJECT
private slots:
    void init() { startWithStores(); }
    void cleanup() { Clock::reset(); }

    void rowsLandInTheirStores()
    {
        // Each row names its own store, so rows of both stores may be mixed. The unknown "S404" is
        // skipped, and "C" after it shows that reading continues.
        const Rows goods = {goodsFields("A"), goodsFields("B", "빵", "1", kStore2), goodsFields("X", "x", "1", "S404"),
                            goodsFields("C")};
        const Rows groups = {groupFields("G1", "A"), groupFields("G1", "B", "1", kStore2), groupFields("G2", "B", "1", kStore2)};
        const Rows options = {optionFields("A", "1", "5"), optionFields("B", "1", "2", "1", kStore2)};
        proc_LoadGoodsRows(parsedPages({detailPage(goods, groups, options)}), 0);
        QCOMPARE(store(0).SL_GOODS_NO, (QStringList{"A", "C"}));
        QCOMPARE(store(1).SL_GOODS_NO, QStringList{"B"});
        // A double consonant is kept as one letter: 빵 gives ㅃ, not ㅂ.
        QCOMPARE(store(1).GOODS_LIST.at(0).GOODS_NAM.str(), QStringLiteral("ㅃ"));
        QCOMPARE(store(0).GOODS_GRP_LST.at(1).SL_GOODS.size(), 1);
        QCOMPARE(store(1).GOODS_GRP_LST.at(1).SL_GOODS.size(), 1);
        QCOMPARE(store(1).GOODS_GRP_LST.at(2).SL_GOODS.size(), 1);
        QCOMPARE(store(0).GOODS_LIST.at(0).SL_ADD, QStringList{"A 1"});
        QCOMPARE(store(1).GOODS_LIST.at(0).SL_OP2, QStringList{"B 1"});
        // The print group belongs to no single store, so "G1" rows of both stores add to the same
        // list. The "G2" row adds nothing.
        QCOMPARE(gGrpPrint.at(0).slGoods, (QStringList{"A", "B"}));
        verifyKeysMatch(store(0));
        verifyKeysMatch(store(1));
        QVERIFY(channel_testing::dailyLogLines().isEmpty());
    }

    void groupCopyCountsFromTheirOwnColumns()
    {
        // 31 columns, 0 to 30, are enough for a group row of this reply. Its option counts 3 and 4
        // come from columns 29 and 30, whereas the field-text reply has count 4 at column 32.
        QStringList g = groupFields("G1", "A").mid(0, 31);
        proc_LoadGoodsRows(parsedPages({detailPage({}, {g})}), 0);
        const TGOODS_LIST &copy = store().GOODS_GRP_LST.at(1).GOODS.at(0);
        QCOMPARE(copy.ADD_GOODS_CNT.str(), QStringLiteral("g28"));
        QCOMPARE(copy.OPTION_3_CNT.str(), QStringLiteral("g29"));
        QCOMPARE(copy.OPTION_4_CNT.str(), QStringLiteral("g30"));
        QVERIFY(copy.FR_GOODS_CODE.isEmpty());
        QVERIFY(copy.ADULT_YN.isEmpty());
        QVERIFY(channel_testing::dailyLogLines().isEmpty());
    }

    void pendingStampGoesToTheFirstKnownStore()
    {
        // The only row of the first page belongs to an unknown store, so there is no store yet to
        // take the stamp and it has to be held.
        const QString p0 = detailPage({goodsFields("X", "x", "1", "S404")}, {}, {}, "20240515000000");
        const QString p1 = detailPage({}, {}, {optionFields("Z", "1", "1", "1", kStore2)});
        const QString p2 = detailPage({}, {}, {optionFields("Z", "1", "1", "1", kStore)});
        proc_LoadGoodsRows(parsedPages({p0, p1, p2}), 0);
        // The option row on the second page releases the stamp to its store, although goods "Z" is
        // not loaded there. The stamp is used up then, so the store on the third page gets none.
        QCOMPARE(store(1).GOODS_SYNC_DT.str(), QStringLiteral("20240515000000"));
        QVERIFY(store(0).GOODS_SYNC_DT.isEmpty());
    }

    void clearAllKeepsGroupCopies()
    {
        proc_LoadGoodsRowsMain(parsedPages({page({goodsFields("A")}, {groupFields("G1", "A")})}), 0);
        // Store 1 gets an item and a key by hand, so the check below can tell that old goods were
        // removed before "B" was added.
        store(1).GOODS_LIST.resize(1);
        store(1).SL_GOODS_NO = QStringList{"Q"};
        store(0).GOODS_SYNC_DT = "20200101000000";
        // With 1 as the second argument, both stores lose their goods and keys before the rows are
        // read, even store 0, which has no row in this reply. Groups, group keys and stamps stay.
        proc_LoadGoodsRows(parsedPages({detailPage({goodsFields("B", "b", "1", kStore2)})}), 1);
        QVERIFY(store(0).GOODS_LIST.isEmpty());
        QVERIFY(store(0).SL_GOODS_NO.isEmpty());
        QCOMPARE(store(1).SL_GOODS_NO, QStringList{"B"});
        QCOMPARE(store(0).GOODS_GRP_LST.size(), 3);
        QCOMPARE(store(0).GOODS_GRP_LST.at(1).GOODS.size(), 1);
        QCOMPARE(store(0).SL_GROUP_NO.size(), 2);
        QCOMPARE(store(0).GOODS_SYNC_DT.str(), QStringLiteral("20200101000000"));
        verifyKeysMatch(store(1));
    }

    void missingMemberStopsTheParse()
    {
        // This row lacks only its last column, C_37, which is enough to stop the parse.
        QStringList shortRow = goodsFields("B").mid(0, 37);
        const QString p = detailPage({goodsFields("A"), shortRow});
        proc_LoadGoodsRows(parsedPages({p}), 0);
        const QStringList log = channel_testing::dailyLogLines();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0), p + QStringLiteral(" Exception Err 0    1"));
        // Here the message names the missing member, so it can be compared in full, unlike the
        // error text in shortRowStopsTheParse.
        QCOMPARE(log.at(1), QStringLiteral(" Exception Err C_37 missing"));
        QCOMPARE(store().SL_GOODS_NO, (QStringList{"A", "B"}));
    }

    void noPageAndFailedPage()
    {
        proc_LoadGoodsRows(parsedPages({}), 1);
        // The log is not cleared between the two calls, so it must hold exactly one line from
        // each. Goods "A" from the page before the failed one stays loaded.
        proc_LoadGoodsRows(parsedPages({detailPage({goodsFields("A")}), page({}, {}, {}, "", true, "9")}), 0);
        QCOMPARE(channel_testing::dailyLogLines(), (QStringList{" ERR[NO RESULT]", " is Fail 9:bad"}));
        QCOMPARE(store().SL_GOODS_NO, QStringList{"A"});
    }
};

// Qt Test finds the test functions through the private slots of these classes. As the classes are
// declared in a source file, the .moc include at the end supplies their meta-objects.
QORVORT_TEST(TestGoodsLookup)
QORVORT_TEST(TestGoodsParse)
QORVORT_TEST(TestGoodsDetailParse)
#include "tst_goods.moc"
