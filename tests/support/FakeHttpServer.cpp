/*
 * Serves canned HTTP answers from a worker that lives on a second thread. The worker gathers bytes
 * per socket until a request is whole, gets the answer from responseFor, then closes the
 * connection, trickles more bytes or leaves it open. The setters and the worker share the answers,
 * the settings and the request log under m_mutex. start brings the thread up before it listens.
 */
#include "support/FakeHttpServer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "support/ServerThread.h"

class FakeHttpWorker : public QObject
{
    Q_OBJECT
public:
    explicit FakeHttpWorker(FakeHttpServer *owner) : m_owner(owner) {}

    Q_INVOKABLE bool listen(quint16 port)
    {
        // Built here and not in the constructor, which runs on the caller's thread: a socket
        // object must live in the thread that uses it.
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained.
            while (QTcpSocket *s = m_server->nextPendingConnection()) {
                // Taken over from the QTcpServer, so that deleting the server leaves the socket
                // alive and shutdown finds it among the worker's children.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        return m_server->listen(QHostAddress::LocalHost, port);
    }
    Q_INVOKABLE void shutdown()
    {
        delete m_server;
        m_server = nullptr;
        // abort drops the connection without waiting for unsent data; the disconnected signal then
        // schedules the socket's deletion.
        for (QTcpSocket *s : findChildren<QTcpSocket *>())
            s->abort();
    }
    quint16 port() const { return m_server ? m_server->serverPort() : 0; }

private:
    void onReadyRead(QTcpSocket *s)
    {
        // A request may arrive in pieces, so the bytes are kept per socket and parsed from the
        // start on each readyRead.
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        const int end = int(buf.indexOf("\r\n\r\n"));
        if (end < 0)
            return;
        FakeHttpRequest request;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        // "GET <target> HTTP/1.1"
        const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
        request.method = words.value(0);
        request.target = QString::fromUtf8(words.value(1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // Without a Content-Length this is 0 and the request ends at its blank line. With end at
        // 100 and a length of 20, the answer waits until 124 bytes are in.
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (buf.size() < end + 4 + length)
            return; // the rest of the body is still coming
        request.body = buf.mid(end + 4, length);
        // buf refers to the entry removed here and must not be used below; bytes past the body go
        // with it.
        m_buffers.remove(s);
        s->write(m_owner->responseFor(request));
        s->flush();
        if (const int ms = m_owner->trickleMs(); ms > 0) {
            // A child of the socket, so the trickle ends when the socket is deleted.
            auto *timer = new QTimer(s);
            // The count is read once, when the trickle starts. With a count of 3, three ticks send
            // a byte each and the fourth closes the connection.
            connect(timer, &QTimer::timeout, s, [s, timer, left = m_owner->trickleCount()]() mutable {
                if (left-- <= 0) {
                    timer->stop();
                    s->disconnectFromHost();
                    return;
                }
                s->write("x");
                s->flush();
            });
            timer->start(ms);
            return;
        }
        // disconnectFromHost still sends the pending bytes before it closes.
        if (!m_owner->keepOpen())
            s->disconnectFromHost();
    }

    FakeHttpServer *m_owner;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

FakeHttpServer::FakeHttpServer() = default;

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

bool FakeHttpServer::start(quint16 port)
{
    // While the server runs, another start changes nothing and its port is ignored.
    if (m_thread)
        return true;
    m_worker = new FakeHttpWorker(this);
    m_thread = server_thread::start(m_worker);
    const bool ok = server_thread::listen(m_worker, port);
    // Read after listening, which settles the number when port 0 was asked for. stop leaves it as
    // it is.
    m_port = m_worker->port();
    return ok;
}

void FakeHttpServer::stop()
{
    server_thread::stop(m_thread, m_worker);
    m_worker = nullptr;
}

QString FakeHttpServer::hostPort() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_port);
}

// A content type given to the same path by an earlier setPage stays in force.
void FakeHttpServer::setResponse(const QString &path, const QByteArray &body, int status)
{
    QMutexLocker lock(&m_mutex);
    m_responses.insert(path, {status, body});
}

void FakeHttpServer::setPage(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    // One lock covers both inserts, so a request cannot get the new body with the old content
    // type.
    QMutexLocker lock(&m_mutex);
    m_responses.insert(path, {200, body});
    m_contentTypes.insert(path, contentType);
}

void FakeHttpServer::setKeepOpen(bool keepOpen)
{
    QMutexLocker lock(&m_mutex);
    m_keepOpen = keepOpen;
}

bool FakeHttpServer::keepOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_keepOpen;
}

// Once set, the raw answer wins over every path's responder or response.
void FakeHttpServer::setRawAnswer(const QByteArray &bytes, int trickleMs, int trickleCount)
{
    QMutexLocker lock(&m_mutex);
    m_raw = true;
    m_rawAnswer = bytes;
    m_trickleMs = trickleMs;
    m_trickleCount = trickleCount;
}

int FakeHttpServer::trickleCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_trickleCount;
}

int FakeHttpServer::trickleMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_trickleMs;
}

QByteArray FakeHttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

QStringList FakeHttpServer::targets() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const FakeHttpRequest &r : m_requests)
        out << r.target;
    return out;
}

QList<FakeHttpRequest> FakeHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void FakeHttpServer::setResponder(const QString &path, Responder responder)
{
    QMutexLocker lock(&m_mutex);
    m_responders.insert(path, std::move(responder));
}

namespace {

// The header announces a close even when keepOpen leaves the connection up.
QByteArray httpAnswer(int status, const QByteArray &contentType, const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
    out += "Content-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size());
    out += "\r\nConnection: close\r\n\r\n" + body;
    return out;
}

} // namespace

// Logs the request before choosing an answer, so raw and 404 answers show up in requests too. The
// raw answer comes first, then a responder, then a fixed response.
QByteArray FakeHttpServer::responseFor(const FakeHttpRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests << request;
    const QString &target = request.target;
    if (m_raw)
        return m_rawAnswer;
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const QByteArray contentType = m_contentTypes.value(path, "text/plain");
    // A responder runs unlocked: it may ask the server what it was sent, or change its answers.
    const auto made = m_responders.constFind(path);
    if (made != m_responders.constEnd()) {
        // Copied before the unlock, since a setResponder call made meanwhile could invalidate the
        // iterator.
        const Responder responder = *made;
        lock.unlock();
        return httpAnswer(200, contentType, responder(request));
    }
    const auto it = m_responses.constFind(path);
    const int status = it == m_responses.constEnd() ? 404 : it->first;
    const QByteArray body = it == m_responses.constEnd() ? QByteArray("not found") : it->second;
    return httpAnswer(status, contentType, body);
}

#include "FakeHttpServer.moc"
