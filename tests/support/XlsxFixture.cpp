/*
 * Builds small workbooks from plain strings and stores them with libzip. writeXlsxRows turns the
 * texts into row and cell markup, has worksheetXml wrap it, and passes it with a fixed workbook
 * part and its relationships to writeZipParts, which does the file access. Nothing is written at
 * Path until the archive closes there.
 */
#include "support/XlsxFixture.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

#include <zip.h>

#include "support/XlsxRead.h"

namespace testing_support {

bool writeZipParts(const QString &Path, const XlsxParts &Parts)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto &[name, bytes] : Parts) {
        // libzip reads the buffer only when the archive closes: it gets a copy it frees.
        void *copy = malloc(size_t(qMax<qsizetype>(bytes.size(), 1)));
        // An empty part still gets one byte allocated, as malloc(0) may return null; the source is
        // told the real size, 0.
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(bytes.size()), 1);
        // Without a source the copy still belongs to this function. Once a source exists it owns
        // the copy, so the later failure path frees the source alone.
        if (!src) {
            free(copy);
            zip_discard(z);
            return false;
        }
        // The archive takes over the source only when the add succeeds; after a failed add it has
        // to be freed here.
        if (zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    // libzip writes the parts out at this point, so an error such as a full disk shows only in
    // this result.
    return zip_close(z) == 0;
}

QByteArray worksheetXml(const QByteArray &Rows)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
           + Rows + "</sheetData></worksheet>";
}

bool writeXlsxRows(const QString &Path, const QList<QStringList> &Rows)
{
    QByteArray data;
    for (qsizetype r = 0; r < Rows.size(); ++r) {
        data += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (qsizetype c = 0; c < Rows.at(r).size(); ++c) {
            const QString text = Rows.at(r).at(c);
            // The column number still advances, so {"a", "", "b"} gives the cells A1 and C1.
            if (text.isEmpty())
                continue;
            data += "<c r=\"" + xlsxCellRef(int(r + 1), int(c + 1)).toLatin1()
                    + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                    + text.toHtmlEscaped().toUtf8() + "</t></is></c>";
        }
        data += "</row>";
    }
    const QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The Id repeats the r:id of the sheet element above, which leads a reader from the sheet to
    // its part; the Target is relative to xl/.
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>";
    return writeZipParts(Path, {{QStringLiteral("xl/workbook.xml"), workbook},
                                {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                                {QStringLiteral("xl/worksheets/sheet1.xml"), worksheetXml(data)}});
}

} // namespace testing_support
