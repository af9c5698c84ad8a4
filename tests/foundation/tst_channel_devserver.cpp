#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "foundation/ugnl2.h"
#include "support/ChannelTestKit.h"
#include "support/TestMain.h"

using namespace channel_testing;

namespace {

// The sample server lives in the source tree; the build folder is inside it.
QString findDevServer()
{
    QDir dir(QCoreApplication::applicationDirPath());
    for (int i = 0; i < 6; ++i) {
        const QString candidate = dir.filePath(QStringLiteral("tools/devserver/devserver.py"));
        if (QFileInfo::exists(candidate))
            return candidate;
        if (!dir.cdUp())
            break;
    }
    return QString();
}

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

// The client's real functions against tools/devserver: discovery, login, keep-alive.
class TestChannelDevServer : public QObject
{
    Q_OBJECT
    QProcess m_server;
    quint16 m_httpPort = 0;
    quint16 m_tcpPort = 0;
    DiscoveryEnv *m_env = nullptr;
    QString m_missing; // why the sample server cannot run here

private slots:
    void initTestCase()
    {
        // Skipped per test, not here: a skip in initTestCase leaves QTest
        // skipping the classes that run after this one in the same program.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        const QString script = findDevServer();
        if (python.isEmpty())
            m_missing = QStringLiteral("python3 is not installed");
        else if (script.isEmpty())
            m_missing = QStringLiteral("tools/devserver/devserver.py not found above the test program");
        if (!m_missing.isEmpty())
            return;
        m_httpPort = freePort();
        m_tcpPort = freePort();
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(python, {script, QStringLiteral("--http-port"), QString::number(m_httpPort),
                                QStringLiteral("--tcp-port"), QString::number(m_tcpPort)});
        QVERIFY(m_server.waitForStarted(5000));
        // Both listeners must be up: discovery is asked first.
        bool up = false;
        for (int i = 0; i < 100 && !up; ++i) {
            QTcpSocket tcpProbe, httpProbe;
            tcpProbe.connectToHost(QStringLiteral("127.0.0.1"), m_tcpPort);
            httpProbe.connectToHost(QStringLiteral("127.0.0.1"), m_httpPort);
            up = tcpProbe.waitForConnected(100) && httpProbe.waitForConnected(100);
            if (!up)
                QTest::qWait(50);
        }
        QVERIFY2(up, "the sample server did not start");
        m_env = new DiscoveryEnv(QStringLiteral("127.0.0.1:") + QString::number(m_httpPort));
    }
    void cleanupTestCase()
    {
        delete m_env;
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
            m_server.waitForFinished(3000);
        }
    }
    void init()
    {
        if (!m_missing.isEmpty())
            QSKIP(qPrintable(m_missing));
        setSampleIdentity();
        clearDailyLog();
    }

    void discoveryFindsTheService()
    {
        gsSvrHost = QStringLiteral("prev");
        giSvrPort = 1;
        proc_GetConnectInfo(func_DiscoveryUrls().first(), 0);
        QCOMPARE(gsSvrHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(giSvrPort, int(m_tcpPort));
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
        giSvrPort = m_tcpPort;
        const QString val = QStringList{QStringLiteral("sample"), password, QStringLiteral("[A]1234"),
                                        QStringLiteral("P"), QStringLiteral("10"), QString(), QStringLiteral("R"),
                                        QStringLiteral("1167"), QStringLiteral("202401010000"), QString(),
                                        QStringLiteral("6"), QString()}
                                .join(gsSep);
        QString out;
        func_SendOnce(QStringLiteral("LN02_01_V01"), QStringLiteral("SLG1"), val, out);
        const TServerReply r = func_ParseReply(out);
        QVERIFY2(r.valid, qPrintable(out));
        QCOMPARE(r.isSuccess(), accepted);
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
        QVERIFY(func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), m_tcpPort, 10000));
        giIdleSeconds = kKeepAliveIdleSeconds;
        proc_CountIdleSecond();
        QCOMPARE(giIdleSeconds, 0);
        QString result;
        func_CallProc(gTcpClient, QStringLiteral("ZZ99_99_V01"), QStringLiteral("CMM3"), QString(), QString(),
                      gsSep, 0, result);
        QCOMPARE(result, QStringLiteral("1") + gsSep);
        QVERIFY(!dailyLog().contains(QStringLiteral("Send Except")));
        proc_FreeTcpClient(gTcpClient);
        gbConnected = false;
    }
};

QORVORT_TEST(TestChannelDevServer)
#include "tst_channel_devserver.moc"
