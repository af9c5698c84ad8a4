// The touch goods picker: its key pad, its goods and group pages with the
// consonant filters, and what "닫기" writes back into the intake form that
// opened it.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "IntakeFixture.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;
using Col = GoodsTreeModel::Column;

namespace {

// An intake form on the goods store, delivering.
struct Form
{
    TFRM_ACCEPT w;
    explicit Form(int gubun = 0, int tag = 0)
    {
        w.GI_GUBUN = gubun;
        w.Tag = tag;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
    }
    GoodsTreeModel &tree() { return *w.CTL_GOODS->goodsModel(); }
    // A click in the goods tree opens the picker.
    TFRM_ACP_MENU_POP *open()
    {
        QTest::mouseClick(w.CTL_GOODS->viewport(), Qt::LeftButton);
        return FRM_ACP_MENU_POP;
    }
};

TFRM_GOODS_POP *frameOf(TFRM_ACP_MENU_POP *p, const QString &name)
{
    for (TFRM_GOODS_POP *f : p->GSL_GOODS)
        if (f->SB_NAME->text() == name)
            return f;
    return nullptr;
}

// Names on the goods buttons of the page shown, empty frames left out.
QStringList shownGoods(TFRM_ACP_MENU_POP *p)
{
    QStringList out;
    for (TFRM_GOODS_POP *f : p->GSL_GOODS)
        if (!f->SB_NAME->text().isEmpty())
            out << f->SB_NAME->text();
    return out;
}

void pressKeys(TFRM_ACP_MENU_POP *p, const QStringList &keys)
{
    for (const QString &key : keys) {
        QPushButton *button = nullptr;
        for (QPushButton *b : p->keyButtons)
            if (b->property("Hint").toString() == key)
                button = b;
        QVERIFY2(button, qPrintable(key));
        button->click();
    }
}

// Goods named by the list (initials computed; an entry "name=initial" sets
// the initial), numbered from 1, 1000 won each; and groups 1..Groups.
void pickerStore(const QStringList &names, int groups = 0, const QString &shopType = QStringLiteral("1"))
{
    TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("행복마트"), QStringLiteral("N"));
    s.SHOP_TYPE = shopType;
    QList<TGOODS_LIST> goods;
    for (int i = 0; i < names.size(); ++i) {
        const QStringList parts = names.at(i).split(QLatin1Char('='));
        TGOODS_LIST g = goodsItem(QString::number(i + 1), parts.at(0), 2000);
        if (parts.size() > 1)
            g.GOODS_NAM = parts.at(1);
        goods << g;
    }
    setGoods(s, goods);
    for (int k = 1; k <= groups; ++k) {
        TST_GOODS_GROUP_LIST grp;
        grp.GRP_NO = QString::number(k);
        grp.GRP_NAME = QStringLiteral("그룹%1").arg(k);
        grp.DATA_STATUS = QStringLiteral("1");
        grp.GRP_USE_TYPE = QStringLiteral("3");
        s.GOODS_GRP_LST << grp;
    }
    setStores({s});
}

} // namespace

class TestMenuPicker : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        proc_ClearGlobals();
        testing_support::messages().clear();
        gUserSet.MenuPopup = QStringLiteral("Y");
        gUserSet.VKeyboard = QStringLiteral("Y");
        gPopMenuGoods.I_SEARCH_TYPE = 0;
        gPopMenuGoods.S_SEARCH_VALUE.clear();
        goodsStore();
    }
    void cleanup() { proc_FreePopup(FRM_ACP_MENU_POP); }

    // The picker opens only with both settings, on the form's lines, discount and service charge.
    void opensOnTheFormsGoods()
    {
        Form f;
        gUserSet.VKeyboard = QStringLiteral("N");
        QVERIFY(!f.open());
        gUserSet.VKeyboard = QStringLiteral("Y");
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.CCR_DOWN_AMT->setValue(1000);
        f.w.CCR_SRV_AMT->setValue(300);
        TFRM_ACP_MENU_POP *p = f.open();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->size(), QSize(1024, 768));
        QCOMPARE(p->windowTitle(), QStringLiteral("메뉴판"));
        QVERIFY(!p->isModal());
        QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(treeLines(*p->CTL_GOODS->goodsModel()), QStringList{"112,,,,:1"});
        QCOMPARE(p->edtGoodsSum->value(), qint64(20000));
        QCOMPARE(p->edtTotalSum->value(), qint64(20000 - 1000 + 300));
        QCOMPARE(shownGoods(p), (QStringList{"치킨", "피자"}));
        // The form's lines are a copy: the picker's changes stay in the picker until "닫기".
        frameOf(p, QStringLiteral("피자"))->SB_NAME->click();
        QCOMPARE(treeLines(f.tree()), QStringList{"112,,,,:1"});
        QCOMPARE(p->edtTotalSum->value(), qint64(40000 - 1000 + 300));
    }

    // Keys pressed on the pad for one of the four fields, and what "입력" does:
    // field 1 unit price, 2 quantity (of the pizza line), 3 discount, 4 service charge.
    void keyPad_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<qint64>("applied");
        QTest::newRow("7 5 00") << 4 << QStringList{"7", "5", "00"} << qint64(7500) << QString() << qint64(7500);
        QTest::newRow("00 first gives 0") << 4 << QStringList{"00"} << qint64(0) << QString() << qint64(0);
        QTest::newRow("00 first then 5") << 4 << QStringList{"00", "5"} << qint64(5) << QString() << qint64(5);
        QTest::newRow("first key replaces the quantity") << 2 << QStringList{"3"} << qint64(3) << QString() << qint64(3);
        QTest::newRow("first key replaces the price")
            << 1 << QStringList{"1", "8", "0", "0", "0"} << qint64(18000) << QString() << qint64(18000);
        QTest::newRow("CLS gives 0") << 4 << QStringList{"1", "2", "CLS"} << qint64(0) << QString() << qint64(0);
        QTest::newRow("CLS then keys") << 4 << QStringList{"9", "CLS", "4", "2"} << qint64(42) << QString() << qint64(42);
        QTest::newRow("digits stop at 1000000")
            << 4 << QStringList{"9", "9", "9", "9", "9", "9", "9", "9"} << qint64(1000000) << QString() << qint64(1000000);
        QTest::newRow("00 stops at 1000000")
            << 4 << QStringList{"5", "00", "00", "00", "00", "1"} << qint64(1000000) << QString() << qint64(1000000);
        QTest::newRow("quantity 0 refused")
            << 2 << QStringList{"0"} << qint64(0) << QStringLiteral("상품수량은 0보다 커야합니다.") << qint64(-1);
        QTest::newRow("quantity 100 refused")
            << 2 << QStringList{"1", "0", "0"} << qint64(100) << QStringLiteral("상품수량은 최대 99개 입니다.") << qint64(-1);
        QTest::newRow("quantity 99 taken") << 2 << QStringList{"9", "9"} << qint64(99) << QString() << qint64(99);
        // Goods 20000 and service 500: a discount up to 20500.
        QTest::newRow("discount of goods plus service")
            << 3 << QStringList{"2", "0", "5", "0", "0"} << qint64(20500) << QString() << qint64(20500);
        QTest::newRow("discount above goods plus service")
            << 3 << QStringList{"2", "0", "5", "0", "1"} << qint64(20501)
            << QStringLiteral("할인가격은 상품과 서비스금액의 합보다 클 수 없습니다.") << qint64(-1);
    }
    void keyPad()
    {
        QFETCH(int, field);
        QFETCH(QStringList, keys);
        QFETCH(qint64, shown);
        QFETCH(QString, refusal);
        QFETCH(qint64, applied);
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.CCR_DOWN_AMT->setValue(100);
        f.w.CCR_SRV_AMT->setValue(500);
        TFRM_ACP_MENU_POP *p = f.open();
        GoodsTreeModel &tree = *p->CTL_GOODS->goodsModel();
        p->CTL_GOODS->setFocusedRef({0, -1});
        QPushButton *opener[] = {p->cxButton6, p->cxButton1, p->cxButton4, p->cxButton2};
        opener[field - 1]->click();
        QVERIFY(p->pnlKeyInput->isVisible());
        pressKeys(p, keys);
        QCOMPARE(p->edtKeyEditValue->value(), shown);
        auto fieldValue = [&] {
            switch (field) {
            case 1: return tree.number({0, -1}, Col::PRICE);
            case 2: return tree.number({0, -1}, Col::QTY);
            case 3: return p->edtDiscountAmt->value();
            default: return p->edtServiceAmt->value();
            }
        };
        const qint64 before = fieldValue();
        p->btnKeyInputValue->click();
        QCOMPARE(testing_support::messages().texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(p->pnlKeyInput->isVisible(), !refusal.isEmpty());
        QCOMPARE(fieldValue(), applied < 0 ? before : applied);
        // The sums follow the change.
        const qint64 goods = tree.number({0, -1}, Col::PRICE) * tree.number({0, -1}, Col::QTY);
        QCOMPARE(p->edtGoodsSum->value(), goods);
        QCOMPARE(p->edtTotalSum->value(), goods - p->edtDiscountAmt->value() + p->edtServiceAmt->value());
    }

    // "수량" edits the focused line only, found by its key, also among lines of
    // the same goods with other options; "취소" leaves everything.
    void keyPadOnTheFocusedLine()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("5"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("5"));
        TFRM_ACP_MENU_POP *p = f.open();
        p->cxButton1->click();
        QVERIFY2(p->pnlKeyInput->isHidden(), "no line focused: no pad");
        p->CTL_GOODS->setFocusedRef({1, -1});
        p->cxButton1->click();
        pressKeys(p, {"4"});
        p->btnKeyCancel->click();
        QCOMPARE(treeLines(*p->CTL_GOODS->goodsModel()), (QStringList{"12,1,5,,:1", "12,2,5,,:1"}));
        p->cxButton1->click();
        pressKeys(p, {"4"});
        p->btnKeyInputValue->click();
        QCOMPARE(treeLines(*p->CTL_GOODS->goodsModel()), (QStringList{"12,1,5,,:1", "12,2,5,,:4"}));
    }

    // 23 goods: 20 on page 1, 3 on page 2 with 17 empty frames.
    void goodsPages()
    {
        QStringList names;
        for (int i = 1; i <= 23; ++i)
            names << QStringLiteral("상품%1").arg(i, 2, 10, QLatin1Char('0'));
        pickerStore(names);
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        QCOMPARE(shownGoods(p), names.mid(0, 20));
        QVERIFY(!p->btnGoodsPrev->isEnabled());
        QVERIFY(p->btnGoodsNext->isEnabled());
        // The frames stand three in a row.
        QCOMPARE(p->GSL_GOODS.at(4)->pos(), QPoint(1 * (161 + 6) + 9, 1 * (75 + 6) + 122));
        p->btnGoodsNext->click();
        QCOMPARE(shownGoods(p), names.mid(20));
        QVERIFY(p->btnGoodsPrev->isEnabled());
        QVERIFY(!p->btnGoodsNext->isEnabled());
        TFRM_GOODS_POP *empty = p->GSL_GOODS.at(3);
        QVERIFY(empty->SB_PLUS->isHidden() && empty->SB_MINUS->isHidden() && empty->CBT_USE->isHidden());
        QVERIFY(empty->goodsNo().isEmpty());
        // A button on page 2 adds its own goods (its tag counts from the selection's start).
        frameOf(p, QStringLiteral("상품22"))->SB_PLUS->click();
        QCOMPARE(treeLines(*p->CTL_GOODS->goodsModel()), QStringList{"22,,,,:1"});
        QCOMPARE(p->GSL_GOODS.at(1)->CLB_CHARGE->text(), QStringLiteral("2,000원"));
        p->btnGoodsPrev->click();
        QCOMPARE(shownGoods(p), names.mid(0, 20));
    }

    // Goods at and past the end of a full page: "다음" (btnGoodsNext) is off on
    // the last page, and a full last page never leads to an empty one.
    void goodsPagesAtFullPages_data()
    {
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("pages");
        QTest::newRow("20 goods: one full page") << 20 << 1;
        QTest::newRow("21 goods: two pages") << 21 << 2;
        QTest::newRow("40 goods: two full pages") << 40 << 2;
    }
    void goodsPagesAtFullPages()
    {
        QFETCH(int, goods);
        QFETCH(int, pages);
        QStringList names;
        for (int i = 1; i <= goods; ++i)
            names << QStringLiteral("상품%1").arg(i, 2, 10, QLatin1Char('0'));
        pickerStore(names);
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        QVERIFY(!p->btnGoodsPrev->isEnabled());
        for (int page = 1; page <= pages; ++page) {
            QCOMPARE(shownGoods(p), names.mid((page - 1) * 20, 20));
            QCOMPARE(p->btnGoodsNext->isEnabled(), page < pages);
            QCOMPARE(p->btnGoodsPrev->isEnabled(), page > 1);
            if (page < pages)
                p->btnGoodsNext->click();
        }
    }

    void groupPages_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("nextPage");
        QTest::newRow("10 groups: one page") << 10 << false;
        QTest::newRow("11 groups: two pages") << 11 << true;
    }
    void groupPages()
    {
        QFETCH(int, groups);
        QFETCH(bool, nextPage);
        pickerStore({QStringLiteral("가방")}, groups);
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        QCOMPARE(p->btnGrpPos[9]->text(), QStringLiteral("그룹10"));
        QVERIFY(!p->btnGrpPrev->isEnabled());
        QCOMPARE(p->btnGrpNext->isEnabled(), nextPage);
        if (!nextPage)
            return;
        p->btnGrpNext->click();
        QCOMPARE(p->btnGrpPos[0]->text(), QStringLiteral("그룹11"));
        QCOMPARE(p->btnGrpPos[0]->property("Hint").toString(), QStringLiteral("11"));
        QVERIFY(p->btnGrpPos[1]->text().isEmpty());
        QVERIFY(p->btnGrpPos[1]->property("Hint").toString().isEmpty());
        QVERIFY(p->btnGrpPrev->isEnabled());
        QVERIFY(!p->btnGrpNext->isEnabled());
    }

    // A group lists its goods and is chosen again at the next opening.
    void groupChoiceKept()
    {
        goodsStore();
        setGoods(gStList[0], gStList[0].GOODS_LIST, QStringLiteral("50"), {QStringLiteral("112")});
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        p->btnGrpPos[0]->click();
        QCOMPARE(shownGoods(p), QStringList{"피자"});
        p->btnMenuClose->click();
        p = f.open();
        QCOMPARE(shownGoods(p), QStringList{"피자"});
        p->btnGrpAll->click();
        QCOMPARE(shownGoods(p), (QStringList{"치킨", "피자"}));
    }

    // Consonant buttons by their tag; "기타" takes initials before "ㄱ" and after "ㅎ".
    void consonants_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("전체") << 0 << QStringList{"Apple", "가방", "나비", "빵", "하마", "漢字"};
        QTest::newRow("ㄱ-ㄴ") << 1 << QStringList{"가방", "나비"};
        QTest::newRow("ㅁ-ㅂ takes ㅃ") << 3 << QStringList{"빵"};
        QTest::newRow("ㅍ-ㅎ") << 7 << QStringList{"하마"};
        QTest::newRow("기타") << 8 << QStringList{"Apple", "漢字"};
    }
    void consonants()
    {
        QFETCH(int, tag);
        QFETCH(QStringList, shown);
        pickerStore({QStringLiteral("Apple=A"), QStringLiteral("가방"), QStringLiteral("나비"), QStringLiteral("빵"),
                     QStringLiteral("하마"), QStringLiteral("漢字=漢")});
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        p->goodsFilterButtons.at(tag)->click();
        QVERIFY(p->goodsFilterButtons.at(tag)->isChecked());
        QCOMPARE(shownGoods(p), shown);
    }

    // An errand store: the sale/stop button and the adult mark show; a stopped
    // item or an adult item for an unverified customer is refused.
    void errandStoreRefusals()
    {
        pickerStore({QStringLiteral("소주"), QStringLiteral("빵")}, 0, QStringLiteral("2"));
        gStList[0].GOODS_LIST[0].ADULT_YN = QStringLiteral("Y");
        gStList[0].GOODS_LIST[1].ORD_STATUS = QStringLiteral("2");
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        TFRM_GOODS_POP *soju = frameOf(p, QStringLiteral("소주"));
        TFRM_GOODS_POP *bread = frameOf(p, QStringLiteral("빵"));
        QVERIFY(!soju->CLB_ADULT->isHidden() && bread->CLB_ADULT->isHidden());
        QCOMPARE(bread->CBT_USE->text(), QStringLiteral("품절"));
        soju->SB_NAME->click();
        bread->SB_NAME->click();
        QCOMPARE(testing_support::messages().texts(),
                 (QStringList{"성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.", "중지 상품을 추가할 수 없습니다."}));
        QCOMPARE(p->CTL_GOODS->goodsModel()->lineCount(), 0);
    }

    // Goods with options open the option panel; the chosen options make the line.
    void optionPanel()
    {
        Form f;
        TFRM_ACP_MENU_POP *p = f.open();
        TFRM_GOODS_POP *chicken = frameOf(p, QStringLiteral("치킨"));
        QVERIFY(chicken->SB_PLUS->isHidden());
        chicken->SB_NAME->click();
        QVERIFY(p->PNL_OPTION->isVisible());
        // "-" and "+" wait for the first choice, as on the intake form.
        QVERIFY(!p->cxButton21->isEnabled());
        QVERIFY(!p->cxButton22->isEnabled());
        p->CTV_OP[0]->setFocusedRecord(1); // 순살 (view order 2)
        emit p->CTV_OP[0]->activated(p->CTV_OP[0]->model()->index(p->CTV_OP[0]->recordRow(1), 0));
        QVERIFY(p->cxButton21->isEnabled());
        QVERIFY(p->CTE_GOOD_NAME->text().startsWith(QStringLiteral("치킨")));
        p->cxButton21->click();
        QCOMPARE(testing_support::messages().texts(), QStringList{"옵션2이 선택되지 않았습니다."});
        p->CTV_OP[1]->setFocusedRecord(0);
        p->cxButton21->click();
        QCOMPARE(treeLines(*p->CTL_GOODS->goodsModel()), QStringList{"12,1,5,,:1"});
        QCOMPARE(p->edtGoodsSum->value(), qint64(18000 + 2000 + 1000));
        // Another goods button hides the panel.
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        QVERIFY(p->PNL_OPTION->isHidden());
    }

    // "닫기" copies lines, discount and service into the opening form and
    // recomputes its amounts; the close box applies nothing.
    void writeBack()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        TFRM_ACP_MENU_POP *p = f.open();
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        p->cxButton2->click();
        pressKeys(p, {"5", "00"});
        p->btnKeyInputValue->click();
        p->close();
        QVERIFY(p->isHidden());
        QCOMPARE(treeLines(f.tree()), QStringList{"112,,,,:1"});
        QCOMPARE(f.w.CCR_SRV_AMT->value(), qint64(0));

        p = f.open();
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        p->CTL_GOODS->setFocusedRef({0, -1});
        p->btnAddGoods->click();
        p->cxButton4->click();
        pressKeys(p, {"1", "0", "00"});
        p->btnKeyInputValue->click();
        p->cxButton2->click();
        pressKeys(p, {"5", "00"});
        p->btnKeyInputValue->click();
        p->btnMenuClose->click();
        QVERIFY(p->isHidden());
        QCOMPARE(treeLines(f.tree()), QStringList{"112,,,,:3"});
        QCOMPARE(f.tree().number({0, -1}, Col::AMOUNT), qint64(60000));
        QCOMPARE(f.w.CCR_DOWN_AMT->value(), qint64(1000));
        QCOMPARE(f.w.CCR_SRV_AMT->value(), qint64(500));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(60000));
        QCOMPARE(f.w.CCR_AMOUNT->value(), qint64(60000 - 1000 + 500));
    }

    // Every line deleted in the picker: the form's goods end empty too.
    void writeBackEmptied()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.proc_Add_Goods(0, QStringLiteral("12"), QStringLiteral("1"), QString(), QString(), QString(),
                           QStringLiteral("7"));
        TFRM_ACP_MENU_POP *p = f.open();
        p->CTL_GOODS->setFocusedRef({1, -1});
        p->btnDeleteGoods->click();
        p->CTL_GOODS->setFocusedRef({0, -1});
        p->btnMinusGoods->click();
        QCOMPARE(p->CTL_GOODS->goodsModel()->lineCount(), 0);
        QCOMPARE(p->edtGoodsSum->value(), qint64(0));
        p->cxButton2->click();
        pressKeys(p, {"3", "00"});
        p->btnKeyInputValue->click();
        p->btnMenuClose->click();
        QCOMPARE(f.tree().lineCount(), 0);
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(0));
        QCOMPARE(f.w.CCR_SRV_AMT->value(), qint64(300));
        QCOMPARE(f.w.CCR_AMOUNT->value(), qint64(300));
    }

    // Opened from the modify tab, "닫기" writes into the modify tab only, also
    // after a new-order form used the picker before.
    void writeBackToTheModifyTab()
    {
        Form accept(0, 0);
        Form modify(1, 5);
        accept.w.proc_Add_Goods(0, QStringLiteral("112"));
        TFRM_ACP_MENU_POP *p = accept.open();
        p->btnMenuClose->click();
        p = modify.open();
        QCOMPARE(p->FI_SENDER_GUBUN, 1);
        QCOMPARE(p->FI_SENDER_TAG, 5);
        QCOMPARE(p->CTL_GOODS->goodsModel()->lineCount(), 0);
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        p->btnMenuClose->click();
        QCOMPARE(treeLines(modify.tree()), QStringList{"112,,,,:2"});
        QCOMPARE(modify.w.CCR_GOODS_AMT->value(), qint64(40000));
        QCOMPARE(treeLines(accept.tree()), QStringList{"112,,,,:1"});
        QCOMPARE(accept.w.CCR_GOODS_AMT->value(), qint64(20000));
    }

    // A "-" or "+" clicked on a form's line opens the picker on the changed
    // line, so "닫기" keeps it.
    void plusMinusOnTheFormKept_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("kept");
        QTest::newRow("+") << int(Col::PLUS) << QStringLiteral("112,,,,:3");
        QTest::newRow("-") << int(Col::MINUS) << QStringLiteral("112,,,,:1");
    }
    void plusMinusOnTheFormKept()
    {
        QFETCH(int, column);
        QFETCH(QString, kept);
        Form f;
        f.w.resize(1280, 900);
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        const QRect cell = f.w.CTL_GOODS->visualRect(f.w.CTL_GOODS->model()->index(0, column));
        QVERIFY(cell.isValid());
        QTest::mouseClick(f.w.CTL_GOODS->viewport(), Qt::LeftButton, {}, cell.center());
        TFRM_ACP_MENU_POP *p = FRM_ACP_MENU_POP;
        QVERIFY(p && p->isVisible());
        QCOMPARE(treeLines(*p->CTL_GOODS->goodsModel()), QStringList{kept});
        p->btnMenuClose->click();
        QCOMPARE(treeLines(f.tree()), QStringList{kept});
    }

    // Entering the goods amount opens the picker; the window coming back to
    // the front (after "닫기") or a closed popup does not.
    void amountFocusOpens_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("opens");
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << false;
    }
    void amountFocusOpens()
    {
        QFETCH(int, reason);
        QFETCH(bool, opens);
        Form f;
        QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
        QApplication::sendEvent(f.w.CCR_GOODS_AMT, &in);
        QCOMPARE(FRM_ACP_MENU_POP && FRM_ACP_MENU_POP->isVisible(), opens);
    }

    // The form took another store or began a new order while the picker was
    // open: the picker hides and its lines never reach the form.
    void formMovedOn_data()
    {
        QTest::addColumn<bool>("newOrder");
        QTest::newRow("another store") << false;
        QTest::newRow("new order") << true;
    }
    void formMovedOn()
    {
        QFETCH(bool, newOrder);
        TST_LIST second = storeRecord(QStringLiteral("S000002"), QStringLiteral("둘째가게"), QStringLiteral("N"));
        gStList.append(second);
        Form f;
        f.w.proc_InitStGrid();
        TFRM_ACP_MENU_POP *p = f.open();
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        if (newOrder) {
            f.w.proc_Acc_init();
        } else {
            int record = -1;
            for (int r = 0; r < f.w.CTV_STNOLIST->recordCount(); ++r)
                if (f.w.CTV_STNOLIST->gridModel()->value(r, QStringLiteral("ST_CODE")).toString() == "S000002")
                    record = r;
            f.w.proc_Change_Store(record);
            QCOMPARE(f.w.CTE_ST_NO->text(), QStringLiteral("S000002"));
        }
        QVERIFY(p->isHidden());
        QCOMPARE(f.tree().lineCount(), 0);
        if (!newOrder) {
            // Its "닫기" writes nothing into the order of the other store.
            p->show();
            p->btnMenuClose->click();
            QVERIFY(p->isHidden());
            QCOMPARE(f.tree().lineCount(), 0);
        }
    }

    // The picker setting alone opens the picker on the menu page (the on-screen
    // keyboard setting, which no settings key sets, only adds the goods-tree click);
    // without it the menu board lists the store's goods groups.
    void menuPageBySettings_data()
    {
        QTest::addColumn<QString>("menuPopup");
        QTest::addColumn<QString>("vKeyboard");
        QTest::newRow("picker, no keyboard") << "Y" << "";
        QTest::newRow("picker and keyboard") << "Y" << "Y";
        QTest::newRow("board, no keyboard") << "N" << "";
        QTest::newRow("board, keyboard") << "N" << "Y";
    }
    void menuPageBySettings()
    {
        QFETCH(QString, menuPopup);
        QFETCH(QString, vKeyboard);
        gUserSet.MenuPopup = menuPopup;
        gUserSet.VKeyboard = vKeyboard;
        const bool picker = menuPopup == QLatin1String("Y");
        Form f;
        f.w.show();
        f.w.cxPageControl1->setCurrentIndex(f.w.kMenuPage);
        TFRM_ACP_MENU_POP *p = FRM_ACP_MENU_POP;
        QCOMPARE(p && p->isVisible() && p->func_Sender() == &f.w, picker);
        QCOMPARE(f.w.CTV_GOODS_GRP->recordCount() > 0, !picker);
        QCOMPARE(f.w.pnlAlarmPopup->isVisible(), picker);
        if (p) {
            // Goods go in through it: its "닫기" hands them to the form.
            frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
            p->btnMenuClose->click();
            QCOMPARE(treeLines(f.tree()), QStringList{"112,,,,:1"});
        }
        proc_FreePopup(FRM_ACP_MENU_POP);
        // A click in the goods tree opens it only with both settings.
        TFRM_ACP_MENU_POP *clicked = f.open();
        QCOMPARE(clicked && clicked->isVisible(), picker && vKeyboard == QLatin1String("Y"));
    }

    // Another store's order in the modify window: its goods are locked, so the
    // picker neither opens on them nor writes into them.
    void lockedGoodsUntouched()
    {
        Form f(1, 5);
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        TFRM_ACP_MENU_POP *p = f.open();
        QVERIFY(p && p->isVisible());
        frameOf(p, QStringLiteral("피자"))->SB_PLUS->click();
        f.w.CTL_GOODS->setEnabled(false);
        p->btnMenuClose->click();
        QVERIFY(p->isHidden());
        QCOMPARE(treeLines(f.tree()), QStringList{"112,,,,:1"});
        proc_FreePopup(FRM_ACP_MENU_POP);
        QVERIFY(!f.open());
        f.w.cxPageControl1->setCurrentIndex(f.w.kMenuPage);
        QVERIFY(!FRM_ACP_MENU_POP);
    }

    // A form gone while the picker is open receives nothing and nothing breaks.
    void senderGone()
    {
        auto *f = new Form;
        TFRM_ACP_MENU_POP *p = f->open();
        delete f;
        QVERIFY(!p->func_Sender());
        p->btnMenuClose->click();
        QVERIFY(p->isHidden());
    }

    // A store not in the list: told, no groups and no goods, the form's lines still copied.
    void unknownStore()
    {
        Form f;
        f.w.proc_Add_Goods(0, QStringLiteral("112"));
        f.w.CTE_ST_NO->setText(QStringLiteral("S999999"));
        TFRM_ACP_MENU_POP *p = f.open();
        QCOMPARE(testing_support::messages().texts(), QStringList{"선택된 가맹점 정보를 찾지 못했습니다."});
        QVERIFY(shownGoods(p).isEmpty());
        QVERIFY(p->btnGrpPos[0]->text().isEmpty());
        QCOMPARE(p->CTL_GOODS->goodsModel()->lineCount(), 1);
    }
};

QORVORT_TEST(TestMenuPicker)

#include "tst_menupicker.moc"
