/*
 * Builds small xlsx files in a temporary folder and checks what func_ReadXlsx makes of them: cell
 * texts, used range, faults, and the reason an upload is refused. goodsBook() wraps given row XML
 * in a complete workbook with shared strings, styles and a second sheet, and write() zips the
 * parts and returns the path to read. A sheet that cannot be read comes back with ok false and a
 * fault, which func_XlsxUploadReason turns into the message. A sheet that reads well may still be
 * refused for its rows or columns.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "foundation/XlsxReader.h"
#include "support/TestMain.h"
#include "support/XlsxFixture.h"

namespace {

using Parts = testing_support::XlsxParts;
using testing_support::worksheetXml;

bool writeZip(const QString &Path, const Parts &Entries)
{
    return testing_support::writeZipParts(Path, Entries);
}

const QByteArray kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const QByteArray kRelNs = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// Two sheets: the first in the workbook's order is stored as sheet2.xml,
// so that a reader taking the first file by name reads the wrong one.
Parts goodsBook(const QByteArray &FirstSheetRows)
{
    // The order of the sheet elements decides which sheet is first. It names rId7, and the
    // relationships below lead from there to sheet2.xml, so the reader has to follow both parts.
    const QByteArray workbook = "<?xml version=\"1.0\"?><workbook " + kNs + " " + kRelNs
                                + "><sheets><sheet name=\"상품\" sheetId=\"2\" r:id=\"rId7\"/>"
                                  "<sheet name=\"기타\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/></Relationships>";
    // Cells refer to these entries by index from 0. Entry 1 is split into two runs and carries a
    // phonetic reading in rPh that is not part of the text; entry 2 holds an escaped carriage
    // return.
    const QByteArray shared = "<?xml version=\"1.0\"?><sst " + kNs
                              + "><si><t>상품명</t></si>"
                                "<si><r><rPr><b/></rPr><t>김치</t></r><r><t xml:space=\"preserve\"> 찌개</t></r>"
                                "<rPh sb=\"0\" eb=\"1\"><t>キムチ</t></rPh></si>"
                                "<si><t>줄_x000D_바꿈</t></si></sst>";
    // Styles: 0 general, 1 built-in date, 2 a custom date and time, 3 an
    // amount whose quoted unit holds no date letter that counts.
    const QByteArray styles = "<?xml version=\"1.0\"?><styleSheet " + kNs
                              + "><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd hh:mm\"/>"
                                "<numFmt numFmtId=\"165\" formatCode=\"#,##0.0&quot;dms&quot;\"/></numFmts>"
                                "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                                "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs></styleSheet>";
    // One cell far out at Z99: a reader that took this sheet, or merged it, would report 26
    // columns and 99 rows.
    const QByteArray other = worksheetXml("<row r=\"99\"><c r=\"Z99\" t=\"inlineStr\"><is><t>other</t></is></c></row>");
    return {{QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"},
            {QStringLiteral("xl/workbook.xml"), workbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
            {QStringLiteral("xl/sharedStrings.xml"), shared},
            {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("xl/worksheets/sheet1.xml"), other},
            {QStringLiteral("xl/worksheets/sheet2.xml"), worksheetXml(FirstSheetRows)}};
}

// Four rows, eight columns; row 3 holds only A and H.
const QByteArray kRows =
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><t>인라인</t></is></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>1500</v></c><c r=\"B2\"><v>1500.5</v></c><c r=\"C2\"><v>123456789012345</v></c>"
    "<c r=\"D2\"><v>0.30000000000000004</v></c><c r=\"E2\" s=\"1\"><v>43647</v></c>"
    "<c r=\"F2\" s=\"2\"><v>43647.5</v></c><c r=\"G2\" s=\"3\"><v>1234.5</v></c><c r=\"H2\"><v>1E+15</v></c></row>"
    "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>a</t></is></c><c r=\"H3\" t=\"inlineStr\"><is><t>h</t></is></c>"
    "</row>"
    "<row r=\"4\"><c r=\"A4\"><f>A2*2</f><v>3000</v></c><c r=\"B4\" t=\"str\"><f>A1&amp;\"!\"</f><v>상품명!</v></c>"
    "<c r=\"C4\" t=\"b\"><v>1</v></c><c r=\"D4\" t=\"b\"><v>0</v></c><c r=\"E4\"><v>-0.25</v></c>"
    "<c r=\"F4\" s=\"1\"><v>1</v></c></row>";

} // namespace

// The temporary folder belongs to the test object and is deleted with it, so the files need no
// clean-up in the slots.
class TestXlsxReader : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Returns an empty path when the zip could not be written.
    QString write(const QString &Name, const Parts &Entries)
    {
        const QString path = dir.filePath(Name);
        return writeZip(path, Entries) ? path : QString();
    }

private slots:
    // Rows and columns count from 1, so column 1 is A and column 8 is H. The rows refer to the
    // cells of kRows, read through the shared strings and styles of goodsBook().
    void cellTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("shared string") << 1 << 1 << "상품명";
        // The two runs are joined with the blank that the second one keeps, and the phonetic text
        // is dropped.
        QTest::newRow("rich runs joined, phonetic left out") << 1 << 2 << "김치 찌개";
        QTest::newRow("inline string") << 1 << 3 << "인라인";
        QTest::newRow("escaped carriage return") << 1 << 4 << "줄\r바꿈";
        QTest::newRow("whole number") << 2 << 1 << "1500";
        QTest::newRow("fraction") << 2 << 2 << "1500.5";
        QTest::newRow("15 digits") << 2 << 3 << "123456789012345";
        // The file stores 0.30000000000000004. Rounded to 15 significant digits that is 0.3.
        QTest::newRow("15 significant digits") << 2 << 4 << "0.3";
        // The cell holds the day number 43647, and only its style tells that it is a date. Day 1
        // is 1900-01-01, but the count includes a 29 February 1900 that never was, so counting
        // real days on from day 1 would end one day late, at 2019-07-02.
        QTest::newRow("built-in date format") << 2 << 5 << "2019-07-01";
        // The half day is noon. The style's format only marks the cell as a date: the text has
        // dashes and seconds although the format is yyyy/mm/dd hh:mm.
        QTest::newRow("custom date and time") << 2 << 6 << "2019-07-01 12:00:00";
        // The letters d, m and s stand in quotes in the format, so they are a unit and not date
        // parts. The number comes out without the unit or a thousands mark.
        QTest::newRow("quoted unit is no date") << 2 << 7 << "1234.5";
        QTest::newRow("exponent written out") << 2 << 8 << "1000000000000000";
        QTest::newRow("sparse row: A") << 3 << 1 << "a";
        // A cell that is not in the file reads as an empty text, and the cells after the gap keep
        // their own columns.
        QTest::newRow("sparse row: gap") << 3 << 4 << "";
        QTest::newRow("sparse row: H") << 3 << 8 << "h";
        QTest::newRow("formula: cached number") << 4 << 1 << "3000";
        QTest::newRow("formula: cached string") << 4 << 2 << "상품명!";
        QTest::newRow("boolean true") << 4 << 3 << "TRUE";
        QTest::newRow("boolean false") << 4 << 4 << "FALSE";
        QTest::newRow("negative fraction") << 4 << 5 << "-0.25";
        QTest::newRow("first day of the count") << 4 << 6 << "1900-01-01";
    }
    void cellTexts()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        // The file is written and read anew for each row of the table, under the same name.
        const XlsxSheet sheet = func_ReadXlsx(write(QStringLiteral("goods.xlsx"), goodsBook(kRows)));
        QVERIFY2(sheet.ok, qPrintable(sheet.error));
        QCOMPARE(sheet.text(row, column), text);
    }

    // The used range ends at the last used cell of the first sheet; the
    // second sheet (Z99) does not widen it.
    void usedRangeOfTheFirstSheet()
    {
        const XlsxSheet sheet = func_ReadXlsx(write(QStringLiteral("range.xlsx"), goodsBook(kRows)));
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.rowCount, 4);
        QCOMPARE(sheet.columnCount, 8);
        // spans(n) asks whether the sheet is at least n columns wide.
        QVERIFY(sheet.spans(8));
        QVERIFY(!sheet.spans(9));
    }

    void sevenColumnSheetDoesNotSpanEight()
    {
        // The widest row decides: row 1 reaches G, the seventh column, though it holds two cells
        // only, and row 2 ends at B.
        const QByteArray rows = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"G1\"><v>7</v></c></row>"
                                "<row r=\"2\"><c r=\"B2\"><v>2</v></c></row>";
        const XlsxSheet sheet = func_ReadXlsx(write(QStringLiteral("seven.xlsx"), goodsBook(rows)));
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.columnCount, 7);
        QVERIFY(sheet.spans(7));
        QVERIFY(!sheet.spans(8));
    }

    // kind picks the file that badFiles() builds. The fault travels as an int, so the table needs
    // no registered type for the enum.
    void badFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason"); // told by an upload
        const QString notWorkbook = QStringLiteral("엑셀(xlsx) 파일이 아닙니다.");
        const QString badSheet = QStringLiteral("시트를 읽을 수 없습니다.");
        QTest::newRow("not a zip") << 0 << int(XlsxFault::NotWorkbook) << notWorkbook;
        QTest::newRow("zip without workbook") << 1 << int(XlsxFault::NotWorkbook) << notWorkbook;
        QTest::newRow("broken sheet xml") << 2 << int(XlsxFault::BadSheet) << badSheet;
        QTest::newRow("shared string index past the list") << 3 << int(XlsxFault::BadSheet) << badSheet;
        QTest::newRow("reference past the last column") << 4 << int(XlsxFault::BadSheet) << badSheet;
        QTest::newRow("missing file") << 5 << int(XlsxFault::CannotOpen) << "파일을 열 수 없습니다.";
        QTest::newRow("workbook without a sheet") << 6 << int(XlsxFault::NoSheet) << "엑셀 파일에 시트가 없습니다.";
    }
    void badFiles()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        QFETCH(QString, reason);
        QString path = dir.filePath(QStringLiteral("bad%1.xlsx").arg(kind));
        switch (kind) {
        // Plain comma-separated text under an xlsx name: the content decides, not the ending.
        case 0: {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("상품명,가격\n김치,1500\n");
            break;
        }
        case 1:
            // A valid zip with a sheet in it, but without xl/workbook.xml there is nothing that
            // names the sheet.
            QVERIFY(writeZip(path, {{QStringLiteral("xl/worksheets/sheet1.xml"), worksheetXml("")}}));
            break;
        case 2:
            // The cell element is never closed, so the XML breaks off at the end of the row.
            path = write(QStringLiteral("bad2.xlsx"), goodsBook("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"));
            break;
        case 3:
            // The list of goodsBook() holds entries 0 to 2, so index 9 points past it. That fails
            // the sheet and does not give an empty cell.
            path = write(QStringLiteral("bad3.xlsx"), goodsBook("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>"));
            break;
        case 4:
            // The last column of an xlsx sheet is XFD, number 16384, and XFE is the one after it.
            path = write(QStringLiteral("bad4.xlsx"), goodsBook("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"));
            break;
        case 6:
            // The workbook part is there and well formed but lists no sheet, which is a fault of
            // its own and not the same as a missing workbook.
            QVERIFY(writeZip(path, {{QStringLiteral("xl/workbook.xml"),
                                     QByteArrayLiteral("<workbook xmlns=\"http://schemas.openxmlformats.org/"
                                                       "spreadsheetml/2006/main\"><sheets/></workbook>")}}));
            break;
        // Kind 5: the path is never created.
        default:
            path = dir.filePath(QStringLiteral("absent.xlsx"));
        }
        const XlsxSheet sheet = func_ReadXlsx(path);
        QVERIFY(!sheet.ok);
        QVERIFY(!sheet.error.isEmpty());
        QCOMPARE(int(sheet.fault), fault);
        // The layout asked for is as small as can be, so the reason can only come from the failed
        // read.
        QCOMPARE(func_XlsxUploadReason(sheet, 1, 1), reason);
        // A failed read leaves no part of the sheet behind, even where a cell came before the
        // fault.
        QCOMPARE(sheet.rowCount, 0);
        QVERIFY(!sheet.spans(1));
    }

    // A sheet that reads but cannot serve an upload's layout.
    void uploadReason_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("reason");
        // One row, two columns wide, on which the other rows of this table build.
        const QString header = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>1</v></c></row>";
        QTest::newRow("header only") << header << "데이터 행이 없습니다.";
        // A sheet without any cell reads without a fault and is told apart only here, with the
        // same reason as a lone header.
        QTest::newRow("empty sheet") << "" << "데이터 행이 없습니다.";
        // B2 is the rightmost cell, so the file has two of the three columns needed. The
        // header-only sheet is just as narrow, but there the missing data row is told first.
        QTest::newRow("two columns") << header + "<row r=\"2\"><c r=\"B2\"><v>2</v></c></row>"
                                     << "열이 부족합니다. (필요 3열, 파일 2열)";
        // A single cell at C2 makes the sheet three columns wide, even though the header has only
        // two. An empty reason means that the sheet fits.
        QTest::newRow("fits") << header + "<row r=\"2\"><c r=\"C2\"><v>2</v></c></row>" << "";
    }
    void uploadReason()
    {
        QFETCH(QString, rows);
        QFETCH(QString, reason);
        const XlsxSheet sheet = func_ReadXlsx(write(QStringLiteral("layout.xlsx"), goodsBook(rows.toUtf8())));
        QVERIFY(sheet.ok);
        // Asks for three columns and for rows that reach down to row 2, the first below the
        // header.
        QCOMPARE(func_XlsxUploadReason(sheet, 3, 2), reason);
    }
};

QORVORT_TEST(TestXlsxReader)
#include "tst_xlsxreader.moc"
