/*
 * Checks how the shared records store, find and drop their data. Text written to a fixed-width
 * field is cut at a whole character of code page 949. Stores and goods are found in two steps: a
 * KeyList turns a code into a position, and that position indexes the array beside it, so both
 * have to stay aligned from the start even when one is longer. Further tests pin down how KeyList
 * keeps its index and stamp through changes, and what clearing the globals resets and what it
 * keeps.
 */
#include <QTest>
#include <functional>

#include "foundation/CodePage.h"
#include "foundation/KeyList.h"
#include "foundation/uGoods.h"
#include "foundation/ugnl.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

namespace {

// A real record field of each kind of width, stored and read back.
using FieldStore = std::function<QString(const QString &)>;

// Maps a field name from the data table to a function that writes the value into that field and
// reads it back, so one test body can cover records of different types. An unknown name gives an
// empty function, which the caller has to check before calling.
FieldStore fieldStore(const QString &name)
{
    if (name == QLatin1String("TUSER_INFO.NM"))
        return [](const QString &v) { gUserInfo.NM = v; return gUserInfo.NM.str(); };
    // Reads back through the list and not from the local record, so the cut text must also survive
    // being appended to gStList.
    if (name == QLatin1String("TST_LIST.ST_CODE"))
        return [](const QString &v) { TST_LIST st; st.ST_CODE = v; gStList.append(st); return gStList.last().ST_CODE.str(); };
    if (name == QLatin1String("TGOODS_LIST.GOODS_NAM"))
        return [](const QString &v) { TGOODS_LIST g; g.GOODS_NAM = v; return g.GOODS_NAM.str(); };
    // Uses an element inside two nested arrays, to show that the width holds for each slot and not
    // just for a plain field.
    if (name == QLatin1String("TCOM_CID_INFO.CH"))
        return [](const QString &v) { gComCidInfo[1].CH[7] = v; return gComCidInfo[1].CH[7].str(); };
    if (name == QLatin1String("HEADER.sTelNum"))
        return [](const QString &v) { HEADER h; h.sTelNum = v; return h.sTelNum.str(); };
    // The value arrives through a designated initializer, so this covers the cut when a field is
    // created; the other branches assign to a field that already exists.
    if (name == QLatin1String("TMSG_LIST.MSG_SOUND"))
        return [](const QString &v) { TMSG_LIST m{.MSG_SOUND = v}; return m.MSG_SOUND.str(); };
    return {};
}

// A store load that skipped its third row: the array grew by the page's row
// count, the key list only by the stores it kept.
void loadStoresSkippingARow()
{
    // The first code comes back at the end. It gets a second entry in the key list, but a lookup
    // still finds the first one.
    const QStringList rows = {QStringLiteral("1000001"), QStringLiteral("1000002"),
                              QStringLiteral("1000003"), QStringLiteral("1000001")};
    // Sized for all four rows up front. As one row is skipped, the last element stays empty, which
    // is the state the lookup tests need.
    gStList.resize(rows.size());
    for (const QString &code : rows) {
        if (code == QLatin1String("1000003"))
            continue;
        // The key goes in first, because its position then gives the array slot to fill: 1000002
        // lands at 1, and the repeated 1000001 at 2, not at its row number 3. Both lists must be
        // empty on entry for this to hold.
        gslStCode.append(code);
        TST_LIST &st = gStList[gslStCode.size() - 1];
        st.ST_CODE = code;
        st.ST_NAME = QStringLiteral("가게 %1").arg(gslStCode.size());
    }
}

} // namespace

// The KeyList tests work on local lists, while the others read and write the program's globals and
// depend on finding them empty at the start of each data row.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void init() { proc_ClearGlobals(); }

    void fixedWidthFieldsCutAtWholeCharacters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");

        const QString ga(QChar(0xAC00)); // 가, two bytes in code page 949
        QTest::newRow("60 ascii bytes into str[50]")
            << "TUSER_INFO.NM" << QString(60, u'a') << QString(50, u'a');
        // 30 syllables take 60 bytes, and 50 bytes hold 25 of them. A cut that counted characters
        // would keep all 30.
        QTest::newRow("30 syllables into str[50] keep 25")
            << "TUSER_INFO.NM" << ga.repeated(30) << ga.repeated(25);
        QTest::newRow("exactly 50 bytes kept whole")
            << "TUSER_INFO.NM" << ga.repeated(25) << ga.repeated(25);
        QTest::newRow("str[7] code cut") << "TST_LIST.ST_CODE" << "1234567890" << "1234567";
        // Four syllables need 8 bytes. Seven bytes hold three and a half, and the half is dropped,
        // leaving 6 bytes in use.
        QTest::newRow("odd width drops the half syllable")
            << "TST_LIST.ST_CODE" << QStringLiteral("가나다라") << QStringLiteral("가나다");
        // Six digits leave a single byte, too little for the syllable, so the field ends one byte
        // short of its width.
        QTest::newRow("ascii then syllable across the limit")
            << "TST_LIST.ST_CODE" << QStringLiteral("123456가") << "123456";
        QTest::newRow("one syllable in str[2]")
            << "TGOODS_LIST.GOODS_NAM" << QStringLiteral("ㄱ") << QStringLiteral("ㄱ");
        QTest::newRow("two letters into str[2]")
            << "TGOODS_LIST.GOODS_NAM" << QStringLiteral("ㄱㄴ") << QStringLiteral("ㄱ");
        // Three syllables take 6 of the 10 bytes, which leaves room for four of the five digits.
        QTest::newRow("array element of str[10]")
            << "TCOM_CID_INFO.CH" << QStringLiteral("가맹점12345") << QStringLiteral("가맹점1234");
        QTest::newRow("caller number of 16 digits")
            << "HEADER.sTelNum" << "0212345678901234" << "02123456789012";
        // 49 letters and one syllable come to 51 bytes, so the syllable goes as a whole and 49
        // bytes remain.
        QTest::newRow("str[50] mixed") << "TMSG_LIST.MSG_SOUND"
            << QString(49, u'x') + ga << QString(49, u'x');
        QTest::newRow("empty stays empty") << "TUSER_INFO.NM" << QString() << QString();
    }
    void fixedWidthFieldsCutAtWholeCharacters()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, kept);
        const FieldStore store = fieldStore(field);
        // Stops at a misspelt field name in the table and prints it; calling an empty
        // std::function would throw instead.
        QVERIFY2(store, qPrintable(field));
        const QString stored = store(value);
        QCOMPARE(stored, kept);
        // What is kept must still be whole text: it round-trips through the code page.
        QCOMPARE(cp949::decode(cp949::encode(stored)), stored);
    }

    // The expected index is the place in the key list, where 1000002 follows 1000001 directly. A
    // result of -1 means not found, and the array mustn't be indexed with it.
    void storesAreFoundThroughTheCodeList_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "1000001" << 0 << QStringLiteral("가게 1");
        QTest::newRow("after the skipped row") << "1000002" << 1 << QStringLiteral("가게 2");
        QTest::newRow("skipped row is no store") << "1000003" << -1 << QString();
        // gStList does hold an element with an empty code, at its end. A search through the array
        // would stop there, while the key list has no such entry.
        QTest::newRow("blank code does not hit an empty entry") << "" << -1 << QString();
        QTest::newRow("code not loaded") << "9999999" << -1 << QString();
    }
    void storesAreFoundThroughTheCodeList()
    {
        QFETCH(QString, code);
        QFETCH(int, index);
        QFETCH(QString, name);
        loadStoresSkippingARow();

        // The array keeps empty entries at its end; the code list counts the stores.
        QCOMPARE(gStList.size(), 4);
        QCOMPARE(gslStCode.size(), 3);
        QVERIFY(gStList.last().ST_CODE.isEmpty());

        const int i = gslStCode.indexOf(code);
        QCOMPARE(i, index);
        // Only a found position may be used on the array. The name check shows that the slot holds
        // the data loaded for that code and not those of a neighbour.
        if (i >= 0) {
            QCOMPARE(gStList.at(i).ST_CODE.str(), code);
            QCOMPARE(gStList.at(i).ST_NAME, name);
        }
    }

    // Removing keys at several positions leaves the list and its index as a
    // list built from the remaining keys would be, repeated keys included.
    void keyListRemovesPositions_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<qsizetype>>("remove");
        const QStringList keys{"a", "b", "c", "b", "d", "a", "e", "b"};
        // The positions refer to the list before the removal. Without 0, 2 and 6 the keys b, b, d,
        // a, b remain; removing them one after another without adjusting would hit wrong keys.
        QTest::newRow("scattered, any order") << keys << QList<qsizetype>{6, 0, 2};
        // Takes the b at 1 and at 7 and leaves the one at 3, which must become both the first and
        // the last entry for that key.
        QTest::newRow("first and last of a repeated key") << keys << QList<qsizetype>{1, 7};
        QTest::newRow("every b") << keys << QList<qsizetype>{1, 3, 7};
        QTest::newRow("middle of a repeated key") << keys << QList<qsizetype>{3};
        // Position 5 is the second a. The first one at 0 stays and must no longer lead on to a
        // removed place.
        QTest::newRow("near the end, chains reaching in from before")
            << keys << QList<qsizetype>{6, 5};
        // Only position 4 counts, and only once. The list has 8 keys, so 8 is the first position
        // out of range.
        QTest::newRow("repeats and out of range ignored") << keys << QList<qsizetype>{4, 4, -1, 8, 100};
        QTest::newRow("nothing") << keys << QList<qsizetype>{};
        QTest::newRow("all") << keys << QList<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7};
        // A list of many keys: a few places at its end are settled by looking
        // their keys up, more by walking every key.
        QStringList many;
        for (int i = 0; i < 32; ++i)
            many << QStringLiteral("k%1").arg(i);
        // These eight repeats take positions 32 to 39, so removals at the end concern keys that
        // also occur much earlier.
        many << QStringList{"k3", "k9", "k31", "k3", "k15", "k9", "k31", "k0"};
        // Removes k0, k31 and k9, each of which keeps at least one earlier occurrence.
        QTest::newRow("many keys, the last three") << many << QList<qsizetype>{39, 38, 37};
        QTest::newRow("many keys, the last of a repeated one") << many << QList<qsizetype>{38};
        // Positions 0 and 39 are the two occurrences of k0, so that key vanishes altogether, while
        // k3 and k31 lose one occurrence and keep others.
        QTest::newRow("many keys, from the start") << many << QList<qsizetype>{0, 3, 34, 39};
    }
    void keyListRemovesPositions()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<qsizetype>, remove);
        // The expected list is worked out the slow way, by asking for each position whether it is
        // to be removed. Repeated and out-of-range positions need no special care this way.
        QStringList rest;
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (!remove.contains(i))
                rest << keys.at(i);
        KeyList list(keys);
        list.removePositions(remove);
        const KeyList built(rest);
        QCOMPARE(list.list(), rest);
        // Goes through the original keys, so those removed completely are looked up too; "x"
        // stands for a key that was never there.
        for (const QString &key : keys + QStringList{"x"}) {
            QCOMPARE(list.indexOf(key), built.indexOf(key));
            QCOMPARE(list.positions(key), built.positions(key));
            QCOMPARE(list.contains(key), built.contains(key));
        }
        // Keys added afterwards chain on as usual.
        list.append("b");
        // The new key goes to the end, at position rest.size(). If no b was left, that is also its
        // first position, which the next check allows for.
        QCOMPARE(list.positions("b").last(), rest.size());
        QCOMPARE(list.indexOf("b"), rest.indexOf("b") >= 0 ? rest.indexOf("b") : rest.size());
    }

    // Removing a key takes every occurrence and leaves the index as a list
    // built without it; an absent key changes nothing.
    void keyListRemovesAllOfAKey()
    {
        KeyList list(QStringList{"a", "b", "c", "b", "d"});
        list.removeAll("x");
        QCOMPARE(list.list(), (QStringList{"a", "b", "c", "b", "d"}));
        list.removeAll("b");
        QCOMPARE(list.list(), (QStringList{"a", "c", "d"}));
        QVERIFY(!list.contains("b"));
        // d stood at 4 and moves up by two, one for each b removed before it.
        QCOMPARE(list.indexOf("d"), 2);
        // appendOnce() must see b as absent after the removal. A leftover index entry would make
        // it skip the append.
        list.appendOnce("b");
        QCOMPARE(list.positions("b"), QList<qsizetype>{3});
    }

    // Every change gives a list a stamp no list had before; reading, and a
    // change that changes nothing (an absent key removed, a key already
    // there appended once), keep it.
    void keyListStampFollowsChanges()
    {
        KeyList list(QStringList{"a", "b"});
        KeyList other(QStringList{"a", "b"});
        // Equal contents don't give equal stamps: two lists built separately from the same keys
        // differ.
        QVERIFY(list.stamp() != other.stamp());
        QList<quint64> seen{list.stamp(), other.stamp()};
        // Runs one change and tells whether the stamp moved to a value not seen before. A stamp
        // that returns to an earlier value counts as a failure, since a reader comparing stamps
        // would then miss the change.
        const auto changedBy = [&](const std::function<void()> &change) {
            const quint64 before = list.stamp();
            change();
            const bool moved = list.stamp() != before;
            if (moved) {
                if (seen.contains(list.stamp()))
                    return false;
                seen << list.stamp();
            }
            return moved;
        };
        QVERIFY(!changedBy([&] { list.contains("a"); list.indexOf("b"); }));
        QVERIFY(changedBy([&] { list.append("c"); }));
        QVERIFY(!changedBy([&] { list.appendOnce("c"); }));
        QVERIFY(!changedBy([&] { list.removeAll("x"); }));
        QVERIFY(changedBy([&] { list.removeAll("a"); }));
        // The list already holds b and c at this point, yet the assignment must give a new stamp:
        // replacing the contents counts as a change even when the keys are the same.
        QVERIFY(changedBy([&] { list = QStringList{"b", "c"}; }));
        QVERIFY(changedBy([&] { list.clear(); }));
        const KeyList copy = list;
        // A copy holds the same keys and keeps the stamp, so the two still compare as the same
        // state.
        QCOMPARE(copy.stamp(), list.stamp());
    }

    void goodsKeyListFollowsGoodsList()
    {
        // Deleted goods are only marked, so positions never shift.
        TST_LIST st;
        st.ST_CODE = "1000001";
        for (const char *no : {"11", "12", "13"}) {
            TGOODS_LIST g;
            g.ST_CODE = st.ST_CODE.str();
            g.ST_GOODS_NO = no;
            g.DATA_STATUS = "1";
            st.GOODS_LIST.append(g);
            // Each goods record and its key are appended together, which keeps the same position
            // valid in both lists.
            st.SL_GOODS_NO.append(QString::fromLatin1(no));
        }
        st.GOODS_LIST[1].DATA_STATUS = "0";
        gStList.append(st);
        gslStCode.append(st.ST_CODE.str());

        const TST_LIST &stored = gStList.at(gslStCode.indexOf(QStringLiteral("1000001")));
        QCOMPARE(stored.SL_GOODS_NO.size(), stored.GOODS_LIST.size());
        // Compares the lists position by position, as a lookup takes the position from one and
        // uses it on the other.
        for (int i = 0; i < stored.SL_GOODS_NO.size(); ++i)
            QCOMPARE(stored.GOODS_LIST.at(i).ST_GOODS_NO.str(), stored.SL_GOODS_NO.at(i));
        QCOMPARE(stored.GOODS_LIST.at(stored.SL_GOODS_NO.indexOf(QStringLiteral("12"))).DATA_STATUS.str(),
                 QStringLiteral("0"));
    }

    // Readers go through the key lists and stay inside both lists, whichever
    // is the longer: a key without its element is no entry, an element
    // without its key is never found.
    void keyListsOfOtherLengths_data()
    {
        QTest::addColumn<bool>("keyListLonger");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("name");
        QTest::newRow("both keys with their elements") << false << "1000001" << "11" << QStringLiteral("짜장면");
        QTest::newRow("goods key beyond the goods array") << false << "1000001" << "12" << QString();
        QTest::newRow("store element past its key list") << false << "1000003" << "31" << QString();
        QTest::newRow("store key beyond the store array") << true << "1000002" << "21" << QString();
        QTest::newRow("store found when its key list is longer") << true << "1000001" << "11" << QStringLiteral("짜장면");
    }
    void keyListsOfOtherLengths()
    {
        QFETCH(bool, keyListLonger);
        QFETCH(QString, store);
        QFETCH(QString, goods);
        QFETCH(QString, name);
        // Takes the keys apart from the single goods element, so a store can be given more keys
        // than goods.
        auto storeWith = [](const char *code, const QStringList &keys, const char *no, const QString &goodsName) {
            TST_LIST st;
            st.ST_CODE = code;
            st.SL_GOODS_NO = keys;
            TGOODS_LIST g;
            g.ST_GOODS_NO = no;
            g.GOODS_NAME = goodsName;
            st.GOODS_LIST = {g};
            return st;
        };
        // Store 1000001 has two goods keys but one goods element.
        gStList = {storeWith("1000001", {QStringLiteral("11"), QStringLiteral("12")}, "11", QStringLiteral("짜장면"))};
        gslStCode = {QStringLiteral("1000001")};
        if (keyListLonger)
            gslStCode << QStringLiteral("1000002");
        else
            gStList << storeWith("1000003", {QStringLiteral("31")}, "31", QStringLiteral("우동"));

        // Starts with an old name to show that a failed lookup empties it. The goods number is
        // filled in with the requested one in either case.
        TGOODS_LIST found;
        found.GOODS_NAME = QStringLiteral("stale");
        func_GetGoods(store, goods, found);
        QCOMPARE(found.GOODS_NAME, name);
        QCOMPARE(found.ST_GOODS_NO.str(), goods);
    }

    void clearingGlobalsKeepsTheProgramFolders()
    {
        const QString appDir = gsAppDir;
        const QString logDir = gsLogDir;
        const QString cidDir = gsCidDir;
        // Set before the clearing so that the comparison at the end shows the edition survives it.
        giEdition = kThisEdition;

        gUserInfo.ID = QStringLiteral("agent");
        gUserInfo.NM = QStringLiteral("홍길동");
        gUserInfo.MNG_DVRY_INFO.SH_LIST.append(TSHARE_GROUP{});
        gUserSet.MsgClose = 1;
        gUserSet.ColorNormalB = 0x00FFFFFF;
        loadStoresSkippingARow();
        gslHdCode << QStringLiteral("10001");
        gHdList.append(THD_LIST{});
        // In the arrays an element other than the first is filled, so a clearing that reached only
        // the start would be noticed.
        gPrintSet[3].USE_YN = true;
        gPrintSet[3].PRT_ST_1001 = "1";
        gComCidInfo3[2].CH[0] = "1000001";
        gAreaYN[16] = QStringLiteral("1");
        gCidInfo.NaeSun = "0101";
        gFmt.DateSeparator = u'/';
        gsUrlMainHome = QStringLiteral("http://127.0.0.1/home");
        gsUrlLogUpload = QStringLiteral("http://127.0.0.1/log");
        gbBaseDataReady = true;
        gbMsgReady = true;
        giMsgCheckCnt = -1;
        giMsgCheckGap = 30;
        giDvryInfoGap = 60;
        gsDvryInfoStamp = QStringLiteral("20240101120000");

        proc_ClearGlobals();

        QVERIFY(gUserInfo.ID.isEmpty());
        QVERIFY(gUserInfo.NM.isEmpty());
        QVERIFY(gUserInfo.MNG_DVRY_INFO.SH_LIST.isEmpty());
        QCOMPARE(gUserSet.MsgClose, 0);
        QCOMPARE(gUserSet.ColorNormalB, TColor(0));
        QVERIFY(gStList.isEmpty());
        QVERIFY(gslStCode.isEmpty());
        QVERIFY(gslHdCode.isEmpty());
        QVERIFY(gHdList.isEmpty());
        QVERIFY(!gPrintSet[3].USE_YN);
        QVERIFY(gPrintSet[3].PRT_ST_1001.isEmpty());
        QVERIFY(gComCidInfo3[2].CH[0].isEmpty());
        QVERIFY(gAreaYN[16].isEmpty());
        QVERIFY(gCidInfo.NaeSun.isEmpty());
        // Some settings go back to a working default and not to zero or empty: the date separator
        // to "-", and below it the two gaps to 5 and 10.
        QCOMPARE(gFmt.DateSeparator, QChar(u'-'));
        QVERIFY(gsUrlMainHome.isEmpty());
        QVERIFY(gsUrlLogUpload.isEmpty());
        QVERIFY(!gbBaseDataReady);
        QVERIFY(!gbMsgReady);
        QCOMPARE(giMsgCheckCnt, 0);
        QCOMPARE(giMsgCheckGap, 5);
        QCOMPARE(giDvryInfoGap, 10);
        QVERIFY(gsDvryInfoStamp.isEmpty());

        // The folders and the edition belong to the running program and not to the user, so the
        // clearing must leave them as they were.
        QCOMPARE(gsAppDir, appDir);
        QCOMPARE(gsLogDir, logDir);
        QCOMPARE(gsCidDir, cidDir);
        QCOMPARE(giEdition, kThisEdition);
        QCOMPARE(gsSep, QStringLiteral("\u2502"));
    }

    void testEnvironmentEmptiesTheRecords()
    {
        gUserInfo.ID = QStringLiteral("agent");
        loadStoresSkippingARow();
        // Does more than proc_ClearGlobals(): the last check expects the program folder to point
        // to the test's own directory afterwards.
        testing_support::resetEnvironment();
        QVERIFY(gUserInfo.ID.isEmpty());
        QVERIFY(gStList.isEmpty());
        QVERIFY(gslStCode.isEmpty());
        QCOMPARE(gsAppDir, testing_support::programDir());
    }
};

QORVORT_TEST(TestRecords)
#include "tst_records.moc"
