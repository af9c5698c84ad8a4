/*
 * Runs the tab that lists a store's deduction groups above the fee rules of the selected group,
 * and supplies rule parsing, loading and grid set-up as free functions. Choosing a branch yields a
 * store code, which loads the groups; the focused group's number then loads its rules. These codes
 * stay in members that the add and modify buttons hand to two popups. Both loaders list rows for
 * Mode 0, while another Mode names one record and fills an info array for editing. proc_Init has
 * to run after construction to fill the branch combo.
 */
#include "staff/PEOPLE_RULEU.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "foundation/Money.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_WKGRPU.h"
#include "staff/PPL_WKGRP_RULEU.h"
#include "widgets/AccessName.h"
#include "widgets/ButtonBusy.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "widgets/WidgetFillers.h"

namespace {

const QString kI = QStringLiteral("I");
const QString kGrpReq = QStringLiteral("CS07_28_V01");
const QString kRuleReq = QStringLiteral("CS07_30_V01");
const QString kNoStore = QStringLiteral("선택된 가맹점이 없습니다.");
const QString kNoGroup = QStringLiteral("선택된 차감그룹이 없습니다.");

// The first row of a detail load into Info (C_0.. in order); Info stays
// empty when no row came.
template <std::size_t N>
void readFirstRow(const QString &ReqNum, const TReplyPages &Pages, std::array<QString, N> &Info)
{
    // Info is not cleared here. The callers empty it before the request, so an empty first field
    // afterwards means that no row arrived.
    func_ReadListPages(ReqNum, Pages, {}, [&Info](const TServerReply &reply) {
        const QJsonArray rows = reply.rows();
        if (rows.isEmpty())
            return;
        // N comes from the array's type, so the size of the array decides how many reply fields
        // are copied.
        for (std::size_t j = 0; j < N; ++j)
            Info[j] = func_RowCol(rows.first(), int(j));
    });
}

QPushButton *newButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A list's bar: the captioned combo and its search button at the left, the
// add and modify buttons at the right.
void addListBar(QVBoxLayout *Into, QLabel *Caption, ImageCombo *Combo, QPushButton *Search, QPushButton *Add,
                QPushButton *Mod)
{
    // The widgets already have their pane as parent; the bar just arranges them from left to right
    // in the order of the calls.
    auto *bar = new QHBoxLayout;
    Into->addLayout(bar);
    proc_SetCaptionLabel(Caption, Combo);
    bar->addWidget(Caption);
    bar->addWidget(Combo);
    bar->addWidget(Search);
    bar->addStretch();
    bar->addWidget(Add);
    bar->addWidget(Mod);
}

} // namespace

// Codes and captions for field 1 of a rule row. The rule grid and the filter combo both take this
// list, and the filter passes the caption, so the two must keep using the same source.
TCodeItems func_WkGrpDvryTypeItems()
{
    return {{"1", "내가게"}, {"2", "타가게"}, {"3", "세무처리"}};
}

// Code 1 is a fixed amount and code 2 a percentage; func_WkGrpRule tests the same codes to choose
// the unit.
TCodeItems func_WkGrpChargeTypeItems()
{
    return {{"1", "정액"}, {"2", "정률"}};
}

// The position in gWkGrpType is the code, and position 0 is not offered. Blank entries are skipped
// without renumbering: with names at 1 and 3 and a blank at 2, the codes are 1 and 3.
TCodeItems func_WkGrpTypeItems()
{
    TCodeItems items;
    for (std::size_t i = 1; i < gWkGrpType.size(); ++i)
        if (!gWkGrpType[i].isEmpty())
            items.append({QString::number(i), gWkGrpType[i]});
    return items;
}

// Selects the first entry after filling. Its code need not be 1, because blank names are left out.
void proc_GetComboWkGrpType(ImageCombo *Combo)
{
    Combo->setItems(func_WkGrpTypeItems());
    Combo->setCurrentIndex(0);
}

// Turns a reply row into the texts of one rule. A row carries two ranges, fields 2 and 3 for
// completed counts and fields 4 and 5 for the delivery fee; group kind 3 takes the second pair,
// other kinds the first.
TWkGrpRule func_WkGrpRule(const QJsonValue &Row, const QString &GrpKind)
{
    const auto c = [&Row](int n) { return func_RowCol(Row, n); };
    const bool fee = GrpKind == QLatin1String("3");
    TWkGrpRule rule;
    rule.No = c(0);
    rule.DvryType = c(1);
    rule.RangeS = fee ? c(4) : c(2);
    rule.RangeE = fee ? c(5) : c(3);
    rule.ChargeType = c(6);
    // The unit becomes part of the text: a charge of 10 reads 10원 for type 1 and 10% for type 2.
    // Another type leaves Charge empty.
    if (rule.ChargeType == QLatin1String("1"))
        rule.Charge = c(7) + QStringLiteral("원");
    else if (rule.ChargeType == QLatin1String("2"))
        rule.Charge = c(7) + QStringLiteral("%");
    rule.ModDate = c(8);
    rule.ModUser = c(9);
    rule.Extra = c(10);
    return rule;
}

// Has to test the kind as func_WkGrpRule does, or the heading would name one range while the rows
// show the other. An empty kind gives the count caption, with which the grid starts.
QString func_WkGrpRangeCaption(const QString &GrpKind)
{
    return GrpKind == QLatin1String("3") ? QStringLiteral("배달대행료") : QStringLiteral("완료건수");
}

// The sheet passes 0 as Mode for the list of the store's groups, or a group number for the row of
// that group.
TReplyPages func_WkGrpPages(const QString &StCode, const QString &Mode)
{
    return func_LoadListPages(kGrpReq, func_JoinVal({StCode, Mode}));
}

// Follows the same scheme one level down: Mode is 0 for the rules of the group or a rule number
// for a single rule.
TReplyPages func_WkGrpRulePages(const QString &GrpNo, const QString &Mode)
{
    return func_LoadListPages(kRuleReq, func_JoinVal({GrpNo, Mode}));
}

// Sets up the rule columns and bands and returns the id of the range band. The caller has to keep
// that id, because proc_FillWkGrpRules needs it to change the caption with the kind of group.
int proc_BuildWkGrpRuleGrid(GridView *Grid, TWkGrpRuleGridKind Kind)
{
    // The rider-assignment popup captions its columns its own way and shows the
    // fee kind and the rule number, which the tab keeps hidden.
    const bool assign = Kind == TWkGrpRuleGridKind::AssignPopup;
    const QString from = assign ? QStringLiteral("완료건수 이상") : QStringLiteral("이상");
    const QString to = assign ? QStringLiteral("완료건수이하") : QStringLiteral("이하");
    const QString modDate = assign ? QStringLiteral("수정자") : QStringLiteral("수정일시");
    const QString modUser = assign ? QStringLiteral("기타") : QStringLiteral("수정자");
    const QString ruleNo = assign ? QStringLiteral("룰No") : QStringLiteral("기타");
    GridModel *m = Grid->gridModel();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setDataRowHeight(30);
    Grid->setBandHeaderHeight(30);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m->setColumnItems(Grid->addColumn("PWG_RULE_TYPE", "배달대행구분"), func_WkGrpDvryTypeItems());
    Grid->addColumn(QStringLiteral("PWG_RULE_S"), from);
    Grid->addColumn(QStringLiteral("PWG_RULE_E"), to);
    Grid->addColumn("PWG_RULE_CHARGE", "수수료");
    m->setColumnItems(Grid->addColumn("PWG_RULE_CHARGE_TYPE", "수수료구분"), func_WkGrpChargeTypeItems());
    Grid->addColumn(QStringLiteral("PWG_RULE_MOD_DATE"), modDate);
    Grid->addColumn(QStringLiteral("PWG_RULE_MOD_USER"), modUser);
    Grid->addColumn(QStringLiteral("PWG_RULE_NO"), ruleNo);
    Grid->setColumnBand("PWG_RULE_TYPE", Grid->addBand(QStringLiteral("배달대행구분")));
    // Created before its two sub-bands, which need its id as their parent. The caption is
    // provisional until rules are filled in.
    const int range = Grid->addBand(func_WkGrpRangeCaption(QString()));
    Grid->setColumnBand("PWG_RULE_S", Grid->addBand(from, range));
    Grid->setColumnBand("PWG_RULE_E", Grid->addBand(to, range));
    Grid->setColumnBand("PWG_RULE_CHARGE", Grid->addBand(QStringLiteral("수수료")));
    const int chargeType = Grid->addBand(QStringLiteral("수수료구분"));
    Grid->setColumnBand("PWG_RULE_CHARGE_TYPE", chargeType);
    Grid->setBandVisible(chargeType, assign);
    Grid->setColumnBand("PWG_RULE_MOD_DATE", Grid->addBand(modDate));
    Grid->setColumnBand("PWG_RULE_MOD_USER", Grid->addBand(modUser));
    const int extra = Grid->addBand(ruleNo);
    Grid->setColumnBand("PWG_RULE_NO", extra);
    // Hiding the band leaves the column in the model, and btnPeopleWkGrpRuleModClick reads the
    // rule number from it.
    Grid->setBandVisible(extra, assign);
    // Only the band captions head the grid.
    Grid->horizontalHeader()->setVisible(false);
    return range;
}

// Replaces the rules in the grid with those of the given pages. GrpKind must be the type of the
// group the pages belong to, since it chooses both the heading and the range fields. The old rows
// go first, so pages without rows leave the grid empty.
void proc_FillWkGrpRules(GridView *Grid, int RangeBand, const TReplyPages &Pages, const QString &GrpKind)
{
    Grid->setBandCaption(RangeBand, func_WkGrpRangeCaption(GrpKind));
    GridModel *m = Grid->gridModel();
    m->beginUpdate();
    m->clearRecords();
    // The empty argument takes the place of a clearing callback; the rows were already cleared
    // above.
    func_ReadListPages(kRuleReq, Pages, {}, [&](const TServerReply &reply) {
        for (const auto &row : reply.rows()) {
            const TWkGrpRule rule = func_WkGrpRule(row, GrpKind);
            const int r = m->appendRecord();
            m->setValue(r, "PWG_RULE_TYPE", rule.DvryType);
            m->setValue(r, "PWG_RULE_S", rule.RangeS);
            m->setValue(r, "PWG_RULE_E", rule.RangeE);
            m->setValue(r, "PWG_RULE_CHARGE", rule.Charge);
            m->setValue(r, "PWG_RULE_CHARGE_TYPE", rule.ChargeType);
            m->setValue(r, "PWG_RULE_MOD_DATE", rule.ModDate);
            m->setValue(r, "PWG_RULE_MOD_USER", rule.ModUser);
            m->setValue(r, "PWG_RULE_NO", rule.No);
        }
    });
    m->endUpdate();
}

// Puts the group list above the rule list in a vertical splitter and connects the signals. No
// request is made here, and the branch combo stays empty until proc_Init.
TPeopleWkGrpSheet::TPeopleWkGrpSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PeopleWkGrpSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    outer->addWidget(splitter);

    auto *Panel2 = new QWidget(splitter);
    auto *upper = new QVBoxLayout(Panel2);
    cbPeopleWkGrpBR = new ImageCombo(Panel2);
    btnPeopleWkGrpSearch = newButton(QStringLiteral("검색"), "btnPeopleWkGrpSearch", Panel2);
    btnPeopleWkGrpAdd = newButton(QStringLiteral("차감그룹 등록"), "btnPeopleWkGrpAdd", Panel2);
    btnPeopleWkGrpMod = newButton(QStringLiteral("차감그룹 수정"), "btnPeopleWkGrpMod", Panel2);
    proc_SetAccessName(btnPeopleWkGrpSearch, QStringLiteral("차감그룹 검색"));
    addListBar(upper, new QLabel(QStringLiteral("총판"), Panel2), cbPeopleWkGrpBR, btnPeopleWkGrpSearch,
               btnPeopleWkGrpAdd, btnPeopleWkGrpMod);

    cxGridPeopleWkGrp = new GridView(Panel2);
    proc_SetAccessName(cxGridPeopleWkGrp, QStringLiteral("차감그룹 목록"));
    upper->addWidget(cxGridPeopleWkGrp);
    cxGridPeopleWkGrp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridPeopleWkGrp->setDataRowHeight(30);
    cxGridPeopleWkGrp->setHeaderHeight(30);
    cxGridPeopleWkGrp->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridModel *g = cxGridPeopleWkGrp->gridModel();
    cxGridPeopleWkGrp->addColumn("PWG_GRP_NM", "차감그룹명");
    g->setColumnItems(cxGridPeopleWkGrp->addColumn("PWG_GRP_WK_TYPE", "설정구분"), func_WkGrpTypeItems());
    g->setColumnItems(cxGridPeopleWkGrp->addColumn("PWG_GRP_STATUS", "설정상태"), func_PeopleStatusItems());
    // The loader stores this field as an integer, so that the number format can apply: 1234 shows
    // as 1,234.
    g->setColumnFormat(cxGridPeopleWkGrp->addColumn("PWG_GRP_APPLY_CNT", "적용수"), QStringLiteral(",0.;-,0."));
    cxGridPeopleWkGrp->addColumn("PWG_GRP_MOD_DATE", "수정일자");
    cxGridPeopleWkGrp->addColumn("PWG_GRP_MOD_USER", "수정자");
    cxGridPeopleWkGrp->addColumn("PWG_GRP_NO", "그룹No");
    // The group number is the key for loading the rules and for changing the group, so the column
    // must exist even though it is hidden.
    cxGridPeopleWkGrp->setColumnVisible("PWG_GRP_NO", false);

    auto *Panel1 = new QWidget(splitter);
    auto *lower = new QVBoxLayout(Panel1);
    cbPeopleWkGrpDvryType = new ImageCombo(Panel1);
    // The added first entry means no filter. proc_WkGrpRule_Filter recognises it by index 0, not
    // by its code, so it has to stay first.
    cbPeopleWkGrpDvryType->setItems(TCodeItems{{"-1", "전체"}} + func_WkGrpDvryTypeItems());
    cbPeopleWkGrpDvryType->setCurrentIndex(0);
    btnPeopleWkGrpRuleSearch = newButton(QStringLiteral("검색"), "btnPeopleWkGrpRuleSearch", Panel1);
    btnPeopleWkGrpRuleAdd = newButton(QStringLiteral("세부설정 등록"), "btnPeopleWkGrpRuleAdd", Panel1);
    btnPeopleWkGrpRuleMod = newButton(QStringLiteral("세부설정 수정"), "btnPeopleWkGrpRuleMod", Panel1);
    proc_SetAccessName(btnPeopleWkGrpRuleSearch, QStringLiteral("세부설정 검색"));
    addListBar(lower, new QLabel(QStringLiteral("배달대행구분"), Panel1), cbPeopleWkGrpDvryType,
               btnPeopleWkGrpRuleSearch, btnPeopleWkGrpRuleAdd, btnPeopleWkGrpRuleMod);
    cxGridPeopleWkGrpRule = new GridView(Panel1);
    proc_SetAccessName(cxGridPeopleWkGrpRule, QStringLiteral("세부설정 목록"));
    lower->addWidget(cxGridPeopleWkGrpRule);
    RangeBand = proc_BuildWkGrpRuleGrid(cxGridPeopleWkGrpRule);

    connect(cbPeopleWkGrpBR, &ImageCombo::valueChanged, this, [this] { cbPeopleWkGrpBRPropertiesChange(); });
    connect(btnPeopleWkGrpSearch, &QPushButton::clicked, this, [this] { btnPeopleWkGrpSearchClick(); });
    connect(btnPeopleWkGrpAdd, &QPushButton::clicked, this, [this] { btnPeopleWkGrpAddClick(); });
    connect(btnPeopleWkGrpMod, &QPushButton::clicked, this, [this] { btnPeopleWkGrpModClick(); });
    // A click, or Enter on the row, lists the group's rules (again for the same row).
    connect(cxGridPeopleWkGrp, &QAbstractItemView::clicked, this, [this] { proc_WkGrpSelect(); });
    connect(cxGridPeopleWkGrp, &QAbstractItemView::activated, this, [this] { proc_WkGrpSelect(); });
    // In Qt a double click is preceded by a plain click, so proc_WkGrpSelect has run for the row
    // before the editor opens.
    connect(cxGridPeopleWkGrp, &QAbstractItemView::doubleClicked, this, [this] { btnPeopleWkGrpModClick(); });
    connect(cbPeopleWkGrpDvryType, QOverload<int>::of(&QComboBox::activated), this,
            [this] { proc_WkGrpRule_Filter(); });
    connect(btnPeopleWkGrpRuleSearch, &QPushButton::clicked, this, [this] { btnPeopleWkGrpRuleSearchClick(); });
    connect(btnPeopleWkGrpRuleAdd, &QPushButton::clicked, this, [this] { btnPeopleWkGrpRuleAddClick(); });
    connect(btnPeopleWkGrpRuleMod, &QPushButton::clicked, this, [this] { btnPeopleWkGrpRuleModClick(); });
    connect(cxGridPeopleWkGrpRule, &QAbstractItemView::doubleClicked, this, [this] { btnPeopleWkGrpRuleModClick(); });
}

// The click handlers create the popups without passing a parent, so they are released here
// together with the sheet.
TPeopleWkGrpSheet::~TPeopleWkGrpSheet()
{
    proc_FreePopup(FRM_PPL_WKGRP);
    proc_FreePopup(FRM_PPL_WKGRP_RULE);
}

// Fills the branch combo and sets the store code without loading a list. Tag stays 1 until the
// explicit call has returned, so neither a signal from the filling nor the call itself sends a
// request. The explicit call is needed for a filling that raises no change signal.
void TPeopleWkGrpSheet::proc_Init()
{
    cbPeopleWkGrpBR->Tag = 1;
    proc_SetBranchCombo(cbPeopleWkGrpBR, QString(), false);
    cbPeopleWkGrpBRPropertiesChange();
    cbPeopleWkGrpBR->Tag = 0;
}

// Moves the sheet to another branch. The selected group belonged to the previous store, so its
// number and type are dropped first; with Tag 1 the method stops after that.
void TPeopleWkGrpSheet::cbPeopleWkGrpBRPropertiesChange()
{
    FPPL_WKGRP_SELECT_BR_CODE = cbPeopleWkGrpBR->value();
    FPPL_WKGRP_SELECT_ST_CODE = func_BranchMasterStore(FPPL_WKGRP_SELECT_BR_CODE);
    FPPL_WKGRP_SELECT_WK_GRP_NO.clear();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE.clear();
    if (cbPeopleWkGrpBR->Tag == 1)
        return;
    proc_Load_WkGrpList(QStringLiteral("0"));
    // Stands after the list load, so the previous store's rules also disappear when that load
    // returned early without pages.
    cxGridPeopleWkGrpRule->gridModel()->clearRecords();
}

// Mode 0 refills the group grid and selects a row, which loads its rules. A group number as Mode
// puts that group's row into FPPL_WKGRP_INFO and leaves the grid and the selection alone. The
// array is emptied before the request, so a failed load cannot leave another group's values in it.
void TPeopleWkGrpSheet::proc_Load_WkGrpList(const QString &Mode)
{
    FPPL_WKGRP_INFO.fill(QString());
    const TReplyPages pages = func_WkGrpPages(FPPL_WKGRP_SELECT_ST_CODE, Mode);
    if (pages.isEmpty())
        return;
    holdControlOff(btnPeopleWkGrpSearch);
    if (Mode != QLatin1String("0")) {
        readFirstRow(kGrpReq, pages, FPPL_WKGRP_INFO);
        // This path returns early and needs its own release, or the search button would stay held.
        releaseControlOff(btnPeopleWkGrpSearch);
        return;
    }
    // The group selected so far may be missing from the new list, so the selection is made again
    // from the grid below.
    FPPL_WKGRP_SELECT_WK_GRP_NO.clear();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE.clear();
    GridModel *m = cxGridPeopleWkGrp->gridModel();
    m->beginUpdate();
    m->clearRecords();
    func_ReadListPages(kGrpReq, pages, {}, [m](const TServerReply &reply) {
        for (const auto &row : reply.rows()) {
            const int r = m->appendRecord();
            // A group row holds the number in field 0, then name, change date, changed by, status,
            // type and applied count in fields 1 to 6. btnPeopleWkGrpModClick relies on the same
            // positions in FPPL_WKGRP_INFO.
            m->setValue(r, "PWG_GRP_NM", func_RowCol(row, 1));
            m->setValue(r, "PWG_GRP_WK_TYPE", func_RowCol(row, 5));
            m->setValue(r, "PWG_GRP_STATUS", func_RowCol(row, 4));
            m->setValue(r, "PWG_GRP_APPLY_CNT", QVariant::fromValue<qint64>(func_MoneyOr0(func_RowCol(row, 6))));
            m->setValue(r, "PWG_GRP_MOD_DATE", func_RowCol(row, 2));
            m->setValue(r, "PWG_GRP_MOD_USER", func_RowCol(row, 3));
            m->setValue(r, "PWG_GRP_NO", func_RowCol(row, 0));
        }
    });
    m->endUpdate();
    // Gives proc_WkGrpSelect a row to work on when none is focused. With an empty list it finds no
    // row and leaves the rule grid cleared.
    if (m->recordCount() > 0 && cxGridPeopleWkGrp->focusedRecord() < 0)
        cxGridPeopleWkGrp->setFocusedRow(0);
    proc_WkGrpSelect();
    releaseControlOff(btnPeopleWkGrpSearch);
}

// Takes over the focused group and lists its rules. The number and the rule rows are cleared
// first, so that without a focused row the rule buttons answer with their message instead of
// acting on the group before.
void TPeopleWkGrpSheet::proc_WkGrpSelect()
{
    FPPL_WKGRP_SELECT_WK_GRP_NO.clear();
    cxGridPeopleWkGrpRule->gridModel()->clearRecords();
    const int record = cxGridPeopleWkGrp->focusedRecord();
    if (record < 0)
        return;
    const GridModel *m = cxGridPeopleWkGrp->gridModel();
    FPPL_WKGRP_SELECT_WK_GRP_NO = m->value(record, "PWG_GRP_NO").toString();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE = m->value(record, "PWG_GRP_WK_TYPE").toString();
    if (!FPPL_WKGRP_SELECT_WK_GRP_NO.isEmpty())
        proc_Load_WkGrpRule(QStringLiteral("0"), FPPL_WKGRP_SELECT_WK_GRP_TYPE);
}

// Works on the group in FPPL_WKGRP_SELECT_WK_GRP_NO, which must be set beforehand. Mode 0 refills
// the grid, with Kind choosing the range fields; a rule number fills FPPL_WKGRP_RULE_INFO instead.
// That array is emptied before the request, so the caller can recognise a failed load by its empty
// first field.
void TPeopleWkGrpSheet::proc_Load_WkGrpRule(const QString &Mode, const QString &Kind)
{
    FPPL_WKGRP_RULE_INFO.fill(QString());
    const TReplyPages pages = func_WkGrpRulePages(FPPL_WKGRP_SELECT_WK_GRP_NO, Mode);
    if (pages.isEmpty())
        return;
    holdControlOff(btnPeopleWkGrpRuleSearch);
    if (Mode == QLatin1String("0"))
        proc_FillWkGrpRules(cxGridPeopleWkGrpRule, RangeBand, pages, Kind);
    else
        readFirstRow(kRuleReq, pages, FPPL_WKGRP_RULE_INFO);
    proc_WkGrpRule_Filter();
    releaseControlOff(btnPeopleWkGrpRuleSearch);
}

// Narrows the loaded rules without a request. The criterion carries the caption of the chosen
// type, such as 내가게, not its code 1. For the first entry an empty list is set, which replaces an
// earlier condition.
void TPeopleWkGrpSheet::proc_WkGrpRule_Filter()
{
    if (cxGridPeopleWkGrpRule->recordCount() == 0)
        return;
    GridCriteriaList root;
    if (cbPeopleWkGrpDvryType->currentIndex() > 0)
        root.add(cxGridPeopleWkGrpRule->columnIndex("PWG_RULE_TYPE"), GridCriterion::Op::Equals,
                 cbPeopleWkGrpDvryType->description());
    cxGridPeopleWkGrpRule->setCriteria(root);
}

// Opens the popup for a new group, which the cleared group number marks as new. The type can be
// chosen and the status is locked; for a change it is the other way round.
void TPeopleWkGrpSheet::btnPeopleWkGrpAddClick()
{
    if (FPPL_WKGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return;
    }
    if (!FRM_PPL_WKGRP)
        FRM_PPL_WKGRP = new TFRM_PPL_WKGRP;
    FRM_PPL_WKGRP->FPPL_WKGRP_ST_CODE = FPPL_WKGRP_SELECT_ST_CODE;
    FRM_PPL_WKGRP->FPPL_WKGRP_WK_GRP_NO.clear();
    FRM_PPL_WKGRP->proc_init();
    FRM_PPL_WKGRP->cbWkGrpType->setEnabled(true);
    FRM_PPL_WKGRP->cbWkGrpStatus->setEnabled(false);
    FRM_PPL_WKGRP->proc_Show();
}

// Opens the popup with the stored values of the focused group. They are requested again by number,
// so the name, status and type do not depend on how old the list is.
void TPeopleWkGrpSheet::btnPeopleWkGrpModClick()
{
    if (FPPL_WKGRP_SELECT_ST_CODE.isEmpty()) {
        func_ShowMsg(kNoStore, kI);
        return;
    }
    const int record = cxGridPeopleWkGrp->focusedRecord();
    if (record < 0)
        return;
    const GridModel *m = cxGridPeopleWkGrp->gridModel();
    FPPL_WKGRP_SELECT_WK_GRP_NO = m->value(record, "PWG_GRP_NO").toString();
    FPPL_WKGRP_SELECT_WK_GRP_TYPE = m->value(record, "PWG_GRP_WK_TYPE").toString();
    if (!FRM_PPL_WKGRP)
        FRM_PPL_WKGRP = new TFRM_PPL_WKGRP;
    FRM_PPL_WKGRP->FPPL_WKGRP_ST_CODE = FPPL_WKGRP_SELECT_ST_CODE;
    FRM_PPL_WKGRP->FPPL_WKGRP_WK_GRP_NO = FPPL_WKGRP_SELECT_WK_GRP_NO;
    // A number as Mode takes the single-row path, so the grid is not rebuilt and the focused row
    // stays while FPPL_WKGRP_INFO is filled for the lines below.
    proc_Load_WkGrpList(FPPL_WKGRP_SELECT_WK_GRP_NO);
    FRM_PPL_WKGRP->edtWkGrpName->setText(FPPL_WKGRP_INFO[1]);
    func_SelectStoredCode(FRM_PPL_WKGRP->cbWkGrpStatus, FPPL_WKGRP_INFO[4]);
    func_SelectStoredCode(FRM_PPL_WKGRP->cbWkGrpType, FPPL_WKGRP_INFO[5]);
    FRM_PPL_WKGRP->cbWkGrpType->setEnabled(false);
    FRM_PPL_WKGRP->cbWkGrpStatus->setEnabled(true);
    FRM_PPL_WKGRP->proc_Show();
}

// Needs a selected group, where the group buttons need a store. The empty rule number marks a new
// rule, and the group's type goes along because the meaning of the range depends on it.
void TPeopleWkGrpSheet::btnPeopleWkGrpRuleAddClick()
{
    if (FPPL_WKGRP_SELECT_WK_GRP_NO.isEmpty()) {
        func_ShowMsg(kNoGroup, kI);
        return;
    }
    if (!FRM_PPL_WKGRP_RULE)
        FRM_PPL_WKGRP_RULE = new TFRM_PPL_WKGRP_RULE;
    FRM_PPL_WKGRP_RULE->FPPL_WK_GRP_NO = FPPL_WKGRP_SELECT_WK_GRP_NO;
    FRM_PPL_WKGRP_RULE->FPPL_WK_GRP_RULE_NO.clear();
    FRM_PPL_WKGRP_RULE->FPPL_WK_GRP_TYPE = FPPL_WKGRP_SELECT_WK_GRP_TYPE;
    FRM_PPL_WKGRP_RULE->proc_init();
    FRM_PPL_WKGRP_RULE->cbDvryType->setEnabled(true);
    FRM_PPL_WKGRP_RULE->cbDataStatus->setEnabled(false);
    FRM_PPL_WKGRP_RULE->proc_Show();
}

// Opens the editor for the focused rule after loading that rule again by its number. The request
// also uses the selected group's number, hence the first check.
void TPeopleWkGrpSheet::btnPeopleWkGrpRuleModClick()
{
    if (FPPL_WKGRP_SELECT_WK_GRP_NO.isEmpty()) {
        func_ShowMsg(kNoGroup, kI);
        return;
    }
    const int record = cxGridPeopleWkGrpRule->focusedRecord();
    if (record < 0)
        return;
    const QString ruleNo = cxGridPeopleWkGrpRule->gridModel()->value(record, "PWG_RULE_NO").toString();
    const QString kind = FPPL_WKGRP_SELECT_WK_GRP_TYPE;
    proc_Load_WkGrpRule(ruleNo, kind);
    // Without the stored rule the editor would open with zeros under the
    // rule's number, and a save would overwrite the rule with them.
    if (FPPL_WKGRP_RULE_INFO[0].isEmpty()) {
        func_ShowMsg(QStringLiteral("정보를 불러오는데 실패했습니다. \r\n검색 후 다시 수정하시기 바랍니다."), kI);
        return;
    }
    // Follows func_WkGrpRule: kind 3 edits fields 4 and 5, other kinds fields 2 and 3. A different
    // choice here would show the editor another range than the grid.
    const bool fee = kind == QLatin1String("3");
    if (!FRM_PPL_WKGRP_RULE)
        FRM_PPL_WKGRP_RULE = new TFRM_PPL_WKGRP_RULE;
    TFRM_PPL_WKGRP_RULE *editor = FRM_PPL_WKGRP_RULE;
    // Runs before the assignments below, so that nothing it sets can replace the values of the
    // loaded rule.
    editor->proc_init();
    editor->FPPL_WK_GRP_NO = FPPL_WKGRP_SELECT_WK_GRP_NO;
    editor->FPPL_WK_GRP_RULE_NO = ruleNo;
    editor->FPPL_WK_GRP_TYPE = kind;
    editor->cbDvryType->setEnabled(false);
    editor->cbDataStatus->setEnabled(true);
    func_SelectStoredCode(editor->cbDvryType, FPPL_WKGRP_RULE_INFO[1]);
    func_SelectStoredCode(editor->cbChargeType, FPPL_WKGRP_RULE_INFO[6]);
    editor->edtCntPayS->setValue(func_MoneyOr0(FPPL_WKGRP_RULE_INFO[fee ? 4 : 2]));
    editor->edtCntPayE->setValue(func_MoneyOr0(FPPL_WKGRP_RULE_INFO[fee ? 5 : 3]));
    // Taken from the loaded row because the grid's charge text includes the unit, as in 10%, and
    // is not a plain number.
    editor->edtCharge->setValue(func_MoneyOr0(FPPL_WKGRP_RULE_INFO[7]));
    editor->proc_SetChangeTitle();
    editor->proc_Show();
}
