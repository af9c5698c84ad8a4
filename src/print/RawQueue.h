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
    bool HasPpd = true;   // a driver description (PPD) stands behind the queue
};

// The make and model CUPS gives a queue without a driver.
inline constexpr const char *kLocalRawPrinter = "Local Raw Printer";

// Whether the queue takes the printer's own bytes: CUPS calls it "Local Raw
// Printer", or it has no PPD.
bool func_IsRawQueue(const TQueueAttributes &Queue);

// The attributes of the installed queue Name, as Qt's print support reads them
// from CUPS: its make and model, and a PPD behind it when the queue offers
// page sizes (they come from the PPD only).
TQueueAttributes func_SystemQueueAttributes(const QString &Name);

// One raw job of Bytes on queue Name through "lp -d Name -o raw -t Title"
// (cups-client), the bytes on its standard input; false with Error set when lp
// cannot start, fails or does not finish within a few seconds.
bool func_SendRawJob(const QString &Name, const QString &Title, const QByteArray &Bytes, QString &Error);
inline constexpr int kRawJobMs = 15000;

// Whether printer i (USB or LPT) is served by a raw queue.
bool func_PrinterQueueIsRaw(int i);

// The title of an order's raw job as the print system lists it.
QString func_RawReceiptTitle(const TFRM_PRINT_INFO &Info);
