// Where the keyboard is on the live board: when an order just saved arrives,
// on the new order's row unless the user moved on the grid meanwhile; on the
// panel's button the user pressed, or was on, when the board's work ends.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "OrderFixture.h"
#include "support/AccessCheck.h"
#include "support/ChannelTestKit.h"
#include "support/RealInput.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

using namespace order_testing;

// The board on the screen, in front, with three orders (shown newest first),
// the user allowed on it; what the classes below share.
class BoardFocusFixture : public QObject
{
protected:
    channel_testing::ServiceSetup *m_setup = nullptr;
    std::unique_ptr<TFRM_ORD> m_board;

    void openBoard()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        useBoardUser();
        reply(m_setup->server, {page({orderFields("A1", "1001", {{87, "2026-12-12 10:01:00"}}),
                                      orderFields("A2", "1001", {{87, "2026-12-12 10:02:00"}}),
                                      orderFields("A3", "1001", {{87, "2026-12-12 10:03:00"}})},
                                     QStringLiteral("5"))});
        m_board = std::make_unique<TFRM_ORD>();
        m_board->resize(1200, 700);
        m_board->show();
        m_board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_board.get()));
        m_board->proc_Load_Order();
        QCOMPARE(shownOrderNos(m_board->CTV_MAIN), (QStringList{"A3", "A2", "A1"}));
    }
    void closeBoard()
    {
        m_board.reset();
        delete m_setup;
        m_setup = nullptr;
        forgetBoardUser();
    }
    // Forty orders older than the three, in one refresh.
    void loadOlderOrders()
    {
        QList<QStringList> older;
        for (int i = 1; i <= 40; ++i)
            older << orderFields(QStringLiteral("A0%1").arg(i, 2, 10, QLatin1Char('0')), "1001",
                                 {{87, QStringLiteral("2026-12-12 09:%1:00").arg(i, 2, 10, QLatin1Char('0'))}});
        reply(m_setup->server, {page(older, QStringLiteral("6"))});
        m_board->proc_Load_Order();
    }
    // A refresh (the refresh-th, from 0) that brings eight orders newer than all.
    void loadNewerOrders(int refresh)
    {
        QList<QStringList> newer;
        for (int i = 0; i < 8; ++i) {
            const int minute = refresh * 8 + i;
            newer << orderFields(QStringLiteral("A9%1").arg(minute, 2, 10, QLatin1Char('0')), "1001",
                                 {{87, QStringLiteral("2026-12-12 11:%1:00").arg(minute, 2, 10, QLatin1Char('0'))}});
        }
        reply(m_setup->server, {page(newer, QString::number(7 + refresh))});
        m_board->proc_Load_Order();
        QCoreApplication::processEvents();
    }
    // Empty when the current row is wholly inside the grid's viewport, else
    // where it is, after the refresh-th refresh (from 0) or a move (-1).
    QString currentRowOutOfSight(int refresh) const
    {
        const GridView *grid = m_board->CTV_MAIN;
        const QRect row = grid->visualRect(grid->currentIndex());
        if (grid->viewport()->rect().contains(row))
            return {};
        const QString when = refresh < 0 ? QStringLiteral("the move") : QStringLiteral("refresh %1").arg(refresh + 1);
        return QStringLiteral("%1: row %2 at y %3, the grid %4 high")
            .arg(when)
            .arg(grid->focusedRow())
            .arg(row.top())
            .arg(grid->viewport()->height());
    }
    // What the reader was told of the grid's current cell, one line a notice.
    QStringList toldCurrent(const testing_support::ReaderNotices &reader) const
    {
        QStringList told;
        for (const auto &notice : reader.of(QAccessible::Focus, m_board->CTV_MAIN))
            told << QStringLiteral("row %1 column %2 \"%3\"").arg(notice.row).arg(notice.column).arg(notice.name);
        return told;
    }

    QString focusedOrder() const
    {
        const GridView *grid = m_board->CTV_MAIN;
        const int record = grid->focusedRecord();
        return record < 0 ? QString() : grid->gridModel()->value(record, OrdCol::ORD_NO).toString();
    }
    void focusOrder(const QString &orderNo)
    {
        QVERIFY(m_board->CTV_MAIN->setFocusedRecord(int(m_board->gsl_OrdNo.indexOf(orderNo))));
    }
    void clickOrder(const QString &orderNo)
    {
        GridView *grid = m_board->CTV_MAIN;
        const int row = grid->recordRow(int(m_board->gsl_OrdNo.indexOf(orderNo)));
        QVERIFY(row >= 0);
        // A cell of the first shown column after the tick box.
        int column = 0;
        while (column == OrdCol::CHK || grid->isColumnHidden(column))
            ++column;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

class TestBoardFocusOnArrival : public BoardFocusFixture
{
    Q_OBJECT

private slots:
    void init() { openBoard(); }
    void cleanup() { closeBoard(); }

    // The keyboard comes back to the board (an intake saved order A9, not on
    // the board yet) on A2; what the user does before the refresh that brings
    // A9 decides where the keyboard is after it.
    void newOrderTakesTheRowUnlessTheUserMoved_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no move") << "" << "" << "A9";
        QTest::newRow("Down") << "Down" << "" << "A1";
        QTest::newRow("Up") << "Up" << "" << "A3";
        QTest::newRow("Down and back Up") << "Down,Up" << "" << "A2";
        QTest::newRow("click on another row") << "click A1" << "" << "A1";
        QTest::newRow("click on the same row") << "click A2" << "" << "A9";
        // The refresh takes the user's row away: the program moved, not the user.
        QTest::newRow("own row leaves the board") << "" << "A2" << "A9";
    }
    void newOrderTakesTheRowUnlessTheUserMoved()
    {
        QFETCH(QString, move);
        QFETCH(QString, leaving);
        QFETCH(QString, expected);
        GridView *grid = m_board->CTV_MAIN;
        focusOrder(QStringLiteral("A2"));
        m_board->proc_Focus_Order(QStringLiteral("A9"));
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(focusedOrder(), QStringLiteral("A2"));

        for (const QString &step : move.split(u',', Qt::SkipEmptyParts)) {
            if (step == QLatin1String("Down"))
                QTest::keyClick(grid, Qt::Key_Down);
            else if (step == QLatin1String("Up"))
                QTest::keyClick(grid, Qt::Key_Up);
            else
                clickOrder(step.section(u' ', 1));
        }
        QList<QStringList> rows{orderFields("A9", "1001", {{87, "2026-12-12 10:09:00"}})};
        if (!leaving.isEmpty())
            rows << orderFields(leaving, "4001", {{87, "2026-12-12 10:08:00"}});
        reply(m_setup->server, {page(rows, QStringLiteral("7"))});
        m_board->proc_Load_Order();
        QVERIFY(m_board->gsl_OrdNo.contains(QStringLiteral("A9")));
        QCOMPARE(focusedOrder(), expected);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    // A button of the control panel pressed by the space bar, or where the
    // user is while a refresh walks rows (the panel greyed), keeps the keyboard.
    void panelButtonKeepsTheKeyboard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("검색 pressed") << "CBT_SEARCH" << true << false;
        QTest::newRow("초기화 검색 pressed") << "btnLoadOrderAll" << true << true;
        QTest::newRow("on 검색 while a refresh walks rows") << "CBT_SEARCH" << false << true;
        QTest::newRow("on 배송그룹설정 while a refresh walks rows") << "btnDvryGrpSet" << false << true;
    }
    void panelButtonKeepsTheKeyboard()
    {
        QFETCH(QString, button);
        QFETCH(bool, pressed);
        QFETCH(bool, refreshes);
        auto *target = m_board->findChild<QPushButton *>(button);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        reply(m_setup->server, {page({orderFields("A4", "1001", {{87, "2026-12-12 10:04:00"}})}, QStringLiteral("6"))});
        if (pressed)
            QTest::keyClick(target, Qt::Key_Space);
        else
            m_board->proc_Load_Order();
        QCOMPARE(m_board->gsl_OrdNo.contains(QStringLiteral("A4")), refreshes);
        QTRY_VERIFY(target->isEnabled() && m_board->cxGroupBox2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), target);
    }

    void boardFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("선택따라가기") << "0";
        QTest::newRow("보는화면유지") << "1";
    }
    // A busy board: at every refresh eight newer orders come above the one
    // the user is on. With "선택따라가기" (the default) the board follows it,
    // its row always in sight; with "보는화면유지" the rows shown stay. A
    // screen reader hears nothing while the order stays the current one.
    void boardFollowsTheSelection()
    {
        QFETCH(QString, setting);
        const QString settingBefore = gUserSet.ORDER_FOCUS_VIEW.str();
        const auto restore = qScopeGuard([&] { gUserSet.ORDER_FOCUS_VIEW = settingBefore; });
        gUserSet.ORDER_FOCUS_VIEW = setting;
        GridView *grid = m_board->CTV_MAIN;
        loadOlderOrders();
        testing_support::ReaderNotices reader;
        grid->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        focusOrder(QStringLiteral("A3"));
        QCOMPARE(grid->focusedRow(), 0);
        // The reader is told the order it starts on.
        const auto toldRows = [&] {
            QList<int> rows;
            for (const auto &notice : reader.of(QAccessible::Focus, grid))
                rows << notice.row;
            return rows;
        };
        QTRY_VERIFY(toldRows().contains(0));
        reader.clear();
        const int topBefore = grid->verticalScrollBar()->value();
        int rowBefore = grid->focusedRow();
        for (int refresh = 0; refresh < 6; ++refresh) {
            loadNewerOrders(refresh);
            QCOMPARE(focusedOrder(), QStringLiteral("A3"));
            QCOMPARE(grid->focusedRow(), rowBefore + 8);
            rowBefore = grid->focusedRow();
            if (setting == QLatin1String("0")) {
                const QString outOfSight = currentRowOutOfSight(refresh);
                QVERIFY2(outOfSight.isEmpty(), qPrintable(outOfSight));
            } else {
                QCOMPARE(grid->verticalScrollBar()->value(), topBefore);
            }
        }
        // It went out of the first screen: the board had to follow it.
        QVERIFY(grid->focusedRow() * grid->rowHeight(0) > grid->viewport()->height());
        const QStringList told = toldCurrent(reader);
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    }

    // Not in the refresh that follows: the order still takes the row when a
    // later one brings it, as long as the user stays where he was.
    void newOrderArrivingLater()
    {
        focusOrder(QStringLiteral("A2"));
        m_board->proc_Focus_Order(QStringLiteral("A9"));
        reply(m_setup->server, {page({orderFields("A3", "3001", {{87, "2026-12-12 10:08:00"}})}, QStringLiteral("6"))});
        m_board->proc_Load_Order();
        QCOMPARE(focusedOrder(), QStringLiteral("A2"));
        reply(m_setup->server, {page({orderFields("A9", "1001", {{87, "2026-12-12 10:09:00"}})}, QStringLiteral("7"))});
        m_board->proc_Load_Order();
        QCOMPARE(focusedOrder(), QStringLiteral("A9"));
        QCOMPARE(m_board->FSELECT_ORD_NO, QStringLiteral("A9"));
    }
};

// The same busy board on a real display, under the window manager, the user
// moving with real keys: to the board's last row and back to its first, then
// PageDown twice, far below the first screen and near the board's end, then
// Up; each move brings the row into sight. Refreshes bring newer orders above the order; its
// row stays in sight after each, and the reader hears of the current order
// once per move, never at a refresh.
class BoardFollowsOnDisplay : public BoardFocusFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        openBoard();
    }
    void cleanup() { closeBoard(); }

    void boardFollowsTheSelectionWithKeys()
    {
        const QString settingBefore = gUserSet.ORDER_FOCUS_VIEW.str();
        const auto restore = qScopeGuard([&] { gUserSet.ORDER_FOCUS_VIEW = settingBefore; });
        gUserSet.ORDER_FOCUS_VIEW = QStringLiteral("0");
        GridView *grid = m_board->CTV_MAIN;
        loadOlderOrders();
        QCOMPARE(grid->rowCountShown(), 43);
        testing_support::ReaderNotices reader;
        grid->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        focusOrder(QStringLiteral("A3"));
        // The reader is told the order it starts on.
        QTRY_VERIFY(reader.of(QAccessible::Focus, grid).value(reader.of(QAccessible::Focus, grid).size() - 1).row == 0);
        reader.clear();

        int refresh = 0;
        // A move with real keys, then three refreshes.
        const auto moveThenRefresh = [&](const QString &keys) {
            const QString before = focusedOrder();
            testing_support::pressKeys(keys);
            QTRY_VERIFY(focusedOrder() != before);
            const QString order = focusedOrder();
            // The move itself brings the row into sight.
            QTRY_VERIFY2(currentRowOutOfSight(-1).isEmpty(), qPrintable(keys + u'\n' + currentRowOutOfSight(-1)));
            // The move is told once, of the row it reached.
            QTRY_VERIFY2(toldCurrent(reader).size() == 1, qPrintable(keys + u'\n' + toldCurrent(reader).join(u'\n')));
            QCOMPARE(reader.of(QAccessible::Focus, grid).value(0).row, grid->focusedRow());
            reader.clear();
            for (const int last = refresh + 3; refresh < last; ++refresh) {
                const int rowBefore = grid->focusedRow();
                loadNewerOrders(refresh);
                QCOMPARE(focusedOrder(), order);
                QCOMPARE(grid->focusedRow(), rowBefore + 8);
                const QString outOfSight = currentRowOutOfSight(refresh);
                QVERIFY2(outOfSight.isEmpty(), qPrintable(outOfSight));
            }
            // What a reader heard while the order stayed the current one.
            QCoreApplication::processEvents();
            const QStringList told = toldCurrent(reader);
            QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        };
        for (const char *keys : {"ctrl+End", "ctrl+Home", "Next", "Next", "Up"}) {
            moveThenRefresh(QLatin1String(keys));
            if (QTest::currentTestFailed())
                return;
        }
        // Far below the first screen: the board had to follow it.
        QVERIFY(grid->focusedRow() * grid->rowHeight(0) > 2 * grid->viewport()->height());
        // The row is on the screen too, not only inside the grid.
        const QRect row = grid->visualRect(grid->currentIndex());
        const QRect onScreen(grid->viewport()->mapToGlobal(row.topLeft()), row.size());
        QVERIFY2(m_board->screen()->geometry().contains(onScreen),
                 qPrintable(QStringLiteral("row at %1,%2 on a %3x%4 screen")
                                .arg(onScreen.x())
                                .arg(onScreen.y())
                                .arg(m_board->screen()->geometry().width())
                                .arg(m_board->screen()->geometry().height())));
    }
};

class TestBoardFollowsOnDisplay : public BoardFollowsOnDisplay
{
    Q_OBJECT
};

// The same on a laptop's screen (1366x768).
class TestBoardFollowsOnLaptop : public BoardFollowsOnDisplay
{
    Q_OBJECT
};

QORVORT_TEST(TestBoardFocusOnArrival)
QORVORT_DISPLAY_TEST(TestBoardFollowsOnDisplay)
QORVORT_LAPTOP_DISPLAY_TEST(TestBoardFollowsOnLaptop)
#include "tst_boardfocus.moc"
