// The settlement money paths and the call statistics against tools/devserver,
// as the sample branch tries them: pay to a sample store, withdraw, list what
// is owed, list the sample stores' calls.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "foundation/uLanSet.h"
#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "staff/CALCULATEU.h"
#include "staff/CALC_PAYSENDU.h"
#include "staff/STATISTICSU.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/ImageCombo.h"

using testing_support::messages;

namespace {

// The balance the target list shows for a target code; -1 when not listed.
qint64 listedBalance(const QString &code, int *row = nullptr)
{
        const GridView *grid = FRM_CALCULATE->cxGridPaySendTarget;
        for (int r = 0; r < grid->rowCountShown(); ++r) {
            const int record = grid->rowRecord(r);
            if (grid->gridModel()->value(record, "GPS_TARGET_CD").toString() == code) {
                if (row)
                    *row = r;
                return grid->gridModel()->value(record, "GPS_TARGET_CASH").toString().toLongLong();
            }
        }
        return -1;
}

// Pays 1,000 won to the first sample store from the open settlement screen
// as a user does, pressing "송금" twice in quick succession.
void payThousandTwice()
{
    TFRM_CALCULATE *screen = FRM_CALCULATE;
    screen->CPC_CALCULATE->setCurrentWidget(screen->tsPaySend);
    screen->radPaySendTarget2->click();
    int row = -1;
    const qint64 before = listedBalance(QStringLiteral("S000001"), &row);
    QVERIFY(before >= 0);
    screen->cxGridPaySendTarget->setFocusedRow(row);
    screen->btnPaySend->click();
    QVERIFY(FRM_CALC_PAYSEND && FRM_CALC_PAYSEND->isVisible());
    QTest::keyClicks(FRM_CALC_PAYSEND->edtPaySendPinNo, "1234");
    FRM_CALC_PAYSEND->edtPaySendSendAmt->setText(QStringLiteral("1,000"));
    QPushButton *send = FRM_CALC_PAYSEND->btnPaySend;
    testing_support::queueClick(send);
    send->click();
    QTRY_VERIFY(send->isEnabled());
    QTest::qWait(50);
    QCOMPARE(messages().texts(), QStringList{QStringLiteral("처리되었습니다")});
    QVERIFY(!FRM_CALC_PAYSEND->isVisible());
    // The reloaded list shows the pay arrived, once.
    QCOMPARE(listedBalance(QStringLiteral("S000001")), before + 1000);
}

} // namespace

class TestSettlementDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

public:
    // The money replies are held back, so that a second click comes while one runs.
    TestSettlementDevServer() { qputenv("DEV_MONEY_DELAY_MS", "300"); }
    ~TestSettlementDevServer() override { qunsetenv("DEV_MONEY_DELAY_MS"); }

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startAsSampleUser());
        // What the sample user's login leaves.
        gUserInfo.USER_CODE = QStringLiteral("B000001");
        gUserInfo.GRP_NAME = QStringLiteral("코르빅 샘플지사");
        gUserInfo.GRP_CASH = QStringLiteral("1500000");
        gUserInfo.HDBR_MASTER_YN = true;
        proc_Load_ComCode();
        proc_Load_HdList();
        proc_Load_BrList();
        proc_Load_StList();
    }
    void cleanup()
    {
        delete FRM_CALCULATE;
        delete FRM_STATISTICS;
        proc_FreeTcpClient(gTcpClient);
        gUserInfo.HDBR_MASTER_YN = false;
    }

    void payToSampleStoreOnce()
    {
        if (skippedWithoutServer())
            return;
        FRM_CALCULATE = new TFRM_CALCULATE;
        FRM_CALCULATE->show();
        payThousandTwice();
        QVERIFY(!channel_testing::logHasTrouble());
    }

    void withdrawPastThirtyTwoBits()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_CALCULATE = new TFRM_CALCULATE;
        screen->show();
        screen->CBT_WITHDRAWAL->click();
        QVERIFY(screen->CGB_WITHDRAWAL->isVisible());
        QCOMPARE(screen->CICB_BANK->description(), QStringLiteral("신한은행"));
        const qint64 able = screen->CTE_NOW_CASH2->text().toLongLong();
        QVERIFY(able > 2147483647LL);
        QTest::keyClicks(screen->CTE_WITHDRAWAL_PINNO, "1234");
        screen->CTE_WITHDRAWAL_AMT->setText(QString::number(able));
        QPushButton *withdraw = screen->CBT_PAY_WITHDRAWAL;
        testing_support::queueClick(withdraw);
        withdraw->click();
        QTRY_VERIFY(withdraw->isEnabled());
        QTest::qWait(50);
        QCOMPARE(messages().texts(), QStringList{QStringLiteral("성공했습니다.")});
        QVERIFY(!screen->CGB_WITHDRAWAL->isVisible());
        // Taken once: nothing is left to withdraw.
        screen->CBT_WITHDRAWAL->click();
        QCOMPARE(screen->CTE_NOW_CASH2->text(), QStringLiteral("0"));
    }

    void owedListsOfTheWeek()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_CALCULATE = new TFRM_CALCULATE;
        // Receivables of two stores; unpaid amounts of the stores (the kind chosen at start) of one store.
        for (const auto &[side, targets] : {std::pair{&screen->FMiSu, 2}, std::pair{&screen->FMiJi, 1}}) {
            side->StateAll->click();
            side->Search->click();
            QCOMPARE(side->List->recordCount(), 3 - (side == &screen->FMiJi ? 1 : 0));
            QCOMPARE(side->Targets->recordCount(), 1 + targets);
        }
        QVERIFY(!channel_testing::logHasTrouble());
    }

    void sampleStoreCalls()
    {
        if (skippedWithoutServer())
            return;
        auto *screen = FRM_STATISTICS = new TFRM_STATISTICS;
        QVERIFY(screen->cbSttStoreCall->setValue(QStringLiteral("B000001")));
        screen->btnSttStoreCallSearch->click();
        const GridView *grid = screen->cxGridSttWorkGroupCallCnt;
        QCOMPARE(grid->recordCount(), 5);
        QStringList fees;
        for (int r = 0; r < grid->recordCount(); ++r)
            fees << grid->gridModel()->value(r, "SWGC_ST_MAINTANCE_AMT").toString();
        QCOMPARE(fees, QStringList({"월정액:300,000원", "선분할:1,500원/건", "주문건수별", "일차감:12,000원", ""}));
        QVERIFY(!channel_testing::logHasTrouble());
        QVERIFY(messages().texts().isEmpty());
    }
};

// The whole program as the sample user starts it: the top menu's settlement
// and statistics buttons, a transfer and a search.
class TestSettlementFromMenu : public testing_support::SampleServerTest
{
    Q_OBJECT

public:
    TestSettlementFromMenu() { qputenv("DEV_MONEY_DELAY_MS", "300"); }
    ~TestSettlementFromMenu() override { qunsetenv("DEV_MONEY_DELAY_MS"); }

private slots:
    void payAndCountFromTheMenu()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startProgramAsSampleUser());
        testing_support::messages().clear();
        FRM_MAIN->btnMainTopCalculate->click();
        // The page in front of the board (the main window itself stays unshown here).
        QVERIFY(FRM_CALCULATE && !FRM_CALCULATE->isHidden());
        payThousandTwice();
        FRM_MAIN->btnMainTopStatistic->click();
        QVERIFY(FRM_STATISTICS && !FRM_STATISTICS->isHidden());
        FRM_STATISTICS->btnSttStoreCallSearch->click();
        QCOMPARE(FRM_STATISTICS->cbSttStoreCall->value(), QStringLiteral("B000001"));
        QCOMPARE(FRM_STATISTICS->cxGridSttWorkGroupCallCnt->recordCount(), 5);
        QVERIFY(!channel_testing::logHasTrouble());

        testing_support::deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

QORVORT_TEST(TestSettlementDevServer)
QORVORT_TEST(TestSettlementFromMenu)
#include "tst_settlement_devserver.moc"
