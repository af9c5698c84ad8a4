/*
 * Exercises the channel functions over real sockets, from discovery through a one-off login to a
 * call on the shared connection. The cases pass their state through globals such as gsSvrHost,
 * giSvrPort, gTcpClient and gbConnected. Each case therefore sets the globals it depends on, and
 * init renews the identity and the log before each one.
 */
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "support/ChannelTestKit.h"
#include "support/SampleServer.h"
#include "support/TestMain.h"

using namespace channel_testing;

// The client's real functions against tools/devserver: discovery, login, keep-alive.
class TestChannelDevServer : public testing_support::SampleServerTest
{
    Q_OBJECT

private slots:
    void init()
    {
        if (skippedWithoutServer())
            return;
        setSampleIdentity();
        clearDailyLog();
    }

    void discoveryFindsTheService()
    {
        // Starting values differ from the expected ones, so the comparisons pass only if the
        // answer was really stored.
        gsSvrHost = QStringLiteral("prev");
        giSvrPort = 1;
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
        QCOMPARE(gsSvrHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(giSvrPort, int(m_server->tcpPort()));
    }

    void login_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("sample user") << "1234" << true;
        QTest::newRow("wrong password") << "4321" << false;
    }
    void login()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = m_server->tcpPort();
        // Twelve fields joined by gsSep; the empty strings hold their places, so the later fields
        // keep their positions.
        const QString val = QStringList{QStringLiteral("sample"), password, QStringLiteral("[A]1234"),
                                        QStringLiteral("P"), QStringLiteral("10"), QString(), QStringLiteral("R"),
                                        QStringLiteral("1167"), QStringLiteral("202401010000"), QString(),
                                        QStringLiteral("6"), QString()}
                                .join(gsSep);
        TServerReply r;
        func_SendOnce(QStringLiteral("LN02_01_V01"), QStringLiteral("SLG1"), val, r);
        // A refused password must still bring a well-formed reply: only isSuccess differs between
        // the two rows.
        QVERIFY(r.valid);
        QCOMPARE(r.isSuccess(), accepted);
        // Sending once must not mark the shared connection as open.
        QVERIFY(!gbConnected);
        if (!accepted)
            return;
        const QJsonValue row = r.rows(1).at(0);
        QCOMPARE(func_RowColCount(row), 19);
        QVERIFY(func_RowCol(row, 2).startsWith(QLatin1Char('5')));
        QCOMPARE(func_RowCol(row, 3), QStringLiteral("H0001"));
        QCOMPARE(func_RowCol(row, 4), QStringLiteral("B000001"));
        QCOMPARE(func_RowCol(row, 10).size(), 14);
    }

    void sharedConnectionKeepAliveAndUnknownCode()
    {
        proc_CreateTcpClient(gTcpClient);
        QVERIFY(func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), m_server->tcpPort(), 10000));
        // With the counter already at the limit, a single tick is enough to trigger the
        // keep-alive, and the zero shows that counting started again.
        giIdleSeconds = kKeepAliveIdleSeconds;
        proc_CountIdleSecond();
        QCOMPARE(giIdleSeconds, 0);
        QString result;
        func_CallProc(gTcpClient, QStringLiteral("ZZ99_99_V01"), QStringLiteral("CMM3"), QString(), QString(),
                      gsSep, 0, result);
        // An unknown code comes back as an ordinary reply, "1" and a separator, and not as a send
        // exception in the log.
        QCOMPARE(result, QStringLiteral("1") + gsSep);
        QVERIFY(!dailyLog().contains(QStringLiteral("Send Except")));
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

QORVORT_TEST(TestChannelDevServer)
#include "tst_channel_devserver.moc"
