// The sample server's messages and notices reach a user as they would under tools/run.
#include <QTest>

#include "foundation/uTcpClient.h"
#include "main/MSGLISTU.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "MessageFixture.h"
#include "support/RecordingPresenter.h"
#include "support/SampleServer.h"
#include "support/TestMain.h"

class TestMessagesDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        QVERIFY(startAsSampleUser());
    }
    void cleanup()
    {
        testing_support::deleteForms();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }

    void samplesReachTheUser()
    {
        proc_ProgramEntry();
        FakeAlertWindows alerts;
        testing_support::ScopedHook<AlertWindowManager *> alertHook(FRM_MAIN->DAW_MNG, &alerts);
        FRM_MAIN->proc_CreateMessageWindows();
        gUserSet.NOTICE_ALAM = QStringLiteral("1");
        gsServerTime = QStringLiteral("20240301090000");
        gsMsgFile = gsCidDir + QStringLiteral("20240301090000_sample.Dat");

        FRM_MAIN->proc_Notice_Info();
        QCOMPARE(gNotice.size(), 1);
        QCOMPARE(FRM_MAIN->gsl_Notice_No, QStringList{QStringLiteral("900001")});
        QCOMPARE(FRM_MAIN->gsl_Notice3.size(), 3);
        QCOMPARE(alerts.shown.size(), 1);

        // The start-up's read and first poll: the linking messages wait in the inbox.
        gbMsgReady = false;
        FRM_MAIN->proc_Load_Message();
        gbMsgReady = true;
        QCOMPARE(message_testing::Session::numbers(FRM_MSGLIST->CTV_MESSAGE),
                 (QStringList{QStringLiteral("M0002"), QStringLiteral("M0003")}));
        QVERIFY(FRM_MSGLIST->isVisible());
        QVERIFY(QFile::exists(gsMsgFile));

        // A later poll: the alert pops up, the renewed confirm message joins the
        // inbox, the question is answered by itself and leaves.
        FRM_MAIN->proc_CHECK_Message();
        QVERIFY(alerts.captions().contains(QStringLiteral("시스템[SYS0001]:공지")));
        QCOMPARE(message_testing::Session::numbers(FRM_MSGLIST->CTV_MESSAGE),
                 (QStringList{QStringLiteral("M0002"), QStringLiteral("M0003"), QStringLiteral("M0001")}));
        QCOMPARE(testing_support::messages().texts(), QStringList{QStringLiteral("성공했습니다.")});
        const QString log = channel_testing::dailyLog();
        for (const char *trouble : channel_testing::kLogTroubles)
            QVERIFY2(!log.contains(QLatin1String(trouble)), qPrintable(log));
    }
};

QORVORT_TEST(TestMessagesDevServer)
#include "tst_messages_devserver.moc"
