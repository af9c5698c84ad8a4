// How a grid draws a whole record: its look (text and background colours,
// bold, struck out) through the model's roles, worked out once per cell
// painted, kept off a selected row, repainted along the row when one of its
// cells changes; and a column's cell hints.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "support/TestMain.h"
#include "widgets/GridView.h"

namespace {

// Two records, three columns; the first record is red on yellow and bold.
struct LookGrid
{
    GridView grid;
    QHash<int, int> calls; // look calls by record
    explicit LookGrid(bool marked = true)
    {
        for (const char *name : {"A", "B", "C"})
            grid.addColumn(QString::fromLatin1(name));
        GridModel *m = grid.gridModel();
        for (int i = 0; i < 2; ++i) {
            const int r = m->appendRecord();
            for (int c = 0; c < 3; ++c)
                m->setValue(r, c, QStringLiteral("%1").arg(i * 10 + c));
        }
        m->setRecordLook([this, marked](int record) {
            ++calls[record];
            GridModel::RecordLook look;
            if (record == 0 && marked) {
                look.foreground = Qt::red;
                look.background = Qt::yellow;
                look.bold = true;
            }
            return look;
        });
    }
    void show()
    {
        grid.setAccessibleName(QStringLiteral("목록"));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QApplication::processEvents();
    }
    // The colour of the empty right part of a cell.
    QColor cellColour(int row, int column)
    {
        const QRect r = grid.visualRect(grid.model()->index(row, column));
        return grid.viewport()->grab().toImage().pixelColor(r.right() - 3, r.center().y());
    }
};

} // namespace

class TestRecordLook : public QObject
{
    Q_OBJECT
private slots:
    void rolesCarryTheLook()
    {
        LookGrid g;
        const QAbstractItemModel *m = g.grid.model();
        const QModelIndex marked = m->index(0, 1);
        QCOMPARE(marked.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(marked.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        const QFont font = marked.data(Qt::FontRole).value<QFont>();
        QVERIFY(font.bold());
        QVERIFY(!font.strikeOut());
        // Only the weight is set: the family and size stay the view's.
        QCOMPARE(font.resolveMask(), uint(QFont::WeightResolved));
        const QModelIndex plain = m->index(1, 1);
        QVERIFY(!plain.data(Qt::ForegroundRole).isValid());
        QVERIFY(!plain.data(Qt::BackgroundRole).isValid());
        QVERIFY(!plain.data(Qt::FontRole).isValid());
    }

    // The view asks a cell's roles in one call: the look runs once per cell.
    void oneLookPerCellPainted()
    {
        LookGrid g;
        g.show();
        g.calls.clear();
        g.grid.viewport()->grab();
        QCOMPARE(g.calls.value(0), 3);
        QCOMPARE(g.calls.value(1), 3);
    }

    // Even a see-through selection colour shows no record colour under it.
    void selectedRowKeepsTheSelectionColours()
    {
        LookGrid g;
        QPalette pal = g.grid.palette();
        pal.setColor(QPalette::Highlight, QColor(0, 0, 0, 0));
        pal.setColor(QPalette::HighlightedText, Qt::black);
        pal.setColor(QPalette::Base, Qt::white);
        g.grid.setPalette(pal);
        g.show();
        QCOMPARE(g.cellColour(0, 1), QColor(Qt::yellow));
        QVERIFY(g.grid.setFocusedRecord(0));
        QCOMPARE(g.cellColour(0, 1), QColor(Qt::white));
        // Selected, the marked record looks as a plain one: regular weight too.
        LookGrid plain(false);
        plain.grid.setPalette(pal);
        plain.show();
        QVERIFY(plain.grid.setFocusedRecord(0));
        const auto firstRow = [](LookGrid &l) {
            const QRect cell = l.grid.visualRect(l.grid.model()->index(0, 0));
            return l.grid.viewport()->grab(QRect(0, cell.top(), l.grid.viewport()->width(), cell.height())).toImage();
        };
        QCOMPARE(firstRow(g), firstRow(plain));
        QVERIFY(g.grid.setFocusedRecord(1));
        QCOMPARE(g.cellColour(0, 1), QColor(Qt::yellow));
        QVERIFY(firstRow(g) != firstRow(plain));
    }

    // A change of one cell may change the whole record's look: the row is
    // painted again across, the other rows are not.
    void oneCellChangeRepaintsItsRow()
    {
        LookGrid g;
        g.show();
        g.calls.clear();
        g.grid.gridModel()->setValue(0, 2, QStringLiteral("changed"));
        // The repaint it asked for, and nothing more.
        QTest::qWait(100);
        QCOMPARE(g.calls.value(0), 3);
        QCOMPARE(g.calls.value(1), 0);
    }

    void columnHint()
    {
        LookGrid g;
        GridModel *m = g.grid.gridModel();
        m->setColumnHint(1, [m](int record) { return m->displayText(record, 1); });
        QCOMPARE(g.grid.model()->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("11"));
        QVERIFY(!g.grid.model()->index(1, 0).data(Qt::ToolTipRole).isValid());
        m->setValue(1, 1, QString());
        QVERIFY(!g.grid.model()->index(1, 1).data(Qt::ToolTipRole).isValid());
    }
};

QORVORT_TEST(TestRecordLook)
#include "tst_recordlook.moc"
