#pragma once
// The one spreadsheet export of the program's grids: the visible columns in
// the order they are shown, their captions in row 1, then the records the
// filter shows in the order they are shown. Numbers are written as numbers
// with the column's display format; code columns as their descriptions. A
// grid with bands gets its band captions in the rows above the captions, and
// a record of several lines takes one row per line.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

#include "widgets/GridModel.h"

class GridView;
class ProgressShown;
class QThread;
class QTimer;

// Writes the grid to an xlsx file at Path (replacing it); false when the
// file could not be written.
bool func_ExportGridXlsx(const GridView *View, const QString &Path);

// What an export writes, copied from a grid on the window's thread (the
// records' values are shared, not copied, so that taking it is quick) and
// written from any thread.
struct XlsxGridCopy
{
    struct Caption
    {
        int row = 0, first = 0, last = 0; // last > first: merged over the columns
        QByteArray text;
    };
    struct Column
    {
        int column = -1;      // in the records' values
        int sheetColumn = 0;  // from 0
        int line = 0;         // a record's line it sits on
        GridModel::ColumnShow show;
        QByteArray numberFormat;
    };
    QList<Caption> captions; // the band captions and the column captions
    QList<Column> columns;
    int firstRow = 0;        // the sheet row of the first record
    int lines = 1;           // sheet rows per record
    QList<GridRecord> records; // shown, in the order shown
};
XlsxGridCopy func_CopyGridForXlsx(const GridView *View);
// Writes the copy to Path (replacing it); Progress (when given) hears of
// every 500th record written. False, with the reason in Error, when the file
// could not be written.
bool func_WriteXlsxCopy(const XlsxGridCopy &Copy, const QString &Path,
                        const std::function<void(int written, int total)> &Progress = {}, QString *Error = nullptr);

// An export written on a thread of its own, so that the window answers while
// a big grid is written: the workbook goes to a temporary file beside Path
// and takes Path's name only once it is whole; a failure leaves neither file.
// While it runs, the progress window steps. Done runs on the window's thread
// with the outcome, unless Context has gone meanwhile. The job deletes itself
// after Done; the program's end waits for a job still writing.
class XlsxExportJob : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(bool written, const QString &error)>;
    static XlsxExportJob *start(XlsxGridCopy Copy, const QString &Path, QObject *Context, Done OnDone);
    ~XlsxExportJob() override;

private:
    XlsxExportJob() = default;
    void finish();
    QThread *m_thread = nullptr;
    std::unique_ptr<ProgressShown> m_progress;
    QTimer *m_steps = nullptr;
    int m_total = 0;
    QPointer<QObject> m_context;
    Done m_done;
    std::atomic<int> m_written{0};
    bool m_ok = false;
    QString m_error;
    QString m_path;
};
