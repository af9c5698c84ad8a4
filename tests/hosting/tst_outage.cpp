// The service server goes away while the board runs: the drop is logged when
// it happens, and the window's thread keeps answering through the whole
// reconnect rhythm (the board's own attempts and a request's reconnect with
// its discovery), measured by a 10 ms heartbeat timer.
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include "HostingFixture.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "orders/OrderFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;

class TestServerOutage : public QObject
{
    Q_OBJECT

    // The main window's connection made to the service, the base data in.
    static void connectTo(const channel_testing::ServiceSetup &service)
    {
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = service.server.port();
        FRM_MAIN->proc_ConnectServer();
        gbBaseDataReady = true;
    }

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
        connectTo(service);
        QVERIFY(gbConnected);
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
        // Refused connections cost it little; a wait for a connection or for
        // discovery to time out would cost it seconds. Its own work and the
        // disk under the sanitizers on a busy machine have read 251 ms.
        QVERIFY2(heartbeat.longestOwnHoldMs() < 500, qPrintable(QString::number(heartbeat.longestOwnHoldMs())));
    }

    // A server that takes the connection and fails every refresh (its
    // replies unreadable, or each connection reset) is not asked twice a
    // second for as long as the program runs, and the board does not look
    // live. Within three ticks of the first failed refresh the connection
    // picture shows it as cut off, with the reason, while the socket says
    // up; the daily log says it once; the refreshes then wait longer each
    // time, so a minute of ticks brings a few connections and discovery
    // requests at most. The first answered refresh clears the sign, and the
    // refreshes are back on their ticks. Ticks are the test's to give.
    void everyRefreshFailingShowsAndBacksOff_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("every reply unreadable") << true;
        QTest::newRow("every connection reset") << false;
    }
    void everyRefreshFailingShowsAndBacksOff()
    {
        QFETCH(bool, unreadable);
        using order_testing::page;
        // The orders and the cash are both this code's.
        const QString req = QStringLiteral("CS01_01_V05");
        channel_testing::ServiceSetup service;
        connectTo(service);
        QVERIFY(gbConnected);
        // Only the board's own requests: the message poll and the delivery
        // information have their own rhythm.
        testing_support::ScopedHook info(gBoardDvryInfoLoad, [] {});
        testing_support::ScopedHook messages(gBoardMessageCheck, [] {});
        const QSignalBlocker ownTicksOnly(FRM_ORD->TMR_SEARCH);
        const auto tick = [] { FRM_ORD->TMR_SEARCHTimer(); };
        const auto refreshes = [&] { return service.server.requestCodes().count(req); };
        const auto shown = [] {
            QLabel *picture = FRM_ORD->CIG_SERVER;
            return QStringList{gTcpClient->Connected() ? "socket up" : "socket down",
                               FRM_ORD->AWP_WS_STAT->isHidden() ? "hidden" : "shown",
                               QString::number(picture->property("iconIndex").toInt()), picture->toolTip()};
        };
        const QStringList live{"socket up", "shown", "2", ""};
        const QStringList stale{"socket up", "shown", "3", "서버 응답 없음: 주문현황이 갱신되지 않습니다"};
        // The keep-alive of a minute without answered requests is answered.
        service.server.setDefaultReply(
            FakeReply{{FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}"))}});
        service.server.setReply(req, FakeServiceServer::pages({page({}, QStringLiteral("7"))}));
        for (int i = 0; i < 3; ++i)
            tick();
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(shown(), live);
        service.server.clearRequests();

        FakeReply failing;
        if (unreadable) {
            failing.frames = {FakeServiceServer::frame('1', QStringLiteral("<html>502 Bad Gateway</html>"))};
        } else {
            failing.fault = FakeReply::Fault::Reset;
        }
        service.server.setReply(req, failing);
        channel_testing::clearDailyLog();
        // Up to the first failed refresh: one failure alone is no sign.
        int ticks = 0;
        for (const int before = refreshes(); refreshes() == before && ticks < 3; ++ticks)
            tick();
        QCOMPARE(refreshes(), 1);
        QCOMPARE(shown(), live);
        ticks = 0;
        while (shown() != stale && ticks < 3) {
            tick();
            ++ticks;
        }
        QCOMPARE(shown(), stale);
        QVERIFY(gbConnected);
        QCOMPARE(FRM_ORD->CIG_SERVER->accessibleDescription(), stale.last());
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));

        // A minute of ticks.
        const int connections = service.server.connectionCount();
        const qsizetype discoveries = service.discovery.requests().size();
        const int refreshesBefore = refreshes();
        for (int i = 0; i < 60; ++i)
            tick();
        const int reconnects = service.server.connectionCount() - connections;
        const QString counts = QStringLiteral("%1 connections, %2 discovery requests, %3 refreshes")
                                   .arg(reconnects)
                                   .arg(service.discovery.requests().size() - discoveries)
                                   .arg(refreshes() - refreshesBefore);
        QVERIFY2(reconnects >= 1 && reconnects <= 5, qPrintable(counts));
        QVERIFY2(service.discovery.requests().size() - discoveries <= 5, qPrintable(counts));
        QVERIFY2(refreshes() - refreshesBefore <= 5, qPrintable(counts));
        QCOMPARE(shown(), stale);
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), req + QStringLiteral(" BOARD NOT LIVE")), 1);

        // The server answers again: the next refresh clears the sign.
        service.server.setReply(req, FakeServiceServer::pages({page({}, QStringLiteral("9"))}));
        ticks = 0;
        while (FRM_ORD->gsSyncDate != QLatin1String("9") && ticks <= TFRM_ORD::kFailedRefreshMaxWait) {
            tick();
            ++ticks;
        }
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("9"));
        QCOMPARE(shown(), live);
        QCOMPARE(FRM_ORD->CIG_SERVER->accessibleDescription(), TFRM_MAIN::func_ConnectStateText(2));
        QCOMPARE(channel_testing::countLinesStarting(dailyLogLines(), req + QStringLiteral(" BOARD LIVE AGAIN")), 1);
        const int answered = refreshes();
        for (int i = 0; i < 3; ++i)
            tick();
        // The orders and the cash, three ticks on.
        QCOMPARE(refreshes(), answered + 2);
    }
};

QORVORT_TEST(TestServerOutage)
#include "tst_outage.moc"
