// The store screen's "그룹관리" page: a store's keyword groups, the place
// names in each and their order, staged in FGroups and sent by "저장".
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "admin/GRPMSGU.h"
#include "admin/GoodsSave.h"
#include "admin/KeywordPlaces.h"
#include "admin/STOREINFOU.h"
#include "admin/STOREINFO_Parts.h"
#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "main/MainGoods.h"
#include "main/MainU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/CheckCombo.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/TwoLineCellDelegate.h"
#include "widgets/WidgetFillers.h"

using namespace storeinfo_parts;

namespace {
// Second argument of func_ShowMsg for a plain notice; the discard question passes "Q" instead and
// reads the answer from the return value.
const QString kI = QStringLiteral("I");
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kHeaderReq = QStringLiteral("CS08_07_V01");
const QString kMembersReq = QStringLiteral("CS08_08_V01");
const QString kNoStore = QStringLiteral("선택된 가맹점이 없습니다.");
const QString kOtherGroup = QStringLiteral("기타");
const QString kAdminDong = QStringLiteral("행정동");
const QString kDelete = QStringLiteral("삭제");
const QString kUndoDelete = QStringLiteral("삭제취소");
const QString kChk = QStringLiteral("CHK");
// Extra column of the member grid that holds the whole key of a place. Deleting and reordering
// members hand this key back to FGroups, so a row without it could not be traced to its staged
// member.
const QString kKey = QStringLiteral("MEMBER_KEY");

// A row here is a printout of one StagedGroup, rewritten by showGroups. Code that acts on a row
// takes GRP_GRP_GRPNO from it and looks the group up in FGroups; edits go to FGroups and never
// into these cells.
constexpr GridColumnDef kGroupColumns[] = {
    {"GRP_GRP_GRPNM", "그룹명", true},  {"GRP_GRP_GRPNO", "", false}, {"GRP_GRP_GRPSTATUS", "", false},
    {"GRP_GRP_ORIG", "", false},        {"GRP_GRP_ADD", "", false},   {"GRP_GRP_DEL", "", false},
    {"GRP_GRP_ORDER", "", false},       {"GRP_GRP_VIEW_ORDER", "", false},
};

// The member grid and the result grid share this layout.
constexpr GridColumnDef kPlaceColumns[] = {
    {"CHK", "", true},          {"ADDR_TEXT", "주소", true}, {"ADDR_NO", "AddrNo", false},
    {"WORD", "검색명칭", false}, {"ADDR_1", "주소1", false}, {"ADDR_2", "주소2", false},
    {"ADDR_3", "주소3", false}, {"ADDR_4", "주소4", false}, {"ADDR_6", "주소6", false},
    {"ADDR_7", "주소7", false}, {"ADDR_8", "주소8", false}, {"ADDR_9", "주소9", false},
    {"ADDR_10", "주소10", false}, {"ADDR_11", "주소11", false}, {"ADDR_12", "주소12", false},
    {"LNG_X", "좌표X", false},  {"LAT_Y", "좌표Y", false},
};

// A deleted group's row is drawn red and struck out.
class GroupStateDelegate : public QStyledItemDelegate
{
public:
    // StateColumn is an index and not a name, so the grid must have its columns before the
    // delegate is made, and their order must not change afterwards.
    GroupStateDelegate(int StateColumn, QObject *parent) : QStyledItemDelegate(parent), m_state(StateColumn) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // State "3" marks a staged deletion. The state sits in a column of its own, so it is read
        // from the sibling cell of the same row, whichever column is being drawn.
        const bool deleted = index.siblingAtColumn(m_state).data(GridModel::ValueRole).toString() == QLatin1String("3");
        option->font.setStrikeOut(deleted);
        option->palette.setColor(QPalette::Text, deleted ? Qt::red : Qt::black);
        // A selected row is drawn with HighlightedText, not Text. Without this line a deleted
        // group would lose its red while it is selected; other rows keep the palette's own colour.
        option->palette.setColor(QPalette::HighlightedText, deleted ? Qt::red : option->palette.color(QPalette::HighlightedText));
    }

private:
    int m_state;
};

// Shared by the member grid and the result grid, so that cxButton13Click can copy a row from one
// to the other by column name.
GridView *newPlaceGrid(const char *name, const QString &accessName, QWidget *parent)
{
    auto *g = new GridView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->addColumns(kPlaceColumns);
    g->gridModel()->setColumnCheck(g->columnIndex(kChk), true);
    g->setDataRowHeight(45);
    g->setHeaderHeight(30);
    // The view does not take ownership of a column delegate, so the grid is made its parent to
    // have it freed with the grid.
    g->setItemDelegateForColumn(g->columnIndex(QStringLiteral("ADDR_TEXT")), new TwoLineCellDelegate(g));
    proc_SetAccessName(g, accessName);
    return g;
}

QPushButton *moveButton(const char *caption, const char *name, QWidget *parent)
{
    return newButton(QString::fromUtf8(caption), name, parent);
}

// Ticks a tick-all box from the rows: ticked when no row says "N".
void followTicks(QCheckBox *Box, const GridModel *m, int Column)
{
    const QSignalBlocker quiet(Box);
    // An empty grid leaves the box unticked. Otherwise the loop ends at the first "N": for rows Y,
    // N, Y it stops after the second one and the box is cleared.
    bool all = m->recordCount() > 0;
    for (int r = 0; r < m->recordCount() && all; ++r)
        all = m->value(r, Column).toString() != kNo;
    Box->setChecked(all);
}

// Each key is followed by a line break, the last one too: "a" and "b" give "a\r\nb\r\n", and an
// empty list gives an empty text.
QString crlfText(const QStringList &keys)
{
    QString t;
    for (const QString &k : keys)
        t += k + QStringLiteral("\r\n");
    return t;
}
} // namespace

void TFRM_STOREINFO::buildGroupsPage()
{
    QWidget *page = cxTabSheet7;
    // The cast is unchecked: the page must already have a QVBoxLayout. CCB_ADDR_GRP_ST and
    // btnAreaGrpSearch must exist by now as well, since they are connected below but not created
    // here.
    auto *layout = static_cast<QVBoxLayout *>(page->layout()); // under the chooser row
    auto *parts = new QHBoxLayout;
    layout->addLayout(parts, 1);

    // Left: the groups.
    auto *left = new QVBoxLayout;
    auto *labelRow = new QHBoxLayout;
    QLabel *selLabel = newLabel(QStringLiteral("선택그룹"), page);
    CLB_GRP_SELECT_GRPNM = newLabel(QString(), page);
    CLB_GRP_SELECT_GRPNM->setObjectName(QStringLiteral("CLB_GRP_SELECT_GRPNM"));
    labelRow->addWidget(selLabel);
    labelRow->addWidget(CLB_GRP_SELECT_GRPNM, 1);
    left->addLayout(labelRow);
    auto *grpButtons = new QHBoxLayout;
    cxButton20 = newButton(QStringLiteral("추가"), "cxButton20", page);
    cxButton21 = newButton(QStringLiteral("수정"), "cxButton21", page);
    btnGrpDeleteOrCancel = newButton(kDelete, "btnGrpDeleteOrCancel", page);
    btnAreaGrpInfoSave = newButton(QStringLiteral("저장"), "btnAreaGrpInfoSave", page);
    for (QPushButton *b : {cxButton20, cxButton21, btnGrpDeleteOrCancel, btnAreaGrpInfoSave})
        grpButtons->addWidget(b);
    left->addLayout(grpButtons);
    cxGridProductGrpGrp = new GridView(page);
    cxGridProductGrpGrp->setObjectName(QStringLiteral("cxGridProductGrpGrp"));
    cxGridProductGrpGrp->addColumns(kGroupColumns);
    // Double-clicking a group opens the rename window, so cell editing is switched off to keep the
    // two from competing and the names from changing past FGroups.
    cxGridProductGrpGrp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridProductGrpGrp->setDataRowHeight(25);
    cxGridProductGrpGrp->setHeaderHeight(30);
    cxGridProductGrpGrp->setItemDelegate(
        new GroupStateDelegate(cxGridProductGrpGrp->columnIndex(QStringLiteral("GRP_GRP_GRPSTATUS")), cxGridProductGrpGrp));
    proc_SetAccessName(cxGridProductGrpGrp, QStringLiteral("그룹"));
    left->addWidget(cxGridProductGrpGrp, 1);
    auto *grpMoves = new QHBoxLayout;
    cxButton17 = moveButton("처음", "cxButton17", page);
    cxButton19 = moveButton("위", "cxButton19", page);
    cxButton23 = moveButton("아래", "cxButton23", page);
    cxButton18 = moveButton("마지막", "cxButton18", page);
    // The tags run 1 to 4 in the order first, up, down, last. proc_GrpMove casts the number to
    // StagedGroups::Move, so the order of the buttons in the loop must stay in step with that
    // enum.
    int tag = 1;
    for (QPushButton *b : {cxButton17, cxButton19, cxButton23, cxButton18}) {
        grpMoves->addWidget(b);
        // The tag is captured by value, which gives each button its own number although the
        // variable goes on counting.
        connect(b, &QPushButton::clicked, this, [this, tag] { proc_GrpMove(tag); });
        ++tag;
    }
    left->addLayout(grpMoves);
    parts->addLayout(left, 2);

    // Middle: the selected group's place names.
    auto *middle = new QVBoxLayout;
    CCK_GRP_GRP_ADDR = new QCheckBox(page);
    CCK_GRP_GRP_ADDR->setObjectName(QStringLiteral("CCK_GRP_GRP_ADDR"));
    proc_SetAccessName(CCK_GRP_GRP_ADDR, QStringLiteral("그룹명칭 전체선택"));
    middle->addWidget(CCK_GRP_GRP_ADDR);
    CTV_GRP_ADDR_DATA = newPlaceGrid("CTV_GRP_ADDR_DATA", QStringLiteral("그룹 명칭"), page);
    // The key column is added to this grid alone. The result grid has no such column, so
    // cxButton13Click has to fill it separately after copying a row.
    CTV_GRP_ADDR_DATA->addColumn(kKey);
    CTV_GRP_ADDR_DATA->setColumnVisible(kKey, false);
    CTV_GRP_ADDR_DATA->gridModel()->setColumnInternal(CTV_GRP_ADDR_DATA->columnIndex(kKey), true);
    middle->addWidget(CTV_GRP_ADDR_DATA, 1);
    auto *memberButtons = new QHBoxLayout;
    cxButton12 = moveButton("처음", "cxButton12", page);
    cxButton24 = moveButton("위", "cxButton24", page);
    cxButton25 = moveButton("아래", "cxButton25", page);
    cxButton16 = moveButton("마지막", "cxButton16", page);
    // The count starts again for the member buttons; their tags go to func_GridMoveFocus in the
    // same order of first, up, down, last.
    tag = 1;
    for (QPushButton *b : {cxButton12, cxButton24, cxButton25, cxButton16}) {
        memberButtons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tag] { proc_GrpAddrMove(tag); });
        ++tag;
    }
    cxButton13 = newButton(QStringLiteral("<<추가"), "cxButton13", page);
    cxButton14 = newButton(QStringLiteral("삭제"), "cxButton14", page);
    memberButtons->addWidget(cxButton13);
    memberButtons->addWidget(cxButton14);
    middle->addLayout(memberButtons);
    parts->addLayout(middle, 3);

    // Right: the search of the system place names.
    auto *right = new QVBoxLayout;
    auto *choosers = new QHBoxLayout;
    CCB_ADDR1 = newCombo("CCB_ADDR1", QStringLiteral("시/도"), page);
    CCB_ADDR2 = newCombo("CCB_ADDR2", QStringLiteral("구/군"), page);
    cxComboBox1 = newCombo("cxComboBox1", QStringLiteral("동 구분"), page);
    // The two kinds are added before the signals are connected below, so filling the combo starts
    // no refill. Index 0 is the 법정동 entry that presetGroupSearchRegion returns to.
    cxComboBox1->addItems({QStringLiteral("법정동"), kAdminDong});
    CCB_ADDR3 = new CheckCombo(page);
    CCB_ADDR3->setObjectName(QStringLiteral("CCB_ADDR3"));
    proc_SetAccessName(CCB_ADDR3, QStringLiteral("동"));
    CCB_ADDR_GRP_NAME = newCombo("CCB_ADDR_GRP_NAME", QStringLiteral("검색명칭"), page);
    for (QWidget *w : std::initializer_list<QWidget *>{CCB_ADDR1, CCB_ADDR2, cxComboBox1, CCB_ADDR3, CCB_ADDR_GRP_NAME})
        choosers->addWidget(w);
    right->addLayout(choosers);
    auto *searchRow = new QHBoxLayout;
    CTE_ADDR_WORD_S2 = newAreaSearch("CTE_ADDR_WORD_S2", page);
    btnGrpAllGoodsWordSearch = newButton(QStringLiteral("찾기"), "btnGrpAllGoodsWordSearch", page);
    CCK_GRP_ALL_ADDR = new QCheckBox(page);
    CCK_GRP_ALL_ADDR->setObjectName(QStringLiteral("CCK_GRP_ALL_ADDR"));
    proc_SetAccessName(CCK_GRP_ALL_ADDR, QStringLiteral("검색결과 전체선택"));
    searchRow->addWidget(CCK_GRP_ALL_ADDR);
    searchRow->addWidget(CTE_ADDR_WORD_S2, 1);
    searchRow->addWidget(btnGrpAllGoodsWordSearch);
    right->addLayout(searchRow);
    cxGridADDRGrpAll = newPlaceGrid("cxGridADDRGrpAll", QStringLiteral("명칭 검색 결과"), page);
    right->addWidget(cxGridADDRGrpAll, 1);
    parts->addLayout(right, 3);

    connect(CCB_ADDR_GRP_ST, &ImageCombo::valueChanged, this, [this] { CCB_ADDR_GRP_STPropertiesChange(); });
    connect(btnAreaGrpSearch, &QPushButton::clicked, this, [this] { btnAreaGrpSearchClick(); });
    connect(cxButton20, &QPushButton::clicked, this, [this] { cxButton20Click(); });
    connect(cxButton21, &QPushButton::clicked, this, [this] { cxButton21Click(); });
    connect(cxGridProductGrpGrp, &QAbstractItemView::doubleClicked, this, [this] { cxButton21Click(); });
    connect(btnGrpDeleteOrCancel, &QPushButton::clicked, this, [this] { btnGrpDeleteOrCancelClick(); });
    connect(btnAreaGrpInfoSave, &QPushButton::clicked, this, [this] { btnAreaGrpInfoSaveClick(); });
    // This also fires while showGroups rebuilds the rows; proc_GrpSelectChange ignores those
    // changes through m_groupsFilling.
    connect(cxGridProductGrpGrp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { proc_GrpSelectChange(); });
    connect(cxButton13, &QPushButton::clicked, this, [this] { cxButton13Click(); });
    connect(cxButton14, &QPushButton::clicked, this, [this] { cxButton14Click(); });
    connect(CCB_ADDR1, &QComboBox::currentIndexChanged, this, [this] { CCB_ADDR1PropertiesChange(); });
    connect(CCB_ADDR2, &QComboBox::currentIndexChanged, this, [this] { CCB_ADDR2PropertiesChange(); });
    // Switching the kind of dong changes the dong list but not the keyword categories, hence the
    // true.
    connect(cxComboBox1, &QComboBox::currentIndexChanged, this, [this] { CCB_ADDR2PropertiesChange(true); });
    // Ticking a dong searches at once, without the search button. Refills of the list must
    // therefore block its signals, as CCB_ADDR2PropertiesChange does.
    connect(CCB_ADDR3, &CheckCombo::checksChanged, this, [this] { proc_AddrTreeSearchGrp(); });
    connect(btnGrpAllGoodsWordSearch, &QPushButton::clicked, this, [this] { proc_AddrTreeSearchGrp(); });
    for (const auto &pair : {std::pair{CCK_GRP_GRP_ADDR, CTV_GRP_ADDR_DATA}, std::pair{CCK_GRP_ALL_ADDR, cxGridADDRGrpAll}}) {
        QCheckBox *box = pair.first;
        GridView *grid = pair.second;
        GridModel *m = grid->gridModel();
        const int chk = grid->columnIndex(kChk);
        // It listens to clicked, not toggled, because setChecked emits no clicked. Code that
        // resets the box, such as showStoreGroups, thus leaves the ticks of the rows alone.
        connect(box, &QCheckBox::clicked, this, [grid, chk](bool on) { proc_GridSetAll(grid, on ? kYes : kNo, chk); });
        // The opposite direction: after a tick in a row the box is recomputed from the rows, so
        // unticking one place also clears the tick-all box.
        connect(m, &GridModel::checkEdited, this, [box, m, chk] { followTicks(box, m, chk); });
    }
}

// ---- store and the discard question -----------------------------------------------------------

bool TFRM_STOREINFO::func_GrpChangeCheck()
{
    // Returns true when the caller may replace the groups: nothing is staged and the edit window
    // is closed, or the user answered 1 to the question. It discards nothing itself; FGroups is
    // emptied later, in proc_Grp_List.
    if (FGroups.hasChanges()) {
        if (func_ShowMsg(QStringLiteral("변경된 정보가 있습니다.\r\n저장을 하지 않고 계속 진행하실 경우 변경된 내용이 삭제됩니다.\r\n"
                                        "계속 진행하시겠습니까?"),
                         QStringLiteral("Q"))
            == 1)
            // The edits stay staged (and shown) until the groups are reloaded:
            // an action that then loads nothing leaves them as they were.
            return true;
        // Tells the caller that the user chose to stay. Both callers in this section clear the
        // flag again; left set, it would swallow the next change of store or the next press of the
        // search button.
        FBGRP_SELECT_ROLLBACK = true;
        return false;
    }
    // Refused without a question, since the open window may still hand its result to the groups
    // shown now. The rollback flag stays untouched here.
    if (FRM_GRP_MSG && FRM_GRP_MSG->isVisible()) {
        func_ShowMsg(QStringLiteral("그룹 추가/변경 창이 열려있어 변경할 수 없습니다."), kI);
        return false;
    }
    return true;
}

// Puts the combo back to the store whose groups are on screen. Tag 1 makes
// CCB_ADDR_GRP_STPropertiesChange return at once; without it, setting the value would raise the
// discard question again.
void TFRM_STOREINFO::restoreGroupStore()
{
    CCB_ADDR_GRP_ST->Tag = 1;
    CCB_ADDR_GRP_ST->setValue(FSAREAGRP_SELECT_ST_CODE);
    CCB_ADDR_GRP_ST->Tag = 0;
    FBGRP_SELECT_ROLLBACK = false;
}

// Runs when the combo changes and is also called directly at the end of a save to reload the
// groups. Tag is tested first, so that changes made by code neither ask nor use up a pending
// rollback flag.
void TFRM_STOREINFO::CCB_ADDR_GRP_STPropertiesChange()
{
    if (CCB_ADDR_GRP_ST->Tag == 1)
        return;
    if (FBGRP_SELECT_ROLLBACK) {
        FBGRP_SELECT_ROLLBACK = false;
        return;
    }
    if (!func_GrpChangeCheck()) {
        // The grids keep the shown store's groups: so must the combo, or a
        // save would file them under the other store.
        restoreGroupStore();
        return;
    }
    groupStoreChosen();
}

// Used when a store has been chosen. The search button calls showStoreGroups directly instead,
// which leaves the region choosers where the user set them.
void TFRM_STOREINFO::groupStoreChosen()
{
    presetGroupSearchRegion();
    showStoreGroups(true);
}

// Moves the search choosers to the region of the chosen store. A store that is not listed, or
// whose region is not among the entries, leaves the chooser concerned as it was.
void TFRM_STOREINFO::presetGroupSearchRegion()
{
    // The choosers are set without their change actions: no search, the
    // keyword categories stay as they are.
    const QSignalBlocker quietKind(cxComboBox1);
    const QSignalBlocker quiet1(CCB_ADDR1);
    const QSignalBlocker quiet2(CCB_ADDR2);
    cxComboBox1->setCurrentIndex(0);
    // gslStCode and gStList are read as parallel lists: the position of the code in one is the
    // position of the store in the other. The upper bound guards against the lists differing in
    // length.
    const qsizetype i = gslStCode.indexOf(CCB_ADDR_GRP_ST->value());
    if (i >= 0 && i < gStList.size()) {
        const TST_LIST &st = gStList.at(i);
        const int a1 = CCB_ADDR1->findText(st.ADDR1.str());
        if (a1 >= 0) {
            CCB_ADDR1->setCurrentIndex(a1);
            // With signals blocked, the handler of CCB_ADDR1 does not run, so the districts are
            // filled by hand. This has to come before ADDR2 is looked up, or the search would go
            // through the entries of the former province.
            proc_SetAddrCombo(1, CCB_ADDR1->currentText(), CCB_ADDR2);
            const int a2 = CCB_ADDR2->findText(st.ADDR2.str());
            if (a2 >= 0)
                CCB_ADDR2->setCurrentIndex(a2);
        }
    }
    // The dongs always follow the 구/군 shown, as 법정동 names.
    CCB_ADDR2PropertiesChange(true);
}

// Call it only after func_GrpChangeCheck has allowed the change, because a newly chosen store
// replaces the staged groups without a question.
void TFRM_STOREINFO::refillGroupStores(const QString &NameFilter)
{
    // The user has agreed to drop the edits: the store the refill chooses is
    // shown without asking again. A refill that finds no store keeps the
    // combo, and so the groups with their edits.
    // A combo already held (Tag 1, the screen's creation) loads nothing.
    const int tagBefore = CCB_ADDR_GRP_ST->Tag;
    bool chosen = false;
    // Tag 1 silences the usual handler but not the signal itself, so this temporary connection
    // still sees whether the refill set a store. It holds a reference to a local variable and must
    // be disconnected before the function returns.
    const QMetaObject::Connection watch =
        connect(CCB_ADDR_GRP_ST, &ImageCombo::valueChanged, this, [&chosen] { chosen = true; });
    CCB_ADDR_GRP_ST->Tag = 1;
    proc_SetStoreCombo(CCB_ADDR_GRP_ST, FSAREAGRP_SELECT_BR_CODE, NameFilter);
    // The former value is put back rather than 0, so that a caller already holding the combo still
    // holds it afterwards.
    CCB_ADDR_GRP_ST->Tag = tagBefore;
    disconnect(watch);
    if (chosen && tagBefore != 1)
        groupStoreChosen();
}

// Reloads the store shown in the combo after the same discard check as a change of store. On
// refusal there is no combo value to restore, so only the rollback flag is cleared.
void TFRM_STOREINFO::btnAreaGrpSearchClick()
{
    if (FBGRP_SELECT_ROLLBACK) {
        FBGRP_SELECT_ROLLBACK = false;
        return;
    }
    if (!func_GrpChangeCheck()) {
        FBGRP_SELECT_ROLLBACK = false;
        return;
    }
    showStoreGroups(false);
}

void TFRM_STOREINFO::showStoreGroups(bool bClear)
{
    // May be empty when no store is chosen. The code is stored even so, and cxButton20Click,
    // actedGroupRecord and the save test it for being empty before they act.
    const QString store = CCB_ADDR_GRP_ST->value();
    proc_St_Favarity3(store, bClear);
    // The groups listed are this store's from now on.
    FSAREAGRP_SELECT_ST_CODE = store;
    // The member rows are cleared here because the rebuild in proc_Grp_List runs with
    // m_groupsFilling set, so no selection change comes through to empty them.
    CTV_GRP_ADDR_DATA->gridModel()->clearRecords();
    proc_Grp_List();
    // The label is cleared by hand for the same reason. Its text and tooltip would otherwise go on
    // naming a group of the previous store.
    CLB_GRP_SELECT_GRPNM->clear();
    CLB_GRP_SELECT_GRPNM->setToolTip(QString());
    CCK_GRP_GRP_ADDR->setChecked(false);
    CCK_GRP_ALL_ADDR->setChecked(false);
}

// Rebuilds FGroups from the store list in memory, dropping whatever was staged. The selected
// number is cleared first, so showGroups ends with no group selected.
void TFRM_STOREINFO::proc_Grp_List()
{
    FIGRP_SELECT_GRP_ROW = -1;
    FSGRP_SELECT_GRP_NO.clear();
    FGroups.clear();
    const qsizetype i = gslStCode.indexOf(CCB_ADDR_GRP_ST->value());
    // For an unknown store the emptied list is drawn before the message, so the groups of the
    // former store are not left standing behind it.
    if (i < 0 || i >= gStList.size()) {
        showGroups();
        func_ShowMsg(kNoStore, kI);
        return;
    }
    for (const TST_MSG_GRP &g : gStList.at(i).ST_MSG_ADDR) {
        // Groups with another status than "1" are not staged, and so are neither shown nor offered
        // for editing.
        if (g.DATA_STATUS.str() != QLatin1String("1"))
            continue;
        QStringList keys;
        // The keys are built by the same function that cxButton13Click uses for new members, so
        // loaded and added places have the same form.
        for (const TMSG_ADDR &a : g.MSG_LIST)
            keys << func_KeywordMemberKey(a.ADDR_1, a.ADDR_2, a.ADDR_NO.str());
        FGroups.addLoaded(g.GRP_NO.str(), g.GRP_TEXT, keys, int(func_WholeOr(g.VIEW_ORDER.str(), 1)));
    }
    showGroups();
}

// Redraws the list from FGroups and finds the selection again by group number, since the row may
// have changed: if group 7 moves from row 2 to row 0, selected becomes 0. Call it after a staged
// change to bring the rows up to date.
void TFRM_STOREINFO::showGroups()
{
    // Clearing and refocusing rows changes the current row. The flag keeps proc_GrpSelectChange
    // from taking that for a choice by the user and wiping the selected number that is being
    // looked for.
    m_groupsFilling = true;
    GridModel *m = cxGridProductGrpGrp->gridModel();
    m->beginUpdate();
    m->clearRecords();
    int selected = -1;
    for (const StagedGroup &g : FGroups.groups()) {
        const int r = m->appendRecord();
        m->setValue(r, QStringLiteral("GRP_GRP_GRPNM"), g.name);
        m->setValue(r, QStringLiteral("GRP_GRP_GRPNO"), g.number);
        m->setValue(r, QStringLiteral("GRP_GRP_GRPSTATUS"), g.state);
        m->setValue(r, QStringLiteral("GRP_GRP_ORIG"), crlfText(g.orig));
        m->setValue(r, QStringLiteral("GRP_GRP_ADD"), crlfText(g.added));
        m->setValue(r, QStringLiteral("GRP_GRP_DEL"), crlfText(g.removed));
        m->setValue(r, QStringLiteral("GRP_GRP_ORDER"), crlfText(g.order));
        m->setValue(r, QStringLiteral("GRP_GRP_VIEW_ORDER"), g.viewOrder);
        // An empty number means that no group is selected, so it is never compared with the rows.
        if (!FSGRP_SELECT_GRP_NO.isEmpty() && g.number == FSGRP_SELECT_GRP_NO)
            selected = r;
    }
    m->endUpdate();
    if (selected >= 0)
        cxGridProductGrpGrp->setFocusedRecord(selected);
    else
        cxGridProductGrpGrp->setCurrentIndex(QModelIndex());
    // Set directly, because proc_GrpSelectChange, which otherwise keeps this row, is held off
    // during the fill.
    FIGRP_SELECT_GRP_ROW = selected;
    m_groupsFilling = false;
}

// Takes over the focused group as the selected one: its number, its label, the caption of the
// delete button and its members. proc_GrpMove also calls it directly after a rebuild, where the
// signal was ignored.
void TFRM_STOREINFO::proc_GrpSelectChange()
{
    if (m_groupsFilling)
        return;
    CCK_GRP_GRP_ADDR->setChecked(false);
    const int r = cxGridProductGrpGrp->focusedRecord();
    FIGRP_SELECT_GRP_ROW = r;
    CLB_GRP_SELECT_GRPNM->clear();
    CLB_GRP_SELECT_GRPNM->setToolTip(QString());
    // Cleared before the lookup, so a missing row or a number that FGroups does not hold ends with
    // no selection and an empty member list.
    FSGRP_SELECT_GRP_NO.clear();
    if (r >= 0) {
        const QString no = cxGridProductGrpGrp->gridModel()->value(r, QStringLiteral("GRP_GRP_GRPNO")).toString();
        if (const StagedGroup *g = FGroups.find(no)) {
            FSGRP_SELECT_GRP_NO = no;
            CLB_GRP_SELECT_GRPNM->setToolTip(no);
            CLB_GRP_SELECT_GRPNM->setText(g->name);
            // The caption is more than a label: btnGrpDeleteOrCancelClick reads it to decide
            // between deleting and undoing, so it has to follow the state of the selected group.
            btnGrpDeleteOrCancel->setText(g->state == QLatin1String("3") ? kUndoDelete : kDelete);
        }
    }
    showMembers();
}

// Draws the members of the selected group in their staged order. With no group found the key list
// is empty, and the grid ends up empty too.
void TFRM_STOREINFO::showMembers()
{
    GridModel *m = CTV_GRP_ADDR_DATA->gridModel();
    m->beginUpdate();
    m->clearRecords();
    const StagedGroup *g = FGroups.find(FSGRP_SELECT_GRP_NO);
    const QStringList keys = g ? g->members() : QStringList();
    for (const QString &key : keys) {
        // A key has three parts separated by commas: "A,B,12" gives the regions A and B and the
        // address number 12. value() returns an empty text for a missing part, so a short key does
        // not read past the list.
        const QStringList part = key.split(QLatin1Char(','));
        QString a1, a2;
        const TADDR_INFO *e = func_FindAddrEntry(part.value(0), part.value(1), part.value(2), &a1, &a2);
        // A place the tree does not hold stays in the group, unseen.
        if (!e)
            continue;
        const int r = m->appendRecord();
        m->setValue(r, kChk, kNo);
        m->setValue(r, QStringLiteral("ADDR_TEXT"), func_AddrDisplayText(e->WORD_ADDR, e->ADDR_10, e->ADDR_4, e->ADDR_6, a1, a2));
        m->setValue(r, QStringLiteral("ADDR_NO"), part.value(2));
        m->setValue(r, QStringLiteral("WORD"), e->WORD_ADDR);
        setPlaceCells(m, r, *e, a1, a2);
        // Fifteen significant digits, cut to 20 characters: 127.0276123456789 becomes
        // "127.027612345679", which is 16 characters and is not cut.
        m->setValue(r, QStringLiteral("LNG_X"), QString::number(e->LNG_X, 'g', 15).left(20));
        m->setValue(r, QStringLiteral("LAT_Y"), QString::number(e->LAT_Y, 'g', 15).left(20));
        // Kept exactly as it came from FGroups, because removeMember and setMemberOrder receive
        // this text back.
        m->setValue(r, kKey, key);
    }
    m->endUpdate();
}

// ---- group edits ------------------------------------------------------------------------------

void TFRM_STOREINFO::proc_Grp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM)
{
    // The single entry for group edits. Status "1" adds, "2" renames, "3" deletes and "4" takes a
    // deletion back. The caption starts as delete and is turned to undo only in the branch that
    // marks a stored group as deleted.
    btnGrpDeleteOrCancel->setText(kDelete);
    if (sGrpStatus == QLatin1String("1")) {
        FGroups.add(sGrpNM);
    } else if (sGrpStatus == QLatin1String("2")) {
        // The label names the selected group, so renaming a different one leaves it alone.
        if (FGroups.rename(sGrpNo, sGrpNM) && sGrpNo == FSGRP_SELECT_GRP_NO)
            CLB_GRP_SELECT_GRPNM->setText(sGrpNM);
    } else if (sGrpStatus == QLatin1String("3")) {
        const StagedGroup *g = FGroups.find(sGrpNo);
        if (!g)
            return;
        // Read before remove(), because g points into the staged list and may no longer be valid
        // once that list changes.
        const bool wasNew = g->state == QLatin1String("1");
        FGroups.remove(sGrpNo);
        // Deleting a group that was never saved ends its selection and empties the member grid. A
        // saved group stays selected, struck out, so that its deletion can still be undone.
        if (wasNew && sGrpNo == FSGRP_SELECT_GRP_NO) {
            FSGRP_SELECT_GRP_NO.clear();
            CLB_GRP_SELECT_GRPNM->clear();
            CLB_GRP_SELECT_GRPNM->setToolTip(QString());
            showMembers();
        } else if (!wasNew) {
            btnGrpDeleteOrCancel->setText(kUndoDelete);
        }
    } else if (sGrpStatus == QLatin1String("4")) {
        FGroups.undoRemove(sGrpNo);
    }
    showGroups();
}

// Tests the store whose groups are shown, not the one in the combo, since the new group will be
// staged among the shown ones. Number and name go to the window empty because the group does not
// exist yet.
void TFRM_STOREINFO::cxButton20Click()
{
    if (FSAREAGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return;
    }
    // The window is made on first use and then kept; the rename button shares the same one.
    if (!FRM_GRP_MSG)
        FRM_GRP_MSG = new TFRM_GRP_MSG;
    FRM_GRP_MSG->proc_Open(QStringLiteral("1"), QString(), QString());
}

namespace {
// The group "수정" and the delete button act on: the focused one, else the
// first; -1 (told) without a store or for "기타", -1 without groups.
int actedGroupRecord(const QString &Store, const GridView *Grid)
{
    if (Store.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return -1;
    }
    if (Grid->rowCountShown() == 0)
        return -1;
    const int focused = Grid->focusedRecord();
    // Row 0 is a position on screen, so rowRecord translates it into a record number before the
    // model is read.
    const int r = focused >= 0 ? focused : Grid->rowRecord(0);
    // Number "0" is the fixed "기타" group. It is recognised by its number, so another group that
    // happens to bear that name is not refused.
    if (Grid->gridModel()->value(r, QStringLiteral("GRP_GRP_GRPNO")).toString() == QLatin1String("0")) {
        func_ShowMsg(QStringLiteral("기타 그룹은 수정, 삭제할수 없습니다."), kI);
        return -1;
    }
    return r;
}
} // namespace

void TFRM_STOREINFO::cxButton21Click()
{
    const int r = actedGroupRecord(FSAREAGRP_SELECT_ST_CODE, cxGridProductGrpGrp);
    if (r < 0)
        return;
    const GridModel *m = cxGridProductGrpGrp->gridModel();
    const QString no = m->value(r, QStringLiteral("GRP_GRP_GRPNO")).toString();
    // A deleted group has to be restored first; renaming it would mix two staged changes on one
    // group.
    if (m->value(r, QStringLiteral("GRP_GRP_GRPSTATUS")).toString() == QLatin1String("3")) {
        func_ShowMsg(QStringLiteral("삭제된 그룹은 수정할 수 없습니다.\r\n삭제취소 후 수정하시기 바랍니다."), kI);
        return;
    }
    if (!FRM_GRP_MSG)
        FRM_GRP_MSG = new TFRM_GRP_MSG;
    FRM_GRP_MSG->proc_Open(QStringLiteral("2"), no, m->value(r, QStringLiteral("GRP_GRP_GRPNM")).toString());
}

void TFRM_STOREINFO::btnGrpDeleteOrCancelClick()
{
    const int r = actedGroupRecord(FSAREAGRP_SELECT_ST_CODE, cxGridProductGrpGrp);
    if (r < 0)
        return;
    const QString no = cxGridProductGrpGrp->gridModel()->value(r, QStringLiteral("GRP_GRP_GRPNO")).toString();
    // The wanted action is taken from the caption: delete sends status "3", undo sends "4". No
    // name is needed for either, so an empty one is passed.
    proc_Grp_Change(btnGrpDeleteOrCancel->text() == kDelete ? QStringLiteral("3") : QStringLiteral("4"), no, QString());
}

// Moves the focused group within FGroups, then redraws. When moveGroup reports no move, for which
// a group already at that end is the plain case, nothing is redrawn.
void TFRM_STOREINFO::proc_GrpMove(int Tag)
{
    const int r = cxGridProductGrpGrp->focusedRecord();
    if (r < 0)
        return;
    const QString no = cxGridProductGrpGrp->gridModel()->value(r, QStringLiteral("GRP_GRP_GRPNO")).toString();
    if (!FGroups.moveGroup(no, StagedGroups::Move(Tag)))
        return;
    // The moved group stays the selected one, its members with it.
    if (FSGRP_SELECT_GRP_NO != no) {
        // The number is set before showGroups, which uses it to focus the moved row. The signal of
        // that focus is ignored during the fill, so proc_GrpSelectChange is called afterwards to
        // load label and members.
        FSGRP_SELECT_GRP_NO = no;
        showGroups();
        proc_GrpSelectChange();
        return;
    }
    showGroups();
}

// The grid moves its row first; the whole order is then read back from the screen and staged. If
// the row did not move, FGroups is left untouched.
void TFRM_STOREINFO::proc_GrpAddrMove(int Tag)
{
    if (FSGRP_SELECT_GRP_NO.isEmpty() || !func_GridMoveFocus(CTV_GRP_ADDR_DATA, Tag))
        return;
    QStringList shown;
    const GridModel *m = CTV_GRP_ADDR_DATA->gridModel();
    // Walks the rows as shown and maps each to its record, since the order on screen is what
    // counts. Places that showMembers could not find have no row, so their keys are not in this
    // list.
    for (int row = 0; row < CTV_GRP_ADDR_DATA->rowCountShown(); ++row)
        shown << m->value(CTV_GRP_ADDR_DATA->rowRecord(row), kKey).toString();
    FGroups.setMemberOrder(FSGRP_SELECT_GRP_NO, shown);
    showGroups();
}

// ---- the search and moving its results into groups -------------------------------------------

void TFRM_STOREINFO::CCB_ADDR1PropertiesChange()
{
    proc_SetAddrCombo(1, CCB_ADDR1->currentText(), CCB_ADDR2);
}

// Refills what depends on the region. DongsOnly keeps the keyword categories and the category
// picked among them, as needed when only the kind of dong changes.
void TFRM_STOREINFO::CCB_ADDR2PropertiesChange(bool DongsOnly)
{
    // Both regions are joined by a bar, so province "A" with district "B" is looked up as "A|B".
    const QString key = CCB_ADDR1->currentText() + QLatin1Char('|') + CCB_ADDR2->currentText();
    {
        // Refilling the dongs is no tick by the user: no search.
        const QSignalBlocker quiet(CCB_ADDR3);
        proc_SetAddrCheckCombo(cxComboBox1->currentText() == kAdminDong ? 3 : 2, key, CCB_ADDR3);
    }
    if (!DongsOnly)
        proc_SetAddrCombo(4, key, CCB_ADDR_GRP_NAME);
}

// Collects the choosers into one query and lists the places found, each unticked. It runs from the
// search button and from each change of the dong ticks.
void TFRM_STOREINFO::proc_AddrTreeSearchGrp()
{
    TAddrTreeQuery q;
    q.Addr1 = CCB_ADDR1->currentText();
    q.Addr2 = CCB_ADDR2->currentText();
    q.Text = func_SearchText(CTE_ADDR_WORD_S2);
    q.ByAdminDong = cxComboBox1->currentText() == kAdminDong;
    for (const QString &d : CCB_ADDR3->checkedTexts())
        if (!d.trimmed().isEmpty())
            q.Dongs << d.trimmed();
    // Entry 0 counts as no category, just like an index of -1 in an empty combo; both search
    // without a keyword.
    q.Keyword = CCB_ADDR_GRP_NAME->currentIndex() > 0 ? CCB_ADDR_GRP_NAME->currentText() : QString();
    QString addr1, addr2;
    QList<const TADDR_INFO *> found;
    // When the search reports false, the former results and their ticks stay on screen.
    if (!func_AddrTreeFind(q, addr1, addr2, found))
        return;
    GridModel *m = cxGridADDRGrpAll->gridModel();
    m->beginUpdate();
    m->clearRecords();
    for (const TADDR_INFO *e : found) {
        const int r = m->appendRecord();
        m->setValue(r, kChk, kNo);
        m->setValue(r, QStringLiteral("ADDR_TEXT"),
                    func_AddrDisplayText(e->WORD_ADDR, e->ADDR_10, e->ADDR_4, e->ADDR_6, addr1, addr2));
        m->setValue(r, QStringLiteral("ADDR_NO"), QString::number(e->ADDR_NO));
        // The keyword category goes into this column, while showMembers puts WORD_ADDR there.
        // cxButton13Click reads it to choose the group when none is selected.
        m->setValue(r, QStringLiteral("WORD"), e->KEYWORD_TEXT);
        setPlaceCells(m, r, *e, addr1, addr2);
        m->setValue(r, QStringLiteral("LNG_X"), e->LNG_X);
        m->setValue(r, QStringLiteral("LAT_Y"), e->LAT_Y);
    }
    m->endUpdate();
}

// Stages the ticked results as members. With a group selected they go to that group; with none,
// each goes to the group named after its keyword category, which is created if it is missing.
void TFRM_STOREINFO::cxButton13Click()
{
    GridModel *results = cxGridADDRGrpAll->gridModel();
    GridModel *members = CTV_GRP_ADDR_DATA->gridModel();
    // Fixed before the loop, so that groups created on the way do not become the target of later
    // places.
    const QString focused = FSGRP_SELECT_GRP_NO;
    // A selected group the staged list no longer holds takes nothing.
    if (!focused.isEmpty() && !FGroups.find(focused))
        return;
    bool groupsChanged = false;
    members->beginUpdate();
    for (int r = 0; r < results->recordCount(); ++r) {
        if (results->value(r, kChk).toString() != kYes)
            continue;
        const QString addrNo = results->value(r, QStringLiteral("ADDR_NO")).toString();
        QString target = focused;
        if (target.isEmpty()) {
            // No group chosen: the place goes to the group of its keyword category.
            QString name = results->value(r, QStringLiteral("WORD")).toString();
            if (name.isEmpty())
                name = kOtherGroup;
            const int g = FGroups.indexOfName(name);
            // Example with no group selected and an empty category: the name becomes "기타". If
            // indexOfName finds it, its number is used; if it returns -1, add() creates the group
            // and returns the new number.
            target = g >= 0 ? FGroups.groups().at(g).number : FGroups.add(name);
            groupsChanged = true;
        }
        // The tick is removed even if the place turns out to be a member already, so the row
        // counts as dealt with.
        results->setValue(r, kChk, kNo);
        // Looked up after a possible add(), so the pointer refers to the list as it is now and the
        // new group is found.
        const StagedGroup *group = FGroups.find(target);
        bool already = false;
        // Duplicates are recognised by the address number alone, not by the whole key. Ticking
        // place 12 again for a group that holds 12 adds nothing.
        for (const QString &k : group->members())
            already = already || StagedGroups::memberNo(k) == addrNo;
        if (already)
            continue;
        const QString key = func_KeywordMemberKey(results->value(r, QStringLiteral("ADDR_1")).toString(),
                                                  results->value(r, QStringLiteral("ADDR_2")).toString(), addrNo);
        FGroups.addMember(target, key);
        groupsChanged = true;
        // The grid shows the selected group, so a place staged elsewhere gets no row. With no
        // group selected, focused is empty and no target equals it.
        if (target != focused)
            continue;
        const int row = members->appendRecord();
        members->setValue(row, kChk, kNo);
        // Starts at 1 to skip the tick column, which was just set to "N". Columns are matched by
        // name, so both grids must keep the shared names.
        for (int c = 1; c < results->columnCount(); ++c)
            members->setValue(row, results->columnName(c), results->value(r, c));
        members->setValue(row, kKey, key);
    }
    members->endUpdate();
    // Rows lost their ticks through code, not through an edit by the user, so the tick-all box is
    // brought into line here.
    followTicks(CCK_GRP_ALL_ADDR, results, cxGridADDRGrpAll->columnIndex(kChk));
    if (groupsChanged)
        showGroups();
}

void TFRM_STOREINFO::cxButton14Click()
{
    if (FSGRP_SELECT_GRP_NO.isEmpty())
        return;
    GridModel *m = CTV_GRP_ADDR_DATA->gridModel();
    m->beginUpdate();
    // Goes from the last record to the first, because deleting shifts the later ones down. Going
    // upwards with records 1 and 2 ticked, deleting 1 would move 2 into its place and the loop
    // would pass over it.
    for (int r = m->recordCount() - 1; r >= 0; --r) {
        if (m->value(r, kChk).toString() != kYes)
            continue;
        // The key has to be read before deleteRecord, after which r refers to another record or to
        // none.
        FGroups.removeMember(FSGRP_SELECT_GRP_NO, m->value(r, kKey).toString());
        m->deleteRecord(r);
    }
    m->endUpdate();
    showGroups();
}

// ---- saving -------------------------------------------------------------------------------------

void TFRM_STOREINFO::btnAreaGrpInfoSaveClick()
{
    // Both codes are needed: the combo value for the reload at the end, the shown store's code for
    // the requests.
    if (CCB_ADDR_GRP_ST->value().isEmpty() || FSAREAGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return;
    }
    if (FRM_MAIN && !FRM_MAIN->func_CheckAccepWindow())
        return;
    {
        const ButtonBusy busy(btnAreaGrpInfoSave);
        // The groups go first, because the member rows carry the group number, and a new group
        // gets its stored number only from the reply to its own request.
        func_SaveKeywordGroups();
        func_SaveKeywordGroupData();
    }
    // The stored groups are fetched again before the store is shown anew, since proc_Grp_List
    // builds the list from gStList.
    proc_Word_Addr_Grp_Load(true);
    // Takes the same path as a change of store. Changes that are still staged after a partly
    // failed save therefore raise the discard question, and answering no keeps them for another
    // try.
    CCB_ADDR_GRP_STPropertiesChange();
}

// Sends the staged group changes. Names left without a reply by an earlier save are first matched
// with the stored groups, so that a group the server did take is not treated as new again.
void TFRM_STOREINFO::func_SaveKeywordGroups()
{
    const QString store = FSAREAGRP_SELECT_ST_CODE;
    // The store's groups were read back after the save that lost them.
    if (!FSAREAGRP_UNKNOWN_NAMES.isEmpty()) {
        const qsizetype si = gslStCode.indexOf(store);
        // A copy is walked, because adoptNumber changes the staged list during the loop.
        const QList<StagedGroup> groups = FGroups.groups();
        for (const StagedGroup &g : groups) {
            // Only a new group whose earlier save got no reply is matched by name. Any other group
            // of the same name keeps its number.
            if (!g.isNew() || !FSAREAGRP_UNKNOWN_NAMES.contains(g.name.trimmed()) || si < 0 || si >= gStList.size())
                continue;
            // Both names are trimmed, so a staged "A " finds a stored "A". Stored groups with
            // status "0" are passed over, and the first match ends the search.
            for (const TST_MSG_GRP &stored : gStList.at(si).ST_MSG_ADDR)
                if (stored.GRP_TEXT.trimmed() == g.name.trimmed() && stored.DATA_STATUS != "0") {
                    FGroups.adoptNumber(g.number, stored.GRP_NO.str());
                    break;
                }
        }
        // Emptied before sending, so that afterwards it holds just the names lost in this round;
        // func_SaveKeywordGroupData reads it next.
        FSAREAGRP_UNKNOWN_NAMES.clear();
    }
    QStringList lost;
    // FGroups decides what is sent and calls this once per request. The reply is reduced to three
    // outcomes: no reply, refused, or saved with the value the server returned.
    FGroups.saveHeaders([&](const StagedGroups::HeaderSend &h) {
        const QString val = func_JoinVal({store, gUserInfo.ID, h.name, h.sentNumber, h.sentState, QString::number(h.position)});
        const TReplyPages pages =
            func_SendRecvReplies(gTcpClient, kHeaderReq, QStringLiteral("ADM1"), val, QStringLiteral("3000"), 30000);
        if (pages.isEmpty()) {
            // The paged sender does not tell a request that never went out
            // from a lost reply: the server may hold the group either way.
            proc_WriteLog(kHeaderReq + QStringLiteral(" ERR[NO RESULT]"));
            lost << h.name;
            return StagedGroups::HeaderReply{StagedGroups::HeaderOutcome::NoReply, {}};
        }
        // One group is sent per request, and the outcome is taken from the first page of the
        // reply.
        const TServerReply &r = pages.first();
        if (!r.isSuccess()) {
            proc_WriteLog(kHeaderReq + QStringLiteral(" is Fail ") + r.outCode() + QLatin1Char(':') + r.outMsg());
            return StagedGroups::HeaderReply{StagedGroups::HeaderOutcome::Refused, {}};
        }
        return StagedGroups::HeaderReply{StagedGroups::HeaderOutcome::Saved, r.outVal()};
    });
    // Called in every round, also with false, so a later round without losses takes the mark off
    // the button again.
    proc_MarkUnsaved(btnAreaGrpInfoSave, !lost.isEmpty());
    if (!lost.isEmpty()) {
        // Stored trimmed, because the later lookups compare with trimmed names.
        for (const QString &name : std::as_const(lost))
            FSAREAGRP_UNKNOWN_NAMES << name.trimmed();
        proc_TellSaveUnknown(QStringLiteral("명칭그룹 저장"), lost.join(QStringLiteral(", ")));
    }
}

// Sends the members of the groups after the headers, again under the code of the store shown. The
// first callback sends one group's rows; the second reports a group whose members are left out
// because its own save failed.
void TFRM_STOREINFO::func_SaveKeywordGroupData()
{
    const QString store = FSAREAGRP_SELECT_ST_CODE;
    QStringList lost;
    FGroups.saveMembers(
        [&](const StagedGroups::MemberSend &g) {
            QStringList fields;
            // The rows are laid end to end with six fields each, so two members give 12 fields.
            // The 6 passed to func_SaveGroupRows must change together with this list.
            for (const StagedGroups::MemberRow &row : g.rows)
                fields << store << gUserInfo.ID << g.number << row.firstMark << row.memberNo
                       << QString::number(row.position);
            // lost is handed on to collect the names of groups whose rows got no clear answer;
            // they are reported together once the loop is done.
            return func_SaveGroupRows(kMembersReq, fields, int(g.rows.size()), 6, g.name, lost);
        },
        [this](const StagedGroup &g) {
            // A group whose save is unknown was told so already.
            if (FSAREAGRP_UNKNOWN_NAMES.contains(g.name.trimmed()))
                return;
            func_ShowMsg(g.name + QStringLiteral("그룹이 입력에 실패하여 해당 그룹데이터는 입력되지 않습니다.")
                             + QStringLiteral("\r\n") + QStringLiteral("다시 시도하여 주시기 바랍니다."),
                         kI);
        });
    proc_TellGroupsUnknown(btnAreaGrpInfoSave, QStringLiteral("명칭그룹 데이터 저장"), lost);
}
