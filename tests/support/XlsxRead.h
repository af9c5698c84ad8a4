#pragma once
// Export tests read their files back two ways: with the program's own reader
// (readXlsx), and from outside it, so that a mistake the writer and the
// reader share cannot pass: the sheet XML itself as the zip holds it
// (readSheetXml, libzip and QXmlStreamReader only), and, where LibreOffice is
// installed, the file as LibreOffice reads it, converted to CSV (readByLibreOffice).
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/XlsxReader.h"

class GridView;

namespace testing_support {

inline XlsxSheet readXlsx(const QString &path)
{
    return func_ReadXlsx(path);
}

// A cell of the first worksheet as its XML says it.
struct SheetXmlCell
{
    QString type;  // the t attribute: empty or "n" for a number, "s" shared string, "inlineStr", "str", "b"
    QString value; // the <v> text (the index of a shared string)
    // What it holds: the shared or inline string as written (escapes such as
    // "_x000D_" for a carriage return kept), else the value.
    QString text;

    bool isNumber() const { return (type.isEmpty() || type == QLatin1String("n")) && !value.isEmpty(); }
    bool isString() const { return type == QLatin1String("s") || type == QLatin1String("inlineStr"); }
};

struct SheetXml
{
    QString error;                      // empty when the file was read
    QHash<QString, SheetXmlCell> cells; // by reference ("A1")
    QStringList merged;                 // merged ranges as written ("D1:E1")

    SheetXmlCell cell(int Row, int Column) const;
};

// "A1" for row 1, column 1.
QString xlsxCellRef(int Row, int Column);
// xl/worksheets/sheet1.xml of the workbook at Path, its strings taken from
// xl/sharedStrings.xml.
SheetXml readSheetXml(const QString &Path);

// The workbook at Path as LibreOffice shows it, converted to CSV headless
// (libreoffice --headless --convert-to csv), cells as shown (numbers with
// their format), one list per row.
struct OutsideCsv
{
    bool available = false; // libreoffice is on the PATH
    QString error;          // the conversion failed
    QList<QStringList> rows;
};
OutsideCsv readByLibreOffice(const QString &Path);
// The message of a test skipped for want of LibreOffice.
inline constexpr const char *kNoLibreOffice =
    "not here: libreoffice is not installed (package libreoffice-calc-nogui): the check by an outside reader is skipped";

// What the grid shows, as a sheet without bands of one line per record
// would hold it: the captions of the shown columns in their order, then the
// shown rows' texts.
QList<QStringList> gridShownTable(const GridView *View);
// Where a sheet without bands (Rows: captions first, then one row per
// record) differs from what the grid shows: each of its columns is found in
// the grid by caption and compared row by row. Empty when they agree.
QString differenceFromGrid(const QList<QStringList> &Rows, const GridView *View);

} // namespace testing_support
