// The whole program on a real display with a window manager, against the
// sample server: a double click on a row of the board opens that order in the
// modify tab, every time, while the board refreshes every three seconds as it
// does all day.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "hosting/HostingFixture.h"
#include "intake/ACCEPTU.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "support/ChannelTestKit.h"
#include "support/RealInput.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

namespace {

constexpr int kDoubleClicks = 10;

// The order under the pointer when the left button went down on the board:
// the one its double click opens, wherever a refresh moves the rows before
// or after it.
class PressedOrder : public QObject
{
public:
    explicit PressedOrder(GridView *grid) : m_grid(grid) { grid->viewport()->installEventFilter(this); }
    ~PressedOrder() override
    {
        if (m_grid)
            m_grid->viewport()->removeEventFilter(this);
    }
    QString order;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_grid) {
            const QModelIndex at = m_grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            order = at.isValid() ? m_grid->gridModel()->value(m_grid->rowRecord(at.row()), OrdCol::ORD_NO).toString()
                                 : QString();
        }
        return false;
    }

private:
    QPointer<GridView> m_grid;
};

} // namespace

class TestBoardOpenProgram : public testing_support::WholeProgramTest
{
    Q_OBJECT

private slots:
    void doubleClicksOpenTheirOrders()
    {
        QVERIFY(startWholeProgram());
        FRM_MAIN->cxButton5Click();
        GridView *grid = FRM_ORD->CTV_MAIN;
        QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible() && grid->rowCountShown() >= 3, 20000);
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        TFRM_ACCEPT *modify = FRM_MAIN->FRM_MOD_LIST[0];
        QVERIFY(modify);
        // The modify window gets its controls when it is first shown.
        const auto modifyOrder = [modify] { return modify->CTE_ORD_NO ? modify->CTE_ORD_NO->text() : QString(); };

        const auto orderAt = [grid](int row) {
            return row < grid->rowCountShown() ? grid->gridModel()->value(grid->rowRecord(row), OrdCol::ORD_NO).toString()
                                               : QString();
        };
        // A shown column that is no check box.
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount() && column < 0; ++c)
            if (c != OrdCol::CHK && !grid->isColumnHidden(c) && grid->columnWidth(c) >= 30)
                column = c;
        QVERIFY(column >= 0);
        int opened = 0;
        QStringList missed;
        PressedOrder pressed(grid);
        for (int i = 0; i < kDoubleClicks; ++i) {
            const int row = i % qMin(grid->rowCountShown(), 5);
            const QModelIndex cell = grid->model()->index(row, column);
            grid->scrollTo(cell);
            const QString before = orderAt(row);
            if (modify->CTE_ORD_NO)
                modify->CTE_ORD_NO->clear();
            testing_support::putAwayPopups();
            pressed.order.clear();
            testing_support::doubleClickOnce(grid->viewport(), grid->visualRect(cell).center());
            if (QTest::currentTestFailed())
                return;
            // Opening loads the order from the server: the tab comes to the front
            // with its number.
            const bool openedOne = QTest::qWaitFor([&] { return !modifyOrder().isEmpty(); }, 10000);
            const QString shown = modifyOrder();
            if (openedOne)
                ++opened;
            else
                missed << QStringLiteral("double click %1 on row %2 (%3) opened nothing").arg(i).arg(row).arg(before);
            // A refresh that moved the rows between the look and the click may
            // have put another order under the pointer: the one pressed opens.
            if (openedOne)
                QCOMPARE(shown, pressed.order);
            if (openedOne)
                QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
            // Back to the board, as the user does by its top menu button.
            FRM_MAIN->cxButton5Click();
            QTRY_VERIFY(grid->isVisible());
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
        QCOMPARE(opened, kDoubleClicks);
    }
};

QORVORT_DISPLAY_TEST(TestBoardOpenProgram)
#include "tst_boardopen.moc"
