#pragma once
// Spreadsheet files put together by hand in tests (zip + XML, not through the
// program's exporter), as another spreadsheet program would write them.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace testing_support {

using XlsxParts = QList<QPair<QString, QByteArray>>;

// Writes the parts as a zip at Path; false when it could not be written.
bool writeZipParts(const QString &Path, const XlsxParts &Parts);
// A worksheet part holding Rows (the inside of <sheetData>).
QByteArray worksheetXml(const QByteArray &Rows);
// A one-sheet workbook whose cells are the given texts as inline strings,
// row 1 first; an empty text leaves its cell out.
bool writeXlsxRows(const QString &Path, const QList<QStringList> &Rows);

} // namespace testing_support
