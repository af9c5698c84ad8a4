// The request channel's state and its connection object: the channel's
// globals, TcpClient's connect, write and disconnect, the waits on a socket,
// making and freeing a connection and the reset to the start state. Beside it:
// uTcpClient_Replies.cpp (framing and reading replies), uTcpClient_Send.cpp
// (the senders) and uTcpClient_Connect.cpp (discovery, connect, keep-alive).
#include "foundation/uTcpClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <utility>

#include "foundation/RunConfig.h"
#include "foundation/SetAsideInput.h"
#include "foundation/WindowPulse.h"
#include "foundation/uTcpClient_Parts.h"
#include "foundation/ufunc.h"

TcpClient *gTcpClient = nullptr;
bool gbConnected = false;
bool gbChannelFree = true;
int giIdleSeconds = 0;
bool gbReqLog = false;
QString gsReqLogDir;
QDateTime gdtReqStart;
QDateTime gdtReqEnd;
QString gsDeviceCode;
QString gsVersionText;
QString gsSvrHost;
int giSvrPort = 0;
qint64 giMaxReplyBytes = kMaxReplyBytes;
qint64 giReplyFloorWindowMs = kReplyFloorWindowMs;
int giReadTimeoutCapMs = 0;

namespace {

void closeAllTopLevelWindows()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
}

} // namespace

namespace {

// Requests and connects running on the window's thread (one inside another
// only where a wait ran a timer), and the work that waits for their end.
int g_channelWork = 0;
QList<std::pair<QPointer<QObject>, std::function<void()>>> g_afterChannelWork;
bool g_afterChannelWorkArranged = false;

bool onWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

void runAfterChannelWork()
{
    g_afterChannelWorkArranged = false;
    // A request started since (from the same pass of the loop): its end arranges the run again.
    if (g_channelWork > 0)
        return;
    const auto waited = std::exchange(g_afterChannelWork, {});
    for (const auto &[context, work] : waited) {
        if (context)
            work();
    }
}

void arrangeAfterChannelWork()
{
    if (g_afterChannelWorkArranged || g_afterChannelWork.isEmpty())
        return;
    g_afterChannelWorkArranged = true;
    QTimer::singleShot(0, QCoreApplication::instance(), runAfterChannelWork);
}

} // namespace

namespace tcpclient_parts {

void takeConnectedState(TcpClient *Client)
{
    if (Client && Client == gTcpClient)
        gbConnected = Client->Connected();
}

ChannelWork::ChannelWork() : m_counted(onWindowThread())
{
    if (m_counted)
        ++g_channelWork;
}

ChannelWork::~ChannelWork()
{
    if (m_counted && --g_channelWork == 0)
        arrangeAfterChannelWork();
}

} // namespace tcpclient_parts

bool func_ChannelWorkRunning()
{
    return g_channelWork > 0;
}

void proc_AfterChannelWork(QObject *Context, std::function<void()> Work)
{
    if (!onWindowThread())
        return;
    g_afterChannelWork.append({QPointer<QObject>(Context), std::move(Work)});
    if (g_channelWork == 0)
        arrangeAfterChannelWork();
}

bool func_SyncConnected()
{
    gbConnected = gTcpClient && gTcpClient->Connected();
    return gbConnected;
}

std::function<void()> gCloseMainWindow = closeAllTopLevelWindows;

// ---- waiting on a socket --------------------------------------------------------------

void proc_WaitSocketNews(QAbstractSocket &Socket, const QDeadlineTimer &Deadline)
{
    if (Deadline.hasExpired())
        return;
    if (!QCoreApplication::instance()) {
        // No event loop to run: the plain blocking wait.
        const int ms = Deadline.isForever() ? -1 : int(qMax<qint64>(1, Deadline.remainingTime()));
        if (Socket.state() == QAbstractSocket::ConnectedState)
            Socket.waitForReadyRead(ms);
        else
            Socket.waitForConnected(ms);
        return;
    }
    // Nothing reaches the socket's signals but through this loop, so no news
    // can come between the caller's check and the wait.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    if (!Deadline.isForever())
        deadline.start(int(qMax<qint64>(0, Deadline.remainingTime())));
    set_aside_input::exec(loop);
}

bool func_WaitConnected(QAbstractSocket &Socket, int TimeoutMs, QString *Error)
{
    const QDeadlineTimer deadline = TimeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(TimeoutMs);
    const auto connecting = [&Socket] {
        return Socket.state() == QAbstractSocket::HostLookupState || Socket.state() == QAbstractSocket::ConnectingState;
    };
    while (connecting() && !deadline.hasExpired())
        proc_WaitSocketNews(Socket, deadline);
    QString error;
    if (connecting()) {
        Socket.abort();
        error = QStringLiteral("Socket operation timed out");
    } else if (Socket.state() != QAbstractSocket::ConnectedState) {
        error = Socket.errorString();
    }
    if (Error)
        *Error = error;
    return error.isEmpty() && Socket.state() == QAbstractSocket::ConnectedState;
}

// ---- TcpClient ---------------------------------------------------------------------

TcpClient::TcpClient(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, &TcpClient::OnConnected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpClient::OnDisconnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TcpClient::collectOwedReply);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpClient::forgetOwedReply);
}

void TcpClient::OweReply(const QString &ReqNum, qint64 WaitedMs)
{
    m_owed = true;
    m_owedReqNum = ReqNum;
    m_owedSince.start();
    m_owedWaitedMs = WaitedMs;
    m_owedBytes.clear();
    m_owedBroken = false;
    m_owedFirstByteMs = -1;
    // What came between the give-up and now.
    collectOwedReply();
}

qint64 TcpClient::OwedForMs() const
{
    return m_owed ? m_owedWaitedMs + m_owedSince.elapsed() : 0;
}

void TcpClient::forgetOwedReply()
{
    m_owed = false;
    m_owedReqNum.clear();
    m_owedBytes = QByteArray();
    m_owedBroken = false;
}

void TcpClient::collectOwedReply()
{
    // Only between requests: a request reconnects before it writes while a
    // reply is owed, so nothing of its own reply ever comes here.
    if (!m_owed)
        return;
    if (m_owedFirstByteMs < 0 && m_socket.bytesAvailable() > 0)
        m_owedFirstByteMs = OwedForMs();
    if (m_owedBroken) {
        // Out of step: dropped unread until the next request reconnects.
        m_socket.readAll();
        return;
    }
    m_owedBytes += m_socket.readAll();
    bool last = false;
    while (!last && m_owedBytes.size() >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(m_owedBytes.constData());
        if (length < 5 || length > kMaxReplyFrameBytes) {
            proc_WriteLog(m_owedReqNum + QStringLiteral(" OWED REPLY UNREADABLE"));
            m_owedBroken = true;
            m_owedBytes = QByteArray();
            return;
        }
        if (m_owedBytes.size() < 4 + qint64(length))
            return;
        const char type = m_owedBytes.at(4);
        m_owedBytes.remove(0, 4 + qsizetype(length));
        last = type == '1' || type == '3';
    }
    if (!last)
        return;
    if (!m_owedBytes.isEmpty() || m_socket.bytesAvailable() > 0) {
        // More than one reply: the stream is out of step.
        proc_WriteLog(m_owedReqNum + QStringLiteral(" OWED REPLY UNREADABLE"));
        m_owedBroken = true;
        m_owedBytes = QByteArray();
        return;
    }
    const QString reqNum = m_owedReqNum;
    const qint64 ms = m_owedFirstByteMs >= 0 ? m_owedFirstByteMs : OwedForMs();
    forgetOwedReply();
    proc_WriteLog(reqNum + QStringLiteral(" OWED REPLY CAME AFTER %1ms").arg(ms));
    proc_NoteReplyTime(ms);
    if (this == gTcpClient && gOwedReplyCame)
        gOwedReplyCame(reqNum, ms);
}

void TcpClient::Connect()
{
    forgetOwedReply();
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        m_closedByUs = true;
        m_socket.abort();
    }
    m_closedByUs = false;
    m_socket.connectToHost(Host, quint16(Port));
    QString error;
    if (!func_WaitConnected(m_socket, ConnectTimeout > 0 ? ConnectTimeout : -1, &error)) {
        m_socket.abort();
        throw TcpClientError(error);
    }
}

bool TcpClient::Connected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void TcpClient::Disconnect()
{
    forgetOwedReply();
    m_closedByUs = true;
    m_socket.disconnectFromHost();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
}

QString TcpClient::DisconnectReason() const
{
    if (m_closedByUs)
        return QStringLiteral("closed by this program");
    return m_socket.errorString();
}

void TcpClient::Write(const QByteArray &bytes)
{
    if (!Connected())
        throw TcpClientError(QStringLiteral("Not Connected"));
    if (m_socket.write(bytes) != bytes.size())
        throw TcpClientError(m_socket.errorString());
    while (m_socket.bytesToWrite() > 0) {
        const int ms = ReadTimeout > 0 ? ReadTimeout : 30000;
        // No events run in these waits: the window tells how long it is held.
        const window_pulse::BlockingWait declared(ms);
        if (!m_socket.waitForBytesWritten(ms))
            throw TcpClientError(m_socket.errorString());
    }
}

void proc_CreateTcpClient(TcpClient *&Client)
{
    gsReqLogDir = RunConfig::programDir() + QStringLiteral("1T/");
    gbReqLog = QDir(gsReqLogDir).exists();
    Client = new TcpClient;
}

void proc_FreeTcpClient(TcpClient *&Client)
{
    if (!Client)
        return;
    if (Client->Connected())
        Client->Disconnect();
    TcpClient *c = Client;
    Client = nullptr;
    delete c;
}

void proc_ResetChannelState()
{
    delete gTcpClient;
    gTcpClient = nullptr;
    gbConnected = false;
    gbChannelFree = true;
    giIdleSeconds = 0;
    tcpclient_parts::forgetKeepAliveFailures();
    g_afterChannelWork.clear();
    gbReqLog = false;
    gsReqLogDir.clear();
    gdtReqStart = QDateTime();
    gdtReqEnd = QDateTime();
    gsDeviceCode.clear();
    gsVersionText.clear();
    gsSvrHost.clear();
    giSvrPort = 0;
    giMaxReplyBytes = kMaxReplyBytes;
    giOwnReplyWaitMs = kOwnReplyWaitMs;
    proc_ForgetReplyTimes();
    gCloseMainWindow = closeAllTopLevelWindows;
    gDiscoveryGet = func_HttpGetBlocking;
}
