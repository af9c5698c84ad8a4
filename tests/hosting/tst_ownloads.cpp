// What the program asks of the server by itself (the board's refresh, the
// dispatch screens' rider list, the message poll) when the server fails or
// hangs: every such load counts for the connection picture's sign and backs
// off, a silent server holds the window a few seconds and never the read
// timeout, a slow one still refreshes the board, and the board is live again
// within a few seconds of the server's return.
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>

#include "HostingFixture.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "orders/OrderFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace hosting_testing;

namespace {

const QString kOrders = QStringLiteral("CS01_01_V05");
const QString kRiders = QStringLiteral("CSDVRY");
const QString kPoll = QStringLiteral("MG00_01_V01");

FakeReply answered()
{
    return FakeReply{{FakeServiceServer::frame('1', QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}"))}};
}

FakeReply ordersWithStamp(const QString &stamp)
{
    return FakeReply{FakeServiceServer::pages({order_testing::page({}, stamp)})};
}

// How the connection picture looks: the socket's word, the picture, its tooltip.
QStringList shown()
{
    QLabel *picture = FRM_ORD->CIG_SERVER;
    return {gTcpClient && gTcpClient->Connected() ? "socket up" : "socket down",
            QString::number(picture->property("iconIndex").toInt()), picture->toolTip()};
}

QStringList staleSign(const QString &part)
{
    return {"socket up", "3", QStringLiteral("서버 응답 없음: %1이 갱신되지 않습니다").arg(part)};
}

const QStringList kLive{"socket up", "2", ""};

// The board on the test's own ticks alone, its own loads waiting half a
// second for a reply, without the delivery information and the message poll.
struct OwnTicksOnly
{
    testing_support::ScopedHook<int> shortWait{giOwnReplyWaitMs, 500};
    testing_support::ScopedHook<std::function<void()>> info{gBoardDvryInfoLoad, [] {}};
    testing_support::ScopedHook<std::function<void()>> messages{gBoardMessageCheck, [] {}};
    const QSignalBlocker timerOff{FRM_ORD->TMR_SEARCH};
};

} // namespace

class TestOwnLoads : public QObject
{
    Q_OBJECT

    std::optional<channel_testing::ServiceSetup> m_service;

    // The main window connected to the fake service, the base data in; with
    // Riders the board's branch chosen (its rider list is asked first in
    // every round).
    void connectBoard(bool Riders = true)
    {
        m_service.emplace();
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = m_service->server.port();
        FRM_MAIN->proc_ConnectServer();
        gbBaseDataReady = true;
        if (Riders) {
            FRM_ORD->FSELECT_HD_CODE = QStringLiteral("H1");
            FRM_ORD->FSELECT_BR_CODE = QStringLiteral("B1");
        }
        m_service->server.setDefaultReply(answered());
        m_service->server.setReply(kOrders, ordersWithStamp(QStringLiteral("7")));
    }
    FakeServiceServer &server() { return m_service->server; }
    static void tick() { FRM_ORD->TMR_SEARCHTimer(); }
    // The server answers again: within a few ticks the sign is gone and
    // the board shows the orders of that stamp.
    void liveWithinFiveTicks(const QString &stamp)
    {
        int ticks = 0;
        while (shown() != kLive && ticks < 10) {
            // What the server sends meanwhile arrives between the ticks.
            QTest::qWait(200);
            tick();
            ++ticks;
        }
        QVERIFY2(ticks <= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(shown(), kLive);
        QCOMPARE(FRM_ORD->gsSyncDate, stamp);
    }

private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
        channel_testing::clearDailyLog();
    }
    void cleanup()
    {
        m_service.reset();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        proc_ForgetReplyTimes();
        deleteForms();
    }

    // A feed other than the orders fails every time: the connection
    // picture shows it within a few ticks and names what is stale, the feed
    // is asked ever more rarely (a minute of ticks brings a few connections
    // and discovery requests at most), the orders meanwhile refresh on their
    // ticks, and the feed's first answer clears the sign. Ticks are the
    // test's to give.
    void everyFeedFailingShowsAndBacksOff_data()
    {
        QTest::addColumn<QString>("reqNum");
        QTest::addColumn<bool>("spoiled");
        QTest::addColumn<QString>("part");
        QTest::newRow("rider list spoiled") << kRiders << true << QStringLiteral("관제 기사 목록");
        QTest::newRow("inbox poll reset") << kPoll << false << QStringLiteral("메세지함");
    }
    void everyFeedFailingShowsAndBacksOff()
    {
        QFETCH(QString, reqNum);
        QFETCH(bool, spoiled);
        QFETCH(QString, part);
        connectBoard();
        QVERIFY(gbConnected);
        testing_support::ScopedHook info(gBoardDvryInfoLoad, [] {});
        const QSignalBlocker ownTicksOnly(FRM_ORD->TMR_SEARCH);
        for (int i = 0; i < 6; ++i)
            tick();
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QVERIFY(server().requestCodes().contains(reqNum));
        QCOMPARE(shown(), kLive);

        FakeReply failing;
        if (spoiled)
            failing.frames = {FakeServiceServer::frame('1', QStringLiteral("<html>502 Bad Gateway</html>"))};
        else
            failing.fault = FakeReply::Fault::Reset;
        server().setReply(reqNum, failing);
        int ticks = 0;
        while (shown() != staleSign(part) && ticks < 15) {
            tick();
            ++ticks;
        }
        QCOMPARE(shown(), staleSign(part));
        QCOMPARE(FRM_ORD->CIG_SERVER->accessibleDescription(), staleSign(part).last());
        QVERIFY(gbConnected);

        // A minute of ticks: few connections, and the orders refresh all the while.
        server().clearRequests();
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("8")));
        const int connections = server().connectionCount();
        const qsizetype discoveries = m_service->discovery.requests().size();
        for (int i = 0; i < 60; ++i)
            tick();
        const QString counts = QStringLiteral("%1 connections, %2 discovery requests, %3 asks of the feed")
                                   .arg(server().connectionCount() - connections)
                                   .arg(m_service->discovery.requests().size() - discoveries)
                                   .arg(server().requestCodes().count(reqNum));
        QVERIFY2(server().connectionCount() - connections <= 5, qPrintable(counts));
        QVERIFY2(m_service->discovery.requests().size() - discoveries <= 5, qPrintable(counts));
        QVERIFY2(server().requestCodes().count(reqNum) >= 1, qPrintable(counts));
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("8"));
        QVERIFY2(server().requestCodes().count(kOrders) >= 20, qPrintable(counts));
        QCOMPARE(shown(), staleSign(part));

        // The feed answers again: its next ask clears the sign.
        server().setReply(reqNum, answered());
        ticks = 0;
        while (shown() != kLive && ticks <= TFRM_ORD::kFailedRefreshMaxWait + 3) {
            tick();
            ++ticks;
        }
        QCOMPARE(shown(), kLive);
    }

    // A server that takes the request and never answers, the board on its
    // own timer: the sign comes within 15 s, and the window is never held
    // for the read timeout: its longest hold (its own work and its own
    // waits, which a loaded machine does not lengthen) stays under 5 s, so
    // a click made meanwhile acts within that. The server is asked a few
    // times meanwhile, not at every tick.
    void silentServerHoldsTheWindowBriefly()
    {
        connectBoard(false);
        QVERIFY(gbConnected);
        FRM_ORD->TMR_SEARCH->start();
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->gsSyncDate, QStringLiteral("7"), 10000);

        FakeReply silent;
        silent.fault = FakeReply::Fault::Stall;
        silent.stallMs = -1;
        server().setDefaultReply(silent);
        server().setReply(kOrders, silent);
        auto released = qScopeGuard([this] { server().releaseHeldReplies(); });
        server().clearRequests();
        channel_testing::Heartbeat heartbeat;
        QElapsedTimer since;
        since.start();
        QTRY_VERIFY_WITH_TIMEOUT(shown() == staleSign(QStringLiteral("주문현황")), 15000);
        const qint64 signMs = since.elapsed();
        QVERIFY2(signMs < 15000, qPrintable(QString::number(signMs)));
        QTest::qWait(3000);
        QVERIFY2(heartbeat.longestOwnHoldMs() < 5000,
                 qPrintable(QStringLiteral("held %1 ms, sign after %2 ms")
                                .arg(heartbeat.longestOwnHoldMs())
                                .arg(signMs)));
        QVERIFY2(server().requestCodes().size() <= 3, qPrintable(server().requestCodes().join(',')));
    }

    // A server that answers every refresh only after 8 s still refreshes
    // the board: the first refresh given up on teaches the program to wait
    // longer.
    void slowServerStillRefreshes()
    {
        connectBoard(false);
        QVERIFY(gbConnected);
        FRM_ORD->TMR_SEARCH->start();
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->gsSyncDate, QStringLiteral("7"), 10000);

        FakeReply slow = ordersWithStamp(QStringLiteral("8"));
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = 8000;
        server().setReply(kOrders, slow);
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->gsSyncDate, QStringLiteral("8"), 40000);
        QCOMPARE(shown(), kLive);
        slow = ordersWithStamp(QStringLiteral("9"));
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = 8000;
        server().setReply(kOrders, slow);
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->gsSyncDate, QStringLiteral("9"), 30000);
    }

    // The rider list, asked first in every round, gets no reply while the
    // orders would be answered: the ticks that wait for the rider list's
    // reply and the rounds that end at it leave the board unrefreshed, and
    // the sign names the board with the rider list instead of showing it
    // live. Once the rider list answers, the board refreshes and is live.
    void silentRiderListShowsTheBoardHeldBack()
    {
        connectBoard();
        QVERIFY(gbConnected);
        const OwnTicksOnly ownTicks;
        for (int i = 0; i < 3; ++i)
            tick();
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(shown(), kLive);

        FakeReply silent = answered();
        silent.fault = FakeReply::Fault::Stall;
        silent.stallMs = 600000; // held until released
        server().setReply(kRiders, silent);
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("8")));
        auto released = qScopeGuard([this] { server().releaseHeldReplies(); });
        const QStringList both{"socket up", "3",
                               QStringLiteral("서버 응답 없음: 주문현황, 관제 기사 목록이 갱신되지 않습니다")};
        QElapsedTimer since;
        since.start();
        qint64 boardNamedMs = -1;
        while (shown() != both && since.elapsed() < 20000) {
            tick();
            if (boardNamedMs < 0 && shown().last().contains(QStringLiteral("주문현황")))
                boardNamedMs = since.elapsed();
            QTest::qWait(100);
        }
        const QString when = QStringLiteral("board named after %1 ms, both after %2 ms, sign %3")
                                 .arg(boardNamedMs)
                                 .arg(since.elapsed())
                                 .arg(shown().join('/'));
        QCOMPARE(shown(), both);
        QVERIFY2(boardNamedMs >= 0 && boardNamedMs < 15000, qPrintable(when));
        // Named because it was not refreshed.
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(FRM_ORD->CIG_SERVER->accessibleDescription(), both.last());

        server().setReply(kRiders, answered());
        server().releaseHeldReplies();
        liveWithinFiveTicks(QStringLiteral("8"));
    }

    // The server fails every request for a while (resets each one, or
    // answers none), then answers again: the board is live again within a
    // few ticks, not after its longest wait. Ticks are the test's to give.
    void liveSoonAfterTheServerIsBack_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("every request reset") << false;
        QTest::newRow("every request unanswered") << true;
    }
    void liveSoonAfterTheServerIsBack()
    {
        QFETCH(bool, silent);
        connectBoard(false);
        QVERIFY(gbConnected);
        const OwnTicksOnly ownTicks;
        for (int i = 0; i < 3; ++i)
            tick();
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));

        // Held replies are whole ones: they come when the server is back.
        FakeReply failing = answered();
        FakeReply failingOrders = ordersWithStamp(QStringLiteral("8"));
        for (FakeReply *r : {&failing, &failingOrders}) {
            r->fault = silent ? FakeReply::Fault::Stall : FakeReply::Fault::Reset;
            r->stallMs = 600000; // held until released
        }
        server().setDefaultReply(failing);
        server().setReply(kOrders, failingOrders);
        // Long enough for the longest wait between refreshes.
        QElapsedTimer outage;
        outage.start();
        int ticks = 0;
        while ((ticks < 70 || outage.elapsed() < 35000) && ticks < 400) {
            tick();
            ++ticks;
            if (silent)
                QTest::qWait(100);
        }
        QCOMPARE(shown(), staleSign(QStringLiteral("주문현황")));

        // Back: the held replies come, and every request is answered.
        server().setDefaultReply(answered());
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("9")));
        server().releaseHeldReplies();
        liveWithinFiveTicks(QStringLiteral("9"));
    }
};

QORVORT_TEST(TestOwnLoads)
#include "tst_ownloads.moc"
