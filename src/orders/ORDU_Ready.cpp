// The order board's ready queue: requested orders (2001/2002) wait there
// until the user may see them, and each refresh merges them onto the live
// grid; then the reactions the refresh collected (receipts, sounds).
#include <QScopeGuard>
#include <QTimer>
#include <exception>
#include <stdexcept>

#include "foundation/OrderCodes.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl_func.h"
#include "main/Sounds.h"
#include "orders/ORDU.h"
#include "orders/OrderReactions.h"
#include "orders/OrderRow.h"
#include "widgets/GridView.h"

namespace {

const QString kMergeLog = QStringLiteral("func_Load_Ready_Data ");

bool isRequested(const QString &state)
{
    return state == OrderState::Requested || state == OrderState::RequestedCounted;
}

} // namespace

bool TFRM_ORD::func_Load_Ready_Data(QStringList &slPrint, QStringList &slAccept, QStringList &slBaecha,
                                    QStringList &slStart, QStringList &slFinish)
{
    // Only new orders and print jobs come from requested orders.
    Q_UNUSED(slBaecha);
    Q_UNUSED(slStart);
    Q_UNUSED(slFinish);
    bool written = false;
    GridModel *live = CTV_MAIN->gridModel();
    live->beginUpdate(GridModel::Appends::Deferred);
    const auto ends = qScopeGuard([live] { live->endUpdate(); });
    try {
        // The merge adds and deletes no entries: the ones taken now hold.
        const auto entries = gsl_ReadyOrdNo.readEntries();
        const QString outlook = shareOutlook();
        for (const auto &[entry, read] : entries) {
            try {
                // An order shown as its unchanged entry has it, for the same
                // outlook, stays as it is: its share check can only have
                // turned from hidden to shown since, and it was shown.
                if (!read->settledFor.isNull() && read->settledFor == outlook &&
                    gsl_OrdNo.contains(read->row.at(OrderField::OrderNo).trimmed()))
                    continue;
                if (mergeReadyEntry(entry, *read, outlook, slPrint, slAccept))
                    written = true;
            } catch (const std::exception &e) {
                // What was written for the entry stays; the next one goes on.
                proc_WriteLog(kMergeLog + QString::fromUtf8(e.what()));
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(kMergeLog + QString::fromUtf8(e.what()));
    }
    return written;
}

QString TFRM_ORD::shareOutlook() const
{
    QStringList parts{func_UserKind(),         FSELECT_BR_CODE,           FSELECT_DVRY_TYPE_CD,
                      FSELECT_BR_ST_CODE,      FSELECT_ST_DVRY_TYPE_CD,   gUserInfo.BR.str(),
                      gUserInfo.HD.str(),      gUserInfo.MNG_DVRY_TYPE_CD.str(), gUserInfo.BR_ST_CODE.str(),
                      gUserInfo.ST_DVRY_TYPE_CD.str()};
    for (const TSHARE_GROUP &g : gShareGroup)
        parts << g.DVRY_TYPE_CD.str() + QLatin1Char('>') + g.SH_DVRY_TYPE_CD.str() + QLatin1Char('=') +
                     QString::number(g.SHARE_TIME);
    return parts.join(QChar(1));
}

bool TFRM_ORD::mergeReadyEntry(const QString &entry, const ReadyQueue::Read &read, const QString &outlook,
                               QStringList &slPrint, QStringList &slAccept)
{
    const TOrderRow &row = read.row;
    QString previous = read.previous;
    if (!read.ok)
        throw std::runtime_error(QStringLiteral("entry %1 has too few fields")
                                     .arg(entry.section(QChar(2), 0, 0).left(40))
                                     .toStdString());
    GridModel *live = CTV_MAIN->gridModel();
    const QString orderNo = row.at(OrderField::OrderNo).trimmed();
    int record = int(gsl_OrdNo.indexOf(orderNo));
    if (previous.isEmpty())
        previous = OrderState::Accepted;
    const int storeIndex = int(gslStCode.indexOf(row.at(OrderField::StoreCode).trimmed()));

    const TShareOrderArgs share = shareArgs(row, true, false);
    if (!func_CheckShareOrder(share)) {
        if (record >= 0)
            removeLiveOrder(orderNo, storeIndex);
        return false;
    }

    if (record >= 0 && !func_NewerThanShown(*live, record, func_RowStamp(row).trimmed())) {
        read.settledFor = outlook;
        return false;
    }

    const QString kind = func_UserKind();
    bool own = true;
    if (kind == QLatin1String("5"))
        own = row.at(OrderField::BranchCode).trimmed() == gUserInfo.BR.str();
    else if (kind == QLatin1String("7"))
        own = row.at(OrderField::HeadOfficeCode).trimmed() == gUserInfo.HD.str();
    const bool delivery = share.shareOn;
    const QString dest = func_ReadyDestText(row);

    // A previous state of 2002, 3001 or 3003: the order was already taken
    // care of once; it prints nothing again.
    const bool handledBefore = previous == OrderState::RequestedCounted || previous == OrderState::Assigned ||
                               previous == OrderState::PickedUp;
    // Back from a reload in a requested state: shown before, nothing to tell.
    const bool reloadedUnchanged = isRequested(heldLiveState(orderNo));
    const bool reacts = CTV_MAIN_Tag == 1 && own && !reloadedUnchanged;
    const auto print = [&](const std::function<bool(const TPRINT_SET &)> &condition) {
        proc_AddPrintJobs(slPrint, orderNo, dest, row.at(OrderField::CompletedCount), row.at(OrderField::StoreName),
                          condition);
    };

    // Columns the merge leaves as they are (a new record keeps them empty).
    const std::array<int, 3> untouched{OrdCol::ORD_ST_LAT_Y, OrdCol::ORD_ST_LNG_X, OrdCol::DVRY_GRP_TYPE};
    std::array<QVariant, 3> kept;
    if (record < 0) {
        record = live->appendRecord();
        gsl_OrdNo.append(orderNo);
        live->setValue(record, OrdCol::CHK, QStringLiteral("N"));
        if (reacts) {
            if (!handledBefore && !previous.startsWith(QLatin1Char('3')))
                print([delivery](const TPRINT_SET &p) { return func_PrinterSwitchOn(p, delivery, PrintSwitch::Ready); });
            if (!isRequested(previous))
                slAccept << orderNo;
        }
        countState(OrderStateNumber::Requested, storeIndex, true);
    } else {
        const bool addNoChanged =
            live->value(record, OrdCol::ORD_TODAY_ADD_NO).toString() != row.at(OrderField::TodayAddNo);
        if (reacts && !handledBefore)
            print([&](const TPRINT_SET &p) { return func_ModifyReprints(p, delivery, addNoChanged); });
        for (size_t i = 0; i < untouched.size(); ++i)
            kept[i] = live->value(record, untouched[i]);
    }

    proc_WriteOrderRecord(*live, record, row, dest);
    FRecountOrders.insert(orderNo);
    for (size_t i = 0; i < untouched.size(); ++i)
        live->setValue(record, untouched[i], kept[i]);
    live->setValue(record, OrdCol::CTH_DVRY_TYPE_CD, row.at(OrderField::ReceivingGroup));
    const bool shared =
        kind == QLatin1String("5") && row.at(OrderField::OrderGroup).trimmed() != FSELECT_DVRY_TYPE_CD;
    live->setValue(record, OrdCol::SHARE_CALL, shared ? QStringLiteral("공유") : QString());
    live->setValue(record, OrdCol::SHARE_OVER, func_ShareOverText(row, share.noShareSeconds, FSELECT_DVRY_TYPE_CD));
    FReactions.modified = true;
    return true;
}

void TFRM_ORD::removeLiveOrder(const QString &orderNo, int storeIndex)
{
    const QList<qsizetype> at = gsl_OrdNo.positions(orderNo);
    if (at.isEmpty())
        return;
    GridModel *live = CTV_MAIN->gridModel();
    for (const qsizetype record : at)
        countState(func_OrderStateNumber(live->value(int(record), OrdCol::STATUS_CD).toString()), storeIndex, false);
    live->deleteRecords(QList<int>(at.cbegin(), at.cend()));
    gsl_OrdNo.removePositions(at);
    FReactions.modified = true;
}

void TFRM_ORD::proc_PrintReactions()
{
    if (FReactions.slPrint.isEmpty())
        return;
    // The receipts go out half a second later, without holding the board.
    const QStringList jobs = FReactions.slPrint;
    QTimer::singleShot(500, this, [jobs] { proc_PrintReactionJobs(jobs); });
}

void TFRM_ORD::proc_SoundReactions()
{
    const auto wanted = [](const QStringList &orders, const auto &flag) {
        return !orders.isEmpty() && flag.str() == QLatin1String("1");
    };
    if (wanted(FReactions.slAccept, gUserSet.Alam_1001))
        proc_playsound(3);
    if (wanted(FReactions.slBaecha, gUserSet.Alam_3001))
        proc_playsound(7);
    if (wanted(FReactions.slStart, gUserSet.Alam_3003))
        proc_playsound(5);
    if (wanted(FReactions.slFinish, gUserSet.Alam_4001))
        proc_playsound(4);
}
