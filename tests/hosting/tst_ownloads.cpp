// What the program asks of the server by itself (the board's refresh, the
// dispatch screens' rider list, the message poll) when the server fails or
// hangs: every such load counts for the connection picture's sign and backs
// off, a silent server holds the window a few seconds and never the read
// timeout, a slow one still refreshes the board, and the board is live again
// within a few seconds of the server's return; a request the user started
// keeps its timeout and shows that it waits. On a real display as well.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <atomic>

#include "HostingFixture.h"
#include "foundation/WindowPulse.h"
#include "foundation/uTcpClient.h"
#include "main/MainHosting.h"
#include "orders/OrderFixture.h"
#include "support/AccessCheck.h"
#include "support/RealInput.h"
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

} // namespace

// The set-up both classes share: the main window connected to the fake service.
class OwnLoadsFixture : public QObject
{
protected:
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
    // The board's ticks are the test's to give, and only the tick's round
    // and keep-alive ask: the delivery information and the message poll
    // have their own rhythm. Three ticks bring the board's first refresh.
    struct RoundsOnly
    {
        testing_support::ScopedHook<std::function<void()>> info{gBoardDvryInfoLoad, [] {}};
        testing_support::ScopedHook<std::function<void()>> messages{gBoardMessageCheck, [] {}};
        const QSignalBlocker ownTicksOnly{FRM_ORD->TMR_SEARCH};
        RoundsOnly()
        {
            for (int i = 0; i < 3; ++i)
                tick();
        }
    };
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
    // The feeds that fail every time: the request, whether its reply is
    // spoiled (else its connection reset), and its part's name on the sign.
    static void feedFailures()
    {
        QTest::addColumn<QString>("reqNum");
        QTest::addColumn<bool>("spoiled");
        QTest::addColumn<QString>("part");
        QTest::newRow("rider list spoiled") << kRiders << true << QStringLiteral("관제 기사 목록");
        QTest::newRow("inbox poll reset") << kPoll << false << QStringLiteral("메세지함");
    }
    static FakeReply failingFeed(bool spoiled)
    {
        FakeReply failing;
        if (spoiled)
            failing.frames = {FakeServiceServer::frame('1', QStringLiteral("<html>502 Bad Gateway</html>"))};
        else
            failing.fault = FakeReply::Fault::Reset;
        return failing;
    }
    // The board on its own timer, its first refresh in.
    void startBoard()
    {
        FRM_ORD->TMR_SEARCH->start();
        QTRY_COMPARE_WITH_TIMEOUT(FRM_ORD->gsSyncDate, QStringLiteral("7"), 10000);
    }
    void tearDown()
    {
        m_service.reset();
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
        proc_ForgetReplyTimes();
        deleteForms();
    }
};

class TestOwnLoads : public OwnLoadsFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        proc_ClearGlobals();
        buildMain(IntakeWindows::Left);
        channel_testing::clearDailyLog();
    }
    void cleanup() { tearDown(); }

    // A feed other than the orders fails every time: the connection
    // picture shows it within a few ticks and names what is stale, the feed
    // is asked ever more rarely (a minute of ticks brings a few connections
    // and discovery requests at most), the orders meanwhile refresh on their
    // ticks, and the feed's first answer clears the sign. Ticks are the
    // test's to give.
    void everyFeedFailingShowsAndBacksOff_data() { feedFailures(); }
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

        const FakeReply failing = failingFeed(spoiled);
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

    // A keep-alive without a reply (asked after a minute without one, as a
    // server that resets every connection leaves it) counts for the sign as
    // the connection's part, at the second in a row; the next answer of any
    // of the program's own loads clears it, since the server answers again.
    void failingKeepAliveShowsUntilAnAnswer()
    {
        connectBoard(false);
        QVERIFY(gbConnected);
        const RoundsOnly rounds;
        QCOMPARE(shown(), kLive);

        FakeReply reset;
        reset.fault = FakeReply::Fault::Reset;
        server().setReply(QStringLiteral("999"), reset);
        giIdleSeconds = kKeepAliveIdleSeconds;
        FRM_MAIN->proc_BoardConnectionStep();
        QCOMPARE(shown(), kLive);
        FRM_MAIN->proc_BoardConnectionStep();
        QCOMPARE(server().requestCodes().count(QStringLiteral("999")), 2);
        QCOMPARE(shown(), staleSign(QStringLiteral("서버 연결")));

        FRM_ORD->TMR_SEARCH_Tag = 2;
        tick();
        QCOMPARE(FRM_ORD->failedInRow(TFRM_ORD::OwnLoad::KeepAlive), 0);
        QCOMPARE(shown(), kLive);
    }

    // A request the user started keeps its read timeout: a reply later
    // than the program's own wait is still read, and one that never comes
    // is given up at the timeout, the time it was shown waiting included.
    // Once it has waited a couple of seconds the window says so (the status
    // bar's line, the wait cursor), a screen reader is told once, and all of
    // it goes when the request is over; a quick reply shows nothing, nor
    // does a request whose timeout comes first.
    void theUsersRequestShowsThatItWaits_data()
    {
        QTest::addColumn<int>("replyMs");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("shownWaiting");
        QTest::newRow("reply after 0.5 s") << 500 << 30000 << false;
        QTest::newRow("reply after 6 s") << 6000 << 30000 << true;
        QTest::newRow("no reply in a 5 s timeout") << -1 << 5000 << true;
        QTest::newRow("no reply in a 1.5 s timeout") << -1 << 1500 << false;
    }
    void theUsersRequestShowsThatItWaits()
    {
        QFETCH(int, replyMs);
        QFETCH(int, timeoutMs);
        QFETCH(bool, shownWaiting);
        connectBoard(false);
        QVERIFY(gbConnected);
        auto *line = FRM_MAIN->findChild<QLabel *>(QStringLiteral("DSB_REPLY_WAIT"));
        QVERIFY(line);
        const QString waiting = QStringLiteral("서버 응답을 기다리는 중…");
        const QString req = QStringLiteral("CS02_01_V01");
        FakeReply slow = answered();
        slow.fault = FakeReply::Fault::Stall;
        slow.stallMs = replyMs;
        server().setReply(req, slow);
        auto released = qScopeGuard([this] { server().releaseHeldReplies(); });

        // What the window showed when it was told the request waits, and
        // when the wait was over (before the reconnect a lost reply makes).
        QStringList seen;
        QElapsedTimer took;
        qint64 overAtMs = -1;
        testing_support::ScopedHook watch(gReplyWaitShown,
                                          [&seen, &took, &overAtMs, line, shown = gReplyWaitShown](bool w) {
            shown(w);
            if (!w)
                overAtMs = took.elapsed();
            const QCursor *cursor = QApplication::overrideCursor();
            seen << QStringLiteral("%1 %2 \"%3\" %4")
                        .arg(w ? "waiting" : "over", line->isVisibleTo(FRM_MAIN) ? "line shown" : "line hidden",
                             line->text(), cursor && cursor->shape() == Qt::WaitCursor ? "wait cursor" : "cursor");
        });
        testing_support::ReaderNotices reader;
        took.start();
        TServerReply reply;
        TSendOutcome outcome = TSendOutcome::NotSent;
        func_SendRecv(gTcpClient, req, QStringLiteral("ADM1"), gsSep, QString(), QString(), timeoutMs, reply, nullptr,
                      &outcome);
        const qint64 returnedMs = took.elapsed();
        if (replyMs < 0) {
            QCOMPARE(outcome, TSendOutcome::Lost);
            // Given up at the timeout, not the shown wait's time later.
            const qint64 gaveUpMs = shownWaiting ? overAtMs : returnedMs;
            QVERIFY2(gaveUpMs >= timeoutMs - 100 && gaveUpMs < timeoutMs + 1000, qPrintable(QString::number(gaveUpMs)));
        } else {
            QCOMPARE(outcome, TSendOutcome::Answered);
        }
        // Longer than the program's own requests wait.
        if (shownWaiting && replyMs > 0)
            QVERIFY2(returnedMs > kOwnReplyWaitMs, qPrintable(QString::number(returnedMs)));
        if (shownWaiting)
            QCOMPARE(seen, (QStringList{QStringLiteral("waiting line shown \"%1\" wait cursor").arg(waiting),
                                        QStringLiteral("over line hidden \"%1\" cursor").arg(waiting)}));
        else
            QCOMPARE(seen, QStringList());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(line->isHidden());
        int told = 0;
        for (const auto &notice : reader.of(QAccessible::ObjectShow))
            told += notice.name == waiting;
        QCOMPARE(told, shownWaiting ? 1 : 0);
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
        startBoard();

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
        // The board named first; the parts its silence holds back follow.
        QTRY_VERIFY_WITH_TIMEOUT(shown().value(1) == QStringLiteral("3")
                                     && shown().value(2).startsWith(QStringLiteral("서버 응답 없음: 주문현황")),
                                 15000);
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
        startBoard();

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
    // live; the message poll and the delivery information, due but held
    // back by the same wait, are named too. Once the rider list answers,
    // the board refreshes and every part is live.
    void silentRiderListShowsTheBoardHeldBack()
    {
        connectBoard();
        QVERIFY(gbConnected);
        // The rider list's silence ends each tick's wait in half a second.
        const testing_support::ScopedHook<int> shortWait{giOwnReplyWaitMs, 500};
        const RoundsOnly rounds;
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(shown(), kLive);

        FakeReply silent = answered();
        silent.fault = FakeReply::Fault::Stall;
        silent.stallMs = 600000; // held until released
        server().setReply(kRiders, silent);
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("8")));
        auto released = qScopeGuard([this] { server().releaseHeldReplies(); });
        const QStringList all{"socket up", "3",
                              QStringLiteral("서버 응답 없음: 주문현황, 관제 기사 목록, 메세지함, 배송 현황이 갱신되지 않습니다")};
        QElapsedTimer since;
        since.start();
        qint64 boardNamedMs = -1;
        while (shown() != all && since.elapsed() < 30000) {
            tick();
            if (boardNamedMs < 0 && shown().last().contains(QStringLiteral("주문현황")))
                boardNamedMs = since.elapsed();
            QTest::qWait(100);
        }
        const QString when = QStringLiteral("board named after %1 ms, all after %2 ms, sign %3")
                                 .arg(boardNamedMs)
                                 .arg(since.elapsed())
                                 .arg(shown().join('/'));
        QVERIFY2(shown() == all, qPrintable(when));
        QVERIFY2(boardNamedMs >= 0 && boardNamedMs < 15000, qPrintable(when));
        // Named because it was not refreshed.
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));
        QCOMPARE(FRM_ORD->CIG_SERVER->accessibleDescription(), all.last());

        server().setReply(kRiders, answered());
        server().releaseHeldReplies();
        liveWithinFiveTicks(QStringLiteral("8"));
    }

    // The board's ticks come while a user's request reconnects after its
    // reply was lost (the connect's waits run timers): they ask nothing and
    // connect nothing under it, and the ticks after it refresh the board as
    // before.
    void boardTickWaitsForTheUsersRequest()
    {
        connectBoard();
        QVERIFY(gbConnected);
        QVERIFY(FRM_MAIN);
        const RoundsOnly rounds;
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("8")));
        const QString user = QStringLiteral("CS00_02_V01");
        FakeReply lost = answered();
        lost.fault = FakeReply::Fault::Reset;
        server().setReply(user, lost);
        server().clearRequests();
        const int connections = server().connectionCount();
        int ticksUnder = 0;
        QTimer::singleShot(0, FRM_ORD, [&ticksUnder] {
            // More than the ticks after which a board without connection connects.
            for (int i = 0; i < 6; ++i, ++ticksUnder)
                tick();
        });
        TServerReply out;
        TSendOutcome outcome = TSendOutcome::NotSent;
        func_SendRecv(gTcpClient, user, QStringLiteral("ADM1"), gsSep, QString(), QString(), 5000, out, nullptr,
                      &outcome);
        QCOMPARE(outcome, TSendOutcome::Lost);
        QCOMPARE(ticksUnder, 6);
        QCOMPARE(server().requestCodes(), QStringList{user});
        // The request's own reconnect alone.
        QTRY_VERIFY(gbConnected);
        QCOMPARE(server().connectionCount() - connections, 1);
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("7"));

        for (int i = 0; i < 3; ++i)
            tick();
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("8"));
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
        const RoundsOnly rounds;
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
        // The keep-alive, failing too past a minute of the outage, may be
        // named beside the orders; a silent server holds the message poll and
        // the delivery information back too.
        const QStringList stale = shown();
        const QString parts = silent ? QStringLiteral("주문현황, 메세지함, 배송 현황") : QStringLiteral("주문현황");
        QVERIFY2(stale == staleSign(parts) || stale == staleSign(parts + QStringLiteral(", 서버 연결")),
                 qPrintable(stale.join(QLatin1Char('|'))));

        // Back: the held replies come, and every request is answered.
        server().setDefaultReply(answered());
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("9")));
        server().releaseHeldReplies();
        liveWithinFiveTicks(QStringLiteral("9"));
    }
};

// The same on a real display under a window manager, the board on its own
// timer as all day: the sign, the backing off and the user's clicks as a
// user meets them.
class TestOwnLoadsOnDisplay : public OwnLoadsFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QORVORT_SKIP_WITHOUT_REAL_INPUT();
        proc_ClearGlobals();
        buildMain();
        channel_testing::clearDailyLog();
        connectBoard();
        QVERIFY(gbConnected);
        // Started already: its showing starts nothing (no login, no base-data load).
        FRM_MAIN->Tag = 1;
        testing_support::showOnDisplay(FRM_MAIN);
    }
    void cleanup() { tearDown(); }

    // The server takes the board's rider list and refresh and never answers:
    // the sign shows within 15 s; a real click on a top button, made while
    // the program's own request waits, acts within 5 s of the window's own
    // time (its work and its waits: a loaded machine does not lengthen it);
    // the window's own longest hold stays under 5 s.
    void silentServer()
    {
        const testing_support::ScopedHook info(gBoardDvryInfoLoad, [] {});
        startBoard();
        QToolButton *button = FRM_MAIN->cxButton1;
        const QPoint global = testing_support::pressablePointOf(button, button->rect().center());
        QVERIFY(!QTest::currentTestFailed());
        // When the click was made and when it acted: on the clock, and in the
        // window thread's own time, which a loaded machine does not lengthen.
        const channel_testing::OwnTime windowsOwn;
        std::atomic<qint64> clickedAt{0};
        std::atomic<qint64> clickedOwnAt{0};
        std::atomic<bool> clicked{false};
        qint64 actedAt = 0;
        qint64 actedOwnAt = 0;
        const QObject watching;
        connect(button, &QToolButton::clicked, &watching, [&] {
            actedAt = window_pulse::nowMs();
            actedOwnAt = windowsOwn.ownMs();
        });

        // Between two ticks the server goes silent, and the user clicks when
        // the next round's first request (the rider list) reaches it.
        FRM_ORD->TMR_SEARCH->stop();
        FakeReply silent = answered();
        silent.fault = FakeReply::Fault::Stall;
        silent.stallMs = -1;
        auto released = qScopeGuard([this] { server().releaseHeldReplies(); });
        server().setReply(kRiders, silent);
        server().setReply(kOrders, silent);
        server().onNextRequest(kRiders, [&] {
            clickedAt = window_pulse::nowMs();
            clickedOwnAt = windowsOwn.ownMs();
            clicked = testing_support::clickFromHere(global);
            testing_support::waitForXServer();
        });
        channel_testing::Heartbeat heartbeat;
        QElapsedTimer since;
        since.start();
        FRM_ORD->TMR_SEARCH_Tag = 2;
        FRM_ORD->TMR_SEARCH->start();
        QTRY_VERIFY_WITH_TIMEOUT(FRM_ORD->CIG_SERVER->toolTip().startsWith(QStringLiteral("서버 응답 없음: ")), 20000);
        const qint64 signMs = since.elapsed();
        QVERIFY2(clicked, "xdotool failed");
        QTRY_VERIFY(actedAt > 0);
        const qint64 actedMs = actedAt - clickedAt;
        const qint64 actedOwnMs = actedOwnAt - clickedOwnAt;
        QTest::qWait(3000);
        const QString facts = QStringLiteral("sign after %1 ms, click acted after %2 ms (%3 ms of the window's own), "
                                             "held %4 ms, %5")
                                  .arg(signMs)
                                  .arg(actedMs)
                                  .arg(actedOwnMs)
                                  .arg(heartbeat.longestOwnHoldMs())
                                  .arg(FRM_ORD->CIG_SERVER->toolTip());
        QVERIFY2(signMs < 15000, qPrintable(facts));
        QVERIFY2(actedOwnMs < 5000, qPrintable(facts));
        QVERIFY2(actedMs < 15000, qPrintable(facts));
        QVERIFY2(heartbeat.longestOwnHoldMs() < 5000, qPrintable(facts));
        QCOMPARE(shown().first(), QStringLiteral("socket up"));
    }

    // The rider list spoiled every time, or the inbox poll reset every time,
    // the board ticking on its own: the sign names the part within 15 s, and
    // a minute of ticks after it brings a few connections at most, the
    // orders refreshing all the while.
    void everyFeedFailing_data() { feedFailures(); }
    void everyFeedFailing()
    {
        QFETCH(QString, reqNum);
        QFETCH(bool, spoiled);
        QFETCH(QString, part);
        const testing_support::ScopedHook info(gBoardDvryInfoLoad, [] {});
        startBoard();
        QTRY_VERIFY_WITH_TIMEOUT(server().requestCodes().contains(reqNum), 15000);
        QCOMPARE(shown(), kLive);

        const FakeReply failing = failingFeed(spoiled);
        QElapsedTimer since;
        since.start();
        server().setReply(reqNum, failing);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), staleSign(part), 20000);
        QVERIFY2(since.elapsed() < 15000, qPrintable(QString::number(since.elapsed())));

        int ticks = 0;
        const QObject watching;
        connect(FRM_ORD->TMR_SEARCH, &QTimer::timeout, &watching, [&ticks] { ++ticks; });
        server().clearRequests();
        server().setReply(kOrders, ordersWithStamp(QStringLiteral("8")));
        const int connections = server().connectionCount();
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 60, 300000);
        const QString counts = QStringLiteral("%1 connections, %2 asks of the feed, %3 refreshes in %4 ticks")
                                   .arg(server().connectionCount() - connections)
                                   .arg(server().requestCodes().count(reqNum))
                                   .arg(server().requestCodes().count(kOrders))
                                   .arg(ticks);
        QVERIFY2(server().connectionCount() - connections <= 5, qPrintable(counts));
        QVERIFY2(server().requestCodes().count(reqNum) >= 1, qPrintable(counts));
        QCOMPARE(FRM_ORD->gsSyncDate, QStringLiteral("8"));
        QCOMPARE(shown(), staleSign(part));
    }
};

QORVORT_TEST(TestOwnLoads)
QORVORT_DISPLAY_TEST(TestOwnLoadsOnDisplay)
#include "tst_ownloads.moc"
