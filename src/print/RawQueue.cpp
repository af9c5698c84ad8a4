/*
 * Tells raw queues from driver queues by their make and model, and sends raw jobs through the lp
 * program. The attributes are fetched through receiptPages(), so an installed layer can answer
 * instead of Qt. Each job runs its own lp process, which is watched against both a deadline and
 * the stop of the printers.
 */
#include "print/RawQueue.h"

#include "print/PRINT_INFOU.h"
#include "print/PrintQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptText.h"

#include <QDeadlineTimer>
#include <QPrinterInfo>
#include <QProcess>

// An unknown queue has an empty model, which matches neither name, so it counts as having a
// driver.
bool func_IsRawQueue(const TQueueAttributes &Queue)
{
    const QString model = Queue.MakeAndModel.trimmed();
    for (const char *raw : {kLocalRawPrinter, kRawQueueModel})
        if (model.compare(QLatin1String(raw), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TQueueAttributes func_SystemQueueAttributes(const QString &Name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(Name);
    if (info.isNull())
        return {};
    return {info.makeAndModel()};
}

bool func_SendRawJob(const QString &Name, const QString &Title, const QByteArray &Bytes, QString &Error)
{
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), Name, QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-t"), Title});
    if (!lp.waitForStarted(kRawJobMs)) {
        Error = QStringLiteral("cannot start lp (cups-client): ") + lp.errorString();
        return false;
    }
    lp.write(Bytes);
    // Ends lp's standard input once the bytes are written; lp reads until then and would otherwise
    // keep waiting for more.
    lp.closeWriteChannel();
    // In short steps, so that a program that is closing does not wait for lp.
    const QDeadlineTimer deadline(kRawJobMs);
    // waitForFinished also returns false for a process that has already ended, so the state is
    // checked too.
    while (!lp.waitForFinished(100) && lp.state() != QProcess::NotRunning) {
        const bool stopping = func_PrintStopAsked();
        if (stopping || deadline.hasExpired()) {
            lp.kill();
            lp.waitForFinished(1000);
            Error = (stopping ? QStringLiteral("printing stopped before lp finished for ")
                              : QStringLiteral("lp did not finish for "))
                    + Name;
            return false;
        }
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        Error = QStringLiteral("lp failed (%1) for ").arg(lp.exitCode()) + Name
                + (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        return false;
    }
    return true;
}

bool func_QueueIsRaw(const QString &Name)
{
    return func_IsRawQueue(receiptPages().queueAttributes(Name));
}

QString func_RawReceiptTitle(const TFRM_PRINT_INFO &Info)
{
    return QStringLiteral("PelMo ") + Info.CTE_ORDER_NUM;
}
