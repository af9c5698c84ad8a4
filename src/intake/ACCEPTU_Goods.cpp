// The intake form's goods: the goods area, the menu board, the goods buttons and
// the form's use of the option panel (its shared parts: ACCEPTU_Options.cpp).
#include "intake/ACCEPTU.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/CallProcOutcome.h"
#include "foundation/Money.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl2.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/FRM_ACP_MENU_POPU.h"
#include "intake/FRM_GOODSU.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/PopupForm.h"

using namespace acceptu_parts;

// Lays out the menu page but fills nothing in: the goods groups, the search row and the empty box
// cxGroupBox17. buildGoodsArea later puts the scroll area and the option panel into that box and
// connects the name search and the group grid, so this must run before it.
void TFRM_ACCEPT::buildMenuPage()
{
    // Page 4: the menu board's goods groups.
    auto *menuLayout = new QVBoxLayout(cxTabSheet6);
    CTV_GOODS_GRP = new GridView(cxTabSheet6);
    CTV_GOODS_GRP->setObjectName(QStringLiteral("CTV_GOODS_GRP"));
    proc_SetAccessName(CTV_GOODS_GRP, QStringLiteral("상품그룹"));
    CTV_GOODS_GRP->addColumn(QStringLiteral("GRP_NAME"), QStringLiteral("그룹"));
    CTV_GOODS_GRP->addColumn(QStringLiteral("GRP_NO"), QString());
    // The group's number sits in hidden column 1. proc_Set_Menu_Board and the key handler in
    // buildGoodsArea read it by that index, so a column added before it would make them filter by
    // the wrong value.
    CTV_GOODS_GRP->setColumnVisible(QStringLiteral("GRP_NO"), false);
    CTV_GOODS_GRP->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGroupBox18 = new TTagGroupBox(cxTabSheet6);
    cxGroupBox18->setObjectName(QStringLiteral("cxGroupBox18"));
    auto *consonantRow = new QHBoxLayout(cxGroupBox18);
    // A button's place in this table becomes its Tag, 0 to 8, and the Tag is what the board's
    // filter carries. Reordering the rows changes which range a button asks for, and the loop's
    // bound must follow the number of rows.
    const char *consonants[][2] = {{"CBT_ST_ALL", "전체"}, {"CBT_ST_ACC", "ㄱ-ㄴ"}, {"cxButton3", "ㄷ-ㄹ"},
                                   {"cxButton5", "ㅁ-ㅂ"}, {"cxButton6", "ㅅ-ㅇ"}, {"cxButton7", "ㅈ-ㅊ"},
                                   {"cxButton8", "ㅋ-ㅌ"},  {"cxButton13", "ㅍ-ㅎ"}, {"cxButton15", "기타"}};
    for (int tag = 0; tag < 9; ++tag) {
        auto *button = new QPushButton(QString::fromUtf8(consonants[tag][1]), cxGroupBox18);
        button->setObjectName(QString::fromLatin1(consonants[tag][0]));
        button->setProperty("Tag", tag);
        proc_SetAccessName(button, QStringLiteral("초성 ") + button->text());
        consonantRow->addWidget(button);
        consonantButtons.append(button);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, button] { proc_Consonant_Click(button); });
    }
    // The first row has to stay "전체": CBT_ST_ALL is the button the other filters click, or copy
    // the Tag from, to drop the consonant filter.
    CBT_ST_ALL = consonantButtons.constFirst();
    CCB_CHARGE = new ImageCombo(cxGroupBox18);
    CCB_CHARGE->setObjectName(QStringLiteral("CCB_CHARGE"));
    // proc_Set_Menu_Board turns the item values into numbers and hands the whole list to
    // func_PriceBand together with the chosen index. An item's place in the list therefore counts
    // as well as its value; the captions are for display only.
    CCB_CHARGE->setItems({{QStringLiteral("0"), QStringLiteral("전체")},
                          {QStringLiteral("5000"), QStringLiteral("5천원이하")},
                          {QStringLiteral("10000"), QStringLiteral("1만원이하")},
                          {QStringLiteral("15000"), QStringLiteral("1만5천원이하")},
                          {QStringLiteral("20000"), QStringLiteral("2만원이하")},
                          {QStringLiteral("30000"), QStringLiteral("3만원이하")},
                          {QStringLiteral("40000"), QStringLiteral("4만원이하")},
                          {QStringLiteral("50000"), QStringLiteral("4만원초과")}});
    CCB_CHARGE->setCurrentIndex(0);
    proc_SetAccessName(CCB_CHARGE, QStringLiteral("가격"));
    consonantRow->addWidget(CCB_CHARGE);
    // Connected after the items and the first choice are set, so filling the combo does not start
    // proc_Charge_Change while the form is still being built.
    connect(CCB_CHARGE, &QComboBox::currentIndexChanged, this, &TFRM_ACCEPT::proc_Charge_Change);
    CTE_GOODS_NAME = new QLineEdit(cxGroupBox18);
    CTE_GOODS_NAME->setObjectName(QStringLiteral("CTE_GOODS_NAME"));
    proc_SetHint(CTE_GOODS_NAME, QStringLiteral("상품명"), QStringLiteral("상품명 검색"));
    consonantRow->addWidget(CTE_GOODS_NAME);
    cxButton2 = new QPushButton(QStringLiteral("검색"), cxGroupBox18);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    proc_SetAccessName(cxButton2, QStringLiteral("상품 검색"));
    consonantRow->addWidget(cxButton2);
    menuLayout->addWidget(cxGroupBox18);
    auto *boardRow = new QHBoxLayout;
    menuLayout->addLayout(boardRow, 1);
    boardRow->addWidget(CTV_GOODS_GRP, 1);
    cxGroupBox17 = new TTagGroupBox(QStringLiteral("메뉴"), cxTabSheet6);
    cxGroupBox17->setObjectName(QStringLiteral("cxGroupBox17"));
    boardRow->addWidget(cxGroupBox17, 4);
}

// Places the amounts and, except in the quick window, the goods tree above them. On the quick path
// CTL_GOODS is not created, which is why the goods methods test it for null or go through
// func_Order_Lines.
void TFRM_ACCEPT::buildOrderGoods(QWidget *leftColumn, QVBoxLayout *leftLayout)
{
    // The quick window keeps no goods lines: its amounts stand at the top.
    if (func_IsQuick()) {
        leftLayout->addWidget(cxGroupBox24);
        leftLayout->addStretch(1);
        return;
    }
    CTL_GOODS = new GoodsTree(leftColumn);
    CTL_GOODS->setObjectName(QStringLiteral("CTL_GOODS"));
    proc_SetAccessName(CTL_GOODS, QStringLiteral("주문상품"));
    leftLayout->addWidget(CTL_GOODS, 1);
    leftLayout->addWidget(cxGroupBox24);
}

// Stores the chosen range in cxGroupBox18, moves the group grid back to its first row and builds
// the board only while the menu page is in front. On another page the choice is just kept;
// proc_Set_Menu_Board reads it when it next runs.
void TFRM_ACCEPT::proc_Consonant_Click(QPushButton *button)
{
    ApplicationEvents1_Tag = 0;
    cxGroupBox18->Tag = button->property("Tag").toInt();
    cxGroupBox18_Hint = func_ConsonantHint(cxGroupBox18->Tag, button->text());
    CTV_GOODS_GRP->setFocusedRecord(0);
    // Built when seen: a new call does not wait for the board of a large store.
    if (cxPageControl1->currentIndex() == kMenuPage)
        proc_Set_Menu_Board();
}

// Does not pass the price on: the board reads it from the combo. Clicking CBT_ST_ALL runs
// proc_Consonant_Click, so a new price limit also drops the consonant filter and starts from the
// first group.
void TFRM_ACCEPT::proc_Charge_Change()
{
    CTV_GOODS_GRP->setFocusedRecord(0);
    CBT_ST_ALL->click();
}

// ---- goods and amounts --------------------------------------------------------------

namespace {

// Enter/exit of the amount edits: a 0 is cleared on entering so the amount
// can be typed over; leaving recomputes (an empty text reads 0).
class AmountFocus : public QObject
{
public:
    // The filter is a child of the edit it watches, so it needs no owner elsewhere and goes when
    // the edit goes.
    AmountFocus(TFRM_ACCEPT *form, MoneyEdit *edit, bool openPicker)
        : QObject(edit), m_form(form), m_edit(edit), m_openPicker(openPicker)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Focus also leaves while the form is taken down, when only its QWidget part is left.
        auto *form = qobject_cast<TFRM_ACCEPT *>(m_form);
        if (!form)
            return false;
        if (event->type() == QEvent::FocusIn) {
            // An amount of 0 leaves an empty field to type in, while 5000 stays as it is. A
            // read-only amount is not cleared, because the exit branch skips read-only edits and
            // would not put the 0 back.
            if (!m_edit->isReadOnly() && m_edit->value() == 0)
                m_edit->clear();
            // Not when the window only comes back to the front (after the picker's "닫기").
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (m_openPicker && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                form->proc_Open_Menu_Pop();
        } else if (event->type() == QEvent::FocusOut && !m_edit->isReadOnly()) {
            // Undoes the clearing done on entry when nothing was typed: the empty text becomes 0
            // again before proc_Charge reads the amounts.
            if (m_edit->text().trimmed().isEmpty())
                m_edit->setValue(0);
            form->proc_Charge();
        }
        // False lets the edit handle the focus event itself too; swallowing it would leave the
        // edit without its own focus handling, such as the cursor.
        return false;
    }

private:
    // Kept as a plain QWidget so that the qobject_cast in eventFilter tests what the object still
    // is. Once the form's own destructor has run the cast gives null, and the filter stops before
    // it calls a form method.
    QWidget *m_form;
    MoneyEdit *m_edit;
    bool m_openPicker;
};

// "-" and "+" typed on a grid act as its "-" and "+" cells of the focused row.
class PlusMinusKeys : public QObject
{
public:
    PlusMinusKeys(QWidget *grid, std::function<void(bool plus)> act) : QObject(grid), m_act(std::move(act))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Minus && key != Qt::Key_Plus)
            return false;
        m_act(key == Qt::Key_Plus);
        // The key counts as used up, so the grid does not also take "-" or "+" as input of its
        // own. Other keys return false above and reach the grid unchanged.
        return true;
    }

private:
    std::function<void(bool)> m_act;
};

} // namespace

namespace acceptu_parts {

namespace {

// Turns a left-button release on a widget into a call with the position in that widget's
// coordinates. It sees the event before the widget does and returns false, so the widget's own
// click handling still follows. The widget owns the filter as its parent.
class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *widget, std::function<void(const QPoint &)> act) : QObject(widget), m_act(std::move(act))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The event type is tested first because the cast to QMouseEvent holds only for mouse
        // events; the order of the two conditions matters.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_act(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    }

private:
    std::function<void(const QPoint &)> m_act;
};

} // namespace

void proc_OnClick(QWidget *Widget, std::function<void()> Act)
{
    // The position is dropped here, for callers that only need to know that the widget was
    // clicked. The new object is not leaked: its parent is the widget.
    new ClickFilter(Widget, [Act = std::move(Act)](const QPoint &) { Act(); });
}

void proc_OnClickAt(QWidget *Widget, std::function<void(const QPoint &)> Act)
{
    new ClickFilter(Widget, std::move(Act));
}

} // namespace acceptu_parts

namespace {

// The menu-board frame's width by the main window's.
int boardFrameWidth(const QWidget *form)
{
    const QWidget *main = FRM_MAIN ? static_cast<const QWidget *>(FRM_MAIN) : form->window();
    // A main window of 1100 or wider gets frames of 180, one of 1099 gets 140. proc_Set_Menu_Board
    // compares the result with 180 to choose the larger caption font, so change both places
    // together.
    return main->width() > 1099 ? 180 : 140;
}

// With the gap of 2 between frames, the rows of the board start 86 apart: 2, 88, 174 and so on.
constexpr int kBoardFrameHeight = 84;

} // namespace

// Fills cxGroupBox17 and wires up the goods part of the form. It needs the menu page, the order's
// goods and the amount edits to exist already; CTL_GOODS may be null, the others may not. Most
// changes of goods or amounts connected here end in proc_Charge.
void TFRM_ACCEPT::buildGoodsArea()
{
    auto *boardLayout = new QVBoxLayout(cxGroupBox17);
    pnlAlarmPopup = new QLabel(QStringLiteral("팝업메뉴를 사용중입니다."), cxGroupBox17);
    pnlAlarmPopup->setObjectName(QStringLiteral("pnlAlarmPopup"));
    pnlAlarmPopup->hide();
    boardLayout->addWidget(pnlAlarmPopup);
    cxScrollBox1 = new QScrollArea(cxGroupBox17);
    cxScrollBox1->setObjectName(QStringLiteral("cxScrollBox1"));
    // The board is not stretched by the scroll area: proc_Set_Menu_Board gives CGB_GOODS its size
    // from the rows it lays out. With automatic resizing the two would compete over the height.
    cxScrollBox1->setWidgetResizable(false);
    cxScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    CGB_GOODS = new QWidget;
    CGB_GOODS->setObjectName(QStringLiteral("CGB_GOODS"));
    cxScrollBox1->setWidget(CGB_GOODS);
    boardLayout->addWidget(cxScrollBox1, 1);

    // The option panel.
    proc_BuildOptionPanel(cxGroupBox17, PNL_OPTION, cxGroupBox21, CTV_OP, pnlOpNoGoods, CTV_ADD_GOODS, CTE_GOOD_NAME,
                          cxButton22, cxButton21, cxButton18);
    proc_DragPanelBy(cxGroupBox21, PNL_OPTION);
    boardLayout->addWidget(PNL_OPTION, 1);
    proc_ConnectOptionChoice(CTV_OP, CTE_GOOD_NAME, &CTE_GOOD_NAME_Hint, cxButton22, cxButton21);
    connect(CTV_ADD_GOODS, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        proc_Add_Goods_Click(CTV_ADD_GOODS->rowRecord(index.row()), index.column());
    });
    // The "-" and "+" cells from the keyboard: the keys on the focused row.
    new PlusMinusKeys(CTV_ADD_GOODS, [this](bool plus) {
        // The key is translated into the column a mouse click would report, 4 for "+" and 0 for
        // "-". Without a focused row the record is negative, and proc_Add_Goods_Click ignores it.
        proc_Add_Goods_Click(CTV_ADD_GOODS->focusedRecord(), plus ? 4 : 0);
    });
    // The two buttons differ only in the iType they pass through proc_Option_Button to
    // proc_Add_Goods: 1 for cxButton22 and 0 for cxButton21.
    connect(cxButton22, &QPushButton::clicked, this, [this] { proc_Option_Button(1); });
    connect(cxButton21, &QPushButton::clicked, this, [this] { proc_Option_Button(0); });
    PNL_OPTION->hide();

    // The goods tree and the amounts.
    if (CTL_GOODS) {
        connect(CTL_GOODS, &GoodsTree::minusClicked, this, &TFRM_ACCEPT::proc_Goods_Minus);
        connect(CTL_GOODS, &GoodsTree::plusClicked, this, &TFRM_ACCEPT::proc_Goods_Plus);
        connect(CTL_GOODS, &GoodsTree::amountDoubleClicked, this, &TFRM_ACCEPT::proc_Goods_Minus);
        // A click on a line opens the picker after the tree's own "-"/"+", so the
        // picker copies the changed line; a click on the empty area opens it too.
        connect(CTL_GOODS, &QAbstractItemView::clicked, this, &TFRM_ACCEPT::proc_Open_Menu_Pop);
        // The viewport is watched, not the tree, because an item view gets its mouse events there.
        // Only positions without a line act, so a click on a line opens the picker once, through
        // the clicked signal above.
        proc_OnClickAt(CTL_GOODS->viewport(), [this](const QPoint &pos) {
            if (!CTL_GOODS->indexAt(pos).isValid())
                proc_Open_Menu_Pop();
        });
        connect(CTL_GOODS->goodsModel(), &GoodsTreeModel::edited, this, &TFRM_ACCEPT::proc_Charge);
    }
    // Of the four amounts only the goods amount opens the picker on entry; the others just clear a
    // 0 and recompute on exit.
    new AmountFocus(this, CCR_GOODS_AMT, true);
    new AmountFocus(this, CCR_DOWN_AMT, false);
    new AmountFocus(this, CCR_SRV_AMT, false);
    new AmountFocus(this, CCR_PRE_AMT, false);
    connect(CCR_PRE_AMT, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Charge);
    // Pointing at the board's empty area sends the wheel to the board.
    CGB_GOODS->installEventFilter(this);
    connect(CCR_GOODS_AMT, &QLineEdit::returnPressed, this, &TFRM_ACCEPT::proc_Charge);
    // Return walks from the discount to the service amount and from there to the prepaid one.
    // Moving the focus also lets AmountFocus recompute as the edit is left, so proc_Charge can run
    // twice with the same amounts.
    connect(CCR_DOWN_AMT, &QLineEdit::returnPressed, this, [this] {
        proc_Charge();
        CCR_SRV_AMT->setFocus();
    });
    connect(CCR_SRV_AMT, &QLineEdit::returnPressed, this, [this] {
        proc_Charge();
        CCR_PRE_AMT->setFocus();
    });

    // The menu board's filters.
    auto boardFromFirstGroup = [this] {
        CTV_GOODS_GRP->setFocusedRecord(0);
        CBT_ST_ALL->click();
        // While the menu page is in front, the click on CBT_ST_ALL has already built the board.
        // This call then finds the same filter and returns early; it does the work only when the
        // click did not.
        proc_Set_Menu_Board();
    };
    connect(CTE_GOODS_NAME, &QLineEdit::returnPressed, this, boardFromFirstGroup);
    connect(cxButton2, &QPushButton::clicked, this, boardFromFirstGroup);
    auto chooseGroup = [this] {
        ApplicationEvents1_Tag = 0;
        // The consonant filter goes back to all; the chosen group stays.
        cxGroupBox18->Tag = CBT_ST_ALL->property("Tag").toInt();
        // The Tag and hint are set by hand rather than by clicking CBT_ST_ALL, because that click
        // would move the group grid back to row 0 and lose the group just chosen.
        cxGroupBox18_Hint = CBT_ST_ALL->text();
        proc_Set_Menu_Board();
    };
    connect(CTV_GOODS_GRP, &QAbstractItemView::clicked, this, chooseGroup);
    // A group reached by the keys is chosen as a click chooses it; the
    // program moving the grid's row (a filter starting over) is no choice.
    connect(CTV_GOODS_GRP, &GridView::keyReleased, this, [this, chooseGroup](int key) {
        static const QSet<int> kMoves{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                      Qt::Key_End};
        const int record = CTV_GOODS_GRP->focusedRecord();
        // Compares with the group the board was last built for, so Up pressed on the first row,
        // which moves nothing, does not reset the consonant filter.
        if (kMoves.contains(key) && record >= 0
            && CTV_GOODS_GRP->gridModel()->value(record, 1).toString() != FSELECT_BOARD.groupNo)
            chooseGroup();
    });
    connect(CTV_CUST_GOODS, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        proc_Cust_Goods_Click(CTV_CUST_GOODS->rowRecord(index.row()), index.column());
    });
    // Showing the menu page builds the board (or opens the picker instead).
    connect(cxPageControl1, &QTabWidget::currentChanged, this, &TFRM_ACCEPT::cxPageControl1Change);
}

// The common way into the order for goods from the board, the option panel and the customer's past
// goods. It finds the store, lets func_AddStoreGoods change the tree, then settles the amounts. It
// does nothing without a store or without the goods tree, and a false result from
// func_AddStoreGoods ends it before any amount is touched.
void TFRM_ACCEPT::proc_Add_Goods(int iType, const QString &G, const QString &O1, const QString &O2,
                                 const QString &O3, const QString &O4, const QString &A)
{
    // The box's Tag is the index of the order's store in gStList; a value outside the list means
    // no store is chosen. The other goods methods use the same test.
    const int n = cxGroupBox17->Tag;
    if (n < 0 || n >= gStList.size() || !CTL_GOODS)
        return;
    GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    const bool hadLines = tree->lineCount() > 0;
    if (!func_AddStoreGoods(*tree, gStList.at(n), iType, G, {O1, O2, O3, O4}, A, CTE_APP_AUTH_DT->text(),
                            CRB_ORD->isChecked()))
        return;
    // Must come before proc_Charge, which reads the goods amount from the edit: the total of lines
    // that are gone would otherwise go in as if it had been typed.
    proc_Goods_Emptied(hadLines);
    CTL_GOODS->expandAll();
    proc_Charge();
}

// Gives the quick window m_noGoodsLines in place of the tree's model, so callers can ask for the
// line count or recompute without a null test.
GoodsTreeModel *TFRM_ACCEPT::func_Order_Lines() const
{
    return CTL_GOODS ? CTL_GOODS->goodsModel() : m_noGoodsLines;
}

void TFRM_ACCEPT::proc_Goods_Minus(GoodsTreeModel::Ref ref)
{
    if (!ref.isValid())
        return;
    GoodsTreeModel *tree = func_Order_Lines();
    // Counted before the change, because afterwards a list that just lost its last line looks the
    // same as one that had none.
    const bool hadLines = tree->lineCount() > 0;
    func_GoodsMinus(*tree, ref);
    proc_Goods_Emptied(hadLines);
    proc_Charge();
}

// Resets the goods amount only on the step from some lines to none. With a single line of 12000
// removed, the amount goes to 0; with 15000 typed and no lines before or after, HadLines is false
// and the 15000 stays.
void TFRM_ACCEPT::proc_Goods_Emptied(bool HadLines)
{
    if (HadLines && func_Order_Lines()->lineCount() == 0)
        CCR_GOODS_AMT->setValue(0);
}

void TFRM_ACCEPT::proc_Goods_Plus(GoodsTreeModel::Ref ref)
{
    if (!ref.isValid())
        return;
    func_GoodsPlus(*func_Order_Lines(), ref);
    proc_Charge();
}

// Recomputes the order's amounts: it collects what the edits show, lets func_ChargeAmounts work
// them out with the goods lines, and writes back only the goods amount and CCR_AMOUNT. Discount,
// service and prepaid amounts are inputs and stay as typed. Call it after every change of lines or
// amounts.
void TFRM_ACCEPT::proc_Charge()
{
    GoodsTreeModel *tree = func_Order_Lines();
    TOrderAmounts typed;
    typed.goods = CCR_GOODS_AMT->value();
    typed.down = CCR_DOWN_AMT->value();
    typed.service = CCR_SRV_AMT->value();
    typed.prepaid = CCR_PRE_AMT->value();
    typed.receive = CCR_AMOUNT->value();
    const TOrderAmounts out = func_ChargeAmounts(*tree, typed, GI_GUBUN == 1, cxButton27->isChecked());
    CCR_GOODS_AMT->setValue(out.goods);
    CCR_AMOUNT->setValue(out.receive);
    // The goods amount is typed only while no goods are listed.
    CCR_GOODS_AMT->setReadOnly(tree->lineCount() > 0);
    // In the modify window a recompute counts as a change of goods, and func_Ord_Modify then sends
    // the goods again. initModifyWindow lowers the flag after loading, so that the load itself
    // does not count.
    if (GI_GUBUN == 1)
        GB_GOODS = true;
}

// Builds the goods buttons for the current store, group, name, price and consonant. With the
// picker setting on, the board is only hidden. Otherwise it gathers the filter, returns if that
// board already stands, and lays the matching goods out in frames that are kept and reused from
// one build to the next.
void TFRM_ACCEPT::proc_Set_Menu_Board()
{
    if (QString(gUserSet.MenuPopup) == QLatin1String("Y")) {
        for (TFRM_GOODS *f : std::as_const(GSL_GOODS))
            f->hide();
        return;
    }
    TBoardFilter filter;
    filter.storeCode = CTE_ST_NO->text();
    filter.name = CTE_GOODS_NAME->text().trimmed();
    filter.chargeIndex = CCB_CHARGE->currentIndex();
    filter.consonantTag = cxGroupBox18->Tag;
    // A store without groups leaves groupNo empty; with groups but no focused row the first one is
    // taken, so the value is not read at a negative record.
    if (CTV_GOODS_GRP->recordCount() > 0) {
        if (CTV_GOODS_GRP->focusedRecord() < 0)
            CTV_GOODS_GRP->setFocusedRecord(0);
        filter.groupNo = CTV_GOODS_GRP->gridModel()->value(CTV_GOODS_GRP->focusedRecord(), 1).toString();
    }
    // The same filter twice costs nothing. FSELECT_ST_CLOSE, raised when the form is prepared for
    // a fresh use, forces a build even then, since equal filter values may stand over other goods.
    if (FSELECT_BUILT && !FSELECT_ST_CLOSE && filter == FSELECT_BOARD)
        return;
    FSELECT_ST_CLOSE = false;
    ++boardBuilds;

    const int n = cxGroupBox17->Tag;
    QList<TBoardGoods> goods;
    bool food = true;
    // The index alone is not trusted: the store in the list must have the code shown in the form.
    // If it differs, the goods stay empty and the board is built with height 0.
    if (n >= 0 && n < gStList.size() && gStList.at(n).ST_CODE == filter.storeCode) {
        QList<qint64> values;
        for (int i = 0; i < CCB_CHARGE->itemCount(); ++i)
            values << func_MoneyOr0(CCB_CHARGE->itemValue(i));
        const TST_LIST &store = gStList.at(n);
        food = store.SHOP_TYPE == "1";
        goods = func_BoardGoods(store, filter, func_PriceBand(values, filter.chargeIndex),
                                func_ConsonantRange(filter.consonantTag, cxGroupBox18_Hint), CRB_ORD->isChecked());
    }

    // Frames are hidden first and shown again one by one below. After a board of 40 goods, one of
    // 10 reuses the first 10 frames and leaves the other 30 hidden.
    for (TFRM_GOODS *f : std::as_const(GSL_GOODS))
        f->hide();
    const int width = boardFrameWidth(this);
    // Keeps room for one frame with a margin of 2 on each side, at least 184 for frames of 180,
    // even while the viewport is still narrower.
    const int boardWidth = qMax(cxScrollBox1->viewport()->width(), width + 4);
    const bool wide = width == 180;
    int x = 2;
    int y = 2;
    int bottom = 0;
    for (int d = 0; d < goods.size(); ++d) {
        const TGOODS_LIST &item = goods.at(d).item;
        // Frames are made only when the board needs more than it has, and their signals are
        // connected just this once. Connecting at each build would make one click act several
        // times.
        if (d >= GSL_GOODS.size()) {
            auto *frame = new TFRM_GOODS(CGB_GOODS);
            for (QPushButton *b : {frame->SB_NAME, frame->CLB_CHARGE, frame->SB_PLUS, frame->SB_MINUS})
                connect(b, &QPushButton::clicked, this, [this, b] { proc_SPF_Click(b); });
            connect(frame->CBT_USE, &QPushButton::clicked, this, [this, frame] { proc_GUSE_Click(frame->CBT_USE); });
            connect(frame, &TFRM_GOODS::pointed, this, [this] { ApplicationEvents1_Tag = 1; });
            GSL_GOODS.append(frame);
        }
        TFRM_GOODS *frame = GSL_GOODS.at(d);
        frame->setGeometry(x, y, width, kBoardFrameHeight);
        // Taken before the position moves on: after a full row y already points at the next row,
        // which may get no frame.
        bottom = y + kBoardFrameHeight;
        // Asks whether another frame still fits to the right. With a board of 560 and frames of
        // 180, frames stand at x 2, 184 and 366; at 366 the test is 380 < 548, so the next one
        // goes to x 2 and y 88.
        if (boardWidth - width < width + x + 2) {
            x = 2;
            y += kBoardFrameHeight + 2;
        } else {
            x += width + 2;
        }
        frame->CLB_ADULT->hide();
        frame->CBT_USE->hide();
        // The frame's buttons learn their place d here. proc_SPF_Click and proc_GUSE_Click get it
        // back by dividing the tag by 10.
        frame->setTags(d);
        const QString name = item.GOODS_NAME;
        frame->SB_NAME->setText(name);
        frame->SB_NAME->setToolTip(name);
        const qsizetype chars = name.trimmed().size();
        QFont font = frame->SB_NAME->font();
        // Longer names get a smaller font: up to 5 characters 13 points in a wide frame or 12 in a
        // narrow one, 6 to 8 characters 10, and from 9 on 8.
        font.setPointSize(chars < 6 ? (wide ? 13 : 12) : chars <= 8 ? 10 : 8);
        frame->SB_NAME->setFont(font);
        const qint64 price = func_Curr4RoundHalfEven(func_GoodsPriceCurr4(item, CRB_ORD->isChecked()));
        frame->SB_PLUS->setProperty("Hint", QString(item.ST_GOODS_NO));
        frame->CLB_CHARGE->setText(func_FormatMoney(price, QStringLiteral("#,##0")) + QStringLiteral("원"));
        frame->CLB_CHARGE->setProperty("Hint", QString::number(price));
        proc_SetAccessName(frame->SB_NAME, name);
        proc_SetAccessName(frame->CLB_CHARGE, name + QLatin1Char(' ') + frame->CLB_CHARGE->text());
        proc_SetAccessName(frame->SB_PLUS, name + QStringLiteral(" 더하기"));
        proc_SetAccessName(frame->SB_MINUS, name + QStringLiteral(" 빼기"));
        // Goods that are not plain show no plus and minus. proc_SPF_Click reads this state back
        // from SB_PLUS to decide whether to open the option panel, so the visibility is data as
        // well as looks.
        frame->SB_PLUS->setVisible(goods.at(d).plain);
        frame->SB_MINUS->setVisible(goods.at(d).plain);
        if (!food) {
            frame->CLB_ADULT->setVisible(item.ADULT_YN == "Y");
            const bool onSale = item.ORD_STATUS == "1";
            // func_Toggle_Goods_Sale takes the current state from this caption, so the two words
            // must stay the same in both places.
            frame->CBT_USE->setText(onSale ? QStringLiteral("판매") : QStringLiteral("품절"));
            frame->CBT_USE->setProperty("skin", onSale ? QStringLiteral("NEP_ACP_BTN1") : QStringLiteral("NEP_ACP_BTN3"));
            proc_SetAccessName(frame->CBT_USE, name + QLatin1Char(' ') + frame->CBT_USE->text());
            frame->CBT_USE->show();
        }
        frame->show();
    }
    // The board fills at least the viewport, so its empty area below the last row still receives
    // the pointer; without goods it shrinks to nothing.
    const int height = goods.isEmpty() ? 0 : qMax(bottom + 2, cxScrollBox1->viewport()->height());
    CGB_GOODS->resize(boardWidth, height);
    CGB_GOODS->show();
    // The panel may still show goods of the board just replaced, so it closes with each build.
    PNL_OPTION->hide();
    FSELECT_BOARD = filter;
    FSELECT_BUILT = true;
    orderMenuTabs();
}

void TFRM_ACCEPT::orderMenuTabs()
{
    // Tab on the menu page goes as it reads: the search row, the goods
    // groups, the goods buttons, the amounts beside them, then "접수" and its
    // group. The goods buttons are made as the board needs them, after every
    // other control, so each build puts them in their place.
    QWidget *last = cxButton2;
    // Each call puts a widget directly after the previous one, so the order of the calls below is
    // the Tab order.
    const auto follow = [&last](QWidget *next) {
        QWidget::setTabOrder(last, next);
        last = next;
    };
    follow(CTV_GOODS_GRP);
    for (TFRM_GOODS *f : std::as_const(GSL_GOODS))
        for (QPushButton *b : {f->SB_NAME, f->CLB_CHARGE, f->SB_MINUS, f->SB_PLUS, f->CBT_USE})
            follow(b);
    // Collected once and kept for later builds. The focus chain is a ring, so the walk ends when
    // it comes back to the group box; only descendants that take Tab are noted.
    if (m_amountTabs.isEmpty()) {
        // The amounts' own order, as their group box holds them.
        for (QWidget *w = cxGroupBox24->nextInFocusChain(); w != cxGroupBox24; w = w->nextInFocusChain())
            if (cxGroupBox24->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                m_amountTabs << w;
    }
    for (QWidget *w : std::as_const(m_amountTabs))
        follow(w);
    for (QWidget *w : CGB_ACC->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        follow(w);
}

void TFRM_ACCEPT::proc_SPF_Click(QObject *Sender)
{
    const int t = TFRM_GOODS::tagOf(Sender);
    // A tag of 32 means frame 3, button 2. Negative tags and frames beyond the list are turned
    // away before the frame is used.
    const int d = t / 10;
    const int k = t % 10;
    if (t < 0 || d >= GSL_GOODS.size())
        return;
    TFRM_GOODS *frame = GSL_GOODS.at(d);
    const QString goodsNo = frame->goodsNo();
    // isHidden asks for the button's own state; isVisible would also be false when only a parent
    // is hidden. The two lambdas may hold goodsNo by reference because proc_Goods_Button calls
    // them before it returns.
    proc_Goods_Button(k, !frame->SB_PLUS->isHidden(), [this, &goodsNo](int iType) { proc_Add_Goods(iType, goodsNo); },
                      [this, &goodsNo] {
                          proc_Load_Option(goodsNo);
                          PNL_OPTION->show();
                          PNL_OPTION->raise();
                      });
}

namespace acceptu_parts {

// Asks the user, sends the opposite of the state shown on the button and changes the button only
// after the server's "1". Returns the new state, "1" for 판매 or "2" for 품절; an empty result means
// that no change was confirmed, whether declined, refused, lost or failed.
QString func_Toggle_Goods_Sale(QPushButton *Sender, const QString &StoreCode,
                               const std::function<QString()> &GoodsNo)
{
    static const QString kReq = QStringLiteral("CS05_15_V01");
    const bool soldOut = Sender->text() == QStringLiteral("품절");
    const QString s = soldOut ? QStringLiteral("1") : QStringLiteral("2");
    const QString word = soldOut ? QStringLiteral("판매") : QStringLiteral("품절");
    if (func_ShowMsg(QLatin1Char('[') + word + QStringLiteral("]상태로 변경하시겠습니까?"), QStringLiteral("Q")) != 1)
        return {};
    // The goods number is asked for only after the user agreed, and an empty one ends the matter
    // before anything is sent.
    const QString goodsNo = GoodsNo();
    if (goodsNo.isEmpty())
        return {};
    try {
        TSendOutcome outcome = TSendOutcome::NotSent;
        const TServerReply r = func_IntakeRequest(kReq, func_JoinVal({StoreCode, goodsNo, s}), nullptr, &outcome);
        // Lost, the state may have changed: never "failed". The caption keeps
        // the state last known; a second press asks for the same state again.
        if (outcome == TSendOutcome::Lost)
            proc_TellOutcomeUnknown(QLatin1Char('[') + word + QStringLiteral("] 상태 변경"),
                                    QStringLiteral("상품관리에서 상품의 상태를 확인한 뒤"));
        // Covers a request that was not sent as well as a lost one; only the lost one has been
        // reported above.
        if (!r.valid)
            return {};
        if (r.outCode() != QLatin1String("1")) {
            func_ShowMsg(gLanText[0] + QLatin1Char('\n') + r.outMsg(), QStringLiteral("I"));
            return {};
        }
        func_ShowMsg(QStringLiteral("상태를 변경했습니다"), QStringLiteral("I"));
        Sender->setText(s == QLatin1String("1") ? QStringLiteral("판매") : QStringLiteral("품절"));
        Sender->setProperty("skin", s == QLatin1String("1") ? QStringLiteral("NEP_ACP_BTN1") : QStringLiteral("NEP_ACP_BTN3"));
        return s;
    } catch (const std::exception &e) {
        proc_WriteLog(kReq + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
    return {};
}

} // namespace acceptu_parts

// Changes the sale state on the server first and then in the store's data, so the next board build
// shows the same state. The lambda fills the local goodsNo while the request is prepared; it is
// read below only when a state came back, which implies that it was filled.
void TFRM_ACCEPT::proc_GUSE_Click(QPushButton *Sender)
{
    QString goodsNo;
    const QString s = func_Toggle_Goods_Sale(Sender, CTE_ST_NO->text(), [this, Sender, &goodsNo] {
        const int d = TFRM_GOODS::tagOf(Sender) / 10;
        if (d >= 0 && d < GSL_GOODS.size())
            goodsNo = GSL_GOODS.at(d)->goodsNo();
        return goodsNo;
    });
    if (!s.isEmpty())
        proc_Mod_Goods_Status(goodsNo, s);
}

void TFRM_ACCEPT::proc_Mod_Goods_Status(const QString &G, const QString &S)
{
    const int n = cxGroupBox17->Tag;
    if (n < 0 || n >= gStList.size())
        return;
    func_SetGoodsStatus(gStList[n], G, S);
}

void TFRM_ACCEPT::proc_Open_Menu_Pop()
{
    // A click in the goods or entering the goods amount opens the picker only
    // on a touch set-up; the menu page opens it with the picker setting alone.
    if (QString(gUserSet.VKeyboard) != QLatin1String("Y"))
        return;
    proc_Show_Menu_Pop();
}

// Tests the tree and its parents up to the form, leaving out whether the form itself is enabled.
// initModifyWindow disables the tree for another store's order, and the picker must not get around
// that.
bool TFRM_ACCEPT::func_Goods_Locked() const
{
    return CTL_GOODS && !CTL_GOODS->isEnabledTo(this);
}

void TFRM_ACCEPT::proc_Show_Menu_Pop()
{
    if (QString(gUserSet.MenuPopup) != QLatin1String("Y") || func_Goods_Locked())
        return;
    if (pnlAlarmPopup->isHidden())
        pnlAlarmPopup->show();
    // One picker serves the intake forms: it is made at the first use and then handed to whichever
    // form opens it.
    if (!FRM_ACP_MENU_POP)
        FRM_ACP_MENU_POP = new TFRM_ACP_MENU_POP;
    FRM_ACP_MENU_POP->proc_Open_For(this);
}

void TFRM_ACCEPT::proc_Hide_Menu_Pop()
{
    // The shared picker may be working for another form; only the form it was opened for hides it.
    if (FRM_ACP_MENU_POP && FRM_ACP_MENU_POP->func_Sender() == this)
        FRM_ACP_MENU_POP->hide();
}

// Takes over the picker's result. The lines are copied first, then the discount and service
// amounts, and proc_Charge comes last because it reads them all. Without a goods tree only the
// amounts are taken.
void TFRM_ACCEPT::proc_Set_Picked_Goods(GoodsTree *From, qint64 Down, qint64 Srv)
{
    if (CTL_GOODS) {
        const bool hadLines = func_Order_Lines()->lineCount() > 0;
        // An emptied list is copied too: the form shows what the picker showed.
        proc_CopyTreeGrid(From, CTL_GOODS);
        proc_Goods_Emptied(hadLines);
    }
    CCR_DOWN_AMT->setValue(Down);
    CCR_SRV_AMT->setValue(Srv);
    proc_Charge();
}

// Looks the goods up in the order's store. The result is null when no store is chosen, so it must
// be tested before use, as proc_Load_Option does.
const TGOODS_LIST *TFRM_ACCEPT::func_Board_Goods(const QString &G) const
{
    const int n = cxGroupBox17->Tag;
    if (n < 0 || n >= gStList.size())
        return nullptr;
    return func_StoreGoods(gStList.at(n), G);
}

void TFRM_ACCEPT::proc_Load_Option(const QString &G)
{
    const TGOODS_LIST *found = func_Board_Goods(G);
    if (!found)
        return;
    const TGOODS_LIST &item = *found;
    // Remembers which goods the panel stands for. proc_Option_Button and proc_Add_Goods_Click add
    // to this number, so it must be set before the panel can be used.
    cxGroupBox21_Hint = G;
    CTE_GOOD_NAME_Hint = item.GOODS_NAME;
    proc_ShowOptionItem(item, func_Curr4RoundHalfEven(func_GoodsPriceCurr4(item, CRB_ORD->isChecked())), cxGroupBox21,
                        CTE_GOOD_NAME, CTV_OP, pnlOpNoGoods, CTV_ADD_GOODS, cxButton22, cxButton21);
}

void TFRM_ACCEPT::proc_Option_Text()
{
    proc_OptionChosen(CTV_OP, CTE_GOOD_NAME, CTE_GOOD_NAME_Hint, cxButton22, cxButton21);
}

namespace acceptu_parts {

// Decides what a goods button does. Button 0 opens the options unless the goods are plain; button
// 0 on plain goods and button 1 call Add(0); buttons 2 to 4 call Add(1); other numbers do nothing.
void proc_Goods_Button(int k, bool Plain, const std::function<void(int)> &Add, const std::function<void()> &Options)
{
    if (k == 0 && !Plain)
        Options();
    else if (k == 0 || k == 1)
        Add(0);
    else if (k >= 2 && k <= 4)
        Add(1);
}

} // namespace acceptu_parts

void TFRM_ACCEPT::proc_Option_Button(int iType)
{
    QStringList options;
    // A false result stops here, before the list is read. The code below relies on four entries,
    // one for each option, when it is true.
    if (!func_Options_Chosen(CTV_OP, options))
        return;
    proc_Add_Goods(iType, cxGroupBox21_Hint, options.at(0), options.at(1), options.at(2), options.at(3));
}

void TFRM_ACCEPT::proc_Add_Goods_Click(int record, int column)
{
    // Column 0 is "-" and column 4 is "+"; a click on another column, or without a record, changes
    // nothing. Column 2 of the row gives the additional goods' value that is passed on.
    const bool minus = column == 0;
    if ((!minus && column != 4) || record < 0)
        return;
    proc_Add_Goods_From_Options(CTV_OP, *func_Order_Lines(), cxGroupBox21_Hint, minus,
                                CTV_ADD_GOODS->gridModel()->value(record, 2).toString(),
                                [this](int iType, const QStringList &o, const QString &a) {
                                    proc_Add_Goods(iType, cxGroupBox21_Hint, o.at(0), o.at(1), o.at(2), o.at(3), a);
                                });
}

void TFRM_ACCEPT::proc_Cust_Goods_Click(int record, int column)
{
    if (record < 0 || column != CTV_CUST_GOODS->columnIndex(QStringLiteral("C3")))
        return;
    const GridModel *m = CTV_CUST_GOODS->gridModel();
    // Past goods carry "0" for an option not chosen; the board leaves it empty.
    auto option = [m, record](const QString &column) {
        const QString code = m->value(record, column).toString().trimmed();
        // Gives "12" for "12", and an empty text for "0" or for a code that is not a number. The
        // store's lookup then sees the same form of option as from the board.
        return func_IntOr(code, 0) > 0 ? code : QString();
    };
    proc_Add_Goods(0, m->value(record, QStringLiteral("C0")).toString(), option(QStringLiteral("C1")),
                   option(QStringLiteral("C2")), option(QStringLiteral("CCG_GOODSOP3_CD")),
                   option(QStringLiteral("CCG_GOODSOP4_CD")));
}
