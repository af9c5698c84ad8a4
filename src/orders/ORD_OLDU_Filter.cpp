// The past-order board's filter bar: the button sets and the search edits
// become the grid's criteria; the counts and the payment breakdown of the
// rows shown; the distance bar, the branch choice, the order menu and the
// spreadsheet export.
#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <array>
#include <exception>

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ufunc_fillers.h"
#include "foundation/uLanSet.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "orders/ORD_WORK_LIMITU.h"
#include "orders/OrderRow.h"
#include "widgets/ButtonBusy.h"
#include "widgets/DateEdit.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

namespace {

using Op = GridCriterion::Op;
constexpr GridCriterion::On kStored = GridCriterion::On::Stored;

} // namespace

// Wires the bar once; a second call would connect each handler again and run it twice per click.
// The set buttons use clicked, which Qt emits for a press but not for setChecked(), so the
// handlers below can tick each other's buttons without calling one another in a circle.
void TFRM_ORD_OLD::connectControls()
{
    connect(CBT_SEARCH, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_SEARCHClick);
    connect(CLB_DAYTERM, &QPushButton::clicked, this, &TFRM_ORD_OLD::CLB_DAYTERMClick);
    // The date edit is watched for focus leaving it; eventFilter() turns that into CDE_TOExit().
    CDE_TO->installEventFilter(this);
    connect(btnOrdOldExcelSave, &QPushButton::clicked, this, &TFRM_ORD_OLD::btnOrdOldExcelSaveClick);
    connect(CBT_ST_ALL, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_ST_ALLClick);
    // The distance button stands for the state set's all-button.
    connect(CBT_DVRY_DIST, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_ST_ALLClick);
    for (QPushButton *b : {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_CANCEL,
                           CBT_ST_WAIT, CBT_ST_QUE})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_ST_ACCClick);
    connect(CBT_PAY_ALL, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_PAY_ALLClick);
    for (QPushButton *b : {CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_PAY_CASHClick);
    connect(CBT_ORD_ALL, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_ORD_ALLClick);
    for (QPushButton *b : {CBT_ORD_IN, CBT_ORD_OUT})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_ORD_INClick);
    connect(CBT_WK_ALL, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_WK_ALLClick);
    for (QPushButton *b : {CBT_WK_IN, CBT_WK_OUT})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_WK_INClick);
    connect(CBT_CTH_WK_ALL, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_CTH_WK_ALLClick);
    for (QPushButton *b : {CBT_CTH_WK_IN, CBT_CTH_WK_OUT})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_CTH_WK_INClick);
    connect(CBT_SRV_ALL, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_SRV_ALLClick);
    for (QPushButton *b : {CBT_SRV_ORD, CBT_SRV_TAKEOUT})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD_OLD::CBT_SRV_ORDClick);
    // A choice in the hidden path combo only filters again.
    connect(CCB_O3, &ImageCombo::valueChanged, this, [this] { proc_Filter(); });
    // Unlike clicked, valueChanged also fires when code moves the slider, so setting a new
    // position from elsewhere filters the grid too.
    connect(TrackBar1, &QSlider::valueChanged, this, &TFRM_ORD_OLD::TrackBar1PropertiesChange);
    connect(cbOrdBr, &ImageCombo::valueChanged, this, &TFRM_ORD_OLD::cbOrdBrPropertiesChange);
    for (QLineEdit *edit : {CTE_CU_NAME, CTE_CU_TEL, CTE_CU_ADDR, CTE_WK_NAME}) {
        edit->installEventFilter(this);
        // Return filters while the cursor stays in the edit, and leaving the edit afterwards
        // filters once more through CTE_CU_NAMEExit().
        connect(edit, &QLineEdit::returnPressed, this, &TFRM_ORD_OLD::proc_Filter);
    }
    connect(NEtcDvryRSTR, &QAction::triggered, this, &TFRM_ORD_OLD::NEtcDvryRSTRClick);
    // Qt emits customContextMenuRequested only under this policy; without it popupAt() would not
    // be reached.
    CTV_MAIN->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CTV_MAIN, &QWidget::customContextMenuRequested, this, &TFRM_ORD_OLD::popupAt);
    connect(CTV_MAIN, &GridView::cellDoubleClicked, this, [this] { CTV_MAINCellDblClick(); });
    // Enter on a row opens it as the double click does.
    connect(CTV_MAIN, &GridView::keyReleased, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            CTV_MAINCellDblClick();
    });
}

// Runs before the watched widget handles the event itself. The result of the base class is
// returned, so the focus change still reaches the edit, and its cursor and hint behave as usual.
bool TFRM_ORD_OLD::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Switching windows or opening a popup keeps the focus where it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Without this test, switching to another window and back would count as entering the
        // edit, and CTE_CU_NAMEEnter() would wipe the text being searched for.
        const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (moved && watched == CDE_TO && event->type() == QEvent::FocusOut)
            CDE_TOExit();
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (moved && edit && (edit == CTE_CU_NAME || edit == CTE_CU_TEL || edit == CTE_CU_ADDR || edit == CTE_WK_NAME)) {
            if (event->type() == QEvent::FocusIn)
                CTE_CU_NAMEEnter(edit);
            else
                CTE_CU_NAMEExit(edit);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the button sets --------------------------------------------------------------------------

void TFRM_ORD_OLD::proc_AllToMembers(QPushButton *All, std::initializer_list<QPushButton *> Members)
{
    // The members copy the all-button's present state, whether on or off. setChecked() emits no
    // clicked, so the grid is filtered once below and not once for each member.
    for (QPushButton *b : Members)
        b->setChecked(All->isChecked());
    // A Tag of 1 on the all-button lets the members change without filtering. A button with no Tag
    // reads as 0 and filters.
    if (All->property("Tag").toInt() != 1)
        proc_Filter();
}

// Keeps the rule that an all-button is on exactly when each of its members is on. With cash and
// card ticked but not prepaid, CBT_PAY_ALL goes off, and proc_SetCriteria() then adds payment
// criteria; ticking the third puts it on again and those criteria are dropped.
void TFRM_ORD_OLD::proc_SetAllButton(QPushButton *All, std::initializer_list<QPushButton *> Members)
{
    bool all = true;
    for (const QPushButton *b : Members)
        all = all && b->isChecked();
    All->setChecked(all);
    proc_Filter();
}

void TFRM_ORD_OLD::CBT_ST_ALLClick()
{
    // These eight state buttons are listed in four places: here, in connectControls(), in
    // CBT_ST_ACCClick() and in proc_SetCriteria(). A new state button has to join each list, or
    // the all-button and the criteria fall out of step.
    proc_AllToMembers(CBT_ST_ALL, {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_CANCEL,
                                   CBT_ST_WAIT, CBT_ST_QUE});
}

void TFRM_ORD_OLD::CBT_ST_ACCClick()
{
    proc_SetAllButton(CBT_ST_ALL, {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_CANCEL,
                                   CBT_ST_WAIT, CBT_ST_QUE});
}

void TFRM_ORD_OLD::CBT_PAY_ALLClick()
{
    proc_AllToMembers(CBT_PAY_ALL, {CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE});
}

void TFRM_ORD_OLD::CBT_PAY_CASHClick()
{
    // Shared by the three payment buttons, so it works from the whole set and does not need to
    // know which one was pressed.
    proc_SetAllButton(CBT_PAY_ALL, {CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE});
}

void TFRM_ORD_OLD::CBT_ORD_ALLClick()
{
    proc_AllToMembers(CBT_ORD_ALL, {CBT_ORD_IN, CBT_ORD_OUT});
}

void TFRM_ORD_OLD::CBT_ORD_INClick()
{
    proc_SetAllButton(CBT_ORD_ALL, {CBT_ORD_IN, CBT_ORD_OUT});
}

void TFRM_ORD_OLD::CBT_WK_ALLClick()
{
    proc_AllToMembers(CBT_WK_ALL, {CBT_WK_IN, CBT_WK_OUT});
}

void TFRM_ORD_OLD::CBT_WK_INClick()
{
    proc_SetAllButton(CBT_WK_ALL, {CBT_WK_IN, CBT_WK_OUT});
}

void TFRM_ORD_OLD::CBT_CTH_WK_ALLClick()
{
    proc_AllToMembers(CBT_CTH_WK_ALL, {CBT_CTH_WK_IN, CBT_CTH_WK_OUT});
}

void TFRM_ORD_OLD::CBT_CTH_WK_INClick()
{
    proc_SetAllButton(CBT_CTH_WK_ALL, {CBT_CTH_WK_IN, CBT_CTH_WK_OUT});
}

void TFRM_ORD_OLD::CBT_SRV_ALLClick()
{
    proc_AllToMembers(CBT_SRV_ALL, {CBT_SRV_ORD, CBT_SRV_TAKEOUT});
}

void TFRM_ORD_OLD::CBT_SRV_ORDClick()
{
    proc_SetAllButton(CBT_SRV_ALL, {CBT_SRV_ORD, CBT_SRV_TAKEOUT});
}

void TFRM_ORD_OLD::TrackBar1PropertiesChange(int Position)
{
    // The bar is handled before filtering because proc_SetCriteria() takes its limit from
    // gdOldDvryDistance.
    proc_SetDistanceBar(Position, gdOldDvryDistance, lbDvryDistance);
    proc_Filter();
}

// ---- the search edits -------------------------------------------------------------------------

void TFRM_ORD_OLD::CTE_CU_NAMEEnter(QLineEdit *Sender)
{
    // The sender is not needed, as the entered edit is cleared along with the other three. Nothing
    // filters here: the rows keep the former search until Return is pressed or the edit is left.
    Q_UNUSED(Sender);
    // One search at a time: the others go back to their hints, and this one starts empty.
    for (QLineEdit *edit : {CTE_CU_NAME, CTE_CU_TEL, CTE_CU_ADDR, CTE_WK_NAME})
        edit->clear();
}

void TFRM_ORD_OLD::CTE_CU_NAMEExit(QLineEdit *Sender)
{
    proc_BoardPendingMessages();
    proc_Delay(10);
    // Text made only of blanks is emptied, since a QLineEdit shows its hint only while it holds no
    // text at all.
    if (Sender->text().trimmed().isEmpty())
        Sender->clear();
    proc_Filter();
}

// ---- the criteria and the counts ---------------------------------------------------------------

void proc_AddStoreCriteria(GridCriteriaList &List, const QString &Ticked, const QString &BrCode)
{
    // With three stores, ",A,B,C" splits into four parts, which is more than three, so no store
    // criterion is added. ",A,B" gives three parts and goes on to the loop. An empty string gives
    // one empty part and adds nothing either way.
    const QStringList codes = Ticked.split(QLatin1Char(','));
    // The codes come after a leading ",": one part more than the stores when every store is ticked.
    if (codes.size() > gStList.size())
        return;
    for (const QString &code : codes) {
        if (code.isEmpty())
            continue;
        // The first store of the list is a store like any other.
        const qsizetype index = gslStCode.indexOf(code);
        // The index found in gslStCode is used in gStList, so both lists must keep the same stores
        // in the same order. A ticked code that is not in the list is passed over.
        if (index < 0 || index >= gStList.size())
            continue;
        // With a branch chosen, ticked stores of other branches are left out; an empty BrCode
        // takes the stores of any branch.
        if (!BrCode.isEmpty() && gStList.at(index).BR_CODE.str() != BrCode)
            continue;
        // Each store is added for both store columns, so two ticked stores make four criteria.
        List.add(OrdCol::ORD_ST_CODE, Op::Equals, code, kStored);
        List.add(OrdCol::CTH_ST_CODE, Op::Equals, code, kStored);
    }
}

void TFRM_ORD_OLD::proc_Filter()
{
    // While a search's rows come in, its end filters and counts them.
    if (m_fill) {
        // Filtering now would work on a half-loaded grid, so the request is passed on and neither
        // criteria nor counts change here.
        proc_FilterAfterFill();
        return;
    }
    // An empty grid gets no new criteria, but the counts below still run, so the labels and the
    // footer are renewed for zero rows.
    if (CTV_MAIN->recordCount() > 0) {
        GridModel *m = CTV_MAIN->gridModel();
        m->beginUpdate();
        proc_SetCriteria();
        m->endUpdate();
    }
    // Must follow the criteria, because the count asks the grid which records are shown under
    // them.
    proc_Chk_Cnt();
}

// Rebuilds the criteria from the present state of the buttons, edits, slider and branch choice.
// The lists are emptied first, as otherwise the criteria of the last choice would remain beside
// the new ones.
void TFRM_ORD_OLD::proc_SetCriteria()
{
    try {
        for (const GridCriteriaRef &l : {filter1, filter2, filter3, filter5, filter6, filter7, filter8}) {
            l->items.clear();
            l->lists.clear();
        }
        // Ownership, for a chosen branch when the three buttons disagree.
        const bool ordIn = CBT_ORD_IN->isChecked(), wkIn = CBT_WK_IN->isChecked(), cthOut = CBT_CTH_WK_OUT->isChecked();
        // With all three buttons on, or all three off, no ownership criterion is added. With
        // CBT_ORD_IN and CBT_WK_IN on and CBT_CTH_WK_OUT off, the branch code is added for BR_CODE
        // and for CTH_BR_CODE, but no delivery type is.
        if (!FSELECT_BR_CODE.isEmpty() && !(ordIn == wkIn && wkIn == cthOut)) {
            if (ordIn)
                filter1->add(OrdCol::BR_CODE, Op::Equals, FSELECT_BR_CODE, kStored);
            if (wkIn)
                filter1->add(OrdCol::CTH_BR_CODE, Op::Equals, FSELECT_BR_CODE, kStored);
            if (cthOut)
                filter1->add(OrdCol::ST_DVRY_TYPE_CD, Op::Equals, FSELECT_DVRY_TYPE_CD, kStored);
        }
        // Before the main form exists there are no ticks to read, and the empty string adds no
        // store criterion.
        proc_AddStoreCriteria(*filter3, FRM_MAIN ? FRM_MAIN->GS_CHK_STNO : QString(), FSELECT_BR_CODE);
        if (!CBT_PAY_ALL->isChecked())
            proc_AddPayCriteria(*filter7, CBT_PAY_CASH->isChecked(), CBT_PAY_CARD->isChecked(),
                                CBT_PAY_PRE->isChecked());
        // With the all-button on, filter5 stays empty. Otherwise each ticked button adds the
        // status number held in its Tag, so a button's Tag must match the stored STATUS_CD.
        if (!CBT_ST_ALL->isChecked())
            for (const QPushButton *b : {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END,
                                         CBT_ST_CANCEL, CBT_ST_WAIT, CBT_ST_QUE})
                if (b->isChecked())
                    filter5->add(OrdCol::STATUS_CD, Op::Equals, QString::number(b->property("Tag").toInt()), kStored);
        // The texts go in as telephone, address, CU name and WK name, which is not the order in
        // which connectControls() lists the edits. Keep it in line with proc_AddSearchCriteria().
        proc_AddSearchCriteria(*filter2, TFRM_ORD::func_SearchText(CTE_CU_TEL), TFRM_ORD::func_SearchText(CTE_CU_ADDR),
                               TFRM_ORD::func_SearchText(CTE_CU_NAME), TFRM_ORD::func_SearchText(CTE_WK_NAME));
        // Added on each rebuild, whatever the buttons say. The comparison is by number, since as
        // text "900" would come after "1000".
        filter8->add(OrdCol::ORD_ST_DISTANCE, Op::LessEqualNumber, QString::number(gdOldDvryDistance), kStored);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Filter ") + QString::fromUtf8(e.what()));
    }
    // Stands after the catch, so the grid gets its criteria even when building them threw and was
    // logged.
    CTV_MAIN->setCriteria(FilterRoot);
}

void TFRM_ORD_OLD::proc_Chk_Cnt()
{
    TPastCounts counts;
    proc_CountShown(counts, 0, CTV_MAIN->recordCount());
    proc_ShowCounts(counts);
}

// Adds to Counts and does not reset it, over the records from From up to but not including To. A
// long list can therefore be counted in pieces: 0 to 500 and then 500 to 900 gives the same result
// as 0 to 900.
void TFRM_ORD_OLD::proc_CountShown(TPastCounts &Counts, int From, int To) const
{
    // The store counters of the live board are not this board's to touch.
    const GridModel *m = CTV_MAIN->gridModel();
    // The records in their own order, those shown: a month of orders is read
    // front to back through memory rather than in the order shown.
    for (int r = From; r < To; ++r) {
        // A negative row means the filter hides the record.
        if (CTV_MAIN->recordRow(r) < 0)
            continue;
        const int state = func_OrderStateNumber(m->value(r, OrdCol::STATUS_CD).toString());
        // Slot 0 is the total; the next line counts the same order again in the slot of its state.
        ++Counts.counts[0];
        ++Counts.counts[func_GetStatusTypeIndex(state)];
        // Only completed orders enter the payment breakdown. A cancelled card order raises the
        // total and its state's count, but no payment figure.
        if (state != OrderStateNumber::Completed)
            continue;
        const QString pay = m->value(r, OrdCol::PAY_TYPE_CD).toString();
        // The whole text is compared, so "현금(P)" has its own slot 3 and is not taken for plain
        // cash in slot 0. Card is slot 1, and any other text, an empty one included, falls into
        // slot 2.
        const int kind = pay == QStringLiteral("현금")      ? 0
                         : pay == QStringLiteral("현금(P)") ? 3
                         : pay == QStringLiteral("카드")    ? 1
                                                            : 2;
        // The order is counted before its amount is added, so one whose amount is left out still
        // shows in the count.
        ++Counts.payCounts[kind];
        // A sum beyond the 64-bit range leaves the order's amount out (logged).
        func_AddToSum(Counts.paySums[kind], 1, m->value(r, OrdCol::PAY_AMT).toLongLong(), [&] {
            return QStringLiteral("TFRM_ORD_OLD ") + m->value(r, OrdCol::ORD_NO).toString() + QStringLiteral(" PAY_AMT");
        });
    }
}

void TFRM_ORD_OLD::proc_ShowCounts(const TPastCounts &Counts)
{
    CTV_MAIN->setColumnFooterText(CTV_MAIN->gridModel()->columnName(OrdCol::ADDR4),
                                  func_PayBreakdownText(Counts.payCounts, Counts.paySums));
    // The position of a label is its slot in Counts.counts, so this order must match the numbers
    // func_GetStatusTypeIndex() returns, with the total first.
    QLabel *const labels[] = {CLB_TOTAL_CNT,  CLB_ORD_CNT,  CLB_READY_CNT,  CLB_PICKUP_CNT, CLB_START_CNT,
                              CLB_FINISH_CNT, CLB_WAIT_CNT, CLB_CANCEL_CNT, CLB_ETC_CNT};
    for (int i = 0; i < int(std::size(labels)); ++i)
        labels[i]->setText(QString::number(Counts.counts[i]));
}

// ---- the branch choice ------------------------------------------------------------------------

void TFRM_ORD_OLD::cbOrdBrPropertiesChange()
{
    // Settles the branch, head and delivery type codes that proc_SetCriteria() reads. It does not
    // filter by itself; the new codes take effect at the next proc_Filter().
    if (func_UserKind() == QLatin1String("7")) {
        // "0" (or nothing) is the all-branches item; any other value is a branch.
        const QString branch = cbOrdBr->value();
        const bool chosen = !branch.isEmpty() && branch != QLatin1String("0");
        // Cleared before the lookup, so a branch that is not found leaves the head and delivery
        // type codes empty and not those of the branch chosen before.
        FSELECT_HD_CODE.clear();
        FSELECT_BR_CODE.clear();
        FSELECT_DVRY_TYPE_CD.clear();
        if (chosen) {
            FSELECT_BR_CODE = branch;
            THD_LIST *hd = nullptr;
            if (const TBR_LIST *br = func_FindBranch(branch, &hd)) {
                FSELECT_HD_CODE = hd->HD_CODE.str();
                FSELECT_DVRY_TYPE_CD = br->DVRY_TYPE_CD.str();
            }
        }
        // The ownership criteria need a branch code, so these buttons are of use only once a
        // branch is chosen.
        for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN, CBT_CTH_WK_OUT})
            b->setEnabled(chosen);
    } else if (gUserInfo.BR_DVRY_YN == QLatin1String("Y")) {
        // These users do not choose: the codes come from their own login data, whatever the combo
        // holds.
        FSELECT_HD_CODE = gUserInfo.HD.str();
        FSELECT_BR_CODE = gUserInfo.BR.str();
        FSELECT_DVRY_TYPE_CD = gUserInfo.MNG_DVRY_TYPE_CD.str();
        for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN, CBT_CTH_WK_OUT})
            b->setEnabled(true);
    }
}

// ---- the order menu ---------------------------------------------------------------------------

void TFRM_ORD_OLD::popupAt(const QPoint &Pos)
{
    // The row under the mouse becomes the focused one; an empty area offers nothing.
    const QModelIndex at = CTV_MAIN->indexAt(Pos);
    if (!at.isValid())
        return;
    // Must come before func_Chk_Popup(), which reads the focused record and not the mouse
    // position.
    CTV_MAIN->setCurrentIndex(at);
    // A scroll area reports this position relative to its viewport, so the viewport has to map it;
    // mapping from the grid would shift the menu by the header's height.
    if (func_Chk_Popup())
        PPM_LIST->popup(CTV_MAIN->viewport()->mapToGlobal(Pos));
}

bool TFRM_ORD_OLD::func_Chk_Popup()
{
    const int record = CTV_MAIN->focusedRecord();
    if (record < 0)
        return false;
    // Hidden first and shown again only when the order qualifies, so an early return cannot leave
    // the entry from the last row visible.
    NEtcDvryRSTR->setVisible(false);
    const GridModel *m = CTV_MAIN->gridModel();
    FPOP_CTH_WK_CODE = m->value(record, OrdCol::CTH_WK_CODE).toString();
    FPOP_ORD_ST_CODE = m->value(record, OrdCol::ORD_ST_CODE).toString();
    // The entry needs both a CTH_WK_CODE on the order and a store that is in the user's own list.
    if (FPOP_CTH_WK_CODE.isEmpty() || !gslStCode.contains(FPOP_ORD_ST_CODE))
        return false;
    NEtcDvryRSTR->setVisible(true);
    return true;
}

void TFRM_ORD_OLD::NEtcDvryRSTRClick()
{
    // Uses the codes kept when the menu opened. popup() returns at once, so the focused row may
    // have changed by the time the entry is chosen.
    proc_OpenWorkLimit(FPOP_ORD_ST_CODE, FPOP_CTH_WK_CODE);
}

// ---- the export -------------------------------------------------------------------------------

void TFRM_ORD_OLD::btnOrdOldExcelSaveClick()
{
    // The rows of a search still coming in are not yet the rows shown.
    if (m_searching)
        return;
    // From here on each way out must release the button: the cancelled dialog does so directly,
    // the export in its callback, whether it succeeded or not.
    holdControlOff(btnOrdOldExcelSave);
    const QString name = CDE_FROM->dateText() + QLatin1Char('_') + CDE_TO->dateText() + QStringLiteral("내역.xlsx");
    const QString path = func_SD_FILE(name);
    if (path.isEmpty()) {
        releaseControlOff(btnOrdOldExcelSave);
        return;
    }
    // The rows the filter shows, written while the window answers; the written file is opened.
    func_SaveGridXlsxInBackground(cxGrid1, path, this, [this](bool) { releaseControlOff(btnOrdOldExcelSave); });
}
