/*
 * Plays a server whose requests and replies end with the byte 0x03. A worker object accepts
 * connections and gathers bytes per socket, cuts them into requests, records each and answers it.
 * The test's side sets replies and switches in the owner, which both sides reach under m_mutex;
 * the sockets and their buffers belong to the worker alone, so work on them is passed to it by
 * invokeMethod.
 */
#include "support/FakeCidServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "support/ServerThread.h"

class FakeCidWorker : public QObject
{
    Q_OBJECT
public:
    explicit FakeCidWorker(FakeCidServer *owner) : m_owner(owner) {}

    Q_INVOKABLE bool listen(quint16 port)
    {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &FakeCidWorker::accept);
        return m_server->listen(QHostAddress::LocalHost, port);
    }
    Q_INVOKABLE void shutdown()
    {
        delete m_server;
        m_server = nullptr;
    }
    quint16 port() const { return m_server ? m_server->serverPort() : 0; }

private:
    void accept()
    {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            bool drop = false;
            {
                QMutexLocker lock(&m_owner->m_mutex);
                ++m_owner->m_connections;
                drop = m_owner->m_drop;
            }
            // Both connected before the drop below, so that a connection closed at once is cleaned
            // up too. Bytes held for a socket go with it.
            connect(s, &QTcpSocket::disconnected, this, [this, s] { m_buffers.remove(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            if (drop) {
                s->close();
                continue;
            }
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    }
public:
    // What the connections sent while the server was silent.
    Q_INVOKABLE void dropHeld()
    {
        // Empties the socket as well as the buffer, as bytes may have arrived that serve() has not
        // read yet.
        for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
            it.key()->readAll();
            it.value().clear();
        }
    }
    Q_INVOKABLE void serveHeld()
    {
        const auto sockets = m_buffers.keys();
        for (QTcpSocket *s : sockets)
            serve(s);
    }

private:
    // While the server is silent the bytes stay in the buffer, unanswered and not yet in the
    // recorded requests, until serveHeld() comes back for them.
    void serve(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        {
            QMutexLocker lock(&m_owner->m_mutex);
            if (m_owner->m_silent)
                return;
        }
        qsizetype etx;
        // One read may bring several requests or part of one: "101A", 0x03, "10" gives one request
        // and leaves "10" for the next read.
        while ((etx = buffer.indexOf('\x03')) >= 0) {
            const QByteArray request = buffer.left(etx + 1);
            buffer.remove(0, etx + 1);
            // The answer to a poll when no reply is queued: the end byte alone.
            QByteArray answer = "\x03";
            {
                QMutexLocker lock(&m_owner->m_mutex);
                m_owner->m_requests << request;
                // The register reply is reused for each such request, while a poll reply is used
                // up by one.
                if (request.startsWith("101"))
                    answer = m_owner->m_register + '\x03';
                else if (!m_owner->m_polls.isEmpty())
                    answer = m_owner->m_polls.dequeue();
            }
            s->write(answer);
        }
    }

    FakeCidServer *m_owner;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

FakeCidServer::FakeCidServer() = default;

FakeCidServer::~FakeCidServer()
{
    stop();
}

bool FakeCidServer::start(quint16 port)
{
    m_worker = new FakeCidWorker(this);
    m_thread = server_thread::start(m_worker);
    if (!server_thread::listen(m_worker, port))
        return false;
    m_port = m_worker->port();
    return true;
}

void FakeCidServer::stop()
{
    server_thread::stop(m_thread, m_worker);
    m_worker = nullptr;
}

void FakeCidServer::queuePollReply(const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_polls.enqueue(reply + '\x03');
}

void FakeCidServer::queueUnendedPollReply(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    // No end byte is added, so the client sees a reply that has not finished.
    m_polls.enqueue(bytes);
}

void FakeCidServer::setRegisterReply(const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_register = reply;
}

void FakeCidServer::setDropConnections(bool drop)
{
    QMutexLocker lock(&m_mutex);
    m_drop = drop;
}

void FakeCidServer::setSilent(bool silent, Held held)
{
    // Blocks until the held bytes are gone, while m_silent is still set, so none of them gets
    // answered. It must stay outside the lock: the worker may be waiting for m_mutex in serve(),
    // and the two would wait for each other.
    if (!silent && held == Held::Dropped && m_worker)
        QMetaObject::invokeMethod(m_worker, "dropHeld", Qt::BlockingQueuedConnection);
    {
        QMutexLocker lock(&m_mutex);
        m_silent = silent;
    }
    // Held requests bring no new readyRead, so the worker is told to go through them; this call
    // does not wait for the answers.
    if (!silent && m_worker)
        QMetaObject::invokeMethod(m_worker, "serveHeld", Qt::QueuedConnection);
}

QList<QByteArray> FakeCidServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int FakeCidServer::connectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

#include "FakeCidServer.moc"
