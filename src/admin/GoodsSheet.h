#pragma once
// The rows of the goods and option spreadsheets as the uploads send them:
// what a row of the goods file says (or why it is refused), and the
// additional-goods links and options of the option form.
#include <QList>
#include <QString>
#include <QStringList>

struct XlsxSheet;

// Columns the goods upload reads (A to H) and the option upload (1 to 10),
// and the first row of their data (after the header rows).
inline constexpr int kGoodsSheetColumns = 8;
inline constexpr int kOptionSheetColumns = 10;
inline constexpr int kGoodsSheetFirstRow = 2;
inline constexpr int kOptionSheetFirstRow = 3;

// Whether Sheet, read from File, can serve an upload (named Upload in the
// log) of Columns columns with data from FirstDataRow. When it cannot, one
// box tells the file's name and the reason, and the log has the details.
bool func_UploadSheetReady(const XlsxSheet &Sheet, const QString &File, int Columns, int FirstDataRow,
                           const QString &Upload);
// A goods name longer than this many bytes (UTF-8) is refused.
inline constexpr int kGoodsNameMaxBytes = 100;

// One goods row of the upload, each value as it is sent.
struct TGoodsSheetRow
{
    QString name;
    QString price;
    QString discount;
    QString fromDate; // yyyymmdd or empty
    QString toDate;
    QString time; // hhnnhhnn, or what column F yields
    QString limitDay;
    QString limitOnce;
};

enum class TGoodsRowCheck {
    Skip,       // no name: no trace
    PriceError, // name too long, price not a whole amount or below the discount
    DateError,  // period that is not two dates
    Send,
};

// Reads row Row (from 2) of a goods sheet into Out.
TGoodsRowCheck func_GoodsSheetRow(const XlsxSheet &Sheet, int Row, TGoodsSheetRow &Out);
// VAL of the new-goods save ("CS05_02_V01") of one row.
QString func_GoodsSheetVal(const QString &StCode, const QString &UserId, const TGoodsSheetRow &Row);
// Appends Name to an error list: the first entry is the name alone, each
// later one "," + name + CR LF.
void proc_AddNameToList(QString &List, const QString &Name);

// A link of the option form: the goods item and the goods item offered with it.
struct TOptionSheetLink
{
    QString goodsNo;
    QString addGoodsNo;
};
// An option of the option form: kind 1-4, name, price without separators.
struct TOptionSheetOption
{
    QString goodsNo;
    QString kind;
    QString name;
    QString price;
};
struct TOptionSheet
{
    QList<TOptionSheetLink> links;
    QList<TOptionSheetOption> options;
};
// The links and options of the rows from 3 on; rows that do not qualify are
// left out without a trace.
TOptionSheet func_OptionSheetRows(const XlsxSheet &Sheet);
