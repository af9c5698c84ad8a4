// The order board against tools/devserver: the day's sample orders arrive on
// the first refresh, and a later refresh brings only what changed.
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "main/MainLoads.h"
#include "main/MainU.h"
#include "support/ProgramForms.h"
#include "orders/ORDU.h"
#include "orders/OrderRow.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"

class TestBoardDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startAsSampleUser());
        proc_Load_StList();
    }
    void cleanup()
    {
        delete FRM_ORD;
        FRM_ORD = nullptr;
        proc_FreeTcpClient(gTcpClient);
    }

    void sampleOrders()
    {
        if (skippedWithoutServer())
            return;
        FRM_ORD = new TFRM_ORD;
        FRM_ORD->proc_Load_Order();
        GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
        QStringList states;
        for (int r = 0; r < m->recordCount(); ++r)
            states << m->value(r, OrdCol::STATUS_CD).toString();
        states.sort();
        QCOMPARE(states, (QStringList{"1001", "1001", "1001", "1002", "2001", "2001", "3001", "3003"}));
        const QString stamp = FRM_ORD->gsSyncDate;
        QVERIFY(!stamp.isEmpty());
        // The newest order first; a takeout order has no destination.
        const int top = FRM_ORD->CTV_MAIN->rowRecord(0);
        QCOMPARE(m->value(top, OrdCol::TAKEOUT_YN).toString(), QStringLiteral("Y"));
        QCOMPARE(m->value(top, OrdCol::ADDR4).toString(), QString());
        // The eight live orders and the two completed ones.
        QCOMPARE(FRM_ORD->CTV_MAIN_COMP->recordCount(), 2);
        QCOMPARE(FRM_ORD->FI_CALL_SUM[0], 10);

        FRM_ORD->proc_Load_Order();
        QCOMPARE(FRM_ORD->gsSyncDate, stamp);
        QVERIFY(!FRM_ORD->FReactions.modified);
        QCOMPARE(m->recordCount(), 8);

        // A stamp the server never gave: every order again, and the board starts over from them.
        FRM_ORD->gsSyncDate = QStringLiteral("999999");
        FRM_ORD->proc_Load_Order();
        QCOMPARE(FRM_ORD->gsSyncDate, stamp);
        QCOMPARE(m->recordCount(), 8);
        QCOMPARE(FRM_ORD->FI_CALL_SUM[0], 10);
        QVERIFY(!channel_testing::logHasTrouble());
        QVERIFY(testing_support::messages().texts().isEmpty());
    }
};

// The whole program against the sample server: once the base data are in,
// the board's own tick fills it with the day's orders, newest first.
class TestBoardProgramDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void cleanup() { testing_support::deleteForms(); }

    void tickFillsTheBoard()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startProgramAsSampleUser());
        QVERIFY(FRM_ORD->TMR_SEARCH->isActive());
        // Three ticks of a second each, and the refresh.
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->CTV_MAIN->recordCount(), 8, 8000);
        const GridModel *m = FRM_ORD->CTV_MAIN->gridModel();
        QString newest;
        for (int r = 0; r < m->recordCount(); ++r)
            newest = qMax(newest, m->value(r, OrdCol::ORD_NO).toString());
        QCOMPARE(m->value(FRM_ORD->CTV_MAIN->rowRecord(0), OrdCol::ORD_NO).toString(), newest);
        QVERIFY(!FRM_ORD->gsSyncDate.isEmpty());
        QVERIFY(!channel_testing::logHasTrouble());
        // The sample notices' ticker lines turn on the board's notice strip.
        QVERIFY(!FRM_MAIN->gsl_Notice3.isEmpty());
        FRM_ORD->proc_Dvry_Display();
        QVERIFY(!FRM_ORD->CLB_DVRY_INFO->isHidden());
        QCOMPARE(FRM_ORD->dxWheelPicker1Lines.size(), FRM_MAIN->gsl_Notice3.size());
        QCOMPARE(FRM_ORD->dxWheelPicker1->text(), FRM_MAIN->gsl_Notice3.constFirst().section(QChar(2), 0, 0));
        QVERIFY(!FRM_MAIN->bNotice2);
        // No notice lines: the ticker goes; the strip stays for the status line
        // of the sample user's delivery group.
        FRM_MAIN->gsl_Notice3.clear();
        FRM_ORD->proc_Dvry_Display();
        QVERIFY(FRM_ORD->dxWheelPicker1->isHidden());
        QVERIFY(FRM_ORD->dxWheelPicker1Lines.isEmpty());
        QVERIFY(FRM_ORD->LB_NOTICE->text().startsWith(QStringLiteral("  ")));
        QVERIFY(!FRM_ORD->CLB_DVRY_INFO->isHidden());
        // A group the board does not show has no line: nothing left to show.
        FRM_ORD->FSELECT_DVRY_TYPE_CD = QStringLiteral("9999");
        FRM_ORD->proc_Dvry_Display();
        QVERIFY(FRM_ORD->CLB_DVRY_INFO->isHidden());
    }
};

QORVORT_TEST(TestBoardDevServer)
QORVORT_TEST(TestBoardProgramDevServer)
#include "tst_board_devserver.moc"
