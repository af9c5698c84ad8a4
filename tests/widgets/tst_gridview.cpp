/*
 * Drives a grid widget and two combo boxes through their calls and through simulated mouse and key
 * input, then compares what they hold and show. Tests write records through gridModel(), which
 * counts them by record number, and read them back through rowRecord(), which maps a shown row to
 * its record once sorting and filtering are applied. Most start from fill(), whose NO column
 * equals the record number, so a value read later tells which record it was. Each test builds its
 * own widgets, but the user settings and the message recorder are global.
 */
#include <QAccessible>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "foundation/Money.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/CheckCombo.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"
#include "widgets/WidgetFillers.h"

namespace {
// Records "a0".."a9" in column NAME, numbers in column NO, a code in column CD.
void fill(GridView &grid, int n = 10)
{
    // The order of these calls fixes the column indexes that tests use as bare numbers: NAME is 0,
    // NO is 1 and CD is 2. Columns a test adds itself start at 3.
    grid.addColumn("NAME", "이름");
    grid.addColumn("NO");
    grid.addColumn("CD");
    for (int i = 0; i < n; ++i) {
        // Writes go to the number appendRecord() returns. In a grid that was empty before, it
        // equals i, and the tests rely on this when they name records by number.
        const int r = grid.gridModel()->appendRecord();
        grid.gridModel()->setValue(r, "NAME", QStringLiteral("a%1").arg(i));
        grid.gridModel()->setValue(r, "NO", i);
        // Even records get "2001" and odd ones "1001", so a filter on CD splits the grid by
        // parity: of ten records, "1001" keeps 1, 3, 5, 7 and 9.
        grid.gridModel()->setValue(r, "CD", i % 2 ? "1001" : "2001");
    }
}

// Three records of fill() in a named grid shown on the screen.
void showThree(GridView &grid)
{
    fill(grid, 3);
    proc_SetAccessName(&grid, QStringLiteral("목록"));
    grid.resize(300, 200);
    grid.show();
    // A failed QVERIFY returns from this helper only, not from the test that called it. Callers
    // therefore ask QTest::currentTestFailed() and leave on their own.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// The sum of a column over the rows shown, row by row, an amount that would
// take it beyond the range left out (a text read as money).
qint64 shownSum(const GridView &grid, const char *name)
{
    const int c = grid.columnIndex(name);
    qint64 sum = 0;
    // Walks the shown rows rather than the records, so hidden records stay out. Nothing here asks
    // the footer, which makes the result an independent check of it.
    for (int row = 0; row < grid.rowCountShown(); ++row) {
        const QVariant v = grid.gridModel()->value(grid.rowRecord(row), c);
        const qint64 amount = v.typeId() == QMetaType::QString ? func_MoneyOr0(v.toString()) : v.toLongLong();
        // sum is both an operand and the target, so a refused addition has to leave it as it was.
        // Each amount is measured against the running sum, so near the limits the row order
        // decides which amounts count.
        func_TryMoneyAdd(sum, amount, sum);
    }
    return sum;
}

// Reads a column by record number, so filtered-out records are included and the sort order of the
// view plays no part. A value that is no number comes back as 0.
QList<int> column(const GridView &grid, int c)
{
    QList<int> v;
    for (int r = 0; r < grid.recordCount(); ++r)
        v << grid.gridModel()->value(r, c).toInt();
    return v;
}
} // namespace

namespace {

// The records a grid shows, in record order.
QList<int> shownRecords(const GridView &grid)
{
    QList<int> records;
    for (int row = 0; row < grid.rowCountShown(); ++row)
        records << grid.rowRecord(row);
    // Sorting drops the row order, so a comparison with this list tells only which records pass
    // the filter, not where they are shown.
    std::sort(records.begin(), records.end());
    return records;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row; QFETCH finds a value by the column name, so name
// and type must agree in both places.
class TestGridView : public QObject
{
    Q_OBJECT
private slots:
    // A large list is emptied at once for its views, its records freed in
    // slices afterwards: a fill that follows at once sees only its own rows,
    // then and once the slices have run.
    void largeClearEmptiesAtOnce()
    {
        GridView grid;
        fill(grid, 5000);
        // Attached after the fill, so that only a reset caused by the clear is counted.
        QSignalSpy reset(grid.gridModel(), &QAbstractItemModel::modelReset);
        grid.gridModel()->clearRecords();
        QCOMPARE(reset.size(), 1);
        QCOMPARE(grid.gridModel()->recordCount(), 0);
        QCOMPARE(grid.rowCountShown(), 0);
        // Appended before the event loop has run again, while the freeing of the 5000 old records
        // is still pending.
        const int r = grid.gridModel()->appendRecord();
        grid.gridModel()->setValue(r, "NAME", QStringLiteral("new"));
        QCOMPARE(grid.gridModel()->recordCount(), 1);
        QCoreApplication::processEvents();
        // Gives work queued or timed by the clear a chance to run. The checks after it prove that
        // the late freeing leaves the new record and its row alone.
        QTest::qWait(50);
        QCOMPARE(grid.gridModel()->recordCount(), 1);
        QCOMPARE(grid.gridModel()->value(0, "NAME").toString(), QStringLiteral("new"));
        QCOMPARE(grid.rowCountShown(), 1);
    }

    void columnsByName()
    {
        GridView grid;
        fill(grid, 3);
        QCOMPARE(grid.columnIndex("NO"), 1);
        QCOMPARE(grid.columnIndex("MISSING"), -1);
        // Adding a name that exists returns its index instead of creating a second column, so NO
        // stays at 1.
        QCOMPARE(grid.addColumn("NO"), 1);
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("이름"));
        grid.setColumnVisible("CD", false);
        QVERIFY(!grid.isColumnVisible("CD"));
        QVERIFY(grid.isColumnVisible("NAME"));

        // A code column shows names, keeps codes.
        grid.gridModel()->setColumnItems(2, {{"1001", "접수"}, {"2001", "배차"}});
        // The grid's model() gives the text a user sees, gridModel() the stored value. Record 0
        // holds "2001", so the first reads its name and the second still the code.
        QCOMPARE(grid.model()->index(0, 2).data().toString(), QStringLiteral("배차"));
        QCOMPARE(grid.gridModel()->value(0, "CD").toString(), QStringLiteral("2001"));
    }

    void filterMapsRowsAndRecords()
    {
        GridView grid;
        fill(grid);
        // Lets through the records whose NO is divisible by 3. Records 0, 3, 6 and 9 become rows 0
        // to 3, which gives the numbers below: row 1 is record 3 and record 6 is row 2.
        grid.setRecordFilter([](const GridModel &m, int r) { return m.value(r, 1).toInt() % 3 == 0; });
        QCOMPARE(grid.rowCountShown(), 4);
        QCOMPARE(grid.rowRecord(1), 3);
        QCOMPARE(grid.recordRow(6), 2);
        // A hidden record has no row, told by -1, and therefore cannot take the focus either.
        QCOMPARE(grid.recordRow(5), -1);
        QVERIFY(!grid.setFocusedRecord(5));
        QVERIFY(grid.setFocusedRecord(9));
        QCOMPARE(grid.focusedRow(), 3);
        QCOMPARE(grid.focusedRecord(), 9);
    }

    void findNext()
    {
        GridView grid;
        fill(grid);
        // Breaks the run of names starting with "a", so a search from record 7 has to pass over
        // one.
        grid.gridModel()->setValue(7, "NAME", "b7");
        // The result is the record where the next search should start, one past the hit. A hit on
        // record 0 gives 1.
        QCOMPARE(func_GridFindNext(&grid, "a", 0, 0), 1);
        QCOMPARE(grid.focusedRecord(), 0);
        QCOMPARE(func_GridFindNext(&grid, "a", 0, 6), 7);
        // Record 7 is now "b7", so the hit is record 8 and the result 9.
        QCOMPARE(func_GridFindNext(&grid, "a", 0, 7), 9);
        // A search text of blanks only is no search: the start comes back unchanged and, as the
        // next check shows, no message appears.
        QCOMPARE(func_GridFindNext(&grid, "  ", 0, 4), 4);
        QCOMPARE(testing_support::messages().shown.size(), 0);

        // Past the last record: the message, and the next search starts at the top.
        QCOMPARE(func_GridFindNext(&grid, "a", 0, 10), 0);
        QCOMPARE(testing_support::messages().texts(), QStringList({QStringLiteral("찾는 검색어가 더이상 없습니다.")}));
        QCOMPARE(testing_support::messages().shown.last().kind, QStringLiteral("I"));

        // Hidden records are skipped; the search is case-sensitive.
        grid.setRecordFilter([](const GridModel &m, int r) { return m.value(r, 1).toInt() != 8; });
        // Record 8 is hidden, so a search from 8 hits record 9 and returns 10.
        QCOMPARE(func_GridFindNext(&grid, "a", 0, 8), 10);
        QCOMPARE(func_GridFindNext(&grid, "A", 0, 0), 0);
    }

    void setAll()
    {
        GridView grid;
        fill(grid, 6);
        // Shows records 0 to 2 only, and does so by column 1, the very column that is overwritten
        // next.
        grid.setRecordFilter([](const GridModel &m, int r) { return m.value(r, 1).toInt() < 3; });
        QSignalSpy changed(grid.gridModel(), &GridModel::dataChanged);
        // Writes 1 into column 1 of the shown records. The value still passes the filter (1 < 3),
        // so no record drops out during the change.
        proc_GridSetAll2(&grid, 1, 1);
        QCOMPARE(changed.size(), 1); // one refresh for the whole change
        QCOMPARE(column(grid, 1), QList<int>({1, 1, 1, 3, 4, 5}));
        // Unlike the call above, this one writes the hidden records as well, so all six end at 7.
        proc_GridSetAll(&grid, 7, 1);
        QCOMPARE(column(grid, 1), QList<int>({7, 7, 7, 7, 7, 7}));
    }

    void moveFocus_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("focus");
        // "order" lists the NO values by record after the move, and "focus" is the record number
        // the focus ends on. Here record 3 goes to the front and the three before it slide down by
        // one.
        QTest::newRow("top") << 3 << 1 << true << QList<int>{3, 0, 1, 2, 4} << 0;
        QTest::newRow("up") << 3 << 2 << true << QList<int>{0, 1, 3, 2, 4} << 2;
        QTest::newRow("down") << 1 << 3 << true << QList<int>{0, 2, 1, 3, 4} << 2;
        // The mirror case: record 1 goes to the end, and records 2 to 4 each move up by one.
        QTest::newRow("bottom") << 1 << 4 << true << QList<int>{0, 2, 3, 4, 1} << 4;
        // From here on nothing can move: the call returns false, and both the order and the focus
        // stay as they were.
        QTest::newRow("up on first") << 0 << 2 << false << QList<int>{0, 1, 2, 3, 4} << 0;
        QTest::newRow("top on first") << 0 << 1 << false << QList<int>{0, 1, 2, 3, 4} << 0;
        QTest::newRow("down on last") << 4 << 3 << false << QList<int>{0, 1, 2, 3, 4} << 4;
        QTest::newRow("bottom on last") << 4 << 4 << false << QList<int>{0, 1, 2, 3, 4} << 4;
        QTest::newRow("other mode") << 2 << 9 << false << QList<int>{0, 1, 2, 3, 4} << 2;
    }
    void moveFocus()
    {
        QFETCH(int, start);
        QFETCH(int, mode);
        QFETCH(bool, moved);
        QFETCH(QList<int>, order);
        QFETCH(int, focus);
        GridView grid;
        fill(grid, 5);
        QVERIFY(grid.setFocusedRecord(start));
        QCOMPARE(func_GridMoveFocus(&grid, mode), moved);
        QCOMPARE(column(grid, 1), order);
        // The focus goes along with the moved record, so its record number is the new one: "up"
        // from 3 ends on 2.
        QCOMPARE(grid.focusedRecord(), focus);
        // Every column moves with the record.
        for (int r = 0; r < grid.recordCount(); ++r)
            QCOMPARE(grid.gridModel()->value(r, 0).toString(), QStringLiteral("a%1").arg(order[r]));
    }
    void moveFocusWithoutFocus()
    {
        GridView grid;
        fill(grid, 3);
        // A freshly filled grid has no focused row. The move is then refused, and the count below
        // shows that no record was lost or doubled on the way.
        QVERIFY(!func_GridMoveFocus(&grid, 3));
        QCOMPARE(grid.recordCount(), 3);
    }

    void fontSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("row");
        // The heights follow no single rising line: 14 gives 34, yet 16 gives 26, the same as size
        // 0. The expected value for another size can't be worked out from its neighbours.
        QTest::newRow("8") << 8 << 27;
        QTest::newRow("11") << 11 << 31;
        QTest::newRow("14") << 14 << 34;
        QTest::newRow("16") << 16 << 26;
        QTest::newRow("0") << 0 << 26;
    }
    void fontSize()
    {
        QFETCH(int, size);
        QFETCH(int, row);
        GridView grid;
        fill(grid, 2);
        // gUserSet is shared by the whole program. The font size is read from it and the row
        // height is written back to it, so every data row sets the size before the call and
        // depends on no earlier row.
        gUserSet.FONT_SIZE = size;
        proc_SetGridFontSize(&grid, &grid);
        QCOMPARE(gUserSet.DATA_HEIGHT, row);
        QCOMPARE(grid.dataRowHeight(), row);
        // The header is always expected five pixels higher than a data row, whatever the size.
        QCOMPARE(grid.headerHeight(), row + 5);
        // Qt takes only point sizes above zero, so for size 0 just the heights are checked.
        if (size > 0)
            QCOMPARE(grid.font().pointSize(), size);
    }

    void scrollStep()
    {
        QWidget panel;
        auto *layout = new QHBoxLayout(&panel);
        // The grid is a child of the panel because the scroll call is given the panel and has to
        // reach the grid through it. The panel also deletes the grid at the end.
        auto *grid = new GridView(&panel);
        grid->setAccessibleName(QStringLiteral("grid"));
        layout->addWidget(grid);
        fill(*grid, 200);
        panel.resize(300, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QScrollBar *bar = grid->verticalScrollBar();
        // 200 records in a panel 200 pixels high must leave something to scroll. Without a range
        // the bar would stay at 0 and the checks below would mean nothing.
        QVERIFY(bar->maximum() > 0);
        // The second argument gives the direction: 1 moves down, 0 moves up.
        proc_GridScrollStep(&panel, 1);
        const int down = bar->value();
        QVERIFY(down > 0);
        proc_GridScrollStep(&panel, 1);
        QVERIFY(bar->value() > down);
        proc_GridScrollStep(&panel, 0);
        // One step up after two steps down lands on the value after the first, so steps in both
        // directions have the same size.
        QCOMPARE(bar->value(), down);
        // A null panel has to be accepted; the test passes here if the call simply returns.
        proc_GridScrollStep(nullptr, 1);
    }

    // Records appended in a deferred update: the code reads them at once, the
    // view gets them in one block at the end, sorted, with their sums.
    void deferredAppendsReachTheViewAtTheEnd()
    {
        GridView grid;
        GridModel *m = grid.gridModel();
        grid.addColumn("NO");
        grid.addColumn("AMT");
        grid.setColumnFooterSum("AMT", ",0");
        // The sort compares texts, which is why the numbers are written with two digits: "09" then
        // stands above "07" when descending.
        grid.sortByText("NO", Qt::DescendingOrder);
        // Appended outside the update, so the view already has one row when the deferred part
        // begins.
        const int first = m->appendRecord();
        m->setValue(first, "NO", QStringLiteral("05"));
        m->setValue(first, "AMT", qint64(100));
        // Listens to the view's model, not to the record model, since the point is how often the
        // view hears of new rows.
        QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
        m->beginUpdate(GridModel::Appends::Deferred);
        for (const char *no : {"09", "01", "07"}) {
            const int r = m->appendRecord();
            m->setValue(r, "NO", QString::fromLatin1(no));
            m->setValue(r, "AMT", qint64(10));
        }
        // A record the view already shows changes in the same update, so the end has to bring both
        // this edit and the new records.
        m->setValue(first, "AMT", qint64(200));
        // The record model counts the new records at once, while the view still shows only the
        // first one.
        QCOMPARE(m->recordCount(), 4);
        QCOMPARE(m->value(3, "NO").toString(), QStringLiteral("07"));
        QCOMPARE(grid.rowCountShown(), 1);
        // A record removed before the views saw it never reaches them.
        m->deleteRecord(2);
        m->endUpdate();
        // Of the three appended records "01" is gone, and "09" and "07" both stand above "05".
        // They form one block of adjacent rows, hence one insertion.
        QCOMPARE(inserted.size(), 1);
        QStringList shown;
        for (int row = 0; row < grid.rowCountShown(); ++row)
            shown << m->value(grid.rowRecord(row), "NO").toString();
        QCOMPARE(shown, (QStringList{"09", "07", "05"}));
        // 200 from the edited first record plus 10 for each of the two that stayed.
        QCOMPARE(grid.footerSum("AMT"), 220);
    }

    // The end of an update reports the records that changed, and a sorted
    // view moves a record whose sort value changed.
    void updateReportsChangedRecords()
    {
        GridView grid;
        fill(grid, 5);
        GridModel *m = grid.gridModel();
        grid.sortByText("NO", Qt::AscendingOrder);
        QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
        m->beginUpdate();
        // As text "99" comes after "0", "2", "3" and "4", so record 1 has to move to the last row.
        m->setValue(1, "NO", QStringLiteral("99"));
        m->setValue(3, "NAME", m->value(3, "NAME")); // unchanged: nothing to report
        m->endUpdate();
        QCOMPARE(changed.size(), 1);
        // The signal comes from the record model, so the row in its index is a record number.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(grid.rowRecord(grid.rowCountShown() - 1), 1);
    }

    // Records deleted in one batch leave in one removal per run of adjacent
    // records; a sorted, filtered view keeps the rest in order, the focused
    // record stays focused and the sums follow.
    void batchDeletionRemovesRuns()
    {
        GridView grid;
        fill(grid, 10);
        GridModel *m = grid.gridModel();
        grid.addColumn("AMT");
        for (int r = 0; r < m->recordCount(); ++r)
            m->setValue(r, "AMT", qint64(r + 1));
        grid.setColumnFooterSum("AMT", ",0");
        grid.sortByText("NO", Qt::DescendingOrder);
        GridCriteriaList criteria;
        criteria.add(m->columnIndex("CD"), GridCriterion::Op::NotEquals, QStringLiteral("2001"));
        grid.setCriteria(criteria); // odd records only
        // With only odd records shown in descending order, record 9 stands in row 0.
        QVERIFY(grid.setFocusedRecord(9));
        QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
        // The list is deliberately untidy: unsorted, 3 given twice, and 42 and -1 outside the
        // records. What remains is 2, 3, 4, 7 and 8.
        m->deleteRecords({7, 3, 2, 4, 3, 42, -1, 8});
        QCOMPARE(removed.size(), 2); // 2..4 and 7..8
        // The higher run goes first. Removing 7..8 leaves the numbers 2..4 valid, while the other
        // order would shift the second run.
        QCOMPARE(removed.at(0).at(1).toInt(), 7);
        QCOMPARE(removed.at(0).at(2).toInt(), 8);
        QCOMPARE(removed.at(1).at(1).toInt(), 2);
        QCOMPARE(removed.at(1).at(2).toInt(), 4);
        QCOMPARE(column(grid, 1), (QList<int>{0, 1, 5, 6, 9}));
        QStringList shown;
        for (int row = 0; row < grid.rowCountShown(); ++row)
            shown << m->value(grid.rowRecord(row), "NAME").toString();
        QCOMPARE(shown, (QStringList{"a9", "a5", "a1"}));
        // The focused record has moved from number 9 to 4, so it is recognised by its name.
        QCOMPARE(m->value(grid.focusedRecord(), "NAME").toString(), QStringLiteral("a9"));
        // AMT is the old record number plus one, and records 9, 5 and 1 are still shown.
        QCOMPARE(grid.footerSum("AMT"), 10 + 6 + 2);
        // Records appended in a deferred update and not yet shown leave silently.
        m->beginUpdate(GridModel::Appends::Deferred);
        // Five records are left, numbered 0 to 4, so these three become 5, 6 and 7 with NO 20, 21
        // and 22.
        for (int i = 0; i < 3; ++i)
            m->setValue(m->appendRecord(), "NO", 20 + i);
        removed.clear();
        // Records 5 and 6 are still unknown to the views; only record 0 has been reported, so one
        // removal is expected. Of the new records the one with NO 22 survives.
        m->deleteRecords({5, 6, 0});
        QCOMPARE(removed.size(), 1);
        m->endUpdate();
        QCOMPARE(column(grid, 1), (QList<int>{1, 5, 6, 9, 22}));
    }

    // Records scattered over many runs leave in one pass: the rows shown,
    // their order, the focused row and the selection end as a deletion of
    // one record at a time leaves them (the view's own rule: a focused row
    // that goes hands the focus to the row below it, or above at the end).
    void scatteredDeletionMatchesOneByOne_data()
    {
        QTest::addColumn<int>("sort"); // 0 none, 1 NO descending, 2 NO ascending
        QTest::addColumn<bool>("oddOnly");
        QTest::addColumn<int>("focused"); // record, -1 none
        QTest::addColumn<QList<int>>("deleted");
        // Each list below breaks into at least four separate runs; {4, 5, 6, 8, 10, 12}, for one,
        // gives 4..6, 8, 10 and 12. The test expects a single layout change for them, whereas
        // batchDeletionRemovesRuns expects plain removals for two runs. A new row with fewer runs
        // may not take the same way.
        QTest::newRow("focus stays") << 1 << false << 9 << QList<int>{1, 3, 5, 7};
        QTest::newRow("focus goes, row below") << 1 << false << 5 << QList<int>{1, 3, 5, 7, 11};
        // In descending order the rows below 6 are 5, 4 and 3. The first two go as well, so the
        // focus has to pass over them and end on 3.
        QTest::newRow("focus goes, rows below go too") << 1 << false << 6 << QList<int>{0, 2, 4, 5, 6, 9};
        // Record 0 is the bottom row when descending, so nothing is below it and the focus goes
        // up, to record 1.
        QTest::newRow("focus goes at the bottom") << 1 << false << 0 << QList<int>{0, 2, 4, 6};
        QTest::newRow("ascending, adjacent runs") << 2 << false << 5 << QList<int>{4, 5, 6, 8, 10, 12};
        QTest::newRow("last row goes") << 2 << false << 13 << QList<int>{1, 5, 9, 13};
        // Only odd records are shown. Record 4 would be next below 5 but is hidden, so the focus
        // goes to 3; record 2 is deleted without ever having been shown.
        QTest::newRow("filtered") << 1 << true << 5 << QList<int>{1, 2, 5, 9, 13};
        QTest::newRow("unsorted") << 0 << false << 3 << QList<int>{1, 3, 5, 7};
        // All seven odd records go and the filter hides the rest, so both grids have to end
        // without rows and without a focus.
        QTest::newRow("every shown row goes") << 1 << true << 7 << QList<int>{1, 3, 5, 7, 9, 11, 13};
        QTest::newRow("no focus") << 1 << false << -1 << QList<int>{0, 3, 6, 9, 12};
    }

    void scatteredDeletionMatchesOneByOne()
    {
        QFETCH(int, sort);
        QFETCH(bool, oddOnly);
        QFETCH(int, focused);
        QFETCH(QList<int>, deleted);
        GridView onePass, oneByOne;
        // Both grids are set up by the same calls, so that any difference later comes from the way
        // of deleting.
        for (GridView *grid : {&onePass, &oneByOne}) {
            fill(*grid, 14);
            grid->addColumn("AMT");
            for (int r = 0; r < grid->recordCount(); ++r)
                grid->gridModel()->setValue(r, "AMT", qint64(100 + r));
            grid->setColumnFooterSum("AMT", ",0");
            if (sort == 1)
                grid->sortByKeys({{QStringLiteral("NO"), Qt::DescendingOrder, true}});
            else if (sort == 2)
                grid->sortByKeys({{QStringLiteral("NO"), Qt::AscendingOrder, true}});
            if (oddOnly) {
                GridCriteriaList criteria;
                criteria.add(grid->columnIndex("CD"), GridCriterion::Op::Equals, QStringLiteral("1001"));
                grid->setCriteria(criteria);
            }
            if (focused >= 0)
                QVERIFY(grid->setFocusedRecord(focused));
            // Checks the footer before the deletion too, so a wrong sum afterwards can't stem from
            // the setup.
            QCOMPARE(grid->footerSum("AMT"), shownSum(*grid, "AMT"));
        }
        QSignalSpy removed(onePass.gridModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy layouts(onePass.gridModel(), &QAbstractItemModel::layoutChanged);
        onePass.gridModel()->deleteRecords(deleted);
        // A deletion in one pass is reported as one layout change and not as row removals. This
        // also shows that the test really takes that way.
        QCOMPARE(removed.size(), 0);
        QCOMPARE(layouts.size(), 1);
        QList<int> descending = deleted;
        // The highest record goes first, because each deletion shifts the numbers above it.
        // Starting at the lowest would make the remaining numbers point at other records.
        std::sort(descending.begin(), descending.end(), std::greater<int>());
        for (int record : std::as_const(descending))
            oneByOne.gridModel()->deleteRecord(record);

        const auto names = [](const GridView &grid) {
            QStringList out;
            for (int row = 0; row < grid.rowCountShown(); ++row)
                out << grid.gridModel()->value(grid.rowRecord(row), "NAME").toString();
            return out;
        };
        // Without a focus the record is -1, which can't be used to read a value, so an empty name
        // stands for none.
        const auto focusedName = [](const GridView &grid) {
            return grid.focusedRecord() < 0 ? QString() : grid.gridModel()->value(grid.focusedRecord(), "NAME").toString();
        };
        const auto selectedNames = [](const GridView &grid) {
            QStringList out;
            for (const QModelIndex &row : grid.selectionModel()->selectedRows())
                out << grid.model()->index(row.row(), 0).data().toString();
            // The order in which a selection model lists its rows is not fixed, so the names are
            // sorted before they are compared.
            out.sort();
            return out;
        };
        QCOMPARE(onePass.recordCount(), oneByOne.recordCount());
        QCOMPARE(names(onePass), names(oneByOne));
        QCOMPARE(focusedName(onePass), focusedName(oneByOne));
        QCOMPARE(onePass.focusedRow(), oneByOne.focusedRow());
        QCOMPARE(selectedNames(onePass), selectedNames(oneByOne));
        // The sum is checked against a fresh count and then against the other grid, so two footers
        // that are wrong in the same way would still be noticed.
        QCOMPARE(onePass.footerSum("AMT"), shownSum(onePass, "AMT"));
        QCOMPARE(onePass.footerSum("AMT"), oneByOne.footerSum("AMT"));
        // The rows map on as before: a new record and a change take their places.
        for (GridView *grid : {&onePass, &oneByOne}) {
            const int r = grid->gridModel()->appendRecord();
            grid->gridModel()->setValue(r, "NAME", QStringLiteral("new"));
            // NO 7 may equal that of a record still present, as in the case that deletes 0, 2, 4,
            // 5, 6 and 9. Both grids then have to place the two equal records in the same order.
            grid->gridModel()->setValue(r, "NO", 7);
            grid->gridModel()->setValue(r, "CD", QStringLiteral("1001"));
            // Gives whatever record is now number 0 the highest NO, so in a sorted grid it has to
            // travel to the far end if it is shown.
            grid->gridModel()->setValue(0, "NO", 99);
        }
        QCOMPARE(names(onePass), names(oneByOne));
    }

    // The footer's sums follow every change (rows added, removed, edited,
    // shown or hidden, one batch) and always equal a sum over the rows shown.
    void footerSumsEqualAFullSum()
    {
        GridView grid;
        fill(grid, 12);
        GridModel *m = grid.gridModel();
        grid.addColumn("AMT");
        grid.addColumn("TXT");
        grid.addColumn("QTY");
        // QTY holds amounts with four decimals as whole numbers scaled by 10,000, so 2500 stands
        // for 0.25. The sums compared are those of the stored numbers.
        m->setColumnCurr4(m->columnIndex("QTY"), true);
        for (int r = 0; r < m->recordCount(); ++r) {
            m->setValue(r, "AMT", qint64(1000 * (r + 1)));
            m->setValue(r, "TXT", QString::number(10 * r)); // amounts as texts
            m->setValue(r, "QTY", qint64(2500 * r));
        }
        grid.setColumnFooterSum("AMT", ",0");
        grid.setColumnFooterSum("TXT", ",0");
        grid.setColumnFooterSum("QTY", ",0.0");
        grid.sortByText("NAME", Qt::DescendingOrder);
        // With false the criteria stay empty, and handing over an empty list drops the filter. The
        // filter goes by the code, so after later steps the shown records are no longer just those
        // with odd numbers.
        const auto setOddOnly = [&](bool on) {
            GridCriteriaList criteria;
            if (on)
                criteria.add(m->columnIndex("CD"), GridCriterion::Op::Equals, QStringLiteral("1001"));
            grid.setCriteria(criteria);
        };
        // The code is written before the amounts. With the filter on, the record starts hidden for
        // lack of a code, appears when "1001" is written, and then has its amounts changed while
        // it is shown.
        const auto append = [&](qint64 amount, const char *code) {
            const int r = m->appendRecord();
            m->setValue(r, "NAME", QStringLiteral("n%1").arg(r));
            m->setValue(r, "CD", QString::fromLatin1(code));
            m->setValue(r, "AMT", amount);
            m->setValue(r, "TXT", QStringLiteral("7"));
        };
        // The steps run in this order on one grid, each starting from what the last one left.
        // Inserting or moving a step changes which records the fixed numbers in later steps refer
        // to.
        const QList<std::pair<const char *, std::function<void()>>> steps{
            {"first sums", [] {}},
            {"an amount edited", [&] { m->setValue(3, "AMT", qint64(-50)); }},
            {"a text amount edited", [&] { m->setValue(4, "TXT", QStringLiteral("12.9")); }},
            {"a number becomes a text", [&] { m->setValue(5, "AMT", QStringLiteral("abc")); }},
            {"a filter set", [&] { setOddOnly(true); }},
            {"a hidden record's amount edited", [&] { m->setValue(2, "AMT", qint64(777)); }},
            {"a record shown by an edit", [&] { m->setValue(2, "CD", QStringLiteral("1001")); }},
            {"a record hidden by an edit", [&] { m->setValue(3, "CD", QStringLiteral("2001")); }},
            {"records added", [&] { append(40, "1001"); append(50, "2001"); }},
            {"a record inserted before others", [&] {
                 // The new record takes number 1 and pushes the later ones up by one, so a sum
                 // tied to record numbers would now point at the wrong records.
                 const int r = m->insertRecord(1);
                 m->setValue(r, "CD", QStringLiteral("1001"));
                 m->setValue(r, "AMT", qint64(9));
             }},
            {"one record deleted", [&] { m->deleteRecord(5); }},
            {"scattered records deleted in one pass", [&] { m->deleteRecords({0, 2, 6, 9, 11}); }},
            {"a batch", [&] {
                 // The update is held by a local variable, so it ends when the step returns, and
                 // the sums are compared only after that.
                 GridUpdate batch(m, GridModel::Appends::Deferred);
                 m->setValue(1, "AMT", qint64(123));
                 m->setValue(4, "QTY", qint64(15000));
                 append(60, "1001");
                 append(70, "1001");
                 // Nine records exist before this batch, eleven after the two appends. The last,
                 // number 10, is the one with amount 70 and leaves before the views have seen it;
                 // the one with 60 is number 9 and stays.
                 m->deleteRecords({m->recordCount() - 1, 0, 3, 5, 7});
             }},
            {"the filter dropped", [&] { setOddOnly(false); }},
            {"a record filter", [&] { grid.setRecordFilter([](const GridModel &model, int r) {
                                          // The filter looks at the summed column itself, so an
                                          // edit of an amount can also decide whether its record
                                          // counts.
                                          return model.value(r, "AMT").toLongLong() > 100;
                                      }); }},
            {"sorted anew", [&] { grid.sortByText("AMT"); }},
            {"amounts beyond the range", [&] {
                 grid.setRecordFilter({});
                 setOddOnly(true);
                 // The records are collected first because the grid is sorted by AMT at this
                 // point. Each write can move rows, and a loop over the rows themselves could then
                 // skip some or meet others twice.
                 QList<int> shown;
                 for (int row = 0; row < grid.rowCountShown(); ++row)
                     shown << grid.rowRecord(row);
                 // Each amount is just under half of the largest qint64. Two of them still fit, a
                 // third doesn't, so the footer has to leave out the same rows as shownSum().
                 // Subtracting r makes the amounts differ, so a wrong choice shows in the sum.
                 for (int r : std::as_const(shown))
                     m->setValue(r, "AMT", std::numeric_limits<qint64>::max() / 2 - r);
             }},
            {"back within the range", [&] {
                 // Writes every record, hidden ones included. A sum that had left amounts out must
                 // count them again now that they fit.
                 for (int r = 0; r < m->recordCount(); ++r)
                     m->setValue(r, "AMT", qint64(5));
             }},
            {"all records cleared", [&] { m->clearRecords(); }},
            {"records after the clear", [&] { append(1, "1001"); append(2, "2001"); }},
        };
        // All three sums are compared after each step, also those of columns the step didn't
        // touch; the step's name in the message tells where they parted.
        for (const auto &[name, step] : steps) {
            step();
            for (const char *c : {"AMT", "TXT", "QTY"})
                QVERIFY2(grid.footerSum(c) == shownSum(grid, c),
                         qPrintable(QStringLiteral("%1, %2: %3 instead of %4")
                                        .arg(QLatin1String(name), QLatin1String(c))
                                        .arg(grid.footerSum(c))
                                        .arg(shownSum(grid, c))));
        }
    }

    // A summed footer recounts only when a summed column changes; the same
    // footer text again changes nothing.
    void footerSumsFollowOnlyTheirColumns()
    {
        GridView grid;
        fill(grid, 4);
        GridModel *m = grid.gridModel();
        grid.addColumn("AMT");
        grid.addColumn("NOTE");
        for (int r = 0; r < m->recordCount(); ++r)
            m->setValue(r, "AMT", qint64(10));
        grid.setColumnFooterSum("AMT", ",0");
        grid.setColumnFooterText("NOTE", QStringLiteral("합계 메모"));
        // Four records of 10 each.
        QCOMPARE(grid.footerSum("AMT"), 40);
        // NAME isn't summed, so this edit must not disturb the total. The next one replaces a 10
        // by 15, which gives 45.
        m->setValue(1, "NAME", QStringLiteral("changed"));
        m->setValue(2, "AMT", qint64(15));
        QCOMPARE(grid.footerSum("AMT"), 45);
        // Setting the same text again must keep it, while the different text further down has to
        // replace it.
        grid.setColumnFooterText("NOTE", QStringLiteral("합계 메모"));
        QCOMPARE(grid.footerText("NOTE"), QStringLiteral("합계 메모"));
        grid.setColumnFooterText("NOTE", QStringLiteral("새 메모"));
        QCOMPARE(grid.footerText("NOTE"), QStringLiteral("새 메모"));
    }

    // An averaged footer keeps four decimals; amounts near the range's end
    // are averaged without overflow (shown in whole units when four decimals
    // no longer fit).
    void footerAverageAtTheRangesEnd_data()
    {
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<QString>("shown");
        // 25 over two records is 12.5, which a whole-number division would cut to 12.
        QTest::newRow("half") << QList<qint64>{10, 15} << QStringLiteral("12.5");
        QTest::newRow("negative") << QList<qint64>{-10, -15} << QStringLiteral("-12.5");
        // The sum, 8,000,000,000,000,000,002, still fits a qint64, but the average times 10,000
        // doesn't. The final 1 also shows that no double was used on the way, since doubles of
        // this size are hundreds apart.
        QTest::newRow("wide") << QList<qint64>{4'000'000'000'000'000'000, 4'000'000'000'000'000'002}
                              << QStringLiteral("4,000,000,000,000,000,001");
        QTest::newRow("wide negative") << QList<qint64>{-4'000'000'000'000'000'000, -4'000'000'000'000'000'000}
                                       << QStringLiteral("-4,000,000,000,000,000,000");
    }

    void footerAverageAtTheRangesEnd()
    {
        QFETCH(QList<qint64>, amounts);
        QFETCH(QString, shown);
        GridView grid;
        fill(grid, int(amounts.size()));
        GridModel *m = grid.gridModel();
        grid.addColumn("AMT");
        for (int r = 0; r < amounts.size(); ++r)
            m->setValue(r, "AMT", amounts.at(r));
        grid.setColumnFooterAverage("AMT", ",0.0");
        QCOMPARE(grid.footerText("AMT"), shown);
    }

    // Several sort keys, each with its direction, numbers as numbers: a new
    // record and a change of a later key take their places at once.
    void sortByKeys()
    {
        GridView grid;
        grid.addColumn("GRP");
        grid.addColumn("NO");
        GridModel *m = grid.gridModel();
        // Record 3 has a NO that is no number. The expected order puts it before 10 and 5 when the
        // key is compared as a number.
        const QList<std::pair<const char *, const char *>> rows = {{"b", "9"}, {"a", "10"}, {"b", "12"}, {"a", "x"}};
        for (const auto &[grp, no] : rows) {
            const int r = m->appendRecord();
            m->setValue(r, "GRP", QString::fromLatin1(grp));
            m->setValue(r, "NO", QString::fromLatin1(no));
        }
        // The first key compares texts; the true in the second one asks for numbers. By text "12"
        // would come before "9", by number it comes after.
        grid.sortByKeys({{QStringLiteral("GRP"), Qt::DescendingOrder}, {QStringLiteral("NO"), Qt::AscendingOrder, true}});
        const auto shown = [&] {
            QStringList out;
            for (int row = 0; row < grid.rowCountShown(); ++row)
                out << m->value(grid.rowRecord(row), "GRP").toString() + m->value(grid.rowRecord(row), "NO").toString();
            return out;
        };
        QCOMPARE(shown(), (QStringList{"b9", "b12", "ax", "a10"}));
        // Record 0 changes from b9 to b100. Only the second key changes, and the record has to
        // pass b12 while staying in its group.
        m->setValue(0, "NO", qint64(100));
        QCOMPARE(shown(), (QStringList{"b12", "b100", "ax", "a10"}));
        const int r = m->appendRecord();
        m->setValue(r, "GRP", QStringLiteral("a"));
        // Stores an int where the other records hold texts, so the sort has to compare values of
        // different types: 5 lands between x and 10.
        m->setValue(r, "NO", 5);
        QCOMPARE(shown(), (QStringList{"b12", "b100", "ax", "a5", "a10"}));
        // One key by text again.
        grid.sortByText("NO");
        // The single key replaces both earlier ones. By text "10" comes before "100", "12", "5"
        // and "x"; by number the record with "x" would still be first.
        QCOMPARE(shown().first(), QStringLiteral("a10"));
    }

    // A thousand writes to sort keys (the first and a later one) and to a
    // filtered column in one update: the rows are sorted once at its end, not
    // once per write, and the filter and the order then hold as after single
    // writes. Outside an update a later key still re-sorts at once.
    void updateSortsOnceAtItsEnd()
    {
        GridView grid;
        grid.addColumn("GRP");
        grid.addColumn("NO");
        GridModel *m = grid.gridModel();
        constexpr int kRecords = 500;
        for (int i = 0; i < kRecords; ++i) {
            const int r = m->appendRecord();
            m->setValue(r, "GRP", QStringLiteral("a"));
            m->setValue(r, "NO", i);
        }
        grid.sortByKeys({{QStringLiteral("GRP"), Qt::DescendingOrder}, {QStringLiteral("NO"), Qt::AscendingOrder, true}});
        GridCriteriaList hideX;
        // Column 0 is GRP, the first sort key, so a write to it can both move a record and hide
        // it.
        hideX.add(0, GridCriterion::Op::NotEquals, QStringLiteral("x"));
        grid.setCriteria(hideX);
        QSignalSpy layouts(grid.model(), &QAbstractItemModel::layoutChanged);

        m->beginUpdate();
        for (int r = 0; r < kRecords; ++r) {
            // 7919 and 1000 have no common factor, so the 500 results all differ. Without ties in
            // NO there is exactly one right order to compare with.
            m->setValue(r, "NO", (r * 7919) % 1000); // the later key, scattered
            // Every fiftieth record, ten in all, becomes "x" and is hidden, which leaves 490. Of
            // the others those divisible by 3 get "c" and the rest "b".
            m->setValue(r, "GRP", r % 50 == 0 ? QStringLiteral("x") : (r % 3 ? QStringLiteral("b") : QStringLiteral("c")));
        }
        QCOMPARE(layouts.size(), 0);
        m->endUpdate();
        // One layout change for a thousand writes, after none was seen while the update was open.
        QCOMPARE(layouts.size(), 1);

        // What the rows must show: no "x", then GRP descending, NO ascending.
        QList<int> expected;
        for (int r = 0; r < kRecords; ++r)
            if (r % 50 != 0)
                expected << r;
        // The expected order is built from the stored values alone, with the two keys spelled out,
        // so it doesn't lean on the grid's own sorting.
        std::sort(expected.begin(), expected.end(), [&](int a, int b) {
            const QString ga = m->value(a, "GRP").toString(), gb = m->value(b, "GRP").toString();
            return ga != gb ? ga > gb : m->value(a, "NO").toInt() < m->value(b, "NO").toInt();
        });
        QList<int> shown;
        for (int row = 0; row < grid.rowCountShown(); ++row)
            shown << grid.rowRecord(row);
        QCOMPARE(shown, expected);

        // Single writes again: each takes its place at once, filter included.
        const int last = expected.last(); // the highest number of group "b"
        const auto groupC = std::count_if(expected.cbegin(), expected.cend(),
                                          [&](int r) { return m->value(r, "GRP").toString() == QLatin1String("c"); });
        // -1 is lower than every other number, so the record moves from the end of group "b" to
        // its start. All rows of group "c" stand above it, and their count is therefore its new
        // row.
        m->setValue(last, "NO", -1);
        QCOMPARE(grid.recordRow(last), int(groupC));
        // Turning the first row's group into "x" hides it at once, so one row fewer is shown.
        m->setValue(expected.first(), "GRP", QStringLiteral("x"));
        QCOMPARE(grid.rowCountShown(), int(expected.size()) - 1);
    }

    // A click tells the record, the button and the keys held; a double
    // click and a released key likewise.
    void cellSignals()
    {
        GridView grid;
        showThree(grid);
        if (QTest::currentTestFailed())
            return;
        QSignalSpy clicks(&grid, &GridView::cellClicked);
        QSignalSpy doubles(&grid, &GridView::cellDoubleClicked);
        QSignalSpy keys(&grid, &GridView::keyReleased);
        // The point is worked out before the clicks and used for all of them; it lies in row 1,
        // column 0.
        const QPoint at = grid.visualRect(grid.model()->index(1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        QCOMPARE(clicks.size(), 1);
        // The signal carries the record, the column, the button and the keys held, in that order.
        QCOMPARE(clicks.at(0).at(0).toInt(), grid.rowRecord(1));
        QCOMPARE(clicks.at(0).at(1).toInt(), 0);
        QCOMPARE(clicks.at(0).at(2).value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(clicks.at(0).at(3).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ControlModifier));
        // Two pixels above the lower edge is empty space, since three rows don't fill a grid 200
        // pixels high.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(at.x(), grid.viewport()->height() - 2));
        QCOMPARE(clicks.size(), 1); // below the rows: no cell
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(doubles.at(0).at(2).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
        // The clicks left the focus on row 1, so the key has to move it to row 2 as well as being
        // reported when released.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Down));
        QCOMPARE(grid.focusedRow(), 2);
    }

    // A double click acts on the record under the pointer, also when the rows
    // were refilled between its two presses and the focus went elsewhere or
    // was lost (a board's refresh comes between them).
    void doubleClickFocusesItsRecord_data()
    {
        QTest::addColumn<int>("focusBefore"); // -1: no focused row
        QTest::newRow("focus moved to another row") << 2;
        QTest::newRow("focus lost") << -1;
    }
    void doubleClickFocusesItsRecord()
    {
        QFETCH(int, focusBefore);
        GridView grid;
        showThree(grid);
        if (QTest::currentTestFailed())
            return;
        const QPoint at = grid.visualRect(grid.model()->index(1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(grid.focusedRow(), 1);
        // Stands in for the refresh: the focus leaves the clicked row, to another row or to none
        // at all.
        if (focusBefore >= 0)
            grid.setFocusedRow(focusBefore);
        else
            grid.selectionModel()->clearCurrentIndex();
        // -2 is neither a record nor the -1 for no focus, so a signal that never came can't be
        // mistaken for a result.
        int focusedAtDouble = -2;
        // The focus is read inside the slot. Code that reacts to the double click relies on the
        // focused record, so it has to be set before the signal goes out, not after.
        connect(&grid, &GridView::cellDoubleClicked, &grid,
                [&grid, &focusedAtDouble] { focusedAtDouble = grid.focusedRecord(); });
        // The second press of the double click, as the window system sends it.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &dbl);
        QCOMPARE(focusedAtDouble, grid.rowRecord(1));
    }

    // A refresh between the two presses of a double click puts another
    // record under the pointer: the record of the first press, which the
    // user saw, is acted on, or nothing once it has left or is filtered out.
    void doubleClickActsOnTheFirstPress_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("opened"); // NAME of the record acted on, empty: none
        QTest::newRow("nothing changed") << "" << "a0";
        QTest::newRow("a record put on top") << "insert" << "a0";
        QTest::newRow("rows sorted the other way") << "sort" << "a0";
        QTest::newRow("the pressed record left") << "delete" << "";
        QTest::newRow("the pressed record filtered out") << "filter" << "";
    }
    void doubleClickActsOnTheFirstPress()
    {
        QFETCH(QString, between);
        QFETCH(QString, opened);
        GridView grid;
        showThree(grid);
        if (QTest::currentTestFailed())
            return;
        GridModel *m = grid.gridModel();
        // Ascending order puts "a0" in row 0, where the pointer is.
        grid.sortByText("NO");
        const QPoint at = grid.visualRect(grid.model()->index(0, 0)).center();
        QCOMPARE(m->value(grid.rowRecord(0), "NAME").toString(), QStringLiteral("a0"));
        QStringList acted;
        connect(&grid, &GridView::cellDoubleClicked, &grid,
                [&](int record) { acted << m->value(record, "NAME").toString(); });
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
        // Remembered before anything changes. Afterwards row 0 may hold another record or none.
        const int pressed = grid.rowRecord(0);
        if (between == QLatin1String("insert")) {
            const int r = m->appendRecord();
            m->setValue(r, "NAME", QStringLiteral("new"));
            // -1 sorts before "0", so the new record takes the row under the pointer and pushes
            // "a0" down.
            m->setValue(r, "NO", -1);
        } else if (between == QLatin1String("sort")) {
            grid.sortByText("NO", Qt::DescendingOrder);
        } else if (between == QLatin1String("delete")) {
            m->deleteRecord(pressed);
        } else if (between == QLatin1String("filter")) {
            grid.setRecordFilter([pressed](const GridModel &, int record) { return record != pressed; });
        }
        // Makes sure that another record really is under the pointer now; otherwise the test would
        // pass without showing anything.
        if (between == QLatin1String("insert") || between == QLatin1String("sort"))
            QVERIFY(m->value(grid.rowRecord(0), "NAME").toString() != QLatin1String("a0"));
        // The second press, as the window system sends it.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &dbl);
        // When the pressed record is gone or hidden, the list has to stay empty: the signal must
        // not come at all, not even for the record now in its place.
        QCOMPARE(acted, opened.isEmpty() ? QStringList() : QStringList{opened});
        if (!opened.isEmpty())
            QCOMPARE(m->value(grid.focusedRecord(), "NAME").toString(), opened);
    }

    // The criteria's operators over one small grid: a code column (shown as
    // names where it has one), times as texts, distances as texts of every
    // kind, a four-decimal column and names in mixed case.
    void criteriaOperators_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value"); // an in-list's values joined by "|"
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("equals, shown name") << "=" << "CD" << "요청" << false << QList<int>{1};
        // The shown text of code 2001 is its name, so the code itself is not found there.
        QTest::newRow("equals, code on the shown text finds nothing") << "=" << "CD" << "2001" << false << QList<int>{};
        QTest::newRow("equals, stored code") << "=" << "CD" << "2001" << true << QList<int>{1};
        QTest::newRow("like, shown (unchanged)") << "like" << "NAME" << "%im%" << false << QList<int>{0, 1};
        // Records 2 and 3 have codes without a name and are shown as the bare code, which differs
        // from the name asked for, so they pass.
        QTest::newRow("not equals, shown name") << "<>" << "CD" << "접수" << false << QList<int>{1, 2, 3};
        QTest::newRow("not equals, stored code") << "<>" << "CD" << "2001" << true << QList<int>{0, 2, 3};
        QTest::newRow("not equals, Latin case ignored") << "<>" << "NAME" << "KIM" << false << QList<int>{1, 2, 3};
        // An empty text comes before every time, so record 2 passes. Record 1 has exactly the time
        // given and is left out, as the comparison is strict.
        QTest::newRow("less, times as texts (empty first)")
            << "<" << "T" << "2026-12-12 10:30:00" << true << QList<int>{0, 2};
        // Nothing comes before an empty text, and the empty value of record 2 is equal to it, not
        // less.
        QTest::newRow("less, nothing before") << "<" << "T" << "" << true << QList<int>{};
        QTest::newRow("number <= 3.5: empty and unreadable are 0") << "<=n" << "DIST" << "3.5" << true
                                                                   << QList<int>{0, 1, 2};
        QTest::newRow("number <= 12.25, a stored double") << "<=n" << "DIST" << "12.25" << true
                                                          << QList<int>{0, 1, 2, 3};
        // Together with the row above this shows that fractions count: 12.25 passes a limit of
        // 12.25 but not one of 12.2.
        QTest::newRow("number <= 12.2") << "<=n" << "DIST" << "12.2" << true << QList<int>{0, 1, 2};
        // An unreadable limit counts as 0, so only the records whose own value is empty or
        // unreadable, and thus 0, pass.
        QTest::newRow("number <= unreadable value is <= 0") << "<=n" << "DIST" << "x" << true << QList<int>{1, 2};
        // The stored numbers are scaled by 10,000: 95000, 100000, 120000 and 0 stand for 9.5, 10,
        // 12 and 0. The limit is given unscaled, so only 12 is above it.
        QTest::newRow("number <= 10, four-decimal column") << "<=n" << "C4" << "10" << true << QList<int>{0, 1, 3};
        QTest::newRow("number <= 9999") << "<=n" << "C4" << "9999" << true << QList<int>{0, 1, 2, 3};
        QTest::newRow("in list, stored codes") << "in" << "CD" << "2001|2002" << true << QList<int>{1, 2};
        QTest::newRow("in list, shown texts") << "in" << "CD" << "요청|3001" << false << QList<int>{1, 3};
        QTest::newRow("in list, Latin case ignored") << "in" << "NAME" << "KIM|lee" << false << QList<int>{0, 2};
        // A list without values lets no record through; it doesn't count as a missing condition.
        QTest::newRow("in list, empty") << "in" << "CD" << "" << true << QList<int>{};
    }
    void criteriaOperators()
    {
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, stored);
        QFETCH(QList<int>, shown);
        GridView grid;
        for (const char *name : {"NAME", "CD", "T", "DIST", "C4"})
            grid.addColumn(QString::fromLatin1(name));
        GridModel *m = grid.gridModel();
        m->setColumnItems(1, {{"1001", "접수"}, {"2001", "요청"}});
        m->setColumnCurr4(4, true);
        m->setColumnFormat(4, QStringLiteral("0.0"));
        const QList<QVariantList> rows{
            {"Kim", "1001", "2026-12-12 10:00:00", "3.5", qint64(95000)},
            {"kimchi", "2001", "2026-12-12 10:30:00", "", qint64(100000)},
            {"Lee", "2002", "", "abc", qint64(120000)},
            {"Park", "3001", "2026-12-12 11:00:00", 12.25, qint64(0)},
        };
        for (const QVariantList &values : rows) {
            const int r = m->appendRecord();
            for (int c = 0; c < values.size(); ++c)
                m->setValue(r, c, values.at(c));
        }
        const GridCriterion::On on = stored ? GridCriterion::On::Stored : GridCriterion::On::Shown;
        const int c = grid.columnIndex(column);
        GridCriteriaList root;
        // false makes a group in which all conditions must hold, true one in which a single match
        // is enough. The reference points into root, so what is added here is part of what the
        // grid gets.
        GridCriteriaList &list = root.addList(false);
        if (op == QLatin1String("in")) {
            // Skipping empty parts turns "" into a list without values. Otherwise it would hold
            // one empty text, which is a different condition.
            list.addInList(c, value.split(QLatin1Char('|'), Qt::SkipEmptyParts), on);
        } else {
            // An operator name added to the data needs an entry here too, because value() returns
            // a default operator for a key it doesn't know.
            const QHash<QString, GridCriterion::Op> ops{{"=", GridCriterion::Op::Equals},
                                                        {"like", GridCriterion::Op::Like},
                                                        {"<>", GridCriterion::Op::NotEquals},
                                                        {"<", GridCriterion::Op::Less},
                                                        {"<=n", GridCriterion::Op::LessEqualNumber}};
            list.add(c, ops.value(op), value, on);
        }
        grid.setCriteria(root);
        QCOMPARE(shownRecords(grid), shown);
    }

    // Latin letters beyond ASCII fold too, other scripts do not; several
    // conditions on one column in an OR group each see that column's text.
    void criteriaFolding_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("values"); // one condition each, in one OR group
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("equals, Ä as ä") << "=" << QStringList{"ärger"} << QList<int>{2, 3};
        // The record with the same letters in capitals, number 4, must not match, in contrast to Ä
        // and ä above.
        QTest::newRow("equals, Greek as typed") << "=" << QStringList{"αβγ"} << QList<int>{5};
        QTest::newRow("like, end of a folded text") << "like" << QStringList{"%RGER"} << QList<int>{2, 3};
        // ß is not spelled out as SS, so "Straße" doesn't match and only record 1 does.
        QTest::newRow("like, ß stays ß") << "like" << QStringList{"%STRASS%"} << QList<int>{1};
        // The first value matches nothing, the other two one record each, so each condition in the
        // group has to be tried on its own.
        QTest::newRow("three on one column") << "=" << QStringList{"x", "STRASSE", "ΑΒΓ"} << QList<int>{1, 4};
    }
    void criteriaFolding()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, shown);
        GridView grid;
        grid.addColumn(QStringLiteral("NAME"));
        GridModel *m = grid.gridModel();
        for (const char *name : {"Straße", "STRASSE", "Ärger", "ärger", "ΑΒΓ", "αβγ"})
            m->setValue(m->appendRecord(), 0, QString::fromUtf8(name));
        GridCriteriaList root;
        GridCriteriaList &list = root.addList(true);
        for (const QString &v : values)
            list.add(0, op == QLatin1String("like") ? GridCriterion::Op::Like : GridCriterion::Op::Equals, v);
        grid.setCriteria(root);
        QCOMPARE(shownRecords(grid), shown);
        // The criteria are also asked directly for every record, hidden ones included, and have to
        // agree with what the grid shows.
        for (int r = 0; r < m->recordCount(); ++r)
            QCOMPARE(root.accepts(*m, r), shown.contains(r));
    }

    // A board fills its criteria groups and hands the grid a copy: changing a
    // group afterwards leaves the grid's filter alone until the board hands
    // the criteria again, the first time and after the lists were copied apart.
    void criteriaGroupsKeptApart()
    {
        GridView grid;
        grid.addColumn(QStringLiteral("A"));
        GridModel *m = grid.gridModel();
        for (const char *v : {"1", "2", "3"})
            m->setValue(m->appendRecord(), 0, QString::fromLatin1(v));
        const auto shown = [&grid] { return shownRecords(grid); };
        GridCriteriaList root;
        GridCriteriaRef values, none;
        // Puts two groups into root and hands back a reference to each, so later writes through
        // values reach root. The second list makes both of them OR groups.
        makeCriteriaGroups(root, {&values, &none}, {true, true});
        QCOMPARE(root.lists.size(), 2);
        QVERIFY(root.lists.at(0).orList && root.lists.at(1).orList);
        values->add(0, GridCriterion::Op::Equals, QStringLiteral("1"));
        values->add(0, GridCriterion::Op::Equals, QStringLiteral("2"));
        grid.setCriteria(root);
        // The second group has no conditions and yet hides nothing.
        QCOMPARE(shown(), (QList<int>{0, 1}));
        for (const QString &next : {QStringLiteral("3"), QStringLiteral("1")}) {
            values->items.clear();
            values->add(0, GridCriterion::Op::Equals, next);
            // values has changed, but the grid hasn't been given root again, so it must still hold
            // the old conditions: two in the first round ("1" and "2"), one in the second ("3").
            QCOMPARE(grid.criteria().lists.at(0).items.size(), next == QLatin1String("3") ? 2 : 1);
            // Writing to one group must not spill over into the other.
            QVERIFY(none->isEmpty());
            grid.setCriteria(root);
            // Record numbers start at 0 and the values at 1, so "3" is record 2 and "1" is record
            // 0.
            QCOMPARE(shown(), QList<int>{next.toInt() - 1});
        }
    }

    // A screen reader that read every cell leaves an object per cell; a
    // re-filter, a sort or a deletion in one pass then costs what it costs
    // without them, and the grid keeps its current row, selection, column
    // widths, scroll position and footer. A current row the change hides or
    // deletes hands the keyboard to the nearest row below that stays.
    void changesWithEveryCellRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("shown"); // the NO of the rows shown after, in row order
        QTest::addColumn<int>("current");      // the NO of the current row after
        // Counts down because the grid is sorted by NO descending. every(7, 0) gives 35, 28, 21,
        // 14, 7, 0, and every(2, 1) gives the odd numbers, which are the records with code "1001".
        const auto every = [](int step, int from) {
            QList<int> out;
            for (int r = 39; r >= 0; --r)
                if (r % step == from)
                    out << r;
            return out;
        };
        QList<int> all;
        for (int r = 39; r >= 0; --r)
            all << r;
        QTest::newRow("criteria") << "criteria" << every(7, 0) << 21;
        QTest::newRow("criteria keeping every row") << "criteria all" << all << 21;
        QTest::newRow("header value filter") << "value" << every(2, 1) << 21;
        QTest::newRow("record filter") << "record" << every(7, 0) << 21;
        QTest::newRow("sort") << "sort" << [&] { QList<int> a = all; std::reverse(a.begin(), a.end()); return a; }()
                              << 21;
        QList<int> kept = all;
        // Mirrors the deletion of records 1, 4, 7 up to 37. The current record 21 is divisible by
        // 3 and stays.
        kept.removeIf([](int r) { return r % 3 == 1; });
        QTest::newRow("deletion in one pass") << "delete" << kept << 21;
        QTest::newRow("one record deleted") << "delete one" << [&] { QList<int> a = all; a.removeOne(30); return a; }()
                                            << 21;
        QTest::newRow("a sort value changed") << "change" << [&] {
            QList<int> a = all;
            a.removeOne(5);
            // Record 5 gets NO 100, the highest, and so moves to the top row.
            a.prepend(100);
            return a;
        }() << 21;
        // With 21 gone from a descending list, the row below it is 20, which becomes the current
        // one. The same holds when the record is deleted.
        QTest::newRow("criteria hiding the current row") << "criteria hiding the current" << [&] {
            QList<int> a = all;
            a.removeOne(21);
            return a;
        }() << 20;
        QTest::newRow("the current record deleted") << "delete the current" << [&] {
            QList<int> a = all;
            a.removeOne(21);
            return a;
        }() << 20;
        QTest::newRow("a record appended") << "append" << [&] { QList<int> a = all; a.prepend(40); return a; }() << 21;
    }
    void changesWithEveryCellRead()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, shown);
        QFETCH(int, current);
        constexpr int kRecords = 40, kColumns = 100;
        GridView grid;
        GridModel *m = grid.gridModel();
        fill(grid, kRecords);
        grid.addColumn("AMT");
        // Fills up to 100 columns, which makes 4000 cells for 40 records.
        while (m->columnCount() < kColumns)
            grid.addColumn(QStringLiteral("C%1").arg(m->columnCount()));
        for (int r = 0; r < kRecords; ++r)
            m->setValue(r, "AMT", qint64(100 + r));
        grid.setColumnFooterSum("AMT", ",0");
        grid.sortByKeys({{QStringLiteral("NO"), Qt::DescendingOrder, true}});
        proc_SetAccessName(&grid, QStringLiteral("목록"));
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setColumnWidth(0, 77);
        QVERIFY(grid.setFocusedRecord(21)); // shown in every case; row 18
        grid.verticalScrollBar()->setValue(10);
        const int scrolled = grid.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(table && table->tableInterface());
        // Asking for each cell makes the accessibility layer create its object, the load under
        // which the change is then timed.
        for (int row = 0; row < kRecords; ++row)
            for (int c = 0; c < kColumns; ++c)
                QVERIFY(table->tableInterface()->cellAt(row, c));
        // Attached after the focus was set, so only moves caused by the change itself are counted.
        QSignalSpy currentMoves(grid.selectionModel(), &QItemSelectionModel::currentChanged);

        // The window thread's own time: its work and its own waits.
        std::optional<channel_testing::OwnTime> own(std::in_place);
        if (change == QLatin1String("criteria hiding the current")) {
            GridCriteriaList criteria;
            criteria.add(grid.columnIndex("NO"), GridCriterion::Op::NotEquals, "21");
            grid.setCriteria(criteria);
        } else if (change == QLatin1String("delete the current")) {
            m->deleteRecord(21);
        } else if (change.startsWith(QLatin1String("criteria"))) {
            GridCriteriaList criteria;
            // Both patterns match every name, since all of them start with "a". In the narrowing
            // case it is the list of numbers that hides rows.
            criteria.add(grid.columnIndex("NAME"), GridCriterion::Op::Like, change == QLatin1String("criteria") ? "a%" : "%");
            if (change == QLatin1String("criteria"))
                criteria.addInList(grid.columnIndex("NO"), {"0", "7", "14", "21", "28", "35"});
            grid.setCriteria(criteria);
        } else if (change == QLatin1String("value")) {
            grid.setColumnValueFilter("CD", "1001");
        } else if (change == QLatin1String("record")) {
            grid.setRecordFilter([](const GridModel &model, int r) { return model.value(r, "NO").toInt() % 7 == 0; });
        } else if (change == QLatin1String("sort")) {
            grid.sortByKeys({{QStringLiteral("NO"), Qt::AscendingOrder, true}});
        } else if (change == QLatin1String("delete one")) {
            m->deleteRecord(30);
        } else if (change == QLatin1String("change")) {
            m->setValue(5, "NO", 100);
        } else if (change == QLatin1String("append")) {
            const int r = m->appendRecord();
            m->setValue(r, "NO", 40);
            m->setValue(r, "AMT", qint64(5));
        } else {
            QList<int> gone;
            // Thirteen single records with gaps between them, so they leave in one pass and not
            // run by run.
            for (int r = 1; r < kRecords; r += 3)
                gone << r;
            m->deleteRecords(gone);
        }
        const qint64 ms = own->ownMs();
        own.reset();
        // The limit covers the change alone. A cost that grew with each of the 4000 cell objects
        // would be likely to break it.
        QVERIFY2(ms < 100, qPrintable(QStringLiteral("%1 ms").arg(ms)));

        QList<int> rows;
        for (int row = 0; row < grid.rowCountShown(); ++row)
            rows << m->value(grid.rowRecord(row), "NO").toInt();
        QCOMPARE(rows, shown);
        QCOMPARE(m->value(grid.focusedRecord(), "NO").toInt(), current);
        QCOMPARE(grid.focusedRow(), int(shown.indexOf(current)));
        const QModelIndexList selected = grid.selectionModel()->selectedRows();
        // Exactly one row is selected and it is the focused one, also where the current row was
        // hidden or deleted and the focus had to move on.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.constFirst().row(), grid.focusedRow());
        // Where no row has left, the current record stays the same, so not even a passing change
        // of the current index may be reported.
        if (shown.size() >= kRecords)
            QCOMPARE(currentMoves.size(), 0);
        QCOMPARE(grid.columnWidth(0), 77);
        // The scroll position is compared only if the number of rows is unchanged and the order
        // wasn't reversed; with fewer or more rows it may rightly differ.
        if (shown.size() == kRecords && change != QLatin1String("sort"))
            QCOMPARE(grid.verticalScrollBar()->value(), scrolled);
        QCOMPARE(grid.footerSum("AMT"), shownSum(grid, "AMT"));
    }
};

class TestCombos : public QObject
{
    Q_OBJECT
private slots:
    void imageCombo()
    {
        ImageCombo box;
        QSignalSpy spy(&box, &ImageCombo::valueChanged);
        box.addItem("1001", "접수");
        box.addItem("2001", "배차");
        // The first item added becomes the value without any call to setValue().
        QCOMPARE(box.value(), QStringLiteral("1001"));
        QVERIFY(box.setValue("2001"));
        QCOMPARE(box.description(), QStringLiteral("배차"));
        // A value that isn't in the list is refused and the old one stays, so the last signal seen
        // is still the one for "2001".
        QVERIFY(!box.setValue("9999"));
        QCOMPARE(box.value(), QStringLiteral("2001"));
        QCOMPARE(box.descriptionOf("1001"), QStringLiteral("접수"));
        QCOMPARE(box.descriptionOf("9999"), QString());
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("2001"));
        box.clearItems();
        QCOMPARE(box.value(), QString());
    }

    void refillTellsOnceWhenTheValueChanged()
    {
        // A screen that loads by the chosen branch must hear of a refill.
        ImageCombo box;
        box.setItems({{"B1", "강남"}, {"B2", "서초"}});
        QVERIFY(box.setValue("B2"));
        QSignalSpy spy(&box, &ImageCombo::valueChanged);
        box.setItems({{"B5", "분당"}, {"B6", "수원"}});
        // "B2" isn't in the new list, so the value falls to the first item, "B5". Emptying and
        // filling the list has to end in one signal with the final value.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("B5"));
        // "B5" is still there and only its description differs, so the value hasn't changed and no
        // signal may come.
        box.setItems({{"B5", "분당 지사"}});
        QCOMPARE(spy.size(), 1);
        box.setItems({});
        // An empty list takes the value away, which is a change too and is reported with an empty
        // text.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toString(), QString());
    }

    void checkComboClicks()
    {
        CheckCombo box;
        box.addCheckItem("역삼동");
        box.addCheckItem("삼성동", true);
        box.addCheckItem("대치동");
        QCOMPARE(box.checkedTexts(), QStringList({"삼성동"}));
        // Attached after the items were added, so the item that starts checked isn't counted.
        QSignalSpy spy(&box, &CheckCombo::checksChanged);
        box.setAccessibleName(QStringLiteral("동"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        QAbstractItemView *view = box.view();
        // The list opens in a window of its own, which must be on the screen before a click can
        // reach it.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect r = view->visualRect(view->model()->index(2, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(box.checkedTexts(), QStringList({"삼성동", "대치동"}));
        QVERIFY(view->isVisible()); // the list stays open for more checks
        // A click is a press and a release, yet the check may flip only once; a second flip would
        // undo the first.
        QCOMPARE(spy.size(), 1);
        box.setAllChecked(false);
        QCOMPARE(box.checkedTexts(), QStringList());
    }
};

// Both classes use Q_OBJECT inside a .cpp, which is why the generated .moc is included at the very
// end, after their definitions.
QORVORT_TEST(TestGridView)
QORVORT_TEST(TestCombos)
#include "tst_gridview.moc"
