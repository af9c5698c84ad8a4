// The staff and settlement screens against tools/devserver: the sample
// riders are listed, last week's cash history comes back and exports.
#include <QPushButton>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "staff/CALCULATEU.h"
#include "staff/PEOPLE_NEWU.h"
#include "staff/PPL_ATTEND_DETAILU.h"
#include "widgets/ImageCombo.h"
#include "widgets/MoneyEdit.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"

// Drives the real screens over a connection to the sample server, so what is checked is the
// server's data as the grids show it. init connects and loads the store lists before a screen is
// opened, and cleanup takes down the screens and the connection. Screens live in the global form
// pointers, which the tests set themselves. A test presses a search button, reads the grid, and
// ends by checking that the log holds no trouble.
class TestStaffDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startWithStoreLists());
    }
    void cleanup()
    {
        delete FRM_PEOPLE_NEW;
        delete FRM_CALCULATE;
        proc_FreeTcpClient(gTcpClient);
        // The flag is global, so the master right given in cashHistoryOfLastWeek would otherwise
        // reach the tests after it.
        gUserInfo.HDBR_MASTER_YN = false;
    }

    void riderList()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        screen->CBT_SEARCH0->click();
        const GridView *grid = screen->CTV_PEOPLE_VIEW;
        QCOMPARE(grid->recordCount(), 2); // the employee and other stores' riders left out
        QCOMPARE(grid->gridModel()->value(0, "CTV_PEOPLE_VIEWColumn7").toString(), QStringLiteral("김배송"));
        // The sum is 2,499,965,000, past the signed 32-bit limit of 2,147,483,647, so a narrower
        // total would show here.
        QCOMPARE(screen->func_CashSum(), 2500000000LL - 35000);
        screen->btnPeopleWkLimitSearch->click();
        // The click handler takes no row, so the focus has to be set before it is called.
        screen->cxGridWkLimitWKList->setFocusedRow(0);
        screen->cxGridWkLimitWKListCellClick();
        QCOMPARE(screen->cxGridWkLimitWkST->recordCount(), 2);
        QVERIFY(!channel_testing::logHasTrouble());
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    void attendanceDayConfirmed()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_PEOPLE_NEW = new TFRM_PEOPLE_NEW;
        screen->CBT_SEARCH2->click();
        // The model pointer is kept across the second search below, so a search has to refill this
        // model and not replace it.
        const GridModel *m = screen->TCG_COMMUTE_BV->gridModel();
        QCOMPARE(screen->TCG_COMMUTE_BV->recordCount(), 3); // the employee left out
        QCOMPARE(m->displayText(0, 2), QStringLiteral("김배송"));
        // Two confirmed days, one of them with a decimal pay that counts rounded.
        QCOMPARE(m->displayText(0, 145), QStringLiteral("16:00"));
        QCOMPARE(m->displayText(0, 146), QStringLiteral("196,774"));
        // 15 + 4 * 3 = 27 starts the block of one day; column 29 is double-clicked, and column 30
        // of the same block shows the pay afterwards.
        screen->TCG_COMMUTE_BVCellDblClick(0, 15 + 4 * 3 + 2);
        TFRM_PPL_ATTEND *popup = FRM_PPL_ATTEND;
        QVERIFY(popup && popup->isVisible());
        popup->CICB_DAILYFIX_H->setValue("08");
        // Qt sends activated for a choice made by the user, not for one made in code, so the test
        // emits it to have the pay worked out from the 8 hours.
        emit popup->CICB_FIXTYPE->activated(popup->CICB_FIXTYPE->currentIndex());
        QCOMPARE(popup->CCE_DAILYFIXAMT->value(), qint64(100000));
        popup->CBT_STOCKAMOUNT_APPLY->click();
        QVERIFY(!popup->isVisible());
        // The totals grow by the new day without a search: 16:00 + 8 hours = 24:00, and 196,774 +
        // 100,000 = 296,774.
        QCOMPARE(m->displayText(0, 145), QStringLiteral("24:00"));
        QCOMPARE(m->displayText(0, 146), QStringLiteral("296,774"));
        // The server keeps the confirmed day.
        screen->CBT_SEARCH2->click();
        QCOMPARE(m->displayText(0, 15 + 4 * 3 + 3), QStringLiteral("100,000"));
        QCOMPARE(m->displayText(0, 146), QStringLiteral("296,774"));
        screen->CBT_SEARCH1->click();
        QCOMPARE(screen->CTV_GRADE->recordCount(), 2);
        QVERIFY(!channel_testing::logHasTrouble());
    }

    void cashHistoryOfLastWeek()
    {
        if (skippedWithoutServer())
            return;
        // Set before the screen is built, so that it is opened with the master right.
        gUserInfo.HDBR_MASTER_YN = true;
        auto *screen = FRM_CALCULATE = new TFRM_CALCULATE;
        screen->CBT_SEARCH0->click();
        // Seven days of three movements; the groups hide the rows without a code.
        QVERIFY(screen->CTV_CASH_VIEW->recordCount() == 21);
        QVERIFY(screen->CTV_CASH_VIEW->rowCountShown() > 0);
        QVERIFY(screen->CTV_CASH_VIEW->rowCountShown() < 21);
        const QString path = testing_support::programDir() + "cash.xlsx";
        // The answer has to be in place before the click, because the export asks for its path
        // during it.
        testing_support::fakeFileDialogs().saveAnswer = path;
        screen->CBT_EXCEL0->click();
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        // The sheet holds the rows shown, not all 21 records, plus one header row.
        QCOMPARE(sheet.rowCount, screen->CTV_CASH_VIEW->rowCountShown() + 1);
        screen->cxButton2->click();
        QCOMPARE(screen->cxGridCashDetail->recordCount(), 7);
        QVERIFY(!channel_testing::logHasTrouble());
    }
};

QORVORT_TEST(TestStaffDevServer)
#include "tst_staff_devserver.moc"
