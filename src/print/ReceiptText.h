#pragma once
// Receipt composition: the goods lines, the bodies every copy shares and the
// copies as ESC/POS text in code page 949 (42 columns for Epson printers, 48
// for SynCrown). Widths count code page 949 bytes: a Hangul syllable takes
// two columns. Everything here reads the holder and gPrintSet only; sending is
// ReceiptPort's, system printers are ReceiptPages'.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class TFRM_PRINT_INFO;
struct TPrintGoodsNode;
struct TPRINT_SET;

// The text lists of one printer, filled anew by every print.
struct TPRT_TEXT
{
    QStringList BODY48;
    QStringList BODY42;
    QStringList KITCHEN48;
    QStringList KITCHEN42;
    QStringList BODY_WIN;
    QStringList KITCHEN_WIN;
    // Line of BODY_WIN drawn double size (the payment line); -1 none.
    int BODY_WIN_BIG = -1;
};
extern std::array<TPRT_TEXT, 4> gPrtText;

namespace escpos {
inline const QString INIT = QStringLiteral("\x1B\x40");
inline const QString CENTER = QStringLiteral("\x1B\x61\x01");
inline const QString LEFT = QStringLiteral("\x1B\x61") + QChar(0);
inline const QString SIZE0 = QStringLiteral("\x1D\x21") + QChar(0);
inline const QString SIZE_H = QStringLiteral("\x1D\x21\x01");
inline const QString SIZE_W = QStringLiteral("\x1D\x21\x10");
inline const QString SIZE_WH = QStringLiteral("\x1D\x21\x11");
inline const QString FEEDCUT = QStringLiteral("\x1B\x64\x05\x1B\x69\x01");
} // namespace escpos

// The nine layouts of a goods line.
enum class TGoodsFormat {
    Body48,
    Body42,
    Kitchen48,
    Kitchen42,
    BodyWin,
    KitchenWin,
    Ticket48,
    Ticket42,
    TicketWin,
};

// One goods or additional goods line: the name in its column (a longer name
// keeps its first characters there and carries the rest, uncut, to a second
// line after CR LF), then the price, quantity and amount columns of Format.
QString func_GoodsLine(const TPrintGoodsNode &Goods, TGoodsFormat Format);

// Whether Printer prints the goods with this code (its print group).
bool func_PrintGroupHolds(const TPRINT_SET &Printer, const QString &GoodsCode);

// Appends the goods lines of printer i to its six lists of gPrtText.
void proc_Print_ArrGoods(const QList<TPrintGoodsNode> &CTL_Goods, int i);

// Fills gPrtText of all four printers from Info for a call on printer iPrt
// (-1 every printer).
void proc_ComposeBodies(const TFRM_PRINT_INFO &Info, int iPrt);

// The copies printer i's PRT_OUT asks for, as text lines, 48 or 42 columns
// (proc_ComposeBodies first).
QStringList func_EscPosCopies(const TFRM_PRINT_INFO &Info, int i, bool Columns48);

// Lines each followed by CR LF, in code page 949; control bytes pass as they are.
QByteArray func_EscPosBytes(const QStringList &Lines);

// What an ESC/POS printer i receives for the order: 42 columns for an Epson
// printer, 48 otherwise (proc_ComposeBodies first).
QByteArray func_ReceiptBytes(const TFRM_PRINT_INFO &Info, int i);

// Shared parts of the copies.
QString func_MaskCardNo(const QString &CardNo);
QString func_CardMonths(const QString &Months);
// "N" or "N-M" of the copy headers.
QString func_ReceiptNumber(const TFRM_PRINT_INFO &Info);
// "yyyy-mm-dd hh:nn:ss" shown "mm-dd hh:nn"; a text that is no time as it is.
QString func_ReceiptTime(const QString &Text);
// A whole amount "#,##0" (0 when the text is no number).
QString func_ReceiptAmount(const QString &Text);
