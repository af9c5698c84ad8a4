#include "support/SampleServer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

#include "foundation/uTcpClient.h"
#include "foundation/ugnl.h"
#include "login/LoginU.h"
#include "main/MainLoads.h"
#include "main/MainLogin.h"
#include "main/MainU.h"
#include "support/ChannelTestKit.h"
#include "support/ProgramForms.h"
#include "support/RealInput.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"

namespace testing_support {

QString sampleServerFolder()
{
    // The sample server lives in the source tree; the build folder is inside it.
    QDir dir(QCoreApplication::applicationDirPath());
    for (int i = 0; i < 6; ++i) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("tools/devserver/devserver.py"))))
            return dir.filePath(QStringLiteral("tools/devserver/"));
        if (!dir.cdUp())
            break;
    }
    return QString();
}

namespace {

QString findScript()
{
    const QString folder = sampleServerFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("devserver.py");
}

quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool answers(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    return probe.waitForConnected(100);
}

} // namespace

SampleServer::SampleServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        m_missing = QStringLiteral("python3 is not installed");
    else if (findScript().isEmpty())
        m_missing = QStringLiteral("tools/devserver/devserver.py not found above the test program");
}

SampleServer::~SampleServer()
{
    m_env.reset();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool SampleServer::start(const QStringList &Options)
{
    if (!m_missing.isEmpty())
        return false;
    m_options = Options;
    // The ports are chosen before the server opens them, so another process
    // may take one in between: the server then ends, and a new pair is tried.
    // A busy machine may need a while before python answers at all.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_httpPort = freePort();
        m_tcpPort = freePort();
        m_cidPort = freePort();
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                        QStringList{findScript(), QStringLiteral("--http-port"), QString::number(m_httpPort),
                         QStringLiteral("--tcp-port"), QString::number(m_tcpPort), QStringLiteral("--cid-port"),
                         QString::number(m_cidPort)}
                            + Options);
        if (!m_process.waitForStarted(5000))
            return false;
        // Both listeners must be up: discovery is asked first. And they must be
        // this server's: another program that took a chosen port in between
        // answers the probe too, while the server has ended on the taken port.
        // Only this server's discovery names its own service port.
        const QString ownAnswer = QStringLiteral("127.0.0.1,") + QString::number(m_tcpPort);
        bool up = false;
        for (int i = 0; i < 400 && !up && m_process.state() == QProcess::Running; ++i) {
            QString body;
            up = answers(m_tcpPort) && answers(m_httpPort)
                 && func_HttpGetBlocking(QStringLiteral("http://127.0.0.1:%1/connectInfo.jsp").arg(m_httpPort), 2000,
                                         body)
                 && body.trimmed() == ownAnswer && m_process.state() == QProcess::Running;
            if (!up)
                QTest::qWait(50);
        }
        if (up) {
            m_env = std::make_unique<channel_testing::DiscoveryEnv>(QStringLiteral("127.0.0.1:")
                                                                   + QString::number(m_httpPort));
            return true;
        }
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    return false;
}

bool SampleServer::prepareHome(const QString &Folder) const
{
    if (!m_missing.isEmpty())
        return false;
    QProcess p;
    // The settings it writes point at this server's caller-ID line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEV_CID_PORT"), QString::number(m_cidPort ? m_cidPort : freePort()));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
            {findScript(), QStringLiteral("--prepare-home"), Folder});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool SampleServer::connectClient() const
{
    proc_FreeTcpClient(gTcpClient);
    proc_CreateTcpClient(gTcpClient);
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        up = func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), m_tcpPort, 1000);
        if (!up)
            QTest::qWait(50);
    }
    return up;
}

bool SampleServer::restartIfEnded()
{
    if (!m_missing.isEmpty() || m_process.state() != QProcess::NotRunning)
        return false;
    qWarning("the sample server had ended (exit code %d): started again", m_process.exitCode());
    m_env.reset();
    return start(m_options);
}

bool SampleServer::ring(const QString &Caller, const QString &Line) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("caller"), Caller);
    query.addQueryItem(QStringLiteral("line"), Line);
    QString body;
    return func_HttpGetBlocking(QStringLiteral("http://127.0.0.1:%1/ring?").arg(m_httpPort) + query.toString(), 2000,
                                body);
}

void SampleServer::ringAfter(int DelayMs, const QString &Caller, const QString &Line) const
{
    // The script's own --ring, started by a shell that waits first.
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("sleep %1; exec \"$@\" >/dev/null").arg(DelayMs / 1000.0), QStringLiteral("sh"),
                     QStandardPaths::findExecutable(QStringLiteral("python3")), findScript(),
                     QStringLiteral("--http-port"), QString::number(m_httpPort), QStringLiteral("--ring"), Caller};
    if (!Line.isEmpty())
        args << Line;
    QProcess::startDetached(QStringLiteral("sh"), args);
}

bool SampleServer::releaseHeldReplies() const
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, m_httpPort);
    if (!s.waitForConnected(2000))
        return false;
    s.write("GET /release HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    if (!s.waitForBytesWritten(2000))
        return false;
    QByteArray answer;
    while (s.waitForReadyRead(2000))
        answer += s.readAll();
    answer += s.readAll();
    return answer.startsWith("HTTP/1.0 200") || answer.startsWith("HTTP/1.1 200");
}

void setSampleUser()
{
    channel_testing::setSampleIdentity();
    gUserInfo.USER_TYPE_CD = QStringLiteral("5000");
    gUserInfo.HD = QStringLiteral("H0001");
    gUserInfo.BR = QStringLiteral("B000001");
    gUserInfo.USER_CODE = QStringLiteral("B000001");
    gUserInfo.ST = QString();
    gUserInfo.MULTI_TYPE = QStringLiteral("1");
    gUserInfo.MNG_DVRY_TYPE_CD = QStringLiteral("1001");
}

void startSampleServer(std::unique_ptr<SampleServer> &server, const QStringList &Options)
{
    server = std::make_unique<SampleServer>();
    if (server->missing().isEmpty())
        QVERIFY2(server->start(Options), "the sample server did not start");
}

bool SampleServerTest::skippedWithoutServer() const
{
    if (m_server->missing().isEmpty())
        return false;
    QTest::qSkip(qPrintable(m_server->missing()), __FILE__, __LINE__);
    return true;
}

bool SampleServerTest::startAsSampleUser() const
{
    proc_ClearGlobals();
    setSampleUser();
    if (!m_server->connectClient() && !(m_server->restartIfEnded() && m_server->connectClient()))
        return false;
    messages().clear();
    channel_testing::clearDailyLog();
    return true;
}

bool SampleServerTest::startWithStoreLists() const
{
    if (!startAsSampleUser())
        return false;
    proc_Load_ComCode();
    proc_Load_HdList();
    proc_Load_BrList();
    proc_Load_StList();
    return true;
}

bool SampleServerTest::startWithStoresAndConfigCodes() const
{
    if (!startAsSampleUser())
        return false;
    proc_Load_HdList();
    proc_Load_BrList();
    proc_Load_StList();
    proc_Load_ConfigCode();
    return true;
}

bool SampleServerTest::startProgramAsSampleUser() const
{
    proc_ClearGlobals();
    // A server that ended since the class began is started again first, as
    // for a test that connects by itself.
    if (m_server->restartIfEnded())
        qWarning("the sample server was started again before the program");
    proc_ProgramEntry();
    if (!showMainAsSampleUser())
        return false;
    return QTest::qWaitFor([] { return gbBaseDataReady; }, 30000);
}

bool WholeProgramTest::startWholeProgram(const std::function<void()> &AnswerLogin)
{
    if (!startWholeProgramAsShown(AnswerLogin))
        return false;
    m_alertHook.emplace(FRM_MAIN->DAW_MNG, &m_alerts);
    putAwayPopups();
    showOnDisplay(FRM_MAIN);
    return !QTest::currentTestFailed();
}

bool WholeProgramTest::startWholeProgramAsShown(const std::function<void()> &AnswerLogin, bool MainShownFirst)
{
    channel_testing::clearDailyLog();
    if (!m_server->prepareHome(programDir()))
        return false;
    proc_ProgramEntry();
    giFirstInstance = 1;
    if (!showMainAsSampleUser(AnswerLogin, MainShownFirst) || !QTest::qWaitFor([] { return gbBaseDataReady; }, 30000))
        return false;
    // What opens by itself at the start (the message inbox and the notice
    // alarms of the first message poll) comes before the test goes on.
    if (!QTest::qWaitFor([] { return channel_testing::dailyLog().contains(QStringLiteral("MG00_01_V01 Send Start")); },
                         30000))
        return false;
    // The start-up opens them before it returns; what it queued behind itself
    // is handled next, and the windows it showed reach the display, before
    // they are put away. Waited for, not timed: a busy machine only takes longer.
    QObject marker;
    bool queuedDone = false;
    QTimer::singleShot(0, &marker, [&queuedDone] { queuedDone = true; });
    if (!QTest::qWaitFor([&queuedDone] { return queuedDone; }, 30000))
        return false;
    QGuiApplication::sync();
    // A window the display never shows is put away all the same.
    QTest::qWaitFor(
        [] {
            for (const QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed()))
                    return false;
            return true;
        },
        30000);
    return !QTest::currentTestFailed();
}

void WholeProgramTest::init()
{
    QORVORT_SKIP_WITHOUT_REAL_INPUT();
    skippedWithoutServer();
}

void WholeProgramTest::cleanup()
{
    endWholeProgram();
}

void WholeProgramTest::endWholeProgram()
{
    // After a test that started the program: the caller-ID link closed, the
    // forms deleted, the service link freed and the globals cleared.
    m_alertHook.reset();
    m_alerts.shown.clear();
    endStartedProgram();
}

void endStartedProgram()
{
    if (FRM_MAIN)
        FRM_MAIN->proc_CloseCidLink();
    deleteForms();
    proc_FreeTcpClient(gTcpClient);
    gbConnected = false;
    proc_ClearGlobals();
}

void putAwayPopups()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != FRM_MAIN && w->isVisible())
            w->hide();
    QCoreApplication::processEvents();
}

bool showMainAsSampleUser(const std::function<void()> &Answer, bool MainShownFirst)
{
    ScopedHook loginHook(gLoginStep, [] { return func_RunLogin(); });
    // A login the server did not take (a busy machine) leaves the form open:
    // it is answered again, and after the third time closed, so that the test
    // fails with what went wrong instead of waiting on the form for ever.
    constexpr int kAttempts = 3;
    int attempts = 0;
    bool clicking = false;
    bool gaveUp = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The login runs inside the click, and its waits run timers.
        if (clicking || !frmLogin || !frmLogin->isVisible())
            return;
        if (attempts == kAttempts) {
            qWarning("the sample user's login was refused %d times; boxes: %s\n%s", kAttempts,
                     qPrintable(messages().texts().join(QLatin1String(" | "))),
                     qPrintable(channel_testing::dailyLog().right(4000)));
            gaveUp = true;
            frmLogin->reject();
            return;
        }
        ++attempts;
        clicking = true;
        if (Answer) {
            Answer();
        } else {
            frmLogin->CTE_ID->setText(QStringLiteral("sample"));
            frmLogin->CTE_PW->setText(QStringLiteral("1234"));
            QTest::mouseClick(frmLogin->AdvGlassButton2, Qt::LeftButton);
        }
        clicking = false;
    });
    if (MainShownFirst) {
        // Its showing's own start is left out: the start below is the one
        // whose login is answered.
        FRM_MAIN->Tag = 1;
        FRM_MAIN->show();
        const bool exposed = QTest::qWaitForWindowExposed(FRM_MAIN);
        QCoreApplication::processEvents();
        FRM_MAIN->Tag = 0;
        if (!exposed)
            return false;
    }
    driver.start(50);
    FRM_MAIN->FormShow();
    driver.stop();
    return attempts > 0 && !gaveUp;
}

} // namespace testing_support
