// The order board's filter bar and counters: the bar's buttons, search edits
// and distance bar become the criteria of both grids; the recount after each
// filtering writes the time columns, the footer's payment text and the state
// counts; the spreadsheet export of both grids.
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <exception>

#include "foundation/Clock.h"
#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uLanSet.h"
#include "foundation/uOrderTime.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "main/Sounds.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "widgets/ButtonBusy.h"
#include "widgets/FileDialogs.h"
#include "widgets/GridView.h"

namespace {

using Op = GridCriterion::Op;
// The board's criteria compare what a cell holds (a state's code, not its name).
constexpr GridCriterion::On kStored = GridCriterion::On::Stored;

// Share times are compared as texts in this form.
const QString kShareTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// One fixed letter per flag keeps a run of flags in the signature unambiguous by position: cash
// and prepaid pressed without card read as "YNY".
QString yn(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

QString exceptionText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// What the bar asks for, read once from its controls.
struct TFilterInputs
{
    // func_SearchText fills these, so an edit that still holds its hint text arrives here as an
    // empty string and adds no criterion.
    QString tel, addr, stName, wk; // search texts, empty when none
    QString brCode, dvryType;
    bool payAll = true, payCash = true, payCard = true, payPre = true;
    bool stAll = true;
    bool stAcc = true, stReady = true, stBaecha = true, stPickup = true, stEnd = true, stCancel = true,
         stWait = true, stQue = true;
    bool ordInDown = false, wkInDown = false, ordInOn = false;
    bool grpDown = false, grpOn = false;
    bool baeChaDown = false, baeChaOn = false, myReadyDown = false;
    double distance = 10;
};

// Both the signature and the criteria are built from this snapshot. An input added here must also
// go into func_FilterSignature, or a change of it alone would leave the old criteria in place.
// payAll and stAll are not in the signature: the click handlers derive them from the single
// buttons, which are.
TFilterInputs inputsOf(const TFRM_ORD &f)
{
    TFilterInputs in;
    in.tel = TFRM_ORD::func_SearchText(f.CTE_CU_TEL);
    in.addr = TFRM_ORD::func_SearchText(f.CTE_CU_ADDR);
    in.stName = TFRM_ORD::func_SearchText(f.CTE_CU_NAME);
    in.wk = TFRM_ORD::func_SearchText(f.CTE_WK_NAME);
    in.brCode = f.FSELECT_BR_CODE;
    in.dvryType = f.FSELECT_DVRY_TYPE_CD;
    in.payAll = f.CBT_PAY_ALL->isChecked();
    in.payCash = f.CBT_PAY_CASH->isChecked();
    in.payCard = f.CBT_PAY_CARD->isChecked();
    in.payPre = f.CBT_PAY_PRE->isChecked();
    in.stAll = f.CBT_ST_ALL->isChecked();
    in.stAcc = f.CBT_ST_ACC->isChecked();
    in.stReady = f.CBT_ST_READY->isChecked();
    in.stBaecha = f.CBT_ST_BAECHA->isChecked();
    in.stPickup = f.CBT_ST_PICKUP->isChecked();
    in.stEnd = f.CBT_ST_END->isChecked();
    in.stCancel = f.CBT_ST_CANCEL->isChecked();
    in.stWait = f.CBT_ST_WAIT->isChecked();
    in.stQue = f.CBT_ST_QUE->isChecked();
    in.ordInDown = f.CBT_ORD_IN->isChecked();
    in.wkInDown = f.CBT_WK_IN->isChecked();
    // Pressed and enabled are read apart because the rules need both: in buildCriteria the enabled
    // state decides whether the group mode applies at all, the pressed state which orders it
    // keeps.
    in.ordInOn = f.CBT_ORD_IN->isEnabled();
    in.grpDown = f.btnSelectGrp->isChecked();
    in.grpOn = f.btnSelectGrp->isEnabled();
    in.baeChaDown = f.btnSelectBaeCha->isChecked();
    in.baeChaOn = f.btnSelectBaeCha->isEnabled();
    in.myReadyDown = f.btnMyReadyCall->isChecked();
    // The limit comes from the global that TrackBar1Change sets, not from the bar's position, so
    // the global has to be set before the filter runs.
    in.distance = gdDvryDistance;
    return in;
}

// The sub-lists of one grid, by role.
struct TFilterLists
{
    // The callers fill this struct by position. The order here has to match filter1, filter2,
    // filter4, filter5, filter7, filter8, filter9 and the corresponding filter51 to filter59, or a
    // criterion lands in the wrong list without any error.
    GridCriteriaRef group, search, designated, state, pay, distance, shared;
};

// Empties the lists in place and keeps the list objects. The two roots are not among the lists
// passed in, so what they hold is left alone.
void clearLists(std::initializer_list<GridCriteriaRef> lists)
{
    for (const GridCriteriaRef &l : lists) {
        l->items.clear();
        l->lists.clear();
    }
}

// The criteria both grids share; Completed: the completed grid's rules for
// the group modes and the state buttons.
void buildCriteria(const TFilterInputs &in, const TFilterLists &l, bool completed)
{
    proc_AddSearchCriteria(*l.search, in.tel, in.addr, in.stName, in.wk);

    // Without a chosen branch there is no delivery type to compare with, so neither the group mode
    // nor designated dispatch adds anything.
    if (!in.brCode.isEmpty()) {
        // The live grid needs only CBT_ORD_IN enabled; the completed grid also needs btnSelectGrp
        // to be enabled and pressed.
        const bool groupMode = completed ? in.ordInOn && in.grpOn && in.grpDown : in.ordInOn;
        const bool designated =
            completed ? in.baeChaDown && in.baeChaOn && in.myReadyDown : in.baeChaDown && in.myReadyDown;
        // The group mode is tested first, so designated dispatch is considered only where the
        // group mode is off.
        if (groupMode) {
            // Both group buttons pressed (or both released): every order.
            if (in.ordInDown && !in.wkInDown) {
                l.group->add(OrdCol::DRVY_TYPE_CD, Op::Equals, in.dvryType, kStored);
                l.group->add(OrdCol::DVRY_GRP_TYPE, Op::Equals, QStringLiteral("2"), kStored);
            } else if (in.wkInDown && !in.ordInDown) {
                // These two conditions are the opposites of the pair for CBT_ORD_IN, and they go
                // into the shared list instead of the group list.
                l.shared->add(OrdCol::DRVY_TYPE_CD, Op::NotEquals, in.dvryType, kStored);
                l.shared->add(OrdCol::DVRY_GRP_TYPE, Op::NotEquals, QStringLiteral("2"), kStored);
            }
        } else if (designated) {
            // Requests of the branch's delivery type and of every type that shares into it,
            // once their share time has passed (the time is set at each filtering).
            l.group->add(OrdCol::DRVY_TYPE_CD, Op::Equals, in.dvryType, kStored);
            // A row of gShareGroup counts when its SH_DVRY_TYPE_CD is the branch's type. With type
            // A chosen, a row that shares B into A adds B next to A. A repeated row only adds the
            // same condition again.
            for (const TSHARE_GROUP &g : gShareGroup)
                if (g.SH_DVRY_TYPE_CD.str() == in.dvryType)
                    l.group->add(OrdCol::DRVY_TYPE_CD, Op::Equals, g.DVRY_TYPE_CD.str(), kStored);
            l.designated->addInList(OrdCol::STATUS_CD, {OrderState::Requested, OrderState::RequestedCounted},
                                    kStored);
            // The empty value is a placeholder. setShareTime finds this criterion by its column
            // and by Op::Less and writes the time into it, so changing either of them here means
            // changing the search there as well.
            l.designated->add(OrdCol::SHARE_OVER, Op::Less, QString(), kStored);
        }
    }

    // With all pay types chosen the list stays empty. It also stays empty when none of the three
    // buttons is pressed, because proc_AddPayCriteria adds one condition for each pressed button.
    if (!in.payAll)
        proc_AddPayCriteria(*l.pay, in.payCash, in.payCard, in.payPre);

    if (!in.stAll) {
        const auto state = [&](QLatin1String code) {
            l.state->add(OrdCol::STATUS_CD, Op::Equals, QString(code), kStored);
        };
        // Each grid looks only at the buttons for states it can hold. With only CBT_ST_ACC
        // pressed, the live grid gets one state condition and the completed grid none.
        if (completed) {
            // Only completed and cancelled orders are here.
            if (in.stEnd)
                state(OrderState::Completed);
            if (in.stCancel)
                state(OrderState::Cancelled);
        } else {
            if (in.stAcc)
                state(OrderState::Accepted);
            if (in.stReady) {
                // One button stands for two stored codes here, and likewise for the waiting states
                // below. Leaving one out would hide part of the orders the button promises.
                state(OrderState::Requested);
                state(OrderState::RequestedCounted);
            }
            if (in.stBaecha)
                state(OrderState::Assigned);
            if (in.stPickup)
                state(OrderState::PickedUp);
            if (in.stWait) {
                state(OrderState::Waiting);
                state(OrderState::WaitingShown);
            }
            if (in.stQue)
                state(OrderState::Inquiry);
        }
    }

    // The distance condition is added at every rebuild, even at the bar's last position: the limit
    // is then 9999 and the condition reads "at most 9999".
    l.distance->add(OrdCol::ORD_ST_DISTANCE, Op::LessEqualNumber, QString::number(in.distance), kStored);
}

// The share-time condition of designated dispatch compares with now.
void setShareTime(GridCriteriaList &list, const QString &now)
{
    // Only the direct items of the list are searched, not lists nested in it. A list without the
    // share-time criterion passes through unchanged, so the callers need not check whether
    // designated dispatch is on.
    for (GridCriterion &c : list.items)
        if (c.op == Op::Less && c.column == OrdCol::SHARE_OVER)
            c.value = now;
}

// The format has a fixed width and the largest unit first, so comparing texts gives the order of
// the times: "09:05:00" sorts before "10:00:00" on the same day.
QString shareTimeNow()
{
    return Clock::now().toString(kShareTimeFormat);
}

// What the cook-time column (READY_TIME) of a row shows.
QString cookTimeText(const GridModel &m, int r, const QString &state, const QString &cookView, const QDateTime &now)
{
    const QString readyTime = m.value(r, OrdCol::READY_TIME2).toString();
    const QString minutes = readyTime.trimmed();
    // Only a stored "N" takes the store's branch; any other value, an empty one included, takes
    // the branch whose texts end in "(배)".
    const bool byStore = m.value(r, OrdCol::READY_CTH_YN).toString() == QLatin1String("N");
    const bool plain = cookView == QLatin1String("2");
    const auto minText = [&](const QString &from) {
        // The helper returns its result through its last parameter. The text starts empty, so a
        // call that writes nothing shows nothing.
        QString text;
        func_OrderMinTextAt(now, state, from, readyTime, QString(), 1, text);
        return text;
    };
    // States compare as their four-digit code texts.
    if (byStore) {
        // The plain view shows the stored minutes as they are: " 20 " becomes "20분". An order
        // without minutes, or one picked up or further on, shows an empty cell.
        if (plain)
            return state < OrderState::PickedUp && !minutes.isEmpty() ? minutes + QStringLiteral("분") : QString();
        if (state < OrderState::Requested)
            return QString();
        return minText(m.value(r, OrdCol::READY_CHANGE_DATE2).toString());
    }
    if (plain)
        return state <= OrderState::Assigned && !minutes.isEmpty() ? minutes + QStringLiteral("분(배)") : QString();
    // An assigned order passes CTH_DATE2 as its start. It is tested before the general case below,
    // which hands over an empty start for the remaining states from Requested on.
    if (state == OrderState::Assigned)
        return minText(m.value(r, OrdCol::CTH_DATE2).toString()) + QStringLiteral("(배)");
    if (state >= OrderState::Requested)
        return minText(QString()) + QStringLiteral("(배)");
    return QString();
}

} // namespace

// Fills the three time columns of one row for the given moment. The cook and arrival texts are
// made from READY_TIME2 and CTH_WK_ARR_TIME2, not from the columns written here, so the row can be
// recounted again and again without a text feeding on its own last result.
void proc_WriteOrderTimes(GridModel &m, int r, const QDateTime &now, const QString &cookView)
{
    const QString state = m.value(r, OrdCol::STATUS_CD).toString();
    m.setValue(r, OrdCol::ADD_TIME, func_OrderAddTimeText(m, r, now));
    m.setValue(r, OrdCol::READY_TIME, cookTimeText(m, r, state, cookView, now));
    const QString arrDate = m.value(r, OrdCol::CTH_WK_ARR_DATE).toString().trimmed();
    QString text;
    // Without an arrival date the text is made from CTH_WK_ARR_TIME2 in mode 2; once there is one,
    // from that date in mode 3. The mode and the fourth argument have to change together.
    if (arrDate.isEmpty())
        func_OrderMinTextAt(now, state, m.value(r, OrdCol::CTH_DATE2).toString(),
                            m.value(r, OrdCol::CTH_WK_ARR_TIME2).toString(), QString(), 2, text);
    else
        func_OrderMinTextAt(now, state, m.value(r, OrdCol::CTH_DATE2).toString(), arrDate, QString(), 3, text);
    m.setValue(r, OrdCol::CTH_WK_ARR_TIME, text);
}

// recount uses this test twice: to collect the waiting orders, and to drop those whose arrival
// time has been filled in since. A time of blanks only counts as missing.
bool func_WaitsForArrivalTime(const GridModel &m, int r)
{
    return m.value(r, OrdCol::ORD_PATH_CD).toString() == OrderPath::StoreOrder &&
           m.value(r, OrdCol::ARR_TIME).toString().trimmed().isEmpty();
}

// ---- the signature and the criteria ---------------------------------------------------------

void proc_AddSearchCriteria(GridCriteriaList &List, const QString &Tel, const QString &Addr, const QString &StName,
                            const QString &Wk)
{
    const auto contains = [](const QString &text) { return QLatin1Char('%') + text + QLatin1Char('%'); };
    if (!Tel.isEmpty())
        List.add(OrdCol::CU_TEL2, Op::Like, contains(Tel), kStored);
    if (!Addr.isEmpty())
        List.add(OrdCol::ADDR4, Op::Like, contains(Addr), kStored);
    if (!StName.isEmpty())
        List.add(OrdCol::ORD_ST_NAME, Op::Like, contains(StName), kStored);
    if (!Wk.isEmpty()) {
        // A rider is found by name or by telephone.
        List.add(OrdCol::WK_NAME, Op::Like, contains(Wk), kStored);
        List.add(OrdCol::WK_TEL2, Op::Like, contains(Wk), kStored);
    }
}

// Cash is matched by its beginning, so a text such as "현금(P)" passes as well as "현금". Card and
// prepaid have to match as a whole.
void proc_AddPayCriteria(GridCriteriaList &List, bool Cash, bool Card, bool Prepaid)
{
    if (Cash)
        List.add(OrdCol::PAY_TYPE_CD, Op::Like, QStringLiteral("현금%"), kStored);
    if (Card)
        List.add(OrdCol::PAY_TYPE_CD, Op::Equals, QStringLiteral("카드"), kStored);
    if (Prepaid)
        List.add(OrdCol::PAY_TYPE_CD, Op::Equals, QStringLiteral("선결제"), kStored);
}

// An edit whose text equals its own hint counts as empty, so a user who types exactly the hint
// searches for nothing. Both sides are trimmed before they are compared.
QString TFRM_ORD::func_SearchText(const QLineEdit *Edit)
{
    const QString text = Edit->text().trimmed();
    return text == Edit->placeholderText().trimmed() ? QString() : text;
}

// Joins the inputs into one text that applyFilter compares with the last one. The numbers mark the
// parts: a telephone search for 1234 with the other edits empty begins "11234,2,3,4,". Some parts,
// such as GS_CHK_STNO and the state of CBT_ORD_OUT, enter no criterion and only force a rebuild
// when they change.
QString TFRM_ORD::func_FilterSignature() const
{
    const TFilterInputs in = inputsOf(*this);
    const QString comma = QStringLiteral(",");
    QString s;
    s += QStringLiteral("1") + in.tel + comma;
    s += QStringLiteral("2") + in.addr + comma;
    s += QStringLiteral("3") + in.stName + comma;
    s += QStringLiteral("4") + in.wk + comma;
    s += QStringLiteral("5") + FSELECT_DVRY_TYPE_CD + comma;
    s += QStringLiteral("6") + FSELECT_BR_CODE + comma;
    s += QStringLiteral("7") + (FRM_MAIN ? FRM_MAIN->GS_CHK_STNO : QString()) + comma;
    s += QStringLiteral("8") + yn(in.payCash) + yn(in.payCard) + yn(in.payPre) + comma;
    s += QStringLiteral("9") + yn(in.stAcc) + yn(in.stReady) + yn(in.stBaecha) + yn(in.stPickup) + yn(in.stEnd) +
         yn(in.stCancel) + yn(in.stWait) + yn(in.stQue) + comma;
    s += QStringLiteral("10") + QString::number(in.distance) + comma;
    s += QStringLiteral("11") + yn(in.myReadyDown) + yn(in.baeChaDown) + yn(in.baeChaOn) + comma;
    s += QStringLiteral("12") + yn(in.ordInDown) + yn(in.wkInDown) + yn(in.ordInOn) + yn(CBT_ORD_OUT->isEnabled()) +
         yn(in.grpDown) + yn(in.grpOn) + comma;
    return s;
}

// The recount comes last because it works on the rows the new filter keeps.
void TFRM_ORD::proc_Filter()
{
    applyFilter();
    proc_BoardPendingMessages();
    proc_Chk_Cnt();
}

void TFRM_ORD::applyFilter()
{
    const QString signature = func_FilterSignature();
    const bool rebuild = signature != FSFilterReq;
    // The completed grid is filtered with the same rebuild decision, taken before FSFilterReq is
    // overwritten. It has no signature of its own, so it depends on this call to hear of a change.
    proc_Filter_Comp(rebuild);
    try {
        if (rebuild) {
            FSFilterReq = signature;
            // filter3 and filter6 are emptied too, although buildCriteria is not given them.
            clearLists({filter1, filter2, filter3, filter4, filter5, filter6, filter7, filter8, filter9});
            buildCriteria(inputsOf(*this), {filter1, filter2, filter4, filter5, filter7, filter8, filter9}, false);
        }
        // Without a change of input the criteria stay as they are, but the
        // share time moves on to now.
        setShareTime(*filter4, shareTimeNow());
        CTV_MAIN->setCriteria(FilterRoot);
    } catch (const std::exception &e) {
        // After a failure the criteria are still handed to the grid, with whatever the lists hold
        // by then.
        proc_WriteLog(QStringLiteral("proc_filter ") + exceptionText(e));
        CTV_MAIN->setCriteria(FilterRoot);
    }
}

void TFRM_ORD::proc_Filter_Comp(bool bFilter)
{
    try {
        if (bFilter) {
            // filter50 is emptied together with the others and buildCriteria never sees it, so the
            // condition on deleted rows has to be added again at every rebuild.
            clearLists({filter50, filter51, filter52, filter53, filter54, filter55, filter56, filter57, filter58,
                        filter59});
            // Rows flagged as deleted stay hidden.
            filter50->add(OrdCol::ROW_DEL, Op::NotEquals, QStringLiteral("1"), kStored);
            buildCriteria(inputsOf(*this), {filter51, filter52, filter54, filter55, filter57, filter58, filter59},
                          true);
        }
        setShareTime(*filter54, shareTimeNow());
        CTV_MAIN_COMP->setCriteria(FilterRootComp);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_filter_comp ") + exceptionText(e));
        CTV_MAIN_COMP->setCriteria(FilterRootComp);
    }
}

// Moves the share time on without reading the bar. Only designated dispatch puts criteria into
// filter4 and filter54; when both are empty nothing depends on the clock, and false tells the
// caller that no grid was filtered. One moment serves both grids.
bool TFRM_ORD::reapplyShareTime()
{
    if (filter4->isEmpty() && filter54->isEmpty())
        return false;
    const QString now = shareTimeNow();
    setShareTime(*filter4, now);
    setShareTime(*filter54, now);
    CTV_MAIN->setCriteria(FilterRoot);
    CTV_MAIN_COMP->setCriteria(FilterRootComp);
    return true;
}

// ---- the recount ----------------------------------------------------------------------------

QString func_PayBreakdownText(const std::array<int, 4> &Counts, const std::array<qint64, 4> &Sums)
{
    const auto part = [&](const char *caption, int kind) {
        return QString::fromUtf8(caption) + func_FormatMoney(Counts[kind], QStringLiteral("#,##0")) +
               QStringLiteral("):") + func_FormatMoney(Sums[kind], QStringLiteral("#,##0"));
    };
    // The display order differs from the order of the arrays, where 0 is cash, 1 card, 2 prepaid
    // and 3 cash(P). Two cash orders with a sum of 30000 give " 현금(2):30,000"; the caption opens
    // the bracket and part closes it.
    return part("선결제(", 2) + part(" 현금(", 0) + part(" 현금(P)(", 3) + part(" 카드(", 1);
}

void TFRM_ORD::proc_Chk_Cnt()
{
    recount(nullptr);
}

void TFRM_ORD::proc_Chk_CntChanged()
{
    recount(&FRecountOrders);
}

// With a null set every shown row is recounted; otherwise only the orders in the set, which is
// read but not emptied here. Rows are addressed by record number, and gsl_OrdNo must hold the
// order numbers in that same order, because it translates in both directions.
void TFRM_ORD::recount(const QSet<QString> *Changed)
{
    // A refresh stops the elapsed-time timer for its whole run and starts it
    // when it succeeded: the recount inside it leaves it stopped.
    const bool passTimeOn = TMR_PASS_TIME->isActive();
    TMR_PASS_TIME->stop();
    GridModel *m = CTV_MAIN->gridModel();
    // One moment for the whole run, so that all rows and the sound check agree.
    const QDateTime now = Clock::now();
    const QString cookView = gUserSet.COOK_VIEW_TYPE.str();
    // The rows to recount that the filter keeps, taken before any is written.
    QList<int> records;
    if (!Changed) {
        // A full recount collects the waiting orders afresh. The partial one removes only the
        // changed orders and puts back those that still wait.
        FUnconfirmedOrders.clear();
        records.reserve(CTV_MAIN->rowCountShown());
        for (int row = 0; row < CTV_MAIN->rowCountShown(); ++row)
            records << CTV_MAIN->rowRecord(row);
    } else {
        for (const QString &orderNo : *Changed) {
            FUnconfirmedOrders.remove(orderNo);
            // An order that has left the board gives -1 here and goes through the same test as one
            // the filter hides.
            const int r = int(gsl_OrdNo.indexOf(orderNo));
            if (CTV_MAIN->recordRow(r) >= 0)
                records << r;
        }
    }
    m->beginUpdate();
    try {
        for (const int r : records) {
            proc_WriteOrderTimes(*m, r, now, cookView);
            if (func_WaitsForArrivalTime(*m, r))
                FUnconfirmedOrders.insert(gsl_OrdNo.at(r));
        }
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Chk_Cnt ") + exceptionText(e));
    }
    // This stands outside the try block, so the update that was begun is also ended after an
    // error.
    m->endUpdate();

    // An order of this path waits for its arrival time to be confirmed: one
    // shown more than 10 seconds after it was taken calls for the sound. The
    // orders still waiting are checked again, whether or not they changed.
    bool unconfirmed = false;
    // The loop header has no step because erase already returns the next entry; only an entry that
    // is kept moves the iterator on.
    for (auto it = FUnconfirmedOrders.begin(); it != FUnconfirmedOrders.end();) {
        const int r = int(gsl_OrdNo.indexOf(*it));
        if (CTV_MAIN->recordRow(r) < 0 || !func_WaitsForArrivalTime(*m, r)) {
            it = FUnconfirmedOrders.erase(it);
            continue;
        }
        QDateTime at;
        // Exactly 10 seconds is not enough, 11 are. An order whose date cannot be read raises no
        // sound but stays in the set.
        if (readFmtDateTime(m->value(r, OrdCol::ORD_DATE2).toString(), at) && at.secsTo(now) > 10)
            unconfirmed = true;
        ++it;
    }

    try {
        CTV_MAIN->setColumnFooterText(m->columnName(OrdCol::ADDR4), func_PayBreakdownText(FI_AMT_CNT, FI_AMT_SUM));
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("proc_Chk_Cnt ") + exceptionText(e));
    }

    // The counts are of every order on the board, whatever the filter shows.
    QLabel *const labels[] = {CLB_TOTAL_CNT,  CLB_ORD_CNT,  CLB_READY_CNT,  CLB_PICKUP_CNT, CLB_START_CNT,
                              CLB_FINISH_CNT, CLB_WAIT_CNT, CLB_CANCEL_CNT, CLB_ETC_CNT};
    // The labels stand in the order of FI_CALL_SUM: the total is index 0, the last label index 8.
    // A new counter has to take the same place in both.
    for (int i = 0; i < int(std::size(labels)); ++i)
        labels[i]->setText(QString::number(FI_CALL_SUM[i]));

    // One sound for each recount, however many orders are waiting.
    if (unconfirmed)
        proc_playsound(0);
    if (passTimeOn && !m_closing) {
        TMR_PASS_TIME_Tag = 0;
        TMR_PASS_TIME->start();
    }
}

// ---- the bar's controls ---------------------------------------------------------------------

void TFRM_ORD::connectFilterBar()
{
    // The design state of the bar: both group buttons pressed.
    CBT_ORD_IN->setChecked(true);
    CBT_WK_IN->setChecked(true);
    // The handlers hang on clicked, which setChecked does not emit. They can therefore press or
    // release other buttons without setting off another filtering.
    for (QPushButton *b : {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_WAIT,
                           CBT_ST_CANCEL, CBT_ST_QUE})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD::CBT_ST_ACCClick);
    for (QPushButton *b : {CBT_PAY_CASH, CBT_PAY_CARD, CBT_PAY_PRE})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD::CBT_PAY_CASHClick);
    for (QPushButton *b : {CBT_ORD_IN, CBT_WK_IN})
        connect(b, &QPushButton::clicked, this, &TFRM_ORD::CBT_ORD_INClick);
    connect(btnMyReadyCall, &QPushButton::clicked, this, &TFRM_ORD::btnMyReadyCallClick);
    connect(CBT_SEARCH, &QPushButton::clicked, this, &TFRM_ORD::CBT_SEARCHClick);
    connect(btnLoadOrderAll, &QPushButton::clicked, this, &TFRM_ORD::btnLoadOrderAllClick);
    connect(btnOrdExcelSave, &QPushButton::clicked, this, &TFRM_ORD::btnOrdExcelSaveClick);
    // The control-distance button only shows that the distance applies.
    connect(CBT_DVRY_DIST, &QPushButton::clicked, this, [this] { CBT_DVRY_DIST->setChecked(true); });
    TrackBar1->setPageStep(1);
    // Unlike clicked, valueChanged also comes when the program moves the bar, so setting its
    // position in code filters the board as well.
    connect(TrackBar1, &QSlider::valueChanged, this, &TFRM_ORD::TrackBar1Change);
    for (QLineEdit *edit : {CTE_CU_TEL, CTE_CU_ADDR, CTE_CU_NAME, CTE_WK_NAME}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, &TFRM_ORD::proc_Filter);
    }
}

void TFRM_ORD::CBT_ST_ACCClick()
{
    bool all = true;
    for (const QPushButton *b : {CBT_ST_ACC, CBT_ST_READY, CBT_ST_BAECHA, CBT_ST_PICKUP, CBT_ST_END, CBT_ST_WAIT,
                                 CBT_ST_CANCEL, CBT_ST_QUE})
        all = all && b->isChecked();
    // This button is derived from the eight others. buildCriteria leaves the state list empty when
    // it is pressed, so it has to be right before the filter runs.
    CBT_ST_ALL->setChecked(all);
    proc_Filter();
}

void TFRM_ORD::CBT_PAY_CASHClick()
{
    CBT_PAY_ALL->setChecked(CBT_PAY_CASH->isChecked() && CBT_PAY_CARD->isChecked() && CBT_PAY_PRE->isChecked());
    proc_Filter();
}

void TFRM_ORD::CBT_ORD_INClick()
{
    // The group buttons and btnMyReadyCall exclude each other: pressing a group button releases it
    // here, and btnMyReadyCallClick releases both group buttons in return.
    if (CBT_ORD_IN->isChecked() || CBT_WK_IN->isChecked())
        btnMyReadyCall->setChecked(false);
    proc_Filter();
}

void TFRM_ORD::btnMyReadyCallClick()
{
    if (btnMyReadyCall->isChecked()) {
        CBT_ORD_IN->setChecked(false);
        CBT_WK_IN->setChecked(false);
    }
    proc_Filter();
}

void TFRM_ORD::CBT_SEARCHClick()
{
    // proc_Filter handles pending messages on its way, so a second click could arrive while it
    // runs. Both buttons are held off until it is done.
    holdControlOff(CBT_SEARCH);
    holdControlOff(btnLoadOrderAll);
    proc_Filter();
    releaseControlOff(CBT_SEARCH);
    releaseControlOff(btnLoadOrderAll);
}

void TFRM_ORD::btnLoadOrderAllClick()
{
    proc_WriteLog(QStringLiteral("All Clear Search"));
    holdControlOff(btnLoadOrderAll);
    holdControlOff(CBT_SEARCH);
    // The sync dates and both selections are emptied before the load, so that it does not start
    // from earlier values.
    gsSyncDate.clear();
    FSELECT_ORD_NO.clear();
    FSELECT_ORD_NO_COMP.clear();
    gsSyncCashDate.clear();
    // The tick may not start a refresh of its own meanwhile; the reload starts it again.
    TMR_SEARCH->stop();
    proc_Load_Order();
    releaseControlOff(btnLoadOrderAll);
    releaseControlOff(CBT_SEARCH);
}

// Positions 0 to 9 mean 1 to 10 km: position 3 gives a limit of 4 and the label "4km". From
// position 10 on the limit is 9999 and the label comes from the language table.
void proc_SetDistanceBar(int Position, double &Limit, QLabel *Label)
{
    if (Position < 10) {
        Limit = Position + 1;
        Label->setText(QString::number(Position + 1) + QStringLiteral("km"));
    } else {
        Limit = 9999;
        Label->setText(gLanText[30]);
    }
}

void TFRM_ORD::TrackBar1Change(int Position)
{
    proc_SetDistanceBar(Position, gdDvryDistance, lbDvryDistance);
    proc_Filter();
}

void TFRM_ORD::btnOrdExcelSaveClick()
{
    QString day;
    func_BizDateStr(QStringLiteral("yyyymmdd"), day);
    // The second file is asked for whatever became of the first.
    const std::pair<GridView *, QString> exports[] = {{cxGrid1, QStringLiteral("실시간내역.xlsx")},
                                                      {cxGrid2, QStringLiteral("완료내역.xlsx")}};
    for (const auto &[grid, name] : exports) {
        // An empty path skips this grid only.
        const QString path = func_SD_FILE(day + name);
        if (!path.isEmpty())
            func_SaveGridXlsx(grid, path);
    }
}

// ---- the search edits -----------------------------------------------------------------------

void TFRM_ORD::searchEditEvent(QObject *watched, QEvent *event)
{
    // The type is tested first because the cast to QFocusEvent below holds only for these two
    // events.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return;
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || (edit != CTE_CU_TEL && edit != CTE_CU_ADDR && edit != CTE_CU_NAME && edit != CTE_WK_NAME))
        return;
    // Switching windows or opening a popup (the edit's own menu) keeps the focus where it is.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Without this exception, coming back from another window or from the edit's menu would run
    // the enter handler, which empties all four edits, and the typed text would be lost.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (event->type() == QEvent::FocusIn)
        CTE_CU_NAMEEnter(edit);
    else
        CTE_CU_NAMEExit(edit);
}

// The refresh timer stopped here is started again in CTE_CU_NAMEExit, so the two handlers belong
// together.
void TFRM_ORD::CTE_CU_NAMEEnter(QLineEdit *Sender)
{
    // No refresh while the user types a search.
    TMR_SEARCH->stop();
    proc_WriteLog(QStringLiteral("CTE_CU_NAMEEnter :") + Sender->objectName());
    // One search at a time: the others go back to their hints, and this one starts empty.
    for (QLineEdit *edit : {CTE_CU_TEL, CTE_CU_ADDR, CTE_CU_NAME, CTE_WK_NAME})
        edit->clear();
}

void TFRM_ORD::CTE_CU_NAMEExit(QLineEdit *Sender)
{
    proc_BoardPendingMessages();
    proc_Delay(10);
    // Blanks alone are no search; clearing them lets the hint show again.
    if (Sender->text().trimmed().isEmpty())
        Sender->clear();
    proc_Filter();
    // A refresh under way (or its tick) starts the timer when it ends.
    if (!m_closing && !m_refreshing && !m_inTick)
        TMR_SEARCH->start();
}
