// The caller-ID server link against a fake server on loopback: registration
// after every connect, list-mode polls and their calls, the server's stop
// mark, the limits on reconnecting and who may poll.
#include <QElapsedTimer>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "CidFixture.h"
#include "hosting/HostingFixture.h"
#include "login/uCidRecord.h"
#include "main/MainHosting.h"
#include "support/ChannelTestKit.h"
#include "support/FakeCidServer.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/ActivityIndicator.h"

using namespace cid_testing;
using namespace hosting_testing;

namespace {

QByteArray withEtx(const QString &request)
{
    return cp949::encode(request) + '\x03';
}

int cidIcon()
{
    return FRM_ORD->CIG_CID->property("iconIndex").toInt();
}

} // namespace

// A main window whose caller-ID link goes to a fake server in list mode.
class CidLinkFixture : public QObject
{
    Q_OBJECT
protected:
    void setUp()
    {
        proc_ClearGlobals();
        gsCurPage.clear();
        buildMain(IntakeWindows::Left);
        fillLists();
        m_server = std::make_unique<FakeCidServer>();
        QVERIFY(m_server->start());
        gCidInfo.Use_yn = QStringLiteral("1");
        gCidInfo.IGubun = 1;
        gCidInfo.SERVER_IP = QStringLiteral("127.0.0.1");
        gCidInfo.Port = m_server->port();
        gCidInfo.NaeSun = QStringLiteral("12 34");
        giFirstInstance = 1;
        m_recorder = std::make_unique<CallRecorder>();
        testing_support::messages().clear();
    }
    void tearDown()
    {
        m_recorder.reset();
        deleteForms();
        m_server.reset();
        proc_ClearGlobals();
    }

    std::unique_ptr<FakeCidServer> m_server;
    std::unique_ptr<CallRecorder> m_recorder;
};

class TestCidLink : public CidLinkFixture
{
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void registersThenPolls()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QCOMPARE(m_server->requests(), QList<QByteArray>{withEtx(func_CidMakeReq101("12 34"))});
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        QCOMPARE(cidIcon(), 0);
        QVERIFY(FRM_ORD->AWP_CID_STAT->isAnimating());
        QCOMPARE(FRM_ORD->AWP_CID_STAT->accessibleDescription(), QStringLiteral("수신 중"));

        m_server->queuePollReply("1,0212345678,01011112222,10:00:01\x01" "2,0311112222,01033334444,10:00:02");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QCOMPARE(m_server->requests().value(1), withEtx(func_CidMakeReq102("12 34")));
        QCOMPARE(m_recorder->calls, (QList<QStringList>{
                              {"117", "1", "0212345678", "12 3", "00", "01011112222", "10:00:01"},
                              {"117", "2", "0311112222", "12 3", "00", "01033334444", "10:00:02"}}));
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        QCOMPARE(FRM_MAIN->tmrIDTCID->interval(), 700);

        // An empty list and a reply with "!" are no calls; polling goes on.
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        m_server->queuePollReply("!1,0212345678,01011112222,10:00:03");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QCOMPARE(m_recorder->calls.size(), 2);
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());

        // "@": the server stops the polls until the next connect.
        m_server->queuePollReply("@");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QVERIFY(!FRM_MAIN->tmrIDTCID->isActive());
        QCOMPARE(FRM_MAIN->tmrIDTCID_Tag, 1);
        QCOMPARE(cidIcon(), 1);
        QVERIFY(!FRM_ORD->AWP_CID_STAT->isAnimating());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("READ:@")));

        // Every connect registers again.
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QCOMPARE(m_server->requests().last(), withEtx(func_CidMakeReq101("12 34")));
        QCOMPARE(m_server->connectionCount(), 2);
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
    }

    // The ring of an up but quiet link stands still; a poll that brings calls
    // turns it one round, and then it stands still again.
    void callsTurnTheRingOneRound()
    {
        FRM_MAIN->Tag = 1; // shown again, not started: no login step
        FRM_MAIN->show();
        QVERIFY(QTest::qWaitForWindowExposed(FRM_MAIN));
        FRM_MAIN->proc_ShowPage(FRM_ORD, QStringLiteral("FRM_ORD"));
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        ActivityIndicator *ring = FRM_ORD->AWP_CID_STAT;
        QVERIFY(ring->isVisible());
        QVERIFY(ring->isAnimating());
        QVERIFY(!ring->isTurning());

        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QVERIFY(!ring->isTurning());

        m_server->queuePollReply("1,0212345678,01011112222,10:00:01");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QCOMPARE(m_recorder->calls.size(), 1);
        QVERIFY(ring->isTurning());
        QTRY_VERIFY_WITH_TIMEOUT(!ring->isTurning(), 5000);
        QVERIFY(ring->isAnimating());
        QCOMPARE(ring->accessibleDescription(), QStringLiteral("수신 중"));
    }

    // A poll answered with 70 KiB and no ETX: the read stops at 64 KiB and
    // says so, and the link is dropped and comes back registered.
    void replyWithoutEtxDropsTheLink()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        m_server->queueUnendedPollReply(QByteArray(70 * 1024, '1'));
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("CID READ OVER 65536 BYTES WITHOUT ETX")));
        QCOMPARE(m_server->connectionCount(), 2);
        QCOMPARE(m_server->requests().last(), withEtx(func_CidMakeReq101("12 34")));
        QVERIFY(FRM_MAIN->func_CidLinkConnected());
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        QVERIFY(m_recorder->calls.isEmpty());

        // The next poll reads the next answer of the new connection.
        m_server->queuePollReply("1,0212345678,01011112222,10:00:01");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QCOMPARE(m_recorder->calls.size(), 1);
    }

    // The board's caller-ID picture and activity indicator bring a dropped
    // link back on a double click; on a live link they do nothing.
    void doubleClickReconnectsADroppedLink()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QCOMPARE(m_server->connectionCount(), 1);
        QTest::mouseDClick(FRM_ORD->CIG_CID, Qt::LeftButton);
        QTest::mouseDClick(FRM_ORD->AWP_CID_STAT, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(m_server->connectionCount(), 1);

        FRM_MAIN->idtCID->abort();
        QTRY_VERIFY(!FRM_MAIN->func_CidLinkConnected());
        QTest::mouseDClick(FRM_ORD->CIG_CID, Qt::LeftButton);
        QTRY_COMPARE(m_server->connectionCount(), 2);
        QVERIFY(FRM_MAIN->func_CidLinkConnected());
        QCOMPARE(m_server->requests().last(), withEtx(func_CidMakeReq101("12 34")));

        FRM_MAIN->idtCID->abort();
        QTRY_VERIFY(!FRM_MAIN->func_CidLinkConnected());
        QTest::mouseDClick(FRM_ORD->AWP_CID_STAT, Qt::LeftButton);
        QTRY_COMPARE(m_server->connectionCount(), 3);
        QVERIFY(FRM_ORD->AWP_CID_STAT->isAnimating());
    }

    void secondInstanceNeverPolls()
    {
        giFirstInstance = 0;
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QTest::qWait(100);
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(!FRM_MAIN->tmrIDTCID->isActive());
    }

    // A server that drops every connection: three quick reconnects from the
    // poll, each a second later than the one before, then one every ten
    // seconds, each try and its result logged, for as long as the link is
    // wanted; switched off or closed, no more tries.
    void quickReconnectsThenEveryTenSeconds()
    {
        m_server->setDropConnections(true);
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QTRY_COMPARE(FRM_MAIN->idtCID->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        const QList<int> intervals{2000, 3000, TFRM_MAIN::kCidRetryIntervalMs, TFRM_MAIN::kCidRetryIntervalMs,
                                   TFRM_MAIN::kCidRetryIntervalMs};
        for (int tick = 1; tick <= intervals.size(); ++tick) {
            FRM_MAIN->tmrIDTCIDTimer();
            QVERIFY(cidReplied());
            QTRY_COMPARE(FRM_MAIN->idtCID->state(), QAbstractSocket::UnconnectedState);
            // A slow try's wait is counted from its start (less what the try took).
            const int interval = FRM_MAIN->tmrIDTCID->interval();
            if (intervals.at(tick - 1) == TFRM_MAIN::kCidRetryIntervalMs)
                QVERIFY2(interval <= TFRM_MAIN::kCidRetryIntervalMs && interval > TFRM_MAIN::kCidRetryIntervalMs - 1000,
                         qPrintable(QString::number(interval)));
            else
                QCOMPARE(interval, intervals.at(tick - 1));
            QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        }
        QTRY_COMPARE(m_server->connectionCount(), 6);
        QCOMPARE(FRM_MAIN->idtCID_Tag, 5);
        QCOMPARE(cidIcon(), 1);
        QVERIFY(!FRM_ORD->AWP_CID_STAT->isAnimating());
        QVERIFY(m_recorder->calls.isEmpty());
        QStringList tries;
        for (const QString &l : channel_testing::dailyLogLines())
            if (l.startsWith(QLatin1String("CID RECONNECT")))
                tries << l;
        const QString address = QStringLiteral("127.0.0.1:%1").arg(m_server->port());
        QStringList expected;
        for (int n = 1; n <= 5; ++n)
            expected << QStringLiteral("CID RECONNECT %1 : %2").arg(n).arg(address)
                     << QStringLiteral("CID RECONNECT FAIL : connection closed");
        QCOMPARE(tries, expected);

        // Caller-ID switched off: the next tick tries nothing and stops.
        gCidInfo.Use_yn = QStringLiteral("0");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(!FRM_MAIN->tmrIDTCID->isActive());
        // Closed by the program: no try either.
        gCidInfo.Use_yn = QStringLiteral("1");
        FRM_MAIN->proc_CloseCidLink();
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(!FRM_MAIN->tmrIDTCID->isActive());
        QTest::qWait(100);
        QCOMPARE(m_server->connectionCount(), 6);
    }

    // A link the server stopped with "@" stays stopped when its connection
    // then drops: no try of its own.
    void stoppedByTheServerIsNotRetried()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        m_server->queuePollReply("@");
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QCOMPARE(FRM_MAIN->tmrIDTCID_Tag, 1);
        m_server->stop();
        QTRY_VERIFY(!FRM_MAIN->func_CidLinkConnected());
        QVERIFY(!FRM_MAIN->tmrIDTCID->isActive());
    }

    // A caller-ID server machine that is down answers no connect: each try
    // runs to its time-out (one second; 500 ms here, twice the longest the
    // window may go without answering) with the window answering meanwhile,
    // and the next try is scheduled.
    void silentServerKeepsTheWindowAnswering()
    {
        FRM_MAIN->CidConnectTimeoutMs = 500;
        channel_testing::SilentPort silent;
        QVERIFY(silent.isReady());
        gCidInfo.Port = silent.port();
        channel_testing::Heartbeat heartbeat;
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QVERIFY(!FRM_MAIN->func_CidLinkConnected());
        QVERIFY2(heartbeat.longestOwnHoldMs() < 250, qPrintable(QString::number(heartbeat.longestOwnHoldMs())));
        QVERIFY(FRM_MAIN->tmrIDTCID->isActive());
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("CID RECONNECT FAIL : Socket operation timed out")));
        QVERIFY2(heartbeat.longestOwnHoldMs() < 250, qPrintable(QString::number(heartbeat.longestOwnHoldMs())));
    }

    // A hung server that comes back having lost what it held (the waiting
    // registration is never answered): the next try is due the retry
    // interval after the last one began, not after its registration timed
    // out, so the link is back within that interval of the server's return.
    void slowTriesComeStartToStart()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        m_server->setSilent(true);
        // The poll goes unanswered and the link drops; then the three quick tries.
        FRM_MAIN->tmrIDTCIDTimer();
        QVERIFY(cidReplied());
        for (int tick = 0; tick < 3; ++tick) {
            FRM_MAIN->tmrIDTCIDTimer();
            QVERIFY(cidReplied());
        }
        QVERIFY(!FRM_MAIN->func_CidLinkConnected());
        QVERIFY(FRM_MAIN->idtCID_Tag >= 3);
        // Each try waited about a second for its registration (a coarse timer
        // may end it 5 % early): that second is not waited again.
        const int interval = FRM_MAIN->tmrIDTCID->interval();
        QVERIFY2(interval <= TFRM_MAIN::kCidRetryIntervalMs - 900, qPrintable(QString::number(interval)));

        m_server->setSilent(false, FakeCidServer::Held::Dropped);
        QElapsedTimer back;
        back.start();
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->func_CidLinkConnected() && !FRM_MAIN->func_CidReplyAwaited(),
                                 TFRM_MAIN::kCidRetryIntervalMs);
        qInfo("link back %lld ms after the server answered again", back.elapsed());
        QVERIFY(channel_testing::dailyLogLines().contains(QStringLiteral("CID RECONNECT OK")));
    }

    void unusableAddress()
    {
        gCidInfo.SERVER_IP = QStringLiteral(" 1.2.3 ");
        QVERIFY(!FRM_MAIN->fnc_cid_conf());
        QCOMPARE(testing_support::messages().texts(),
                 QStringList{QStringLiteral("발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!")});
        QCOMPARE(gsCurPage, QStringLiteral("FRM_CONFIG"));
        QVERIFY(!FRM_MAIN->idtCID);
        QTest::qWait(50);
        QCOMPARE(m_server->connectionCount(), 0);
    }

    void fixedRecordMode()
    {
        gCidInfo.IGubun = 0;
        const QByteArray record = "101" "1   " "0212345678    " "12 3" "00" "01011112222   " "10:00:01"
                                  + QByteArray(52, ' ');
        FRM_MAIN->proc_Cid_Read(record);
        QByteArray noCaller = record;
        noCaller.replace(27, 14, QByteArray(14, ' '));
        FRM_MAIN->proc_Cid_Read(noCaller);
        QCOMPARE(m_recorder->calls, (QList<QStringList>{{"101", "1", "0212345678", "12 3", "00", "01011112222", "10:00:01"}}));
    }

    // Fixed records over the link: a record that comes in two writes, the
    // second carrying the start of the next record, is read whole and the
    // next poll reads the rest of the next one: both calls, in order, and no
    // read timeout.
    void fixedRecordsInPieces()
    {
        gCidInfo.IGubun = 0;
        channel_testing::clearDailyLog();
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        gCidInfo.Port = server.serverPort();
        const auto record = [](const char *line, const char *caller) {
            return (QByteArray("101") + line + "   " + "0212345678    " "12 3" "00" + caller + "   " "10:00:01")
                .leftJustified(93, ' ');
        };
        const QByteArray first = record("1", "01011112222");
        const QByteArray second = record("2", "01033334444");
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(server.hasPendingConnections() || server.waitForNewConnection(5000));
        QTcpSocket *peer = server.nextPendingConnection();
        QVERIFY(peer->waitForReadyRead(5000));
        QCOMPARE(peer->readAll(), withEtx(func_CidMakeReq101("12 34")));
        peer->write(QByteArray("101 ").leftJustified(93, ' ')); // the registration's answer: no call
        peer->flush();
        QVERIFY(cidReplied());
        QVERIFY(FRM_MAIN->func_CidLinkConnected());

        FRM_MAIN->tmrIDTCIDTimer();
        peer->write(first.left(40));
        peer->flush();
        QTest::qWait(100);
        peer->write(first.mid(40) + second.left(30));
        peer->flush();
        QVERIFY(cidReplied());
        FRM_MAIN->tmrIDTCIDTimer();
        QTest::qWait(100);
        peer->write(second.mid(30));
        peer->flush();
        QVERIFY(cidReplied());
        QCOMPARE(m_recorder->calls, (QList<QStringList>{{"101", "1", "0212345678", "12 3", "00", "01011112222", "10:00:01"},
                                                       {"101", "2", "0212345678", "12 3", "00", "01033334444", "10:00:01"}}));
        const QStringList log = channel_testing::dailyLogLines();
        QVERIFY2(!log.join(u'|').contains(QStringLiteral("read timeout")), qPrintable(log.join(u'|')));
        QVERIFY(FRM_MAIN->func_CidLinkConnected());
        QCOMPARE(server.hasPendingConnections(), false);
    }

    void shutdownClosesTheLink()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QTcpSocket *link = FRM_MAIN->idtCID;
        QCOMPARE(link->state(), QAbstractSocket::ConnectedState);
        FRM_MAIN->proc_CloseProgram(QString());
        QCOMPARE(link->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!FRM_MAIN->tmrIDTCID->isActive());
    }

};

// The longest of the link's cases, a class of its own so that it runs as a
// test entry of its own.
class TestCidLinkHang : public CidLinkFixture
{
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // A server that keeps its connection but stops answering, for 30 s: the
    // window goes on without a hold (the longest gap of a 10 ms timer), the
    // link's drop is logged once with its reason while the tries go on, and
    // the link is back within the retry interval (ten seconds) of the server
    // answering again, its calls coming through.
    void hungServerNeverHoldsTheWindow()
    {
        QVERIFY(FRM_MAIN->fnc_cid_conf());
        QVERIFY(cidReplied());
        QVERIFY(FRM_MAIN->func_CidLinkConnected());
        channel_testing::clearDailyLog();
        m_server->setSilent(true);
        {
            channel_testing::Heartbeat heartbeat;
            QTest::qWait(30000);
            // The program's own hold: a loaded machine that runs others
            // meanwhile is no hold of the window's.
            const qint64 longest = heartbeat.longestOwnHoldMs();
            qInfo("longest hold of the window while the server hung: %lld ms (work %lld ms, asleep %lld ms in "
                  "%lld waits; %lld ms with the time the machine ran others)",
                  longest, heartbeat.longestWorkMs(), heartbeat.longestSleepMs(), heartbeat.longestSleepWaits(),
                  heartbeat.longestGapMs());
            // The same bound as the window's other holds: a hung read held
            // the window for seconds; ticks of work under a loaded machine
            // stay well below it.
            QVERIFY2(longest < 250, qPrintable(QString::number(longest)));
        }
        const QStringList hung = channel_testing::dailyLogLines();
        QCOMPARE(channel_testing::countLinesStarting(hung, QStringLiteral("CID Disconnected")), 1);
        QVERIFY(hung.contains(QStringLiteral("CID Disconnected read timeout")));
        // It went on trying: the quick reconnects and the slow ones.
        QVERIFY2(channel_testing::countLinesStarting(hung, QStringLiteral("CID RECONNECT FAIL : read timeout")) >= 4,
                 qPrintable(hung.join(u'|')));
        QVERIFY(!hung.contains(QStringLiteral("CID RECONNECT OK")));
        QVERIFY(m_recorder->calls.isEmpty());

        m_server->queuePollReply("1,0212345678,01011112222,10:00:01");
        m_server->setSilent(false);
        QElapsedTimer back;
        back.start();
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->func_CidLinkConnected() && !FRM_MAIN->func_CidReplyAwaited(),
                                 TFRM_MAIN::kCidRetryIntervalMs);
        qInfo("link back %lld ms after the server answered again", back.elapsed());
        QTRY_COMPARE(m_recorder->calls.size(), 1);
        QCOMPARE(channel_testing::countLinesStarting(channel_testing::dailyLogLines(), QStringLiteral("CID Disconnected")),
                 1);
    }
};

QORVORT_TEST(TestCidLink)
QORVORT_TEST(TestCidLinkHang)
#include "tst_cidlink.moc"
