#pragma once
// Receipts on a system printer (USB and LPT printers): each copy is one print
// job of text lines drawn in a fixed Korean font, sizes and weights standing in
// for the ESC/POS size commands. A queue without a driver gets the ESC/POS
// bytes instead (RawQueue.h).
#include "print/RawQueue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class TFRM_PRINT_INFO;

inline constexpr const char *kReceiptFont = "굴림체";

// The family receipts are drawn in: the Windows receipt font where it is
// installed, else an installed monospaced Korean one ("monospace" when there
// is none).
QString func_ReceiptFontFamily();

struct TPageLine
{
    int Size = 10; // points
    bool Bold = false;
    QString Text;
    QString Family;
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

// Where a line lands: its page (from 0), its left edge and its baseline.
struct TPlacedLine
{
    int Page = 0;
    int X = 0;
    int Y = 0;
    TPageLine Line;
};

// The measures of a line drawn in its font on the printer.
struct TLineBox
{
    int Ascent = 0;
    int Height = 0; // line spacing
    int Width = 0;
};
using TLineMeasure = std::function<TLineBox(const TPageLine &Line)>;

// The job laid out on pages of the printable Width x Height: the header
// centred at the top of the first page, an empty line, then the lines, a new
// page whenever the next line would pass the page's bottom.
QList<TPlacedLine> func_LayOutJob(const TPageJob &Job, int Width, int Height, const TLineMeasure &Measure);

class ReceiptPages
{
public:
    virtual ~ReceiptPages() = default;
    virtual QStringList installedPrinters() = 0;
    // Prints Job through Printer, which must stand for the printer of that
    // name; false with Error set when it failed.
    virtual bool printJob(QPrinter &Printer, const QString &PrinterName, const TPageJob &Job, QString &Error) = 0;
    // What the print system tells of the queue (RawQueue.h).
    virtual TQueueAttributes queueAttributes(const QString &PrinterName) = 0;
    // Bytes as one raw job on the queue, past any driver; false with Error set.
    virtual bool printRaw(const QString &PrinterName, const QString &Title, const QByteArray &Bytes,
                          QString &Error) = 0;
    // A printer object for the installed printer of that name; making one
    // asks the print system too. The caller owns it.
    virtual QPrinter *newPrinter(const QString &PrinterName) = 0;
};

// Whether the print system lists a printer of that name. It may wait for the
// print system: printer's thread only.
bool func_PrinterInstalled(const QString &Name);

// What the user reads when printer i (0 to 3) of kind Type (2 USB, 3 LPT) set
// to the system printer Name has no queue: which printer, whether the print
// system lists no printer at all (missing or empty) or only others (named),
// and what to set. Installed: the printers the print system lists. Empty
// when Name is among them.
QString func_NoQueueText(int i, int Type, const QString &Name, const QStringList &Installed);
// The same, asking the print system: printer's thread only.
QString func_MissingQueueText(int i, int Type, const QString &Name);

// Jobs on the installed printer Name through Printer (named so first), one
// print job each, up to the first that fails; false with Error set ("no
// printer " + Name when it is not installed). Printer's thread only.
bool func_PrintPagesOn(QPrinter &Printer, const QString &Name, const QList<TPageJob> &Jobs, QString &Error);

// On the installed queue Name: Bytes (the printer's own ESC/POS bytes) as one
// raw job titled Title when the queue is a raw one, else Pages drawn through
// Kept, or through a printer object made for the job into Made when Kept is
// null (the window's thread hands it to the record: proc_KeepPrinterObject).
// False with Error set ("no printer " + Name when it is not installed).
// Printer's thread only.
bool func_PrintOnSystemQueue(QPrinter *Kept, QPrinter *&Made, const QString &Name, const QString &Title,
                             const QByteArray &Bytes, const QList<TPageJob> &Pages, QString &Error);

// Window's thread: printer i's record (PRT_USB, or PRT_LPT for Type 3) keeps
// Made as its printer object when it has none; else Made goes. Made goes too
// when the printers were stopped since its job was queued (StopsWhenQueued:
// func_PrintStopsMade() then), which released the record's objects.
void proc_KeepPrinterObject(int i, int Type, QPrinter *Made, quint64 StopsWhenQueued);

// Whether printer i's system printer (its kind and name as the record gives
// them now) is installed, asked on the printer's own thread, where its
// printer object is made as well: a print system that does not answer holds
// up this printer alone. A missing printer is logged as LogPrefix + "no
// printer " + the name. The answer on the window's thread, while the record
// still names that printer: the record keeps the object made when it has
// none; a printer that is not there leaves it none (unless a print is
// drawing on it). Done gets the answer after that. An answer that comes
// after the printers stopped (releasePrinterPorts) gives the record nothing
// and Done false.
void proc_QueueSystemPrinterCheck(int i, const QString &LogPrefix, std::function<void(bool Ok)> Done);

// The system printers (Qt's print support) unless another layer is installed.
ReceiptPages &receiptPages();
void setReceiptPages(ReceiptPages *Layer); // not owned; nullptr: the system's
