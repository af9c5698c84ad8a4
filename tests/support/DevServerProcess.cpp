/*
 * Runs the sample server script with python3 as a child process. findScript() locates interpreter
 * and script, start() launches the server on two ports and polls until both accept, and
 * prepareHome() runs the same script as a separate short process and waits for its exit code. A
 * failed lookup or start leaves its reason in m_missing; stop() ends the server and also runs from
 * the destructor.
 */
#include "support/DevServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Port 0 lets the system choose; the listener closes on return, which leaves the number for the
// child to bind.
quint16 freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

DevServerProcess::~DevServerProcess()
{
    stop();
}

bool DevServerProcess::findScript()
{
    if (!m_script.isEmpty())
        return true;
    m_python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (m_python.isEmpty()) {
        m_missing = QStringLiteral("python3 is not installed");
        return false;
    }
    // The sample server lives in the source tree; the build folder is inside it.
    QDir dir(QCoreApplication::applicationDirPath());
    // Looks in the test program's own folder and at most five folders above it.
    for (int i = 0; i < 6; ++i) {
        const QString candidate = dir.filePath(QStringLiteral("tools/devserver/devserver.py"));
        if (QFileInfo::exists(candidate)) {
            m_script = candidate;
            return true;
        }
        if (!dir.cdUp())
            break;
    }
    m_missing = QStringLiteral("tools/devserver/devserver.py not found above the test program");
    return false;
}

bool DevServerProcess::start()
{
    if (!findScript())
        return false;
    m_httpPort = freePort();
    m_tcpPort = freePort();
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(m_python, {m_script, QStringLiteral("--http-port"), QString::number(m_httpPort),
                              QStringLiteral("--tcp-port"), QString::number(m_tcpPort)});
    if (!m_server.waitForStarted(5000)) {
        m_missing = QStringLiteral("the sample server did not start");
        return false;
    }
    // A started process need not be listening yet, so each round tries both ports with new
    // sockets. The waits add up to at most 100 x (100 + 100 + 50) ms = 25 s.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket tcpProbe, httpProbe;
        tcpProbe.connectToHost(QStringLiteral("127.0.0.1"), m_tcpPort);
        httpProbe.connectToHost(QStringLiteral("127.0.0.1"), m_httpPort);
        if (tcpProbe.waitForConnected(100) && httpProbe.waitForConnected(100))
            return true;
        QTest::qWait(50);
    }
    m_missing = QStringLiteral("the sample server does not answer");
    return false;
}

bool DevServerProcess::prepareHome(const QString &Folder)
{
    if (!findScript())
        return false;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(m_python, {m_script, QStringLiteral("--prepare-home"), Folder});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void DevServerProcess::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // Three seconds to end by itself, then it is killed.
    if (!m_server.waitForFinished(3000))
        m_server.kill();
    m_server.waitForFinished(3000);
}
