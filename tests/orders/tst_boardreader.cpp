// A screen reader on the live board, over the real AT-SPI bus, as an office
// works: the whole program against the sample server, whose live orders move
// on every three seconds (new ones come, others change state, leave for the
// ready queue or complete). The reader reads the first rows of the board and
// walks down it by real keys through five refreshes: each Down is told with
// the order now current, the object told stays the same object and answers
// with its order while the order is on the board, and the board is never
// reset under the reader.
#include <QSignalSpy>
#include <QTest>

#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "support/AccessibilityBus.h"
#include "support/RealInput.h"
#include "support/SampleServer.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

namespace {

constexpr int kSteps = 5;
// Three rows of the board's 103 columns: what made Qt's table reset the
// board at almost every refresh.
constexpr int kRowsRead = 3;

// An order the reader was told of and holds: its number, the record it was
// told as (an order that goes to the ready queue leaves the board and comes
// back through its merge as another record), and the object's path.
struct Holding
{
    QString order;
    quint64 record = 0;
    QString path;
};

// Whether the record of a key is on the board now, in a row.
bool shownOnBoard(const GridView *grid, quint64 key)
{
    return grid->recordRow(grid->gridModel()->keyRecord(key)) >= 0;
}

} // namespace

class TestBoardReaderOnBus : public testing_support::WholeProgramTest
{
    Q_OBJECT

protected:
    QStringList serverOptions() const override
    {
        // Eight orders move at each refresh; with eighty on the board each
        // stays there for about forty refreshes, so that the orders held are
        // still there to be asked when a busy machine makes each step slow.
        return {QStringLiteral("--live-orders"), QStringLiteral("80"), QStringLiteral("--live-moves"),
                QStringLiteral("8")};
    }

private slots:
    void readerWalksTheLiveBoard()
    {
        testing_support::AccessibilityBus bus;
        QVERIFY2(bus.failed().isEmpty(), qPrintable(bus.failed()));
        QVERIFY(startWholeProgram());
        FRM_MAIN->cxButton5Click();
        GridView *grid = FRM_ORD->CTV_MAIN;
        QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible() && grid->rowCountShown() >= 3 * kSteps, 30000);
        grid->setColumnVisible(grid->gridModel()->columnName(OrdCol::ORD_NO), true);
        const auto currentOrder = [grid] {
            const int record = grid->focusedRecord();
            return record >= 0 ? grid->gridModel()->displayText(record, OrdCol::ORD_NO) : QString();
        };
        QSignalSpy resets(grid->model(), &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy refreshes(grid->gridModel(), &GridModel::updateReported);
        // The orders current in turn since the reader was last told of one:
        // what it hears comes over the bus a little later, the more so on a
        // busy machine, and may name one that was current a moment ago.
        QStringList wasCurrent;
        const auto noteCurrent = [&] {
            const QString now = currentOrder();
            if (!now.isEmpty() && (wasCurrent.isEmpty() || wasCurrent.constLast() != now))
                wasCurrent << now;
        };
        QObject watching;
        QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, &watching, noteCurrent);
        QObject::connect(grid->gridModel(), &GridModel::updateReported, &watching, noteCurrent);

        testing_support::TableReader reader;
        QVERIFY2(reader.failed().isEmpty(), qPrintable(reader.failed()));
        // The walk to the table is some hundreds of calls over the bus, each
        // answered by the window between its refreshes; the board's refresh
        // waits meanwhile (on a busy machine the walk would otherwise take
        // minutes). What is tested is the reading of the live board after it.
        FRM_ORD->pauseRefresh();
        const bool found = reader.find(QStringLiteral("당일내역"));
        FRM_ORD->resumeRefresh();
        QVERIFY2(found, qPrintable(reader.failed()));
        // The keyboard on the board's first order, on its number.
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        grid->setCurrentIndex(grid->model()->index(0, OrdCol::ORD_NO));
        // Orders come and go while the reader reads (a refresh every three
        // seconds), and a read on a busy machine can span one and find fewer
        // cells: it reads again until one read finds them all.
        int read = 0;
        for (int attempt = 0; attempt < 3 && read < kRowsRead * OrdCol::Count && reader.failed().isEmpty(); ++attempt)
            read = reader.readRows(0, kRowsRead);
        QVERIFY2(read >= kRowsRead * OrdCol::Count, qPrintable(QString::number(read) + QLatin1Char(' ') + reader.failed()));
        // The reader heard the grid take the keyboard, and its first order.
        QList<testing_support::TableReader::Told> told;
        const auto toldCurrent = [&] {
            told += reader.takeTold();
            for (qsizetype i = told.size() - 1; i >= 0; --i)
                if (told.at(i).role == QLatin1String("table cell"))
                    return told.at(i).name == currentOrder();
            return false;
        };
        QVERIFY2(QTest::qWaitFor(toldCurrent, 10000), qPrintable(reader.failed()));

        QSignalSpy rowsIn(grid->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy rowsOut(grid->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy rowsMoved(grid->model(), &QAbstractItemModel::layoutChanged);
        QList<Holding> holding;
        int refreshesSeen = 0;
        int answered = 0;
        for (int step = 1; step <= kSteps; ++step) {
            told.clear();
            testing_support::pressKeys(QStringLiteral("Down"));
            QVERIFY2(QTest::qWaitFor(toldCurrent, 10000),
                     qPrintable(QStringLiteral("step %1: %2 not told (%3)")
                                    .arg(step)
                                    .arg(currentOrder(), told.isEmpty() ? QStringLiteral("nothing told")
                                                                        : told.constLast().name)));
            QString path;
            for (const auto &t : std::as_const(told))
                if (t.role == QLatin1String("table cell"))
                    path = t.path;
            QCOMPARE(reader.holdLastTold(), path);
            holding.append({currentOrder(), grid->gridModel()->recordKey(grid->focusedRecord()), path});
            wasCurrent = {currentOrder()};

            // The board refreshes with moving orders; the reader reads on.
            const qsizetype before = refreshes.size();
            QTRY_VERIFY_WITH_TIMEOUT(refreshes.size() > before, 15000);
            ++refreshesSeen;
            QTest::qWait(100);
            told.clear();
            QVERIFY2(reader.readRows(0, kRowsRead) > 0, qPrintable(reader.failed()));
            // Each object held still answers, with its order, while its
            // record is on the board (before and after it is asked: a refresh
            // may come meanwhile).
            QList<bool> shown;
            for (const Holding &h : std::as_const(holding))
                shown << shownOnBoard(grid, h.record);
            const QList<testing_support::TableReader::Held> held = reader.held();
            QVERIFY2(reader.failed().isEmpty(), qPrintable(reader.failed()));
            QCOMPARE(held.size(), holding.size());
            for (qsizetype i = 0; i < held.size(); ++i) {
                const Holding &h = holding.at(i);
                QCOMPARE(held.at(i).path, h.path);
                QCOMPARE(held.at(i).nameWhenHeld, h.order);
                if (!shown.at(i) || !shownOnBoard(grid, h.record))
                    continue; // gone: it answers no more
                QVERIFY2(held.at(i).answers,
                         qPrintable(QStringLiteral("step %1: the cell of %2 held by the reader no longer answers (%3)")
                                        .arg(step)
                                        .arg(h.order, held.at(i).why)));
                QCOMPARE(held.at(i).name, h.order);
                ++answered;
            }
            // Told again only where the current record's row moved, by the
            // object the reader was told of before.
            told += reader.takeTold();
            noteCurrent();
            const quint64 current = grid->gridModel()->recordKey(grid->focusedRecord());
            for (const auto &t : std::as_const(told)) {
                if (t.role != QLatin1String("table cell"))
                    continue;
                QVERIFY2(wasCurrent.contains(t.name),
                         qPrintable(QStringLiteral("step %1: told %2, current since the last told: %3")
                                        .arg(step)
                                        .arg(t.name, wasCurrent.join(QLatin1Char(' ')))));
                if (t.name == holding.constLast().order && current == holding.constLast().record)
                    QCOMPARE(t.path, holding.constLast().path);
            }
        }
        QVERIFY(answered >= kSteps);
        QVERIFY(rowsIn.size() + rowsOut.size() + rowsMoved.size() > 0);
        QCOMPARE(refreshesSeen, kSteps);
        QCOMPARE(resets.size(), 0);
    }
};

QORVORT_DISPLAY_TEST(TestBoardReaderOnBus)
#include "tst_boardreader.moc"
