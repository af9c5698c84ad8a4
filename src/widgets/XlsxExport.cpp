#include "widgets/XlsxExport.h"

#include <QFile>
#include <QHeaderView>
#include <QHash>

#include <xlsxwriter.h>

#include "foundation/Money.h"
#include "foundation/ufunc.h"
#include "widgets/GridView.h"

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// The spreadsheet's number format of a display format.
QByteArray sheetFormat(const QString &Format)
{
    QByteArray f = func_FormatGroups(Format) ? QByteArrayLiteral("#,##0") : QByteArrayLiteral("0");
    if (const int decimals = func_FormatDecimals(Format); decimals > 0)
        f += '.' + QByteArray(decimals, '0');
    return f;
}


// Where each shown column goes in the sheet. Columns are grouped by band in
// the order the bands first show; within a band the columns of each line sit
// side by side, and a record takes one sheet row per line.
struct SheetLayout
{
    QList<int> columns;          // shown columns, in shown order
    QHash<int, int> sheetColumn; // by column, from 0
    int width = 0;
};

SheetLayout layoutOf(const GridView *View)
{
    SheetLayout layout;
    const QHeaderView *header = View->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && View->isColumnShown(logical))
            layout.columns << logical;
    }
    // A column without band is a group of its own.
    auto groupOf = [View](int column) {
        const int band = View->columnBand(column);
        return band >= 0 ? band : -2 - column;
    };
    QList<int> groups;
    QHash<int, QHash<int, int>> used; // group -> line -> columns placed
    for (const int column : layout.columns) {
        const int group = groupOf(column);
        if (!groups.contains(group))
            groups << group;
        used[group][View->columnLine(column)]++;
    }
    QHash<int, int> start;
    for (const int group : groups) {
        start.insert(group, layout.width);
        int width = 0;
        for (const int count : used.value(group))
            width = qMax(width, count);
        layout.width += width;
    }
    QHash<int, QHash<int, int>> placed;
    for (const int column : layout.columns) {
        const int group = groupOf(column);
        layout.sheetColumn.insert(column, start.value(group) + placed[group][View->columnLine(column)]++);
    }
    return layout;
}

} // namespace

bool func_ExportGridXlsx(const GridView *View, const QString &Path)
{
    const GridModel *model = View->gridModel();
    const SheetLayout layout = layoutOf(View);
    const QByteArray path = QFile::encodeName(Path);
    lxw_workbook *book = workbook_new(path.constData());
    if (!book) {
        proc_WriteLog(QStringLiteral("xlsx export: cannot create ") + Path);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    QHash<QByteArray, lxw_format *> formats;
    auto formatOf = [&](int column) {
        const QByteArray f = sheetFormat(model->columnFormat(column));
        lxw_format *&fmt = formats[f];
        if (!fmt) {
            fmt = workbook_add_format(book);
            format_set_num_format(fmt, f.constData());
        }
        return fmt;
    };

    // Band captions, one row per band level, each over the columns it holds.
    const int bandRows = View->hasBands() ? View->bandLevels() : 0;
    for (int band = 0; band < View->bandCount(); ++band) {
        if (!View->isBandVisible(band))
            continue;
        int first = INT_MAX;
        int last = -1;
        for (const int column : layout.columns) {
            for (int b = View->columnBand(column); b >= 0; b = View->bandParent(b)) {
                if (b == band) {
                    first = qMin(first, layout.sheetColumn.value(column));
                    last = qMax(last, layout.sheetColumn.value(column));
                    break;
                }
            }
        }
        if (last < 0)
            continue;
        const lxw_row_t r = lxw_row_t(View->bandLevel(band));
        const QByteArray caption = View->bandCaption(band).toUtf8();
        if (last > first)
            worksheet_merge_range(sheet, r, lxw_col_t(first), r, lxw_col_t(last), caption.constData(), nullptr);
        else
            worksheet_write_string(sheet, r, lxw_col_t(first), caption.constData(), nullptr);
    }
    // One caption row: a cell shows the caption of its first line's column.
    QHash<int, int> captionLine;
    for (const int column : layout.columns) {
        const int c = layout.sheetColumn.value(column);
        const int line = View->columnLine(column);
        if (captionLine.contains(c) && captionLine.value(c) <= line)
            continue;
        captionLine.insert(c, line);
        worksheet_write_string(sheet, lxw_row_t(bandRows), lxw_col_t(c),
                               model->columnCaption(column).toUtf8().constData(), nullptr);
    }
    const int lines = View->recordLines();
    const int rows = View->rowCountShown();
    for (int row = 0; row < rows; ++row) {
        const int record = View->rowRecord(row);
        for (const int column : layout.columns) {
            const QVariant v = model->value(record, column);
            const lxw_row_t r = lxw_row_t(bandRows + 1 + row * lines + View->columnLine(column));
            const lxw_col_t c = lxw_col_t(layout.sheetColumn.value(column));
            if (isNumber(v) && model->columnItems(column).isEmpty())
                worksheet_write_number(sheet, r, c,
                                       model->isColumnCurr4(column) ? double(v.toLongLong()) / kCurr4Scale
                                                                    : v.toDouble(),
                                       formatOf(column));
            else if (const QString text = model->displayText(record, column); !text.isEmpty())
                worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr);
        }
    }
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR) {
        proc_WriteLog(QStringLiteral("xlsx export: ") + QString::fromUtf8(lxw_strerror(err)) + QStringLiteral(" ")
                      + Path);
        return false;
    }
    return true;
}
