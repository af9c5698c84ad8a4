/*
 * Gets table texts from three sources so that tests can compare them: the sheet's XML inside the
 * zip, the CSV LibreOffice converts the file to, and the grid itself. readSheetXml loads the parts
 * with zipPart, then resolves shared strings while it walks the cells, keyed by xlsxCellRef.
 * readByLibreOffice runs the converter and hands its output to parseCsv. differenceFromGrid sets
 * such rows against gridShownTable, both with the captions as their first row.
 */
#include "support/XlsxRead.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include "widgets/GridView.h"

namespace testing_support {

namespace {

// One part of the zip; false when it is missing or unreadable.
bool zipPart(zip_t *Zip, const char *Name, QByteArray &Bytes)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The size sets the buffer's length below, so an entry that does not state one counts as
    // unreadable.
    if (zip_stat(Zip, Name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t *f = zip_fopen(Zip, Name, 0);
    if (!f)
        return false;
    Bytes.resize(qsizetype(st.size));
    const zip_int64_t n = zip_fread(f, Bytes.data(), st.size);
    zip_fclose(f);
    // zip_fread gives -1 on an error and may give fewer bytes than asked for; either fails the
    // comparison.
    return n == zip_int64_t(st.size);
}

// The texts of <si> items, rich runs joined.
QStringList sharedStrings(const QByteArray &Xml)
{
    // An empty <si> adds an empty text too: cells refer to these strings by position, so skipping
    // one would shift all that follow.
    QStringList out;
    QXmlStreamReader r(Xml);
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            text.clear();
        else if (r.isStartElement() && r.name() == QLatin1String("t"))
            text += r.readElementText();
        else if (r.isEndElement() && r.name() == QLatin1String("si"))
            out << text;
    }
    return out;
}

// RFC 4180 records: fields in double quotes may hold commas, quotes (doubled) and line breaks.
QList<QStringList> parseCsv(const QString &Text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (quoted) {
            // The doubled quote has to be tested before the closing one: "a""b" in quotes reads as
            // a"b, and the extra step skips the second quote of the pair.
            if (c == u'"' && i + 1 < Text.size() && Text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else if (c != u'\r') { // a line end's CR; inside quotes it is text
            field += c;
        }
    }
    // The last record may lack a line break. Testing the row as well keeps a final empty field:
    // "a," gives "a" and "", while a text ending in a line break adds no extra row.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

} // namespace

QString xlsxCellRef(int Row, int Column)
{
    QString letters;
    // Column letters have no zero digit, hence the minus one in both places. Column 28: 27 % 26 is
    // 1, "B"; then c is 27 / 26 = 1, "A", which makes "AB".
    for (int c = Column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(Row);
}

SheetXmlCell SheetXml::cell(int Row, int Column) const
{
    // A cell the XML leaves out comes back with all its strings empty, so it is neither a number
    // nor a string.
    return cells.value(xlsxCellRef(Row, Column));
}

SheetXml readSheetXml(const QString &Path)
{
    SheetXml out;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(Path).constData(), ZIP_RDONLY, &err);
    if (!z) {
        out.error = QStringLiteral("not a zip (libzip error %1)").arg(err);
        return out;
    }
    QByteArray sheet, strings;
    const bool haveSheet = zipPart(z, "xl/worksheets/sheet1.xml", sheet);
    // The result is ignored because a workbook with inline strings alone needs no such part. If a
    // cell does refer to a missing string, the range check below reports it.
    zipPart(z, "xl/sharedStrings.xml", strings);
    zip_close(z);
    if (!haveSheet) {
        out.error = QStringLiteral("no xl/worksheets/sheet1.xml");
        return out;
    }
    const QStringList shared = sharedStrings(strings);

    QXmlStreamReader r(sheet);
    QString ref;
    SheetXmlCell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("c")) {
                ref = r.attributes().value(QLatin1String("r")).toString();
                // Each <c> starts from a fresh cell; otherwise a cell without a value would keep
                // the one before it.
                cell = SheetXmlCell{r.attributes().value(QLatin1String("t")).toString(), QString(), QString()};
            } else if (r.name() == QLatin1String("v")) {
                cell.value = r.readElementText();
            } else if (r.name() == QLatin1String("t")) { // inside <is>
                // Appended, since a rich inline string spreads its text over several <t> runs.
                cell.text += r.readElementText();
            } else if (r.name() == QLatin1String("mergeCell")) {
                out.merged << r.attributes().value(QLatin1String("ref")).toString();
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // The type is acted on at the end tag, when the value and the text runs have all been
            // read.
            if (cell.type == QLatin1String("s")) {
                bool ok = false;
                const int i = cell.value.toInt(&ok);
                // With 3 shared strings the indexes 0 to 2 are valid; "3" or a value that is no
                // number ends the reading with an error.
                if (!ok || i < 0 || i >= shared.size()) {
                    out.error = QStringLiteral("cell %1: shared string %2 of %3").arg(ref, cell.value).arg(shared.size());
                    return out;
                }
                cell.text = shared.at(i);
            } else if (cell.type != QLatin1String("inlineStr")) {
                // Numbers, booleans and the like show their raw value; an inline string keeps the
                // text gathered from its runs.
                cell.text = cell.value;
            }
            out.cells.insert(ref, cell);
        }
    }
    // Cells read before the XML broke stay in the result, so callers need to look at the error
    // first.
    if (r.hasError())
        out.error = QStringLiteral("sheet XML: ") + r.errorString();
    return out;
}

OutsideCsv readByLibreOffice(const QString &Path)
{
    OutsideCsv out;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (program.isEmpty())
        return out;
    out.available = true;
    // Its own profile in the temp folder: nothing written to the home
    // folder, and no lock shared with a LibreOffice the user has open.
    QTemporaryDir dir;
    // Both folders go when dir is destroyed on return, so the CSV has to be read into the result
    // before that.
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    // UTF-8 (76), comma and double quote, cells as shown.
    lo.start(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"),
                       QStringLiteral("--outdir"), outDir, Path});
    // Also reached when the program could not start. Its output, with the error channel merged in,
    // is read for the message before the process is killed.
    if (!lo.waitForFinished(120000) || lo.exitCode() != 0) {
        out.error = QStringLiteral("libreoffice: ") + QString::fromLocal8Bit(lo.readAll());
        lo.kill();
        lo.waitForFinished();
        return out;
    }
    // completeBaseName drops just the last suffix: "a.b.xlsx" is looked for as "a.b.csv". A zero
    // exit code alone does not prove that the file was written.
    QFile csv(outDir + QLatin1Char('/') + QFileInfo(Path).completeBaseName() + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("libreoffice wrote no CSV: ") + QString::fromLocal8Bit(lo.readAll());
        return out;
    }
    out.rows = parseCsv(QString::fromUtf8(csv.readAll()));
    return out;
}

QString differenceFromGrid(const QList<QStringList> &Rows, const GridView *View)
{
    const QList<QStringList> grid = gridShownTable(View);
    if (Rows.isEmpty())
        return QStringLiteral("no rows");
    // The row counts must match before the cells are compared, as the loop below uses the sheet's
    // row numbers on the grid's table. The message takes one off the grid's count for its caption
    // row.
    if (Rows.size() != grid.size())
        return QStringLiteral("%1 rows, the grid shows %2 and its captions").arg(Rows.size()).arg(grid.size() - 1);
    // Columns are paired by caption, so their order in the sheet may differ from the grid's.
    for (qsizetype c = 0; c < Rows.first().size(); ++c) {
        const QString caption = Rows.first().at(c);
        const qsizetype g = grid.first().indexOf(caption);
        if (g < 0)
            return QStringLiteral("column \"%1\" is not shown by the grid").arg(caption);
        // Row 0 holds the captions and is skipped. value(c) gives an empty text where a row is
        // shorter than the captions, which matches an empty grid cell; the message counts rows
        // from 1, as a sheet does.
        for (qsizetype r = 1; r < Rows.size(); ++r)
            if (Rows.at(r).value(c) != grid.at(r).at(g))
                return QStringLiteral("row %1, \"%2\": \"%3\", the grid shows \"%4\"")
                    .arg(r + 1)
                    .arg(caption, Rows.at(r).value(c), grid.at(r).at(g));
    }
    return QString();
}

QList<QStringList> gridShownTable(const GridView *View)
{
    QList<int> columns;
    const QHeaderView *header = View->horizontalHeader();
    // Walking the visual positions gives the columns in the order on screen, after any the user
    // moved; the model is then asked by logical index.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && View->isColumnShown(logical))
            columns << logical;
    }
    QList<QStringList> table;
    QStringList captions;
    for (const int c : columns)
        captions << View->model()->headerData(c, Qt::Horizontal).toString();
    // Added even when no row is shown, so the table is never empty and its first row can be taken
    // unchecked.
    table << captions;
    for (int row = 0; row < View->rowCountShown(); ++row) {
        QStringList texts;
        for (const int c : columns)
            texts << View->model()->index(row, c).data().toString();
        table << texts;
    }
    return table;
}

} // namespace testing_support
