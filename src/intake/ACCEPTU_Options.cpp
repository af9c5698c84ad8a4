// The option panel of a goods item, shared by the intake form and the touch
// picker: its grids and buttons, the item's options and additional goods in
// them, the choice as text and the chosen numbers, and goods added from it.
#include "intake/ACCEPTU_Parts.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/uGoods.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "intake/IntakeGoods.h"
#include "widgets/AccessName.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"

namespace acceptu_parts {

// An option grid: display text, number, view order and name.
GridView *optionGrid(QWidget *parent, const QString &name, const QString &title)
{
    // The columns' order is fixed: proc_FillOptionGrids writes by position, and the readers take
    // the number from column 1 and the name from column 3. A new column belongs at the end, or
    // those indexes shift.
    auto *grid = new GridView(parent);
    grid->setObjectName(name);
    proc_SetAccessName(grid, title.trimmed());
    grid->addColumn(QStringLiteral("NAME_TEXT"), title);
    grid->addColumn(QStringLiteral("OP_NO"));
    grid->addColumn(QStringLiteral("VIEW_ORDER"));
    grid->addColumn(QStringLiteral("OP_NAME"));
    for (const char *hidden : {"OP_NO", "VIEW_ORDER", "OP_NAME"})
        grid->setColumnVisible(QString::fromLatin1(hidden), false);
    // The one shown column takes the grid's width: options read whole.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

// The entries in use of an option list, by view order.
QList<TGOOD_OP> entriesInUse(const QList<TGOOD_OP> &list)
{
    QList<TGOOD_OP> out;
    for (const TGOOD_OP &op : list)
        if (op.DATA_STATUS == "1")
            out.append(op);
    // The sort is stable, so entries with the same view order keep their order in the list: with
    // orders 2, 1, 1 the two entries of order 1 come first, in their listed order, then the 2.
    std::stable_sort(out.begin(), out.end(), [](const TGOOD_OP &a, const TGOOD_OP &b) {
        return func_IntOr(a.VIEW_ORDER, 0) < func_IntOr(b.VIEW_ORDER, 0);
    });
    return out;
}

// A name of "Red" with a price of "500" reads "Red:500원". The grids also keep the plain name in a
// column of its own, so the choice text never has to cut the price off again.
QString optionDisplay(const TGOOD_OP &op)
{
    return op.OPTION_NAME + QLatin1Char(':') + op.OPTION_PRICE + QStringLiteral("원");
}

namespace {

// Says why "-" and "+" are greyed: they wait for an option to be picked.
// Follows the "+" button's own enabled state, whoever sets it.
class OptionHint : public QObject
{
public:
    // The button is the parent, so this object is deleted with it and needs no other owner.
    OptionHint(QPushButton *plus, QLabel *hint) : QObject(plus), m_plus(plus), m_hint(hint)
    {
        plus->installEventFilter(this);
        // The filter hears only later changes, so the state the button already has is taken over
        // here.
        sync();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends EnabledChange after the state has changed, so sync reads the new value.
        if (event->type() == QEvent::EnabledChange)
            sync();
        // The event is only watched; returning true would keep it from the button, which needs it
        // to repaint.
        return false;
    }

private:
    void sync()
    {
        // Only the button's own state: a disabled panel around it is no reason to pick.
        const bool waiting = m_plus->testAttribute(Qt::WA_ForceDisabled);
        m_hint->setVisible(waiting);
        // The button's present accessible name is passed back in, so only the last argument
        // differs between the two states. The name must therefore be set before this object is
        // built.
        proc_SetAccessName(m_plus, m_plus->accessibleName(), waiting ? m_hint->text() : QString());
    }
    QPushButton *m_plus;
    QLabel *m_hint;
};

} // namespace

// Creates the widgets and hands them back through the reference and array parameters, so it has to
// run before the other functions here get those pointers. Everything hangs under PNL_OPTION, which
// belongs to parent. The layout rows are: 0 the option grids, 1 their "no goods" labels, 2 the
// additional goods, 3 the hint, 4 the choice row.
void proc_BuildOptionPanel(QWidget *parent, QFrame *&PNL_OPTION, QGroupBox *&cxGroupBox21, GridView *CTV_OP[4],
                           QLabel *pnlOpNoGoods[4], GridView *&CTV_ADD_GOODS, QLineEdit *&CTE_GOOD_NAME,
                           QPushButton *&cxButton22, QPushButton *&cxButton21, QPushButton *&cxButton18)
{
    PNL_OPTION = new QFrame(parent);
    PNL_OPTION->setObjectName(QStringLiteral("PNL_OPTION"));
    auto *panelLayout = new QVBoxLayout(PNL_OPTION);
    cxGroupBox21 = new QGroupBox(PNL_OPTION);
    cxGroupBox21->setObjectName(QStringLiteral("cxGroupBox21"));
    panelLayout->addWidget(cxGroupBox21, 1);
    auto *optionLayout = new QGridLayout(cxGroupBox21);
    // The index counts from 0, but object names and captions count from 1: k = 0 gives CTV_OP1 and
    // pnlOp1NoGoods.
    for (int k = 0; k < 4; ++k) {
        CTV_OP[k] = optionGrid(cxGroupBox21, QStringLiteral("CTV_OP%1").arg(k + 1), QStringLiteral(" 옵션%1").arg(k + 1));
        pnlOpNoGoods[k] = new QLabel(QStringLiteral(" 옵션%1의 상품이 없습니다.").arg(k + 1), cxGroupBox21);
        pnlOpNoGoods[k]->setObjectName(QStringLiteral("pnlOp%1NoGoods").arg(k + 1));
        optionLayout->addWidget(CTV_OP[k], 0, k);
        optionLayout->addWidget(pnlOpNoGoods[k], 1, k);
    }
    // This grid's columns differ from those of the option grids: "-" is column 0 and "+" column 4,
    // which puts the text in 1 and the number in 2. proc_FillOptionGrids relies on these
    // positions.
    CTV_ADD_GOODS = new GridView(cxGroupBox21);
    CTV_ADD_GOODS->setObjectName(QStringLiteral("CTV_ADD_GOODS"));
    proc_SetAccessName(CTV_ADD_GOODS, QStringLiteral("추가상품"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("MINUS"), QStringLiteral("-"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("NAME_TEXT"), QStringLiteral("추가상품"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("OP_NO"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("VIEW_ORDER"));
    CTV_ADD_GOODS->addColumn(QStringLiteral("PLUS"), QStringLiteral("+"));
    CTV_ADD_GOODS->setColumnVisible(QStringLiteral("OP_NO"), false);
    CTV_ADD_GOODS->setColumnVisible(QStringLiteral("VIEW_ORDER"), false);
    CTV_ADD_GOODS->horizontalHeader()->setSectionResizeMode(CTV_ADD_GOODS->columnIndex(QStringLiteral("NAME_TEXT")),
                                                           QHeaderView::Stretch);
    optionLayout->addWidget(CTV_ADD_GOODS, 2, 0, 1, 4);
    auto *choiceRow = new QHBoxLayout;
    CTE_GOOD_NAME = new QLineEdit(cxGroupBox21);
    CTE_GOOD_NAME->setObjectName(QStringLiteral("CTE_GOOD_NAME"));
    CTE_GOOD_NAME->setReadOnly(true);
    proc_SetAccessName(CTE_GOOD_NAME, QStringLiteral("선택한 상품"));
    cxButton22 = new QPushButton(QStringLiteral("-"), cxGroupBox21);
    cxButton22->setObjectName(QStringLiteral("cxButton22"));
    // The tags use the same coding as the first argument of Add in proc_Add_Goods_From_Options: 1
    // takes away, 0 adds.
    cxButton22->setProperty("Tag", 1);
    proc_SetAccessName(cxButton22, QStringLiteral("선택한 상품 빼기"));
    cxButton21 = new QPushButton(QStringLiteral("+"), cxGroupBox21);
    cxButton21->setObjectName(QStringLiteral("cxButton21"));
    cxButton21->setProperty("Tag", 0);
    proc_SetAccessName(cxButton21, QStringLiteral("선택한 상품 더하기"));
    cxButton18 = new QPushButton(QStringLiteral("닫기"), cxGroupBox21);
    cxButton18->setObjectName(QStringLiteral("cxButton18"));
    auto *hint = new QLabel(QStringLiteral("옵션을 선택하세요"), cxGroupBox21);
    hint->setObjectName(QStringLiteral("lbOptionHint"));
    hint->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Its room stays when it goes: the grids do not move under the pointer after a pick.
    QSizePolicy keepRoom = hint->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(keepRoom);
    // Comes after the button's accessible name and the hint's text are set, because the
    // constructor already reads both. No pointer is kept, as the button owns the object.
    new OptionHint(cxButton21, hint);
    // A row of its own: the choice row keeps its room for the goods name.
    optionLayout->addWidget(hint, 3, 0, 1, 4, Qt::AlignRight);
    choiceRow->addWidget(CTE_GOOD_NAME, 1);
    choiceRow->addWidget(cxButton22);
    choiceRow->addWidget(cxButton21);
    choiceRow->addWidget(cxButton18);
    optionLayout->addLayout(choiceRow, 4, 0, 1, 4);
    QObject::connect(cxButton18, &QPushButton::clicked, PNL_OPTION, &QWidget::hide);
    PNL_OPTION->hide();
}

// Replaces the contents of all five grids with those of the item and tells whether any of the four
// option lists has an entry in use. Additional goods do not count: an item with only those returns
// false, so no option choice is awaited.
bool proc_FillOptionGrids(const TGOODS_LIST &item, GridView *const CTV_OP[4], QLabel *const pnlOpNoGoods[4],
                          GridView *CTV_ADD_GOODS)
{
    // The order of the lists matches the grids, so OP1 fills CTV_OP[0] and so on.
    const QList<TGOOD_OP> *lists[4] = {&item.OP1, &item.OP2, &item.OP3, &item.OP4};
    bool anyOption = false;
    for (int k = 0; k < 4; ++k) {
        GridModel *m = CTV_OP[k]->gridModel();
        m->beginUpdate();
        m->clearRecords();
        for (const TGOOD_OP &op : entriesInUse(*lists[k])) {
            const int r = m->appendRecord();
            m->setValue(r, 0, optionDisplay(op));
            m->setValue(r, 1, QString(op.ST_GOODS_OP_NO));
            m->setValue(r, 2, func_IntOr(op.VIEW_ORDER, 0));
            m->setValue(r, 3, op.OPTION_NAME);
        }
        m->endUpdate();
        // Drops the current row, so that a choice made for the previous item does not count for
        // this one.
        CTV_OP[k]->setCurrentIndex(QModelIndex());
        pnlOpNoGoods[k]->setVisible(m->recordCount() == 0);
        anyOption = anyOption || m->recordCount() > 0;
    }
    GridModel *adds = CTV_ADD_GOODS->gridModel();
    adds->beginUpdate();
    adds->clearRecords();
    for (const TGOOD_OP &op : entriesInUse(item.ADD)) {
        const int r = adds->appendRecord();
        adds->setValue(r, 0, QStringLiteral("-"));
        adds->setValue(r, 1, optionDisplay(op));
        adds->setValue(r, 2, QString(op.ST_GOODS_OP_NO));
        adds->setValue(r, 3, func_IntOr(op.VIEW_ORDER, 0));
        adds->setValue(r, 4, QStringLiteral("+"));
    }
    adds->endUpdate();
    CTV_ADD_GOODS->setCurrentIndex(QModelIndex());
    return anyOption;
}

// Joins the names of the focused rows in grid order: "Red" in the first grid and "L" in the third
// give "(Red,L)". Grids without a focused row leave no gap, and with no choice at all the result
// is empty, without brackets.
QString func_OptionChoiceText(GridView *const CTV_OP[4])
{
    QStringList names;
    for (int k = 0; k < 4; ++k) {
        const int r = CTV_OP[k]->focusedRecord();
        if (r >= 0)
            names << CTV_OP[k]->gridModel()->value(r, 3).toString();
    }
    QString text = names.join(QLatin1Char(','));
    if (!text.isEmpty())
        text = QLatin1Char('(') + text + QLatin1Char(')');
    return text;
}

// Sets the panel up for another item: title, plain goods name, grids and buttons. It does not show
// the panel itself.
void proc_ShowOptionItem(const TGOODS_LIST &item, qint64 Price, QGroupBox *cxGroupBox21, QLineEdit *CTE_GOOD_NAME,
                         GridView *const CTV_OP[4], QLabel *const pnlOpNoGoods[4], GridView *CTV_ADD_GOODS,
                         QPushButton *cxButton22, QPushButton *cxButton21)
{
    // A price of 1000 gives the goods name followed by "(1000원) 옵션".
    cxGroupBox21->setTitle(item.GOODS_NAME + QLatin1Char('(') + QString::number(Price) + QStringLiteral("원) 옵션"));
    CTE_GOOD_NAME->setText(item.GOODS_NAME);
    const bool anyOption = proc_FillOptionGrids(item, CTV_OP, pnlOpNoGoods, CTV_ADD_GOODS);
    // With options, "-" and "+" wait for the first choice.
    cxButton22->setEnabled(!anyOption);
    cxButton21->setEnabled(!anyOption);
}

void proc_OptionChosen(GridView *const CTV_OP[4], QLineEdit *CTE_GOOD_NAME, const QString &Name,
                       QPushButton *cxButton22, QPushButton *cxButton21)
{
    // Built from Name each time and not from the text in the field, so a second pick replaces the
    // bracketed part instead of adding another.
    CTE_GOOD_NAME->setText(Name + func_OptionChoiceText(CTV_OP));
    cxButton22->setEnabled(true);
    cxButton21->setEnabled(true);
}

// Name is kept as a pointer and read at each pick, so one connection serves whatever item is shown
// at the time. The string must outlive the connections.
void proc_ConnectOptionChoice(GridView *const CTV_OP[4], QLineEdit *CTE_GOOD_NAME, const QString *Name,
                              QPushButton *cxButton22, QPushButton *cxButton21)
{
    // An array parameter is only a pointer to the caller's array; this copy lets the lambda hold
    // the four grid pointers by value.
    GridView *grids[4] = {CTV_OP[0], CTV_OP[1], CTV_OP[2], CTV_OP[3]};
    auto chosen = [grids, CTE_GOOD_NAME, Name, cxButton22, cxButton21] {
        proc_OptionChosen(grids, CTE_GOOD_NAME, *Name, cxButton22, cxButton21);
    };
    for (GridView *grid : grids) {
        // CTE_GOOD_NAME is the context object, so the connections end when it is destroyed.
        QObject::connect(grid, &QAbstractItemView::clicked, CTE_GOOD_NAME, chosen);
        // Covers a choice by keyboard. Where one click sends both signals, the second run only
        // sets the same text and states again.
        QObject::connect(grid, &QAbstractItemView::activated, CTE_GOOD_NAME, chosen);
    }
}

// The chosen option numbers of the four grids; false (with Missing the first
// grid) when a grid has rows but none is chosen.
bool chosenOptions(GridView *const grids[4], QStringList &Options, int &Missing)
{
    // On success the list always has four entries, one for each grid. On failure it holds just the
    // entries before the missing grid, so callers must not use it then.
    Options.clear();
    for (int k = 0; k < 4; ++k) {
        const int r = grids[k]->focusedRecord();
        if (r < 0 && grids[k]->recordCount() > 0) {
            Missing = k + 1;
            return false;
        }
        // A grid without rows still adds an empty string, which keeps each number at its grid's
        // position: "11" in the first and "31" in the third give "11", "", "31", "".
        Options << (r >= 0 ? grids[k]->gridModel()->value(r, 1).toString() : QString());
    }
    return true;
}

// Same check as chosenOptions, but it tells the user which grid lacks a choice, counted from 1
// like the captions.
bool func_Options_Chosen(GridView *const CTV_OP[4], QStringList &Options)
{
    int missing = 0;
    if (chosenOptions(CTV_OP, Options, missing))
        return true;
    func_ShowMsg(QStringLiteral("옵션%1이 선택되지 않았습니다.").arg(missing), QStringLiteral("I"));
    return false;
}

// Add receives 1 to take away or 0 to add, the four option numbers, and the additional goods'
// number, which is empty for the goods line itself. An incomplete choice ends the call without a
// message and without calling Add.
void proc_Add_Goods_From_Options(GridView *const CTV_OP[4], const GoodsTreeModel &Tree, const QString &GoodsNo,
                                 bool Minus, const QString &AddNo,
                                 const std::function<void(int, const QStringList &, const QString &)> &Add)
{
    QStringList options;
    int missing = 0;
    if (!chosenOptions(CTV_OP, options, missing))
        return;
    // The additional goods go under their line: the line comes first.
    if (Tree.findLine(func_GoodsLineKey(GoodsNo, options)) < 0)
        Add(0, options, QString());
    // If the line was not there and Minus is false, an AddNo of "7" makes two calls: Add(0,
    // options, "") and then Add(0, options, "7"). With the line present, only the second is made.
    Add(Minus ? 1 : 0, options, AddNo);
}

} // namespace acceptu_parts
