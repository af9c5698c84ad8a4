// Goods on the intake form: line keys of the goods tree, names and prices,
// the amounts, the menu board's filters, the option panel and the sale/stop
// button.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QFocusEvent>
#include <QCoreApplication>
#include <limits>

#include "foundation/Money.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_GOODSU.h"
#include "intake/IntakeGoods.h"
#include "main/MainLoads.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;
using Col = GoodsTreeModel::Column;

namespace {

// A window on the goods store, delivering.
struct Form
{
    // The window reads the store from the shared list as it is set up, so a test that needs
    // another store, shop type or goods status changes the list before it makes a Form. The store
    // number has to be in its box before proc_Set_Store_Data, which loads the goods for that
    // number.
    TFRM_ACCEPT w;
    Form()
    {
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
    }
    // The model belongs to the window's tree widget, so the reference holds as long as the Form
    // does. Lines are addressed as {line, child}, with child -1 for the line itself.
    GoodsTreeModel &tree() { return *w.CTL_GOODS->goodsModel(); }
    // Names shown on the board, in order.
    QStringList board() const
    {
        // Frames can stay in GSL_GOODS while hidden, so those are passed over. isHidden asks
        // whether the frame itself was hidden; isVisible would be false for all frames in the many
        // tests that never show the window.
        QStringList out;
        for (TFRM_GOODS *f : w.GSL_GOODS)
            if (!f->isHidden())
                out << f->SB_NAME->text();
        return out;
    }
    // Gives nullptr when no shown frame has the name, which a test may expect (a sold-out item in
    // a food store); callers check the result before they use it.
    TFRM_GOODS *frameOf(const QString &name) const
    {
        for (TFRM_GOODS *f : w.GSL_GOODS)
            if (!f->isHidden() && f->SB_NAME->text() == name)
                return f;
        return nullptr;
    }
};

// The board's fixture store: names over every consonant range, Latin and
// digit initials, and prices at the edges of the bands.
void boardStore(const QString &shopType)
{
    TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("행복마트"), QStringLiteral("N"));
    s.SHOP_TYPE = shopType;
    TGOODS_LIST soldOut = goodsItem(QStringLiteral("10"), QStringLiteral("품절빵"), 3000);
    soldOut.ORD_STATUS = QStringLiteral("2");
    TGOODS_LIST adult = goodsItem(QStringLiteral("11"), QStringLiteral("소주"), 4500);
    adult.ADULT_YN = QStringLiteral("Y");
    // Goods numbers, positions in the store and positions in the group are three different things:
    // "빵" is number 5, index 4 of the store's goods and index 1 of group 50, whose members are 1,
    // 5, 7, 10 and 11. saleStop relies on these positions.
    setGoods(s,
             {goodsItem(QStringLiteral("1"), QStringLiteral("가방"), 4000),
              goodsItem(QStringLiteral("2"), QStringLiteral("나비"), 5000),
              goodsItem(QStringLiteral("3"), QStringLiteral("다리"), 5001),
              goodsItem(QStringLiteral("4"), QStringLiteral("마늘"), 10000),
              goodsItem(QStringLiteral("5"), QStringLiteral("빵"), 15000),
              goodsItem(QStringLiteral("6"), QStringLiteral("사과"), 22000),
              goodsItem(QStringLiteral("7"), QStringLiteral("Apple"), 30000),
              goodsItem(QStringLiteral("8"), QStringLiteral("1번세트"), 45000),
              goodsItem(QStringLiteral("9"), QStringLiteral("자몽"), 40000), soldOut, adult},
             QStringLiteral("50"),
             {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("11")});
    // The list takes a copy of the record, so all changes to it, goods and group included, have to
    // be made before this line.
    setStores({s});
}

} // namespace

// Most tests work on the window or a bare goods tree without a server. The two sale/stop tests
// connect one themselves and keep it in the member, so that cleanup deletes it also when a check
// fails halfway.
class TestIntakeGoods : public QObject
{
    Q_OBJECT
    channel_testing::ServiceSetup *setup = nullptr;

private slots:
    void init()
    {
        proc_ClearGlobals();
        testing_support::messages().clear();
        // With the popup setting on, the menu board stays empty, so the tests of the board need it
        // off. menuPopup turns it on for itself.
        gUserSet.MenuPopup = QStringLiteral("N");
        goodsStore();
    }
    void cleanup()
    {
        // The client is freed before the server behind it. In tests that made no server the
        // pointer is null, and deleting null does nothing; setting it back to null keeps the next
        // cleanup from deleting it twice.
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        delete setup;
        setup = nullptr;
    }

    // Each step: "iType|goods|o1|o2|o3|o4|additional goods".
    void lineKeys_data()
    {
        // The first number of a step is 0 to add and 1 to take away. A result reads "goods,four
        // options:quantity", and an additional goods line is indented under its line as
        // "number:quantity".
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("same options twice: one line of 2")
            << QStringList{"0|12|1|5|||", "0|12|1|5|||"} << QStringList{"12,1,5,,:2"};
        QTest::newRow("other options: two lines")
            << QStringList{"0|12|1|5|||", "0|12|2|5|||"} << QStringList{"12,1,5,,:1", "12,2,5,,:1"};
        // The number 12 is contained in 112, so a search for part of a key would merge the two.
        // Keys have to be compared as a whole.
        QTest::newRow("12 and 112 never merge")
            << QStringList{"0|12||||||", "0|112||||||", "0|112||||||"} << QStringList{"12,,,,:1", "112,,,,:2"};
        // The first step makes the line and its child 7. The second names the same child and
        // raises that to 2, while the line itself stays at 1; the third adds child 8. A step with
        // additional goods thus counts for the child once the line exists.
        QTest::newRow("additional goods under their line")
            << QStringList{"0|12|1||||7", "0|12|1||||7", "0|12|1||||8"}
            << QStringList{"12,1,,,:1", "  7:2", "  8:1"};
        QTest::newRow("minus on 1 deletes with children")
            << QStringList{"0|12|1||||7", "0|112||||||", "1|12|1||||"} << QStringList{"112,,,,:1"};
        QTest::newRow("minus of a child takes only the child")
            << QStringList{"0|12|1||||7", "1|12|1||||7"} << QStringList{"12,1,,,:1"};
        // Neither step finds its target: there is no line of 12 with option 2, and the line with
        // option 1 has no child 8. The second must not fall back to the parent line, or its
        // quantity of 1 would make it vanish.
        QTest::newRow("minus of what is not there changes nothing")
            << QStringList{"0|12|1||||", "1|12|2||||", "1|12|1||||8"} << QStringList{"12,1,,,:1"};
    }
    void lineKeys()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        GoodsTreeModel tree;
        const TST_LIST &store = gStList.first();
        for (const QString &step : steps) {
            const QStringList p = step.split(QLatin1Char('|'));
            const qsizetype g = store.SL_GOODS_NO.indexOf(p.at(1));
            // indexOf gives -1 for a number the store does not have. Stopping here turns a typing
            // error in a data row into a failed check and not an access outside the list.
            QVERIFY(g >= 0);
            const TGOODS_LIST &item = store.GOODS_LIST.at(g);
            // Parts 2 to 5 are the four options and part 6 the additional goods, so a step must
            // hold at least seven parts, with the bars kept for empty ones.
            func_ApplyGoods(tree, item, func_GoodsPriceCurr4(item, true), p.at(0).toInt(), p.mid(2, 4), p.at(6));
        }
        QCOMPARE(treeLines(tree), lines);
    }

    // Names and prices: options in the name and the price; the price by order
    // kind; an additional goods line at its own price.
    void namesAndPrices()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("5"), QString(), QString(),
                           QStringLiteral("7"));
        QCOMPARE(f.tree().text({0, -1}, Col::GOODS_NAME), QStringLiteral("치킨(순살,양념)"));
        // The options' prices go into the line's unit price: 18000 + 2000 + 1000 is 21000. The
        // additional goods are not part of it but a line of their own at 4000, which makes the
        // goods amount 25000.
        QCOMPARE(f.tree().number({0, -1}, Col::PRICE), qint64(18000 + 2000 + 1000));
        QCOMPARE(f.tree().text({0, 0}, Col::GOODS_NAME), QStringLiteral("치즈볼"));
        QCOMPARE(f.tree().number({0, 0}, Col::PRICE), qint64(4000));
        // The child carries the key of the line it belongs to, so the same additional goods under
        // two different lines stay apart.
        QCOMPARE(f.tree().text({0, 0}, Col::LINE_KEY), QStringLiteral("12,1,5,,"));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(25000));
        // Takeout prices at SELL_PRICE.
        f.w.CRG_TAKEOUT->setChecked(true);
        // Added after the switch, goods 112 costs 19000 and not the 20000 it has for delivery. The
        // total checked next still counts 25000 for what was there before: switching the order
        // kind does not price existing lines anew.
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        QCOMPARE(f.tree().number({1, -1}, Col::PRICE), qint64(19000));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(25000 + 19000));
    }

    // The tree's "+" stops at 99; the board adds without limit; the last line
    // taken away leaves a goods amount of 0.
    void quantityButtons()
    {
        Form f;
        for (int i = 0; i < 120; ++i)
            f.w.proc_Add_Goods(0, QStringLiteral("112"));
        QCOMPARE(f.tree().number({0, -1}, Col::QTY), qint64(120));
        f.w.proc_Add_Goods(0, QStringLiteral("12"));
        // The line begins at 1, so 98 clicks bring it to 99 and the other 22 must change nothing.
        // The line above, at 120 from the board, shows that the limit belongs to this button and
        // not to the line.
        for (int i = 0; i < 120; ++i)
            emit f.w.CTL_GOODS->plusClicked({1, -1});
        QCOMPARE(f.tree().number({1, -1}, Col::QTY), qint64(99));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(120 * 20000 + 99 * 18000));
        emit f.w.CTL_GOODS->minusClicked({1, -1});
        QCOMPARE(f.tree().number({1, -1}, Col::QTY), qint64(98));
        // The quantity is 98 here: 97 clicks bring it to 1, and the last one removes the line
        // instead of leaving it with 0.
        for (int i = 0; i < 98; ++i)
            emit f.w.CTL_GOODS->minusClicked({1, -1});
        QCOMPARE(f.tree().lineCount(), 1);
        // A double click on the amount takes one piece away, like "-", so the 120 pieces need 120
        // of them before the line goes.
        for (int i = 0; i < 120; ++i)
            emit f.w.CTL_GOODS->amountDoubleClicked({0, -1});
        QCOMPARE(f.tree().lineCount(), 0);
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(0));
        QCOMPARE(f.w.CCR_AMOUNT->value(), qint64(0));
        // While goods are listed the amount is their sum and cannot be typed; with the last line
        // gone it has to be open for typing again.
        QVERIFY(!f.w.CCR_GOODS_AMT->isReadOnly());
    }

    // Amounts from typed values; the modify window's prepaid rule; sums
    // beyond 2^31 won stay exact.
    void amounts_data()
    {
        // The amount to receive is goods minus discount plus service charge minus prepaid: 15000 -
        // 1000 + 500 gives 14500 in the first row. The exception is an order being modified with
        // the prepaid button down and 0 to receive, which keeps its 0 and is not worked out again.
        QTest::addColumn<qint64>("goods");
        QTest::addColumn<qint64>("down");
        QTest::addColumn<qint64>("service");
        QTest::addColumn<qint64>("prepaid");
        QTest::addColumn<qint64>("receiveBefore");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("prepaidDown");
        QTest::addColumn<qint64>("receive");
        QTest::newRow("typed 15000") << qint64(15000) << qint64(1000) << qint64(500) << qint64(0) << qint64(0)
                                     << false << false << qint64(14500);
        QTest::newRow("prepaid taken off") << qint64(15000) << qint64(0) << qint64(0) << qint64(5000) << qint64(0)
                                           << false << true << qint64(10000);
        QTest::newRow("modify, 0 and prepaid down: stays 0")
            << qint64(15000) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << true << true << qint64(0);
        QTest::newRow("modify, not prepaid: computed")
            << qint64(15000) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << true << false << qint64(15000);
        // 1000 - 3000 gives -2000, which is passed on as it is; a discount above the goods amount
        // is not cut off at 0.
        QTest::newRow("negative is not limited")
            << qint64(1000) << qint64(3000) << qint64(0) << qint64(0) << qint64(0) << false << false << qint64(-2000);
        QTest::newRow("beyond 2^31") << qint64(5000000000LL) << qint64(1) << qint64(0) << qint64(0) << qint64(0)
                                     << false << false << qint64(4999999999LL);
    }
    void amounts()
    {
        QFETCH(qint64, goods);
        QFETCH(qint64, down);
        QFETCH(qint64, service);
        QFETCH(qint64, prepaid);
        QFETCH(qint64, receiveBefore);
        QFETCH(bool, modify);
        QFETCH(bool, prepaidDown);
        QFETCH(qint64, receive);
        Form f;
        f.w.GI_GUBUN = modify ? 1 : 0;
        f.w.CCR_GOODS_AMT->setValue(goods);
        f.w.CCR_DOWN_AMT->setValue(down);
        f.w.CCR_SRV_AMT->setValue(service);
        f.w.CCR_PRE_AMT->setValue(prepaid);
        // The amount to receive is an input as well as the result: the rule for modified orders
        // looks at what stood there before. It therefore has to be filled in ahead of proc_Charge.
        f.w.CCR_AMOUNT->setValue(receiveBefore);
        f.w.cxButton27->setChecked(prepaidDown);
        f.w.proc_Charge();
        // No goods are listed in this window, so the typed goods amount must survive the
        // calculation and not be replaced by an empty sum.
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), goods);
        QCOMPARE(f.w.CCR_AMOUNT->value(), receive);
        QCOMPARE(f.w.GB_GOODS, modify);
    }

    // A line of a big unit price and quantity: the sum is exact past 2^31.
    void bigLineSum()
    {
        GoodsTreeModel tree;
        const GoodsTreeModel::Ref line = tree.appendLine();
        tree.setValue(line, Col::PRICE, 999999);
        tree.setValue(line, Col::QTY, 5000);
        const GoodsTreeModel::Ref child = tree.appendChild(0);
        tree.setValue(child, Col::PRICE, 3);
        tree.setValue(child, Col::QTY, 1);
        const TOrderAmounts out = func_ChargeAmounts(tree, {}, false, false);
        // 999999 x 5000 is 4999995000, already past 32 bits, and the child adds 3 x 1. The line's
        // own amount, checked next, leaves the child out; the two meet in the goods sum. The
        // calculation also writes the line amounts into the tree, where nothing had set them.
        QCOMPARE(out.goods, qint64(4999995003LL));
        QCOMPARE(tree.number(line, Col::AMOUNT), qint64(4999995000LL));
    }

    // Amounts loaded with an order may lie near the 64-bit limit: a line or a
    // term beyond it is logged and left out of its sum, never wrapped.
    void sumsAtTheLimits_data()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        QTest::addColumn<QList<qint64>>("lines"); // price and quantity of each line, in turn
        QTest::addColumn<qint64>("down");
        QTest::addColumn<qint64>("service");
        QTest::addColumn<qint64>("goods");
        QTest::addColumn<qint64>("receive");
        QTest::addColumn<QString>("logged");
        QTest::newRow("past 32 bits") << QList<qint64>{2147483647, 1, 1, 1} << qint64(0) << qint64(0)
                                      << qint64(2147483648LL) << qint64(2147483648LL) << "";
        // (max - 1) + 1 is exactly the limit and has to be kept. The row after it is one more, and
        // there the second line is left out while the first still counts in full.
        QTest::newRow("64-bit limit") << QList<qint64>{max - 1, 1, 1, 1} << qint64(0) << qint64(0) << max << max << "";
        QTest::newRow("second line past the limit") << QList<qint64>{max, 1, 1, 1} << qint64(0) << qint64(0) << max
                                                    << max << "GOODS 2 AMOUNT LEFT OUT [1]";
        // max / 2 + 1 is 4611686018427387904, and twice that is one above the limit. The line
        // drops out as a whole, but the one after it still counts, so 5 remains. The log names the
        // factors because the product cannot be written down.
        QTest::newRow("line amount past the limit")
            << QList<qint64>{max / 2 + 1, 2, 5, 1} << qint64(0) << qint64(0) << qint64(5) << qint64(5)
            << "GOODS 1 AMOUNT LEFT OUT [4611686018427387904x2]";
        QTest::newRow("service past the limit") << QList<qint64>{max, 1} << qint64(0) << qint64(1) << max << max
                                                << "RECEIVE SERVICE CHARGE LEFT OUT [1]";
        // -2 minus the largest value would be one below the smallest, so the discount is left out
        // and -2 stays. A check against the upper limit alone would miss this.
        QTest::newRow("discount past the lower limit") << QList<qint64>{-2, 1} << max << qint64(0) << qint64(-2)
                                                       << qint64(-2) << "RECEIVE DISCOUNT LEFT OUT [9223372036854775807]";
    }
    void sumsAtTheLimits()
    {
        QFETCH(QList<qint64>, lines);
        QFETCH(qint64, down);
        QFETCH(qint64, service);
        QFETCH(QString, logged);
        channel_testing::clearDailyLog();
        GoodsTreeModel tree;
        // The list holds price and quantity in turn, so the loop goes in twos and i / 2 + 1
        // numbers the goods 1, 2 and so on. These numbers are what the expected log texts name.
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const GoodsTreeModel::Ref line = tree.appendLine();
            tree.setValue(line, Col::GOODS_NO, QString::number(i / 2 + 1));
            tree.setValue(line, Col::PRICE, lines.at(i));
            tree.setValue(line, Col::QTY, lines.at(i + 1));
        }
        TOrderAmounts typed;
        typed.down = down;
        typed.service = service;
        const TOrderAmounts out = func_ChargeAmounts(tree, typed, false, false);
        QTEST(out.goods, "goods");
        QTEST(out.receive, "receive");
        const QString log = channel_testing::dailyLog();
        // Counted and not just searched for: one term past the limit gives one entry, and rows
        // that stay inside the limits give none.
        QCOMPARE(log.count(QStringLiteral("LEFT OUT")), logged.isEmpty() ? 0 : 1);
        QVERIFY(log.contains(logged));
    }

    // "+" and "-" on a line loaded near the 64-bit limit: a step that would
    // take the quantity or the amount beyond it is refused and logged.
    void stepsAtTheLimits_data()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::addColumn<bool>("plus");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<int>("lines");
        QTest::addColumn<qint64>("qtyAfter");
        QTest::addColumn<qint64>("amountAfter");
        QTest::addColumn<bool>("logged");
        QTest::newRow("plus past 32 bits") << true << qint64(2147483647) << qint64(1) << 1 << qint64(2)
                                           << qint64(4294967294LL) << false;
        // Two pieces would come to one more than the limit, so the step is refused as a whole:
        // quantity and amount both keep their values, and the refused quantity 2 is logged.
        QTest::newRow("plus past the limit") << true << max / 2 + 1 << qint64(1) << 1 << qint64(1) << max / 2 + 1 << true;
        // A quantity already above 99 is brought down to 99 by "+" and not counted on, so adding 1
        // to the largest value never comes up. The price of 0 keeps the amount out of the
        // question.
        QTest::newRow("plus at the quantity limit") << true << qint64(0) << max << 1 << qint64(99) << qint64(0) << false;
        QTest::newRow("minus at the quantity limit") << false << qint64(1) << max << 1 << max - 1 << max - 1 << false;
        // Taking 1 from the smallest value would wrap round to the largest. Any quantity of 1 or
        // less has to end in removal before the subtraction is made. With no line left, the two
        // "after" values of this row are not looked at.
        QTest::newRow("minus at the lower limit removes") << false << qint64(1) << min << 0 << qint64(0) << qint64(0)
                                                          << false;
    }
    void stepsAtTheLimits()
    {
        QFETCH(bool, plus);
        QFETCH(qint64, price);
        QFETCH(qint64, qty);
        QFETCH(bool, logged);
        channel_testing::clearDailyLog();
        GoodsTreeModel tree;
        const GoodsTreeModel::Ref line = tree.appendLine();
        tree.setValue(line, Col::GOODS_NO, QStringLiteral("7"));
        tree.setValue(line, Col::PRICE, price);
        tree.setValue(line, Col::QTY, qty);
        // The amount is set as it would be for one piece, so that in the refused row there is a
        // right value to keep.
        tree.setValue(line, Col::AMOUNT, price);
        (plus ? func_GoodsPlus : func_GoodsMinus)(tree, line);
        QTEST(tree.lineCount(), "lines");
        // After a removal the reference no longer stands for a line, so the values are read only
        // while one is left.
        if (tree.lineCount() > 0) {
            QTEST(tree.number(line, Col::QTY), "qtyAfter");
            QTEST(tree.number(line, Col::AMOUNT), "amountAfter");
        }
        QCOMPARE(channel_testing::dailyLog().contains(QStringLiteral("GOODS 7 QUANTITY LEFT OUT [2]")), logged);
    }

    // Typing a unit price in place: at most 999999, then the amounts follow.
    void unitPriceTyped()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        GoodsTreeModel &tree = f.tree();
        // 1000000 is the first value above the limit. It is refused and not cut down to 999999, as
        // setData returning false shows.
        QVERIFY(!tree.setData(tree.indexOf({0, -1}, Col::PRICE), QStringLiteral("1000000")));
        // The quantity cannot be typed at all; it changes through the buttons.
        QVERIFY(!tree.setData(tree.indexOf({0, -1}, Col::QTY), QStringLiteral("5")));
        // The thousands separator is accepted, so a price can be typed the way it is shown. The
        // changed price reaches the window's goods amount without a call from the test.
        QVERIFY(tree.setData(tree.indexOf({0, -1}, Col::PRICE), QStringLiteral("12,500")));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(12500));
    }

    // Adult goods need a verified customer at an errand store; sold-out goods
    // are never added; a food store adds adult goods freely.
    void refusals_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<bool>("adult");
        QTest::addColumn<bool>("soldOut");
        QTest::addColumn<QString>("authDate");
        QTest::addColumn<QString>("message");
        QTest::newRow("adult, errand, not verified") << "2" << true << false << ""
                                                     << "성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.";
        QTest::newRow("adult, errand, verified") << "2" << true << false << "2024-01-01" << "";
        QTest::newRow("adult, food store") << "1" << true << false << "" << "";
        QTest::newRow("sold out, errand") << "2" << false << true << "" << "품절 상품을 추가할 수 없습니다.";
    }
    void refusals()
    {
        QFETCH(QString, shopType);
        QFETCH(bool, adult);
        QFETCH(bool, soldOut);
        QFETCH(QString, authDate);
        QFETCH(QString, message);
        // Replaces the store laid down by init with one of the row's shop type. The reference
        // taken next points into the shared list, so it must come after this call and is used
        // before the window is made.
        goodsStore(shopType);
        TGOODS_LIST &pizza = gStList[0].GOODS_LIST[1];
        pizza.ADULT_YN = adult ? QStringLiteral("Y") : QStringLiteral("N");
        pizza.ORD_STATUS = soldOut ? QStringLiteral("2") : QStringLiteral("1");
        Form f;
        f.w.CTE_APP_AUTH_DT->setText(authDate);
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        QCOMPARE(testing_support::messages().texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A refusal shows the message and adds nothing; without a message there must be one line.
        // Checking both catches goods that are added in spite of the message.
        QCOMPARE(f.tree().lineCount(), message.isEmpty() ? 1 : 0);
    }

    void board_data()
    {
        QTest::addColumn<int>("charge");
        QTest::addColumn<int>("consonant");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("group"); // record of the group list (0 "전체")
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"가방", "나비", "다리", "마늘", "빵", "사과", "Apple", "1번세트", "자몽", "소주"};
        QTest::newRow("everything but the sold-out") << 0 << 0 << "" << 0 << all;
        // The upper edge belongs to a band and the lower one does not: 5000 is still in the first,
        // 5001 is the start of the second. The shown goods keep the order of the store and are not
        // sorted by price, which is why "소주" at 4500 comes last.
        QTest::newRow("5천원이하") << 1 << 0 << "" << 0 << QStringList{"가방", "나비", "소주"};
        QTest::newRow("1만원이하 from 5001") << 2 << 0 << "" << 0 << QStringList{"다리", "마늘"};
        QTest::newRow("3만원이하 holds 22000") << 5 << 0 << "" << 0 << QStringList{"사과", "Apple"};
        QTest::newRow("4만원이하") << 6 << 0 << "" << 0 << QStringList{"자몽"};
        QTest::newRow("4만원초과") << 7 << 0 << "" << 0 << QStringList{"1번세트"};
        // Doubled consonants belong to the range of their plain one, so "빵" is found with ㅂ.
        QTest::newRow("ㅁ-ㅃ") << 0 << 3 << "" << 0 << QStringList{"마늘", "빵"};
        QTest::newRow("ㄱ-ㄴ") << 0 << 1 << "" << 0 << QStringList{"가방", "나비"};
        QTest::newRow("기타: before ㄱ") << 0 << 8 << "" << 0 << QStringList{"Apple", "1번세트"};
        // The filters add up: of the two names outside the Korean ranges, "Apple" is in the group
        // and "1번세트" is not.
        QTest::newRow("기타 in a group") << 0 << 8 << "" << 1 << QStringList{"Apple"};
        QTest::newRow("group") << 0 << 0 << "" << 1 << QStringList{"가방", "빵", "Apple", "소주"};
        QTest::newRow("name matches inside") << 0 << 0 << "pp" << 0 << QStringList{"Apple"};
        QTest::newRow("name is case-sensitive") << 0 << 0 << "PP" << 0 << QStringList{};
        QTest::newRow("Korean name part") << 0 << 0 << "몽" << 0 << QStringList{"자몽"};
    }
    void board()
    {
        QFETCH(int, charge);
        QFETCH(int, consonant);
        QFETCH(QString, name);
        QFETCH(int, group);
        QFETCH(QStringList, shown);
        boardStore(QStringLiteral("1"));
        Form f;
        // One record for "전체" and one for the store's single group, so record 1 in the data rows
        // is group 50.
        QCOMPARE(f.w.CTV_GOODS_GRP->recordCount(), 2);
        f.w.CTE_GOODS_NAME->setText(name);
        f.w.CCB_CHARGE->setCurrentIndex(charge);
        // With the menu page not in front, setting the filters builds nothing yet; the call to
        // proc_Set_Menu_Board below builds the board once with all of them together.
        f.w.consonantButtons.at(consonant)->click();
        f.w.CTV_GOODS_GRP->setFocusedRecord(group);
        f.w.proc_Set_Menu_Board();
        QCOMPARE(f.board(), shown);
    }

    // The board is built once the menu page shows; clicking a group lists its
    // goods with every consonant again.
    void groupClick()
    {
        boardStore(QStringLiteral("1"));
        Form f;
        f.w.proc_Set_Menu_Board();
        // Taken as a starting value after the first build, so the next check sees whether the
        // click alone caused another one.
        const int builds = f.w.boardBuilds;
        f.w.consonantButtons.at(1)->click();
        QCOMPARE(f.w.boardBuilds, builds); // not seen: not built
        // Bringing the page to the front builds the board with the consonant chosen while it was
        // out of sight; the earlier click was kept, not lost.
        f.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kMenuPage);
        QCOMPARE(f.board(), (QStringList{QStringLiteral("가방"), QStringLiteral("나비")}));
        f.w.consonantButtons.at(8)->click();
        QCOMPARE(f.board(), (QStringList{QStringLiteral("Apple"), QStringLiteral("1번세트")}));
        f.w.CTV_GOODS_GRP->setFocusedRecord(1);
        // The focused record is set first because the signal is sent by hand: no real mouse press
        // moves the focus here. The choice of "기타" made just before must be dropped, otherwise
        // only "Apple" would be listed.
        emit f.w.CTV_GOODS_GRP->clicked(f.w.CTV_GOODS_GRP->currentIndex());
        QCOMPARE(f.w.cxGroupBox18->Tag, 0);
        QCOMPARE(f.board(), (QStringList{QStringLiteral("가방"), QStringLiteral("빵"), QStringLiteral("Apple"),
                                         QStringLiteral("소주")}));
    }

    // The menu page from the keyboard: a group reached by the arrows lists its
    // goods as a click does; Tab goes as the page reads, the search row, the
    // groups, the goods buttons, the amounts, "접수"; Enter and space on a
    // goods button add the goods as a click does.
    void menuPageByKeyboard()
    {
        boardStore(QStringLiteral("1"));
        Form f;
        f.w.resize(1200, 800);
        f.w.show();
        f.w.activateWindow();
        // Keyboard focus needs an active window, so the test waits for it; without that, the focus
        // checks and keys sent to the focus widget would have no fixed target.
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kMenuPage);
        // A narrower consonant is chosen first so that the arrow key has something to reset: "빵"
        // and "Apple" are outside ㄱ-ㄴ and could not appear if the choice stayed.
        f.w.consonantButtons.at(1)->click();
        f.w.CTV_GOODS_GRP->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.w.CTV_GOODS_GRP);
        QTest::keyClick(f.w.CTV_GOODS_GRP, Qt::Key_Down);
        QCOMPARE(f.w.CTV_GOODS_GRP->focusedRecord(), 1);
        QCOMPARE(f.board(), (QStringList{QStringLiteral("가방"), QStringLiteral("빵"), QStringLiteral("Apple"),
                                         QStringLiteral("소주")}));

        // Sends the key to whatever has the focus and returns what has it afterwards, so a chain
        // of calls walks the tab order as a user would.
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            return QApplication::focusWidget();
        };
        f.w.cxButton2->setFocus();
        QCOMPARE(key(Qt::Key_Tab), f.w.CTV_GOODS_GRP);
        QList<QWidget *> buttons;
        for (TFRM_GOODS *frame : std::as_const(f.w.GSL_GOODS))
            for (QPushButton *b : {frame->SB_NAME, frame->CLB_CHARGE, frame->SB_MINUS, frame->SB_PLUS, frame->CBT_USE})
                if (b->isVisible())
                    buttons << b;
        // Four goods in the group with four buttons each. The fifth, CBT_USE, is hidden in a food
        // store and must not be a tab stop.
        QCOMPARE(buttons.size(), 4 * 4);
        buttons.first()->setFocus();
        QCOMPARE(key(Qt::Key_Backtab, Qt::ShiftModifier), f.w.CTV_GOODS_GRP);
        buttons.first()->setFocus();
        for (int i = 1; i < buttons.size(); ++i)
            QCOMPARE(key(Qt::Key_Tab)->objectName(), buttons.at(i)->objectName());
        QCOMPARE(key(Qt::Key_Tab), f.w.CCR_GOODS_AMT);
        QWidget *at = QApplication::focusWidget();
        // The limit of ten stops ends the loop when the tab order goes round without reaching
        // "접수"; the comparison after it then fails and the test does not hang. Until then each
        // stop has to lie inside the amounts box.
        for (int stops = 0; at != f.w.CBT_ACCEPT && stops < 10; ++stops) {
            QVERIFY2(f.w.cxGroupBox24->isAncestorOf(at), qPrintable(at->objectName()));
            at = key(Qt::Key_Tab);
        }
        QCOMPARE(at, f.w.CBT_ACCEPT);

        TFRM_GOODS *bag = f.frameOf(QStringLiteral("가방"));
        bag->SB_NAME->setFocus();
        QTest::keyClick(bag->SB_NAME, Qt::Key_Return);
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1,,,,:1")});
        QTest::keyClick(bag->SB_NAME, Qt::Key_Space);
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1,,,,:2")});
    }

    // From the address search (inside the address page's own hidden pages)
    // Ctrl+Tab and Ctrl+Shift+Tab turn the window's pages, as from any page.
    void ctrlTabTurnsPagesFromTheAddressSearch()
    {
        boardStore(QStringLiteral("1"));
        Form f;
        f.w.show();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        f.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kAddrPage);
        // The focus is placed inside the inner pages on purpose: a QTabWidget answers Ctrl+Tab
        // itself when the focus is within it, so the inner one could take the key before the
        // window's pages see it.
        f.w.CTE_ADDR_WORD_S2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.w.CTE_ADDR_WORD_S2);
        QTest::keyClick(f.w.CTE_ADDR_WORD_S2, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kMenuPage));
        // Back to the same start for the other direction. The focus has to be set anew, since the
        // first turn took it off this page.
        f.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kAddrPage);
        f.w.CTE_ADDR_WORD_S2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.w.CTE_ADDR_WORD_S2);
        QTest::keyClick(f.w.CTE_ADDR_WORD_S2, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.w.cxPageControl1->currentIndex(), int(TFRM_ACCEPT::kCustomerPage));
    }

    // Without a group only the store's first 2500 goods are looked at; a group
    // reaches any of them.
    void storeGoodsLimit()
    {
        TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("큰가게"), QStringLiteral("N"));
        s.SHOP_TYPE = QStringLiteral("1");
        QList<TGOODS_LIST> goods;
        // One item more than the limit, so the last one, 2501, is beyond it. It is also the sole
        // member of group 9, which shows that the group's goods are not looked up among the first
        // 2500.
        for (int i = 1; i <= 2501; ++i)
            goods << goodsItem(QString::number(i), QStringLiteral("상품%1").arg(i), 1000);
        setGoods(s, goods, QStringLiteral("9"), {QStringLiteral("2501")});
        const QList<TBoardGoods> store = func_BoardGoods(s, {}, {}, {}, true);
        QCOMPARE(store.size(), 2500);
        QCOMPARE(QString(store.constLast().item.ST_GOODS_NO), QStringLiteral("2500"));
        TBoardFilter group;
        group.groupNo = QStringLiteral("9");
        const QList<TBoardGoods> inGroup = func_BoardGoods(s, group, {}, {}, true);
        QCOMPARE(inGroup.size(), 1);
        QCOMPARE(QString(inGroup.first().item.ST_GOODS_NO), QStringLiteral("2501"));
    }

    // An errand store lists sold-out goods with "품절", others with "판매",
    // and marks adult goods; a food store shows neither.
    void saleButtonsAndAdultMark_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::newRow("food store") << "1";
        QTest::newRow("errand store") << "2";
    }
    void saleButtonsAndAdultMark()
    {
        QFETCH(QString, shopType);
        const bool errand = shopType != QLatin1String("1");
        boardStore(shopType);
        Form f;
        f.w.proc_Set_Menu_Board();
        TFRM_GOODS *soldOut = f.frameOf(QStringLiteral("품절빵"));
        TFRM_GOODS *adult = f.frameOf(QStringLiteral("소주"));
        QVERIFY(adult);
        // In a food store the sold-out item has no frame at all, so the pointer is null there and
        // its buttons are looked at inside the errand branch alone.
        QCOMPARE(soldOut != nullptr, errand);
        QCOMPARE(adult->CLB_ADULT->isHidden(), !errand);
        QCOMPARE(adult->CBT_USE->isHidden(), !errand);
        if (errand) {
            QCOMPARE(soldOut->CBT_USE->text(), QStringLiteral("품절"));
            QCOMPARE(adult->CBT_USE->text(), QStringLiteral("판매"));
            QVERIFY(soldOut->CLB_ADULT->isHidden());
        }
        QCOMPARE(adult->CLB_CHARGE->text(), QStringLiteral("4,500원"));
    }

    // The same filters do not rebuild the board; a changed filter or another
    // store's data does.
    void unchangedFiltersDoNotRebuild()
    {
        boardStore(QStringLiteral("1"));
        Form f;
        f.w.proc_Set_Menu_Board();
        const int builds = f.w.boardBuilds;
        f.w.proc_Set_Menu_Board();
        // Blanks alone count as no name, so the filter is the same as before and the board stays.
        f.w.CTE_GOODS_NAME->setText(QStringLiteral("  "));
        f.w.proc_Set_Menu_Board();
        QCOMPARE(f.w.boardBuilds, builds);
        f.w.CTE_GOODS_NAME->setText(QStringLiteral("가"));
        f.w.proc_Set_Menu_Board();
        QCOMPARE(f.w.boardBuilds, builds + 1);
        // Number and goods of the store are the same, and no filter has changed. Loading the store
        // data is in itself a reason to build again, because prices or states may have changed
        // with it.
        f.w.proc_Set_Store_Data();
        f.w.proc_Set_Menu_Board();
        QCOMPARE(f.w.boardBuilds, builds + 2);
    }

    // Board buttons: name adds goods without options, "-" takes one away, the
    // name of goods with options opens the option panel.
    void boardButtons()
    {
        Form f;
        f.w.proc_Set_Menu_Board();
        TFRM_GOODS *pizza = f.frameOf(QStringLiteral("피자"));
        TFRM_GOODS *chicken = f.frameOf(QStringLiteral("치킨"));
        QVERIFY(pizza && chicken);
        // Goods with options cannot be added by a single press, since the options have to be
        // chosen first; their "+" is therefore hidden.
        QVERIFY(chicken->SB_PLUS->isHidden());
        pizza->SB_NAME->click();
        pizza->SB_PLUS->click();
        // One by the name, one by "+" and one taken off again leave a quantity of 1.
        pizza->SB_MINUS->click();
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("112,,,,:1")});
        chicken->CLB_CHARGE->click();
        QVERIFY(!f.w.PNL_OPTION->isHidden());
        QCOMPARE(f.w.cxGroupBox21->title(), QStringLiteral("치킨(18000원) 옵션"));
        QCOMPARE(f.w.CTV_OP[0]->gridModel()->value(0, 0).toString(), QStringLiteral("뼈:0원"));
        QCOMPARE(f.w.CTV_OP[0]->gridModel()->value(1, 0).toString(), QStringLiteral("순살:2000원"));
        // The third grid has no options for these goods and shows its notice, while the first has
        // rows and hides it. The button to add stays disabled until something is chosen.
        QVERIFY(!f.w.pnlOpNoGoods[2]->isHidden());
        QVERIFY(f.w.pnlOpNoGoods[0]->isHidden());
        QVERIFY(!f.w.cxButton21->isEnabled());
    }

    // The option panel: each grid with rows needs a choice; the choices show
    // after the name; an additional goods' "-" first adds its line.
    void optionPanel()
    {
        Form f;
        f.w.proc_Load_Option(QStringLiteral("12"));
        // The row is not the option's number: "순살" is the second row but option 1, as the key
        // "12,1,5,," further down shows.
        f.w.CTV_OP[0]->setFocusedRecord(1); // 순살
        f.w.proc_Option_Text();
        QCOMPARE(f.w.CTE_GOOD_NAME->text(), QStringLiteral("치킨(순살)"));
        QVERIFY(f.w.cxButton21->isEnabled());
        // The button is enabled after one choice, but the second grid also has rows. The press is
        // answered with a message naming that grid, and nothing is added.
        f.w.cxButton21->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("옵션2이 선택되지 않았습니다.")});
        QCOMPARE(f.tree().lineCount(), 0);
        // The additional goods grid ends silently while a choice is missing.
        f.w.proc_Add_Goods_Click(0, 4);
        QCOMPARE(f.tree().lineCount(), 0);
        f.w.CTV_OP[1]->setFocusedRecord(0);
        f.w.proc_Option_Text();
        QCOMPARE(f.w.CTE_GOOD_NAME->text(), QStringLiteral("치킨(순살,양념)"));
        // Column 0 is the "-" cell and column 4 the "+" cell. As the line does not exist yet, "-"
        // creates it with a quantity of 1, without a child to take away from.
        f.w.proc_Add_Goods_Click(0, 0); // "-" of 치즈볼 before the line exists
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("12,1,5,,:1")});
        f.w.proc_Add_Goods_Click(0, 4);
        // The "+" key on the focused row acts as its "+" cell.
        f.w.CTV_ADD_GOODS->setFocusedRecord(0);
        QTest::keyClick(f.w.CTV_ADD_GOODS, Qt::Key_Plus);
        // The two presses of "+" brought the additional goods to 2 with the line still at 1; this
        // button raises the line itself to 2. The amount is then 2 x 21000 + 2 x 4000, which is
        // 50000.
        f.w.cxButton21->click();
        QCOMPARE(treeLines(f.tree()), (QStringList{QStringLiteral("12,1,5,,:2"), QStringLiteral("  7:2")}));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(2 * 21000 + 2 * 4000));
    }

    // Ordering again from the customer's past goods.
    void pastGoods()
    {
        Form f;
        GridModel *m = f.w.CTV_CUST_GOODS->gridModel();
        const int r = m->appendRecord();
        m->setValue(r, QStringLiteral("C0"), QStringLiteral("12"));
        m->setValue(r, QStringLiteral("C1"), QStringLiteral("2"));
        // A "0" in a past order stands for no option. It has to become an empty place in the line
        // key: the goods added by hand below then fall on the same line and make it 2.
        m->setValue(r, QStringLiteral("C2"), QStringLiteral("0"));
        m->setValue(r, QStringLiteral("C3"), QStringLiteral("치킨(뼈)"));
        // A click outside the name column orders nothing, so the tree is still empty after it.
        f.w.proc_Cust_Goods_Click(r, f.w.CTV_CUST_GOODS->columnIndex(QStringLiteral("C1")));
        QCOMPARE(f.tree().lineCount(), 0);
        f.w.proc_Cust_Goods_Click(r, f.w.CTV_CUST_GOODS->columnIndex(QStringLiteral("C3")));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("2"));
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("12,2,,,:2")});
        QCOMPARE(f.tree().text({0, -1}, Col::GOODS_NAME), QStringLiteral("치킨(뼈)"));
    }

    // A sale/stop change whose reply is lost after it went out may be made:
    // told as unknown in a box that stays, never as failed.
    void lostSaleStopIsToldUnknown_data() { channel_testing::addLostAfterSendRows(); }
    void lostSaleStopIsToldUnknown()
    {
        QFETCH(QString, fault);
        // Shortens the wait for a reply that never comes to one second.
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, 1000);
        setup = channel_testing::newConnectedService();
        QVERIFY(setup);
        gUserSet.MenuPopup = QStringLiteral("N");
        boardStore(QStringLiteral("2"));
        setup->server.setReply(QStringLiteral("CS05_15_V01"), channel_testing::lostReply(fault));
        Form f;
        f.w.proc_Set_Menu_Board();
        TFRM_GOODS *bread = f.frameOf(QStringLiteral("빵"));
        QVERIFY(bread);
        testing_support::messages().clear();
        testing_support::messages().answers.enqueue(1);
        bread->CBT_USE->click();
        // The change goes out once. Sending it again after the loss would be wrong, as the first
        // request may already have been carried out.
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS05_15_V01")), 1);
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("[품절]상태로 변경하시겠습니까?"),
                              QStringLiteral("[품절] 상태 변경 결과를 확인하지 못했습니다. 상품관리에서 상품의 상태를 "
                                             "확인한 뒤 다시 시도하세요.")}));
        QCOMPARE(testing_support::messages().shown.constLast().kind, QStringLiteral("E"));
    }

    // Sale/stop: the question, the request, the caption and the goods lists
    // (the store's item and its group copy) change together.
    void saleStop()
    {
        setup = channel_testing::newConnectedService();
        QVERIFY(setup);
        gUserSet.MenuPopup = QStringLiteral("N");
        boardStore(QStringLiteral("2"));
        setup->server.setReply(QStringLiteral("CS05_15_V01"), reply(QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})")));
        Form f;
        f.w.proc_Set_Menu_Board();
        TFRM_GOODS *bread = f.frameOf(QStringLiteral("빵"));
        QVERIFY(bread);
        // The first question is answered with no: nothing is sent. The second press asks again,
        // which is why the question appears twice in the texts checked below.
        testing_support::messages().answers.enqueue(0);
        bread->CBT_USE->click();
        QCOMPARE(setup->server.requestCodes().count(QStringLiteral("CS05_15_V01")), 0);
        testing_support::messages().answers.enqueue(1);
        bread->CBT_USE->click();
        // Store number, goods number and the new state, where 2 is sold out and 1 on sale.
        QCOMPARE(setup->server.requestFields(QStringLiteral("CS05_15_V01"), QStringLiteral("VAL")),
                 QStringList{QStringLiteral("S000001│5│2│")});
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("[품절]상태로 변경하시겠습니까?"), QStringLiteral("[품절]상태로 변경하시겠습니까?"),
                              QStringLiteral("상태를 변경했습니다")}));
        QCOMPARE(bread->CBT_USE->text(), QStringLiteral("품절"));
        const TST_LIST &store = gStList.first();
        // The same item is kept twice, in the store's list and in its group. Both copies have to
        // change, or the board would show another state once a group is chosen. The neighbour at
        // index 0 must keep its 1.
        QCOMPARE(QString(store.GOODS_LIST.at(4).ORD_STATUS), QStringLiteral("2"));
        QCOMPARE(QString(store.GOODS_GRP_LST.first().GOODS.at(1).ORD_STATUS), QStringLiteral("2"));
        QCOMPARE(QString(store.GOODS_GRP_LST.first().GOODS.at(0).ORD_STATUS), QStringLiteral("1"));
        // A refusal changes nothing.
        setup->server.setReply(QStringLiteral("CS05_15_V01"), reply(QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"권한없음"})")));
        // The item is sold out by now, so the question and the request go the other way, to state
        // 1. After the refusal, caption and stored state both still say sold out.
        testing_support::messages().clear();
        testing_support::messages().answers.enqueue(1);
        bread->CBT_USE->click();
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{QStringLiteral("[판매]상태로 변경하시겠습니까?"), QStringLiteral("실패했습니다.\n권한없음")}));
        QCOMPARE(setup->server.requestFields(QStringLiteral("CS05_15_V01"), QStringLiteral("VAL")).constLast(),
                 QStringLiteral("S000001│5│1│"));
        QCOMPARE(bread->CBT_USE->text(), QStringLiteral("품절"));
        QCOMPARE(QString(gStList.first().GOODS_LIST.at(4).ORD_STATUS), QStringLiteral("2"));
    }

    // With the popup settings the board stays empty and the notice shows.
    void menuPopup()
    {
        gUserSet.MenuPopup = QStringLiteral("Y");
        gUserSet.VKeyboard = QStringLiteral("Y");
        Form f;
        f.w.proc_Set_Menu_Board();
        QVERIFY(f.board().isEmpty());
        // Leaving the board empty does not bring up the notice by itself; it takes
        // proc_Open_Menu_Pop or, as shown below, entering the goods amount.
        QVERIFY(f.w.pnlAlarmPopup->isHidden());
        f.w.proc_Open_Menu_Pop();
        QVERIFY(!f.w.pnlAlarmPopup->isHidden());
        // Entering the goods amount opens the picker also once goods are listed (read-only).
        f.w.pnlAlarmPopup->hide();
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        QVERIFY(f.w.CCR_GOODS_AMT->isReadOnly());
        QFocusEvent in(QEvent::FocusIn);
        // The window is not shown here and gets no real focus, so the event is sent straight to
        // the box.
        QCoreApplication::sendEvent(f.w.CCR_GOODS_AMT, &in);
        QVERIFY(!f.w.pnlAlarmPopup->isHidden());
    }

    // The prepaid amount recomputes on Enter; the amounts show grouped.
    void prepaidEnterRecomputes()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        QCOMPARE(f.w.CCR_AMOUNT->text(), QStringLiteral("20,000"));
        // Setting the value stands for typing; the test then presses Enter to have the amount
        // worked out: 20000 - 5000 leaves 15000.
        f.w.CCR_PRE_AMT->setValue(5000);
        QTest::keyClick(f.w.CCR_PRE_AMT, Qt::Key_Return);
        QCOMPARE(f.w.CCR_AMOUNT->value(), qint64(15000));
    }
};

QORVORT_TEST(TestIntakeGoods)
#include "tst_goods.moc"
