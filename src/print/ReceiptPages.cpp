/*
 * Turns an order into text lines per copy, lays them out on pages and prints them on a system
 * printer, or passes ready bytes to a raw queue. func_WinCopies builds the jobs from the order and
 * the composed texts; on the printer's thread func_PrintOnSystemQueue then picks bytes or pages,
 * and the layer's printJob measures, places and paints the lines. Questions to the print system go
 * through receiptPages(), which another layer can replace. Printer objects are made on the
 * printer's thread but enter gPrintSet on the window's thread, where the count of stops shows
 * whether an answer came too late.
 */
#include "print/ReceiptPages.h"

#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "platform/LayerSlot.h"
#include "print/PRINT_INFOU.h"
#include "print/PrintQueue.h"
#include "print/ReceiptText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMutex>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <memory>

namespace {

// Used both for measuring and for drawing, so the layout matches what is painted. The style hint
// steers Qt to a monospaced substitute when the family is missing.
QFont fontOf(const TPageLine &line)
{
    QFont f(line.Family);
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(line.Size);
    f.setBold(line.Bold);
    return f;
}

// Qt's print support loads its plugin on first use without a lock: the
// printers' threads ask it one at a time.
QMutex g_printSupport;

// The lock covers listing, attributes and the making of printer objects. printJob and printRaw run
// without it, so one printer's long job does not keep another from printing.
class QtReceiptPages : public ReceiptPages
{
public:
    QStringList installedPrinters() override
    {
        const QMutexLocker lock(&g_printSupport);
        return QPrinterInfo::availablePrinterNames();
    }

    bool printJob(QPrinter &printer, const QString &PrinterName, const TPageJob &Job, QString &Error) override
    {
        // The object must already carry the wanted name, or the job could come out on another
        // printer. An object set to write a PDF file is refused as well.
        if (!printer.isValid() || printer.printerName() != PrinterName
            || printer.outputFormat() != QPrinter::NativeFormat) {
            Error = QStringLiteral("no printer ") + PrinterName;
            return false;
        }
        QPainter painter;
        if (!painter.begin(&printer)) {
            Error = QStringLiteral("cannot start a job on ") + PrinterName;
            return false;
        }
        const QRect area = painter.viewport();
        // Measured against the printer, not the screen, so ascent, height and width are in the
        // same device units as the viewport.
        const auto measure = [&printer](const TPageLine &line) {
            const QFontMetrics m(fontOf(line), &printer);
            return TLineBox{m.ascent(), m.lineSpacing(), m.horizontalAdvance(line.Text)};
        };
        int page = 0;
        for (const TPlacedLine &placed : func_LayOutJob(Job, area.width(), area.height(), measure)) {
            // Page numbers never fall in the laid out list, so stepping up to the line's page is
            // enough; lines on the same page skip the loop.
            for (; page < placed.Page; ++page) {
                if (!printer.newPage()) {
                    painter.end();
                    Error = QStringLiteral("cannot start a new page on ") + PrinterName;
                    return false;
                }
            }
            painter.setFont(fontOf(placed.Line));
            painter.drawText(placed.X, placed.Y, placed.Line.Text);
        }
        return painter.end();
    }

    TQueueAttributes queueAttributes(const QString &PrinterName) override
    {
        const QMutexLocker lock(&g_printSupport);
        return func_SystemQueueAttributes(PrinterName);
    }

    bool printRaw(const QString &PrinterName, const QString &Title, const QByteArray &Bytes, QString &Error) override
    {
        return func_SendRawJob(PrinterName, Title, Bytes, Error);
    }

    QPrinter *newPrinter(const QString &PrinterName) override
    {
        const QMutexLocker lock(&g_printSupport);
        auto *printer = new QPrinter;
        printer->setPrinterName(PrinterName);
        return printer;
    }
};

LayerSlot<ReceiptPages, QtReceiptPages> g_layer;

// Lines written with the font in effect, which the copies change as they go.
class JobWriter
{
public:
    explicit JobWriter(TPageJob &job) : m_job(job), m_family(func_ReceiptFontFamily()) {}
    void font(int size, bool bold)
    {
        m_size = size;
        m_bold = bold;
    }
    // An empty text still yields one empty part, and so a blank line on the paper.
    void add(const QString &text)
    {
        // A long goods name holds its second line after CR LF.
        for (const QString &part : text.split(QStringLiteral("\r\n")))
            m_job.Lines.append({m_size, m_bold, part, m_family});
    }
    void addAll(const QStringList &lines)
    {
        for (const QString &l : lines)
            add(l);
    }
    // The big form leaves 10 points regular in effect rather than the font before it; a copy that
    // needs another font afterwards sets it itself.
    void memo(const QString &text, bool big)
    {
        if (!big) {
            add(text);
            return;
        }
        font(14, true);
        add(text);
        font(10, false);
    }
    int size() const { return m_size; }
    bool bold() const { return m_bold; }

private:
    TPageJob &m_job;
    const QString m_family;
    int m_size = 10;
    bool m_bold = false;
};

QString headerOf(const char *kind, const TFRM_PRINT_INFO &info)
{
    return QStringLiteral("PelMo ") + QString::fromUtf8(kind) + QStringLiteral(" (") + func_ReceiptNumber(info)
           + QLatin1Char(')');
}

// BODY_WIN without its first line, its payment line in double size.
void writeBody(JobWriter &w, const TPRT_TEXT &t)
{
    // Starts at 1 because each copy writes its own header. The line at BODY_WIN_BIG is doubled
    // from the copy's current size, 10 to 20 on the customer's copy and 9 to 18 on the delivery
    // one, and the old font is put back for the lines after it.
    for (int n = 1; n < t.BODY_WIN.size(); ++n) {
        if (n != t.BODY_WIN_BIG) {
            w.add(t.BODY_WIN[n]);
            continue;
        }
        const int size = w.size();
        const bool bold = w.bold();
        w.font(size * 2, bold);
        w.add(t.BODY_WIN[n]);
        w.font(size, bold);
    }
}

} // namespace

ReceiptPages &receiptPages()
{
    return g_layer.get();
}

void setReceiptPages(ReceiptPages *Layer)
{
    g_layer.set(Layer);
}

// The search goes from the named fonts to any fixed pitch font with Korean support. Fixed pitch
// matters because the columns of a receipt are aligned by padding the text, which a proportional
// font would put out of line.
QString func_ReceiptFontFamily()
{
    const QString windows = QString::fromUtf8(kReceiptFont);
    for (const QString &name : {windows, QStringLiteral("GulimChe"), QStringLiteral("D2Coding"),
                                QStringLiteral("NanumGothicCoding"), QStringLiteral("Noto Sans Mono CJK KR")}) {
        if (QFontDatabase::hasFamily(name))
            return name;
    }
    for (const QString &name : QFontDatabase::families(QFontDatabase::Korean)) {
        if (QFontDatabase::isFixedPitch(name))
            return name;
    }
    return QStringLiteral("monospace");
}

// Y is a baseline, so each line's ascent is added to the top of its row. With a header 20 high, a
// page of 100 and lines of 25, the rows start at 40 and 65; the third would end at 115 and so
// opens page 1 at 0.
QList<TPlacedLine> func_LayOutJob(const TPageJob &Job, int Width, int Height, const TLineMeasure &Measure)
{
    QList<TPlacedLine> placed;
    const TPageLine header{Job.HeaderSize, true, Job.Header, func_ReceiptFontFamily()};
    const TLineBox top = Measure(header);
    // Centred: the free width halved, a half going to the even neighbour.
    placed.append({0, int(std::nearbyint((Width - top.Width) / 2.0)), top.Ascent, header});
    int page = 0;
    int y = top.Height * 2; // the header and one empty line
    for (const TPageLine &line : Job.Lines) {
        const TLineBox box = Measure(line);
        // A line taller than a whole page still goes on a page of its own.
        if (y > 0 && y + box.Height > Height) {
            ++page;
            y = 0;
        }
        placed.append({page, 0, y + box.Ascent, line});
        y += box.Height;
    }
    return placed;
}

// An empty name is answered without asking the print system.
bool func_PrinterInstalled(const QString &Name)
{
    return !Name.isEmpty() && receiptPages().installedPrinters().contains(Name);
}

// The checks go from the narrowest cause to the widest remedy: no printer chosen, no printer in
// the system at all, then a list of those that could be chosen instead. Printer numbers count from
// 1 for the user, so i = 0 with Type 3 reads 프린터1(LPT).
QString func_NoQueueText(int i, int Type, const QString &Name, const QStringList &Installed)
{
    if (!Name.isEmpty() && Installed.contains(Name))
        return QString();
    const QString kind = Type == 3 ? QStringLiteral("LPT") : QStringLiteral("USB");
    const QString printer = QStringLiteral("프린터%1(%2)").arg(i + 1).arg(kind);
    const QString where = QStringLiteral("설정 > 프린터기설정 > 프린터기%1").arg(i + 1);
    if (Name.isEmpty())
        return printer + QStringLiteral("에 고른 프린터가 없습니다. ") + where +
               QStringLiteral("에서 %1 프린터를 고르세요.").arg(kind);
    // The texts go into one arg call, which replaces all places in a single pass, so a printer
    // name that itself holds %1 is not filled in again.
    if (Installed.isEmpty())
        return QStringLiteral("인쇄 시스템(CUPS)이 없거나 설치된 프린터가 하나도 없어 %1 \"%2\"에 인쇄할 수 없습니다. "
                              "인쇄 시스템(CUPS)을 설치하고 이 프린터의 인쇄 대기열을 추가한 뒤 %3에서 고르세요.")
            .arg(printer, Name, where);
    return QStringLiteral("%1 \"%2\"의 인쇄 대기열이 없습니다. 인쇄 시스템(CUPS)에 이 대기열을 추가하거나 "
                          "%3에서 설치된 프린터(%4)를 고르세요.")
        .arg(printer, Name, where, Installed.join(QStringLiteral(", ")));
}

QString func_MissingQueueText(int i, int Type, const QString &Name)
{
    return func_NoQueueText(i, Type, Name, receiptPages().installedPrinters());
}

// The stop is asked about once, before the first copy; from then on the job counts as printing,
// and all its copies go out unless one fails.
bool func_PrintPagesOn(QPrinter &Printer, const QString &Name, const QList<TPageJob> &Jobs, QString &Error)
{
    if (!func_PrinterInstalled(Name)) {
        Error = QStringLiteral("no printer ") + Name;
        return false;
    }
    // Renamed here, so that a job still drawing on the object keeps the name
    // it started with.
    if (Printer.printerName() != Name)
        Printer.setPrinterName(Name);
    // The print system may have answered only after the printers' stop.
    if (!func_PrintJobGoesOut()) {
        Error = QStringLiteral("printers stopped");
        return false;
    }
    for (const TPageJob &job : Jobs)
        if (!receiptPages().printJob(Printer, Name, job, Error))
            return false;
    return true;
}

// Made is set only when a drawn job finds no Kept object. It stays set even if the printing then
// fails, so the caller has to take over the object whatever the result.
bool func_PrintOnSystemQueue(QPrinter *Kept, QPrinter *&Made, const QString &Name, const QString &Title,
                             const QByteArray &Bytes, const QList<TPageJob> &Pages, QString &Error)
{
    if (!func_PrinterInstalled(Name)) {
        Error = QStringLiteral("no printer ") + Name;
        return false;
    }
    // A queue without a driver would print a drawn page as its source.
    const bool raw = func_QueueIsRaw(Name);
    // The print system answered only after the program stopped its printers:
    // the job is logged as left, so it does not print now (nor asks the print
    // system for a printer object).
    if (func_PrintStopAsked() || (raw && !func_PrintJobGoesOut())) {
        Error = QStringLiteral("printers stopped");
        return false;
    }
    if (raw)
        return receiptPages().printRaw(Name, Title, Bytes, Error);
    QPrinter *printer = Kept ? Kept : (Made = receiptPages().newPrinter(Name));
    return func_PrintPagesOn(*printer, Name, Pages, Error);
}

// Takes ownership of Made in every case. When two jobs queued for a printer without an object each
// make one, the first answer fills the record and the second object is deleted.
void proc_KeepPrinterObject(int i, int Type, QPrinter *Made, quint64 StopsWhenQueued)
{
    if (!Made)
        return;
    // The printers stopped since: their objects were released, and the
    // record takes no new one.
    if (func_PrintStopsMade() != StopsWhenQueued) {
        delete Made;
        return;
    }
    QPrinter *&slot = Type == 3 ? gPrintSet[i].PRT_LPT : gPrintSet[i].PRT_USB;
    if (!slot)
        slot = Made;
    else
        delete Made;
}

// Name and kind are copied here on the window's thread, so the job does not read a record that may
// change while it waits.
void proc_QueueSystemPrinterCheck(int i, const QString &LogPrefix, std::function<void(bool Ok)> Done)
{
    const TPRINT_SET &prt = gPrintSet[i];
    const QString name = prt.PRTNAME;
    const int type = prt.ITYPE;
    // Carries the object from Send to Done: the printer's thread fills it, and the window's thread
    // reads it once the job is over.
    const auto made = std::make_shared<QPrinter *>(nullptr);
    TPrintJob job;
    job.Printer = i;
    job.Send = [name, LogPrefix, made] {
        if (!func_PrinterInstalled(name)) {
            proc_WriteLog(LogPrefix + QStringLiteral("no printer ") + name);
            return false;
        }
        // Stopped while the print system was asked: no object to make.
        if (func_PrintStopAsked())
            return false;
        *made = receiptPages().newPrinter(name);
        return true;
    };
    // The count of stops is taken now, when the check is queued, and not when the answer arrives;
    // comparing the two reveals a stop in between.
    job.Done = [i, type, name, made, stops = func_PrintStopsMade(), Done = std::move(Done)](bool ok) {
        // Owns the object from here on, so each path that does not hand it to the record deletes
        // it, such as a stop or a changed printer.
        std::unique_ptr<QPrinter> object(*made);
        TPRINT_SET &prt = gPrintSet[i];
        // The printers stopped since the check was asked: the record's
        // objects were released, and the answer gives it none.
        if (func_PrintStopsMade() != stops) {
            if (Done)
                Done(false);
            return;
        }
        // Changed meanwhile: the answer is of a printer no longer set; the
        // check of the one set now answers for it.
        if (prt.ITYPE == type && prt.PRTNAME == name) {
            if (ok) {
                proc_KeepPrinterObject(i, type, object.release(), stops);
            } else if (!func_PrinterSending(i)) {
                QPrinter *&slot = type == 3 ? prt.PRT_LPT : prt.PRT_USB;
                delete slot;
                slot = nullptr;
            }
        }
        if (Done)
            Done(ok);
    };
    proc_QueuePrintJob(std::move(job));
}

// Each position of PRT_OUT switches one kind of copy: customer, delivery, kitchen, and a ticket
// for each goods item. "1010" gives the customer's and the kitchen copy; positions past the end of
// a shorter text count as off. The jobs come out in that order.
QList<TPageJob> func_WinCopies(const TFRM_PRINT_INFO &Info, int i)
{
    const TPRINT_SET &p = gPrintSet[i];
    const TPRT_TEXT &t = gPrtText[i];
    // Rules of 38 belong to 10 points and rules of 48 to 8 points: in a fixed pitch font 38 x 10 =
    // 380 and 48 x 8 = 384, so both span nearly the same width. Changing a size calls for another
    // length.
    const QString eq38(38, u'='), eq48(48, u'='), dash38(38, u'-'), dash48(48, u'-');
    const QString memo = Info.CMM_MEMO.trimmed();
    const QString memoText = QStringLiteral("주문메모: ") + memo;
    const bool memoBig = p.MEMO_BIG == "1";
    // Stays empty only for a pickup order without a time, and the copies then leave the line out.
    QString place;
    if (Info.sTakeYn != QLatin1String("Y"))
        place = QStringLiteral("배달주소: ") + Info.CMM_ADDR;
    else if (!Info.CTE_PICKUP_TIME.trimmed().isEmpty())
        place = QStringLiteral("픽업시간: ") + func_ReceiptTime(Info.CTE_PICKUP_TIME);
    const QString time = QStringLiteral("주문시간: ") + func_ReceiptTime(Info.CTE_ACP_TIME);
    const QString kind = QStringLiteral("주문유형: ") + Info.sOrdType;
    const QString ends = Info.sEndCnt.isEmpty() ? QString() : QStringLiteral("완료횟수: ") + Info.sEndCnt + QStringLiteral(" 회");
    const QString copies = p.PRT_OUT;
    auto wants = [&copies](int n) { return copies.size() > n && copies.at(n) == u'1'; };

    QList<TPageJob> jobs;
    if (wants(0)) {
        TPageJob job{headerOf("고객용", Info), 18, {}};
        JobWriter w(job);
        w.font(10, true);
        w.add(eq38);
        w.add(time);
        w.add(kind);
        if (!memo.isEmpty())
            w.memo(memoText, memoBig);
        if (!place.isEmpty())
            w.add(place);
        w.font(8, false);
        w.add(eq48);
        w.font(10, true);
        writeBody(w, t);
        jobs << job;
    }
    if (wants(1)) {
        TPageJob job{headerOf("배달용", Info), 16, {}};
        JobWriter w(job);
        w.font(10, true);
        w.add(eq38);
        w.add(time);
        w.add(kind);
        if (!ends.isEmpty())
            w.add(ends);
        w.font(14, true);
        w.add(QStringLiteral("고객번호: ") + func_PhoneMask(Info.CTE_CU_TEL, 0));
        w.font(9, true);
        w.add(dash38);
        w.font(13, true);
        if (!memo.isEmpty()) {
            w.memo(memoText, memoBig);
            w.add(dash38);
        }
        if (!place.isEmpty())
            w.add(place);
        w.font(8, false);
        w.add(eq48);
        w.font(9, true);
        writeBody(w, t);
        jobs << job;
    }
    if (wants(2)) {
        TPageJob job{headerOf("주방용", Info), 16, {}};
        JobWriter w(job);
        w.font(8, false);
        w.add(eq48);
        if (gUserInfo.MULTI_TYPE == "M")
            w.add(QStringLiteral("가맹점명: ") + Info.sStName);
        if (!ends.isEmpty())
            w.add(ends);
        // toInt gives 0 for text that is no number, so an empty count reads as a new order, like 0
        // and 1; from 2 on it is a changed one.
        w.add(Info.CTE_ORD_ADD_NUM.toInt() < 2 ? QStringLiteral("주문내용: 신규") : QStringLiteral("주문내용: 수정"));
        w.addAll({eq48, time, eq48, QStringLiteral("주문주소: ") + Info.CMM_ADDR.trimmed(), eq48});
        w.font(16, true);
        if (!memo.isEmpty())
            w.memo(memoText, memoBig);
        w.font(8, false);
        w.add(eq48);
        w.font(16, false);
        // The fields of 20 and 4 make 24, and 24 x 16 points equals the 48 x 8 of the rules around
        // the table.
        w.add(func_RPadA(QStringLiteral("상품명"), 20, u' ') + func_LPadA(QStringLiteral("수량"), QStringLiteral(" "), 4));
        w.font(8, false);
        w.add(eq48);
        w.font(16, false);
        w.addAll(t.KITCHEN_WIN);
        w.font(8, false);
        w.add(eq48);
        jobs << job;
    }
    // Needs USE_YN besides its position in PRT_OUT. Each goods item in the printer's group becomes
    // a print job of its own: with three items of which two belong, two tickets come out. Children
    // are printed under their parent without a group check of their own.
    if (wants(3) && p.USE_YN) {
        for (const TPrintGoodsNode &goods : Info.CTL_GOODS) {
            if (!func_PrintGroupHolds(p, goods.code()))
                continue;
            TPageJob job{headerOf("주방용", Info), 16, {}};
            JobWriter w(job);
            w.font(8, false);
            w.add(eq48);
            w.font(16, false);
            w.add(func_GoodsLine(goods, TGoodsFormat::TicketWin));
            for (const TPrintGoodsNode &child : goods.Children)
                w.add(func_GoodsLine(child, TGoodsFormat::TicketWin));
            w.font(8, false);
            w.add(dash48);
            jobs << job;
        }
    }
    return jobs;
}
