// The service server goes away while the board runs: the drop is logged when
// it happens, and the window's thread keeps answering through the whole
// reconnect rhythm (the board's own attempts and a request's reconnect with
// its discovery), measured by a 10 ms heartbeat timer.
#include <QTest>
#include <QTimer>

#include "HostingFixture.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;

class TestServerOutage : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
    }
    void cleanup() { deleteForms(); }

    void windowAnswersThroughAnOutage()
    {
        channel_testing::ServiceSetup service;
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = service.server.port();
        FRM_MAIN->proc_ConnectServer();
        QVERIFY(gbConnected);
        gbBaseDataReady = true;
        FRM_ORD->TMR_SEARCH->start();
        FRM_MAIN->TMR_CHK_PROCESS->start();
        QTest::qWait(1200);
        channel_testing::clearDailyLog();

        int discoveries = 0;
        testing_support::ScopedHook discovery(gDiscoveryGet, [&discoveries](const QString &url, int timeout, QString &body) {
            ++discoveries;
            return func_HttpGetBlocking(url, timeout, body);
        });
        channel_testing::Heartbeat heartbeat;
        QTest::qWait(300);
        // The sample server stops: its service and its discovery endpoint.
        service.server.stop();
        service.discovery.stop();
        QTRY_VERIFY(!gbConnected);
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("Server Disconnected ")), 1);
        // A request in the outage reconnects (discovery, then connect) at once.
        QTimer::singleShot(500, [] { proc_KeepAlive(); });
        // The board's first attempt: the retry timer's 2 s, then its fifth tick.
        QTRY_VERIFY_WITH_TIMEOUT(channel_testing::countLinesStarting(dailyLogLines(), QStringLiteral("Try Connect : ")) >= 2, 10000);
        QTest::qWait(300);

        const QStringList lines = dailyLogLines();
        QVERIFY(lines.contains(QStringLiteral("999 DisConnect Not Send 1")));
        QVERIFY(discoveries >= 1);
        QVERIFY(!gbConnected);
        // The window's own hold: the time a loaded machine ran others meanwhile is none of it.
        QVERIFY2(heartbeat.longestOwnHoldMs() < 250, qPrintable(QString::number(heartbeat.longestOwnHoldMs())));
    }
};

QORVORT_TEST(TestServerOutage)
#include "tst_outage.moc"
