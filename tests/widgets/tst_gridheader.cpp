#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "support/HeaderInput.h"
#include "support/TestMain.h"
#include "widgets/AccessName.h"
#include "widgets/GridView.h"

using namespace testing_support;

// A grid tells the user's changes of its columns apart from the header's
// own: a screen keeps its column layout on the first only.
class TestGridHeader : public QObject
{
    Q_OBJECT

    // Six columns, two of them hidden, 30 records, on the screen.
    static void build(GridView &grid)
    {
        for (int c = 0; c < 6; ++c)
            grid.addColumn(QStringLiteral("C%1").arg(c), QStringLiteral("열%1").arg(c));
        GridModel *m = grid.gridModel();
        for (int r = 0; r < 30; ++r) {
            m->appendRecord();
            for (int c = 0; c < 6; ++c)
                m->setValue(r, c, QStringLiteral("%1-%2").arg(r % 7).arg(c));
        }
        grid.setColumnHidden(1, true);
        grid.setColumnHidden(4, true);
        proc_SetAccessName(&grid, QStringLiteral("목록"));
        grid.resize(700, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

private slots:
    // Rows coming and going, a re-sort, a filter and the program's own
    // column changes reach the header (a layout change makes it hide its
    // hidden sections again, which it reports as resizes) but are never
    // reported as the user's.
    void programChangesAreNotTheUsers()
    {
        GridView grid;
        build(grid);
        GridModel *m = grid.gridModel();
        QHeaderView *header = grid.horizontalHeader();
        const struct
        {
            const char *what;
            bool headerResizes; // the header itself reports resizes: the case bites
            std::function<void()> change;
        } cases[] = {
            {"scattered records deleted in one pass", true, [&] { m->deleteRecords({1, 3, 6, 9, 12, 15}); }},
            {"a run of records deleted", false, [&] { m->deleteRecords({2, 3}); }},
            {"records appended in an update", false,
             [&] {
                 GridUpdate update(m);
                 for (int i = 0; i < 5; ++i)
                     m->setValue(m->appendRecord(), 0, QStringLiteral("new"));
             }},
            {"a re-sort", false, [&] { grid.sortByKeys({{QStringLiteral("C2"), Qt::DescendingOrder}}); }},
            {"a filter", false,
             [&] {
                 GridCriteriaList criteria;
                 criteria.add(0, GridCriterion::Op::Like, QStringLiteral("%3-%"));
                 grid.setCriteria(criteria);
             }},
            {"the filter taken off", false, [&] { grid.clearCriteria(); }},
            {"all records cleared", false, [&] { m->clearRecords(); }},
            {"a column resized by the program", true, [&] { grid.setColumnWidth(2, 140); }},
            {"a column hidden and shown", true,
             [&] {
                 grid.setColumnHidden(3, true);
                 grid.setColumnHidden(3, false);
             }},
            {"a column moved by the program", false, [&] { header->moveSection(header->visualIndex(5), 0); }},
            {"columns fitted to their contents", false, [&] { grid.resizeColumnsToContents(); }},
        };
        for (const auto &c : cases) {
            QSignalSpy headerResized(header, &QHeaderView::sectionResized);
            QSignalSpy resizedByUser(&grid, &GridView::columnResizedByUser);
            QSignalSpy movedByUser(&grid, &GridView::columnMovedByUser);
            c.change();
            if (c.headerResizes)
                QVERIFY2(!headerResized.isEmpty(), c.what);
            QVERIFY2(resizedByUser.isEmpty(), c.what);
            QVERIFY2(movedByUser.isEmpty(), c.what);
        }
        QVERIFY(grid.isColumnHidden(1) && grid.isColumnHidden(4));
    }

    // The user's drag of a column's edge, a double click on it and a drag of
    // a caption to another place are the user's.
    void userChangesAreReported()
    {
        GridView grid;
        build(grid);
        QHeaderView *header = grid.horizontalHeader();
        QSignalSpy resized(&grid, &GridView::columnResizedByUser);
        QSignalSpy moved(&grid, &GridView::columnMovedByUser);

        const int width = grid.columnWidth(2);
        dragColumnEdge(header, 2, 30);
        QCOMPARE(grid.columnWidth(2), width + 30);
        QVERIFY(!resized.isEmpty());
        QCOMPARE(resized.last().at(0).toInt(), 2);
        QCOMPARE(resized.last().at(2).toInt(), width + 30);
        QVERIFY(moved.isEmpty());

        resized.clear();
        grid.gridModel()->setValue(0, 3, QStringLiteral("한참 긴 내용이 든 칸이라서 넓어져야 하는 칸"));
        doubleClickColumnEdge(header, 3);
        QVERIFY(!resized.isEmpty());
        QCOMPARE(resized.last().at(0).toInt(), 3);

        resized.clear();
        header->setSectionsMovable(true);
        dragColumnTo(header, 5, 2);
        QCOMPARE(header->visualIndex(5), 2);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.last().at(0).toInt(), 5);
        QVERIFY(resized.isEmpty());

        // Once the mouse is let go, the header's changes are its own again.
        grid.setColumnWidth(2, 90);
        grid.gridModel()->deleteRecords({1, 3, 6, 9, 12, 15});
        QVERIFY(resized.isEmpty());
        QCOMPARE(moved.size(), 1);
    }
};

// Captions and footer texts show whole: a column is widened to its caption,
// and a footer text wider than its column takes the empty footer cells on its left.
class TestGridFit : public QObject
{
    Q_OBJECT
private slots:
    void columnsWidenToTheirCaptions()
    {
        GridView grid;
        proc_SetAccessName(&grid, QStringLiteral("목록"));
        grid.addColumn(QStringLiteral("A"), QStringLiteral("배송원도착시간"));
        grid.addColumn(QStringLiteral("B"), QStringLiteral("접수\r\n시간"));
        grid.addColumn(QStringLiteral("C"), QStringLiteral("거리"));
        grid.setColumnWidth(0, 20);
        grid.setColumnWidth(1, 20);
        grid.setColumnWidth(2, 300);
        grid.fitColumnsToCaptions();
        const QFontMetrics fm = grid.horizontalHeader()->fontMetrics();
        QVERIFY(grid.columnWidth(0) > fm.horizontalAdvance(QStringLiteral("배송원도착시간")));
        // A caption of two lines needs the wider of its lines only.
        QVERIFY(grid.columnWidth(1) > fm.horizontalAdvance(QStringLiteral("시간")));
        QVERIFY(grid.columnWidth(1) < fm.horizontalAdvance(QStringLiteral("접수 시간")));
        // A wider column stays as the user made it.
        QCOMPARE(grid.columnWidth(2), 300);
        // A bigger font needs more.
        const int before = grid.columnWidth(0);
        QFont f = grid.font();
        f.setPointSize(f.pointSize() + 4);
        grid.setFont(f);
        grid.fitColumnsToCaptions();
        QVERIFY(grid.columnWidth(0) > before);
    }

    void footerTextTakesEmptyCellsOnItsLeft()
    {
        GridView grid;
        proc_SetAccessName(&grid, QStringLiteral("목록"));
        for (int c = 0; c < 5; ++c)
            grid.addColumn(QStringLiteral("C%1").arg(c), QStringLiteral("열%1").arg(c));
        for (int c = 0; c < 5; ++c)
            grid.setColumnWidth(c, 40 + c);
        grid.setColumnFooterSum(QStringLiteral("C0"), QStringLiteral(",0"));
        grid.setColumnFooterText(QStringLiteral("C2"), QStringLiteral("x"));
        grid.setColumnFooterText(QStringLiteral("C4"), QStringLiteral("선결제(0):0 현금(2):30,000 카드(2):30,000"));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QHeaderView *h = grid.horizontalHeader();
        // Under C4: C4 and the empty C3, up to C2's text.
        QCOMPARE(grid.footerTextRect(4).left(), h->sectionViewportPosition(3));
        QCOMPARE(grid.footerTextRect(4).right(), h->sectionViewportPosition(4) + h->sectionSize(4) - 1);
        // Under C2: C2 and the empty C1, up to C0's sum.
        QCOMPARE(grid.footerTextRect(2).left(), h->sectionViewportPosition(1));
        // A hidden column is passed over; a moved one counts where it shows.
        grid.setColumnHidden(3, true);
        QCOMPARE(grid.footerTextRect(4).left(), h->sectionViewportPosition(4));
        grid.setColumnHidden(3, false);
        grid.horizontalHeader()->moveSection(h->visualIndex(2), 4);
        QCOMPARE(grid.footerTextRect(4).left(), h->sectionViewportPosition(1));
        QVERIFY(!grid.footerTextRect(3).isValid());
    }
};

QORVORT_TEST(TestGridHeader)
QORVORT_TEST(TestGridFit)
#include "tst_gridheader.moc"
