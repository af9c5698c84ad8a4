#include "support/XlsxRead.h"

#include <QRegularExpression>

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

namespace testing_support {

namespace {

QByteArray readEntry(zip_t *archive, const char *name)
{
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0)
        return {};
    zip_file_t *f = zip_fopen(archive, name, 0);
    if (!f)
        return {};
    QByteArray bytes(qsizetype(st.size), '\0');
    const zip_int64_t n = zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return n == zip_int64_t(st.size) ? bytes : QByteArray();
}

QString columnLetters(int column)
{
    QString s;
    for (int c = column; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

} // namespace

XlsxCell XlsxSheet::cell(int row, int column) const
{
    return cells.value(columnLetters(column) + QString::number(row));
}

// Sheet strings carry control characters as "_xHHHH_" (a line break's CR as
// "_x000D_"); the text a spreadsheet program shows has the character itself.
static QString unescapeSheetText(const QString &text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

XlsxSheet readXlsx(const QString &path)
{
    XlsxSheet sheet;
    int err = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!archive)
        return sheet;
    const QByteArray sheetXml = readEntry(archive, "xl/worksheets/sheet1.xml");
    const QByteArray sharedXml = readEntry(archive, "xl/sharedStrings.xml");
    const QByteArray stylesXml = readEntry(archive, "xl/styles.xml");
    zip_close(archive);
    if (sheetXml.isEmpty())
        return sheet;

    QStringList shared;
    {
        QXmlStreamReader x(sharedXml);
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += unescapeSheetText(x.readElementText());
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    {
        // Custom number formats, then the cell styles that use them.
        QHash<int, QString> numFmts;
        QXmlStreamReader x(stylesXml);
        bool inCellXfs = false;
        int xf = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                numFmts.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                               x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                sheet.styleFormats.insert(xf++, numFmts.value(id, id == 3 ? QStringLiteral("#,##0")
                                                                           : id == 1 ? QStringLiteral("0")
                                                                                     : QString()));
            }
        }
    }
    QXmlStreamReader x(sheetXml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("c"))
            continue;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        XlsxCell c;
        c.style = x.attributes().value(QLatin1String("s")).toInt();
        QString v;
        while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")))
                v = x.readElementText();
        }
        if (type == QLatin1String("s"))
            c.text = shared.value(v.toInt());
        else {
            c.text = v;
            c.number = type.isEmpty() || type == QLatin1String("n");
        }
        sheet.cells.insert(ref, c);
        int letters = 0;
        while (letters < ref.size() && ref.at(letters).isLetter())
            ++letters;
        int col = 0;
        for (int i = 0; i < letters; ++i)
            col = col * 26 + (ref.at(i).unicode() - u'A' + 1);
        sheet.columnCount = qMax(sheet.columnCount, col);
        sheet.rowCount = qMax(sheet.rowCount, ref.mid(letters).toInt());
    }
    sheet.ok = true;
    return sheet;
}

} // namespace testing_support
