#include "orders/OrderReactions.h"

#include <QDateTime>

#include "foundation/Clock.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "orders/OrderRow.h"

namespace {

const QChar kJobSep(2);

// Fields of a print job: the printer's slot, then func_PrintOrderText's
// fields, the order number first.
namespace JobField {
enum : int { Slot = 0, OrderNo = 1 };
} // namespace JobField

} // namespace

QString func_PrinterSwitch(const TPRINT_SET &Printer, bool Delivery, PrintSwitch Which)
{
    const TPRINT_SET &p = Printer;
    switch (Which) {
    case PrintSwitch::Accept: return (Delivery ? p.PRT_ST_1001 : p.TPRT_ST_1001).str();
    case PrintSwitch::Ready: return (Delivery ? p.PRT_ST_2001 : p.TPRT_ST_2001).str();
    case PrintSwitch::Modify: return (Delivery ? p.PRT_ST_1002 : p.TPRT_ST_1002).str();
    case PrintSwitch::ModifyMode: return (Delivery ? p.PRT_ST_1002_1 : p.TPRT_ST_1002_1).str();
    case PrintSwitch::Complete: return (Delivery ? p.PRT_ST_4001 : p.TPRT_ST_4001).str();
    }
    return QString();
}

bool func_PrinterSwitchOn(const TPRINT_SET &Printer, bool Delivery, PrintSwitch Which)
{
    return func_PrinterSwitch(Printer, Delivery, Which) == QLatin1String("1");
}

bool func_ModifyReprints(const TPRINT_SET &Printer, bool Delivery, bool AddNoChanged)
{
    if (!func_PrinterSwitchOn(Printer, Delivery, PrintSwitch::Modify))
        return false;
    const QString mode = func_PrinterSwitch(Printer, Delivery, PrintSwitch::ModifyMode);
    return mode == QLatin1String("1") || (mode == QLatin1String("2") && AddNoChanged);
}

void proc_AddPrintJobs(QStringList &Jobs, const QString &OrderNo, const QString &Dest, const QString &EndCnt,
                       const QString &StName, const std::function<bool(const TPRINT_SET &)> &Condition)
{
    for (int slot = 0; slot < int(gPrintSet.size()); ++slot) {
        const TPRINT_SET &p = gPrintSet.at(slot);
        if (p.USE_YN && p.PRT_TYPE.str() == QLatin1String("0") && Condition(p))
            Jobs << QString::number(slot) + kJobSep +
                        func_PrintOrderText(OrderNo, Dest, EndCnt.trimmed(), StName.trimmed());
    }
}

void proc_PrintReactionJobs(const QStringList &Jobs)
{
    if (Jobs.isEmpty())
        return;
    const QString status = gUserInfo.DATA_STATUS.str();
    if (status != QLatin1String("1")) {
        // The user's account is blocked for cash: receipts wait for the user to print them by hand.
        QStringList orders;
        for (const QString &job : Jobs)
            orders << func_SplitFields(job, kJobSep).value(JobField::OrderNo);
        proc_WriteLog(QStringLiteral("STATUS :[") + status + QStringLiteral("] CASH MINUS NOT PRTING[") +
                      QString::number(Jobs.size()) + QStringLiteral("]:") + orders.join(QLatin1Char(',')));
        return;
    }
    for (int i = 0; i < int(Jobs.size()); ++i) {
        const QString &job = Jobs.at(i);
        const QChar first = job.isEmpty() ? QChar() : job.at(0);
        const int slot = first.isDigit() ? first.digitValue() : 0;
        const QString text = job.mid(2);
        proc_WriteLog(QStringLiteral("PRT[%1]:").arg(i) + text);
        if (gPrintOrder)
            gPrintOrder(text, 1, slot, true);
        else
            proc_WriteLog(QStringLiteral("proc_Print not available : ") + text.section(kJobSep, 0, 0));
    }
}

int func_PayKindIndex(const QString &PayCode, const QString &CashMarker)
{
    if (PayCode == PayKind::Cash)
        return CashMarker == QLatin1String("2") ? 3 : 0;
    if (PayCode == PayKind::Card)
        return 1;
    return 2;
}

QString func_ReadyEntry(const TOrderRow &Row, const QString &PreviousState)
{
    return func_JoinFields(Row.f.mid(0, Row.received) << PreviousState, kJobSep);
}

bool func_ReadReadyEntry(const QString &Entry, TOrderRow &Row, QString &PreviousState)
{
    QStringList fields = func_SplitFields(Entry, kJobSep);
    if (fields.size() < TOrderRow::kFewestFields + 1)
        return false;
    PreviousState = fields.takeLast().trimmed();
    Row.received = int(fields.size());
    fields.resize(qMax<qsizetype>(fields.size(), TOrderRow::kFields));
    Row.f = std::move(fields);
    return true;
}

QString func_ShareOverText(const TOrderRow &Row, int NoShareSeconds, const QString &SelectedDvryType)
{
    const QString format = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    const QString since = Row.at(OrderField::RequestedAt).trimmed();
    if (since.isEmpty())
        return formatDateTimeText(Clock::now().addDays(-1), format);
    QDateTime from;
    if (!readFmtDateTime(since, from))
        from = Clock::now().addDays(-10);
    const qint64 noShare = NoShareSeconds < 0 ? 999999 : NoShareSeconds;
    const qint64 share = func_GetShareTime(SelectedDvryType, Row.at(OrderField::OrderGroup).trimmed());
    return formatDateTimeText(from.addSecs(noShare + share), format);
}
