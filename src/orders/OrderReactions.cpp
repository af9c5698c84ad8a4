#include "orders/OrderReactions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>

#include "foundation/Clock.h"
#include "foundation/OrderCodes.h"
#include "foundation/uOrderTime.h"
#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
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

namespace {

// The receipts due and not asked for yet, in the order they came due: one
// entry per order text with its printers.
struct DueReceipt
{
    QString text;
    QList<int> printers;
};
QList<DueReceipt> gDueReceipts;
bool gAskingDue = false;

// An order's receipt joins those due, behind them, or at their head when it
// was due before them all (AtHead); the printers of one order share its one
// request.
void keepDue(const QString &text, const QList<int> &printers, bool AtHead = false)
{
    const auto same = std::find_if(gDueReceipts.begin(), gDueReceipts.end(),
                                   [&text](const DueReceipt &d) { return d.text == text; });
    if (same == gDueReceipts.end()) {
        if (AtHead)
            gDueReceipts.prepend({text, printers});
        else
            gDueReceipts.append({text, printers});
        return;
    }
    for (const int slot : printers)
        if (!same->printers.contains(slot))
            same->printers.append(slot);
    if (AtHead)
        gDueReceipts.move(std::distance(gDueReceipts.begin(), same), 0);
}

// Receipt requests the server left unanswered in a row, and the wait the
// board's receipts are in from the first one: the server is down or hung,
// and each further ask would hold the window for nothing. Each wait
// is twice the last, up to kLongestWaits times the first; the first answer
// ends it.
int gUnansweredInRow = 0;
bool gWaiting = false;
int gWaitMs = 0;
int gWaitRound = 0;
constexpr int kLongestWaits = 8;

void askFirstDue();

void showWaiting()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_ShowPrintFailures();
}

// The end of a wait: one order is asked for, and its answer prints the rest.
// A wait that ends while a request runs (its waits run timers) ends once
// that request is over: the user's "인쇄" that runs is told before any
// receipt asked after it.
void endWaiting(int round)
{
    if (round != gWaitRound || !gWaiting)
        return;
    if (func_ChannelWorkRunning()) {
        proc_AfterChannelWork(qApp, [round] { endWaiting(round); });
        return;
    }
    gWaiting = false;
    askFirstDue();
    showWaiting();
}

void startWaiting()
{
    gWaiting = true;
    gWaitMs = gWaitMs <= 0 ? giReceiptRetryMs : qMin(gWaitMs * 2, giReceiptRetryMs * kLongestWaits);
    const int round = ++gWaitRound;
    proc_WriteLog(QStringLiteral("RECEIPT WAIT[%1ms] DUE[%2]").arg(gWaitMs).arg(gDueReceipts.size()));
    QTimer::singleShot(gWaitMs, qApp, [round] { endWaiting(round); });
    showWaiting();
}

void stopWaiting()
{
    ++gWaitRound;
    gWaiting = false;
    gWaitMs = 0;
}

// Asks for the first receipt due, then for the next one after the window had
// its events: receipts that came due while a request was held (the request
// layer's wait runs timers) join the list and are printed in turn, never one
// ask inside another, nor inside any other request (the board's feed that
// brought them, the user's own): the ask waits for its end. After an
// unanswered ask the board's receipts wait (startWaiting).
void askFirstDue()
{
    if (gAskingDue || gWaiting || gDueReceipts.isEmpty())
        return;
    if (func_ChannelWorkRunning()) {
        proc_AfterChannelWork(qApp, askFirstDue);
        return;
    }
    gAskingDue = true;
    const DueReceipt due = gDueReceipts.takeFirst();
    // An ask after a wait tries whether the server is back: unanswered, its
    // order stays kept with the others, first of them, so that the kitchen
    // gets the receipts in the order they came due.
    const bool afterWait = gWaitMs > 0;
    const int unansweredBefore = gUnansweredInRow;
    if (gPrintOrder)
        gPrintOrder(due.text, 1, due.printers, true);
    else
        proc_WriteLog(QStringLiteral("proc_Print not available : ") + due.text.section(kJobSep, 0, 0));
    gAskingDue = false;
    if (afterWait && gUnansweredInRow > unansweredBefore)
        keepDue(due.text, due.printers, true);
    if (gUnansweredInRow >= 1 && !gWaiting)
        startWaiting();
    else if (!gDueReceipts.isEmpty())
        QTimer::singleShot(0, qApp, askFirstDue);
}

} // namespace

int giReceiptRetryMs = 30000;

void proc_NoteReceiptAnswer(bool Answered)
{
    if (!Answered) {
        ++gUnansweredInRow;
        return;
    }
    gUnansweredInRow = 0;
    if (gWaitMs > 0) {
        // The server answers again (the user's own "인쇄", or the board's
        // ask after a wait): the receipts kept meanwhile print now.
        stopWaiting();
        proc_WriteLog(QStringLiteral("RECEIPT WAIT END DUE[%1]").arg(gDueReceipts.size()));
        if (!gDueReceipts.isEmpty())
            QTimer::singleShot(0, qApp, askFirstDue);
        showWaiting();
    }
}

int func_ReceiptsWaiting()
{
    return gWaiting ? int(gDueReceipts.size()) : 0;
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
        keepDue(text, {slot});
    }
    if (gWaiting)
        showWaiting();
    askFirstDue();
}

void proc_ForgetPrintedReceipt(const QString &OrderNo, const QList<int> &Printers)
{
    // Whichever way it printed (the user's "인쇄", the board's own ask), a
    // receipt kept for the same order and printer would print it again.
    const QString orderNo = OrderNo.trimmed();
    if (orderNo.isEmpty())
        return;
    const bool everyPrinter = Printers.contains(-1);
    for (auto due = gDueReceipts.begin(); due != gDueReceipts.end();) {
        if (due->text.section(kJobSep, 0, 0).trimmed() == orderNo) { // a due text is a job without its slot
            if (everyPrinter)
                due->printers.clear();
            for (const int slot : Printers)
                due->printers.removeAll(slot);
        }
        due = due->printers.isEmpty() ? gDueReceipts.erase(due) : due + 1;
    }
    if (gWaiting)
        showWaiting();
}

void proc_ForgetDueReceipts()
{
    gDueReceipts.clear();
    gUnansweredInRow = 0;
    stopWaiting();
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
