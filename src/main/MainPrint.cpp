// Receipts of an order: read, composed and sent to every printer the call
// names, each by its own connection.
#include "main/MainHosting.h"
#include "main/MainU.h"

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "foundation/uTcpClient.h"
#include "print/PRINT_INFOU.h"
#include "print/RawQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"
#include "print/ReceiptText.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {

constexpr int kTries = 5;

// Up to five tries of opening, each failure logged as "PRT_ERR[CNT:n]".
bool openWithTries(ReceiptPort &port, const QString &tail, bool letEventsRun)
{
    for (int n = 0; n < kTries; ++n) {
        if (letEventsRun)
            QCoreApplication::processEvents();
        QString error;
        if (port.open(error))
            return true;
        gPrintWait(500);
        proc_WriteLog(QStringLiteral("PRT_ERR[CNT:%1]:").arg(n) + error + u' ' + tail);
    }
    return false;
}

void sendSerial(ReceiptPort &port, const QByteArray &bytes, const QString &tail)
{
    if (!openWithTries(port, tail, false)) {
        port.close();
        return;
    }
    QString error;
    if (port.write(bytes, error)) {
        proc_WriteLog(QStringLiteral("PRT_SUCC") + tail);
        port.close();
        return;
    }
    proc_WriteLog(QStringLiteral("PRT_ERR:") + error + u' ' + tail);
    port.close();
    gPrintWait(100);
    // One second attempt; it writes no success line.
    if (openWithTries(port, tail, true) && !port.write(bytes, error))
        proc_WriteLog(QStringLiteral("PRT_ERR2:") + error + u' ' + tail);
    port.close();
}

void sendTcp(ReceiptPort &port, const QByteArray &bytes, const QString &tail)
{
    if (!openWithTries(port, tail, false))
        return;
    QString error;
    if (port.write(bytes, error))
        proc_WriteLog(QStringLiteral("PRT") + tail);
    else
        proc_WriteLog(QStringLiteral("PRT_ERR:") + error + u' ' + tail);
    // The connection stays open for the next print.
}

// Only the printer named in the settings prints, never the system's default one.
void printPages(const TFRM_PRINT_INFO &info, int i)
{
    const TPRINT_SET &prt = gPrintSet[i];
    const QString prefix = QStringLiteral("PRT%1").arg(i + 1)
                           + (prt.ITYPE == 2 ? QStringLiteral("_USB_ERR : ") : QStringLiteral("_LPT_ERR : "));
    if (prt.PRTNAME.isEmpty() || !receiptPages().installedPrinters().contains(prt.PRTNAME)) {
        proc_WriteLog(prefix + QStringLiteral("no printer ") + prt.PRTNAME);
        return;
    }
    // A queue without a driver would print a drawn page as its source.
    if (func_PrinterQueueIsRaw(i)) {
        QString error;
        if (!func_PrintRawReceipt(info, i, error))
            proc_WriteLog(prefix + error);
        return;
    }
    for (const TPageJob &job : func_WinCopies(info, i)) {
        QString error;
        if (!func_PrintPageJob(i, job, error)) {
            proc_WriteLog(prefix + error);
            return;
        }
    }
}

} // namespace

void TFRM_MAIN::proc_InitPrint()
{
    gPrintOrder = [](const QString &sOrdNo, int iGubun, int iPrt) { TFRM_MAIN::proc_Print(sOrdNo, iGubun, iPrt); };
}

void TFRM_MAIN::proc_Print(const QString &sOrdNo, int iGubun, int iPrt)
{
    const QString req = QString::fromLatin1(kReceiptOrderReq);
    try {
        const QString val = func_JoinVal({func_PrintOrderParts(sOrdNo)[0], gUserInfo.ID, QString::number(iGubun)});
        const QStringList pages = func_SendRecvPages(gTcpClient, req, QStringLiteral("ADM1"), val,
                                                     QStringLiteral("3000"), 30000);
        TFRM_PRINT_INFO &info = FRM_PRINT_INFO1;
        if (!func_ReadPrintInfo(pages, sOrdNo, iPrt, info))
            return;
        proc_ComposeBodies(info, iPrt);
        for (int i = 0; i < int(gPrintSet.size()); ++i) {
            const TPRINT_SET &prt = gPrintSet[i];
            if ((iPrt >= 0 && iPrt != i) || !prt.USE_YN)
                continue;
            const QString tail = QStringLiteral("[%1]:").arg(iPrt) + sOrdNo + QStringLiteral(",PRT_NUM:%1,").arg(i)
                                 + (prt.ITYPE == 0 ? QStringLiteral("COM:") : QStringLiteral("TCP:")) + prt.PRTNAME;
            switch (prt.ITYPE) {
            case 0:
            case 1: {
                const std::unique_ptr<ReceiptPort> port = gReceiptPortOf(i);
                if (!port)
                    break;
                const QByteArray bytes = func_ReceiptBytes(info, i);
                if (prt.ITYPE == 0)
                    sendSerial(*port, bytes, tail);
                else
                    sendTcp(*port, bytes, tail);
                break;
            }
            case 2:
            case 3:
                printPages(info, i);
                break;
            default:
                break;
            }
        }
    } catch (const std::exception &e) {
        proc_WriteLog(req + QStringLiteral(" Exception Err ") + QString::fromUtf8(e.what()));
    }
}
