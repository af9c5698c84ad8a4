// The sample server's caller-ID side, as tools/run uses it: the settings it
// prepares, a call rung over HTTP reaching the program through its caller-ID
// line, and the rider-call popup filled from its sample riders.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "CidFixture.h"
#include "foundation/IniFile.h"
#include "foundation/uTcpClient.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "main/MainLoads.h"
#include "main/WK_CALL_POPU.h"
#include "support/ChannelTestKit.h"
#include "support/SampleServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridView.h"
#include "widgets/MoneyEdit.h"

using namespace cid_testing;
using namespace hosting_testing;

// Runs caller-ID calls end to end against the sample server m_server. Between tests the globals
// and forms are torn down and rebuilt, since the code under test keeps its state there. One test
// starts the program through its own entry, another sets the link up by hand and ticks its poll,
// and the last skips the link and passes a call header straight to gNewCid. Calls are rung over
// the server, taken by a poll and then checked in the windows they fill or in a recorder.
class TestCidDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT
private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain();
    }
    void cleanup()
    {
        deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        proc_ClearGlobals();
    }

    // As a user runs it: the prepared program folder, the login, the base
    // data; then a customer rings a store's line and a rider rings.
    void ringingUnderTheSampleServer()
    {
        // The window that init() built has to go first: proc_ProgramEntry() is to start from empty
        // globals, with the prepared settings as its source.
        deleteForms();
        proc_ClearGlobals();
        QVERIFY(m_server->prepareHome(testing_support::programDir()));
        proc_ProgramEntry();
        giFirstInstance = 1;
        QVERIFY(testing_support::showMainAsSampleUser());
        // The base data arrives while the event loop runs, hence the wait of up to 30 seconds. The
        // intake checks below rely on it.
        QTRY_VERIFY_WITH_TIMEOUT(gbBaseDataReady, 30000);
        // Nothing in this test sets the port, so a match shows that the prepared settings reached
        // gCidInfo.
        QCOMPARE(gCidInfo.Port, int(m_server->cidPort()));
        QTRY_VERIFY(FRM_MAIN->tmrIDTCID && FRM_MAIN->tmrIDTCID->isActive());

        QVERIFY(m_server->ring(QStringLiteral("01098765432"), QStringLiteral("0211110001")));
        TFRM_ACCEPT *first = FRM_MAIN->FRM_ACP_LIST[0];
        // ring() only hands the call to the server. The window opens after a later tick of the
        // poll timer, so the check waits, and a failure prints the end of the daily log.
        QTRY_VERIFY2_WITH_TIMEOUT(!first->isHidden(), qPrintable(channel_testing::dailyLog().right(3000)), 5000);
        QCOMPARE(first->CTE_ST_NO->text(), QStringLiteral("S000001"));
        QCOMPARE(first->CTE_CU_TEL->text(), QStringLiteral("010-9876-5432"));
        QCOMPARE(gsCurPage, QStringLiteral("FRM_ACP"));
        QCOMPARE(FRM_ACP->cxPageControl1->currentWidget(), first->parentWidget());
        // The sample member is looked up, his newest used address taken and its fee shown.
        QCOMPARE(first->CTE_CU_NAME->text(), QStringLiteral("김샘플"));
        QCOMPARE(first->CTV_CU_ADDR->recordCount(), 3);
        QCOMPARE(first->CTE_CU_MAP_X->text(), QStringLiteral("126.9779"));
        QVERIFY(first->CSE_DEL_FEE->value() >= 3000);
        QVERIFY(!first->CMM_DVRY_CHARGE->toPlainText().isEmpty());
        QVERIFY(first->CLB_DIS->text().endsWith(QStringLiteral("Km")));

        QVERIFY(m_server->ring(QStringLiteral("01030000001")));
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->FRM_WK_CALL_POP && FRM_MAIN->FRM_WK_CALL_POP->isVisible(), 5000);
        QCOMPARE(FRM_MAIN->FRM_WK_CALL_POP->edtWkStatusCnt->text(), QStringLiteral("배차:3/출발:1/완료:12"));
        // A rider's number must open the rider popup and leave the second intake window unused.
        QVERIFY(!FRM_MAIN->FRM_ACP_LIST[1]->isVisible());
        const QString log = channel_testing::dailyLog();
        // The whole day's log is searched, so trouble during the start or the first call fails the
        // test too, even when the windows looked right.
        for (const char *trouble : channel_testing::kLogTroubles)
            QVERIFY2(!log.contains(QLatin1String(trouble)), qPrintable(log));
        FRM_MAIN->proc_CloseCidLink();
    }

    void rungCallReachesTheProgram()
    {
        const QString home = testing_support::programDir() + QStringLiteral("home/");
        QVERIFY(m_server->prepareHome(home));
        IniFile ini(home + QStringLiteral("QORVORT_env.ini"));
        // The default is an empty string, so a missing key fails the comparison instead of passing
        // unnoticed.
        QCOMPARE(ini.ReadString(QStringLiteral("CID"), QStringLiteral("USE"), QString()), QStringLiteral("1"));
        QCOMPARE(ini.ReadString(QStringLiteral("CID"), QStringLiteral("SERVER_IP"), QString()),
                 QStringLiteral("127.0.0.1"));
        QCOMPARE(ini.ReadString(QStringLiteral("CID"), QStringLiteral("Port"), QString()),
                 QString::number(m_server->cidPort()));

        // init() does not load the ini file just checked, so the link's settings are set here by
        // hand. IGubun 1 selects the list mode, whose calls carry the code 117.
        gCidInfo.IGubun = 1;
        gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
        gCidInfo.Port = m_server->cidPort();
        gCidInfo.NaeSun = QStringLiteral("101");
        // An instance with 0 here registers with the server but does not poll, and the rung call
        // would never be fetched.
        giFirstInstance = 1;
        CallRecorder recorder;
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QVERIFY(m_server->ring(QStringLiteral("01098765432"), QStringLiteral("0211110001")));
        // The tick is called directly, so the test need not wait for the timer's interval;
        // cidReplied() then waits for the answer.
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QCOMPARE(recorder.calls.size(), 1);
        const QStringList call = recorder.calls.first();
        // The recorded fields are code, line, called number, extension, a fixed 00, caller and
        // time. The second argument of ring() therefore comes back at index 2 and the first at
        // index 5.
        QCOMPARE(call.mid(0, 3), (QStringList{"117", "1", "0211110001"}));
        QCOMPARE(call.at(5), QStringLiteral("01098765432"));
        // Taken once: the next poll is empty.
        recorder.calls.clear();
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QVERIFY(recorder.calls.isEmpty());
        FRM_MAIN->proc_CloseCidLink();
    }

    // The riders of the telephone list are the board's riders, and a
    // rider's call shows who he is and his counts.
    void sampleRiderCalls()
    {
        // The loads below ask the server for their data, so the client must be connected and the
        // sample user set before them.
        QVERIFY(m_server->connectClient());
        testing_support::setSampleUser();
        proc_Load_WkTel();
        // The rider-centred screen's branch: the user's own.
        FRM_ORD->FB_WK_CONTROL_RESET = false;
        FRM_ORD->FSELECT_WK_CONTROL_HD_CODE = gUserInfo.HD.str();
        FRM_ORD->FSELECT_WK_CONTROL_BR_CODE = gUserInfo.BR.str();
        FRM_ORD->proc_Dvry_List();
        QStringList telCodes;
        for (const TWK_TEL_LIST &w : gWkTelList)
            telCodes << w.WK_CODE;
        // The size is checked first, because the loop below would pass on an empty list. The
        // comparison runs one way: the telephone list may hold riders that the board lacks.
        QCOMPARE(gslWkCode.size(), 2);
        for (qsizetype i = 0; i < gslWkCode.size(); ++i)
            QVERIFY2(telCodes.contains(gslWkCode.at(i)), qPrintable(gslWkCode.at(i)));

        // The header goes in without the link and with no called number, and the popup must be up
        // as soon as the call returns.
        gNewCid(callHeader(QStringLiteral("01030000001"), QString()));
        TFRM_WK_CALL_POP *pop = FRM_MAIN->FRM_WK_CALL_POP;
        QVERIFY(pop && pop->isVisible());
        QCOMPARE(pop->edtWkName->text(), QStringLiteral("김배송"));
        QCOMPARE(pop->edtBrName->text(), QStringLiteral("코르빅 샘플지사"));
        QCOMPARE(pop->edtWkTel->text(), QStringLiteral("010-3000-0001"));
        QCOMPARE(pop->edtWkStatusCnt->text(), QStringLiteral("배차:3/출발:1/완료:12"));
    }
};

QORVORT_TEST(TestCidDevServer)
#include "tst_cid_devserver.moc"
