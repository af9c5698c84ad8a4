// The staff and settlement screens against tools/devserver: the sample
// riders are listed, last week's cash history comes back and exports.
#include <QPushButton>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "staff/CALCULATEU.h"
#include "staff/PEOPLE_NEWU.h"
#include "support/ChannelTestKit.h"
#include "support/FakeFileDialogs.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxRead.h"
#include "widgets/GridView.h"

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
        QCOMPARE(screen->func_CashSum(), 2500000000LL - 35000);
        screen->btnPeopleWkLimitSearch->click();
        screen->cxGridWkLimitWKList->setFocusedRow(0);
        screen->cxGridWkLimitWKListCellClick();
        QCOMPARE(screen->cxGridWkLimitWkST->recordCount(), 2);
        QVERIFY(!channel_testing::logHasTrouble());
        QVERIFY(testing_support::messages().texts().isEmpty());
    }

    void cashHistoryOfLastWeek()
    {
        if (skippedWithoutServer())
            return;
        gUserInfo.HDBR_MASTER_YN = true;
        auto *screen = FRM_CALCULATE = new TFRM_CALCULATE;
        screen->CBT_SEARCH0->click();
        // Seven days of three movements; the groups hide the rows without a code.
        QVERIFY(screen->CTV_CASH_VIEW->recordCount() == 21);
        QVERIFY(screen->CTV_CASH_VIEW->rowCountShown() > 0);
        QVERIFY(screen->CTV_CASH_VIEW->rowCountShown() < 21);
        const QString path = testing_support::programDir() + "cash.xlsx";
        testing_support::fakeFileDialogs().saveAnswer = path;
        screen->CBT_EXCEL0->click();
        const auto sheet = testing_support::readXlsx(path);
        QVERIFY(sheet.ok);
        QCOMPARE(sheet.rowCount, screen->CTV_CASH_VIEW->rowCountShown() + 1);
        screen->cxButton2->click();
        QCOMPARE(screen->cxGridCashDetail->recordCount(), 7);
        QVERIFY(!channel_testing::logHasTrouble());
    }
};

QORVORT_TEST(TestStaffDevServer)
#include "tst_staff_devserver.moc"
