/*
 * Checks how the client finds its service server and how it opens a connection to it. Most cases
 * configure local endpoints through DiscoveryEnv, call proc_GetConnectInfo with the first URL, and
 * compare gsSvrHost and giSvrPort with what the answers should leave there. DiscoveryEnv has to
 * exist before func_DiscoveryUrls is called, because the URLs come from that configuration.
 * Requests go through the replaceable gDiscoveryGet, which lets a case record, fake or break them.
 * The last two cases leave discovery aside and test func_Connect.
 */
#include <QTest>

#include <stdexcept>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace channel_testing;

namespace {
// What an endpoint does in a case: answer with a status and body, or be down.
struct EndpointPlan
{
    bool up = true;
    int status = 200;
    QByteArray body;
};
EndpointPlan answers(const QByteArray &body, int status = 200)
{
    return EndpointPlan{true, status, body};
}
EndpointPlan down()
{
    return EndpointPlan{false, 0, {}};
}
} // namespace

// Lets QtTest carry the struct in data columns; it must stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(EndpointPlan)

// Discovery of the service server over the three HTTP endpoints.
class TestChannelDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        setSampleIdentity();
        clearDailyLog();
        // Cases replace this hook, and not each of them puts it back, so every case starts from
        // the real request function.
        gDiscoveryGet = func_HttpGetBlocking;
    }

    // The "asked" column lists the servers that saw a request. A server that is down cannot record
    // one, so it is missing from the list even when it was tried.
    void fallThrough_data()
    {
        QTest::addColumn<EndpointPlan>("e0");
        QTest::addColumn<EndpointPlan>("e1");
        QTest::addColumn<EndpointPlan>("e2");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("first answers") << answers("svc.example,7001") << answers("x,1") << answers("y,2")
                                       << "svc.example" << 7001 << QList<int>{0};
        // The empty body of endpoint 0 counts as no answer. Endpoint 1 then gives "svc2", and its
        // port "abc" becomes the default 7996, which ends the search, so endpoint 2 is not asked.
        QTest::newRow("empty, then port not a number")
            << answers("") << answers("svc2,abc") << answers("y,2") << "svc2" << 7996 << QList<int>{0, 1};
        // "hostonly" has no comma: the host is stored, the port stays at 1234, and the search
        // still goes on to endpoint 2. Its 404 discards "z,3", so the host from endpoint 1
        // remains.
        QTest::newRow("down, no comma, error status")
            << down() << answers("hostonly") << answers("z,3", 404) << "hostonly" << 1234 << QList<int>{1, 2};
        // The 500 makes "a,1" worthless although the text is well formed, and neither of the
        // others helps, so both settings keep their old values.
        QTest::newRow("all failing keeps the previous") << answers("a,1", 500) << down() << answers("", 200)
                                                        << "prev.host" << 1234 << QList<int>{0, 2};
        QTest::newRow("line ends around, extra parts ignored")
            << answers("\r\n svc3,7003,zzz \r\n") << down() << down() << "svc3" << 7003 << QList<int>{0};
        QTest::newRow("blanks around host and port")
            << answers(" 127.0.0.1 , 17996 ") << down() << down() << "127.0.0.1" << 17996 << QList<int>{0};
    }
    void fallThrough()
    {
        QFETCH(EndpointPlan, e0);
        QFETCH(EndpointPlan, e1);
        QFETCH(EndpointPlan, e2);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QList<int>, asked);
        const EndpointPlan plans[3] = {e0, e1, e2};
        FakeHttpServer servers[3];
        QStringList hosts;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(servers[i].start());
            hosts << servers[i].hostPort();
            // Mirrors the built URLs: the first position asks for the .jsp page, the later ones
            // for the .asp page.
            const QString path = i == 0 ? QStringLiteral("/connectInfo.jsp") : QStringLiteral("/connectInfo.asp");
            servers[i].setResponse(path, plans[i].body, plans[i].status);
            // Stopped only after its port has been noted, so the configured address is real but
            // refuses the connection.
            if (!plans[i].up)
                servers[i].stop(); // nothing listens on its port any more
        }
        DiscoveryEnv env(hosts.join(QLatin1Char(',')));
        gsSvrHost = QStringLiteral("prev.host");
        giSvrPort = 1234;
        QList<int> timeouts;
        // Forwards to the real request function and only notes the time-out, so that each request
        // can be checked for the same 10000 ms.
        testing_support::ScopedHook discoveryHook(gDiscoveryGet, [&timeouts](const QString &url, int timeout, QString &body) {
            timeouts << timeout;
            return func_HttpGetBlocking(url, timeout, body);
        });

        // Only the first URL is handed over; moving on to the later endpoints is up to the
        // function itself.
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);

        QCOMPARE(gsSvrHost, host);
        QCOMPARE(giSvrPort, port);
        QList<int> seen;
        for (int i = 0; i < 3; ++i)
            if (!servers[i].targets().isEmpty())
                seen << i;
        QCOMPARE(seen, asked);
        for (int t : timeouts)
            QCOMPARE(t, 10000);
        QVERIFY(dailyLog().contains(QStringLiteral("HTTPLog:")));
    }

    // A port outside 1..65535 would wrap to another port when connecting: the
    // answer fails, is logged, and the next endpoint is asked. A port that is
    // not a number gives the default port (logged).
    void discoveredPortRange_data()
    {
        // The "asked" column counts requests: 2 when the first answer is rejected and "next,7002"
        // is used, 1 when it is accepted. An empty logLine means that the log must not mention the
        // port at all.
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("expectedPort");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("0") << "0" << "next" << 7002 << 2 << "Discovery Port Out Of Range : 0";
        QTest::newRow("70000") << "70000" << "next" << 7002 << 2 << "Discovery Port Out Of Range : 70000";
        QTest::newRow("-1") << "-1" << "next" << 7002 << 2 << "Discovery Port Out Of Range : -1";
        // Twenty digits do not fit a 64-bit integer, yet this is still a number: it must be
        // rejected as out of range and not replaced by the default port as "x" is.
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << "next" << 7002 << 2
                                        << "Discovery Port Out Of Range : 99999999999999999999";
        QTest::newRow("x") << "x" << "first" << 7996 << 1 << "Discovery Port Not A Number : x";
        // This row and the next are the two ends of the valid range, both accepted without a log
        // line.
        QTest::newRow("1") << "1" << "first" << 1 << 1 << QString();
        QTest::newRow("65535") << "65535" << "first" << 65535 << 1 << QString();
    }
    void discoveredPortRange()
    {
        QFETCH(QString, port);
        QFETCH(QString, host);
        QFETCH(int, expectedPort);
        QFETCH(int, asked);
        QFETCH(QString, logLine);
        DiscoveryEnv env(QStringLiteral("127.0.0.1:1,127.0.0.1:2,127.0.0.1:3"));
        giSvrPort = 1234;
        int calls = 0;
        // No request leaves the process: the first call answers "first," plus the port under test,
        // later calls answer "next,7002". With "70000", call 1 is rejected and call 2 gives next
        // and 7002, so calls ends at 2.
        gDiscoveryGet = [&calls, &port](const QString &, int, QString &body) {
            body = ++calls == 1 ? QStringLiteral("first,") + port : QStringLiteral("next,7002");
            return true;
        };
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
        // Put back before the checks, because a failing check returns at once and the lambda
        // refers to local variables of this function.
        gDiscoveryGet = func_HttpGetBlocking;
        QCOMPARE(gsSvrHost, host);
        QCOMPARE(giSvrPort, expectedPort);
        QCOMPARE(calls, asked);
        const QString log = dailyLog();
        if (logLine.isEmpty())
            QVERIFY2(!log.contains(QStringLiteral("Discovery Port")), qPrintable(log));
        else
            QVERIFY2(log.contains(logLine), qPrintable(log));
    }

    // A request that raises counts as a failed endpoint: the next one is asked.
    void raisingEndpointFallsThrough()
    {
        FakeHttpServer first, second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        first.setResponse(QStringLiteral("/connectInfo.jsp"), "never,1");
        second.setResponse(QStringLiteral("/connectInfo.asp"), "svc4,7004");
        DiscoveryEnv env(first.hostPort() + QLatin1Char(',') + second.hostPort());
        // Only the .jsp request throws, before anything is sent; the second endpoint is asked for
        // real. "never,1" would show up in the settings if the exception had been bypassed.
        gDiscoveryGet = [](const QString &url, int timeout, QString &body) {
            if (url.contains(QStringLiteral(".jsp")))
                throw std::runtime_error("connection reset");
            return func_HttpGetBlocking(url, timeout, body);
        };
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
        QCOMPARE(gsSvrHost, QStringLiteral("svc4"));
        QCOMPARE(giSvrPort, 7004);
    }

    // A server that keeps the connection open after its answer has still
    // answered: the body is taken once its announced length is in.
    void answerWithoutClose()
    {
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setKeepOpen(true);
        server.setResponse(QStringLiteral("/connectInfo.jsp"), "svc5,7005");
        DiscoveryEnv env(server.hostPort());
        gsSvrHost = QStringLiteral("prev.host");
        giSvrPort = 1234;
        // Waiting for a close that never comes would hold the thread for the
        // whole time-out: half of it is far beyond any answer's own time.
        const OwnTime own;
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
        QCOMPARE(gsSvrHost, QStringLiteral("svc5"));
        QCOMPARE(giSvrPort, 7005);
        QVERIFY2(own.ownMs() < kDiscoveryConnectTimeoutMs / 2, qPrintable(QString::number(own.ownMs())));
    }

    // Answers that are not a short "host,port": the request ends in its time
    // and takes no more than whole chunks.
    void damagedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("trickleCount");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("body");
        const QByteArray head = "HTTP/1.1 200 OK\r\n";
        // Announces 100000 bytes but sends 8 and then trickles 250 times at 20 ms, about 5 s in
        // all. The request must give up at its time-out and hand back no partial body.
        QTest::newRow("trickling without end")
            << head + "Content-Length: 100000\r\n\r\nsvc,7001" << 20 << 250 << false << QString();
        // The announced length is true, as 1 << 20 is 1048576, so the size alone has to make the
        // request fail.
        QTest::newRow("far too long") << head + "Content-Length: 1048576\r\n\r\n" + QByteArray(1 << 20, 'x') << 0
                                      << 0 << false << QString();
        // The 9-byte chunk is complete and is kept. The next size is the largest signed 64-bit
        // value, so adding it to a read position would overflow; with just two bytes behind it,
        // that chunk is dropped and the request still succeeds.
        QTest::newRow("chunk size beyond the data")
            << head + "Transfer-Encoding: chunked\r\n\r\n9\r\nsvc6,7006\r\n7fffffffffffffff\r\n77\r\n0\r\n\r\n"
            << 0 << 0 << true << QStringLiteral("svc6,7006");
        // The chunks of 4 and 5 bytes must be joined without their size lines, giving "svc6,7006".
        QTest::newRow("whole chunks")
            << head + "Transfer-Encoding: chunked\r\n\r\n4\r\nsvc6\r\n5\r\n,7006\r\n0\r\n\r\n" << 0 << 0 << true
            << QStringLiteral("svc6,7006");
    }
    void damagedAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, trickleMs);
        QFETCH(int, trickleCount);
        QFETCH(bool, ok);
        QFETCH(QString, body);
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setRawAnswer(answer, trickleMs, trickleCount);
        QString got;
        // Its own waits end at the time-out (1 s); a trickle runs on for 5 s.
        const OwnTime own;
        QCOMPARE(func_HttpGetBlocking(QStringLiteral("http://") + server.hostPort() + QStringLiteral("/c.jsp"), 1000, got),
                 ok);
        QCOMPARE(got, body);
        // The limit lies between the 1 s time-out and the 5 s trickle, which leaves room for a
        // slow machine but still catches a request that waits for the end.
        QVERIFY2(own.ownMs() < 3000, qPrintable(QString::number(own.ownMs())));
    }

    // The middle parameter depends on both inputs: mode T gives TT, while mode R gives S or TS
    // according to the program code.
    void parameterText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("programCode");
        QTest::addColumn<QString>("target");
        QTest::newRow("production") << "R" << "QORVORT" << "/connectInfo.jsp?p=CA6,S,1167";
        QTest::newRow("test servers") << "T" << "QORVORT" << "/connectInfo.jsp?p=CA6,TT,1167";
        QTest::newRow("test edition on production") << "R" << gEditionTables[0][0] << "/connectInfo.jsp?p=CA6,TS,1167";
    }
    void parameterText()
    {
        QFETCH(QString, mode);
        QFETCH(QString, programCode);
        QFETCH(QString, target);
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setResponse(QStringLiteral("/connectInfo.jsp"), "h,1");
        DiscoveryEnv env(server.hostPort());
        gUserInfo.GUBUN = mode;
        gsProgramCode = programCode;
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
        // Comparing the whole list also proves that exactly one request was made.
        QCOMPARE(server.targets(), QStringList{target});
    }

    void endpointsFromConfiguration_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QStringList>("urls");
        // The %s marks stay in the expected URLs: func_DiscoveryUrls returns templates, and the
        // parameters are filled in when the request is made.
        const QString jsp = QStringLiteral("/connectInfo.jsp?p=%s,%s,%s");
        const QString asp = QStringLiteral("/connectInfo.asp?p=%s,%s,%s");
        QTest::newRow("host without port keeps the designed port")
            << "127.0.0.1" << QStringList{QStringLiteral("http://127.0.0.1:8085") + jsp};
        // Default port and page follow the position in the list, not the host: localhost stands
        // second and so gets 8091 and the .asp page. The number of URLs equals the number of hosts
        // given.
        QTest::newRow("three hosts in order")
            << "127.0.0.1:5000,localhost,127.0.0.2:6000"
            << QStringList{QStringLiteral("http://127.0.0.1:5000") + jsp, QStringLiteral("http://localhost:8091") + asp,
                           QStringLiteral("http://127.0.0.2:6000") + asp};
    }
    void endpointsFromConfiguration()
    {
        QFETCH(QString, env);
        QFETCH(QStringList, urls);
        DiscoveryEnv e(env);
        QCOMPARE(func_DiscoveryUrls(), urls);
    }

    void productionEndpointsByDefault()
    {
        DiscoveryEnv e{QString()};
        // The variable is removed altogether, so the built-in list is tested and not one read from
        // the configuration.
        qunsetenv("QORVORT_DISCOVERY");
        const QStringList urls = func_DiscoveryUrls();
        QCOMPARE(urls.size(), 3);
        QVERIFY(urls.at(0).contains(QStringLiteral(":8085/connectInfo.jsp?p=%s,%s,%s")));
        QVERIFY(urls.at(1).contains(QStringLiteral(":8091/connectInfo.asp?p=%s,%s,%s")));
        QVERIFY(urls.at(2).contains(QStringLiteral(":8091/connectInfo.asp?p=%s,%s,%s")));
        QVERIFY(!urls.join(QString()).contains(QStringLiteral("127.0.0.1")));
    }

    // An object that is already connected keeps its connection and takes the
    // new settings only.
    void connectWhenConnected()
    {
        FakeServiceServer server;
        QVERIFY(server.start());
        TcpClient *client = nullptr;
        proc_CreateTcpClient(client);
        QVERIFY(func_Connect(client, QStringLiteral("127.0.0.1"), server.port(), 10000));
        // Nothing is contacted here: the call succeeds because the connection is open, although
        // the new host and port could not be reached.
        QVERIFY(func_Connect(client, QStringLiteral("other.host"), 1, 500));
        QCOMPARE(client->Host, QStringLiteral("other.host"));
        QCOMPARE(client->Port, 1);
        QCOMPARE(client->ConnectTimeout, 500);
        QTRY_COMPARE(server.connectionCount(), 1); // the server thread counts it once it has taken it
        proc_FreeTcpClient(client);
        // proc_FreeTcpClient also clears the pointer it is given, which guards the caller against
        // using the freed object.
        QVERIFY(client == nullptr);
        const QString log = dailyLog();
        // Two calls but one attempt in the log: the second one returned before trying to connect.
        QCOMPARE(log.count(QStringLiteral("Try Connect : ")), 1);
        QCOMPARE(log.count(QStringLiteral("Connect Success")), 1);
    }

    void connectRefusedIsSilent()
    {
        FakeServiceServer server;
        QVERIFY(server.start());
        // Read before the stop, so the attempt goes to a port that was just in use and now has no
        // listener.
        const quint16 port = server.port();
        server.stop();
        TcpClient *client = nullptr;
        proc_CreateTcpClient(client);
        gTcpClient = client;
        // The flag claims a connection that does not exist; the attempt must still be made and its
        // failure returned.
        gbConnected = true;
        QVERIFY(!func_Connect(client, QStringLiteral("127.0.0.1"), port, 10000));
        QVERIFY(dailyLog().contains(QStringLiteral("Try Connect : 127.0.0.1")));
        QVERIFY(!dailyLog().contains(QStringLiteral("Connect Success")));
        // Freed through the global and not the local pointer, so that gTcpClient is cleared and
        // later cases do not find a stale object.
        proc_FreeTcpClient(gTcpClient);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file
// and not in a header.
QORVORT_TEST(TestChannelDiscovery)
#include "tst_channel_discovery.moc"
