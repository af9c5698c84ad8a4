// Receipts of an order: read and composed on the window's thread, then sent
// to every printer the call names, each by its own connection on the
// printer's own thread (PrintQueue).
#include "main/MainHosting.h"
#include "main/MainU.h"

#include <optional>
#include "orders/OrderReactions.h"

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "print/PRINT_INFOU.h"
#include "print/PrintQueue.h"
#include "print/RawQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"
#include "print/ReceiptText.h"
#include "widgets/AccessName.h"
#include "widgets/Announce.h"
#include "widgets/ButtonBusy.h"

#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kTries = 5;

// The senders below run on the printer's thread: they get everything they
// need from the job and touch neither the forms nor the settings records.

// Up to five tries of opening, each failure logged as "PRT_ERR[CNT:n]".
bool openWithTries(ReceiptPort &port, const QString &tail)
{
    for (int n = 0; n < kTries && !func_PrintStopAsked(); ++n) {
        QString error;
        if (port.open(error))
            return true;
        gPrintWait(500);
        proc_WriteLog(QStringLiteral("PRT_ERR[CNT:%1]:").arg(n) + error + u' ' + tail);
    }
    return false;
}

bool sendSerial(ReceiptPort &port, const QByteArray &bytes, const QString &tail)
{
    if (!openWithTries(port, tail)) {
        port.close();
        return false;
    }
    QString error;
    // "PRT_SUCC" only once every byte has left for the port.
    if (port.write(bytes, error)) {
        proc_WriteLog(QStringLiteral("PRT_SUCC") + tail);
        port.close();
        return true;
    }
    proc_WriteLog(QStringLiteral("PRT_ERR:") + error + u' ' + tail);
    port.close();
    gPrintWait(100);
    // One second attempt; it writes no success line. No window messages run
    // before its tries: this is not the window's thread.
    bool sent = false;
    if (openWithTries(port, tail)) {
        sent = port.write(bytes, error);
        if (!sent)
            proc_WriteLog(QStringLiteral("PRT_ERR2:") + error + u' ' + tail);
    }
    port.close();
    return sent;
}

bool sendTcp(ReceiptPort &port, const QByteArray &bytes, const QString &tail)
{
    if (!openWithTries(port, tail))
        return false;
    QString error;
    if (port.write(bytes, error)) {
        proc_WriteLog(QStringLiteral("PRT") + tail);
        return true;
    }
    proc_WriteLog(QStringLiteral("PRT_ERR:") + error + u' ' + tail);
    // The connection object stays for the next print.
    return false;
}

// Printer i's job for this order: what it is sent (made here, on the window's
// thread, from the composed order) and how, by the printer's kind. A job
// without Send prints nothing.
TPrintJob printerJob(const TFRM_PRINT_INFO &info, int i, const QString &sOrdNo, int iPrt)
{
    const TPRINT_SET &prt = gPrintSet[i];
    TPrintJob job;
    job.Printer = i;
    job.OrderNo = func_PrintOrderParts(sOrdNo)[0];
    // The end of every log line of the job, whatever the printer's kind.
    job.Tail = QStringLiteral("[%1]:").arg(iPrt) + sOrdNo + QStringLiteral(",PRT_NUM:%1,").arg(i)
               + func_PrinterKindTag(prt.ITYPE) + prt.PRTNAME;
    switch (prt.ITYPE) {
    case 0:
    case 1: {
        const std::shared_ptr<ReceiptPort> port = gReceiptPortOf(i);
        if (!port)
            break;
        const QByteArray bytes = func_ReceiptBytes(info, i);
        job.Device = port->device();
        const QString tail = job.Tail;
        if (prt.ITYPE == 0)
            job.Send = [port, bytes, tail] { return sendSerial(*port, bytes, tail); };
        else
            job.Send = [port, bytes, tail] { return sendTcp(*port, bytes, tail); };
        break;
    }
    case 2:
    case 3: {
        // Only the printer named in the settings prints, never the system's
        // default one. Whether it is installed and whether its queue is raw
        // is asked on the printer's thread: a print system that does not
        // answer holds up this printer alone. Both forms are made here.
        const QString prefix = QStringLiteral("PRT%1_").arg(i + 1) + func_PrinterErrTag(prt.ITYPE);
        const QString name = prt.PRTNAME;
        const QString tail = job.Tail;
        const QString title = func_RawReceiptTitle(info);
        const QByteArray bytes = func_ReceiptBytes(info, i);
        const QList<TPageJob> pages = func_WinCopies(info, i);
        // The printer object kept for the printer; without one, the job makes
        // it where it draws (making one asks the print system too) and the
        // record keeps it once the job is done.
        QPrinter *kept = prt.ITYPE == 3 ? prt.PRT_LPT : prt.PRT_USB;
        const auto made = std::make_shared<QPrinter *>(nullptr);
        // A printer without a queue is told with what to set (read on this
        // thread, where the print system may be asked).
        const auto noQueue = std::make_shared<QString>();
        job.Send = [kept, made, name, title, bytes, pages, prefix, tail, noQueue, i, type = prt.ITYPE] {
            QString error;
            if (func_PrintOnSystemQueue(kept, *made, name, title, bytes, pages, error))
                return true;
            proc_WriteLog(prefix + error + u' ' + tail);
            *noQueue = func_MissingQueueText(i, type, name);
            return false;
        };
        job.Done = [i, type = prt.ITYPE, made, orderNo = job.OrderNo, noQueue,
                    stops = func_PrintStopsMade()](bool ok) {
            proc_KeepPrinterObject(i, type, *made, stops);
            if (FRM_MAIN)
                FRM_MAIN->gsPrintNoQueue[i] = ok ? QString() : *noQueue;
            if (gPrintJobDone)
                gPrintJobDone(i, ok, orderNo);
        };
        break;
    }
    default:
        break;
    }
    return job;
}

} // namespace

void TFRM_MAIN::proc_InitPrint()
{
    gPrintOrder = [](const QString &sOrdNo, int iGubun, const QList<int> &Printers, bool ByProgram) {
        TFRM_MAIN::proc_PrintOn(sOrdNo, iGubun, Printers, ByProgram);
    };
    gPrintJobDone = [](int printer, bool ok, const QString &orderNo) {
        if (FRM_MAIN)
            FRM_MAIN->proc_PrintResult(printer, ok, orderNo);
    };
}

void TFRM_MAIN::proc_PrintResult(int Printer, bool Ok, const QString &OrderNo)
{
    if (Printer < 0 || Printer >= int(gsPrintFail.size()))
        return;
    if (OrderNo.isEmpty()) {
        // A connection's answer: a connection made takes back only that, never
        // an order left unprinted.
        gbPrintUnreachable[Printer] = !Ok;
    } else {
        // Every order not printed stays listed until it prints on this
        // printer: the next order printing says nothing about it.
        QStringList &unprinted = gslPrintUnprinted[Printer];
        if (Ok)
            unprinted.removeAll(OrderNo);
        else if (!unprinted.contains(OrderNo))
            unprinted.append(OrderNo);
    }
    proc_ShowPrintFailures();
}

void TFRM_MAIN::proc_DismissUnprinted()
{
    for (QStringList &unprinted : gslPrintUnprinted)
        unprinted.clear();
    proc_ShowPrintFailures();
}

void TFRM_MAIN::proc_ShowPrintFailures()
{
    for (int i = 0; i < int(gsPrintFail.size()); ++i) {
        QStringList parts;
        if (gbPrintUnreachable[i])
            parts << QStringLiteral("프린터%1 연결 실패").arg(i + 1);
        if (!gslPrintUnprinted[i].isEmpty()) {
            QString failed =
                QStringLiteral("프린터%1 출력 실패 (%2)").arg(i + 1).arg(gslPrintUnprinted[i].join(QStringLiteral(", ")));
            if (!gsPrintNoQueue[i].isEmpty())
                failed += QStringLiteral(": ") + gsPrintNoQueue[i];
            parts << failed;
        }
        gsPrintFail[i] = parts.join(QStringLiteral("  "));
    }
    if (!DSB_PRINT_FAIL)
        return;
    QStringList shown;
    for (const QString &text : gsPrintFail)
        if (!text.isEmpty())
            shown << text;
    // The board's receipts kept while the server does not answer.
    const int waiting = func_ReceiptsWaiting();
    const QString waitingLine =
        waiting ? QStringLiteral("주문서 서버 응답 없음: 자동 출력 %1건 대기").arg(waiting) : QString();
    if (waiting)
        shown << waitingLine;
    const QString text = shown.join(QStringLiteral("  "));
    DSB_PRINT_FAIL->setText(text);
    DSB_PRINT_FAIL->setVisible(!text.isEmpty());
    proc_SetAccessName(DSB_PRINT_FAIL, QStringLiteral("프린터 출력"), text);
    // Told when the receipts start waiting, not again as more join them.
    proc_AnnounceShown(DSB_PRINT_FAIL, waiting > 0, waitingLine);
    if (DSB_PRINT_FAIL_CLEAR) {
        const bool unprinted = std::any_of(gslPrintUnprinted.cbegin(), gslPrintUnprinted.cend(),
                                           [](const QStringList &orders) { return !orders.isEmpty(); });
        if (!unprinted && DSB_PRINT_FAIL_CLEAR->hasFocus())
            focusFirstShownControl(DSB_PRINT_FAIL_CLEAR->window());
        DSB_PRINT_FAIL_CLEAR->setVisible(unprinted);
    }
}

void TFRM_MAIN::proc_Print(const QString &sOrdNo, int iGubun, int iPrt, bool ByProgram)
{
    proc_PrintOn(sOrdNo, iGubun, {iPrt}, ByProgram);
}

bool TFRM_MAIN::proc_PrintOn(const QString &sOrdNo, int iGubun, const QList<int> &Printers, bool ByProgram)
{
    const QString req = QString::fromLatin1(kReceiptOrderReq);
    const QString orderNo = func_PrintOrderParts(sOrdNo)[0];
    // The board's receipts are the program's own asks: a silent server holds
    // the window a few seconds for them, not the read timeout.
    std::optional<OwnRequests> own;
    if (ByProgram)
        own.emplace();
    try {
        const QString val = func_JoinVal({orderNo, gUserInfo.ID, QString::number(iGubun)});
        // One request for the order, whatever the printers: a server that does
        // not answer holds the window one timeout, not one per printer.
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, req, QStringLiteral("ADM1"), val,
                                                       QStringLiteral("3000"), 30000);
        const bool unanswered =
            pages.isEmpty() || std::any_of(pages.cbegin(), pages.cend(), [](const TServerReply &r) { return !r.valid; });
        proc_NoteReceiptAnswer(!unanswered);
        const bool refused = !unanswered && std::any_of(pages.cbegin(), pages.cend(), [](const TServerReply &r) {
            return r.outCode() != QLatin1String("1");
        });
        TFRM_PRINT_INFO &info = FRM_PRINT_INFO1;
        for (const int iPrt : Printers) {
            if (!func_ReadPrintInfo(pages, sOrdNo, iPrt, info, ByProgram)) {
                if (unanswered) {
                    // Not printed: said where a printer's failure is said, for
                    // each printer the order was meant for.
                    proc_TellUnprinted(Printers, orderNo);
                    return false;
                }
                // The refusal's box once, not once per printer.
                if (refused)
                    break;
                continue;
            }
            // Printed: a receipt of it kept by the board's wait is not due there any more.
            proc_ForgetPrintedReceipt(orderNo, {iPrt});
            proc_ComposeBodies(info, iPrt);
            for (int i = 0; i < int(gPrintSet.size()); ++i) {
                if ((iPrt >= 0 && iPrt != i) || !gPrintSet[i].USE_YN)
                    continue;
                TPrintJob job = printerJob(info, i, sOrdNo, iPrt);
                if (job.Send)
                    proc_QueuePrintJob(std::move(job));
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(req + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
        proc_NoteReceiptAnswer(false);
        proc_TellUnprinted(Printers, orderNo);
        return false;
    }
    return true;
}

void TFRM_MAIN::proc_TellUnprinted(const QList<int> &Printers, const QString &OrderNo)
{
    if (!FRM_MAIN)
        return;
    for (int i = 0; i < int(gPrintSet.size()); ++i)
        if (gPrintSet[i].USE_YN && (Printers.contains(-1) || Printers.contains(i)))
            FRM_MAIN->proc_PrintResult(i, false, OrderNo);
}
