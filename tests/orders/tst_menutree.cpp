// The boards' popup menus in the accessibility tree, read over the real AT-SPI
// bus as a screen reader reviews an open menu: the order board's row menu
// (Menu key, Shift+F10) and the past board's range menu ("조회기간").
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "orders/ORDU.h"
#include "orders/ORD_OLDU.h"
#include "OrderFixture.h"
#include "support/AccessibilityBus.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

// m_bus comes from the base class. Both tests go the same way: the board is shown on the real
// display, the control gets the focus, real keys open the menu, and checkOpenMenuOnBus reads it
// while it is open. The board is a local of the test, so it is gone before cleanup deletes the
// service.
class TestMenusOnAccessibilityBus : public testing_support::AccessibilityBusTest
{
    Q_OBJECT
    channel_testing::ServiceSetup *m_setup = nullptr;

private slots:
    void init()
    {
        m_setup = channel_testing::newConnectedService();
        QVERIFY(m_setup);
        order_testing::useBoardUser();
        testing_support::messages().clear();
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
        order_testing::forgetBoardUser();
        testing_support::deleteForms();
    }

    void boardRowMenu_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Menu key") << "Menu";
        QTest::newRow("Shift+F10") << "shift+F10";
    }
    void boardRowMenu()
    {
        QFETCH(QString, keys);
        // An empty page is ready before the board is made, so a reading of the orders gets an
        // answer and brings no rows beside the one added below.
        order_testing::reply(m_setup->server, {order_testing::page({}, QStringLiteral("1"))});
        TFRM_ORD board;
        board.resize(1200, 700);
        GridView *grid = board.CTV_MAIN;
        const int row = order_testing::addOrderRecord(
            grid, {{OrdCol::ORD_NO, QStringLiteral("261212000001")}, {OrdCol::TAKEOUT_YN, QStringLiteral("N")},
                   {OrdCol::ORD_ST_CODE, QStringLiteral("S0001")}, {OrdCol::BR_CODE, order_testing::kOwnBranch},
                   {OrdCol::ORD_HD_CODE, QStringLiteral("H0001")}, {OrdCol::DRVY_TYPE_CD, QStringLiteral("D1")},
                   {OrdCol::ORD_PATH_CD, QStringLiteral("1001")}, {OrdCol::STATUS_CD, QStringLiteral("1002")}});
        testing_support::showOnDisplay(&board);
        grid->setFocus();
        grid->setFocusedRecord(row);
        // Real keys go to whichever control has the focus, and the focus can arrive after setFocus
        // returns, so the test waits for it before pressing.
        QTRY_VERIFY(grid->hasFocus());
        testing_support::pressKeys(keys);
        testing_support::checkOpenMenuOnBus(*m_bus, board.PPM_LIST);
    }

    // Space on "조회기간" opens the range presets.
    void pastBoardRangeMenu()
    {
        TFRM_ORD_OLD board;
        board.resize(1400, 700);
        testing_support::showOnDisplay(&board);
        board.CLB_DAYTERM->setFocus();
        // The same wait as for the grid: a space pressed before CLB_DAYTERM has the focus would go
        // elsewhere and open nothing.
        QTRY_VERIFY(board.CLB_DAYTERM->hasFocus());
        testing_support::pressKeys(QStringLiteral("space"));
        testing_support::checkOpenMenuOnBus(*m_bus, board.PPM_DATE);
    }
};

QORVORT_DISPLAY_TEST(TestMenusOnAccessibilityBus)
#include "tst_menutree.moc"
