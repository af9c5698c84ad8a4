#pragma once
// System printer queues without a driver ("raw" queues, the usual way a
// receipt printer is set up on Linux): they pass what they get to the printer
// as it is, so a drawn page would come out as its PDF source. Such a queue gets
// the ESC/POS bytes of the network and serial printers instead, as one raw job;
// a queue with a driver keeps the drawn page.
#include <QByteArray>
#include <QString>

class TFRM_PRINT_INFO;

// What the print system tells of a queue.
struct TQueueAttributes
{
    QString MakeAndModel; // CUPS "printer-make-and-model"
};

// The make and model of a queue without a driver: CUPS gives its raw queues
// the first, the desktop's printer settings name them the second.
inline constexpr const char *kLocalRawPrinter = "Local Raw Printer";
inline constexpr const char *kRawQueueModel = "Raw Queue";

// Whether the queue takes the printer's own bytes: only when its make and
// model says it has no driver. A driverless office printer that lists no
// page sizes still draws pages.
bool func_IsRawQueue(const TQueueAttributes &Queue);

// The make and model of the installed queue Name, as Qt's print support reads
// it from CUPS. It may wait for the print system: printer's thread only.
TQueueAttributes func_SystemQueueAttributes(const QString &Name);

// One raw job of Bytes on queue Name through "lp -d Name -o raw -t Title"
// (cups-client), the bytes on its standard input; false with Error set when lp
// cannot start, fails or does not finish within a few seconds.
bool func_SendRawJob(const QString &Name, const QString &Title, const QByteArray &Bytes, QString &Error);
inline constexpr int kRawJobMs = 15000;

// Whether the queue Name is a raw one, by what the print system tells of it
// (receiptPages()); printer's thread only.
bool func_QueueIsRaw(const QString &Name);

// The title of an order's raw job as the print system lists it.
QString func_RawReceiptTitle(const TFRM_PRINT_INFO &Info);
