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
    return func_FormatGroups(Format) ? QByteArrayLiteral("#,##0") : QByteArrayLiteral("0");
}

} // namespace

bool func_ExportGridXlsx(const GridView *View, const QString &Path)
{
    const GridModel *model = View->gridModel();
    const QHeaderView *header = View->horizontalHeader();
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !View->isColumnHidden(logical))
            columns << logical;
    }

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

    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), model->columnCaption(columns.at(c)).toUtf8().constData(),
                               nullptr);
    const int rows = View->rowCountShown();
    for (int row = 0; row < rows; ++row) {
        const int record = View->rowRecord(row);
        for (int c = 0; c < columns.size(); ++c) {
            const int column = columns.at(c);
            const QVariant v = model->value(record, column);
            const lxw_row_t r = lxw_row_t(row + 1);
            if (isNumber(v) && model->columnItems(column).isEmpty())
                worksheet_write_number(sheet, r, lxw_col_t(c), v.toDouble(), formatOf(column));
            else if (const QString text = model->displayText(record, column); !text.isEmpty())
                worksheet_write_string(sheet, r, lxw_col_t(c), text.toUtf8().constData(), nullptr);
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
