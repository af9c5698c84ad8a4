// Receipts on real ports: every byte reaches a serial or network printer
// before success is logged, each printer sends on its own thread in the order
// of the prints, and a printer that never answers costs the window nothing.
#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QPrinter>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ReceiptFixture.h"
#include "foundation/CodePage.h"
#include "print/ReceiptPort.h"
#include "foundation/ugnl.h"
#include "hosting/HostingFixture.h"
#include "main/MainHosting.h"
#include "main/MainU.h"
#include "orders/ORDU.h"
#include "orders/OrderReactions.h"
#include "foundation/uTcpClient.h"
#include "print/PRINT_INFOU.h"
#include "print/PrintQueue.h"
#include "print/ReceiptPages.h"
#include "print/ReceiptPort.h"
#include "print/ReceiptText.h"
#include "support/ChannelTestKit.h"
#include "support/FakeDevices.h"
#include "support/FakePrinters.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "widgets/GridModel.h"
#include "widgets/GridView.h"

using namespace receipt_testing;
using channel_testing::dailyLogLines;

namespace {

// An order of so many goods that printer i's receipt (every copy and a
// ticket per goods item) is at least 64 KB long (200 goods), or several
// hundred KB (more goods).
QString bigOrderPage(int count = 200)
{
    QList<QStringList> goods;
    for (int n = 1; n <= count; ++n)
        goods << goodsRow(QStringLiteral("G%1").arg(n), QStringLiteral("왕새우크림치즈골드피자라지세트%1").arg(n), "1",
                          "15000", "1", QString::number(n));
    return page({orderRow()}, goods, {});
}

// The bytes proc_Print sends printer i for the reply page.
QByteArray receiptOf(const QString &replyPage, int i)
{
    TFRM_PRINT_INFO info;
    if (!func_ReadPrintInfo(parsedPages({replyPage}), kOrderText, -1, info))
        return {};
    proc_ComposeBodies(info, -1);
    return func_ReceiptBytes(info, i);
}

// The order page with daily number n, so that receipts of orders differ.
QString pageOfDailyNumber(int n)
{
    QStringList row = orderRow();
    row[1] = QString::number(n);
    return page({row}, sampleGoods(), sampleAdds());
}

bool logHas(const QString &start)
{
    return channel_testing::countLinesStarting(dailyLogLines(), start) > 0;
}

// Reads what peer gets, a little at a time with pauses, until it holds
// size bytes or the time is up.
QByteArray readSlowly(QTcpSocket &peer, qsizetype size)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < size && clock.elapsed() < 60000) {
        if (peer.bytesAvailable() == 0)
            peer.waitForReadyRead(200);
        got += peer.read(1024);
        QTest::qWait(5);
    }
    return got;
}

// A printer with little room: a listening socket made before any
// connection with a small kernel receive buffer and small segments (the
// accepted connection inherits both; the small segments also keep the
// sender's kernel send buffer small, which on loopback otherwise grows to
// megabytes). Its connection is only accepted when the test asks, so that
// until then nothing reads what arrives.
class TightPrinter
{
public:
    TightPrinter()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0)
            return;
        const int rcvbuf = 4096;
        const int maxseg = 536;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        m_ok = ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf) == 0
               && ::setsockopt(m_listen, IPPROTO_TCP, TCP_MAXSEG, &maxseg, sizeof maxseg) == 0
               && ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(m_listen, 1) == 0
               && ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len) == 0;
        m_port = ntohs(a.sin_port);
    }
    ~TightPrinter()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        if (m_listen >= 0)
            ::close(m_listen);
    }
    TightPrinter(const TightPrinter &) = delete;
    TightPrinter &operator=(const TightPrinter &) = delete;

    bool ok() const { return m_ok; }
    quint16 port() const { return m_port; }
    // Whether a connection waits to be accepted.
    bool connectionWaiting() const
    {
        pollfd p{m_listen, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
    }
    // Takes the waiting connection; from now on the test reads it.
    bool accept()
    {
        m_peer = ::accept(m_listen, nullptr, nullptr);
        return m_peer >= 0;
    }
    // Reads as fast as the bytes come until size bytes are in, the peer
    // closes or the time is up.
    QByteArray read(qsizetype size, int ms)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        char buf[65536];
        while (got.size() < size && clock.elapsed() < ms) {
            pollfd p{m_peer, POLLIN, 0};
            if (::poll(&p, 1, 100) != 1)
                continue;
            const ssize_t n = ::recv(m_peer, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        return got;
    }

private:
    int m_listen = -1;
    int m_peer = -1;
    quint16 m_port = 0;
    bool m_ok = false;
};

// A connected fake service answering the order with Page, no printer in use
// and a clean daily log; stop() ends the printers' threads first.
class PrintSetup
{
public:
    bool start(const QString &Page)
    {
        gPrintSet = {};
        m_setup = channel_testing::newConnectedService();
        if (!m_setup)
            return false;
        m_setup->server.setReply("CS01_25_V02", FakeServiceServer::pages({Page}));
        gUserInfo.ID = "sample";
        channel_testing::clearDailyLog();
        return true;
    }
    void stop()
    {
        TFRM_MAIN::releasePrinterPorts();
        // The printers' threads have ended: their limits and pauses can go
        // back to the program's own.
        gPrinterLimits = {};
        gPrintWait = proc_PrintPause;
        delete m_setup;
        m_setup = nullptr;
    }
    void answer(const QString &Page) { m_setup->server.setReply("CS01_25_V02", FakeServiceServer::pages({Page})); }
    FakeServiceServer &server() { return m_setup->server; }

private:
    channel_testing::ServiceSetup *m_setup = nullptr;
};

} // namespace

// Serial printers on a pseudo-terminal; the test reads the printer's end.
class TestSerialReceipts : public QObject
{
    Q_OBJECT
    PrintSetup m_print;

    void printerOn(const testing_support::PtyPair &pty)
    {
        setPrinter(0, "1111", false, 0, pty.slavePath());
        gPrintSet[0].RATE = "115200";
    }

private slots:
    void init() { QVERIFY(m_print.start(bigOrderPage())); }
    void cleanup() { m_print.stop(); }

    // Whole before "PRT_SUCC": once the line is logged, the port is closed
    // and what the test has not read yet is all there is.
    void wholeBeforeSuccess_data()
    {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("reader keeps reading") << 0;
        QTest::newRow("reader stops for a second") << 1000;
    }
    void wholeBeforeSuccess()
    {
        QFETCH(int, stallMs);
        testing_support::PtyPair pty;
        QVERIFY(pty.ok());
        printerOn(pty);
        const QByteArray expected = receiptOf(bigOrderPage(), 0);
        QVERIFY2(expected.size() >= 64 * 1024, QByteArray::number(expected.size()));

        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QByteArray got;
        if (stallMs > 0) {
            QTest::qWait(stallMs);
            QVERIFY(!logHas("PRT_SUCC")); // still waiting for the reader
        }
        QTRY_VERIFY_WITH_TIMEOUT((got += pty.receive(), logHas("PRT_SUCC[-1]:" + kOrderText)), 30000);
        got += pty.receive();
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
        // Within the write's time limit: past it the print fails (PRT_ERR).
        QVERIFY(!logHas("PRT_ERR"));
    }

    // A printer that never reads: both attempts run out of time and fail.
    // The time limit is short here, in place of the receipt's seconds on
    // the line.
    void readerThatNeverReads()
    {
        gPrinterLimits.WriteMs = [](qsizetype, int) { return 300; };
        testing_support::PtyPair pty;
        QVERIFY(pty.ok());
        printerOn(pty);
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QTRY_VERIFY_WITH_TIMEOUT(logHas("PRT_ERR2:"), 60000);
        QVERIFY(func_PrintQueuesIdle() || QTest::qWaitFor(func_PrintQueuesIdle, 5000));
        const QString tail = " [-1]:" + kOrderText + ",PRT_NUM:0,COM:" + pty.slavePath();
        QVERIFY(dailyLogLines().contains("PRT_ERR:Write timed out" + tail));
        QVERIFY(dailyLogLines().contains("PRT_ERR2:Write timed out" + tail));
        QVERIFY(!logHas("PRT_SUCC"));
    }
};

// Network printers on a local listener.
class TestNetworkReceipts : public QObject
{
    Q_OBJECT
    PrintSetup m_print;

private slots:
    void init() { QVERIFY(m_print.start(bigOrderPage())); }
    void cleanup() { m_print.stop(); }

    void slowReaderGetsItWhole_data()
    {
        QTest::addColumn<bool>("releasedAtOnce");
        QTest::newRow("printer reads slowly") << false;
        QTest::newRow("ports released right after the print") << true;
    }
    void slowReaderGetsItWhole()
    {
        QFETCH(bool, releasedAtOnce);
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        setPrinter(0, "1111", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(printer.serverPort());
        const QByteArray expected = receiptOf(bigOrderPage(), 0);
        QVERIFY2(expected.size() >= 64 * 1024, QByteArray::number(expected.size()));

        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        if (releasedAtOnce) {
            TFRM_MAIN::releasePrinterPorts();
            QVERIFY(!gPrintSet[0].PRT_CLT);
        }
        QTRY_VERIFY_WITH_TIMEOUT(printer.hasPendingConnections(), 20000);
        std::unique_ptr<QTcpSocket> peer(printer.nextPendingConnection());
        const QByteArray got = readSlowly(*peer, expected.size());
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
        QTRY_VERIFY(logHas("PRT[-1]:" + kOrderText + ",PRT_NUM:0,TCP:127.0.0.1"));
        QVERIFY(!logHas("PRT_LEFT"));
    }

    // A printer with a small receive buffer that stops reading for a while:
    // a job of several hundred KB cannot all leave for the kernel, so the
    // write waits for the printer, logs nothing ("PRT" nor "PRT_ERR") while
    // it stalls, and once it reads again the job arrives whole and then the
    // success line is logged. A write that called the job sent once the
    // socket took its first bytes logs "PRT" during the stall.
    void stalledSmallBufferGetsItWhole()
    {
        TightPrinter printer;
        QVERIFY(printer.ok());
        const QString page = bigOrderPage(1200);
        m_print.answer(page);
        setPrinter(0, "1111", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(printer.port());
        const QByteArray expected = receiptOf(page, 0);
        QVERIFY2(expected.size() >= 300 * 1024, QByteArray::number(expected.size()));

        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        QTRY_VERIFY_WITH_TIMEOUT(printer.connectionWaiting(), 20000);
        // The stall: well within the write's time limit (kPrinterWriteMs).
        QTest::qWait(1500);
        QVERIFY2(!logHas("PRT"), qPrintable(dailyLogLines().join('\n')));
        QVERIFY(func_PrinterSending(0));

        QVERIFY(printer.accept());
        const QByteArray got = printer.read(expected.size(), 30000);
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
        QTRY_VERIFY(logHas("PRT[-1]:" + kOrderText + ",PRT_NUM:0,TCP:127.0.0.1"));
        QVERIFY2(!logHas("PRT_ERR"), qPrintable(dailyLogLines().join('\n')));
    }

    // Three orders printed one right after the other reach the printer in
    // that order, each whole.
    void ordersKeepTheirOrder()
    {
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(printer.serverPort());
        QByteArray expected;
        for (int n : {21, 22, 23}) {
            m_print.answer(pageOfDailyNumber(n));
            TFRM_MAIN::proc_Print(kOrderText, 1, 0);
            expected += receiptOf(pageOfDailyNumber(n), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(printer.hasPendingConnections(), 20000);
        std::unique_ptr<QTcpSocket> peer(printer.nextPendingConnection());
        const QByteArray got = readSlowly(*peer, expected.size());
        QCOMPARE(got, expected);
        QVERIFY(got.indexOf("(21)") < got.indexOf("(22)"));
        QVERIFY(got.indexOf("(22)") < got.indexOf("(23)"));
    }
};

// The main window's print button with a printer that never answers.
class TestPrintWithoutFreeze : public QObject
{
    Q_OBJECT
    PrintSetup m_print;

    // The board's receipts printed and the service answering no receipt
    // request: each connection cut (Drop), or held until its replies are
    // released (Stall); its requests counted from here.
    FakeServiceServer &receiptsUnanswered(FakeReply::Fault Fault)
    {
        gUserInfo.DATA_STATUS = QStringLiteral("1");
        FakeServiceServer &server = m_print.server();
        server.clearRequests();
        FakeReply unanswered;
        unanswered.fault = Fault;
        if (Fault == FakeReply::Fault::Stall)
            unanswered.stallMs = -1;
        server.setReply("CS01_25_V02", unanswered);
        return server;
    }
    // The same, the first printer automatic on Printer.
    FakeServiceServer &receiptsUnanswered(const QTcpServer &Printer)
    {
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(Printer.serverPort());
        return receiptsUnanswered(FakeReply::Fault::Stall);
    }
    // The print text of order "202612120000" and N.
    static QString receiptOrderText(int N)
    {
        const QString sep(QChar(2));
        return QStringLiteral("202612120000%1").arg(N) + sep + QStringLiteral("서울시 중구 태평로 1") + sep + sep
               + QStringLiteral("펠모치킨");
    }

private slots:
    void init()
    {
        QVERIFY(m_print.start(samplePage())); // a fresh environment first
        proc_ClearGlobals();
        gsCurPage.clear();
        hosting_testing::buildMain(hosting_testing::IntakeWindows::Left);
        gUserInfo.ID = "sample";
        gPrintSet = {};
    }
    void cleanup()
    {
        // A wait a test left running ends with it.
        proc_ForgetDueReceipts();
        m_print.stop();
        testing_support::deleteForms();
    }

    void deadPrinterDoesNotStopTheWindow()
    {
        // Each try of the dead printer waits out its connect, 600 ms (more
        // than the press may take), without the pauses between tries.
        gPrinterLimits.ConnectMs = 600;
        gPrintWait = [](int) {};
        focusSampleOrder();
        // Once with no printer in use: the first request of a run costs
        // more than any later one, whatever the printers.
        FRM_MAIN->btnMainTopPrint->click();
        // The button comes up again once the window is back in its event loop.
        QTRY_VERIFY(FRM_MAIN->btnMainTopPrint->isEnabled());
        auto silent = std::make_unique<channel_testing::SilentPort>();
        QVERIFY(silent->isReady());
        QTcpServer second;
        QVERIFY(second.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(silent->port());
        setPrinter(1, "0110", true, 1, "127.0.0.1");
        gPrintSet[1].RATE = QString::number(second.serverPort());

        qint64 pressMs = 0;
        {
            const channel_testing::OwnTime own;
            FRM_MAIN->btnMainTopPrint->click();
            pressMs = own.ownMs();
        }
        // A connect to the dead printer on this thread would hold the press
        // for all of its 600 ms of its own waits; the press's own work is far
        // below 500 ms.
        QVERIFY2(pressMs < 500, QByteArray::number(pressMs));
        // Back in the event loop, timers run while the printer is tried.
        bool timerFired = false;
        bool stillTrying = false;
        QTimer::singleShot(0, [&] {
            timerFired = true;
            stillTrying = func_PrinterSending(0);
        });
        QTRY_VERIFY(timerFired);
        QVERIFY2(stillTrying, qPrintable(dailyLogLines().join('\n')));

        // The second printer prints while the first is still trying.
        QTRY_VERIFY_WITH_TIMEOUT(second.hasPendingConnections(), 20000);
        std::unique_ptr<QTcpSocket> peer(second.nextPendingConnection());
        const QByteArray expected = receiptOf(samplePage(), 1);
        QCOMPARE(readSlowly(*peer, expected.size()), expected);
        QVERIFY(func_PrinterSending(0));
        QVERIFY(FRM_MAIN->DSB_PRINT_FAIL->isHidden());

        // Switched off now, the first printer refuses: the try under way
        // runs out, the ones left fail at once. After its five tries it is
        // named in the status bar.
        silent.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!FRM_MAIN->DSB_PRINT_FAIL->isHidden(), 30000);
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), QStringLiteral("프린터1 출력 실패 (20261212000017)"));
        int tries = 0;
        for (const QString &l : dailyLogLines())
            tries += l.startsWith("PRT_ERR[CNT:") && l.endsWith(",PRT_NUM:0,TCP:127.0.0.1");
        QCOMPARE(tries, 5);

        // It stays until that printer prints again: the next job tries it anew.
        QTcpServer revived;
        QVERIFY(revived.listen(QHostAddress::LocalHost));
        gPrintSet[0].RATE = QString::number(revived.serverPort());
        TFRM_MAIN::proc_Print(kOrderText, 1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(FRM_MAIN->DSB_PRINT_FAIL->isHidden(), 60000);
        QVERIFY(FRM_MAIN->gsPrintFail[0].isEmpty());
    }

    // The board's receipts of two orders on two automatic printers, the
    // server holding every request for the first order past the timeout:
    // the first order is asked for once (not once per printer) and told as
    // not printed on both printers, the window held one timeout for it; the
    // second order, due meanwhile, waits with the receipts, then is asked
    // for once and prints on both.
    void unansweredReceiptToldOnce()
    {
        const int capMs = 2000;
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, capMs);
        const testing_support::ScopedHook firstWait(giReceiptRetryMs, 1000);
        gUserInfo.DATA_STATUS = QStringLiteral("1");
        const QString held = QStringLiteral("20261212000012");
        const QString heldText = held + QChar(2) + QStringLiteral("서울시 중구 태평로 1") + QChar(2) + QChar(2)
                                 + QStringLiteral("펠모치킨");
        QTcpServer first;
        QTcpServer second;
        QVERIFY(first.listen(QHostAddress::LocalHost) && second.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(first.serverPort());
        setPrinter(1, "0110", false, 1, "127.0.0.1");
        gPrintSet[1].RATE = QString::number(second.serverPort());
        FakeServiceServer &server = m_print.server();
        server.clearRequests();
        // Every request for the held order stalls, whichever printer it is for.
        FakeReply stall;
        stall.fault = FakeReply::Fault::Stall;
        stall.stallMs = -1;
        std::function<void()> holdFirstOrder;
        holdFirstOrder = [&] {
            if (server.requestFields("CS01_25_V02", "VAL").constLast().startsWith(held))
                server.queueReply("CS01_25_V02", stall);
            server.onNextRequest("CS01_25_V02", holdFirstOrder);
        };
        server.onNextRequest("CS01_25_V02", holdFirstOrder);
        auto released = qScopeGuard([&server] {
            server.onNextRequest("CS01_25_V02", {});
            server.releaseHeldReplies();
        });

        const QString sep(QChar(2));
        qint64 heldMs = 0;
        {
            const channel_testing::OwnTime own;
            proc_PrintReactionJobs({"0" + sep + heldText, "1" + sep + heldText, "0" + sep + kOrderText,
                                    "1" + sep + kOrderText});
            heldMs = own.ownMs();
        }
        // One timeout for the held order (a second ask for the other printer
        // would be a second one), not the other order's ask on top of it.
        QVERIFY2(heldMs >= capMs - 200 && heldMs < capMs + 1000, QByteArray::number(heldMs));
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(),
                 QStringLiteral("프린터1 출력 실패 (%1)  프린터2 출력 실패 (%1)  주문서 서버 응답 없음: 자동 출력 1건 대기")
                     .arg(held));
        QVERIFY(!FRM_MAIN->DSB_PRINT_FAIL->isHidden());

        // The order due meanwhile prints on both printers.
        QTRY_VERIFY_WITH_TIMEOUT(first.hasPendingConnections() && second.hasPendingConnections(), 20000);
        std::unique_ptr<QTcpSocket> toFirst(first.nextPendingConnection());
        std::unique_ptr<QTcpSocket> toSecond(second.nextPendingConnection());
        const QByteArray expectedFirst = receiptOf(samplePage(), 0);
        QCOMPARE(readSlowly(*toFirst, expectedFirst.size()), expectedFirst);
        const QByteArray expectedSecond = receiptOf(samplePage(), 1);
        QCOMPARE(readSlowly(*toSecond, expectedSecond.size()), expectedSecond);
        QVERIFY(allSent());
        const QStringList asked = server.requestFields("CS01_25_V02", "VAL");
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked.at(0).startsWith(held));
        QVERIFY(asked.at(1).startsWith(QStringLiteral("20261212000017")));
    }

    // The server answers no receipt request for a while, the board's feed
    // passes bringing an order each: from the first ask unanswered the
    // board's receipts wait, kept and said to wait, so that the passes
    // meanwhile cost the window no further timeout; the user's own "인쇄"
    // still asks at once; after the wait one order is asked for, and kept
    // when unanswered. Once the server answers again the orders kept print.
    // A wait that ends while the user's "인쇄" waits for its reply ends once
    // that request is over: the order the user printed is told unprinted
    // before the next automatic ask starts, never under it.
    void unansweredServerIsWaitedFor_data()
    {
        QTest::addColumn<int>("waitMs");
        QTest::newRow("wait ends after the user's print") << 2000;
        QTest::newRow("wait ends while the user's print waits") << 500;
    }
    void unansweredServerIsWaitedFor()
    {
        QFETCH(int, waitMs);
        const int capMs = 1000;
        const testing_support::ScopedHook readTimeout(giReadTimeoutCapMs, capMs);
        const testing_support::ScopedHook firstWait(giReceiptRetryMs, waitMs);
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        FakeServiceServer &server = receiptsUnanswered(printer);
        auto released = qScopeGuard([&server] { server.releaseHeldReplies(); });
        const QString sep(QChar(2));
        const auto orderText = receiptOrderText;
        const auto asked = [&server] {
            QStringList orders;
            for (const QString &val : server.requestFields("CS01_25_V02", "VAL"))
                orders << val.section(QStringLiteral("│"), 0, 0).mid(12);
            return orders;
        };
        const auto notice = [](const QString &unprinted, int waiting) {
            QString text = QStringLiteral("프린터1 출력 실패 (%1)").arg(unprinted);
            if (waiting > 0)
                text += QStringLiteral("  주문서 서버 응답 없음: 자동 출력 %1건 대기").arg(waiting);
            return text;
        };

        qint64 heldMs = 0;
        {
            const channel_testing::OwnTime own;
            for (int n = 11; n <= 16; ++n) {
                proc_PrintReactionJobs({"0" + sep + orderText(n)});
                QCoreApplication::processEvents();
            }
            heldMs = own.ownMs();
        }
        // One timeout: the first unanswered ask starts the wait, not one
        // per pass.
        QVERIFY2(heldMs < 2 * capMs, QByteArray::number(heldMs));
        QCOMPARE(asked(), (QStringList{"11"}));
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), notice(QStringLiteral("20261212000011"), 5));

        // "인쇄" on the board goes at once.
        TFRM_MAIN::proc_Print(orderText(17), 1, 0, false);
        QCOMPARE(asked(), (QStringList{"11", "17"}));
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), notice(QStringLiteral("20261212000011, 20261212000017"), 5));

        // After the wait the first order kept is asked for; unanswered, it
        // stays kept, first.
        QTRY_COMPARE_WITH_TIMEOUT(asked().size(), 3, 30000);
        QCOMPARE(asked().constLast(), QStringLiteral("12"));
        QTRY_COMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(),
                     notice(QStringLiteral("20261212000011, 20261212000017, 20261212000012"), 5));

        // The server answers again: the five kept print, in the order they
        // came due.
        server.setReply("CS01_25_V02", FakeServiceServer::pages({samplePage()}));
        for (int n = 12; n <= 16; ++n)
            QTRY_VERIFY_WITH_TIMEOUT(logHas("PRT[0]:" + orderText(n) + ",PRT_NUM:0,TCP:127.0.0.1"), 60000);
        QCOMPARE(asked(), (QStringList{"11", "17", "12", "12", "13", "14", "15", "16"}));
        const QStringList log = dailyLogLines();
        QList<qsizetype> printedAt;
        for (int n = 12; n <= 16; ++n)
            printedAt << log.indexOf("PRT[0]:" + orderText(n) + ",PRT_NUM:0,TCP:127.0.0.1");
        QVERIFY2(std::is_sorted(printedAt.cbegin(), printedAt.cend()), qPrintable(log.join('\n')));
        QTRY_COMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(),
                     notice(QStringLiteral("20261212000011, 20261212000017"), 0));
    }

    // The server takes the board's receipt requests and answers none: the
    // first order due is asked for and given up after the program's own
    // short wait (not the read timeout), and that first unanswered ask
    // starts the receipts' wait: the orders due with it are kept, none asked.
    void firstUnansweredReceiptStartsTheWait()
    {
        const int ownMs = 1500;
        const testing_support::ScopedHook shortWait(giOwnReplyWaitMs, ownMs);
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        FakeServiceServer &server = receiptsUnanswered(printer);
        auto released = qScopeGuard([&server] { server.releaseHeldReplies(); });
        const auto job = [](int n) { return "0" + QString(QChar(2)) + receiptOrderText(n); };
        qint64 heldMs = 0;
        {
            const channel_testing::OwnTime own;
            proc_PrintReactionJobs({job(21), job(22), job(23)});
            QCoreApplication::processEvents();
            heldMs = own.ownMs();
        }
        QVERIFY2(heldMs >= ownMs - 200 && heldMs < 2 * ownMs, QByteArray::number(heldMs));
        QCOMPARE(server.requestFields("CS01_25_V02", "VAL").size(), 1);
        QCOMPARE(func_ReceiptsWaiting(), 2);
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(),
                 QStringLiteral("프린터1 출력 실패 (20261212000021)  주문서 서버 응답 없음: 자동 출력 2건 대기"));
    }

    // A receipt kept by the wait whose order the user prints himself once the
    // server answers again: the press asks once and prints once; the kept one
    // is not printed on top of it by the receipts that follow the wait.
    void keptReceiptPrintedOnceByThePrintButton()
    {
        const testing_support::ScopedHook firstWait(giReceiptRetryMs, 600000);
        testing_support::CapturedPort port;
        const testing_support::ScopedHook captured(gReceiptPortOf, [&port](int) -> std::unique_ptr<ReceiptPort> {
            return std::make_unique<testing_support::CaptureReceiptPort>(port);
        });
        setPrinter(0, "0110", false, 0, "/dev/ttyS0");
        FakeServiceServer &server = receiptsUnanswered(FakeReply::Fault::Drop);
        const QString sep(QChar(2));
        const auto orderText = receiptOrderText;
        const auto askedFor = [&server](const QString &orderNo) {
            int n = 0;
            for (const QString &val : server.requestFields("CS01_25_V02", "VAL"))
                n += val.section(QStringLiteral("│"), 0, 0) == orderNo;
            return n;
        };

        // An order unanswered starts the wait: the sample order, due next, is kept.
        proc_PrintReactionJobs({"0" + sep + orderText(11)});
        QTRY_COMPARE(askedFor(QStringLiteral("20261212000011")), 1);
        proc_PrintReactionJobs({"0" + sep + kOrderText});
        QCOMPARE(func_ReceiptsWaiting(), 1);
        QVERIFY(FRM_MAIN->DSB_PRINT_FAIL->text().contains(QStringLiteral("자동 출력 1건 대기")));
        QCOMPARE(askedFor(QStringLiteral("20261212000017")), 0);

        // The server answers again; the user prints the kept order.
        server.setReply("CS01_25_V02", FakeServiceServer::pages({samplePage()}));
        focusSampleOrder();
        FRM_MAIN->btnMainTopPrint->click();
        QCOMPARE(askedFor(QStringLiteral("20261212000017")), 1);
        QCOMPARE(func_ReceiptsWaiting(), 0);
        // A receipt due after the press is asked for once those kept before
        // it were: by then a kept copy of the sample order would have gone.
        proc_PrintReactionJobs({"0" + sep + orderText(18)});
        QTRY_COMPARE(askedFor(QStringLiteral("20261212000018")), 1);
        QVERIFY(allSent());
        QCOMPARE(askedFor(QStringLiteral("20261212000017")), 1);
        const QByteArray once = receiptOf(samplePage(), 0);
        QVERIFY(once.contains(cp949::encode(QStringLiteral("배달용")))
                && once.contains(cp949::encode(QStringLiteral("주방용"))));
        QCOMPARE(port.writes.size(), 2);
        QCOMPARE(port.writes.at(0), once);
        QVERIFY(!FRM_MAIN->DSB_PRINT_FAIL->text().contains(QStringLiteral("대기")));
    }

    // The server silent: the board's receipts wait 30 s, then twice as long
    // each time the server still does not answer, at most 4 minutes (eight
    // times the first); here the first wait is shorter, the same rule.
    void receiptWaitsDoubleUpToTheirCap()
    {
        const int firstMs = 200;
        const testing_support::ScopedHook firstWait(giReceiptRetryMs, firstMs);
        FakeServiceServer &server = receiptsUnanswered(FakeReply::Fault::Drop);
        // When each ask reached the server.
        QElapsedTimer clock;
        clock.start();
        QMutex timesLock;
        QList<qint64> askedAt;
        std::function<void()> note;
        note = [&] {
            {
                const QMutexLocker lock(&timesLock);
                askedAt << clock.elapsed();
            }
            server.onNextRequest("CS01_25_V02", note);
        };
        server.onNextRequest("CS01_25_V02", note);
        auto unhooked = qScopeGuard([&server] { server.onNextRequest("CS01_25_V02", {}); });
        const auto asks = [&] {
            const QMutexLocker lock(&timesLock);
            return askedAt;
        };
        const QString sep(QChar(2));
        QStringList jobs;
        for (int n = 11; n <= 13; ++n)
            jobs << "0" + sep + QStringLiteral("202612120000%1").arg(n) + sep + sep + sep;
        proc_PrintReactionJobs(jobs);

        const QList<int> waits{firstMs, 2 * firstMs, 4 * firstMs, 8 * firstMs, 8 * firstMs};
        // The asks before the first wait follow each other at once; each
        // later one comes after a wait.
        QTRY_VERIFY_WITH_TIMEOUT(asks().size() >= 2 + int(waits.size()), 60000);
        const QList<qint64> at = asks();
        QList<qint64> gaps;
        for (qsizetype i = 1; i < at.size(); ++i)
            gaps << at.at(i) - at.at(i - 1);
        while (!gaps.isEmpty() && gaps.constFirst() < firstMs / 2)
            gaps.removeFirst();
        QStringList planned;
        for (const QString &l : dailyLogLines())
            if (l.startsWith(QStringLiteral("RECEIPT WAIT[")))
                planned << l.section(QLatin1Char('['), 1, 1).section(QLatin1Char(']'), 0, 0);
        QStringList expected;
        for (const int ms : waits)
            expected << QStringLiteral("%1ms").arg(ms);
        QCOMPARE(planned.mid(0, waits.size()), expected);
        // Each wait is waited out (a long timer may fire a little early).
        QVERIFY2(gaps.size() >= waits.size(), qPrintable(QString::number(gaps.size())));
        for (qsizetype i = 0; i < waits.size(); ++i)
            QVERIFY2(gaps.at(i) >= waits.at(i) * 9 / 10,
                     qPrintable(QStringLiteral("wait %1: %2 ms").arg(i + 1).arg(gaps.at(i))));
    }

    // Orders not printed stay listed, each until it prints on that printer
    // or the user dismisses the notice: another order printing takes none
    // of them away.
    void unprintedOrdersStayListed()
    {
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost));
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(printer.serverPort());
        FakeReply dropped;
        dropped.fault = FakeReply::Fault::Drop;
        const QString sep(QChar(2));
        const auto orderText = [&sep](const QString &no) {
            return no + sep + QStringLiteral("서울시 중구 태평로 1") + sep + sep + QStringLiteral("펠모치킨");
        };
        for (const QString no : {QStringLiteral("20261212000012"), QStringLiteral("20261212000013")}) {
            m_print.server().queueReply("CS01_25_V02", dropped);
            TFRM_MAIN::proc_Print(orderText(no), 1, 0, true);
        }
        const QString both = QStringLiteral("프린터1 출력 실패 (20261212000012, 20261212000013)");
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), both);

        // Another order prints: both stay listed.
        TFRM_MAIN::proc_Print(kOrderText, 1, 0, true);
        QVERIFY(allSent());
        QTRY_VERIFY_WITH_TIMEOUT(printer.hasPendingConnections(), 20000);
        QVERIFY(dailyLogLines().contains("PRT[0]:" + kOrderText + ",PRT_NUM:0,TCP:127.0.0.1"));
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), both);
        QVERIFY(!FRM_MAIN->DSB_PRINT_FAIL->isHidden());

        // Order 12 printed again: only 13 is left.
        TFRM_MAIN::proc_Print(orderText(QStringLiteral("20261212000012")), 1, 0, true);
        QVERIFY(allSent());
        QTRY_COMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), QStringLiteral("프린터1 출력 실패 (20261212000013)"));

        // The user dismisses the notice.
        QVERIFY(FRM_MAIN->DSB_PRINT_FAIL_CLEAR->isVisibleTo(FRM_MAIN));
        FRM_MAIN->DSB_PRINT_FAIL_CLEAR->click();
        QVERIFY(FRM_MAIN->DSB_PRINT_FAIL->isHidden());
        QVERIFY(!FRM_MAIN->DSB_PRINT_FAIL_CLEAR->isVisibleTo(FRM_MAIN));
        QVERIFY(FRM_MAIN->gsPrintFail[0].isEmpty());
    }

    // "인쇄" on a USB or LPT printer without a queue: the status bar names the
    // printer, the missing queue (or print system) and what to set, until
    // the printer prints again.
    void printerWithoutQueueNamed_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("why");
        QTest::newRow("queue missing")
            << QStringList{"Kitchen"}
            << "프린터2(USB) \"Counter\"의 인쇄 대기열이 없습니다. 인쇄 시스템(CUPS)에 이 대기열을 추가하거나 "
               "설정 > 프린터기설정 > 프린터기2에서 설치된 프린터(Kitchen)를 고르세요.";
        QTest::newRow("no print system")
            << QStringList{}
            << "인쇄 시스템(CUPS)이 없거나 설치된 프린터가 하나도 없어 프린터2(USB) \"Counter\"에 인쇄할 수 "
               "없습니다. 인쇄 시스템(CUPS)을 설치하고 이 프린터의 인쇄 대기열을 추가한 뒤 설정 > 프린터기설정 > "
               "프린터기2에서 고르세요.";
    }
    void printerWithoutQueueNamed()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, why);
        auto &pages = testing_support::recordingPages();
        pages.installed = installed;
        pages.jobs.clear();
        focusSampleOrder();
        setPrinter(1, "0110", false, 2, "Counter");
        FRM_MAIN->btnMainTopPrint->click();
        QVERIFY(allSent());
        QTRY_VERIFY(!FRM_MAIN->DSB_PRINT_FAIL->isHidden());
        QCOMPARE(FRM_MAIN->DSB_PRINT_FAIL->text(), QStringLiteral("프린터2 출력 실패 (20261212000017): ") + why);
        // The queue added, the next print goes out and the notice goes.
        pages.installed << QStringLiteral("Counter");
        FRM_MAIN->btnMainTopPrint->click();
        QVERIFY(allSent());
        QTRY_VERIFY(FRM_MAIN->DSB_PRINT_FAIL->isHidden());
        QVERIFY(FRM_MAIN->gsPrintNoQueue[1].isEmpty());
        QVERIFY(!pages.jobs.isEmpty());
    }

    // The shutdown gives the printers their time (2 s; 600 ms here), then
    // logs each job left and goes on: it waits out no more than the dead
    // printer's connect under way (200 ms here), not all its tries.
    void shutdownLogsWhatIsLeft()
    {
        gPrinterLimits.StopWaitMs = 600;
        gPrinterLimits.ConnectMs = 200;
        channel_testing::SilentPort silent;
        QVERIFY(silent.isReady());
        setPrinter(0, "0110", false, 1, "127.0.0.1");
        gPrintSet[0].RATE = QString::number(silent.port());
        TFRM_MAIN::proc_Print(kOrderText, 1, -1);
        TFRM_MAIN::proc_Print(kOrderText, 1, 0);
        QVERIFY(func_PrinterSending(0));
        QElapsedTimer clock;
        clock.start();
        const channel_testing::OwnTime own;
        FRM_MAIN->proc_CloseProgram(QString());
        const qint64 ms = clock.elapsed();
        const qint64 ownMs = own.ownMs();
        // The printers' time waited for on the clock; all the dead printer's
        // tries would be far more of the thread's own waits.
        QVERIFY2(ms >= gPrinterLimits.StopWaitMs - 100 && ownMs < gPrinterLimits.StopWaitMs + 2000,
                 qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(ms).arg(ownMs)));
        const QString tail = kOrderText + ",PRT_NUM:0,TCP:127.0.0.1";
        QVERIFY(dailyLogLines().contains("PRT_LEFT[-1]:" + tail));
        QVERIFY(dailyLogLines().contains("PRT_LEFT[0]:" + tail));
        QVERIFY(func_PrintQueuesIdle());
        QVERIFY(!gPrintSet[0].PRT_CLT);
    }

    // A print system that does not answer while the program closes: the
    // close waits the printers' time and the stop's step, no longer; it
    // logs the job and the printer left, and the printer's thread goes on
    // by itself with its lane and the record's printer object, which are
    // freed only once that thread has ended (after the print system
    // answered, printing nothing more).
    void closeWithAHeldPrintSystem()
    {
        gPrinterLimits.StopWaitMs = 600;
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Counter")};
        pages.jobs.clear();
        setPrinter(1, "0110", false, 2, "Counter");
        // The record's printer object, which the job draws on.
        struct WatchedPrinter : QPrinter
        {
            std::shared_ptr<std::atomic_bool> gone = std::make_shared<std::atomic_bool>(false);
            ~WatchedPrinter() override { *gone = true; }
        };
        auto *kept = new WatchedPrinter;
        const std::shared_ptr<std::atomic_bool> keptGone = kept->gone;
        gPrintSet[1].PRT_USB = kept;
        pages.hold();
        // The print system answers when the test lets it, or 6 s on: a close
        // that waits for it returns only then.
        std::atomic_bool answerNow{false};
        std::thread answerLater([&] {
            for (int n = 0; n < 600 && !answerNow; ++n)
                QThread::msleep(10);
            pages.release();
        });
        auto released = qScopeGuard([&] {
            answerNow = true;
            answerLater.join();
        });
        TFRM_MAIN::proc_Print(kOrderText, 1, 1);
        QTRY_COMPARE(pages.waiting(), 1);

        QElapsedTimer clock;
        clock.start();
        const channel_testing::OwnTime own;
        FRM_MAIN->proc_CloseProgram(QString());
        const qint64 ms = clock.elapsed();
        const qint64 ownMs = own.ownMs();
        qInfo("the close took %lld ms (%lld ms its own) with the print system held", ms, ownMs);
        // Waiting for the print system would hold the thread until it answers, 6 s on.
        QVERIFY2(ms >= gPrinterLimits.StopWaitMs - 100 && ownMs < gPrinterLimits.StopWaitMs + kPrintStopStepMs + 500,
                 qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(ms).arg(ownMs)));
        QVERIFY(dailyLogLines().contains("PRT_LEFT[1]:" + kOrderText + ",PRT_NUM:1,USB:Counter"));
        QVERIFY(dailyLogLines().contains("PRT_THREAD_LEFT,PRT_NUM:1,USB:Counter"));
        QCOMPARE(func_PrintersLeftRunning(), 1);
        QVERIFY(!gPrintSet[1].PRT_USB);
        QVERIFY(!*keptGone);

        // The print system answers: the thread ends and takes its objects with it.
        released.dismiss();
        answerNow = true;
        answerLater.join();
        QTRY_COMPARE(func_PrintersLeftRunning(), 0);
        QVERIFY(*keptGone);
        QVERIFY(pages.jobs.isEmpty());
        QCOMPARE(pages.askedOnWindow(), 0);
    }

    // The printers stop while the print system holds a receipt at one of its
    // questions (the printers listed, the queue's kind, a printer object made
    // for the job, the printers listed again before the pages go): the job
    // is logged as left and, once the print system answers, prints nothing,
    // and the record gets no printer object after the stop released its own.
    void stopWhileThePrintSystemHoldsTheJob_data()
    {
        QTest::addColumn<bool>("kept");    // the record has a printer object to draw on
        QTest::addColumn<int>("answered"); // the questions answered before the one held
        QTest::newRow("printers listed") << true << 0;
        QTest::newRow("queue's kind") << true << 1;
        QTest::newRow("printers listed before the pages") << true << 2;
        QTest::newRow("printer object made for the job") << false << 2;
        QTest::newRow("printers listed after the object was made") << false << 3;
    }
    void stopWhileThePrintSystemHoldsTheJob()
    {
        QFETCH(bool, kept);
        QFETCH(int, answered);
        gPrinterLimits.StopWaitMs = 300;
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Counter")};
        pages.jobs.clear();
        setPrinter(1, "0110", false, 2, "Counter");
        if (kept)
            gPrintSet[1].PRT_USB = new QPrinter;
        bool told = false;
        const testing_support::ScopedHook<decltype(gPrintJobDone)> done(
            gPrintJobDone, [&told](int Printer, bool, const QString &) { told = told || Printer == 1; });
        pages.hold(answered);
        auto released = qScopeGuard([&pages] { pages.release(); });
        TFRM_MAIN::proc_Print(kOrderText, 1, 1);
        QTRY_COMPARE(pages.waiting(), 1);

        TFRM_MAIN::releasePrinterPorts();
        QVERIFY(dailyLogLines().contains("PRT_LEFT[1]:" + kOrderText + ",PRT_NUM:1,USB:Counter"));
        QCOMPARE(func_PrintersLeftRunning(), 1);
        QVERIFY(!gPrintSet[1].PRT_USB);

        released.dismiss();
        pages.release();
        QTRY_VERIFY(told);
        QTRY_COMPARE(func_PrintersLeftRunning(), 0);
        QCOMPARE(pages.jobs.size(), 0);
        QVERIFY(!gPrintSet[1].PRT_USB);
    }

    // The printers stop while a job passes its last check, between finding
    // them not stopping and its start: the job either prints or is logged as
    // left, never both (the stop waits for the check, or the check sees it).
    void stopAtTheJobsStart()
    {
        gPrinterLimits.StopWaitMs = 300;
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Counter")};
        pages.jobs.clear();
        setPrinter(1, "0110", false, 2, "Counter");
        bool told = false;
        const testing_support::ScopedHook<decltype(gPrintJobDone)> done(
            gPrintJobDone, [&told](int Printer, bool, const QString &) { told = told || Printer == 1; });
        std::atomic_bool atStart{false};
        std::atomic_bool stopped{false};
        // The job waits there until the stop is through, or, where the stop
        // cannot get past the job's check, gives it a second to try.
        const testing_support::ScopedHook<decltype(gPrintJobGoingOut)> going(gPrintJobGoingOut, [&] {
            atStart = true;
            for (int n = 0; n < 100 && !stopped; ++n)
                QThread::msleep(10);
        });
        TFRM_MAIN::proc_Print(kOrderText, 1, 1);
        QTRY_VERIFY(atStart);
        TFRM_MAIN::releasePrinterPorts();
        stopped = true;
        QTRY_VERIFY(told);
        QTRY_COMPARE(func_PrintersLeftRunning(), 0);
        const bool left = dailyLogLines().contains("PRT_LEFT[1]:" + kOrderText + ",PRT_NUM:1,USB:Counter");
        qInfo("logged as left: %d, printed: %lld", left, qint64(pages.jobs.size()));
        QCOMPARE(pages.jobs.isEmpty(), left);
    }

    // The start-up's or the test button's check of a system printer answered
    // after the printers stopped: the record, whose objects the stop
    // released, gets no new printer object.
    void printerCheckAnsweredAfterTheStop_data()
    {
        QTest::addColumn<int>("answered"); // the questions answered before the one held
        QTest::newRow("printers listed") << 0;
        QTest::newRow("printer object made") << 1;
    }
    void printerCheckAnsweredAfterTheStop()
    {
        QFETCH(int, answered);
        gPrinterLimits.StopWaitMs = 300;
        auto &pages = testing_support::recordingPages();
        pages.installed = {QStringLiteral("Counter")};
        setPrinter(1, "0110", false, 2, "Counter");
        pages.hold(answered);
        auto released = qScopeGuard([&pages] { pages.release(); });
        std::optional<bool> said;
        proc_QueueSystemPrinterCheck(1, QStringLiteral("PRT2_USB_ERR : "), [&said](bool ok) { said = ok; });
        QTRY_COMPARE(pages.waiting(), 1);

        TFRM_MAIN::releasePrinterPorts();
        QCOMPARE(func_PrintersLeftRunning(), 1);
        released.dismiss();
        pages.release();
        QTRY_VERIFY(said.has_value());
        QCOMPARE(*said, false);
        QTRY_COMPARE(func_PrintersLeftRunning(), 0);
        QVERIFY(!gPrintSet[1].PRT_USB);
    }
};

QORVORT_TEST(TestSerialReceipts)
QORVORT_TEST(TestNetworkReceipts)
QORVORT_TEST(TestPrintWithoutFreeze)
#include "tst_printqueue.moc"
