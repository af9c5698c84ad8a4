/*
 * Turns a grid into an xlsx workbook in two stages: func_CopyGridForXlsx reads the view and its
 * model into a plain XlsxGridCopy, and func_WriteXlsxCopy writes that copy with libxlsxwriter
 * without touching a widget. func_ExportGridXlsx runs both in the caller's thread; XlsxExportJob
 * is handed a copy and runs the second on a worker thread. The worker reports through the job's
 * members: m_written is atomic because the progress timer reads it during the run, while m_ok and
 * m_error are read once the thread has finished.
 */
#include "widgets/XlsxExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <xlsxwriter.h>

#include "foundation/FileReplace.h"
#include "foundation/Money.h"
#include "foundation/ufunc.h"
#include "widgets/GridView.h"
#include "widgets/ProgressWindow.h"

namespace {

// Goes by the type the value is stored as, so a text made of digits, such as 0012, stays text and
// keeps its leading zeros.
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
        // Bandless columns 0, 1, 2 get the groups -2, -3, -4, which can meet neither a band's
        // number nor each other.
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

XlsxGridCopy func_CopyGridForXlsx(const GridView *View)
{
    XlsxGridCopy copy;
    const GridModel *model = View->gridModel();
    const SheetLayout layout = layoutOf(View);

    // Band captions, one row per band level, each over the columns it holds.
    const int bandRows = View->hasBands() ? View->bandLevels() : 0;
    for (int band = 0; band < View->bandCount(); ++band) {
        if (!View->isBandVisible(band))
            continue;
        int first = INT_MAX;
        int last = -1;
        for (const int column : layout.columns) {
            // Climbs from the column's own band to the outermost, so a parent band spans the
            // columns of its child bands too.
            for (int b = View->columnBand(column); b >= 0; b = View->bandParent(b)) {
                if (b == band) {
                    first = qMin(first, layout.sheetColumn.value(column));
                    last = qMax(last, layout.sheetColumn.value(column));
                    break;
                }
            }
        }
        if (last >= 0)
            copy.captions.append({View->bandLevel(band), first, last, View->bandCaption(band).toUtf8()});
    }
    // One caption row: a cell shows the caption of its first line's column.
    QHash<int, int> captionLine;
    QHash<int, qsizetype> captionAt;
    for (const int column : layout.columns) {
        const int c = layout.sheetColumn.value(column);
        const int line = View->columnLine(column);
        // Columns of different lines can land on one sheet column; the lowest line wins whatever
        // order they come in, and a later winner overwrites the caption already in the list, so
        // the cell gets one caption.
        if (captionLine.contains(c) && captionLine.value(c) <= line)
            continue;
        captionLine.insert(c, line);
        const XlsxGridCopy::Caption caption{bandRows, c, c, model->columnCaption(column).toUtf8()};
        if (captionAt.contains(c)) {
            copy.captions[captionAt.value(c)] = caption;
        } else {
            captionAt.insert(c, copy.captions.size());
            copy.captions.append(caption);
        }
    }
    for (const int column : layout.columns)
        copy.columns.append({column, layout.sheetColumn.value(column), View->columnLine(column),
                             model->columnShow(column), sheetFormat(model->columnFormat(column))});
    // Sheet rows count from 0: without bands the captions take row 0 and records begin at 1; with
    // two band levels they begin at 3.
    copy.firstRow = bandRows + 1;
    copy.lines = View->recordLines();
    const int rows = View->rowCountShown();
    copy.records.reserve(rows);
    for (int row = 0; row < rows; ++row)
        copy.records.append(model->record(View->rowRecord(row)));
    return copy;
}

bool func_WriteXlsxCopy(const XlsxGridCopy &Copy, const QString &Path,
                        const std::function<void(int written, int total)> &Progress, QString *Error)
{
    const auto fail = [&](const QString &reason) {
        if (Error)
            *Error = reason;
        return false;
    };
    const QByteArray path = QFile::encodeName(Path);
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return fail(QStringLiteral("cannot create"));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    QHash<QByteArray, lxw_format *> formats;
    const auto formatOf = [&](const QByteArray &f) {
        lxw_format *&fmt = formats[f];
        // The slot is null the first time a number format is met; one lxw_format then serves the
        // cells that share it, and the workbook owns it.
        if (!fmt) {
            fmt = workbook_add_format(book);
            format_set_num_format(fmt, f.constData());
        }
        return fmt;
    };
    for (const XlsxGridCopy::Caption &c : Copy.captions) {
        // libxlsxwriter refuses to merge a single cell, so a caption over one column is written as
        // a plain string.
        if (c.last > c.first)
            worksheet_merge_range(sheet, lxw_row_t(c.row), lxw_col_t(c.first), lxw_row_t(c.row), lxw_col_t(c.last),
                                  c.text.constData(), nullptr);
        else
            worksheet_write_string(sheet, lxw_row_t(c.row), lxw_col_t(c.first), c.text.constData(), nullptr);
    }
    const int total = int(Copy.records.size());
    for (int row = 0; row < total; ++row) {
        const GridRecord &values = Copy.records.at(row);
        for (const XlsxGridCopy::Column &column : Copy.columns) {
            const QVariant v = values.value(column.column);
            const lxw_row_t r = lxw_row_t(Copy.firstRow + row * Copy.lines + column.line);
            const lxw_col_t c = lxw_col_t(column.sheetColumn);
            // A column with items goes out as its shown text even when the value is a number;
            // curr4 values are scaled integers and are divided back first. An empty text leaves
            // the cell unwritten.
            if (isNumber(v) && column.show.items.isEmpty())
                worksheet_write_number(sheet, r, c,
                                       column.show.curr4 ? double(v.toLongLong()) / kCurr4Scale : v.toDouble(),
                                       formatOf(column.numberFormat));
            else if (const QString text = GridModel::shownText(v, column.show); !text.isEmpty())
                worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr);
        }
        if (Progress && (row + 1) % 500 == 0)
            Progress(row + 1, total);
    }
    // libxlsxwriter assembles the file here, so a full disk can show up as late as this; the call
    // also frees the workbook with its sheet and formats.
    const lxw_error err = workbook_close(book);
    if (err != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(err)));
    if (Progress)
        Progress(total, total);
    return true;
}

bool func_ExportGridXlsx(const GridView *View, const QString &Path)
{
    QString error;
    if (func_WriteXlsxCopy(func_CopyGridForXlsx(View), Path, {}, &error))
        return true;
    proc_WriteLog(QStringLiteral("xlsx export: ") + error + QLatin1Char(' ') + Path);
    return false;
}

// ---- the export on a thread of its own ------------------------------------------------

XlsxExportJob *XlsxExportJob::start(XlsxGridCopy Copy, const QString &Path, QObject *Context, Done OnDone)
{
    // The program's end deletes a job still running, which waits for it.
    auto *job = new XlsxExportJob;
    job->setParent(QCoreApplication::instance());
    job->m_context = Context;
    job->m_done = std::move(OnDone);
    job->m_total = int(Copy.records.size());
    job->m_progress = std::make_unique<ProgressShown>();
    job->m_steps = new QTimer(job);
    job->m_steps->setInterval(100);
    connect(job->m_steps, &QTimer::timeout, job, [job] {
        // Without records the division would be by zero; 64 bits keep 100 times a large count from
        // overflowing. 500 of 2000 gives 25.
        if (FRM_PROGRESS && job->m_total > 0)
            FRM_PROGRESS->setPosition(int(qint64(job->m_written.load()) * 100 / job->m_total));
    });
    job->m_steps->start();
    job->m_path = Path;
    job->m_thread = QThread::create([job, copy = std::move(Copy), Path] {
        // The workbook is written whole first; the user's file then takes it
        // in one step, as every file the program replaces does.
        QTemporaryFile part;
        if (!part.open()) {
            job->m_error = part.errorString();
            return;
        }
        if (!func_WriteXlsxCopy(copy, part.fileName(), [job](int done, int) { job->m_written.store(done); },
                                &job->m_error))
            return;
        // Nothing has been read through part yet, so readAll starts at the first byte; the
        // temporary file is removed when this function returns, whatever the outcome.
        job->m_ok = func_ReplaceFileBytes(Path, part.readAll(), job->m_error);
    });
    // The job lives in the thread that called start, so finish is queued to that thread's event
    // loop instead of running on the worker.
    connect(job->m_thread, &QThread::finished, job, &XlsxExportJob::finish);
    job->m_thread->start();
    return job;
}

XlsxExportJob::~XlsxExportJob()
{
    // The worker writes to this job's members, and a running QThread must not be deleted, so both
    // have to outlast it. A job deleted before finish has run never calls Done.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void XlsxExportJob::finish()
{
    m_steps->stop();
    m_progress.reset();
    // A failure is logged even when Context is gone and Done is not called.
    if (!m_ok)
        proc_WriteLog(QStringLiteral("xlsx export: ") + m_error + QLatin1Char(' ') + m_path);
    if (m_context && m_done)
        m_done(m_ok, m_error);
    deleteLater();
}
