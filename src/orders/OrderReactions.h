#pragma once
// What a board refresh does besides writing rows: receipts for the automatic
// printers, the ready queue's entries, the payment kinds of the completed
// sums and the share time shown on a requested order. No widget here, so the
// refresh and its tests use the same rules.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

struct TPRINT_SET;
struct TOrderRow;

// The print switches of a printer, for a delivery order (PRT_ST_) or any
// other (TPRT_ST_): accepted, requested, modified, which modifications ("1"
// every one, "2" goods changes only) and completed.
enum class PrintSwitch { Accept, Ready, Modify, ModifyMode, Complete };
QString func_PrinterSwitch(const TPRINT_SET &Printer, bool Delivery, PrintSwitch Which);
// The switch holds "1".
bool func_PrinterSwitchOn(const TPRINT_SET &Printer, bool Delivery, PrintSwitch Which);
// A modification is printed again: the modified switch on, and every
// modification ("1"), or goods changes only ("2") when ORD_TODAY_ADD_NO changed.
bool func_ModifyReprints(const TPRINT_SET &Printer, bool Delivery, bool AddNoChanged);

// One print job per automatic printer (in use, PRT_TYPE "0") for which
// Condition holds, slots 0 to 3 in order: the slot digit, then the order
// number, destination, completed count and store name (trimmed), joined by
// U+0002 (func_PrintOrderText).
void proc_AddPrintJobs(QStringList &Jobs, const QString &OrderNo, const QString &Dest, const QString &EndCnt,
                       const QString &StName, const std::function<bool(const TPRINT_SET &)> &Condition);
// Prints the jobs of a refresh through the receipt printing (print kind 1):
// "PRT[i]:" and the job's text to the daily log, each in turn; with a
// DATA_STATUS other than "1" nothing is printed and one "STATUS :[" line says so.
// The jobs of one order are one print on their printers (one request); the
// first order due is asked for at once, each next one after the window had its
// events, receipts that come due meanwhile after those already due.
// From the first receipt request the server left unanswered, the board's
// receipts wait giReceiptRetryMs (twice as long after each further one, at
// most eight times) and are kept meanwhile, then the first of them is asked
// for (unanswered, it stays first); the first answer (also to the user's own
// "인쇄") prints the rest in the order they came due.
void proc_PrintReactionJobs(const QStringList &Jobs);
// The receipt printing tells whether the server answered a receipt request.
void proc_NoteReceiptAnswer(bool Answered);
// The order printed on Printers (-1: every printer): its receipts due there
// and not asked for yet are dropped, however it was printed.
void proc_ForgetPrintedReceipt(const QString &OrderNo, const QList<int> &Printers);
// The board's receipts kept while they wait for the server (0 when not waiting).
int func_ReceiptsWaiting();
// The first wait, in ms.
extern int giReceiptRetryMs;
// Drops the receipts due and not asked for yet (a new session).
void proc_ForgetDueReceipts();

// Index of a completed order's amount in FI_AMT_SUM / FI_AMT_CNT by its pay
// code (PAY_TYPE_CD) and cash marker: 0 cash, 1 card, 2 any other,
// 3 the second kind of cash ("현금(P)").
int func_PayKindIndex(const QString &PayCode, const QString &CashMarker);

// A ready-queue entry: the row's fields and the state its live record had
// when it was stored (empty: no record then), joined by U+0002 with
// func_JoinFields, so that a field's text never moves the fields after it.
QString func_ReadyEntry(const TOrderRow &Row, const QString &PreviousState);
// Reads an entry back; false when it holds fewer fields than a row has.
bool func_ReadReadyEntry(const QString &Entry, TOrderRow &Row, QString &PreviousState);
// SHARE_OVER of a requested order: READY_CHANGE_DATE2 (now - 10 days when
// unreadable) + the no-share seconds (999999 when negative) + the share
// seconds from the selected delivery type, as "yyyy-mm-dd hh:nn:ss"; now - 1
// day when READY_CHANGE_DATE2 is empty.
QString func_ShareOverText(const TOrderRow &Row, int NoShareSeconds, const QString &SelectedDvryType);
