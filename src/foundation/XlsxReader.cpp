/*
 * Reads the first sheet of an xlsx workbook, from a path or from bytes, into a sparse map of cell
 * texts. The zip's workbook part and its relationships lead to the sheet, shared string and style
 * parts; the styles decide which numbers are dates, and only then are the cells streamed. A
 * failure at any stage returns a sheet without cells that carries an error text and a fault, and
 * func_XlsxUploadReason turns the fault into a message for the user.
 */
#include "foundation/XlsxReader.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

#include <zip.h>

namespace {

// A workbook part larger than this is not a goods list: refuse it rather
// than inflate it into memory.
constexpr zip_uint64_t kMaxPartBytes = 64 * 1024 * 1024;
// This bounds the packed file, while kMaxPartBytes bounds each unpacked part; both are needed
// because a small zip can inflate to far more than its own size.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// The row sits above the low 16 bits and the column inside them; 16384 columns fit, so two cells
// of a sheet never share a key. Row 2, column 3 gives 2 * 65536 + 3 = 131075.
qint64 cellKey(int Row, int Column)
{
    return (qint64(Row) << 16) | Column;
}

// One part of the zip; ok false when it is missing or unreadable.
QByteArray readPart(zip_t *Archive, const QString &Name, bool &Ok)
{
    Ok = false;
    const QByteArray name = Name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // The buffer is allocated from the declared size, so an entry that states none is refused
    // along with one that is too large.
    if (zip_stat(Archive, name.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes)
        return {};
    zip_file_t *f = zip_fopen(Archive, name.constData(), 0);
    if (!f)
        return {};
    QByteArray bytes(qsizetype(st.size), '\0');
    // An empty part is a valid result and is not read at all.
    const zip_int64_t n = st.size ? zip_fread(f, bytes.data(), st.size) : 0;
    zip_fclose(f);
    // A failed read returns -1 and a truncated one fewer bytes; neither equals the declared size,
    // so partial data is never handed on.
    if (n != zip_int64_t(st.size))
        return {};
    Ok = true;
    return bytes;
}

// Sheet strings carry control characters as "_xHHHH_" (a line break's CR as
// "_x000D_"); the text a spreadsheet program shows has the character itself.
QString unescapeSheetText(const QString &Text)
{
    if (!Text.contains(QLatin1String("_x")))
        return Text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    // "a_x000D_b" becomes a, a carriage return, b: the text before each match is copied, then the
    // character its four hex digits name. The return below adds what follows the last match.
    for (auto it = escape.globalMatch(Text); it.hasNext();) {
        const auto m = it.next();
        out += Text.mid(from, m.capturedStart() - from);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        from = m.capturedEnd();
    }
    return out + Text.mid(from);
}

// The text of a string item (<si> or <is>) whose start the reader is on:
// its plain text or its rich runs joined; phonetic guides are not text.
QString readStringItem(QXmlStreamReader &X)
{
    // The element's own name is remembered because the loop must stop at the matching end tag, for
    // a shared item as well as an inline one.
    const QString end = X.name().toString();
    QString text;
    int phonetic = 0;
    while (!X.atEnd()) {
        X.readNext();
        if (X.isStartElement()) {
            // While the counter is above zero, <t> elements belong to a phonetic guide and are
            // passed over; the end tag lowers it again.
            if (X.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (X.name() == QLatin1String("t") && phonetic == 0)
                text += unescapeSheetText(X.readElementText());
        } else if (X.isEndElement()) {
            if (X.name() == QLatin1String("rPh"))
                --phonetic;
            else if (X.name() == end)
                break;
        }
    }
    return text;
}

// The part a relationship points at, as a path inside the zip.
QString partPath(const QString &Target)
{
    // A leading slash means a path from the zip's root, so "/xl/a.xml" becomes "xl/a.xml". Other
    // targets are relative to the workbook's folder, so "a.xml" becomes "xl/a.xml" too.
    if (Target.startsWith(QLatin1Char('/')))
        return Target.mid(1);
    return QStringLiteral("xl/") + Target;
}

// Built-in number formats that show a date or a time.
bool isBuiltinDateFormat(int Id)
{
    return (Id >= 14 && Id <= 22) || (Id >= 27 && Id <= 36) || (Id >= 45 && Id <= 47) || (Id >= 50 && Id <= 58);
}

// A custom format code that shows a date or a time: one of its date letters
// outside quoted text, escapes and bracketed colours or conditions.
bool isDateFormatCode(const QString &Code)
{
    // Only the first section, the one for positive numbers, is examined; a date letter after the
    // first semicolon does not count.
    const QString first = Code.section(QLatin1Char(';'), 0, 0);
    bool quoted = false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QChar c = first.at(i);
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // These three signs take the next character as a literal, a width or a fill, so the d
            // in "\d0" does not make a date.
            ++i;
        } else if (c == u'[') {
            // Elapsed time ([h], [mm], [ss]) is a time; colours and
            // conditions are not.
            const qsizetype close = first.indexOf(u']', i);
            // A bracket that is never closed takes the rest of the code, since a length of -1
            // means up to the end.
            const QString inner = first.mid(i + 1, close < 0 ? -1 : close - i - 1).toLower();
            // The content must be one letter repeated: "[mm]" passes with two of two characters
            // equal, while "[Red]" fails on its first letter.
            if (!inner.isEmpty() && (inner.at(0) == u'h' || inner.at(0) == u'm' || inner.at(0) == u's')
                && inner.count(inner.at(0)) == inner.size())
                return true;
            // Lands on the closing bracket, and the loop's own step moves past it.
            i = close < 0 ? first.size() : close;
        } else if (QStringLiteral("yYdDhHsSmM").contains(c)) {
            // The letter m may mean month or minute; either way the value is a date or time.
            // "General" holds none of these letters and stays a number.
            return true;
        }
    }
    return false;
}

// Whole numbers are written without an exponent or decimals, so a long code kept as a number, such
// as 8801234567890, comes out digit for digit.
QString numberText(double Value)
{
    if (std::isfinite(Value) && Value == std::floor(Value)) {
        // Below this bound a double holds each whole number exactly and the value fits qint64;
        // larger ones are printed from the double itself.
        if (std::fabs(Value) < 9.0e15)
            return QString::number(qint64(Value));
        return QString::number(Value, 'f', 0);
    }
    // Fifteen significant digits drop binary noise: 0.30000000000000004 is written as 0.3.
    return QString::number(Value, 'g', 15);
}

QString dateText(double Serial, bool Date1904)
{
    // A value that cannot be a date in range is shown as a plain number instead of failing the
    // sheet.
    if (!std::isfinite(Serial) || Serial < 0 || Serial > 2958466)
        return numberText(Serial);
    // Rounding to whole seconds before the split lets a time just short of midnight carry into the
    // next day. 45292.5 gives day 45292 and 43200 seconds, so "2024-01-01 12:00:00" in the 1900
    // system.
    qint64 seconds = qint64(std::llround(Serial * 86400.0));
    const qint64 days = seconds / 86400;
    seconds %= 86400;
    // Serial 1 counted from 31 December 1899 is 1 January 1900; serial 61 counted from 30 December
    // is 1 March 1900.
    QDate base;
    if (Date1904)
        base = QDate(1904, 1, 1);
    else
        // The count treats 1900 as a leap year: from 1 March 1900 on, day 1
        // is 31 December 1899 less one.
        base = days < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate date = base.addDays(days);
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    // A date at midnight is written without a time. A time alone still gets the base day: 0.5
    // gives "1899-12-31 12:00:00" in the 1900 system.
    if (seconds != 0)
        text += QLatin1Char(' ') + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("hh:mm:ss"));
    return text;
}

// "A1" as row and column; false for a reference outside the sheet.
bool parseReference(QStringView Ref, int &Row, int &Column)
{
    qsizetype i = 0;
    qint64 column = 0;
    // Letters count in base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28. The column test in the
    // loop stops a long run of letters before it can overflow; the letters left over then fail as
    // a row number.
    while (i < Ref.size() && Ref.at(i) >= u'A' && Ref.at(i) <= u'Z' && column <= kMaxColumns)
        column = column * 26 + (Ref.at(i++).unicode() - u'A' + 1);
    bool ok = false;
    const qint64 row = Ref.mid(i).toLongLong(&ok);
    // Row and Column are written only after this test, so a bad reference leaves the caller's
    // values alone.
    if (i == 0 || !ok || row < 1 || row > kMaxRows || column > kMaxColumns)
        return false;
    Row = int(row);
    Column = int(column);
    return true;
}

// The shared string and style paths start at their usual places and are replaced only when a
// relationship names others. An empty sheetPath means that no part was found for the sheet.
struct Workbook
{
    QString sheetPath;
    QString sharedPath = QStringLiteral("xl/sharedStrings.xml");
    QString stylesPath = QStringLiteral("xl/styles.xml");
    bool date1904 = false;
};

bool readWorkbook(zip_t *Archive, Workbook &Book, QString &Error, XlsxFault &Fault)
{
    // Set ahead of the work because the later failures here share it. It also stays set on
    // success, and func_ReadXlsxData relies on that when the sheet part itself cannot be read.
    Fault = XlsxFault::NoSheet;
    bool ok = false;
    const QByteArray workbookXml = readPart(Archive, QStringLiteral("xl/workbook.xml"), ok);
    if (!ok) {
        Error = QStringLiteral("no workbook");
        Fault = XlsxFault::NotWorkbook;
        return false;
    }
    QString firstId;
    QXmlStreamReader x(workbookXml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("workbookPr")) {
            const auto v = x.attributes().value(QLatin1String("date1904"));
            Book.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (x.name() == QLatin1String("sheet") && firstId.isEmpty()) {
            // The attribute is matched by its local name, so the namespace prefix used in the file
            // does not matter; sheetId is a different name and is not picked up.
            for (const auto &a : x.attributes())
                if (a.name() == QLatin1String("id"))
                    firstId = a.value().toString();
        }
    }
    if (x.hasError() || firstId.isEmpty()) {
        Error = QStringLiteral("no sheet in the workbook");
        return false;
    }
    // The result needs no test of its own: a missing part gives empty bytes, no relationship is
    // found, and the empty sheetPath is caught below.
    const QByteArray relsXml = readPart(Archive, QStringLiteral("xl/_rels/workbook.xml.rels"), ok);
    QXmlStreamReader r(relsXml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("Relationship"))
            continue;
        const auto a = r.attributes();
        const QString target = partPath(a.value(QLatin1String("Target")).toString());
        // Only the ending is compared, as the address in front of it differs between the two
        // variants of the format.
        const auto type = a.value(QLatin1String("Type"));
        if (a.value(QLatin1String("Id")) == firstId)
            Book.sheetPath = target;
        else if (type.endsWith(QLatin1String("/sharedStrings")))
            Book.sharedPath = target;
        else if (type.endsWith(QLatin1String("/styles")))
            Book.stylesPath = target;
    }
    if (Book.sheetPath.isEmpty()) {
        Error = QStringLiteral("the first sheet has no part");
        return false;
    }
    return true;
}

// Cells refer to these strings by index, so an item with no text must still add its empty entry or
// later indexes would shift.
QStringList readSharedStrings(const QByteArray &Xml)
{
    QStringList shared;
    QXmlStreamReader x(Xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si"))
            shared << readStringItem(x);
    }
    return shared;
}

// Number format codes by style index; built-in date formats get a date code
// of their own so that one test tells dates.
QHash<int, QString> readStyleFormats(const QByteArray &Xml)
{
    QHash<int, QString> formats;
    QHash<int, QString> custom;
    QXmlStreamReader x(Xml);
    bool inCellXfs = false;
    int xf = 0;
    while (!x.atEnd()) {
        x.readNext();
        // Custom formats stand before cellXfs in a styles part, so the map is filled by the time
        // the xf entries look their codes up.
        if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
            custom.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                          x.attributes().value(QLatin1String("formatCode")).toString());
        } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
            // xf elements also occur in other style lists; only those in cellXfs are numbered the
            // way a cell's s attribute counts.
            inCellXfs = true;
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
            QString code = custom.value(id);
            if (code.isEmpty()) {
                // Built-in ids have no code in the file. One not covered here keeps an empty code,
                // which isDateFormatCode takes as no date.
                if (id == 1)
                    code = QStringLiteral("0");
                else if (id == 3)
                    code = QStringLiteral("#,##0");
                else if (isBuiltinDateFormat(id))
                    code = id >= 18 && id <= 21 ? QStringLiteral("hh:mm:ss") : QStringLiteral("yyyy-mm-dd");
            }
            // The index advances for each xf, even one without a code, to stay in step with the s
            // attribute.
            formats.insert(xf++, code);
        }
    }
    return formats;
}

// Fills Sheet while streaming, so on false it may already hold some cells; the caller clears them.
bool readCells(const QByteArray &Xml, const QStringList &Shared, const QHash<int, bool> &DateStyles,
               bool Date1904, XlsxSheet &Sheet, QString &Error)
{
    QXmlStreamReader x(Xml);
    int row = 0;
    int column = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("row")) {
            const auto r = x.attributes().value(QLatin1String("r"));
            // The row number is optional: without it the row follows the previous one. The column
            // restarts at 0 so that the first cell without a reference becomes column 1.
            row = r.isEmpty() ? row + 1 : r.toInt();
            column = 0;
            if (row < 1 || row > kMaxRows) {
                Error = QStringLiteral("bad row number");
                return false;
            }
            continue;
        }
        if (x.name() != QLatin1String("c"))
            continue;
        const auto attrs = x.attributes();
        // A reference sets both row and column and so overrides the count; a cell without one
        // after C1 becomes column 4.
        const auto ref = attrs.value(QLatin1String("r"));
        if (ref.isEmpty()) {
            ++column;
        } else if (!parseReference(ref, row, column)) {
            Error = QStringLiteral("bad cell reference");
            return false;
        }
        // Catches a cell that comes before any row element, where row is still 0, and a count that
        // ran past the last column.
        if (row < 1 || column < 1 || column > kMaxColumns) {
            Error = QStringLiteral("cell outside the sheet");
            return false;
        }
        const QString type = attrs.value(QLatin1String("t")).toString();
        XlsxCell cell;
        cell.style = attrs.value(QLatin1String("s")).toInt();
        QString value;
        bool hasValue = false;
        // Reads on to the cell's end tag. A formula element is passed over, so a formula cell
        // yields its stored result.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QLatin1String("c"))
                break;
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("v")) {
                value = x.readElementText();
                hasValue = true;
            } else if (x.name() == QLatin1String("is")) {
                value = readStringItem(x);
                hasValue = true;
            }
        }
        if (hasValue) {
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.trimmed().toInt(&ok);
                // An index outside the list, which includes any index when the shared string part
                // is missing, fails the sheet rather than leaving a wrong or blank text.
                if (!ok || index < 0 || index >= Shared.size()) {
                    Error = QStringLiteral("bad shared string");
                    return false;
                }
                cell.text = Shared.at(index);
            } else if (type == QLatin1String("b")) {
                cell.text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")) {
                cell.text = unescapeSheetText(value);
            } else if (type == QLatin1String("e")) {
                cell.text = value;
            } else if (type == QLatin1String("d")) {
                // Text that does not parse as an ISO date is kept as it stands; midnight drops the
                // time, as in dateText.
                const QDateTime when = QDateTime::fromString(value.trimmed(), Qt::ISODate);
                cell.text = !when.isValid() ? value
                            : when.time() == QTime(0, 0)
                                ? when.date().toString(QStringLiteral("yyyy-MM-dd"))
                                : when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            } else {
                // No type, or one not handled above, means a number. The conversion ignores the
                // user's locale and expects a point for decimals.
                bool ok = false;
                const double v = value.trimmed().toDouble(&ok);
                if (!ok) {
                    Error = QStringLiteral("bad number");
                    return false;
                }
                cell.number = true;
                // A style index missing from the map reads as false, so its numbers stay numbers.
                cell.text = DateStyles.value(cell.style) ? dateText(v, Date1904) : numberText(v);
            }
        }
        // A cell without a value is stored too, for its style, and so counts towards the sheet's
        // extent below.
        Sheet.cells.insert(cellKey(row, column), cell);
        // These hold the highest row and column met, not how many were filled: a lone cell in C5
        // gives 5 rows and 3 columns.
        Sheet.rowCount = qMax(Sheet.rowCount, row);
        Sheet.columnCount = qMax(Sheet.columnCount, column);
    }
    // Broken XML also ends the loop, so without this test a cut-off sheet would pass as a complete
    // one.
    if (x.hasError()) {
        Error = QStringLiteral("bad sheet: ") + x.errorString();
        return false;
    }
    return true;
}

} // namespace

// Row and Column count from 1, as in the sheet. A position with no stored cell gives a default
// XlsxCell.
XlsxCell XlsxSheet::cell(int Row, int Column) const
{
    return cells.value(cellKey(Row, Column));
}

XlsxSheet func_ReadXlsxData(const QByteArray &Data)
{
    XlsxSheet sheet;
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The archive reads straight from Data without copying it, and the 0 keeps libzip from freeing
    // it, so Data must stay alive until zip_close.
    zip_source_t *source = zip_source_buffer_create(Data.constData(), zip_uint64_t(Data.size()), 0, &zerr);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &zerr) : nullptr;
    if (!archive) {
        // The archive takes over the source only when the open succeeds; after a failure it must
        // be freed here.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zerr);
        sheet.error = QStringLiteral("not a zip file");
        sheet.fault = XlsxFault::NotWorkbook;
        return sheet;
    }
    zip_error_fini(&zerr);
    Workbook book;
    QString error;
    XlsxFault fault = XlsxFault::None;
    bool ok = readWorkbook(archive, book, error, fault);
    QByteArray sheetXml;
    QByteArray sharedXml;
    QByteArray stylesXml;
    if (ok) {
        sheetXml = readPart(archive, book.sheetPath, ok);
        if (!ok)
            error = QStringLiteral("the first sheet cannot be read"); // fault stays NoSheet
        // Both parts are optional, so their result is not tested: a workbook with only numbers may
        // have no shared strings, and empty bytes parse to empty lists.
        bool present = false;
        sharedXml = readPart(archive, book.sharedPath, present);
        stylesXml = readPart(archive, book.stylesPath, present);
    }
    zip_close(archive);
    if (!ok) {
        sheet.error = error;
        sheet.fault = fault;
        return sheet;
    }
    sheet.styleFormats = readStyleFormats(stylesXml);
    // Each format code is tested once per style here, so readCells needs only a lookup per cell.
    QHash<int, bool> dateStyles;
    for (auto it = sheet.styleFormats.cbegin(); it != sheet.styleFormats.cend(); ++it)
        dateStyles.insert(it.key(), isDateFormatCode(it.value()));
    if (!readCells(sheetXml, readSharedStrings(sharedXml), dateStyles, book.date1904, sheet, error)) {
        // A half-read sheet must not look usable, so the cells and the extent are reset before the
        // fault is set.
        sheet.cells.clear();
        sheet.rowCount = sheet.columnCount = 0;
        sheet.error = error;
        sheet.fault = XlsxFault::BadSheet;
        return sheet;
    }
    sheet.ok = true;
    return sheet;
}

XlsxSheet func_ReadXlsx(const QString &Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        XlsxSheet sheet;
        sheet.error = QStringLiteral("cannot open ") + Path;
        sheet.fault = XlsxFault::CannotOpen;
        return sheet;
    }
    // Tested before readAll, so that an oversized file is never loaded into memory.
    if (file.size() > kMaxFileBytes) {
        XlsxSheet sheet;
        sheet.error = QStringLiteral("file too large: ") + Path;
        sheet.fault = XlsxFault::TooLarge;
        return sheet;
    }
    return func_ReadXlsxData(file.readAll());
}

// An empty result means the sheet can be used. The checks run from general to specific: the read
// itself, then the rows, then the columns.
QString func_XlsxUploadReason(const XlsxSheet &Sheet, int Columns, int FirstDataRow)
{
    if (!Sheet.ok) {
        switch (Sheet.fault) {
        case XlsxFault::CannotOpen:
            return QStringLiteral("파일을 열 수 없습니다.");
        case XlsxFault::TooLarge:
            return QStringLiteral("파일이 너무 큽니다.");
        case XlsxFault::NoSheet:
            return QStringLiteral("엑셀 파일에 시트가 없습니다.");
        case XlsxFault::BadSheet:
            return QStringLiteral("시트를 읽을 수 없습니다.");
        // A sheet that is not ok but carries no fault gets the same message as a file that is no
        // workbook.
        case XlsxFault::NotWorkbook:
        case XlsxFault::None:
            break;
        }
        return QStringLiteral("엑셀(xlsx) 파일이 아닙니다.");
    }
    // With data starting at row 2, a sheet that holds only its heading has rowCount 1 and is
    // refused.
    if (Sheet.rowCount < FirstDataRow)
        return QStringLiteral("데이터 행이 없습니다.");
    if (!Sheet.spans(Columns))
        return QStringLiteral("열이 부족합니다. (필요 %1열, 파일 %2열)").arg(Columns).arg(Sheet.columnCount);
    return QString();
}
