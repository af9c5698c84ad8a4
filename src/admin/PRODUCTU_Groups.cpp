// The product screen's goods group tab: a store's goods groups (name, type,
// order), the goods of each group and the order of all goods, staged on the
// staged-group engine and sent only by "저장".
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "admin/GoodsSave.h"
#include "admin/PRODUCTU.h"
#include "admin/PROD_ADMIN_GROUPU.h"
#include "admin/ProductParts.h"
#include "foundation/uGoods.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl2.h"
#include "main/MainGoods.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

using namespace product_parts;

namespace {

const QString kI = QStringLiteral("I");
// A save uses these three requests in turn: one per group header, one per group for its member
// rows, and one for the order of all goods when that order was moved.
const QString kGroupReq = QStringLiteral("CS05_05_V01");
const QString kGroupGoodsReq = QStringLiteral("CS05_06_V02");
const QString kAllOrderReq = QStringLiteral("CS05_08_V01");
const QString kCrLf = QStringLiteral("\r\n");
const QString kY = QStringLiteral("Y");
const QString kN = QStringLiteral("N");

// The rows are display copies of the staged groups. GRP_GRP_GRPNO is the key that leads from a row
// back to its entry in FGrpStaged, GRP_GRP_GRPSTATUS drives the red look, and GRP_GRP_GRPTYPE is
// the code the type filter compares. The name and the type text are for reading.
constexpr GridColumnDef kGroupColumns[] = {
    {"GRP_GRP_GRPNM", "그룹명", true},
    {"GRP_GRP_GRPTYPE_NM", "그룹구분", true},
    {"GRP_GRP_GRPNO", "그룹No", false},
    {"GRP_GRP_GRPSTATUS", "그룹상태", false},
    {"GRP_GRP_ORIG_GOODS", "그룹 기존 상품", false},
    {"GRP_GRP_ADD_GOODS", "그룹 추가 상품", false},
    {"GRP_GRP_DEL_GOODS", "그룹 삭제 상품", false},
    {"GRP_GRP_GOODS_SORT", "그룹상품순서변경여부", false},
    {"GRP_GRP_GRPTYPE", "그룹구분코드", false},
};

// Types kept under the master store.
bool isSharedType(const QString &Type)
{
    // The answer decides two things that must agree: which store's list a group is loaded from,
    // and which store code is sent when it is saved.
    return Type == QLatin1String("4") || Type == QLatin1String("5");
}

// Turns a type code counted from 1 into a list entry counted from 0: "1" gives entry 0. Text that
// is no number converts to 0 and, like a code beyond the end of the list, gives an empty string.
QString typeText(const QString &Type)
{
    const int n = Type.toInt();
    return n >= 1 && n <= int(gGoodsGrpTypeName.size()) ? gGoodsGrpTypeName[n - 1] : QString();
}

// Ends each key with CR LF, the last one too: 7 and 9 become "7\r\n9\r\n". An empty list gives an
// empty string.
QString crLfList(const QStringList &Keys)
{
    QString s;
    for (const QString &k : Keys)
        s += k + kCrLf;
    return s;
}

// One goods column of the tab: caption, name search, optional tick-all box,
// grid and the four move buttons.
struct GoodsColumn
{
    QLineEdit *search = nullptr;
    QPushButton *find = nullptr;
    QCheckBox *all = nullptr;
    GridView *grid = nullptr;
    QPushButton *first = nullptr, *last = nullptr, *up = nullptr, *down = nullptr;
    // Handed back so that the caller can insert its own widgets between the search row and the
    // grid.
    QVBoxLayout *layout = nullptr;
};

// Builds one column inside Panel and returns plain pointers to its parts. Panel owns the widgets
// as their Qt parent, so the returned struct may go out of scope. The search row is layout item 0
// and the grid item 1, and callers rely on these positions when they insert something above the
// grid.
GoodsColumn newColumn(QWidget *Panel, const QString &Caption, const QString &Access)
{
    GoodsColumn c;
    c.layout = new QVBoxLayout(Panel);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(Caption, Panel);
    c.search = new QLineEdit(Panel);
    proc_SetHint(c.search, QStringLiteral("찾을 이름"), Caption + QStringLiteral(" 검색"));
    c.find = new QPushButton(QStringLiteral("찾기"), Panel);
    top->addWidget(label);
    top->addWidget(c.search, 1);
    top->addWidget(c.find);
    c.layout->addLayout(top);
    c.grid = new GridView(Panel);
    c.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    proc_SetAccessName(c.grid, Access);
    c.layout->addWidget(c.grid, 1);
    auto *moves = new QHBoxLayout;
    c.first = new QPushButton(QStringLiteral("처음"), Panel);
    c.up = new QPushButton(QStringLiteral("위"), Panel);
    c.down = new QPushButton(QStringLiteral("아래"), Panel);
    c.last = new QPushButton(QStringLiteral("마지막"), Panel);
    for (QPushButton *b : {c.first, c.up, c.down, c.last})
        moves->addWidget(b);
    c.layout->addLayout(moves);
    return c;
}

// A goods grid: tick, name, hidden number.
void addGoodsColumns(GridView *Grid, const char *Prefix)
{
    // The prefix must match the full column names written out elsewhere: "GRP_GRPGOODS_" gives
    // GRP_GRPGOODS_CHK, GRP_GRPGOODS_GOODSNM and GRP_GRPGOODS_GOODSNO.
    const QString p = QString::fromLatin1(Prefix);
    Grid->gridModel()->setColumnCheck(Grid->addColumn(p + QStringLiteral("CHK"), QStringLiteral(" ")), true);
    Grid->addColumn(p + QStringLiteral("GOODSNM"), QStringLiteral("상품명"));
    Grid->addColumn(p + QStringLiteral("GOODSNO"), QStringLiteral("상품번호"));
    Grid->setColumnVisible(p + QStringLiteral("GOODSNO"), false);
}

// Reads the numbers in record order. That order carries meaning: it becomes the member order in
// the engine or the goods order sent to the server.
QStringList goodsNumbers(const GridView *Grid, const QString &Column)
{
    QStringList out;
    const GridModel *m = Grid->gridModel();
    for (int r = 0; r < m->recordCount(); ++r)
        out << m->value(r, Column).toString();
    return out;
}

// The tick-all box follows the rows: ticked when no row is left unticked.
void proc_FollowTicks(const GridView *Grid, const QString &Column, QCheckBox *All)
{
    // An empty grid counts as not all ticked, so the box is clear when there is nothing to tick.
    bool every = Grid->recordCount() > 0;
    for (int r = 0; r < Grid->recordCount() && every; ++r)
        every = Grid->gridModel()->value(r, Column).toString() == kY;
    // The box's toggled handler writes its state into every row. Without the blocker, unticking
    // one of three ticked rows would clear the box, and the handler would then clear the other two
    // rows as well.
    const QSignalBlocker block(All);
    All->setChecked(every);
}

} // namespace

// Creates the widgets first, then fills and applies the type filter, and connects the signals
// last, so building the tab does not run the edit handlers. The object names are set for the
// widgets the form keeps as members.
void TFRM_PRODUCT::buildGroupTab()
{
    auto *tabLayout = new QVBoxLayout(cxTabSheet1);
    cxGroupBox11 = new QWidget(cxTabSheet1);
    cxGroupBox11->setObjectName(QStringLiteral("cxGroupBox11"));
    auto *row = new QHBoxLayout(cxGroupBox11);
    const TStoreChooser chooser = proc_NewStoreChooser(cxGroupBox11, row);
    cxLabel12 = chooser.brLabel;
    CCB_GRP_BR = chooser.br;
    cxLabel11 = chooser.stLabel;
    CCB_GRP_ST = chooser.st;
    cxLabel5 = chooser.searchLabel;
    edtGrpStSearch = chooser.search;
    btnGrpStSearch = chooser.searchButton;
    btnGrpSearch = chooser.reload;
    CCB_GRP_BR->setObjectName(QStringLiteral("CCB_GRP_BR"));
    CCB_GRP_ST->setObjectName(QStringLiteral("CCB_GRP_ST"));
    cxLabel16 = newLabel(QStringLiteral("선택그룹"), "cxLabel16", cxGroupBox11);
    CLB_GRP_SELECT_GRPNM = newLabel(QString(), "CLB_GRP_SELECT_GRPNM", cxGroupBox11);
    proc_SetAccessName(CLB_GRP_SELECT_GRPNM, QStringLiteral("선택그룹"));
    cxButton20 = newButton(gLanText[37], "cxButton20", cxGroupBox11);
    cxButton21 = newButton(gLanText[38], "cxButton21", cxGroupBox11);
    btnGrpDeleteOrCancel = newButton(gLanText[39], "btnGrpDeleteOrCancel", cxGroupBox11);
    btnGrpInfoSave = newButton(QStringLiteral("저장"), "btnGrpInfoSave", cxGroupBox11);
    for (QWidget *w : std::initializer_list<QWidget *>{cxLabel16, CLB_GRP_SELECT_GRPNM, cxButton20, cxButton21,
                                                       btnGrpDeleteOrCancel, btnGrpInfoSave})
        row->addWidget(w);
    row->addStretch(1);
    tabLayout->addWidget(cxGroupBox11);

    splGrp = new QSplitter(cxTabSheet1);
    tabLayout->addWidget(splGrp, 1);
    auto *pnlGrpGrp = new QWidget(splGrp);
    auto *pnlGrpGrpGoods = new QWidget(splGrp);
    auto *pnlGrpAllGoods = new QWidget(splGrp);

    GoodsColumn groups = newColumn(pnlGrpGrp, QStringLiteral("그룹"), QStringLiteral("상품그룹"));
    CTE_GRP_SEARCH_GRP = groups.search;
    btnGrpGrpWordSearch = groups.find;
    cxGridProductGrpGrp = groups.grid;
    cxButton17 = groups.first;
    cxButton18 = groups.last;
    cxButton19 = groups.up;
    cxButton23 = groups.down;
    cbGroupType = new ImageCombo(pnlGrpGrp);
    cbGroupType->setObjectName(QStringLiteral("cbGroupType"));
    proc_SetAccessName(cbGroupType, QStringLiteral("그룹구분"));
    // Index 1 places the combo below the search row and above the grid.
    groups.layout->insertWidget(1, cbGroupType);
    cxGridProductGrpGrp->setObjectName(QStringLiteral("cxGridProductGrpGrp"));
    cxGridProductGrpGrp->addColumns(kGroupColumns);
    // A group staged for deletion shows red and struck out until the save.
    cxGridProductGrpGrp->gridModel()->setRecordLook([this](int record) {
        GridModel::RecordLook look;
        // The state comes from the grid's copy and not from FGrpStaged, so a staged deletion turns
        // red only once proc_ShowGrpGrid has refilled the rows.
        if (cxGridProductGrpGrp->gridModel()->value(record, QStringLiteral("GRP_GRP_GRPSTATUS")).toString()
            == QLatin1String("3")) {
            look.foreground = Qt::red;
            look.strikeOut = true;
        }
        return look;
    });

    GoodsColumn members = newColumn(pnlGrpGrpGoods, QStringLiteral("그룹상품"), QStringLiteral("그룹상품"));
    CTE_GRP_SEARCH_GRP_GOODS = members.search;
    btnGrpGrpGoodsWordSearch = members.find;
    cxGridProductGrpGrpGoods = members.grid;
    cxGridProductGrpGrpGoods->setObjectName(QStringLiteral("cxGridProductGrpGrpGoods"));
    cxButton12 = members.first;
    cxButton16 = members.last;
    cxButton24 = members.up;
    cxButton25 = members.down;
    addGoodsColumns(cxGridProductGrpGrpGoods, "GRP_GRPGOODS_");
    CCK_GRP_GRP_GOODS = new QCheckBox(QStringLiteral("전체선택"), pnlGrpGrpGoods);
    CCK_GRP_GRP_GOODS->setObjectName(QStringLiteral("CCK_GRP_GRP_GOODS"));
    members.layout->insertWidget(1, CCK_GRP_GRP_GOODS);
    cxButton13 = newButton(QStringLiteral("<<추가"), "cxButton13", pnlGrpGrpGoods);
    cxButton14 = newButton(gLanText[39], "cxButton14", pnlGrpGrpGoods);
    auto *memberEdits = new QHBoxLayout;
    memberEdits->addWidget(cxButton13);
    memberEdits->addWidget(cxButton14);
    members.layout->addLayout(memberEdits);

    GoodsColumn all = newColumn(pnlGrpAllGoods, QStringLiteral("전체상품"), QStringLiteral("전체상품"));
    CTE_GRP_SEARCH_ALL_GOODS = all.search;
    btnGrpAllGoodsWordSearch = all.find;
    cxGridProductGrpAllGoods = all.grid;
    cxGridProductGrpAllGoods->setObjectName(QStringLiteral("cxGridProductGrpAllGoods"));
    cxButton26 = all.first;
    cxButton27 = all.last;
    cxButton28 = all.up;
    cxButton29 = all.down;
    addGoodsColumns(cxGridProductGrpAllGoods, "GRP_ALLGOODS_");
    CCK_GRP_ALL_GOODS = new QCheckBox(QStringLiteral("전체선택"), pnlGrpAllGoods);
    CCK_GRP_ALL_GOODS->setObjectName(QStringLiteral("CCK_GRP_ALL_GOODS"));
    all.layout->insertWidget(1, CCK_GRP_ALL_GOODS);

    // Type filter: "1" .. "5" where a type has a text; the first is chosen.
    cbGroupType->Tag = 1;
    // A type without a text is left out, but the others keep their own number: with the second
    // text empty, the items are 1, 3, 4 and 5. The item value therefore stays equal to the type
    // code. The list must hold at least five entries.
    for (int n = 1; n <= 5; ++n)
        if (!gGoodsGrpTypeName[n - 1].isEmpty())
            cbGroupType->addItem(QString::number(n), gGoodsGrpTypeName[n - 1]);
    cbGroupType->setCurrentIndex(0);
    cbGroupType->Tag = 0;
    // Called by hand because the combo's signal is connected further down; otherwise the grid
    // would start without a type filter.
    cbGroupTypePropertiesChange();

    connect(CCB_GRP_BR, &ImageCombo::valueChanged, this, [this] { CCB_GRP_BRPropertiesChange(); });
    connect(CCB_GRP_ST, &ImageCombo::valueChanged, this, [this] { CCB_GRP_STPropertiesChange(); });
    connect(btnGrpStSearch, &QPushButton::clicked, this, [this] { btnGrpStSearchClick(); });
    connect(edtGrpStSearch, &QLineEdit::returnPressed, this, [this] { btnGrpStSearchClick(); });
    connect(btnGrpSearch, &QPushButton::clicked, this, [this] { btnGrpSearchClick(); });
    connect(cxButton20, &QPushButton::clicked, this, [this] { cxButton20Click(); });
    connect(cxButton21, &QPushButton::clicked, this, [this] { cxButton21Click(); });
    connect(btnGrpDeleteOrCancel, &QPushButton::clicked, this, [this] { btnGrpDeleteOrCancelClick(); });
    connect(btnGrpInfoSave, &QPushButton::clicked, this, [this] { btnGrpInfoSaveClick(); });
    connect(cxButton13, &QPushButton::clicked, this, [this] { cxButton13Click(); });
    connect(cxButton14, &QPushButton::clicked, this, [this] { cxButton14Click(); });
    connect(cbGroupType, &ImageCombo::valueChanged, this, [this] { cbGroupTypePropertiesChange(); });
    // Refilling the grid also moves the current row. m_grpShowing keeps those moves from counting
    // as a new choice, which would clear the selected group and rebuild its goods.
    connect(cxGridProductGrpGrp->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_grpShowing)
            proc_GrpSelectChange();
    });
    // The move codes are the same for all three grids: 1 to the start, 2 one up, 3 one down, 4 to
    // the end. The pairs link each button to its code, so the button numbers need not be in order.
    const std::pair<QPushButton *, int> groupMoves[] = {{cxButton17, 1}, {cxButton19, 2}, {cxButton23, 3}, {cxButton18, 4}};
    for (const auto &move : groupMoves)
        connect(move.first, &QPushButton::clicked, this, [this, mode = move.second] { proc_GrpMoveGroup(mode); });
    const std::pair<QPushButton *, int> memberMoves[] = {{cxButton12, 1}, {cxButton24, 2}, {cxButton25, 3}, {cxButton16, 4}};
    for (const auto &move : memberMoves)
        connect(move.first, &QPushButton::clicked, this,
                [this, mode = move.second] { proc_GrpMoveGoods(cxGridProductGrpGrpGoods, mode); });
    const std::pair<QPushButton *, int> allMoves[] = {{cxButton26, 1}, {cxButton28, 2}, {cxButton29, 3}, {cxButton27, 4}};
    for (const auto &move : allMoves)
        connect(move.first, &QPushButton::clicked, this,
                [this, mode = move.second] { proc_GrpMoveGoods(cxGridProductGrpAllGoods, mode); });
    // Name searches: "찾기" or Enter finds the next; an edit starts over.
    const std::tuple<QLineEdit *, QPushButton *, GridView *, const char *, int *> searches[] = {
        {CTE_GRP_SEARCH_GRP, btnGrpGrpWordSearch, cxGridProductGrpGrp, "GRP_GRP_GRPNM", &FIGRP_SEARCH_GRP},
        {CTE_GRP_SEARCH_GRP_GOODS, btnGrpGrpGoodsWordSearch, cxGridProductGrpGrpGoods, "GRP_GRPGOODS_GOODSNM",
         &FIGRP_SEARCH_GRP_GOODS},
        {CTE_GRP_SEARCH_ALL_GOODS, btnGrpAllGoodsWordSearch, cxGridProductGrpAllGoods, "GRP_ALLGOODS_GOODSNM",
         &FIGRP_SEARCH_ALL_GOODS}};
    for (const auto &search : searches) {
        QLineEdit *edit = std::get<0>(search);
        QPushButton *button = std::get<1>(search);
        GridView *grid = std::get<2>(search);
        const char *column = std::get<3>(search);
        int *position = std::get<4>(search);
        // The lambda copies the pointers, so it outlives this local table. position points at a
        // member of the form, where the place of the last hit is kept between clicks.
        auto find = [edit, grid, column, position] {
            *position = func_GridFindNext(grid, edit->text(), grid->columnIndex(QString::fromLatin1(column)), *position);
        };
        connect(button, &QPushButton::clicked, this, find);
        connect(edit, &QLineEdit::returnPressed, this, find);
        connect(edit, &QLineEdit::textEdited, this, [position] { *position = 0; });
    }
    // Tick boxes: all rows at once, and following the rows' ticks.
    const std::tuple<QCheckBox *, GridView *, QString> boxes[] = {
        {CCK_GRP_GRP_GOODS, cxGridProductGrpGrpGoods, QStringLiteral("GRP_GRPGOODS_CHK")},
        {CCK_GRP_ALL_GOODS, cxGridProductGrpAllGoods, QStringLiteral("GRP_ALLGOODS_CHK")}};
    for (const auto &tick : boxes) {
        QCheckBox *box = std::get<0>(tick);
        GridView *grid = std::get<1>(tick);
        const QString column = std::get<2>(tick);
        // Writes the tick into all rows of the grid at once; the opposite direction, from rows to
        // box, is proc_FollowTicks.
        connect(box, &QCheckBox::toggled, this, [grid, column](bool on) {
            proc_GridSetAll(grid, on ? kY : kN, grid->columnIndex(column));
        });
        connect(grid->gridModel(), &GridModel::checkEdited, this,
                [grid, column, box] { proc_FollowTicks(grid, column, box); });
    }
}

void TFRM_PRODUCT::proc_SizeGrpPanels()
{
    // The outer panels get a third of the form's width less 20 each, and the middle one takes the
    // rest. At a width of 1220 each side is 400; while the splitter is hidden the middle is 1220 -
    // 800 = 420.
    const int side = qRound((width() - 20) / 3.0);
    // Laid out, the splitter's own width is shared exactly; before that the
    // sizes are weights against the form's width.
    const int room = splGrp->isVisible() ? splGrp->width() - 2 * splGrp->handleWidth() : width();
    // On a narrow splitter the two sides can exceed the room, and qMax then gives the middle panel
    // 0 instead of a negative size.
    splGrp->setSizes({side, qMax(0, room - 2 * side), side});
}

// ---- store selection ----------------------------------------------------------------------------

QString TFRM_PRODUCT::proc_GetMasterStCode(const QString &StCode) const
{
    // gslStCode and gStList are read as parallel lists, so an index found in one is checked
    // against the length of the other. A store that is not listed gives an empty string, while a
    // listed store without a usable master gives its own code.
    const qsizetype si = gslStCode.indexOf(StCode);
    if (si < 0 || si >= gStList.size())
        return QString();
    // A master outside the store list has no groups here: the store's own
    // shared groups are shown and saved under its own code.
    const QString master = gStList.at(si).MASTER_ST_CODE.str();
    return master.isEmpty() || !gslStCode.contains(master) ? StCode : master;
}

QString TFRM_PRODUCT::func_GrpStoreCode(const QString &Type) const
{
    // Types 4 and 5 go to the master store, everything else to the selected store, and an empty
    // type counts as the latter. It reads the two codes set when a store is taken, so both have to
    // be updated together.
    return isSharedType(Type) ? FSGRP_SELECT_MASTER_ST_CODE : FSGRP_SELECT_ST_CODE;
}

void TFRM_PRODUCT::proc_GrpComboBack()
{
    // When the combo already shows the selected store, nothing may be flagged: no change would
    // follow to use up the flag, and the user's next real choice of a store would be swallowed.
    if (CCB_GRP_ST->value() != FSGRP_SELECT_ST_CODE) {
        // The change this causes only puts the store back.
        FBGRP_SELECT_ROLLBACK = true;
        // If the value could not be set, there is no change for the handler to ignore, so the flag
        // is taken back at once.
        if (!CCB_GRP_ST->setValue(FSGRP_SELECT_ST_CODE))
            FBGRP_SELECT_ROLLBACK = false;
    }
}

bool TFRM_PRODUCT::func_CheckGrpChange()
{
    // This is the gate before another store is loaded. True lets the caller go on, either because
    // nothing stands in the way or because the user agreed to lose the changes. On false the store
    // combo has been put back here, so the caller just returns.
    const bool rows = cxGridProductGrpGrp->recordCount() > 0;
    const bool changed = FGrpStaged.hasChanges()
                         || (rows && (FBGRP_CHG_GRPVIEW || FBGRP_CHG_GRPGOODS || FBGRP_CHG_ALLGOODS));
    if (changed) {
        if (func_ShowMsg(QStringLiteral("변경된 정보가 있습니다.\r\n저장을 하지 않고 계속 진행하실 경우 변경된 내용이 "
                                        "삭제됩니다.\r\n계속 진행하시겠습니까?"),
                         QStringLiteral("Q"))
            == 1)
            return true;
        proc_GrpComboBack();
        return false;
    }
    // The add/change window was opened with the store code and group of the current selection, so
    // the store must not change underneath it.
    if (FRM_PROD_ADMIN_GROUP && FRM_PROD_ADMIN_GROUP->isVisible()) {
        func_ShowMsg(QStringLiteral("그룹 추가/변경 창이 열려있어 변경할 수 없습니다."), kI);
        proc_GrpComboBack();
        return false;
    }
    return true;
}

void TFRM_PRODUCT::CCB_GRP_BRPropertiesChange()
{
    // Tag 1 on the store combo marks that it is being filled by code, and no question is asked
    // then.
    if (CCB_GRP_ST->Tag != 1 && !func_CheckGrpChange()) {
        // proc_GrpComboBack restores only the store, so the branch is put back here. The blocker
        // keeps this from running the handler a second time and asking again.
        const QSignalBlocker block(CCB_GRP_BR);
        CCB_GRP_BR->setValue(FSGRP_SELECT_BR_CODE);
        return;
    }
    FSGRP_SELECT_BR_CODE = CCB_GRP_BR->value();
    proc_SetStoreCombo(CCB_GRP_ST, FSGRP_SELECT_BR_CODE, QString());
}

void TFRM_PRODUCT::btnGrpStSearchClick()
{
    if (!func_CheckGrpChange())
        return;
    // The search text narrows the stores of the branch taken last; a change of branch passes an
    // empty text instead.
    proc_SetStoreCombo(CCB_GRP_ST, FSGRP_SELECT_BR_CODE, edtGrpStSearch->text().trimmed());
}

void TFRM_PRODUCT::btnGrpSearchClick()
{
    // Drops the current group selection and then runs the same path as choosing a store, with the
    // store unchanged. The question about unsaved changes is therefore asked here too.
    proc_GrpSelectChange();
    CCB_GRP_STPropertiesChange();
}

void TFRM_PRODUCT::CCB_GRP_STPropertiesChange()
{
    if (CCB_GRP_ST->Tag == 1) {
        // Taken while the combo is filled too, as on the goods tab: the store
        // shown is the store "추가" acts on before any "조회".
        if (CCB_GRP_ST->currentIndex() >= 0) {
            FSGRP_SELECT_ST_CODE = CCB_GRP_ST->value();
            FSGRP_SELECT_MASTER_ST_CODE = proc_GetMasterStCode(FSGRP_SELECT_ST_CODE);
        }
        return;
    }
    // This is the change caused by proc_GrpComboBack. It is used up once and has to be tested
    // before func_CheckGrpChange, or putting the store back would raise the same question again.
    if (FBGRP_SELECT_ROLLBACK) {
        FBGRP_SELECT_ROLLBACK = false;
        return;
    }
    if (CCB_GRP_ST->currentIndex() < 0) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    if (!func_CheckGrpChange())
        return;
    // Cleared only after the check, which reads these flags. The store codes below also wait for
    // it, because a refusal puts the combo back to the old FSGRP_SELECT_ST_CODE.
    FBGRP_CHG_GRPVIEW = FBGRP_CHG_GRPGOODS = FBGRP_CHG_ALLGOODS = false;
    FSGRP_SELECT_ST_CODE = CCB_GRP_ST->value();
    FSGRP_SELECT_MASTER_ST_CODE = proc_GetMasterStCode(FSGRP_SELECT_ST_CODE);
    proc_Goods2(FSGRP_SELECT_ST_CODE, false);
    cxGridProductGrpGrpGoods->gridModel()->clearRecords();
    // Emptied before the groups are loaded, because proc_ShowGrpGrid focuses the row whose number
    // equals the selected one. A group of the new store with the same number would otherwise be
    // focused although its goods are not shown.
    FSGRP_SELECT_GRP_NO.clear();
    FSGRP_SELECT_GRP_TYPE.clear();
    proc_LoadGrpGrid(FSGRP_SELECT_ST_CODE);
    CLB_GRP_SELECT_GRPNM->clear();
    for (QCheckBox *box : {CCK_GRP_GRP_GOODS, CCK_GRP_ALL_GOODS}) {
        // Without the blocker, clearing the box would write "N" through its toggled handler into
        // the rows.
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    for (QLineEdit *edit : {CTE_GRP_SEARCH_GRP, CTE_GRP_SEARCH_GRP_GOODS, CTE_GRP_SEARCH_ALL_GOODS})
        edit->clear();
    // QLineEdit::clear does not emit textEdited, so the handlers that restart a search do not run.
    // The positions would otherwise point into the rows of the previous store.
    FIGOODS_SEARCH_GOODS_NM = FIGRP_SEARCH_GRP = FIGRP_SEARCH_GRP_GOODS = FIGRP_SEARCH_ALL_GOODS = 0;
    proc_LoadAllGoodsGrid();
}

// ---- loading ----------------------------------------------------------------------------------------

void TFRM_PRODUCT::proc_LoadGrpGrid(const QString &StCode)
{
    // Drops everything staged, so callers must have asked about unsaved changes before. For a
    // store that is not in the list the result is an empty grid.
    FGrpStaged.clear();
    const qsizetype si = gslStCode.indexOf(StCode);
    if (si >= 0 && si < gStList.size()) {
        const TST_LIST &st = gStList.at(si);
        // The same master as the save's store code, so shown and sent agree.
        const qsizetype mi = gslStCode.indexOf(proc_GetMasterStCode(StCode));
        // If the store is its own master, all its groups come from one list. Otherwise the shared
        // types come from the master: for store A with master B, a type 2 of A and a type 4 of B
        // are taken, while a type 4 of A and a type 1 of B are passed over.
        const bool otherMaster = mi >= 0 && mi != si && mi < gStList.size();
        auto take = [this](const TST_LIST &store, bool sharedOnly, bool skipShared) {
            // Entry 0 of GOODS_GRP_LST is not used as a group, so the loop runs from 1 and the
            // limit is its size less one. With three numbers and four entries, g is 1 to 3; with
            // an empty list the limit is -1 and the loop does not run.
            const qsizetype n = qMin<qsizetype>(store.SL_GROUP_NO.size(), store.GOODS_GRP_LST.size() - 1);
            for (qsizetype g = 1; g <= n; ++g) {
                const TST_GOODS_GROUP_LIST &grp = store.GOODS_GRP_LST.at(g);
                const QString type = grp.GRP_USE_TYPE.str();
                // Entries without a number, with number "0" or with status "0" are not shown and
                // not staged.
                if (grp.GRP_NO.isEmpty() || grp.GRP_NO == "0" || grp.DATA_STATUS == "0")
                    continue;
                if ((sharedOnly && !isSharedType(type)) || (skipShared && isSharedType(type)))
                    continue;
                QStringList goods;
                // The two goods lists may differ in length; the shorter one sets the limit, so no
                // index runs past either.
                const qsizetype m = qMin<qsizetype>(grp.SL_GOODS.size(), grp.GOODS.size());
                for (qsizetype k = 0; k < m; ++k)
                    goods << grp.GOODS.at(k).ST_GOODS_NO.str();
                FGrpStaged.addLoaded(grp.GRP_NO.str(), grp.GRP_NAME, goods, 1, type);
            }
        };
        // The store's own groups are added first and the master's behind them, which is also the
        // order in which they appear in the grid.
        take(st, false, otherMaster);
        if (otherMaster)
            take(gStList.at(mi), true, false);
    }
    proc_ShowGrpGrid();
}

// Rebuilds all rows from the engine, in the engine's order and without leaving any out. A record
// index is therefore also the group's index in FGrpStaged, and proc_GrpMoveGroup depends on that.
// Call it after each staged change.
void TFRM_PRODUCT::proc_ShowGrpGrid()
{
    // Set before the rows are cleared. If the change of the current row reached
    // proc_GrpSelectChange, that would empty FSGRP_SELECT_GRP_NO, which the loop below still needs
    // to find the row to focus.
    m_grpShowing = true;
    GridModel *m = cxGridProductGrpGrp->gridModel();
    m->beginUpdate();
    m->clearRecords();
    int focus = -1;
    for (const StagedGroup &g : FGrpStaged.groups()) {
        const int r = m->appendRecord();
        m->setValue(r, QStringLiteral("GRP_GRP_GRPNM"), g.name);
        m->setValue(r, QStringLiteral("GRP_GRP_GRPTYPE_NM"), typeText(g.kind));
        m->setValue(r, QStringLiteral("GRP_GRP_GRPNO"), g.number);
        m->setValue(r, QStringLiteral("GRP_GRP_GRPSTATUS"), g.state);
        m->setValue(r, QStringLiteral("GRP_GRP_ORIG_GOODS"), crLfList(g.orig));
        m->setValue(r, QStringLiteral("GRP_GRP_ADD_GOODS"), crLfList(g.added));
        m->setValue(r, QStringLiteral("GRP_GRP_DEL_GOODS"), crLfList(g.removed));
        m->setValue(r, QStringLiteral("GRP_GRP_GOODS_SORT"), crLfList(g.order));
        m->setValue(r, QStringLiteral("GRP_GRP_GRPTYPE"), g.kind);
        if (!FSGRP_SELECT_GRP_NO.isEmpty() && g.number == FSGRP_SELECT_GRP_NO)
            focus = r;
    }
    m->endUpdate();
    // The focus returns to the selected group by its number, so it follows a group that has moved.
    // If the number is gone or nothing is selected, no row is focused here.
    if (focus >= 0)
        cxGridProductGrpGrp->setFocusedRecord(focus);
    m_grpShowing = false;
}

void TFRM_PRODUCT::proc_LoadAllGoodsGrid()
{
    GridModel *m = cxGridProductGrpAllGoods->gridModel();
    m->beginUpdate();
    m->clearRecords();
    const qsizetype si = gslStCode.indexOf(FSGRP_SELECT_ST_CODE);
    if (si >= 0 && si < gStList.size()) {
        const TST_LIST &st = gStList.at(si);
        const qsizetype n = qMin<qsizetype>(st.SL_GOODS_NO.size(), st.GOODS_LIST.size());
        for (qsizetype g = 0; g < n; ++g) {
            const TGOODS_LIST &goods = st.GOODS_LIST.at(g);
            // This is stricter than the goods list of a group, which leaves out only status "0". A
            // good with status "2" would be shown as a member but not offered here.
            if (goods.ST_GOODS_NO.isEmpty() || goods.DATA_STATUS != "1")
                continue;
            const int r = m->appendRecord();
            m->setValue(r, QStringLiteral("GRP_ALLGOODS_CHK"), kN);
            m->setValue(r, QStringLiteral("GRP_ALLGOODS_GOODSNM"), goods.GOODS_NAME);
            m->setValue(r, QStringLiteral("GRP_ALLGOODS_GOODSNO"), goods.ST_GOODS_NO.str());
        }
    }
    m->endUpdate();
}

void TFRM_PRODUCT::proc_GrpSelectChange()
{
    // The member order shown goes into the engine as soon as it is moved,
    // so the lists need no copying back here.
    FBGRP_CHG_GRPGOODS = false;
    {
        // Clearing the box is a display matter here; its handler must not run over the rows.
        const QSignalBlocker block(CCK_GRP_GRP_GOODS);
        CCK_GRP_GRP_GOODS->setChecked(false);
    }
    CLB_GRP_SELECT_GRPNM->clear();
    // The selection is emptied before anything is looked up, so each early return below leaves a
    // state in which edit, delete and the member buttons report that no group is chosen.
    FSGRP_SELECT_GRP_NO.clear();
    FSGRP_SELECT_GRP_TYPE.clear();
    GridModel *goodsModel = cxGridProductGrpGrpGoods->gridModel();
    goodsModel->clearRecords();
    const int record = cxGridProductGrpGrp->focusedRecord();
    if (record < 0)
        return;
    const GridModel *m = cxGridProductGrpGrp->gridModel();
    const StagedGroup *g = FGrpStaged.find(m->value(record, QStringLiteral("GRP_GRP_GRPNO")).toString());
    if (!g)
        return;
    // The caption is more than a label: btnGrpDeleteOrCancelClick compares it with gLanText[40] to
    // choose between deleting and undoing. It has to be set whenever the selected group or its
    // state changes.
    btnGrpDeleteOrCancel->setText(g->state == QLatin1String("3") ? gLanText[40] : gLanText[39]);
    FSGRP_SELECT_GRP_NO = g->number;
    FSGRP_SELECT_GRP_TYPE = g->kind;
    CLB_GRP_SELECT_GRPNM->setText(g->name);
    // Goods names are looked up in the selected store, also for a shared group that was loaded
    // from the master.
    const qsizetype si = gslStCode.indexOf(FSGRP_SELECT_ST_CODE);
    if (si < 0 || si >= gStList.size())
        return;
    const TST_LIST &st = gStList.at(si);
    goodsModel->beginUpdate();
    // The engine holds only numbers, so each name comes from the store's goods list. A number that
    // is not found there, or whose good has status "0", is left out of the grid but stays in the
    // engine.
    for (const QString &no : g->members()) {
        const qsizetype k = func_GoodsKeyIndex(st.SL_GOODS_NO, no);
        if (k < 0 || k >= st.GOODS_LIST.size() || st.GOODS_LIST.at(k).DATA_STATUS == "0")
            continue;
        const int r = goodsModel->appendRecord();
        goodsModel->setValue(r, QStringLiteral("GRP_GRPGOODS_CHK"), kN);
        goodsModel->setValue(r, QStringLiteral("GRP_GRPGOODS_GOODSNM"), st.GOODS_LIST.at(k).GOODS_NAME);
        goodsModel->setValue(r, QStringLiteral("GRP_GRPGOODS_GOODSNO"), no);
    }
    goodsModel->endUpdate();
    // The rows were replaced, so the next name search starts from the top.
    FIGRP_SEARCH_GRP_GOODS = 0;
}

// ---- staged edits -------------------------------------------------------------------------------------

void TFRM_PRODUCT::proc_GoodsGrp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM,
                                        const QString &sGrpType)
{
    // sGrpStatus is the action wanted: "1" adds, "2" changes name and type, "3" deletes and "4"
    // undoes a deletion. An unknown code, a number that is not found or a refused change returns
    // before the grid is refilled.
    if (sGrpStatus == QLatin1String("1")) {
        FGrpStaged.add(sGrpNM, sGrpType);
    } else if (sGrpStatus == QLatin1String("2")) {
        if (!FGrpStaged.rename(sGrpNo, sGrpNM, sGrpType))
            return;
        // Refilling the grid does not run the selection handler, so the label and the kept type of
        // the selected group are updated by hand.
        if (sGrpNo == FSGRP_SELECT_GRP_NO) {
            FSGRP_SELECT_GRP_TYPE = sGrpType;
            CLB_GRP_SELECT_GRPNM->setText(sGrpNM);
        }
    } else if (sGrpStatus == QLatin1String("3")) {
        const StagedGroup *g = FGrpStaged.find(sGrpNo);
        if (!g)
            return;
        // Read before the removal, since g points into the engine. A group in state "1" is new and
        // vanishes, so its selection is cleared below; a loaded one stays in the list as deleted
        // and can still be restored.
        const bool goesAway = g->state == QLatin1String("1");
        FGrpStaged.remove(sGrpNo);
        if (goesAway && sGrpNo == FSGRP_SELECT_GRP_NO) {
            FSGRP_SELECT_GRP_NO.clear();
            FSGRP_SELECT_GRP_TYPE.clear();
            cxGridProductGrpGrpGoods->gridModel()->clearRecords();
            CLB_GRP_SELECT_GRPNM->clear();
        }
    } else if (sGrpStatus == QLatin1String("4")) {
        if (!FGrpStaged.undoRemove(sGrpNo))
            return;
    } else {
        return;
    }
    proc_ShowGrpGrid();
    // A deletion or its undoing changes what the button has to offer next. The lookup fails when
    // the selected group has vanished, and the caption is then left alone.
    if (const StagedGroup *g = FGrpStaged.find(FSGRP_SELECT_GRP_NO))
        btnGrpDeleteOrCancel->setText(g->state == QLatin1String("3") ? gLanText[40] : gLanText[39]);
}

void TFRM_PRODUCT::cxButton20Click()
{
    if (FSGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    // The window is created on first use and then kept in the global pointer, so later calls reuse
    // it and only hand it new base values.
    if (!FRM_PROD_ADMIN_GROUP)
        FRM_PROD_ADMIN_GROUP = new TFRM_PROD_ADMIN_GROUP;
    // With name, number and type empty, the window opens for a new group. The type chosen in the
    // filter decides whether the store or its master is to own it.
    FRM_PROD_ADMIN_GROUP->proc_SetBaseInfo(func_GrpStoreCode(cbGroupType->value()), QString(), QString(), QString());
    FRM_PROD_ADMIN_GROUP->proc_Show();
}

void TFRM_PRODUCT::cxButton21Click()
{
    if (FSGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    if (FSGRP_SELECT_GRP_NO.isEmpty()) {
        func_ShowMsg(QStringLiteral("수정을 할 그룹이 선택되지 않았습니다."), kI);
        return;
    }
    // A kept number alone is not enough: a row must be in focus and the group must still be
    // staged.
    const StagedGroup *g = FGrpStaged.find(FSGRP_SELECT_GRP_NO);
    if (cxGridProductGrpGrp->focusedRecord() < 0 || !g) {
        func_ShowMsg(QStringLiteral("수정할 그룹을 선택하세요."), kI);
        return;
    }
    if (g->state == QLatin1String("3")) {
        func_ShowMsg(QStringLiteral("삭제된 그룹은 수정할 수 없습니다.\r\n삭제취소 후 수정하시기 바랍니다."), kI);
        return;
    }
    if (!FRM_PROD_ADMIN_GROUP)
        FRM_PROD_ADMIN_GROUP = new TFRM_PROD_ADMIN_GROUP;
    FRM_PROD_ADMIN_GROUP->proc_SetBaseInfo(func_GrpStoreCode(cbGroupType->value()),
                                           CLB_GRP_SELECT_GRPNM->text().trimmed(), FSGRP_SELECT_GRP_NO,
                                           FSGRP_SELECT_GRP_TYPE);
    FRM_PROD_ADMIN_GROUP->proc_Show();
}

void TFRM_PRODUCT::btnGrpDeleteOrCancelClick()
{
    if (FSGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(QStringLiteral("선택된 가맹점이 없습니다."), kI);
        return;
    }
    if (FSGRP_SELECT_GRP_NO.isEmpty()) {
        func_ShowMsg(QStringLiteral("삭제를 할 그룹이 선택되지 않았습니다."), kI);
        return;
    }
    // The caption reflects the state of the selected group, so one button serves both ways. Name
    // and type are left empty because neither action reads them.
    proc_GoodsGrp_Change(btnGrpDeleteOrCancel->text() == gLanText[40] ? QStringLiteral("4") : QStringLiteral("3"),
                         FSGRP_SELECT_GRP_NO, QString(), QString());
}

void TFRM_PRODUCT::cxButton13Click()
{
    if (FSGRP_SELECT_GRP_NO.isEmpty()) {
        func_ShowMsg(gLanText[49], kI);
        return;
    }
    GridModel *all = cxGridProductGrpAllGoods->gridModel();
    GridModel *members = cxGridProductGrpGrpGoods->gridModel();
    // Holds the goods already in the group and grows as rows are added, so a number is appended at
    // most once even if it were listed twice.
    QSet<QString> shown;
    for (const QString &no : goodsNumbers(cxGridProductGrpGrpGoods, QStringLiteral("GRP_GRPGOODS_GOODSNO")))
        shown.insert(no);
    members->beginUpdate();
    all->beginUpdate();
    for (int r = 0; r < all->recordCount(); ++r) {
        if (all->value(r, QStringLiteral("GRP_ALLGOODS_CHK")).toString() != kY)
            continue;
        const QString no = all->value(r, QStringLiteral("GRP_ALLGOODS_GOODSNO")).toString();
        if (!shown.contains(no)) {
            shown.insert(no);
            const int m = members->appendRecord();
            members->setValue(m, QStringLiteral("GRP_GRPGOODS_CHK"), kN);
            members->setValue(m, QStringLiteral("GRP_GRPGOODS_GOODSNM"), all->value(r, QStringLiteral("GRP_ALLGOODS_GOODSNM")));
            members->setValue(m, QStringLiteral("GRP_GRPGOODS_GOODSNO"), no);
            FGrpStaged.addMember(FSGRP_SELECT_GRP_NO, no);
        }
        // The tick is removed from each row handled, also when the good was already a member. With
        // 5 and 7 in the group and 7 and 9 ticked, only 9 is added, but both ticks go.
        all->setValue(r, QStringLiteral("GRP_ALLGOODS_CHK"), kN);
    }
    all->endUpdate();
    members->endUpdate();
    // The rows were unticked by code, so the box is brought into line here.
    proc_FollowTicks(cxGridProductGrpAllGoods, QStringLiteral("GRP_ALLGOODS_CHK"), CCK_GRP_ALL_GOODS);
    proc_ShowGrpGrid();
}

void TFRM_PRODUCT::cxButton14Click()
{
    if (FSGRP_SELECT_GRP_NO.isEmpty()) {
        func_ShowMsg(gLanText[49], kI);
        return;
    }
    GridModel *members = cxGridProductGrpGrpGoods->gridModel();
    members->beginUpdate();
    // Runs from the bottom up because deleting a row moves those below it. With rows 1 and 2
    // ticked, going upwards in number would delete row 1, move the old row 2 into its place and
    // then step past it.
    for (int r = members->recordCount() - 1; r >= 0; --r) {
        if (members->value(r, QStringLiteral("GRP_GRPGOODS_CHK")).toString() != kY)
            continue;
        FGrpStaged.removeMember(FSGRP_SELECT_GRP_NO, members->value(r, QStringLiteral("GRP_GRPGOODS_GOODSNO")).toString());
        members->deleteRecord(r);
    }
    members->endUpdate();
    // All rows that remain are unticked, and an empty grid clears the box as well.
    proc_FollowTicks(cxGridProductGrpGrpGoods, QStringLiteral("GRP_GRPGOODS_CHK"), CCK_GRP_GRP_GOODS);
    proc_ShowGrpGrid();
}

void TFRM_PRODUCT::proc_GrpMoveGroup(int Mode)
{
    const int record = cxGridProductGrpGrp->focusedRecord();
    // record is the index in the full list, row the position among the rows shown. They differ as
    // soon as the type filter hides a group.
    const int row = cxGridProductGrpGrp->focusedRow();
    if (record < 0 || row < 0)
        return;
    const QString number = cxGridProductGrpGrp->gridModel()->value(record, QStringLiteral("GRP_GRP_GRPNO")).toString();
    // The group passes the next group shown (the type filter hides others).
    const int lastRow = cxGridProductGrpGrp->rowCountShown() - 1;
    // target is a record index. To the start and to the end mean the ends of the full list, hidden
    // groups included, while one up and one down take the neighbour shown. It stays -1 when the
    // group is already at the edge of the rows shown, and nothing happens.
    int target = -1;
    if (Mode == 1 && row > 0)
        target = 0;
    else if (Mode == 2 && row > 0)
        target = cxGridProductGrpGrp->rowRecord(row - 1);
    else if (Mode == 3 && row < lastRow)
        target = cxGridProductGrpGrp->rowRecord(row + 1);
    else if (Mode == 4 && row < lastRow)
        target = FGrpStaged.count() - 1;
    if (target < 0)
        return;
    const auto step = target < record ? StagedGroups::Move::Up : StagedGroups::Move::Down;
    // The engine moves one place at a time, so the step is repeated until the group stands at the
    // target. If records 0 and 2 are shown and 1 is hidden, moving 2 up takes two steps. A refused
    // step ends the loop, so it cannot run forever.
    while (FGrpStaged.indexOf(number) != target && FGrpStaged.moveGroup(number, step)) {
    }
    FBGRP_CHG_GRPVIEW = true;
    proc_ShowGrpGrid();
}

void TFRM_PRODUCT::proc_GrpMoveGoods(GridView *Grid, int Mode)
{
    // The grid moves the row itself; false means that nothing moved, and no change is flagged.
    if (!func_GridMoveFocus(Grid, Mode))
        return;
    if (Grid == cxGridProductGrpAllGoods) {
        // This order has no copy in the engine. The rows of the grid are the pending order until
        // func_SaveAllGoodsOrder reads them, so reloading the grid before a save loses it.
        FBGRP_CHG_ALLGOODS = true;
        return;
    }
    // The order is kept in the engine at once: goods added or removed later
    // follow it.
    FBGRP_CHG_GRPGOODS = true;
    FGrpStaged.setMemberOrder(FSGRP_SELECT_GRP_NO, goodsNumbers(Grid, QStringLiteral("GRP_GRPGOODS_GOODSNO")));
    proc_ShowGrpGrid();
}

void TFRM_PRODUCT::cbGroupTypePropertiesChange()
{
    if (cbGroupType->Tag == 1)
        return;
    GridCriteriaList filter;
    // The filter compares the type code in the hidden column. Groups it hides remain staged and
    // are still part of the save.
    filter.add(cxGridProductGrpGrp->columnIndex(QStringLiteral("GRP_GRP_GRPTYPE")), GridCriterion::Op::Equals,
               cbGroupType->value());
    cxGridProductGrpGrp->setCriteria(filter);
}

// ---- save ---------------------------------------------------------------------------------------------------

void TFRM_PRODUCT::btnGrpInfoSaveClick()
{
    if (FRM_MAIN && !FRM_MAIN->func_CheckAccepWindow())
        return;
    const ButtonBusy busy(btnGrpInfoSave);
    // Drops the selection before the save, so the member grid is empty and no group is chosen
    // while numbers may change.
    proc_GrpSelectChange();
    // New groups of the last save may be at the server although its replies
    // were lost: read back first; one found there by its name is saved as
    // that group instead of being made a second time.
    if (!FSGRP_UNKNOWN_NAMES.isEmpty()) {
        gReInitialization(1);
        proc_AdoptStoredGroups();
    }
    // The inner call runs first, so the headers go before the goods: a new group gets its number
    // from the header's reply, and its member rows are sent with a number. The groups refused
    // there are passed on to the member save.
    func_SaveGrpGoods(func_SaveGrpInfo());
    if (FBGRP_CHG_ALLGOODS)
        func_SaveAllGoodsOrder();
    // The grid shows the saved states, also when the reload below is declined.
    proc_ShowGrpGrid();
    // Cleared after the order has been sent but before the reload below, whose check reads them.
    // That check then asks only about what the engine still holds as unsaved.
    FBGRP_CHG_GRPVIEW = FBGRP_CHG_GRPGOODS = FBGRP_CHG_ALLGOODS = false;
    gReInitialization(1);
    CCB_GRP_STPropertiesChange();
}

void TFRM_PRODUCT::proc_AdoptStoredGroups()
{
    // stored and numbers are filled in step, so the index of a name is also the index of its
    // number. If the store is its own master its groups are listed twice, which does no harm
    // because the first match is taken.
    QStringList stored;
    QStringList numbers;
    for (const QString &code : {FSGRP_SELECT_ST_CODE, proc_GetMasterStCode(FSGRP_SELECT_ST_CODE)}) {
        const qsizetype si = gslStCode.indexOf(code);
        if (si < 0 || si >= gStList.size())
            continue;
        const TST_LIST &st = gStList.at(si);
        for (qsizetype g = 1; g < st.GOODS_GRP_LST.size(); ++g) {
            const TST_GOODS_GROUP_LIST &grp = st.GOODS_GRP_LST.at(g);
            if (grp.GRP_NO.isEmpty() || grp.GRP_NO == "0" || grp.DATA_STATUS == "0")
                continue;
            stored << grp.GRP_NAME.trimmed();
            numbers << grp.GRP_NO.str();
        }
    }
    // A copy is walked, because adoptNumber changes groups in the engine during the loop.
    const QList<StagedGroup> groups = FGrpStaged.groups();
    for (const StagedGroup &g : groups) {
        // Limited to new groups whose last save had no reply. Names are compared without outer
        // blanks on both sides, so " A " still finds "A".
        if (!g.isNew() || !FSGRP_UNKNOWN_NAMES.contains(g.name.trimmed()))
            continue;
        const qsizetype at = stored.indexOf(g.name.trimmed());
        if (at >= 0)
            FGrpStaged.adoptNumber(g.number, numbers.at(at));
    }
    // The names have served their purpose. A group that was not found stays new, and the coming
    // save sends it as such.
    FSGRP_UNKNOWN_NAMES.clear();
}

QStringList TFRM_PRODUCT::func_SaveGrpInfo()
{
    QStringList lost;
    // The engine calls this once for each header it has to send and applies the reply that comes
    // back. The groups it reports as refused are returned to the caller, while names without a
    // reply are gathered in lost.
    const QStringList refused = FGrpStaged.saveHeaders([this, &lost](const StagedGroups::HeaderSend &h) {
        StagedGroups::HeaderReply out;
        const QString val = func_JoinVal({func_GrpStoreCode(h.kind), gUserInfo.ID, h.name, h.sentNumber, h.sentState,
                                          h.kind, QString::number(h.position)});
        const TReplyPages pages =
            func_SendRecvReplies(gTcpClient, kGroupReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
        if (pages.isEmpty()) {
            // The paged sender does not tell a request that never went out
            // from a lost reply: the server may hold the group either way.
            proc_WriteLog(kGroupReq + QStringLiteral(" ERR[NO RESULT]"));
            // out goes back with its initial outcome, which keeps this case apart from both a
            // saved and a refused header.
            lost << h.name;
            return out;
        }
        const TServerReply &r = pages.constFirst();
        if (!r.isSuccess()) {
            proc_WriteLog(kGroupReq + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
            // The server did answer here, so the name does not belong in lost. Because of
            // OnRefusal::Continue below, the remaining headers are still sent.
            out.outcome = StagedGroups::HeaderOutcome::Refused;
            return out;
        }
        out.outcome = StagedGroups::HeaderOutcome::Saved;
        // The first field of the first row is taken as the group's number, so a successful reply
        // must carry at least one row.
        out.newNumber = func_RowCol(r.rows().at(0), 0);
        return out;
    }, StagedGroups::OnRefusal::Continue);
    // Called on every save, so a save without lost replies also resets the mark.
    proc_MarkUnsaved(btnGrpInfoSave, !lost.isEmpty());
    if (!lost.isEmpty()) {
        // Kept until the next save, when proc_AdoptStoredGroups looks these groups up by name.
        // They also silence the failure message in the member save, since the user is told just
        // below.
        for (const QString &name : std::as_const(lost))
            FSGRP_UNKNOWN_NAMES << name.trimmed();
        proc_TellSaveUnknown(QStringLiteral("상품그룹 저장"), lost.join(QStringLiteral(", ")));
    }
    return refused;
}

void TFRM_PRODUCT::func_SaveGrpGoods(const QStringList &Refused)
{
    QStringList lost;
    FGrpStaged.saveMembers(
        [this, &lost](const StagedGroups::MemberSend &g) {
            // Each member row adds five fields: group number, first mark, goods number, position
            // and store code. This must match the 5 passed below; three rows give 15 fields.
            QStringList fields;
            const QString store = func_GrpStoreCode(g.kind);
            for (const StagedGroups::MemberRow &row : g.rows)
                fields << g.number << row.firstMark << row.memberNo << QString::number(row.position) << store;
            return func_SaveGroupRows(kGroupGoodsReq, fields, int(g.rows.size()), 5, g.name, lost);
        },
        [this](const StagedGroup &g) {
            // A group whose save is unknown was told so already.
            if (FSGRP_UNKNOWN_NAMES.contains(g.name.trimmed()))
                return;
            func_ShowMsg(g.name + QStringLiteral("그룹이 입력에 실패하여 해당 그룹데이터는 입력되지 않습니다.\r\n"
                                                 "다시 시도하여 주시기 바랍니다."),
                         kI);
        },
        Refused);
    // Groups without a reply were collected in lost during the loop and are reported here
    // together, not one by one.
    proc_TellGroupsUnknown(btnGrpInfoSave, QStringLiteral("상품그룹 상품 저장"), lost);
}

bool TFRM_PRODUCT::func_SaveAllGoodsOrder()
{
    // The order is read from the grid at this moment, so the save has to run before the goods are
    // reloaded.
    const QStringList numbers = goodsNumbers(cxGridProductGrpAllGoods, QStringLiteral("GRP_ALLGOODS_GOODSNO"));
    QStringList fields;
    // Four fields per good, matching the "4" sent as the column count, with positions counted from
    // 0. For goods 12 and 8 the positions are 0 and 1 and the row count is "2".
    for (int i = 0; i < numbers.size(); ++i)
        fields << FSGRP_SELECT_ST_CODE << numbers.at(i) << QString::number(i) << gUserInfo.ID;
    const QString val = func_JoinVal(fields);
    TServerReply reply;
    // Starts as not sent, so the request counts as lost only if the sender says so.
    TSendOutcome outcome = TSendOutcome::NotSent;
    func_SendRecv(gTcpClient, kAllOrderReq, QStringLiteral("CMM1"), val, QString::number(numbers.size()),
                  QStringLiteral("4"), 30000, reply, nullptr, &outcome);
    // Told, never silent: the reload after the save shows the order the server holds.
    if (!reply.valid) {
        proc_WriteLog(kAllOrderReq + QLatin1Char(' ') + val + QStringLiteral(" ERR[NO RESULT]"));
        // A lost reply means that the server may have stored the order, so the user is told that
        // the result is unknown. In the other case the plain failure message is shown.
        if (outcome == TSendOutcome::Lost)
            proc_TellSaveUnknown(QStringLiteral("전체상품 순서 저장"));
        else
            func_ShowMsg(gLanText[43], kI);
        return false;
    }
    if (!reply.isSuccess()) {
        // The server answered with a refusal, and its own code and text are shown. The caller
        // reloads either way.
        func_ShowMsg(gLanText[0] + QStringLiteral("\r\n") + reply.outCode() + QLatin1Char(':') + reply.outMsg(), kI);
        return false;
    }
    return true;
}
