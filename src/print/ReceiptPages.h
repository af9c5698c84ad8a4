#pragma once
// Receipts on a system printer (USB and LPT printers): each copy is one print
// job of text lines drawn in a fixed Korean font, sizes and weights standing in
// for the ESC/POS size commands.
#include <QList>
#include <QString>
#include <QStringList>

class TFRM_PRINT_INFO;

inline constexpr const char *kReceiptFont = "굴림체";

struct TPageLine
{
    int Size = 10; // points
    bool Bold = false;
    QString Text;
    friend bool operator==(const TPageLine &, const TPageLine &) = default;
};

// One print job: the header centred at the top in HeaderSize bold, an empty
// line, then the lines.
struct TPageJob
{
    QString Header;
    int HeaderSize = 16;
    QList<TPageLine> Lines;
};

// The copies printer i's PRT_OUT asks for (proc_ComposeBodies first).
QList<TPageJob> func_WinCopies(const TFRM_PRINT_INFO &Info, int i);

class ReceiptPages
{
public:
    virtual ~ReceiptPages() = default;
    virtual QStringList installedPrinters() = 0;
    // Prints Job on the printer of that name; false with Error set when it failed.
    virtual bool printJob(const QString &PrinterName, const TPageJob &Job, QString &Error) = 0;
};

// The system printers (Qt's print support) unless another layer is installed.
ReceiptPages &receiptPages();
void setReceiptPages(ReceiptPages *Layer); // not owned; nullptr: the system's
