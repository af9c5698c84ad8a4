/*
 * Fills an order from a touch menu: group and consonant buttons choose goods, the goods frames add
 * them to a tree, and a key pad changes price, quantity, discount and service charge.
 * proc_Open_For copies the lines and amounts of the intake window in, the operator edits that
 * copy, and proc_Menu_Close hands it back. A group or filter click is stored in gPopMenuGoods;
 * proc_SetGoodsStruct turns it into parallel lists of goods, and proc_SetGoods puts one page of
 * them on a fixed set of frames. Changes to the tree or the amounts reach proc_CalcSum through
 * signals.
 */
#include "intake/FRM_ACP_MENU_POPU.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/Money.h"
#include "foundation/uGoods.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "intake/ACCEPTU.h"
#include "intake/ACCEPTU_Parts.h"
#include "intake/IntakeGoods.h"
#include "widgets/AccessName.h"
#include "widgets/GoodsTree.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

using namespace acceptu_parts;
using Col = GoodsTreeModel::Column;

// Holds the current choice and the goods found for it. I_SEARCH_TYPE is 0 for a group number and 1
// for a consonant range in S_SEARCH_VALUE. The SL_ lists run in parallel: index i is the same
// goods in each of them, and it is also the index the frame tags carry.
TPOP_MENU_GOODS gPopMenuGoods;
// Runs parallel to gslMenuGrpNo: proc_SetGroupStruct clears and fills both together, and
// proc_SetGroup reads both with one index.
QStringList gslMenuGrpName;
QStringList gslMenuGrpNo;
TFRM_ACP_MENU_POP *FRM_ACP_MENU_POP = nullptr;

// Empties the result lists but leaves the search type and value, because proc_SetGoodsStruct
// clears first and reads the choice afterwards. A list added to the struct must be named here too:
// the lists are filled by appending, so one that keeps old entries would no longer line up with
// the rest.
void TPOP_MENU_GOODS::clearLists()
{
    for (QStringList *list : {&SL_GOODS_NAME, &SL_GOODS_NO, &SL_GOODS_CHARGE, &SL_GOODS_OP1_CNT, &SL_GOODS_OP2_CNT,
                              &SL_GOODS_OP3_CNT, &SL_GOODS_OP4_CNT, &SL_GOODS_ADD_CNT, &SL_ADULT_YN, &SL_ORD_STATUS})
        list->clear();
}

TFRM_GOODS_POP::TFRM_GOODS_POP(QWidget *parent) : TFRM_GOODS(parent)
{
    setObjectName(QStringLiteral("TFRM_GOODS_POP"));
    // The picker places the frames by coordinates worked out from kWidth and kHeight, so the size
    // must not change with the content.
    setFixedSize(kWidth, kHeight);
}

// Replaces the lines of To with a cell-by-cell copy of those of From, children included. If both
// trees show the same model it returns at once, since clearing the target would empty the source
// before it was read.
void proc_CopyTreeGrid(GoodsTree *From, GoodsTree *To)
{
    GoodsTreeModel *from = From->goodsModel();
    GoodsTreeModel *to = To->goodsModel();
    if (from == to)
        return;
    to->beginUpdate();
    to->clear();
    for (int l = 0; l < from->lineCount(); ++l) {
        const GoodsTreeModel::Ref line = to->appendLine();
        // A child index of -1 addresses the line itself; indexes from 0 address its children.
        for (int c = 0; c < GoodsTreeModel::ColumnCount; ++c)
            to->setValue(line, c, from->value({l, -1}, c));
        for (int k = 0; k < from->childCount(l); ++k) {
            const GoodsTreeModel::Ref child = to->appendChild(line.line);
            for (int c = 0; c < GoodsTreeModel::ColumnCount; ++c)
                to->setValue(child, c, from->value({l, k}, c));
        }
    }
    to->endUpdate();
    To->expandAll();
}

// Works out the pad's value after one key. With 12 showing, "5" gives 125 and "00" gives 1200. If
// First is set the key replaces the value instead, so the same "5" gives 5 and "00" gives 0. "CLS"
// gives 0 in either case.
qint64 func_KeyPadValue(qint64 Value, bool First, const QString &Key)
{
    qint64 value = 0;
    if (First || Key == QLatin1String("CLS"))
        value = Key == QLatin1String("CLS") || Key == QLatin1String("00") ? 0 : func_IntOr(Key, 0);
    else if (Key == QLatin1String("00"))
        value = Value * 100;
    else
        value = Value * 10 + func_IntOr(Key, 0);
    // Too many digits do not fail; the value stops at kKeyPadMax, which is also the upper limit of
    // the pad's field.
    return qMin(value, kKeyPadMax);
}

namespace {

// Used twice: as the height of the title bar and, in buildRightHalf, to work out how much height
// is left for the option panel.
constexpr int kTitleHeight = 40;
// The position in this array is the button's Tag. Entries 0 and 8 are special cases in
// proc_Filter_Click; the captions of 1 to 7 are turned into a range by func_ConsonantHint.
const char *const kFilters[] = {"전체", "ㄱ-ㄴ", "ㄷ-ㄹ", "ㅁ-ㅂ", "ㅅ-ㅇ", "ㅈ-ㅊ", "ㅋ-ㅌ", "ㅍ-ㅎ", "기타"};

// Makes a button tall enough for touch. It takes no keyboard focus, so a tap leaves the focus
// where it was.
QPushButton *bigButton(const QString &name, const QString &caption, QWidget *parent, int height = 48)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(height);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Makes a display field that code sets and the user cannot type in. The lower bound is negative
// because the total can be: goods of 5,000 with a discount of 8,000 and no service charge come to
// -3,000.
MoneyEdit *amountField(const QString &name, const QString &caption, QWidget *parent)
{
    auto *e = new MoneyEdit(-99999999, 999999999, parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setDisplayFormat(QStringLiteral(",0"));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setValue(0);
    proc_SetAccessName(e, caption);
    return e;
}

} // namespace

// Builds the form once; proc_Open_For fills it for each opening. The key pad is built last as a
// direct child of the form, so it lies above both halves.
TFRM_ACP_MENU_POP::TFRM_ACP_MENU_POP()
    : PopupForm(QStringLiteral("FRM_ACP_MENU_POP"), QStringLiteral("메뉴판"), QStringLiteral("메뉴판"), 1024)
{
    setFixedSize(1024, 768);
    move(0, 0);
    CGB_GROUP_POPUP_TITLE->setFixedHeight(kTitleHeight);
    auto *halves = new QHBoxLayout;
    halves->setContentsMargins(0, 0, 0, 0);
    body()->addLayout(halves, 1);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("pnlLeft"));
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("pnlRight"));
    // Three frame columns with their gaps of 6, plus 12 for the margins. buildRightHalf reads this
    // back through maximumWidth, so it has to be set before that call.
    right->setFixedWidth(3 * (TFRM_GOODS_POP::kWidth + 6) + 12);
    halves->addWidget(left, 1);
    halves->addWidget(right);
    buildLeftHalf(left);
    buildRightHalf(right);
    buildKeyPad();
}

// Builds the group buttons, the tree of picked goods with its scroll buttons, the amounts and the
// line buttons. The signal connections come after the fields they use have been created, because
// proc_CalcSum touches the amount fields.
void TFRM_ACP_MENU_POP::buildLeftHalf(QWidget *left)
{
    auto *layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *groups = new QGridLayout;
    layout->addLayout(groups);
    btnGrpAll = bigButton(QStringLiteral("btnGrpAll"), QStringLiteral("전체"), left);
    QList<QPushButton *> cells{btnGrpAll};
    for (int k = 0; k < kGroupsPerPage; ++k) {
        btnGrpPos[k] = bigButton(QStringLiteral("btnGrpPos%1").arg(k + 1, 2, 10, QLatin1Char('0')), QString(), left);
        cells << btnGrpPos[k];
        QPushButton *b = btnGrpPos[k];
        // The group number is read from the button at the moment of the click, since proc_SetGroup
        // writes a new one whenever the page turns.
        connect(b, &QPushButton::clicked, this, [this, b] { proc_Group_Click(b->property("Hint").toString()); });
    }
    btnGrpPrev = bigButton(QStringLiteral("btnGrpPrev"), QStringLiteral("<"), left);
    btnGrpNext = bigButton(QStringLiteral("btnGrpNext"), QStringLiteral(">"), left);
    proc_SetAccessName(btnGrpPrev, QStringLiteral("이전 그룹"));
    proc_SetAccessName(btnGrpNext, QStringLiteral("다음 그룹"));
    cells << btnGrpPrev << btnGrpNext;
    // Three cells to a row: the button for the whole menu comes first, then the groups, then the
    // two page buttons.
    for (int i = 0; i < cells.size(); ++i)
        groups->addWidget(cells.at(i), i / 3, i % 3);
    // Type 0 with an empty value means no group, so proc_SetGoodsStruct lists the goods of the
    // whole store.
    connect(btnGrpAll, &QPushButton::clicked, this, [this] {
        gPopMenuGoods.I_SEARCH_TYPE = 0;
        gPopMenuGoods.S_SEARCH_VALUE.clear();
        proc_SetGoodsStruct();
    });
    connect(btnGrpPrev, &QPushButton::clicked, this, [this] { proc_SetGroup(FI_GRP_PAGE = qMax(1, FI_GRP_PAGE - 1)); });
    // There is no upper check here; proc_SetGroup disables this button on the last page, and that
    // keeps the page in range.
    connect(btnGrpNext, &QPushButton::clicked, this, [this] { proc_SetGroup(++FI_GRP_PAGE); });

    // The picked goods: no headers, no editing, no "-"/"+" cells.
    auto *goodsRow = new QHBoxLayout;
    layout->addLayout(goodsRow, 1);
    CTL_GOODS = new GoodsTree(left);
    CTL_GOODS->setObjectName(QStringLiteral("CTL_GOODS"));
    CTL_GOODS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTL_GOODS->setColumnHidden(Col::MINUS, true);
    CTL_GOODS->setColumnHidden(Col::PLUS, true);
    proc_SetAccessName(CTL_GOODS, QStringLiteral("주문상품"));
    goodsRow->addWidget(CTL_GOODS, 1);
    auto *scroll = new QVBoxLayout;
    btnGoodsUp = bigButton(QStringLiteral("btnGoodsUp"), QStringLiteral("위"), left);
    btnGoodsDown = bigButton(QStringLiteral("btnGoodsDown"), QStringLiteral("아래"), left);
    scroll->addWidget(btnGoodsUp);
    scroll->addStretch();
    scroll->addWidget(btnGoodsDown);
    goodsRow->addLayout(scroll);
    // Moves the selection by one visible row, so the children of an expanded line are stops as
    // well. With nothing selected, either button selects the first line. At the top or bottom the
    // neighbouring index is invalid and the selection stays.
    auto step = [this](bool down) {
        const QModelIndex current = CTL_GOODS->currentIndex();
        if (!current.isValid()) {
            if (CTL_GOODS->goodsModel()->lineCount() > 0)
                CTL_GOODS->setFocusedRef({0, -1});
            return;
        }
        const QModelIndex next = down ? CTL_GOODS->indexBelow(current) : CTL_GOODS->indexAbove(current);
        if (next.isValid()) {
            CTL_GOODS->setCurrentIndex(next);
            CTL_GOODS->scrollTo(next);
        }
    };
    connect(btnGoodsUp, &QPushButton::clicked, this, [step] { step(false); });
    connect(btnGoodsDown, &QPushButton::clicked, this, [step] { step(true); });

    auto *amounts = new QGridLayout;
    layout->addLayout(amounts);
    edtGoodsSum = amountField(QStringLiteral("edtGoodsSum"), QStringLiteral("상품합계"), left);
    edtDiscountAmt = amountField(QStringLiteral("edtDiscountAmt"), QStringLiteral("할인가"), left);
    edtServiceAmt = amountField(QStringLiteral("edtServiceAmt"), QStringLiteral("봉사료"), left);
    edtTotalSum = amountField(QStringLiteral("edtTotalSum"), QStringLiteral("받을금액"), left);
    cxButton6 = bigButton(QStringLiteral("cxButton6"), QStringLiteral("단가"), left);
    cxButton1 = bigButton(QStringLiteral("cxButton1"), QStringLiteral("수량"), left);
    btnAddGoods = bigButton(QStringLiteral("btnAddGoods"), QStringLiteral("+"), left);
    btnMinusGoods = bigButton(QStringLiteral("btnMinusGoods"), QStringLiteral("-"), left);
    btnDeleteGoods = bigButton(QStringLiteral("btnDeleteGoods"), QStringLiteral("삭제"), left);
    cxButton4 = bigButton(QStringLiteral("cxButton4"), QStringLiteral("수정"), left);
    cxButton2 = bigButton(QStringLiteral("cxButton2"), QStringLiteral("수정"), left);
    btnMenuClose = bigButton(QStringLiteral("btnMenuClose"), QStringLiteral("닫기"), left);
    proc_EscapeClicks(this, btnMenuClose);
    proc_SetAccessName(btnAddGoods, QStringLiteral("수량 더하기"));
    proc_SetAccessName(btnMinusGoods, QStringLiteral("수량 빼기"));
    proc_SetAccessName(cxButton4, QStringLiteral("할인가 수정"));
    proc_SetAccessName(cxButton2, QStringLiteral("봉사료 수정"));
    auto *lineButtons = new QHBoxLayout;
    for (QPushButton *b : {cxButton6, cxButton1, btnAddGoods, btnMinusGoods, btnDeleteGoods})
        lineButtons->addWidget(b);
    amounts->addWidget(new QLabel(QStringLiteral("상품합계"), left), 0, 0);
    amounts->addWidget(edtGoodsSum, 0, 1);
    amounts->addLayout(lineButtons, 1, 0, 1, 3);
    amounts->addWidget(new QLabel(QStringLiteral("할인가"), left), 2, 0);
    amounts->addWidget(edtDiscountAmt, 2, 1);
    amounts->addWidget(cxButton4, 2, 2);
    amounts->addWidget(new QLabel(QStringLiteral("봉사료"), left), 3, 0);
    amounts->addWidget(edtServiceAmt, 3, 1);
    amounts->addWidget(cxButton2, 3, 2);
    amounts->addWidget(new QLabel(QStringLiteral("받을금액"), left), 4, 0);
    amounts->addWidget(edtTotalSum, 4, 1);
    amounts->addWidget(btnMenuClose, 4, 2);

    // Every change of the tree or of the two amounts recomputes the sums.
    GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    connect(tree, &QAbstractItemModel::modelReset, this, [this] { proc_CalcSum(); });
    connect(tree, &QAbstractItemModel::dataChanged, this, [this] { proc_CalcSum(); });
    connect(tree, &QAbstractItemModel::rowsInserted, this, [this] { proc_CalcSum(); });
    connect(tree, &QAbstractItemModel::rowsRemoved, this, [this] { proc_CalcSum(); });
    connect(edtDiscountAmt, &QLineEdit::textChanged, this, [this] { proc_CalcSum(); });
    connect(edtServiceAmt, &QLineEdit::textChanged, this, [this] { proc_CalcSum(); });

    // These numbers become FS_KEY_INPUT_TYPE, on which proc_Key_Confirm switches: 1 is a line's
    // price, 2 its quantity, 3 the discount and 4 the service charge.
    connect(cxButton6, &QPushButton::clicked, this, [this] { proc_Line_Key_Input(1); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { proc_Line_Key_Input(2); });
    // "+" has no upper limit; "-" at 1 and "삭제" take the line with its children.
    auto onFocusedLine = [this](QPushButton *button, void (*act)(GoodsTreeModel &, GoodsTreeModel::Ref)) {
        // The row is looked up when the button is clicked, and without a focused row nothing
        // happens. act is a plain function pointer, so a lambda passed for it must not capture
        // anything.
        connect(button, &QPushButton::clicked, this, [this, act] {
            const GoodsTreeModel::Ref ref = CTL_GOODS->focusedRef();
            if (ref.isValid())
                act(*CTL_GOODS->goodsModel(), ref);
        });
    };
    onFocusedLine(btnAddGoods, [](GoodsTreeModel &tree, GoodsTreeModel::Ref ref) {
        tree.setValue(ref, Col::QTY, tree.number(ref, Col::QTY) + 1);
    });
    onFocusedLine(btnMinusGoods, &func_GoodsMinus);
    onFocusedLine(btnDeleteGoods, [](GoodsTreeModel &tree, GoodsTreeModel::Ref ref) { tree.remove(ref); });
    // The pad opens with the present discount showing; the first digit replaces it, and nothing
    // changes until the pad is confirmed.
    auto discountPad = [this] {
        FS_KEY_INPUT_TYPE = 3;
        proc_SetKeyInput(QStringLiteral("할인가"), edtDiscountAmt->value());
    };
    auto servicePad = [this] {
        FS_KEY_INPUT_TYPE = 4;
        proc_SetKeyInput(QStringLiteral("봉사료"), edtServiceAmt->value());
    };
    connect(cxButton4, &QPushButton::clicked, this, discountPad);
    connect(cxButton2, &QPushButton::clicked, this, servicePad);
    // A click on either read-only field opens the pad for it.
    proc_OnClick(edtDiscountAmt, discountPad);
    proc_OnClick(edtServiceAmt, servicePad);
    connect(btnMenuClose, &QPushButton::clicked, this, &TFRM_ACP_MENU_POP::proc_Menu_Close);
}

// Places the consonant filters, the goods frames and the page buttons by fixed coordinates,
// without a layout, and then lays the option panel over the frames. The frames are made once and
// reused: turning a page changes their content, not their number.
void TFRM_ACP_MENU_POP::buildRightHalf(QWidget *right)
{
    auto *title = new QLabel(QStringLiteral("메뉴판"), right);
    title->setObjectName(QStringLiteral("lbMenuTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    title->setGeometry(9, 4, 300, 40);
    auto *filters = new QButtonGroup(this);
    // Checking one filter releases the others. proc_SetGoodsStruct relies on this when it checks
    // the first button to show that no filter applies.
    filters->setExclusive(true);
    // Nine buttons share the width left after a margin of 9 on either side; the division drops the
    // remainder, so a few pixels may stay free on the right.
    const int filterWidth = (right->maximumWidth() - 18) / 9;
    for (int tag = 0; tag < 9; ++tag) {
        auto *b = bigButton(tag == 0 ? QStringLiteral("btnGoodsFilterAll")
                                     : tag == 8 ? QStringLiteral("btnGoodsFilterEtc")
                                                : QStringLiteral("btnGoodsFilter%1").arg(tag),
                            QString::fromUtf8(kFilters[tag]), right);
        b->setCheckable(true);
        // proc_Filter_Click chooses the range by this number, not by the caption or the object
        // name.
        b->setProperty("Tag", tag);
        proc_SetAccessName(b, QStringLiteral("초성 ") + b->text());
        b->setGeometry(9 + tag * filterWidth, 60, filterWidth - 2, 50);
        filters->addButton(b);
        goodsFilterButtons << b;
        connect(b, &QPushButton::clicked, this, [this, b] { proc_Filter_Click(b); });
    }
    btnGoodsFilterAll = goodsFilterButtons.constFirst();
    btnGoodsFilterEtc = goodsFilterButtons.constLast();
    btnGoodsFilterAll->setChecked(true);

    for (int j = 0; j < kGoodsPerPage; ++j) {
        auto *frame = new TFRM_GOODS_POP(right);
        frame->setObjectName(QStringLiteral("FR_GOODS_%1").arg(j, 2, 10, QLatin1Char('0')));
        // Three frames to a row. Frame 4 is in column 1 of row 1, so its left edge is kWidth + 6 +
        // 9 and its top is kHeight + 6 + 122.
        frame->move((j % 3) * (TFRM_GOODS_POP::kWidth + 6) + 9, (j / 3) * (TFRM_GOODS_POP::kHeight + 6) + 122);
        // These four buttons share one handler, which tells them apart by the tag that setTags
        // gives them. CBT_USE has its own handler because it changes the sale status of the goods,
        // not the order.
        for (QPushButton *b : {frame->SB_NAME, frame->CLB_CHARGE, frame->SB_PLUS, frame->SB_MINUS}) {
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, b] { proc_SPF_Click(b); });
        }
        connect(frame->CBT_USE, &QPushButton::clicked, this, [this, frame] { proc_GUSE_Click(frame->CBT_USE); });
        // The position in GSL_GOODS must stay the position on the page: the click handlers find
        // the frame again as goods index modulo kGoodsPerPage.
        GSL_GOODS << frame;
    }
    // The last row holds two frames beside the page buttons.
    const int pageTop = 6 * (TFRM_GOODS_POP::kHeight + 6) + 122;
    // The third column of that row. The two page buttons share the width of one frame with a gap
    // of 4 between them.
    const int pageLeft = 2 * (TFRM_GOODS_POP::kWidth + 6) + 9;
    btnGoodsPrev = bigButton(QStringLiteral("btnGoodsPrev"), QStringLiteral("<"), right);
    btnGoodsNext = bigButton(QStringLiteral("btnGoodsNext"), QStringLiteral(">"), right);
    btnGoodsPrev->setGeometry(pageLeft, pageTop, TFRM_GOODS_POP::kWidth / 2 - 2, TFRM_GOODS_POP::kHeight);
    btnGoodsNext->setGeometry(pageLeft + TFRM_GOODS_POP::kWidth / 2 + 2, pageTop, TFRM_GOODS_POP::kWidth / 2 - 2,
                              TFRM_GOODS_POP::kHeight);
    proc_SetAccessName(btnGoodsPrev, QStringLiteral("이전 상품"));
    proc_SetAccessName(btnGoodsNext, QStringLiteral("다음 상품"));
    connect(btnGoodsPrev, &QPushButton::clicked, this, [this] { proc_SetGoods(FI_GOODS_PAGE = qMax(1, FI_GOODS_PAGE - 1)); });
    connect(btnGoodsNext, &QPushButton::clicked, this, [this] {
        ++FI_GOODS_PAGE;
        PNL_OPTION->hide();
        proc_SetGoods(FI_GOODS_PAGE);
    });

    // The option panel over the goods buttons.
    proc_BuildOptionPanel(right, PNL_OPTION, cxGroupBox21, CTV_OP, pnlOpNoGoods, CTV_ADD_GOODS, CTE_GOOD_NAME,
                          cxButton22, cxButton21, cxButton18);
    // Without a filled background the goods frames underneath would show through the panel.
    PNL_OPTION->setAutoFillBackground(true);
    // The filter buttons end at 60 + 50 = 110, so a panel starting at 116 leaves them free to tap.
    // Its height is 768 - 40 - 140 = 588.
    PNL_OPTION->setGeometry(0, 116, right->maximumWidth(), 768 - kTitleHeight - 140);
    proc_ConnectOptionChoice(CTV_OP, CTE_GOOD_NAME, &CTE_GOOD_NAME_Hint, cxButton22, cxButton21);
    // Adds the goods whose number proc_SPF_Click left in cxGroupBox21_Hint. Nothing is added
    // unless func_Options_Chosen returns true; o is then read at 0 to 3, so it must hold four
    // entries, one for each option group.
    auto optionButton = [this](int iType) {
        QStringList o;
        if (func_Options_Chosen(CTV_OP, o))
            proc_Add_Goods(iType, cxGroupBox21_Hint, o.at(0), o.at(1), o.at(2), o.at(3));
    };
    connect(cxButton22, &QPushButton::clicked, this, [optionButton] { optionButton(1); });
    connect(cxButton21, &QPushButton::clicked, this, [optionButton] { optionButton(0); });
    // Column 0 is the minus cell and column 4 the plus cell; clicks on other columns, and on rows
    // without a record, do nothing. The view row is first mapped to its record, and column 2 of
    // that record is what gets passed on as the added goods.
    connect(CTV_ADD_GOODS, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const int record = CTV_ADD_GOODS->rowRecord(index.row());
        const bool minus = index.column() == 0;
        if (record < 0 || (!minus && index.column() != 4))
            return;
        proc_Add_Goods_From_Options(CTV_OP, *CTL_GOODS->goodsModel(), cxGroupBox21_Hint, minus,
                                    CTV_ADD_GOODS->gridModel()->value(record, 2).toString(),
                                    [this](int iType, const QStringList &o, const QString &a) {
                                        proc_Add_Goods(iType, cxGroupBox21_Hint, o.at(0), o.at(1), o.at(2), o.at(3), a);
                                    });
    });
}

// Builds the pad that price, quantity, discount and service charge share. It starts hidden;
// proc_SetKeyInput shows it and proc_Key_Confirm decides where the value goes.
void TFRM_ACP_MENU_POP::buildKeyPad()
{
    pnlKeyInput = new QFrame(this);
    pnlKeyInput->setObjectName(QStringLiteral("pnlKeyInput"));
    pnlKeyInput->setFrameShape(QFrame::Box);
    pnlKeyInput->setAutoFillBackground(true);
    pnlKeyInput->setGeometry(60, 140, 360, 460);
    auto *layout = new QGridLayout(pnlKeyInput);
    lbKeyTitle = new QLabel(pnlKeyInput);
    lbKeyTitle->setObjectName(QStringLiteral("lbKeyTitle"));
    lbKeyTitle->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    // The field has the same upper limit as func_KeyPadValue, so a value that function returns
    // fits in it.
    edtKeyEditValue = new MoneyEdit(0, kKeyPadMax, pnlKeyInput);
    edtKeyEditValue->setObjectName(QStringLiteral("edtKeyEditValue"));
    edtKeyEditValue->setReadOnly(true);
    edtKeyEditValue->setFocusPolicy(Qt::NoFocus);
    edtKeyEditValue->setDisplayFormat(QStringLiteral(",0"));
    edtKeyEditValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    proc_SetAccessName(edtKeyEditValue, QStringLiteral("입력값"));
    layout->addWidget(lbKeyTitle, 0, 0, 1, 3);
    layout->addWidget(edtKeyEditValue, 1, 0, 1, 3);
    const QStringList keys{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("CLS")};
    for (int i = 0; i < keys.size(); ++i) {
        auto *b = bigButton(QStringLiteral("btnKey") + keys.at(i), keys.at(i), pnlKeyInput, 56);
        b->setProperty("Hint", keys.at(i));
        // Rows 0 and 1 hold the title and the value. The twelve keys fill rows 2 to 5, so "0" at
        // index 9 is in row 5, column 0, and the two buttons below take row 6.
        layout->addWidget(b, 2 + i / 3, i % 3);
        keyButtons << b;
        connect(b, &QPushButton::clicked, this, [this, b] { proc_Key_Click(b->property("Hint").toString()); });
    }
    btnKeyInputValue = bigButton(QStringLiteral("btnKeyInputValue"), QStringLiteral("입력"), pnlKeyInput, 56);
    btnKeyCancel = bigButton(QStringLiteral("btnKeyCancel"), QStringLiteral("취소"), pnlKeyInput, 56);
    layout->addWidget(btnKeyInputValue, 6, 0, 1, 2);
    layout->addWidget(btnKeyCancel, 6, 2);
    connect(btnKeyInputValue, &QPushButton::clicked, this, &TFRM_ACP_MENU_POP::proc_Key_Confirm);
    // Hiding is enough to cancel, because the typed value is written to the order by
    // proc_Key_Confirm alone.
    connect(btnKeyCancel, &QPushButton::clicked, pnlKeyInput, &QWidget::hide);
    pnlKeyInput->hide();
}

// ---- opening --------------------------------------------------------------------------

void TFRM_ACP_MENU_POP::proc_Open_For(TFRM_ACCEPT *Sender)
{
    // The sender's values are taken over before proc_LoadStart runs, since it finds the store by
    // FS_ST_CODE and prices the goods by FS_SELL_TYPE.
    m_sender = Sender;
    FI_SENDER_GUBUN = Sender->GI_GUBUN;
    FI_SENDER_TAG = Sender->Tag;
    // "0" stands for CRB_ORD being checked, "1" for anything else. It selects the price both for
    // the buttons and for the lines that get added.
    FS_SELL_TYPE = Sender->CRB_ORD->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    FS_ST_CODE = Sender->CTE_ST_NO->text();
    FS_CU_ADULT_YN = Sender->CTE_APP_AUTH_DT->text();
    // This empties the tree, so it has to come before the sender's lines are copied in.
    proc_LoadStart();
    // A sender without a goods tree leaves the picker's tree empty.
    if (Sender->CTL_GOODS)
        proc_CopyTreeGrid(Sender->CTL_GOODS, CTL_GOODS);
    edtDiscountAmt->setValue(Sender->CCR_DOWN_AMT->value());
    edtServiceAmt->setValue(Sender->CCR_SRV_AMT->value());
    proc_CalcSum();
    move(0, 0);
    show();
    raise();
    activateWindow();
}

// Returns the store of the order, or nullptr if its index does not fit gStList. The pointer leads
// into gStList itself, so fetch it again for each use and do not keep it.
const TST_LIST *TFRM_ACP_MENU_POP::store() const
{
    if (FI_STLIST_STCODE_IDX < 0 || FI_STLIST_STCODE_IDX >= gStList.size())
        return nullptr;
    return &gStList.at(FI_STLIST_STCODE_IDX);
}

// Resets the form to page 1 with an empty tree and both panels closed. proc_SetGroupStruct must
// run before proc_SetGoodsStruct, as it sets the store index from which store() finds the goods.
void TFRM_ACP_MENU_POP::proc_LoadStart()
{
    pnlKeyInput->hide();
    PNL_OPTION->hide();
    FI_STLIST_STCODE_IDX = -1;
    FI_GRP_PAGE = 1;
    FI_GOODS_PAGE = 1;
    FI_GOODS_FILTER_IDX = 0;
    CTL_GOODS->goodsModel()->clear();
    proc_SetGroupStruct();
    proc_SetGroup(FI_GRP_PAGE);
    proc_SetGoodsStruct();
}

// Finds the store and collects the groups it offers. It does not touch the buttons; proc_SetGroup
// shows the result page by page.
void TFRM_ACP_MENU_POP::proc_SetGroupStruct()
{
    gslMenuGrpName.clear();
    gslMenuGrpNo.clear();
    // The position in gslStCode is used as an index into gStList, so the two lists must keep the
    // same order. An unknown code gives -1, for which store() returns nullptr.
    FI_STLIST_STCODE_IDX = int(gslStCode.indexOf(FS_ST_CODE));
    const TST_LIST *s = store();
    if (!s) {
        FI_STLIST_STCODE_IDX = -1;
        func_ShowMsg(QStringLiteral("선택된 가맹점 정보를 찾지 못했습니다."), QStringLiteral("I"));
        hide();
        return;
    }
    // SHOP_TYPE "1" gets the groups of any use type but "4" and "5"; other shops get type "3" and
    // nothing else. A group of type "2" is thus offered in the first case and skipped in the
    // second, while one of type "3" appears in both.
    const bool food = s->SHOP_TYPE == "1";
    for (const TST_GOODS_GROUP_LIST &g : s->GOODS_GRP_LST) {
        const QString use = g.GRP_USE_TYPE;
        if (g.DATA_STATUS != "1" || use == QLatin1String("4") || use == QLatin1String("5"))
            continue;
        if (!food && use != QLatin1String("3"))
            continue;
        gslMenuGrpName << QString(g.GRP_NAME);
        gslMenuGrpNo << QString(g.GRP_NO);
    }
}

// Shows one page of groups, counted from 1. Buttons beyond the last group get an empty "Hint", and
// a click on one leaves the goods as they are.
void TFRM_ACP_MENU_POP::proc_SetGroup(int Page)
{
    const int first = (Page - 1) * kGroupsPerPage;
    for (int k = 0; k < kGroupsPerPage; ++k) {
        const int i = first + k;
        const bool exists = i >= 0 && i < gslMenuGrpName.size();
        btnGrpPos[k]->setText(exists ? gslMenuGrpName.at(i) : QString());
        btnGrpPos[k]->setProperty("Hint", exists ? gslMenuGrpNo.at(i) : QString());
        proc_SetAccessName(btnGrpPos[k], exists ? gslMenuGrpName.at(i) : QStringLiteral("빈 그룹 %1").arg(k + 1));
    }
    btnGrpPrev->setEnabled(Page != 1);
    // A last page that is exactly full also disables the button, so paging never ends on an empty
    // page.
    btnGrpNext->setEnabled(Page * kGroupsPerPage < gslMenuGrpName.size());
}

// Rebuilds the goods lists from the choice in gPopMenuGoods and shows their first page. If there
// is no store the lists stay empty and the frames are shown blank.
void TFRM_ACP_MENU_POP::proc_SetGoodsStruct()
{
    TPOP_MENU_GOODS &sel = gPopMenuGoods;
    sel.clearLists();
    const TST_LIST *s = store();
    FS_SHOPTYPE = s ? QString(s->SHOP_TYPE) : QString();
    if (sel.I_SEARCH_TYPE == 0)
        btnGoodsFilterAll->setChecked(true);
    if (s) {
        const bool food = FS_SHOPTYPE == QLatin1String("1");
        const TST_GOODS_GROUP_LIST *group = nullptr;
        // A group number the store does not have leaves group null, and the goods of the whole
        // store are listed instead.
        if (sel.I_SEARCH_TYPE == 0 && !sel.S_SEARCH_VALUE.isEmpty())
            for (const TST_GOODS_GROUP_LIST &g : s->GOODS_GRP_LST)
                if (g.GRP_NO == sel.S_SEARCH_VALUE) {
                    group = &g;
                    break;
                }
        TConsonantRange range;
        // The value has the form first, dash, last: "ㅎ-ㄱ" gives "ㅎ" from position 0 and "ㄱ" from
        // position 2. An empty value gives two empty ends.
        if (sel.I_SEARCH_TYPE == 1)
            range = {sel.S_SEARCH_VALUE.mid(0, 1), sel.S_SEARCH_VALUE.mid(2, 1)};
        // The candidate decides whether the goods are listed, the record supplies what is shown.
        // Within a group they are the group's own entry and its match from func_GroupRecords; for
        // the whole store they are the same object.
        auto take = [&](const TGOODS_LIST &candidate, const TGOODS_LIST &record) {
            // Goods that are not on sale are left out for food shops. Other shops still list them,
            // because their frames carry the button that puts them back on sale.
            if (candidate.DATA_STATUS != "1" || (food && candidate.ORD_STATUS != "1"))
                return;
            // The picker's "기타" ("ㅎ-ㄱ") takes initials before "ㄱ" and after "ㅎ".
            if (!func_InConsonantRange(candidate.GOODS_NAM.str(), range, true))
                return;
            QString price;
            // Food prices depend on the sale type. In other shops ORD_DN_PRICE applies while
            // func_IsOrdDiscountTime holds, and ORD_PRICE otherwise.
            if (food)
                func_GoodsPrice(FS_SELL_TYPE != QLatin1String("0") ? 1 : 0, record, price);
            else
                price = func_IsOrdDiscountTime(record) ? record.ORD_DN_PRICE.str() : record.ORD_PRICE.str();
            // From here on each list gets exactly one entry. A return in between would shift the
            // later lists against the earlier ones, and frames would show the data of other goods.
            sel.SL_GOODS_NAME << QString(record.GOODS_NAME);
            sel.SL_GOODS_NO << QString(record.ST_GOODS_NO);
            sel.SL_GOODS_CHARGE << price;
            sel.SL_GOODS_OP1_CNT << QString::number(record.OP1.size());
            sel.SL_GOODS_OP2_CNT << QString::number(record.OP2.size());
            sel.SL_GOODS_OP3_CNT << QString::number(record.OP3.size());
            sel.SL_GOODS_OP4_CNT << QString::number(record.OP4.size());
            sel.SL_GOODS_ADD_CNT << QString::number(record.ADD.size());
            sel.SL_ADULT_YN << QString(record.ADULT_YN);
            sel.SL_ORD_STATUS << QString(record.ORD_STATUS);
        };
        if (group) {
            const QList<TGOODS_LIST> records = func_GroupRecords(*s, *group);
            // Both lists are read with one index, so func_GroupRecords must keep the order of
            // group->GOODS and return no more entries than it has.
            for (qsizetype i = 0; i < records.size(); ++i)
                take(group->GOODS.at(i), records.at(i));
        } else {
            // The shorter of the two lists sets the limit, which keeps the index inside
            // GOODS_LIST.
            const qsizetype count = qMin(s->SL_GOODS_NO.size(), s->GOODS_LIST.size());
            for (qsizetype i = 0; i < count; ++i)
                take(s->GOODS_LIST.at(i), s->GOODS_LIST.at(i));
        }
    }
    // The page shown before may lie beyond the end of the new list.
    FI_GOODS_PAGE = 1;
    proc_SetGoods(FI_GOODS_PAGE);
}

// Puts page Page, counted from 1, on the frames. Frame j shows list index (Page - 1) *
// kGoodsPerPage + j, and frames past the end of the list are blanked.
void TFRM_ACP_MENU_POP::proc_SetGoods(int Page)
{
    const TPOP_MENU_GOODS &sel = gPopMenuGoods;
    const int first = (Page - 1) * kGoodsPerPage;
    const bool food = FS_SHOPTYPE == QLatin1String("1");
    for (int j = 0; j < kGoodsPerPage; ++j) {
        TFRM_GOODS_POP *frame = GSL_GOODS.at(j);
        const int i = first + j;
        if (i < 0 || i >= sel.SL_GOODS_NO.size()) {
            // Clearing "Hint" matters as well as the text: on SB_PLUS it holds the goods number,
            // and the number of the previous page must not stay behind.
            for (QPushButton *b : {frame->SB_NAME, frame->SB_PLUS, frame->CLB_CHARGE}) {
                b->setText(b == frame->SB_PLUS ? QStringLiteral("+") : QString());
                b->setToolTip(QString());
                b->setProperty("Hint", QString());
            }
            proc_SetAccessName(frame->SB_NAME, QStringLiteral("빈 상품 %1").arg(j + 1));
            proc_SetAccessName(frame->CLB_CHARGE, QStringLiteral("빈 가격 %1").arg(j + 1));
            for (QWidget *w : {static_cast<QWidget *>(frame->SB_PLUS), static_cast<QWidget *>(frame->SB_MINUS),
                               static_cast<QWidget *>(frame->CLB_ADULT), static_cast<QWidget *>(frame->CBT_USE)})
                w->hide();
            continue;
        }
        const QString name = sel.SL_GOODS_NAME.at(i);
        QFont font = frame->SB_NAME->font();
        // Longer names get a smaller font to fit the fixed button: 5 characters use 12 points, 6
        // to 8 use 10, and 9 or more use 8.
        font.setPointSize(name.size() < 6 ? 12 : name.size() <= 8 ? 10 : 8);
        frame->SB_NAME->setFont(font);
        frame->SB_NAME->setText(name);
        frame->SB_NAME->setToolTip(name);
        frame->SB_NAME->setProperty("Hint", name);
        // The tag carries the index in the whole list, not the frame's place on the page.
        // proc_SPF_Click and proc_GUSE_Click divide it by 10 to get the index back.
        frame->setTags(i);
        frame->SB_PLUS->setProperty("Hint", sel.SL_GOODS_NO.at(i));
        const qint64 price = func_WholeOr(sel.SL_GOODS_CHARGE.at(i), 0);
        // A price of 12000 reads "12,000원" here, while "Hint" below keeps the unformatted text.
        frame->CLB_CHARGE->setText(func_FormatMoney(price, QStringLiteral("#,##0")) + QStringLiteral("원"));
        frame->CLB_CHARGE->setProperty("Hint", sel.SL_GOODS_CHARGE.at(i));
        // Goods count as plain when they have no options in any of the four groups and no added
        // goods. Plain goods show "+" and "-"; proc_SPF_Click later takes the visibility of "+" as
        // the sign that no option choice is needed.
        bool plain = true;
        for (const QStringList *counts : {&sel.SL_GOODS_OP1_CNT, &sel.SL_GOODS_OP2_CNT, &sel.SL_GOODS_OP3_CNT,
                                          &sel.SL_GOODS_OP4_CNT, &sel.SL_GOODS_ADD_CNT})
            plain = plain && func_IntOr(counts->at(i), 0) < 1;
        frame->SB_PLUS->setVisible(plain);
        frame->SB_MINUS->setVisible(plain);
        proc_SetAccessName(frame->SB_NAME, name);
        proc_SetAccessName(frame->CLB_CHARGE, name + QLatin1Char(' ') + frame->CLB_CHARGE->text());
        proc_SetAccessName(frame->SB_PLUS, name + QStringLiteral(" 더하기"));
        proc_SetAccessName(frame->SB_MINUS, name + QStringLiteral(" 빼기"));
        // Food shops use neither the adult mark nor the sale button, so the rest of the loop is
        // skipped for them.
        if (food) {
            frame->CLB_ADULT->hide();
            frame->CBT_USE->hide();
            continue;
        }
        frame->CLB_ADULT->setVisible(sel.SL_ADULT_YN.at(i) == QLatin1String("Y"));
        const bool onSale = sel.SL_ORD_STATUS.at(i) == QLatin1String("1");
        frame->CBT_USE->setText(onSale ? QStringLiteral("판매") : QStringLiteral("품절"));
        frame->CBT_USE->setProperty("skin", onSale ? QStringLiteral("NEP_ACP_BTN1") : QStringLiteral("NEP_ACP_BTN3"));
        proc_SetAccessName(frame->CBT_USE, name + QLatin1Char(' ') + frame->CBT_USE->text());
        frame->CBT_USE->show();
    }
    btnGoodsPrev->setEnabled(Page != 1);
    btnGoodsNext->setEnabled(Page * kGoodsPerPage < sel.SL_GOODS_NO.size());
}

void TFRM_ACP_MENU_POP::proc_Group_Click(const QString &GrpNo)
{
    gPopMenuGoods.I_SEARCH_TYPE = 0;
    gPopMenuGoods.S_SEARCH_VALUE = GrpNo;
    if (!GrpNo.isEmpty())
        proc_SetGoodsStruct();
}

// Searches the whole store for the initials on the button. Type 1 replaces an earlier group
// choice, so a filter does not narrow down the group that was shown before.
void TFRM_ACP_MENU_POP::proc_Filter_Click(QPushButton *Button)
{
    Button->setChecked(true);
    const int tag = Button->property("Tag").toInt();
    // "기타" is the reversed range.
    gPopMenuGoods.S_SEARCH_VALUE = tag == 0   ? QString()
                                   : tag == 8 ? QStringLiteral("ㅎ-ㄱ")
                                              : func_ConsonantHint(tag, Button->text());
    gPopMenuGoods.I_SEARCH_TYPE = 1;
    proc_SetGoodsStruct();
}

// ---- key pad --------------------------------------------------------------------------

void TFRM_ACP_MENU_POP::proc_SetKeyInput(const QString &Title, qint64 Value)
{
    // Makes the first key replace the value shown. Opened at 12,000, the pad shows 5 after "5" and
    // 50 after a following "0".
    FB_KEY_FIRST_INPUT = true;
    PNL_OPTION->hide();
    lbKeyTitle->setText(Title);
    edtKeyEditValue->setValue(Value);
    pnlKeyInput->raise();
    pnlKeyInput->show();
}

void TFRM_ACP_MENU_POP::proc_Key_Click(const QString &Hint)
{
    edtKeyEditValue->setValue(func_KeyPadValue(edtKeyEditValue->value(), FB_KEY_FIRST_INPUT, Hint));
    // "CLS" ends the first input too. That makes no difference to the next digit, since appending
    // to 0 gives the same as replacing.
    FB_KEY_FIRST_INPUT = false;
}

// Opens the pad for the focused row's price (1) or quantity (2), with the caption of the button as
// its title. Without a focused row nothing opens.
void TFRM_ACP_MENU_POP::proc_Line_Key_Input(int Type)
{
    const GoodsTreeModel::Ref ref = CTL_GOODS->focusedRef();
    if (!ref.isValid())
        return;
    GoodsTreeModel *tree = CTL_GOODS->goodsModel();
    // The line is remembered by its key and not by its row, because rows can move or disappear
    // before the pad is confirmed.
    FS_KEY_INPUT_PK = tree->text(ref, Col::LINE_KEY);
    FS_KEY_INPUT_TYPE = Type;
    proc_SetKeyInput((Type == 1 ? cxButton6 : cxButton1)->text(), tree->number(ref, Type == 1 ? Col::PRICE : Col::QTY));
}

// Writes the typed value to the place FS_KEY_INPUT_TYPE names and closes the pad. A value that is
// refused returns early, so the pad stays open with it and can be corrected.
void TFRM_ACP_MENU_POP::proc_Key_Confirm()
{
    const qint64 value = edtKeyEditValue->value();
    switch (FS_KEY_INPUT_TYPE) {
    case 1:
    case 2: {
        // The pad accepts quantities from 1 to 99. A price has no such check, so 0 is allowed
        // there.
        if (FS_KEY_INPUT_TYPE == 2 && value <= 0) {
            func_ShowMsg(QStringLiteral("상품수량은 0보다 커야합니다."), QStringLiteral("I"));
            return;
        }
        if (FS_KEY_INPUT_TYPE == 2 && value > 99) {
            func_ShowMsg(QStringLiteral("상품수량은 최대 99개 입니다."), QStringLiteral("I"));
            return;
        }
        GoodsTreeModel *tree = CTL_GOODS->goodsModel();
        const int line = FS_KEY_INPUT_PK.isEmpty() ? -1 : tree->findLine(FS_KEY_INPUT_PK);
        // If the line has gone in the meantime the value is dropped and the pad closes without a
        // message.
        if (line >= 0)
            tree->setValue({line, -1}, FS_KEY_INPUT_TYPE == 1 ? Col::PRICE : Col::QTY, value);
        break;
    }
    case 3:
        // The discount may use up the whole amount but not exceed it: with goods of 20,000 and a
        // service charge of 1,000, 21,000 is accepted and 21,001 refused.
        if (value > edtServiceAmt->value() + func_GoodsValueSum()) {
            func_ShowMsg(QStringLiteral("할인가격은 상품과 서비스금액의 합보다 클 수 없습니다."), QStringLiteral("I"));
            return;
        }
        edtDiscountAmt->setValue(value);
        break;
    case 4:
        edtServiceAmt->setValue(value);
        break;
    default:
        break;
    }
    pnlKeyInput->hide();
}

// ---- sums and goods -------------------------------------------------------------------

qint64 TFRM_ACP_MENU_POP::func_GoodsValueSum()
{
    // Setting the line amounts changes the tree, which would ask again.
    const bool outer = !m_summing;
    m_summing = true;
    const qint64 sum = func_ChargeAmounts(*CTL_GOODS->goodsModel(), {}, false, false).goods;
    // Only the call that raised the flag lowers it, so a nested call cannot let proc_CalcSum back
    // in while the outer one is still writing.
    if (outer)
        m_summing = false;
    edtGoodsSum->setValue(sum);
    return sum;
}

// Total is goods minus discount plus service charge: 20,000 - 2,000 + 1,000 = 19,000. The tree
// signals raised while the goods are being summed lead back here and return at once because
// m_summing is set.
void TFRM_ACP_MENU_POP::proc_CalcSum()
{
    if (m_summing)
        return;
    edtTotalSum->setValue(func_GoodsValueSum() - edtDiscountAmt->value() + edtServiceAmt->value());
}

// Adds goods G with the chosen options and added goods to the tree; without a store it does
// nothing. The sums need no call here, as the tree's own signals update them. Expanding after a
// successful add makes new child rows visible.
void TFRM_ACP_MENU_POP::proc_Add_Goods(int iType, const QString &G, const QString &O1, const QString &O2,
                                       const QString &O3, const QString &O4, const QString &A)
{
    const TST_LIST *s = store();
    if (s && func_AddStoreGoods(*CTL_GOODS->goodsModel(), *s, iType, G, {O1, O2, O3, O4}, A, FS_CU_ADULT_YN.trimmed(),
                                func_IntOr(FS_SELL_TYPE, 1) == 0, QStringLiteral("중지 상품을 추가할 수 없습니다.")))
        CTL_GOODS->expandAll();
}

// Fills the option panel for goods G but does not show it; the caller does that when this returns
// true. If the store or the goods cannot be found it returns false before changing the panel.
bool TFRM_ACP_MENU_POP::func_Load_Option(const QString &G)
{
    const TST_LIST *s = store();
    const TGOODS_LIST *found = s ? func_StoreGoods(*s, G) : nullptr;
    if (!found)
        return false;
    const TGOODS_LIST &item = *found;
    // The panel's add buttons run later and take the goods number from here.
    cxGroupBox21_Hint = G;
    CTE_GOOD_NAME_Hint = item.GOODS_NAME;
    proc_ShowOptionItem(item, func_Curr4RoundHalfEven(func_GoodsPriceCurr4(item, func_IntOr(FS_SELL_TYPE, 1) == 0)),
                        cxGroupBox21, CTE_GOOD_NAME, CTV_OP, pnlOpNoGoods, CTV_ADD_GOODS, cxButton22, cxButton21);
    return true;
}

// Handles the name, price, "+" and "-" buttons of the frames. The tag combines goods index and
// button: 43 is button 3 of goods 4. The option panel is closed first, so it is open afterwards
// only if this click opens it again.
void TFRM_ACP_MENU_POP::proc_SPF_Click(QObject *Sender)
{
    PNL_OPTION->hide();
    const int t = TFRM_GOODS::tagOf(Sender);
    // A negative tag belongs to no goods, and its remainder could not serve as a frame index.
    if (t < 0)
        return;
    const TFRM_GOODS_POP *frame = GSL_GOODS.at((t / 10) % kGoodsPerPage);
    const QString goodsNo = frame->goodsNo();
    // isHidden tells whether the button itself was hidden by proc_SetGoods; isVisible would also
    // depend on its parents being shown. The callbacks hold goodsNo by reference, so they must run
    // before this method returns.
    proc_Goods_Button(t % 10, !frame->SB_PLUS->isHidden(), [this, &goodsNo](int iType) { proc_Add_Goods(iType, goodsNo); },
                      [this, &goodsNo] {
                          if (!func_Load_Option(goodsNo))
                              return;
                          PNL_OPTION->raise();
                          PNL_OPTION->show();
                      });
}

// Switches goods between on sale and sold out through func_Toggle_Goods_Sale. An empty result
// means there is no new status, and then the local data stays as it was.
void TFRM_ACP_MENU_POP::proc_GUSE_Click(QPushButton *Sender)
{
    const int i = TFRM_GOODS::tagOf(Sender) / 10;
    QString goodsNo;
    // The callback also stores the number in the outer goodsNo, which is needed for the store
    // record after the call.
    const QString s = func_Toggle_Goods_Sale(Sender, FS_ST_CODE, [this, i, &goodsNo] {
        if (i >= 0)
            goodsNo = GSL_GOODS.at(i % kGoodsPerPage)->goodsNo();
        return goodsNo;
    });
    if (s.isEmpty())
        return;
    // The store's record and the picker's list are separate copies, so both get the new status.
    // Otherwise the old one would return when the page or the selection changes.
    proc_Mod_Goods_Status(goodsNo, s);
    // The page shows the new status when it is turned back to.
    if (i >= 0 && i < gPopMenuGoods.SL_ORD_STATUS.size())
        gPopMenuGoods.SL_ORD_STATUS[i] = s;
}

// store() serves here as the check of the index. Its pointer is const, so the record to be changed
// is reached through gStList directly.
void TFRM_ACP_MENU_POP::proc_Mod_Goods_Status(const QString &G, const QString &S)
{
    if (store())
        func_SetGoodsStatus(gStList[FI_STLIST_STCODE_IDX], G, S);
}

// ---- closing --------------------------------------------------------------------------

void TFRM_ACP_MENU_POP::proc_Menu_Close()
{
    // Only the form that opened the picker receives its lines, and only while it
    // still takes an order of the picker's store whose goods it may change.
    if (TFRM_ACCEPT *target = m_sender;
        target && target->CTE_ST_NO->text() == FS_ST_CODE && !target->func_Goods_Locked())
        target->proc_Set_Picked_Goods(CTL_GOODS, edtDiscountAmt->value(), edtServiceAmt->value());
    // The picker closes whether or not its lines were taken over. It is hidden, not destroyed, and
    // the next proc_Open_For clears the tree and fills it again.
    hide();
}
