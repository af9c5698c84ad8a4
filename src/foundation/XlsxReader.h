#pragma once
// The one xlsx reader of the program: the first worksheet (in the workbook's
// order) as cell texts, the way a spreadsheet program hands a used range over
// as values. Rows and columns count from 1 and end at the last used cell.
//
// Texts: shared strings (rich runs joined), inline strings, the cached value
// of a formula, booleans as "TRUE"/"FALSE", whole numbers as their digits,
// other numbers with up to 15 significant digits, and numbers in a date or
// time format as "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss".
#include <QByteArray>
#include <QHash>
#include <QString>

struct XlsxCell
{
    QString text;        // what the cell reads as (see above)
    bool number = false; // written as a number
    int style = 0;       // the cell's style index (0 none)
};

// Why a file is no readable workbook.
enum class XlsxFault {
    None,
    CannotOpen,  // the file cannot be opened
    TooLarge,    // past the size the reader takes
    NotWorkbook, // no zip, or a zip without a workbook
    NoSheet,     // a workbook without a (readable) first sheet
    BadSheet,    // the first sheet is broken
};

struct XlsxSheet
{
    bool ok = false;
    QString error; // why the file could not be read (for the log)
    XlsxFault fault = XlsxFault::None;
    int rowCount = 0;    // the last used row
    int columnCount = 0; // the last used column
    // Number format codes by style index (built-in formats by their code).
    QHash<int, QString> styleFormats;

    // From 1; an empty cell inside the used range is an empty cell.
    XlsxCell cell(int Row, int Column) const;
    QString text(int Row, int Column) const { return cell(Row, Column).text; }
    // Whether the used range reaches Columns columns: a reading that goes
    // further is a failed reading.
    bool spans(int Columns) const { return ok && columnCount >= Columns; }

    QHash<qint64, XlsxCell> cells; // by Row << 16 | Column
};

// Reads Path; ok false (with error and fault) for a file that is no readable workbook.
XlsxSheet func_ReadXlsx(const QString &Path);
// The same from the file's bytes.
XlsxSheet func_ReadXlsxData(const QByteArray &Data);

// What a user is told when a sheet cannot serve an upload whose layout needs
// Columns columns and has its data from row FirstDataRow: the reading's fault,
// no data rows, or too few columns; empty when the sheet can serve.
QString func_XlsxUploadReason(const XlsxSheet &Sheet, int Columns, int FirstDataRow);
