#pragma once
// Reads back a written xlsx file for the export tests: the cells of the first
// sheet, opened as the zip it is.
#include <QHash>
#include <QString>

namespace testing_support {

struct XlsxCell
{
    QString text;        // the shared or inline string, or the number as written
    bool number = false; // a numeric cell
    int style = 0;       // the cell's style index (0 none)
};

struct XlsxSheet
{
    bool ok = false;
    QHash<QString, XlsxCell> cells; // by reference "A1"
    // Number formats by style index (the format code of each style).
    QHash<int, QString> styleFormats;
    int rowCount = 0;
    int columnCount = 0;
    XlsxCell cell(int row, int column) const; // from 1
};

XlsxSheet readXlsx(const QString &path);

} // namespace testing_support
