// The intake's goods as they are seen and pressed: the goods list shows whole
// names, a press anywhere on a menu-board tile acts, and the option panel says
// why its "+" waits; at the default font and at 글자크기 12.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "foundation/ugnl.h"
#include "IntakeFixture.h"
#include "intake/ACCEPTU.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "intake/FRM_GOODSU.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/LayoutCheck.h"
#include "support/TestMain.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

using namespace intake_testing;
using Col = GoodsTreeModel::Column;

namespace {

// The intake's size in the main window of a 1920 x 1080 screen.
const QSize kIntakeSize(1900, 900);

// The sample chicken store's goods: chickens whose first option is the plain
// "뼈" (0 won) or "순살 변경" (2,000 won), with additional goods; drinks and a
// long name without options.
void sampleStore()
{
    TST_LIST s = storeRecord(QStringLiteral("S000001"), QStringLiteral("샘플치킨 본점"), QStringLiteral("N"));
    s.SHOP_TYPE = QStringLiteral("1");
    s.DVRY_TYPE_CD = QStringLiteral("D001");
    auto chicken = [](const QString &no, const QString &name, qint64 price) {
        TGOODS_LIST g = goodsItem(no, name, price);
        g.OP1 = {goodsOption(QStringLiteral("4"), QStringLiteral("뼈"), QStringLiteral("0"), 1),
                 goodsOption(QStringLiteral("1"), QStringLiteral("순살 변경"), QStringLiteral("2000"), 2)};
        g.ADD = {goodsOption(QStringLiteral("2"), QStringLiteral("치즈볼 5개"), QStringLiteral("4000"), 3),
                 goodsOption(QStringLiteral("3"), QStringLiteral("콜라 500ml"), QStringLiteral("1500"), 4)};
        g.OPTION_1_CNT = QStringLiteral("2");
        g.ADD_GOODS_CNT = QStringLiteral("2");
        return g;
    };
    setGoods(s,
             {chicken(QStringLiteral("1001"), QStringLiteral("후라이드치킨"), 18000),
              chicken(QStringLiteral("1002"), QStringLiteral("양념치킨"), 19000),
              goodsItem(QStringLiteral("1101"), QStringLiteral("콜라 1.25L"), 2500),
              goodsItem(QStringLiteral("1102"), QStringLiteral("사이다 1.25L"), 2500),
              goodsItem(QStringLiteral("2101"), QStringLiteral("치즈오븐스파게티"), 8900)},
             QStringLiteral("101"), {QStringLiteral("1001"), QStringLiteral("1002")});
    s.GOODS_GRP_LST[0].GRP_NAME = QStringLiteral("치킨 한마리 메뉴");
    setStores({s});
}

// The application font at a point size for one test, the old one back after.
struct AppFont
{
    QFont old = QApplication::font();
    explicit AppFont(int pointSize)
    {
        if (pointSize <= 0)
            return;
        QFont f = old;
        f.setPointSize(pointSize);
        QApplication::setFont(f);
        gUserSet.FONT_SIZE = pointSize;
    }
    ~AppFont() { QApplication::setFont(old); }
};

void fontSizes()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("default font") << 0;
    QTest::newRow("글자크기 12") << 12;
}

// An intake of the sample store at its size in the main window, shown.
struct Intake
{
    TFRM_ACCEPT w;
    Intake()
    {
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.proc_Set_Store_Data();
        w.resize(kIntakeSize);
        w.show();
        w.activateWindow();
    }
    GoodsTreeModel &tree() { return *w.CTL_GOODS->goodsModel(); }
    void showMenuPage()
    {
        w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kMenuPage);
        QCoreApplication::processEvents();
    }
    TFRM_GOODS *tileOf(const QString &name) const
    {
        for (TFRM_GOODS *f : w.GSL_GOODS)
            if (!f->isHidden() && f->SB_NAME->text() == name)
                return f;
        return nullptr;
    }
};

// A press and release of the left button at a point of a widget, given to its
// window as the window system gives it: the widget under the point gets it.
void clickAt(QWidget *widget, QPoint at)
{
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

// Whether a cell of a view is wide enough for what it shows and lies in the view.
bool fitsItsCell(QAbstractItemView *view, const QModelIndex &cell)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.features |= QStyleOptionViewItem::HasDisplay;
    const int wants = view->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
    const QRect shown = view->visualRect(cell);
    if (shown.width() < wants || shown.right() >= view->viewport()->width()) {
        qWarning() << cell.data().toString() << "shown" << shown << "wants" << wants;
        return false;
    }
    return true;
}

// Each test begins from the sample store, goods on tiles (no menu pop-up).
void freshSample()
{
    proc_ClearGlobals();
    testing_support::messages().clear();
    gUserSet.MenuPopup = QStringLiteral("N");
    sampleStore();
}

} // namespace

class TestGoodsFit : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshSample(); }

    // The order's goods list shows the sample goods' whole names, options
    // and additional goods included, and whole prices, quantities and
    // amounts, all in the list's width.
    void orderGoodsShowWholeNames_data() { fontSizes(); }
    void orderGoodsShowWholeNames()
    {
        QFETCH(int, pointSize);
        AppFont font(pointSize);
        Intake f;
        f.w.proc_Add_Goods(0, QStringLiteral("1001"), QStringLiteral("4"));
        f.w.proc_Add_Goods(0, QStringLiteral("1002"), QStringLiteral("1"), {}, {}, {}, QStringLiteral("2"));
        f.w.proc_Add_Goods(0, QStringLiteral("2101"));
        f.w.proc_Add_Goods(0, QStringLiteral("1102"));
        for (int i = 0; i < 11; ++i)
            f.w.proc_Goods_Plus({2, -1});
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        GoodsTree *list = f.w.CTL_GOODS;
        QCOMPARE(f.tree().text({0, -1}, Col::GOODS_NAME), QStringLiteral("후라이드치킨(뼈)"));
        QCOMPARE(f.tree().number({2, -1}, Col::AMOUNT), qint64(12 * 8900));
        QStringList seen;
        for (QModelIndex line = list->model()->index(0, Col::GOODS_NAME); line.isValid();
             line = list->indexBelow(line)) {
            for (int c : {int(Col::GOODS_NAME), int(Col::PRICE), int(Col::QTY), int(Col::AMOUNT)})
                QVERIFY2(fitsItsCell(list, line.siblingAtColumn(c)), qPrintable(line.siblingAtColumn(c).data().toString()));
            seen << line.data().toString();
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("후라이드치킨(뼈)"), QStringLiteral("양념치킨(순살 변경)"),
                                    QStringLiteral("치즈볼 5개"), QStringLiteral("치즈오븐스파게티"),
                                    QStringLiteral("사이다 1.25L")}));
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // The name takes the room the numbers leave: no wide empty column beside it.
        const int numbers = list->columnWidth(Col::PRICE) + list->columnWidth(Col::AMOUNT);
        QVERIFY2(numbers < list->columnWidth(Col::GOODS_NAME),
                 qPrintable(QStringLiteral("%1 / %2").arg(numbers).arg(list->columnWidth(Col::GOODS_NAME))));
    }

    // The customer's past goods: whole names with their options, whole
    // counts and prices, whole captions; the name takes the free width.
    void customerGoodsShowWholeNames_data() { fontSizes(); }
    void customerGoodsShowWholeNames()
    {
        QFETCH(int, pointSize);
        AppFont font(pointSize);
        Intake f;
        f.w.cxPageControl1->setCurrentIndex(TFRM_ACCEPT::kCustomerPage);
        GridView *grid = f.w.CTV_CUST_GOODS;
        f.w.cxPageControl3->setCurrentWidget(grid);
        const QList<QStringList> rows{{"1001", "1", "0", "후라이드치킨(순살 변경)", "3", "20000"},
                                      {"1002", "4", "0", "양념치킨(뼈)", "1", "19000"},
                                      {"2101", "0", "0", "치즈오븐스파게티", "12", "106800"}};
        GridModel *m = grid->gridModel();
        for (const QStringList &row : rows) {
            const int r = m->appendRecord();
            for (int c = 0; c < row.size(); ++c)
                m->setValue(r, QStringLiteral("C%1").arg(c), row.at(c));
        }
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QCoreApplication::processEvents();
        QVERIFY(grid->isVisible());
        for (int row = 0; row < grid->rowCountShown(); ++row)
            for (const char *column : {"C3", "C4", "C5"}) {
                const QModelIndex cell = grid->model()->index(row, grid->columnIndex(QString::fromLatin1(column)));
                const QString shown = cell.data().toString();
                QVERIFY2(fitsItsCell(grid, cell), qPrintable(shown));
            }
        const QStringList cut = testing_support::cutTexts(grid);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // The name column reaches the grid's right edge: no free room beside it.
        const int right = grid->columnViewportPosition(grid->columnIndex(QStringLiteral("C5")))
                          + grid->columnWidth(grid->columnIndex(QStringLiteral("C5")));
        QVERIFY2(right >= grid->viewport()->width() - 1, qPrintable(QStringLiteral("%1 < %2").arg(right).arg(grid->viewport()->width())));
    }

    // The menu page's own texts: the goods groups and their header, the
    // filter row, the tiles' names and prices are whole and nothing shown
    // overlaps.
    void menuPageFits_data() { fontSizes(); }
    void menuPageFits()
    {
        QFETCH(int, pointSize);
        AppFont font(pointSize);
        Intake f;
        f.showMenuPage();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QCOMPARE(f.w.GSL_GOODS.size(), 5);
        GridView *groups = f.w.CTV_GOODS_GRP;
        QCOMPARE(shownTexts(groups), (QStringList{QStringLiteral("전체"), QStringLiteral("치킨 한마리 메뉴")}));
        for (int row = 0; row < groups->rowCountShown(); ++row)
            QVERIFY(fitsItsCell(groups, groups->model()->index(row, 0)));
        QStringList cut = testing_support::cutTexts(f.w.cxTabSheet6);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        const QStringList over = testing_support::overlappingSiblings(f.w.cxTabSheet6);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral(", "))));
    }

    // A press anywhere inside a tile adds its goods: corners, padding, the
    // gaps between name and price, off the text, and the buttons themselves.
    void tilePressAnywhere_data()
    {
        QTest::addColumn<QPointF>("at"); // fraction of the tile's width and height; negative: pixels from the far edge
        QTest::newRow("top-left corner") << QPointF(0.001, 0.001);
        QTest::newRow("top-right corner") << QPointF(-1, 0.001);
        QTest::newRow("bottom-left corner") << QPointF(0.001, -1);
        QTest::newRow("bottom-right corner") << QPointF(-1, -1);
        QTest::newRow("centre of the name") << QPointF(0.5, 0.2);
        QTest::newRow("name, off its text") << QPointF(0.05, 0.25);
        QTest::newRow("price") << QPointF(0.4, 0.7);
        QTest::newRow("between name and price") << QPointF(0.5, 0.5);
        QTest::newRow("left padding") << QPointF(0.001, 0.5);
        QTest::newRow("below the price") << QPointF(0.4, -2);
    }
    void tilePressAnywhere()
    {
        QFETCH(QPointF, at);
        Intake f;
        f.showMenuPage();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        TFRM_GOODS *cola = f.tileOf(QStringLiteral("콜라 1.25L"));
        QVERIFY(cola);
        const auto coord = [](qreal v, int size) { return v < 0 ? size + int(v) - 1 : int(v * size); };
        const QPoint point(coord(at.x(), cola->width()), coord(at.y(), cola->height()));
        QVERIFY(cola->rect().contains(point));
        // Not on "-", which takes one away.
        QWidget *under = cola->childAt(point);
        QVERIFY(under != cola->SB_MINUS);
        clickAt(cola, point);
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1101,,,,:1")});
        clickAt(cola, point);
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1101,,,,:2")});
    }

    // The keyboard and the accessibility action press a tile too.
    void tileByKeysAndAccessibility()
    {
        Intake f;
        f.showMenuPage();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        TFRM_GOODS *cola = f.tileOf(QStringLiteral("콜라 1.25L"));
        QVERIFY(cola);
        cola->SB_NAME->setFocus();
        QTest::keyClick(cola->SB_NAME, Qt::Key_Space);
        QTest::keyClick(cola->SB_NAME, Qt::Key_Return);
        cola->CLB_CHARGE->setFocus();
        QTest::keyClick(cola->CLB_CHARGE, Qt::Key_Enter);
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1101,,,,:3")});
        QAccessibleInterface *name = QAccessible::queryAccessibleInterface(cola->SB_NAME);
        QVERIFY(name && name->actionInterface());
        QCOMPARE(name->text(QAccessible::Name), QStringLiteral("콜라 1.25L"));
        // A reader's press animates the click: it lands a moment later.
        name->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1101,,,,:4")});
    }

    // Goods with options: the panel says an option is to be picked while "-"
    // and "+" wait; a pick of the plain "뼈" (by the mouse) lets "+" order the
    // chicken at its own price.
    void optionPanelSaysWhyPlusWaits_data() { fontSizes(); }
    void optionPanelSaysWhyPlusWaits()
    {
        QFETCH(int, pointSize);
        AppFont font(pointSize);
        Intake f;
        f.showMenuPage();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        TFRM_GOODS *chicken = f.tileOf(QStringLiteral("후라이드치킨"));
        QVERIFY(chicken);
        clickAt(chicken, {2, chicken->height() - 3});
        QVERIFY(f.w.PNL_OPTION->isVisible());
        QCOMPARE(f.w.cxGroupBox21->title(), QStringLiteral("후라이드치킨(18000원) 옵션"));
        auto *hint = f.w.PNL_OPTION->findChild<QLabel *>(QStringLiteral("lbOptionHint"));
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("옵션을 선택하세요"));
        QVERIFY(!f.w.cxButton21->isEnabled());
        QVERIFY(!f.w.cxButton22->isEnabled());
        QCOMPARE(f.w.cxButton21->accessibleDescription(), QStringLiteral("옵션을 선택하세요"));
        QStringList cut = testing_support::cutTexts(f.w.PNL_OPTION);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        QStringList over = testing_support::overlappingSiblings(f.w.PNL_OPTION);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral(", "))));

        GridView *first = f.w.CTV_OP[0];
        QCOMPARE(first->gridModel()->value(first->rowRecord(0), 0).toString(), QStringLiteral("뼈:0원"));
        QCOMPARE(first->gridModel()->value(first->rowRecord(1), 0).toString(), QStringLiteral("순살 변경:2000원"));
        const QRect bone = first->visualRect(first->model()->index(0, 0));
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, bone.center());
        QCOMPARE(f.w.CTE_GOOD_NAME->text(), QStringLiteral("후라이드치킨(뼈)"));
        QVERIFY(f.w.cxButton21->isEnabled());
        QVERIFY(hint->isHidden());
        QCOMPARE(f.w.cxButton21->accessibleDescription(), QString());
        f.w.cxButton21->click();
        QCOMPARE(treeLines(f.tree()), QStringList{QStringLiteral("1001,4,,,:1")});
        QCOMPARE(f.tree().text({0, -1}, Col::GOODS_NAME), QStringLiteral("후라이드치킨(뼈)"));
        QCOMPARE(f.tree().number({0, -1}, Col::PRICE), qint64(18000));
        QCOMPARE(f.w.CCR_GOODS_AMT->value(), qint64(18000));
        QVERIFY(testing_support::messages().texts().isEmpty());
        cut = testing_support::cutTexts(f.w.PNL_OPTION);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));

        // The next goods with options asks again.
        clickAt(f.tileOf(QStringLiteral("양념치킨")), {3, 3});
        QVERIFY(hint->isVisible());
        QVERIFY(!f.w.cxButton21->isEnabled());
    }

    // The touch picker's option panel is the same panel: the same hint.
    void pickerOptionPanelSaysWhyPlusWaits()
    {
        gUserSet.MenuPopup = QStringLiteral("Y");
        Intake f;
        TFRM_ACP_MENU_POP picker;
        picker.proc_Open_For(&f.w);
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QVERIFY(picker.func_Load_Option(QStringLiteral("1002")));
        picker.PNL_OPTION->show();
        picker.PNL_OPTION->raise();
        auto *hint = picker.PNL_OPTION->findChild<QLabel *>(QStringLiteral("lbOptionHint"));
        QVERIFY(hint && hint->isVisible());
        QVERIFY(!picker.cxButton21->isEnabled());
        GridView *first = picker.CTV_OP[0];
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, first->visualRect(first->model()->index(0, 0)).center());
        QVERIFY(hint->isHidden());
        picker.cxButton21->click();
        QCOMPARE(treeLines(*picker.CTL_GOODS->goodsModel()), QStringList{QStringLiteral("1002,4,,,:1")});
        QCOMPARE(picker.CTL_GOODS->goodsModel()->number({0, -1}, Col::PRICE), qint64(19000));
    }
};

QORVORT_TEST(TestGoodsFit)

// A class of its own: it presses a tile at every few pixels and takes as
// long as the rest of the goods' checks together.
class TestGoodsTileZones : public QObject
{
    Q_OBJECT

private slots:
    void init() { freshSample(); }

    // Every point of a tile of goods with options opens their option panel;
    // a press that leaves the tile before it is let go does nothing.
    void tileHasNoDeadZone()
    {
        Intake f;
        f.showMenuPage();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        TFRM_GOODS *chicken = f.tileOf(QStringLiteral("후라이드치킨"));
        QVERIFY(chicken && chicken->SB_PLUS->isHidden());
        QStringList dead;
        for (int y = 0; y < chicken->height(); y += 3)
            for (int x = 0; x < chicken->width(); x += 5) {
                f.w.PNL_OPTION->hide();
                f.w.cxGroupBox21_Hint.clear();
                clickAt(chicken, {x, y});
                if (f.w.PNL_OPTION->isHidden() || f.w.cxGroupBox21_Hint != QLatin1String("1001"))
                    dead << QStringLiteral("(%1,%2)").arg(x).arg(y);
            }
        QVERIFY2(dead.isEmpty(), qPrintable(dead.join(QLatin1Char(' '))));
        QCOMPARE(f.tree().lineCount(), 0);

        // Pressed on the padding, let go outside: no press.
        f.w.PNL_OPTION->hide();
        QWidget *top = chicken->window();
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, chicken->mapTo(top, QPoint(1, 1)));
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, chicken->mapTo(top, QPoint(-20, -20)));
        QVERIFY(f.w.PNL_OPTION->isHidden());
        QVERIFY(!chicken->SB_NAME->isDown());
    }
};

QORVORT_TEST(TestGoodsTileZones)

#include "tst_goodsfit.moc"
