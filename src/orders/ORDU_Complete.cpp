// The order board's completed list: completed and cancelled orders (4001,
// 4002) in CTV_MAIN_COMP, with the payment sums of the completed ones.
#include <exception>

#include "foundation/Money.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "orders/ORDU.h"
#include "orders/OrderReactions.h"
#include "orders/OrderRow.h"
#include "widgets/GridView.h"

namespace {
// Takes one server row at a time into the completed grid and keeps the order number list, the
// state counts and the sums per payment kind in step with it. proc_Load_Order_Complete ignores
// stale rows, marks orders that no longer belong to the view, and adds or updates the rest while
// gathering print jobs and newly finished orders. leaveCompleted marks a listed order as leaving
// when a newer row calls for it. FCompPayKind remembers how each order was counted, so that
// exactly this can be taken back.
const QString kLog = QStringLiteral("proc_Load_Order_Complete ");
} // namespace

// bModify is raised when a record is written and is not cleared here, so one flag can serve a
// whole run of rows.
void TFRM_ORD::proc_Load_Order_Complete(QStringList &slPrint, QStringList &slFinish, QStringList &slDelComp,
                                        const TOrderRow &slSub, bool bOrder, bool &bModify)
{
    const TOrderRow &row = slSub;
    try {
        GridModel *comp = CTV_MAIN_COMP->gridModel();
        const QString orderNo = row.at(OrderField::OrderNo).trimmed();
        // The position in gsl_OrdNoComp is the grid's record number, and -1 means not listed. Both
        // must grow and shrink together.
        int record = int(gsl_OrdNoComp.indexOf(orderNo));
        if (record >= 0 && !func_NewerThanShown(*comp, record, func_RowStamp(row)))
            return;
        const QString &stateText = row.at(OrderField::State);
        const int state = func_OrderStateNumber(stateText);
        const int storeIndex = int(gslStCode.indexOf(row.at(OrderField::StoreCode)));
        QString dest = func_OrderDestText(row);
        // Comes before the share check and before dest is emptied for takeout, so the
        // order-centred screen also gets orders this list turns away, with their destination.
        proc_Set_WkControlOrder_O(row, dest);

        if (!func_CheckShareOrder(shareArgs(row, false, true))) {
            if (record >= 0)
                markCompletedLeaving(record, storeIndex, slDelComp);
            return;
        }

        // Only "N" counts as delivery; any other value, a blank included, is treated as takeout
        // and loses its destination.
        const bool delivery = row.at(OrderField::Takeout) == QLatin1String("N");
        if (!delivery)
            dest.clear();
        const bool ownBranch = gUserInfo.BR.str() == row.at(OrderField::BranchCode);
        const bool printable = ownBranch && row.at(OrderField::PrintMarker) == QLatin1String("Y");
        const auto print = [&](const std::function<bool(const TPRINT_SET &)> &condition) {
            if (printable)
                proc_AddPrintJobs(slPrint, orderNo, dest, row.at(OrderField::CompletedCount),
                                  row.at(OrderField::StoreName), condition);
        };
        const auto completePrint = [delivery](const TPRINT_SET &p) {
            return func_PrinterSwitchOn(p, delivery, PrintSwitch::Complete);
        };
        const bool completed = stateText == OrderState::Completed;
        const int payKind = func_PayKindIndex(row.at(OrderField::PayKind), row.at(OrderField::CashMarker));
        // Remembers the amount func_AddServerAmount returned rather than the row's text, so the
        // later subtraction uses the same figure.
        const auto countPay = [&] {
            const QString what = kLog + orderNo + QStringLiteral(" PAY_AMT");
            const qint64 amount =
                func_AddServerAmount(FI_AMT_SUM[payKind], row.at(OrderField::PayAmount).trimmed(), what);
            FI_AMT_CNT[payKind] += 1;
            FCompPayKind.insert(orderNo, {payKind, amount});
        };

        if (record < 0) {
            record = comp->appendRecord();
            gsl_OrdNoComp.append(orderNo);
            // Back from a reload in the state it was listed in: nothing to tell.
            const Reloaded reloaded = bOrder ? reloadedAs(orderNo, state, true) : Reloaded::Unchanged;
            bool addNoChanged = false;
            // Without bOrder the order counts as unchanged, so nothing is printed or reported as
            // finished. With it, a takeout order new to the board is not reported either, while a
            // known one that has become completed is.
            if (state == OrderStateNumber::Completed &&
                (reloaded == Reloaded::StateChanged || (reloaded == Reloaded::New && delivery))) {
                print(completePrint);
                slFinish << orderNo;
            } else if (bOrder && reloaded == Reloaded::Unchanged && reloadedModified(orderNo, row, addNoChanged)) {
                print([&](const TPRINT_SET &p) { return func_ModifyReprints(p, delivery, addNoChanged); });
            }
            // Cancelled orders enter the state counts below but not the payment sums.
            if (completed)
                countPay();
            countState(state, storeIndex, true);
        } else {
            // The old values are read from the grid here because proc_WriteOrderRecord overwrites
            // them further down.
            const QString oldStateText = comp->value(record, OrdCol::STATUS_CD).toString();
            const int oldState = func_OrderStateNumber(oldStateText);
            // Must come before countPay, which replaces the remembered entry. An order counted as
            // 12000 under kind 0 that is now 15000 under kind 2 takes 12000 from the first and
            // adds 15000 to the second; one now cancelled only gives back the 12000.
            uncountCompletedPay(record);
            if (completed)
                countPay();
            const bool addNoChanged =
                comp->value(record, OrdCol::ORD_TODAY_ADD_NO).toString() != row.at(OrderField::TodayAddNo);
            // One down and one up: with the state unchanged the two cancel out.
            countState(oldState, storeIndex, false);
            countState(state, storeIndex, true);
            if (oldState == state) {
                // Reprints only if the new time does not contain the one shown. An empty shown
                // time is contained in any text, so it causes no reprint.
                if (!row.at(OrderField::ModifiedAt).contains(comp->value(record, OrdCol::ORD_DATE2).toString()))
                    print([&](const TPRINT_SET &p) { return func_ModifyReprints(p, delivery, addNoChanged); });
            } else if (state == OrderStateNumber::Completed) {
                slFinish << orderNo;
                print(completePrint);
            }
        }

        proc_WriteOrderRecord(*comp, record, row, dest);
        comp->setValue(record, OrdCol::ADD_TIME,
                       func_SpanHourMinText(row.at(OrderField::AcceptedAt), row.at(OrderField::CompletedAt)));
        bModify = true;
    } catch (const std::exception &e) {
        // A failure ends this row only; it is logged and does not reach the caller.
        proc_WriteLog(kLog + QString::fromUtf8(e.what()));
    }
}

// The row is only marked and its number put in slDelComp; grid and gsl_OrdNoComp keep their
// length, so record numbers found earlier stay valid.
void TFRM_ORD::markCompletedLeaving(int record, int storeIndex, QStringList &slDelComp)
{
    GridModel *comp = CTV_MAIN_COMP->gridModel();
    const QString orderNo = gsl_OrdNoComp.value(record);
    slDelComp << orderNo;
    comp->setValue(record, OrdCol::ROW_DEL, QStringLiteral("1"));
    countState(func_OrderStateNumber(comp->value(record, OrdCol::STATUS_CD).toString()), storeIndex, false);
    // The sums are those of the completed orders on the board.
    uncountCompletedPay(record);
}

// An order without an entry, such as a cancelled one, changes nothing.
void TFRM_ORD::uncountCompletedPay(int record)
{
    const QString orderNo = gsl_OrdNoComp.value(record);
    // Taken from the kind it was counted at, whatever kind the order has now.
    const auto counted = FCompPayKind.constFind(orderNo);
    if (counted == FCompPayKind.cend())
        return;
    func_AddToSum(FI_AMT_SUM[counted->kind], -1, counted->amount, kLog + orderNo + QStringLiteral(" PAY_AMT"));
    FI_AMT_CNT[counted->kind] -= 1;
    // Erased last because the iterator is still read above. With the entry gone, a second call
    // subtracts nothing.
    FCompPayKind.erase(counted);
}

// False means the row is not newer than the one shown and nothing was done. True covers an order
// that is not listed, one already leaving and one marked now.
bool TFRM_ORD::leaveCompleted(const TOrderRow &row, const QString &newStamp, int storeIndex, QStringList &slDelComp)
{
    const qsizetype record = gsl_OrdNoComp.indexOf(row.at(OrderField::OrderNo).trimmed());
    if (record < 0)
        return true;
    GridModel *comp = CTV_MAIN_COMP->gridModel();
    // Marking it again would lower the state count a second time.
    if (comp->value(int(record), OrdCol::ROW_DEL).toString() == QLatin1String("1"))
        return true; // already leaving
    if (!func_NewerThanShown(*comp, int(record), newStamp))
        return false;
    markCompletedLeaving(int(record), storeIndex, slDelComp);
    FReactions.modified = true;
    return true;
}
