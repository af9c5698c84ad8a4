// A screen reader on a grid, as on the live board: the cells it read follow
// their records through refreshes that bring, take away and move rows, with
// nothing reset; a cell whose record left says so; the current cell is told
// where it moved, and only by a shown grid that has the keyboard.
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

#include "support/AccessCheck.h"
#include "support/ChannelTestKit.h"
#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"

namespace {

constexpr int kRecords = 300;
constexpr int kColumns = 100;

// A board's shape: the number NO it is sorted by (highest first), a fixed
// ID ("R<n>"), and kColumns - 2 more texts "<n>:<column>", n the record's
// place when filled.
void fillBoard(GridView &grid, int records = kRecords)
{
    grid.addColumn(QStringLiteral("NO"), QStringLiteral("번호"));
    grid.addColumn(QStringLiteral("ID"));
    while (grid.gridModel()->columnCount() < kColumns)
        grid.addColumn(QStringLiteral("C%1").arg(grid.gridModel()->columnCount()));
    GridModel *m = grid.gridModel();
    {
        GridUpdate update(m, GridModel::Appends::Deferred);
        for (int n = 0; n < records; ++n) {
            const int r = m->appendRecord();
            m->setValue(r, 0, n);
            m->setValue(r, 1, QStringLiteral("R%1").arg(n));
            for (int c = 2; c < kColumns; ++c)
                m->setValue(r, c, QStringLiteral("%1:%2").arg(n).arg(c));
        }
    }
    grid.sortByKeys({{QStringLiteral("NO"), Qt::DescendingOrder, true}});
}

// The record holding an ID, found the slow way; -1 when gone.
int recordOf(const GridView &grid, const QString &id)
{
    for (int r = 0; r < grid.recordCount(); ++r)
        if (grid.gridModel()->value(r, 1).toString() == id)
            return r;
    return -1;
}

int recordOf(const GridView &grid, int n)
{
    return recordOf(grid, QStringLiteral("R%1").arg(n));
}

void appendNew(GridModel *m, int no, const QString &id)
{
    const int r = m->appendRecord();
    m->setValue(r, 0, no);
    m->setValue(r, 1, id);
}

// A refresh as the board makes one: new and changed records in one update,
// the records that left deleted after it. What it does, by the words in change:
// "appended" five new records on top; "moved" R20 to the top and R250 to the
// bottom; "removed" R10, R150, R299 (one removal each); "removed in one pass"
// every seventh; "inserted first" a record inserted before all the others.
void refresh(GridView &grid, const QString &change)
{
    GridModel *m = grid.gridModel();
    {
        GridUpdate update(m, GridModel::Appends::Deferred);
        if (change.contains(QLatin1String("appended")))
            for (int i = 0; i < 5; ++i)
                appendNew(m, 1000 + i, QStringLiteral("N%1").arg(i));
        if (change.contains(QLatin1String("moved"))) {
            m->setValue(recordOf(grid, 20), 0, 2000);
            m->setValue(recordOf(grid, 250), 0, -1);
        }
    }
    if (change.contains(QLatin1String("removed in one pass"))) {
        QList<int> gone;
        for (int n = 3; n < kRecords; n += 7)
            gone << recordOf(grid, n);
        m->deleteRecords(gone);
    } else if (change.contains(QLatin1String("removed"))) {
        m->deleteRecords({recordOf(grid, 10), recordOf(grid, 150), recordOf(grid, 299)});
    }
    if (change.contains(QLatin1String("inserted first"))) {
        const int r = m->insertRecord(0);
        m->setValue(r, 0, 500);
        m->setValue(r, 1, QStringLiteral("I0"));
    }
}

// A cell a reader read and holds: the object, its id, and what it named.
struct HeldCell
{
    QAccessibleInterface *iface = nullptr;
    QAccessible::Id id = 0;
    QString record; // the ID of its record
    int column = -1;
};

QList<HeldCell> readEveryCell(GridView &grid)
{
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    QList<HeldCell> held;
    held.reserve(grid.rowCountShown() * kColumns);
    for (int row = 0; row < grid.rowCountShown(); ++row) {
        const QString id = grid.gridModel()->value(grid.rowRecord(row), 1).toString();
        for (int c = 0; c < kColumns; ++c) {
            QAccessibleInterface *cell = table->cellAt(row, c);
            held.append({cell, cell ? QAccessible::uniqueId(cell) : 0, id, c});
        }
    }
    return held;
}

// A window with a grid of the board's shape and an edit beside it, shown and active.
struct GridWindow
{
    QWidget window;
    GridView *grid = new GridView;
    QLineEdit *edit = new QLineEdit;

    explicit GridWindow(int records = kRecords)
    {
        auto *box = new QVBoxLayout(&window);
        box->addWidget(edit);
        box->addWidget(grid);
        proc_SetAccessName(edit, QStringLiteral("검색"));
        proc_SetAccessName(grid, QStringLiteral("당일내역"));
        fillBoard(*grid, records);
        window.resize(800, 500);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }
    // Shown, the keyboard on the grid and the record of number n current.
    bool showOn(int n)
    {
        if (!show())
            return false;
        grid->setFocus();
        return QTest::qWaitFor([this] { return grid->hasFocus(); }) && grid->setFocusedRecord(recordOf(*grid, n));
    }
};

} // namespace

class TestGridReader : public QObject
{
    Q_OBJECT

private slots:
    // Every cell read; a refresh then brings, moves and takes away records:
    // nothing is reset, each cell of a record still there is the same object
    // naming the same record and column in its new row (asked again, the
    // table gives that object), the cells of records gone are gone, and the
    // focus child is the current record's cell.
    void cellsFollowTheirRecords_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("appended") << "appended";
        QTest::newRow("moved") << "moved";
        QTest::newRow("removed") << "removed";
        QTest::newRow("removed in one pass") << "removed in one pass";
        QTest::newRow("inserted first") << "inserted first";
        QTest::newRow("a board's refresh") << "appended moved removed";
    }
    void cellsFollowTheirRecords()
    {
        QFETCH(QString, change);
        testing_support::ReaderNotices reader;
        GridWindow w;
        QVERIFY(w.showOn(40));
        GridView &grid = *w.grid;
        QAccessibleInterface *tableFace = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(tableFace && tableFace->tableInterface());
        QCOMPARE(tableFace->role(), QAccessible::Table);
        QAccessibleTableInterface *table = tableFace->tableInterface();
        const QList<HeldCell> held = readEveryCell(grid);
        QCOMPARE(held.size(), kRecords * kColumns);
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelAboutToBeReset);

        refresh(grid, change);
        QCoreApplication::processEvents();

        QCOMPARE(resets.size(), 0);
        QHash<QString, int> records;
        for (int r = 0; r < grid.recordCount(); ++r)
            records.insert(grid.gridModel()->value(r, 1).toString(), r);
        QStringList wrong;
        int gone = 0;
        for (const HeldCell &h : held) {
            const int record = records.value(h.record, -1);
            QAccessibleInterface *now = QAccessible::accessibleInterface(h.id);
            if (record < 0) {
                ++gone;
                if (now)
                    wrong << QStringLiteral("%1/%2 answers after its record left").arg(h.record).arg(h.column);
                continue;
            }
            if (now != h.iface) {
                wrong << QStringLiteral("%1/%2 no longer there").arg(h.record).arg(h.column);
                if (wrong.size() > 20)
                    break;
                continue;
            }
            const int row = grid.recordRow(record);
            const QString text = grid.gridModel()->displayText(record, h.column);
            if (!now->isValid() || now->text(QAccessible::Name) != text
                || now->tableCellInterface()->rowIndex() != row || now->tableCellInterface()->columnIndex() != h.column
                || table->cellAt(row, h.column) != now
                || tableFace->indexOfChild(now) != (row + 1) * (kColumns + 1) + h.column + 1)
                wrong << QStringLiteral("%1/%2 reads \"%3\" at row %4").arg(h.record).arg(h.column)
                             .arg(now->text(QAccessible::Name)).arg(now->tableCellInterface()->rowIndex());
            if (wrong.size() > 20)
                break;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        if (change.contains(QLatin1String("removed")))
            QVERIFY(gone > 0);

        const int current = grid.focusedRecord();
        QVERIFY(current >= 0);
        QAccessibleInterface *focus = tableFace->focusChild();
        QVERIFY(focus);
        QCOMPARE(focus, table->cellAt(grid.focusedRow(), grid.currentIndex().column()));
        QCOMPARE(focus->text(QAccessible::Name), grid.gridModel()->displayText(current, grid.currentIndex().column()));
        QVERIFY(focus->state().focused);
    }

    // A record hidden by the filter keeps its cells, which say they are not
    // shown and name nothing, and name it again once it shows.
    void hiddenRecordsCellsWait()
    {
        GridWindow w(20);
        QVERIFY(w.show());
        GridView &grid = *w.grid;
        QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
        const int row = grid.recordRow(recordOf(grid, 7));
        QAccessibleInterface *cell = table->cellAt(row, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("7:2"));
        grid.setRecordFilter([](const GridModel &m, int r) { return m.value(r, 0).toInt() % 2 == 0; });
        QVERIFY(!cell->isValid());
        QCOMPARE(cell->text(QAccessible::Name), QString());
        QCOMPARE(cell->tableCellInterface()->rowIndex(), -1);
        QCOMPARE(cell->state(), QAccessible::State());
        grid.setRecordFilter({});
        QVERIFY(cell->isValid());
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("7:2"));
        QCOMPARE(table->cellAt(grid.recordRow(recordOf(grid, 7)), 2), cell);
    }

    // What a reader reads of the table beside its cells: its name and role,
    // the column captions (a blank one stays blank), the selected row, and a
    // cell's action that selects its row.
    void tableReadsAsQtsDid()
    {
        GridWindow w(5);
        GridView &grid = *w.grid;
        grid.gridModel()->setColumnCaption(2, QString());
        QVERIFY(w.show());
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("당일내역"));
        QVERIFY(table->state().focusable);
        QCOMPARE(table->tableInterface()->columnCount(), kColumns);
        QCOMPARE(table->tableInterface()->rowCount(), 5);
        QCOMPARE(table->childCount(), 6 * (kColumns + 1));
        QAccessibleInterface *caption = table->child(1);
        QCOMPARE(caption->role(), QAccessible::ColumnHeader);
        QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("번호"));
        QCOMPARE(table->child(3)->text(QAccessible::Name), QString());
        QCOMPARE(table->indexOfChild(caption), 1);
        QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 0);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("3"));
        QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0), caption);
        QCOMPARE(cell->parent(), table);
        QVERIFY(cell->actionInterface());
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(table->tableInterface()->selectedRows(), QList<int>{1});
        QVERIFY(cell->tableCellInterface()->isSelected());
        QVERIFY(cell->state().selected);
        QCOMPARE(table->tableInterface()->selectedCellCount(), kColumns);
    }

    // Only a shown grid that has the keyboard tells a reader of its current
    // cell; Qt's table told each move, a hidden grid's too (a reader heard
    // "전체" at every call).
    void onlyAShownFocusedGridTells_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("tells");
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("shown, the keyboard elsewhere") << "unfocused" << false;
        QTest::newRow("shown, with the keyboard") << "focused" << true;
    }
    void onlyAShownFocusedGridTells()
    {
        QFETCH(QString, grid);
        QFETCH(bool, tells);
        testing_support::ReaderNotices reader;
        GridWindow w(20);
        GridView *g = w.grid;
        if (grid == QLatin1String("hidden"))
            g->hide();
        QVERIFY(w.show());
        if (grid == QLatin1String("focused"))
            g->setFocus();
        else
            w.edit->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() == (tells ? static_cast<QWidget *>(g) : w.edit));
        QCoreApplication::processEvents();
        reader.clear();
        QStringList expected;
        for (const int n : {17, 12, 3}) {
            QVERIFY(g->setFocusedRecord(recordOf(*g, n)));
            QCoreApplication::processEvents();
            expected << QString::number(n);
        }
        if (tells) {
            QTest::keyClick(g, Qt::Key_Down);
            QCoreApplication::processEvents();
            expected << QStringLiteral("2");
        }
        QStringList told;
        for (const auto &n : reader.of(QAccessible::Focus, g))
            told << n.name;
        QCOMPARE(told, tells ? expected : QStringList());
    }

    // A row made current before the grid takes the keyboard (a search, a
    // refresh) lands on the first shown column, as the header shows them, and
    // that cell is what a reader is told; a hidden column never speaks.
    void focusedRowToldByShownColumn_data()
    {
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<int>("movedFirst"); // a column moved to the front; -1: none
        QTest::addColumn<int>("toldColumn");
        QTest::newRow("first column hidden") << QStringList{"NO"} << -1 << 1;
        QTest::newRow("first two hidden") << QStringList{"NO", "ID"} << -1 << 2;
        QTest::newRow("a column moved to the front") << QStringList{"NO"} << 5 << 5;
        QTest::newRow("a hidden column moved to the front") << QStringList{"C7"} << 7 << 0;
    }
    void focusedRowToldByShownColumn()
    {
        QFETCH(QStringList, hidden);
        QFETCH(int, movedFirst);
        QFETCH(int, toldColumn);
        testing_support::ReaderNotices reader;
        GridWindow w(20);
        GridView *g = w.grid;
        for (const QString &column : hidden)
            g->setColumnVisible(column, false);
        if (movedFirst >= 0)
            g->horizontalHeader()->moveSection(g->horizontalHeader()->visualIndex(movedFirst), 0);
        QVERIFY(w.show());
        w.edit->setFocus();
        QTRY_VERIFY(w.edit->hasFocus());
        QVERIFY(g->setFocusedRecord(recordOf(*g, 12)));
        QCOMPARE(g->currentIndex().column(), toldColumn);
        reader.clear();

        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        QCoreApplication::processEvents();
        QVERIFY(g->setFocusedRecord(recordOf(*g, 7)));
        QCoreApplication::processEvents();
        QStringList told;
        for (const auto &n : reader.of(QAccessible::Focus, g))
            if (n.column >= 0)
                told << n.name;
        const GridModel *m = g->gridModel();
        QCOMPARE(told, QStringList({m->displayText(recordOf(*g, 12), toldColumn), m->displayText(recordOf(*g, 7), toldColumn)}));
        for (const auto &n : reader.of(QAccessible::Focus, g))
            QVERIFY2(n.column < 0 || g->isColumnShown(n.column), qPrintable(n.name));
    }

    // The current cell's column is hidden afterwards: moving to another row,
    // telling a reader where the keyboard is, and asking the row's menu from
    // the keyboard each land on the row's first shown cell, never on the
    // hidden one.
    void hiddenCurrentColumnGivesWay_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("move") << QStringLiteral("move");
        QTest::newRow("tell") << QStringLiteral("tell");
        QTest::newRow("menu") << QStringLiteral("menu");
    }
    void hiddenCurrentColumnGivesWay()
    {
        QFETCH(QString, then);
        testing_support::ReaderNotices reader;
        GridWindow w(20);
        GridView *g = w.grid;
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        QVERIFY(w.showOn(12));
        g->setCurrentIndex(g->currentIndex().siblingAtColumn(4));
        QCOMPARE(g->currentIndex().column(), 4);
        w.edit->setFocus();
        QTRY_VERIFY(w.edit->hasFocus());
        g->setColumnVisible(QStringLiteral("C4"), false);
        QCoreApplication::processEvents();
        reader.clear();
        if (then == QLatin1String("move")) {
            QVERIFY(g->setFocusedRecord(recordOf(*g, 7)));
            QCOMPARE(g->rowRecord(g->currentIndex().row()), recordOf(*g, 7));
            QVERIFY2(g->isColumnShown(g->currentIndex().column()), qPrintable(QString::number(g->currentIndex().column())));
        } else if (then == QLatin1String("tell")) {
            g->setFocus();
            QTRY_VERIFY(g->hasFocus());
            QCoreApplication::processEvents();
            QList<int> told;
            for (const auto &n : reader.of(QAccessible::Focus, g))
                if (n.column >= 0)
                    told << n.column;
            QCOMPARE(told, QList<int>{0});
        } else {
            QSignalSpy asked(g, &GridView::customContextMenuRequested);
            QVERIFY(g->requestMenuOnCurrentRow());
            QCOMPARE(asked.size(), 1);
            const QModelIndex at = g->indexAt(asked[0][0].toPoint());
            QCOMPARE(at.row(), g->currentIndex().row());
            QCOMPARE(at.column(), 0);
        }
    }

    // A refresh that moves the current record's row tells the reader
    // nothing: the record is still current, and the cell the reader holds
    // follows it (told at every refresh, a busy board repeated the same
    // order every few seconds); one that leaves it in its row tells nothing
    // either; one that takes it away, or a filter that hides it, tells the
    // new current: the nearest row below that stays, else the nearest above.
    void refreshTellsWhereTheCurrentWent_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told"); // the current record's ID as told, empty: nothing told
        QTest::newRow("records come above it") << "appended" << "";
        QTest::newRow("records go above it") << "removed" << "";
        QTest::newRow("it moves itself") << "current to the top" << "";
        QTest::newRow("changes below it") << "below" << "";
        QTest::newRow("it leaves") << "current removed" << "R39";
        QTest::newRow("a filter hides it") << "current hidden" << "R39";
        QTest::newRow("a filter hides it and every row below") << "current and below hidden" << "R41";
    }
    void refreshTellsWhereTheCurrentWent()
    {
        QFETCH(QString, change);
        QFETCH(QString, told);
        testing_support::ReaderNotices reader;
        GridWindow w;
        QVERIFY(w.showOn(40));
        GridView &grid = *w.grid;
        QCoreApplication::processEvents();
        const QList<testing_support::ReaderNotices::Notice> before = reader.of(QAccessible::Focus, &grid);
        QVERIFY(!before.isEmpty());
        QCOMPARE(before.constLast().name, QStringLiteral("40"));
        const QAccessible::Id heldId = before.constLast().id;
        reader.clear();

        GridModel *m = grid.gridModel();
        if (change == QLatin1String("current to the top")) {
            m->setValue(recordOf(grid, 40), 0, 5000);
        } else if (change == QLatin1String("below")) {
            GridUpdate update(m, GridModel::Appends::Deferred);
            appendNew(m, -5, QStringLiteral("N0"));
            m->setValue(recordOf(grid, 3), 2, QStringLiteral("changed"));
        } else if (change == QLatin1String("current removed")) {
            m->deleteRecord(recordOf(grid, 40));
        } else if (change == QLatin1String("current hidden")) {
            grid.setRecordFilter([](const GridModel &model, int r) { return model.value(r, 0).toInt() != 40; });
        } else if (change == QLatin1String("current and below hidden")) {
            grid.setRecordFilter([](const GridModel &model, int r) { return model.value(r, 0).toInt() > 40; });
        } else {
            refresh(grid, change);
        }
        QCoreApplication::processEvents();
        const QList<testing_support::ReaderNotices::Notice> after = reader.of(QAccessible::Focus, &grid);
        if (told.isEmpty()) {
            QCOMPARE(after.size(), 0);
            return;
        }
        QCOMPARE(after.size(), 1);
        const int record = recordOf(grid, told);
        QCOMPARE(grid.focusedRecord(), record);
        QCOMPARE(after.constFirst().name, m->displayText(record, 0));
        QCOMPARE(after.constFirst().row, grid.recordRow(record));
        if (told == QLatin1String("R40"))
            QCOMPARE(after.constFirst().id, heldId);
    }

    // A refresh costs about the same with every cell read as with none:
    // the same refresh on two boards, in turns, one of them read whole. The
    // cost is the window thread's own work (its CPU time), which a machine
    // busy with others does not lengthen; of each board, its cheapest turn,
    // the one others' work on the same processor (its caches, its other
    // half) disturbed least.
    void refreshCostWithCellsRead()
    {
        testing_support::ReaderNotices reader;
        constexpr int kRounds = 5;
        GridWindow none, read;
        QVERIFY(none.show());
        QVERIFY(read.show());
        QList<qint64> noneUs, readUs;
        for (int round = 0; round < kRounds; ++round) {
            const QList<HeldCell> held = readEveryCell(*read.grid);
            QVERIFY(held.size() >= kRecords * kColumns / 2);
            for (GridWindow *w : {&none, &read}) {
                GridView &grid = *w->grid;
                GridModel *m = grid.gridModel();
                // Other records each round: five new, two moved, three
                // removed one by one and ten more in one pass.
                const int moved[] = {recordOf(grid, 20 + round), recordOf(grid, 250 - round)};
                const QList<int> removed{recordOf(grid, 100 + round), recordOf(grid, 160 + round),
                                         recordOf(grid, 290 - round)};
                QList<int> scattered;
                for (int k = 0; k < 10; ++k)
                    scattered << recordOf(grid, 5 + round + 29 * k);
                const qint64 fromUs = channel_testing::threadCpuUs();
                {
                    GridUpdate update(m, GridModel::Appends::Deferred);
                    for (int i = 0; i < 5; ++i)
                        appendNew(m, 1000 + 5 * round + i, QStringLiteral("N%1").arg(5 * round + i));
                    m->setValue(moved[0], 0, 2000 + round);
                    m->setValue(moved[1], 0, -1 - round);
                }
                m->deleteRecords(removed);
                QList<int> rest;
                for (const int r : scattered)
                    rest << r - int(std::count_if(removed.cbegin(), removed.cend(), [r](int g) { return g < r; }));
                m->deleteRecords(rest);
                QCoreApplication::processEvents();
                (w == &none ? noneUs : readUs) << channel_testing::threadCpuUs() - fromUs;
            }
        }
        const double noneMs = *std::min_element(noneUs.cbegin(), noneUs.cend()) / 1e3;
        const double readMs = *std::min_element(readUs.cbegin(), readUs.cend()) / 1e3;
        qInfo("refresh of a %d-column board of %d records: %.1f ms of work with no cell read, %.1f ms with every "
              "cell read (least of %d)", kColumns, kRecords, noneMs, readMs, kRounds);
        QVERIFY2(readMs <= 1.5 * noneMs + 10, qPrintable(QStringLiteral("%1 ms against %2 ms").arg(readMs).arg(noneMs)));
    }
};

QORVORT_TEST(TestGridReader)
#include "tst_gridreader.moc"
