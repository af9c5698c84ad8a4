// Finding and keeping the service connection: the server's address asked
// over HTTP (discovery), connect and reconnect, the keep-alive of an idle
// connection and the one-shot request on a connection of its own.
#include "foundation/uTcpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>

#include "foundation/RunConfig.h"
#include "foundation/SetAsideInput.h"
#include "foundation/uTcpClient_Parts.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"

using namespace tcpclient_parts;

namespace {

constexpr int kDefaultServicePort = 7996;

// Sleeps 10 ms and lets timers and sockets run, but never the user's input:
// a request must not be started by a click in the middle of another.
void sleepAndProcessEvents()
{
    QThread::msleep(10);
    if (QCoreApplication::instance())
        set_aside_input::processEvents();
}

QString fillPercentS(QString format, const QStringList &values)
{
    for (const QString &v : values) {
        const int at = int(format.indexOf(QStringLiteral("%s")));
        if (at < 0)
            break;
        format.replace(at, 2, v);
    }
    return format;
}

} // namespace

DiscoveryGet gDiscoveryGet = func_HttpGetBlocking;

// ---- discovery --------------------------------------------------------------------------

QStringList func_DiscoveryUrls()
{
    struct Endpoint
    {
        QString host;
        int port;
        QString path;
    };
    // Production endpoints. The operator supplies the real addresses; the two
    // fixed ones stand in the documentation range until then.
    QList<Endpoint> endpoints = {
        {QStringLiteral("connect.qorvort.co.kr"), 8085, QStringLiteral("/connectInfo.jsp?p=%s,%s,%s")},
        {QStringLiteral("203.0.113.21"), 8091, QStringLiteral("/connectInfo.asp?p=%s,%s,%s")},
        {QStringLiteral("203.0.113.22"), 8091, QStringLiteral("/connectInfo.asp?p=%s,%s,%s")},
    };
    const QStringList hosts = RunConfig::discoveryHosts();
    if (!hosts.isEmpty()) {
        // Configured hosts replace the production ones; endpoints not named
        // are not asked, so a test or sample setup never reaches production.
        while (endpoints.size() > hosts.size())
            endpoints.removeLast();
        for (int i = 0; i < endpoints.size(); ++i) {
            const QString &h = hosts.at(i);
            const int colon = int(h.lastIndexOf(QLatin1Char(':')));
            bool ok = false;
            const int port = colon > 0 ? h.mid(colon + 1).toInt(&ok) : 0;
            endpoints[i].host = ok ? h.left(colon) : h;
            if (ok)
                endpoints[i].port = port;
        }
    }
    QStringList urls;
    for (const Endpoint &e : endpoints)
        urls << QStringLiteral("http://") + e.host + QLatin1Char(':') + QString::number(e.port) + e.path;
    return urls;
}

QString func_ConnectModeLetters()
{
    if (gUserInfo.GUBUN != "R")
        return QStringLiteral("TT");
    return gsProgramCode == gEditionTables[0][0] ? QStringLiteral("TS") : QStringLiteral("S");
}

namespace {

// The header block of an HTTP response: content length (-1 when not given)
// and whether the body is chunked. False while the header is incomplete.
bool httpHead(const QByteArray &response, int &headEnd, qint64 &length, bool &chunked)
{
    headEnd = int(response.indexOf("\r\n\r\n"));
    if (headEnd < 0)
        return false;
    length = -1;
    chunked = false;
    const QList<QByteArray> lines = response.left(headEnd).split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = int(line.indexOf(':'));
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }
    return true;
}

// Far above any "host,port" answer with its header block.
constexpr qsizetype kDiscoveryAnswerMaxBytes = 64 * 1024;

bool httpResponseComplete(const QByteArray &response)
{
    int headEnd = 0;
    qint64 length = -1;
    bool chunked = false;
    if (!httpHead(response, headEnd, length, chunked))
        return false;
    if (chunked)
        return response.endsWith("\r\n0\r\n\r\n"); // the last, empty chunk
    return length >= 0 && response.size() - (headEnd + 4) >= length;
}

} // namespace

bool func_HttpGetBlocking(const QString &url, int connectTimeoutMs, QString &body)
{
    body.clear();
    const QUrl u(url);
    QTcpSocket s;
    s.connectToHost(u.host(), quint16(u.port(80)));
    if (!func_WaitConnected(s, connectTimeoutMs))
        return false;
    QByteArray target = u.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (u.hasQuery())
        target += '?' + u.query(QUrl::FullyEncoded).toUtf8();
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + u.host().toUtf8() + ':'
                               + QByteArray::number(u.port(80)) + "\r\nConnection: close\r\n\r\n";
    s.write(request);
    const QDeadlineTimer written(connectTimeoutMs);
    while (s.bytesToWrite() > 0) {
        if (written.hasExpired() || s.state() != QAbstractSocket::ConnectedState)
            return false;
        proc_WaitSocketNews(s, written);
    }
    // Read to the end: the request asked the server to close after its answer.
    // A server that keeps the connection open anyway has answered in full once
    // its announced length (or the last chunk) is in. The answer is a host and
    // a port: one that keeps trickling in, or grows past any such answer,
    // must not hold the program (which waits on this) for ever.
    const QDeadlineTimer deadline(connectTimeoutMs);
    QByteArray response;
    for (;;) {
        response += s.readAll();
        if (response.size() > kDiscoveryAnswerMaxBytes)
            return false;
        if (s.state() != QAbstractSocket::ConnectedState || httpResponseComplete(response))
            break;
        if (deadline.hasExpired())
            return false; // no answer in time
        proc_WaitSocketNews(s, deadline);
    }
    response += s.readAll();
    int headEnd = 0;
    qint64 length = -1;
    bool chunked = false;
    if (!httpHead(response, headEnd, length, chunked))
        return false;
    const QList<QByteArray> status = response.left(response.indexOf('\n')).trimmed().split(' ');
    const int code = status.value(1).toInt();
    if (code < 200 || code > 299)
        return false;
    QByteArray content = response.mid(headEnd + 4);
    if (chunked) {
        QByteArray plain;
        qsizetype at = 0;
        for (;;) {
            const qsizetype eol = content.indexOf("\r\n", at);
            if (eol < 0)
                break;
            bool ok = false;
            const qint64 size = content.mid(at, eol - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size <= 0)
                break;
            // A chunk that did not arrive whole ends the body: half a port
            // number is a wrong one (and a huge size would overflow below).
            if (size > content.size() - (eol + 2))
                break;
            plain += content.mid(eol + 2, size);
            at = eol + 2 + size + 2;
        }
        content = plain;
    } else if (length >= 0) {
        content.truncate(length);
    }
    body = QString::fromUtf8(content);
    return true;
}

namespace {

// The port of a discovery answer. Not a number: the default port. A number
// outside 1..65535 would wrap to some other port when connecting, so it fails
// the answer (and the next endpoint is asked).
bool takeDiscoveredPort(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(text).hasMatch()) {
        proc_WriteLog(QStringLiteral("Discovery Port Not A Number : ") + text);
        giSvrPort = kDefaultServicePort;
        return true;
    }
    bool ok = false;
    const qlonglong port = text.toLongLong(&ok); // not ok: beyond 64 bits
    if (!ok || port < 1 || port > 65535) {
        proc_WriteLog(QStringLiteral("Discovery Port Out Of Range : ") + text);
        return false;
    }
    giSvrPort = int(port);
    return true;
}

} // namespace

void proc_GetConnectInfo(const QString &UrlFormat, int Index)
{
    const QString url = fillPercentS(UrlFormat, {gsDeviceCode, func_ConnectModeLetters(),
                                                 QString(gsVersionText).remove(QLatin1Char('.'))});
    bool answered = false;
    QString body;
    bool got = false;
    try {
        got = gDiscoveryGet && gDiscoveryGet(url, kDiscoveryConnectTimeoutMs, body);
    } catch (const std::exception &) {
        // Any failure of the request means: ask the next endpoint.
        got = false;
    }
    if (got) {
        body = func_TrimControls(body);
        proc_WriteLog(QStringLiteral("HTTPLog:") + body);
        if (!body.isEmpty()) {
            const QStringList parts = func_Split(QStringLiteral(","), body);
            gsSvrHost = parts.value(0).trimmed();
            if (parts.size() >= 2)
                answered = takeDiscoveredPort(parts.at(1).trimmed());
        }
    }
    if (answered)
        return;
    const QStringList urls = func_DiscoveryUrls();
    if (Index < 2 && Index + 1 < urls.size())
        proc_GetConnectInfo(urls.at(Index + 1), Index + 1);
}

// ---- connection --------------------------------------------------------------------------

namespace {

// Connections with a connect or reconnect under way. The wait for a
// connection runs timers; one that sends on the same connection finds it down
// and must not start a second reconnect inside the first, which would drop the
// connection being made and begin again from the start.
QSet<const TcpClient *> g_connecting;

class ConnectingScope
{
public:
    explicit ConnectingScope(const TcpClient *client) : m_client(client) { g_connecting.insert(client); }
    ~ConnectingScope() { g_connecting.remove(m_client); }
    ConnectingScope(const ConnectingScope &) = delete;
    ConnectingScope &operator=(const ConnectingScope &) = delete;

private:
    const TcpClient *m_client;
    // What a timer would send while the connection is made waits for it.
    const ChannelWork m_work;
};

bool connectNow(TcpClient *Client, const QString &Host, int Port, int Timeout)
{
    Client->Host = Host;
    Client->Port = Port;
    Client->ConnectTimeout = Timeout;
    if (!Client->Connected()) {
        try {
            proc_WriteLog(QStringLiteral("Try Connect : ") + Host);
            Client->Connect();
            for (int i = 0; i < 501; ++i) {
                sleepAndProcessEvents();
                if (Client->Connected()) {
                    proc_WriteLog(QStringLiteral("Connect Success"));
                    break;
                }
            }
        } catch (const std::exception &) {
            // The caller sees the False result; the attempt is in the log already.
        }
    }
    // Also for a connection that was up already: whoever took it for down
    // (the board's tick comes here while the flag says down) learns it is up.
    takeConnectedState(Client);
    return Client->Connected();
}

} // namespace

bool func_Connect(TcpClient *Client, const QString &Host, int Port, int Timeout)
{
    if (!Client)
        return false;
    if (g_connecting.contains(Client))
        return Client->Connected();
    const ConnectingScope connecting(Client);
    return connectNow(Client, Host, Port, Timeout);
}

void proc_Reconnect(TcpClient *Client, const QString &LogText)
{
    if (!Client)
        return;
    if (g_connecting.contains(Client)) {
        proc_WriteLog(QStringLiteral("Reconnect Already Running : ") + LogText);
        return;
    }
    const ConnectingScope connecting(Client);
    try {
        Client->Disconnect();
        for (int i = 0; i < 501; ++i) {
            sleepAndProcessEvents();
            if (!Client->Connected()) {
                proc_WriteLog(QStringLiteral("Socket DisConnect Succ : ") + LogText);
                break;
            }
        }
    } catch (const std::exception &) {
        // Callers are senders inside their own failure handling: nothing may
        // escape, or the channel would stay taken.
    }
    proc_WriteLog(QStringLiteral("Socket Error : ") + LogText);
    takeConnectedState(Client);
    try {
        const QStringList urls = func_DiscoveryUrls();
        if (!urls.isEmpty())
            proc_GetConnectInfo(urls.first(), 0);
        connectNow(Client, gsSvrHost, giSvrPort, 10000);
    } catch (const std::exception &e) {
        // Same reason as above: the sender that called us must free its channel.
        proc_WriteLog(QStringLiteral("Reconnect Error : ") + QString::fromStdString(e.what()));
    }
}

bool proc_KeepAlive()
{
    TSendOutcome outcome = TSendOutcome::NotSent;
    try {
        TServerReply reply;
        func_SendRecv(gTcpClient, QStringLiteral("999"), QStringLiteral("DUM"), gsSep, QString(), QString(), 30000,
                      reply, nullptr, &outcome);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("999 Error ") + QString::fromStdString(e.what()));
    }
    return outcome == TSendOutcome::Answered;
}

std::function<void(bool Answered)> gKeepAliveDone;

namespace {

// Keep-alives without a reply in a row, and the ticks left until the next one.
int g_keepAliveFailed = 0;
int g_keepAliveWait = 0;

} // namespace

void tcpclient_parts::forgetKeepAliveFailures()
{
    g_keepAliveFailed = 0;
    g_keepAliveWait = 0;
}

void proc_CountIdleSecond()
{
    ++giIdleSeconds;
    if (giIdleSeconds <= kKeepAliveIdleSeconds) {
        // A request completed since (the count started again): the server answers.
        g_keepAliveFailed = 0;
        g_keepAliveWait = 0;
        return;
    }
    if (g_keepAliveWait > 1) {
        --g_keepAliveWait;
        return;
    }
    proc_WriteLog(QStringLiteral("Dummy Send"));
    const bool answered = proc_KeepAlive();
    if (answered) {
        g_keepAliveFailed = 0;
        g_keepAliveWait = 0;
    } else {
        g_keepAliveWait = func_FailedLoadWaitTicks(++g_keepAliveFailed);
        proc_WriteLog(QStringLiteral("999 NO REPLY: %1 in a row, next in %2 ticks").arg(g_keepAliveFailed).arg(g_keepAliveWait));
    }
    if (gKeepAliveDone)
        gKeepAliveDone(answered);
}

void func_SendOnce(const QString &ReqNum, const QString &CallType, const QString &Val, TServerReply &Reply)
{
    Reply = TServerReply();
    TcpClient *client = new TcpClient;
    if (func_Connect(client, gsSvrHost, giSvrPort, 10000))
        func_SendRecv(client, ReqNum, CallType, Val, QString(), QString(), 30000, Reply);
    proc_FreeTcpClient(client);
}
