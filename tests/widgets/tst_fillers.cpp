/*
 * Fills combo boxes from small hand-built global lists and checks the items, the selection and the
 * change signals that result. The helpers in the unnamed namespace build the records, and each
 * class's init() clears the globals and installs its lists again before every test function and
 * data row. The first class covers fillers that give code and name pairs, the second those that
 * give plain texts from a tree of regions, chosen by a mode number and a key. Many tests refill
 * one box several times, so the order of the calls decides what a "kept" or "replaced" list means.
 */
#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>

#include "foundation/uLanSet.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/ugnl.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/CheckCombo.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

namespace {
using Items = QList<ImageCombo::Item>;

TBR_LIST branch(const QString &code, const QString &name, const QString &status)
{
    TBR_LIST b;
    b.BR_CODE = code;
    b.BR_Name = name;
    b.DATA_STATUS = status;
    return b;
}

// Records each branch twice, whole in BR_LIST and by code in SL_BRLIST, so the same position means
// the same branch in both.
THD_LIST head(const QString &code, const QString &status, const QList<TBR_LIST> &branches)
{
    THD_LIST h;
    h.HD_CODE = code;
    h.DATA_STATUS = status;
    for (const TBR_LIST &b : branches) {
        h.BR_LIST << b;
        h.SL_BRLIST << b.BR_CODE;
    }
    return h;
}

// The defaults make a store of type "0100" that is not its branch's master; a test of the master's
// type has to pass "Y" itself.
TST_LIST store(const QString &code, const QString &name, const QString &br, const QString &status,
               const QString &type = "0100", const QString &master = "N")
{
    TST_LIST s;
    s.ST_CODE = code;
    s.ST_NAME = name;
    s.BR_CODE = br;
    s.DATA_STAUS = status;
    s.DVRY_TYPE_CD = type;
    s.BR_MASTER_YN = master;
    return s;
}

TCOM_CODE_LIST code(const QString &sy, const QString &dt, const QString &name, const QString &parent,
                    const QString &status)
{
    TCOM_CODE_LIST c;
    c.SY_CODE = sy;
    c.DT_CODE = dt;
    c.DT_NAME = name;
    c.PARENT_DT_CODE = parent;
    c.DATA_STATUS = status;
    return c;
}

// Sets the text alone, since the address tests compare nothing else of a keyword.
TADDR_INFO keyword(const QString &k)
{
    TADDR_INFO i;
    i.KEYWORD_TEXT = k;
    return i;
}

// Reads the captions in box order, so one comparison covers count, order and text; an empty box
// gives an empty list.
QStringList texts(const QComboBox &box)
{
    QStringList t;
    for (int i = 0; i < box.count(); ++i)
        t << box.itemText(i);
    return t;
}
} // namespace

class TestComboFillers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        // Has to come after the clear, as in emptyLists(); this is the caption the fixed "0" item
        // is expected to carry.
        gLanText[5] = QStringLiteral("전체");
        // B1 and B5 alone have status "1" under a head office that also has "1". B4 is "1" itself
        // but sits under H2, which is "2", so it shows whether a filler looks at the head office
        // too.
        gHdList = {head("H1", "1", {branch("B1", "강남지사", "1"), branch("B2", "폐점지사", "0"),
                                    branch("B3", "대기지사", "2")}),
                   head("H2", "2", {branch("B4", "수원지사", "1")}),
                   head("H3", "1", {branch("B5", "분당지사", "1")})};
        // Same order as gHdList, one code for each head office.
        gslHdCode = {"H1", "H2", "H3"};
        // Each branch with a master has a different master type: S2 gives B1 "0200" and S4 gives
        // B5 "0300". S3 is the one store with status "0".
        gStList = {store("S1", "김밥천국", "B1", "1", "0100", "N"), store("S2", "피자나라", "B1", "1", "0200", "Y"),
                   store("S3", "닫힌가게", "B1", "0"), store("S4", "치킨마을", "B5", "1", "0300", "Y"),
                   store("S5", "키목록밖", "B1", "1")};
        // Four keys for five stores. S5 has status "1", so its absence from the store boxes comes
        // from this list alone, while goodsGroupCombo() still expects to see its group.
        gslStCode = {"S1", "S2", "S3", "S4"}; // S5 is past the key list
        gUserInfo.GRP_NAME = QStringLiteral("우리그룹");
    }

    // This filler drops status "0" only, so the waiting B3 stays, unlike in branchCombo(). An
    // empty head-office code takes the branches of all head offices, even B4 under H2.
    void hdBranchCombo()
    {
        ImageCombo box;
        proc_SetHdBranchCombo(&box, "H1");
        QCOMPARE(box.items(), Items({{"B1", "강남지사"}, {"B3", "대기지사"}}));
        QCOMPARE(box.currentIndex(), 0);
        proc_SetHdBranchCombo(&box, QString());
        QCOMPARE(box.items(), Items({{"B1", "강남지사"}, {"B3", "대기지사"}, {"B4", "수원지사"}, {"B5", "분당지사"}}));
        // An unknown code empties the box instead of keeping the four earlier items; storeCombo()
        // expects the opposite of its filler.
        proc_SetHdBranchCombo(&box, "NONE");
        QCOMPARE(box.itemCount(), 0);
        QCOMPARE(box.value(), QString());
    }

    // A combo shown empty and filled later (the base data comes after the
    // screens) grows to show its names whole.
    void comboFilledAfterShowingFitsItsNames()
    {
        QWidget bar;
        auto *layout = new QHBoxLayout(&bar);
        auto *box = new ImageCombo(&bar);
        box->setAccessibleName(QStringLiteral("지사"));
        layout->addWidget(box);
        // Takes the spare width of the 800 pixel bar. Without it the layout could stretch the box,
        // and the width check would pass though the box never asked for more room.
        layout->addStretch(1);
        bar.resize(800, 40);
        bar.show();
        // The empty box must have been laid out and shown first, or the later fill would not test
        // growing.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const QString name = QStringLiteral("코르빅 샘플지사 강남센터");
        box->setItems({{QStringLiteral("B1"), name}});
        // The layout reacts to a new size hint through posted events, so the width is polled
        // rather than read once. The 20 pixels ask for room beyond the bare text.
        QTRY_VERIFY(box->width() >= box->fontMetrics().horizontalAdvance(name) + 20);
    }

    void branchCombo()
    {
        ImageCombo box;
        // No branch has a delivery type yet: the user's group alone.
        proc_SetBranchCombo(&box, "x", false);
        QCOMPARE(box.items(), Items({{"0", "우리그룹"}}));
        QCOMPARE(box.value(), QStringLiteral("0"));
        proc_SetBranchCombo(&box, "x", true);
        QCOMPARE(box.items(), Items({{"0", "전체"}}));

        // All five branches are listed, so whatever is missing below was left out for its status:
        // B2 and B3 for their own, B4 for that of H2.
        gslDvryBrCode = {"B1", "B2", "B3", "B4", "B5"};
        proc_SetBranchCombo(&box, "x", false);
        // Closed (0) and waiting (2) branches and head offices are left out.
        QCOMPARE(box.items(), Items({{"B1", "강남지사"}, {"B5", "분당지사"}}));
        proc_SetBranchCombo(&box, "x", true);
        QCOMPARE(box.items(), Items({{"0", "전체"}, {"B1", "강남지사"}, {"B5", "분당지사"}}));
        // The fixed item comes first and is the one selected, not the first real branch.
        QCOMPARE(box.value(), QStringLiteral("0"));
    }

    // The second argument limits by branch and the third by name; an empty one sets no limit. For
    // B1 that leaves S1 and S2, as S3 has status "0" and S5 has no key.
    void storeCombo()
    {
        ImageCombo box;
        proc_SetStoreCombo(&box, "B1", QString());
        QCOMPARE(box.items(), Items({{"S1", "김밥천국"}, {"S2", "피자나라"}}));
        proc_SetStoreCombo(&box, QString(), QString());
        QCOMPARE(box.items(), Items({{"S1", "김밥천국"}, {"S2", "피자나라"}, {"S4", "치킨마을"}}));
        QVERIFY(box.setValue("S2"));
        proc_SetStoreCombo(&box, "B1", "피자");
        QCOMPARE(box.items(), Items({{"S2", "피자나라"}}));

        // A filter that matches nothing keeps the earlier items and selection.
        proc_SetStoreCombo(&box, QString(), QString());
        // The box holds all three stores again and S4 is chosen, so a count of 3 and the value S4
        // below can only come from a list left alone.
        box.setValue("S4");
        proc_SetStoreCombo(&box, "B1", "없는이름");
        QCOMPARE(box.itemCount(), 3);
        QCOMPARE(box.value(), QStringLiteral("S4"));
        proc_SetStoreCombo(&box, "UNKNOWN", QString());
        QCOMPARE(box.itemCount(), 3);
    }

    void storeComboNotice_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("notices");
        // S1 is shown before and after the fill, and one notice is still expected.
        QTest::newRow("search lands on the store shown") << "S1" << "김밥" << QStringList{"S1"};
        QTest::newRow("refill lands on the store shown") << "S1" << "" << QStringList{"S1"};
        QTest::newRow("search lands on another store") << "S1" << "피자" << QStringList{"S2"};
        // Nothing is chosen when nothing matches: S2 stays in the box and the screen is told
        // nothing.
        QTest::newRow("no match") << "S2" << "없는이름" << QStringList{};
    }
    // Every fill that chooses a store tells the screen once, so that its change
    // action loads the store even when it was the one already shown.
    void storeComboNotice()
    {
        QFETCH(QString, shown);
        QFETCH(QString, filter);
        QFETCH(QStringList, notices);
        ImageCombo box;
        // Gives S1 and S2, the two values that the rows ask to be shown.
        proc_SetStoreCombo(&box, "B1", QString());
        QVERIFY(box.setValue(shown));
        QStringList heard;
        // Connected after the first fill and setValue(), so only the signals of the second fill
        // are heard.
        connect(&box, &ImageCombo::valueChanged, &box, [&heard](const QString &v) { heard << v; });
        proc_SetStoreCombo(&box, "B1", filter);
        // Comparing the whole list also catches a second notice or a passing empty value, which a
        // look at the last one would miss.
        QCOMPARE(heard, notices);
    }

    // A store qualifies by its branch or by its type. With "B1" and "0300", S1 and S2 come in by
    // branch and S4, of branch B5, by type; with "B5" and "0200", S4 comes in by branch and S2 by
    // type.
    void storeComboAll()
    {
        ImageCombo box;
        proc_SetStoreComboAll(&box, "B1", "0300", false, QString());
        QCOMPARE(box.items(), Items({{"S1", "김밥천국"}, {"S2", "피자나라"}, {"S4", "치킨마을"}}));
        proc_SetStoreComboAll(&box, "B5", "0200", true, QString());
        QCOMPARE(box.items(), Items({{"0", "전체"}, {"S2", "피자나라"}, {"S4", "치킨마을"}}));
        // With AddAll the items are always replaced, even when no store qualifies.
        proc_SetStoreComboAll(&box, "UNKNOWN", "9999", true, QString());
        QCOMPARE(box.items(), Items({{"0", "전체"}}));
        // Without AddAll a search that finds nothing keeps the earlier list, which here is the
        // lone "전체" of the call before.
        proc_SetStoreComboAll(&box, "B1", "0300", false, "없음");
        QCOMPARE(box.items(), Items({{"0", "전체"}}));
    }

    // The last argument set to true drops codes whose status is not in use, here 1002 with "0". A
    // parent code narrows the list to its children, so "10" leaves 2001, and an empty one sets no
    // limit.
    void goodsCombo()
    {
        gComCodeList = {code("ORD", "1001", "접수", "", "1"), code("ORD", "1002", "취소", "", "0"),
                        code("PAY", "01", "현금", "", "1"), code("ORD", "2001", "배차", "10", "1")};
        ImageCombo box;
        proc_SetGoodsCombo(&box, "ORD", QString(), false);
        QCOMPARE(box.items(), Items({{"1001", "접수"}, {"1002", "취소"}, {"2001", "배차"}}));
        proc_SetGoodsCombo(&box, "ORD", QString(), true);
        QCOMPARE(box.items(), Items({{"1001", "접수"}, {"2001", "배차"}}));
        proc_SetGoodsCombo(&box, "ORD", "10", false);
        QCOMPARE(box.items(), Items({{"2001", "배차"}}));
        proc_SetGoodsCombo(&box, "NONE", QString(), false);
        QCOMPARE(box.itemCount(), 0);
    }

    void goodsGroupCombo()
    {
        TST_GOODS_GROUP_LIST g1, g2, g3;
        g1.GRP_NO = "11";
        g1.GRP_NAME = "분식";
        g1.GRP_USE_TYPE = "5";
        g1.DATA_STATUS = "1";
        // g2 and g3 start as copies of g1 and change one deciding field each, the status and the
        // use type, so each shows that its field alone keeps a group out.
        g2 = g1;
        g2.GRP_NO = "12";
        g2.DATA_STATUS = "0";
        g3 = g1;
        g3.GRP_NO = "13";
        g3.GRP_USE_TYPE = "1";
        gStList[0].GOODS_GRP_LST = {g1, g2, g3};
        TST_GOODS_GROUP_LIST g4 = g1;
        g4.GRP_NO = "51";
        g4.GRP_NAME = "세트";
        gStList[4].GOODS_GRP_LST = {g4}; // every entry of the array counts here
        ImageCombo box;
        proc_SetGoodsGroupCombo(&box, "51");
        // The caption joins the group's name and its store's name in brackets, which tells groups
        // of different stores apart.
        QCOMPARE(box.items(), Items({{"0", "전체"}, {"11", "분식[김밥천국]"}, {"51", "세트[키목록밖]"}}));
        QCOMPARE(box.value(), QStringLiteral("51"));
        // A group that is not in the box falls back to the fixed first item.
        proc_SetGoodsGroupCombo(&box, "99");
        QCOMPARE(box.value(), QStringLiteral("0"));
        // gslStCode still holds its four keys here, so the filler must cope with keys that have no
        // store behind them.
        gStList.clear();
        proc_SetGoodsGroupCombo(&box, "11");
        QCOMPARE(box.items(), Items({{"0", "전체"}}));
    }

    // Before the base data are loaded every list is empty: the boxes must
    // come out empty (or with their fixed first item), never stale or failing.
    void emptyLists_data()
    {
        // This number picks the case in the switch of emptyLists(); the two have to be changed
        // together.
        QTest::addColumn<int>("filler");
        QTest::addColumn<Items>("items");
        // Must equal the item that emptyLists() adds before the fill, as these rows expect it to
        // survive.
        const Items old{{"OLD", "예전"}};
        QTest::newRow("head-office branches") << 0 << Items{};
        QTest::newRow("branches") << 1 << Items{{"0", "우리그룹"}};
        QTest::newRow("branches, all") << 2 << Items{{"0", "전체"}};
        QTest::newRow("stores keep old items") << 3 << old;
        QTest::newRow("stores of a type keep old items") << 4 << old;
        QTest::newRow("stores, all") << 5 << Items{{"0", "전체"}};
        QTest::newRow("codes") << 6 << Items{};
        QTest::newRow("goods groups") << 7 << Items{{"0", "전체"}};
    }
    void emptyLists()
    {
        QFETCH(int, filler);
        QFETCH(Items, items);
        // init() has just filled the lists, so they are cleared again and only the two fixed texts
        // are put back.
        proc_ClearGlobals();
        gLanText[5] = QStringLiteral("전체");
        gUserInfo.GRP_NAME = QStringLiteral("우리그룹");
        ImageCombo box;
        box.addItem("OLD", "예전");
        switch (filler) {
        case 0: proc_SetHdBranchCombo(&box, QString()); break;
        case 1: proc_SetBranchCombo(&box, QString(), false); break;
        case 2: proc_SetBranchCombo(&box, QString(), true); break;
        case 3: proc_SetStoreCombo(&box, QString(), QString()); break;
        case 4: proc_SetStoreComboAll(&box, "B1", "0100", false, QString()); break;
        case 5: proc_SetStoreComboAll(&box, QString(), QString(), true, QString()); break;
        case 6: proc_SetGoodsCombo(&box, "ORD", QString(), false); break;
        case 7: proc_SetGoodsGroupCombo(&box, "11"); break;
        }
        QCOMPARE(box.items(), items);
        // A box with items has its first one selected, and an empty box has no selection.
        QCOMPARE(box.currentIndex(), items.isEmpty() ? -1 : 0);
        QCOMPARE(func_GetMasterDvryType("B1"), QString());
    }

    // B1 lists S1 with type "0100" before S2, so the answer "0200" shows that the master flag
    // decides and not the order. B9 has no store and gives an empty string.
    void masterDeliveryType()
    {
        QCOMPARE(func_GetMasterDvryType("B1"), QStringLiteral("0200"));
        QCOMPARE(func_GetMasterDvryType("B5"), QStringLiteral("0300"));
        QCOMPARE(func_GetMasterDvryType("B9"), QString());
    }
};

class TestAddressFillers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        TADDR_2 gangnam;
        gangnam.ADDR2 = "강남구";
        // The two name lists differ so that modes 2 and 3, which read one each, cannot be mixed up
        // unnoticed.
        gangnam.SL_ADDR3 = {"역삼동", "삼성동"};
        gangnam.SL_ADDR8 = {"역삼1동", "역삼2동"};
        // Unsorted and with "학교" twice, so that mode 4 has both sorting and removal of duplicates
        // to do.
        gangnam.ADDR_INFO = {keyword("학교"), keyword("병원"), keyword("학교"), keyword("공원")};
        TADDR_2 seocho;
        seocho.ADDR2 = "서초구";
        seocho.SL_ADDR3 = {"반포동"};
        TADDR_1 seoul;
        seoul.ADDR1 = "서울";
        seoul.ADDR2 = {gangnam, seocho};
        seoul.SL_ADDR2 = {"강남구", "서초구"};
        // A first-level region with nothing below it, used by checkCombo() for a lookup that fails
        // at the second level.
        TADDR_1 busan;
        busan.ADDR1 = "부산";
        gAddr1 = {seoul, busan};
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        // The key is a first-level name, or two levels joined by a bar such as "서울|강남구".
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("0 level 1") << 0 << "" << QStringList{"서울", "부산"};
        QTest::newRow("5 all first") << 5 << "" << QStringList{"전체", "서울", "부산"};
        QTest::newRow("1 level 2") << 1 << "서울" << QStringList{"강남구", "서초구"};
        QTest::newRow("1 all") << 1 << "전체" << QStringList{"전체"};
        // Mode 1 leaves the box empty for an unknown region, where mode 6 still offers "전체".
        QTest::newRow("1 unknown") << 1 << "대구" << QStringList{};
        QTest::newRow("6 level 2") << 6 << "서울" << QStringList{"전체", "강남구", "서초구"};
        QTest::newRow("6 unknown") << 6 << "대구" << QStringList{"전체"};
        QTest::newRow("6 all") << 6 << "전체" << QStringList{"전체"};
        QTest::newRow("2 level 3") << 2 << "서울|강남구" << QStringList{"전체", "역삼동", "삼성동"};
        // Without a bar mode 2 gives an empty box, while mode 4 below still gives its "전체" item.
        QTest::newRow("2 no bar") << 2 << "서울" << QStringList{};
        QTest::newRow("2 all") << 2 << "서울|전체" << QStringList{"전체"};
        QTest::newRow("2 unknown") << 2 << "서울|중구" << QStringList{"전체"};
        QTest::newRow("3 second set") << 3 << "서울|강남구" << QStringList{"전체", "역삼1동", "역삼2동"};
        QTest::newRow("4 keywords sorted once") << 4 << "서울|강남구" << QStringList{"전체", "공원", "병원", "학교"};
        QTest::newRow("4 no bar") << 4 << "서울" << QStringList{"전체"};
        // A mode with no list of its own still clears the old items.
        QTest::newRow("7 nothing") << 7 << "서울|강남구" << QStringList{};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(QStringList, items);
        QComboBox box;
        // Shows that each mode clears the box first, even those that then add nothing.
        box.addItem("old");
        proc_SetAddrCombo(mode, key, &box);
        QCOMPARE(texts(box), items);
        QCOMPARE(box.currentIndex(), items.isEmpty() ? -1 : 0);
    }

    // With no regions the modes differ only in whether they add "전체". The calls alternate between
    // an empty box and that one item, so each result differs from what the previous call left.
    void emptyTree()
    {
        gAddr1.clear();
        QComboBox box;
        box.addItem("old");
        proc_SetAddrCombo(0, QString(), &box);
        QCOMPARE(texts(box), QStringList());
        proc_SetAddrCombo(5, QString(), &box);
        QCOMPARE(texts(box), QStringList{"전체"});
        proc_SetAddrCombo(1, "서울", &box);
        QCOMPARE(texts(box), QStringList());
        proc_SetAddrCombo(4, "서울|강남구", &box);
        QCOMPARE(texts(box), QStringList{"전체"});
        CheckCombo check;
        check.addCheckItem("old");
        proc_SetAddrCheckCombo(2, "서울|강남구", &check);
        QCOMPARE(check.itemCount(), 0);
    }

    // Check boxes get the bare names without a leading "전체": mode 2 gives two items, the first
    // being "역삼동". The old item was checked, yet nothing is checked after the refill.
    void checkCombo()
    {
        CheckCombo box;
        box.addCheckItem("old", true);
        proc_SetAddrCheckCombo(2, "서울|강남구", &box);
        QCOMPARE(box.itemCount(), 2);
        QCOMPARE(box.itemCaption(0), QStringLiteral("역삼동"));
        QCOMPARE(box.checkedTexts(), QStringList());
        proc_SetAddrCheckCombo(3, "서울|강남구", &box);
        QCOMPARE(box.itemCaption(1), QStringLiteral("역삼2동"));
        // Mode 4 fills a plain combo with keywords but leaves a check combo empty, though this
        // district has some.
        proc_SetAddrCheckCombo(4, "서울|강남구", &box);
        QCOMPARE(box.itemCount(), 0);
        proc_SetAddrCheckCombo(2, "서울", &box);
        QCOMPARE(box.itemCount(), 0);
        // The first level is found here and the second is not, which also ends in an empty box.
        proc_SetAddrCheckCombo(2, "부산|해운대구", &box);
        QCOMPARE(box.itemCount(), 0);
    }
};

QORVORT_TEST(TestComboFillers)
QORVORT_TEST(TestAddressFillers)
#include "tst_fillers.moc"
