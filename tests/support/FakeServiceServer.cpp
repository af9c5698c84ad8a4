/*
 * Plays the service's end of a length-prefixed JSON protocol. A worker object owns the listener,
 * the connections and the timers; it gathers incoming bytes into whole frames, has each one
 * recorded, runs a hook set for its REQNUM and then writes the reply chosen for that code, cut
 * short or distorted if the reply names a fault. The server object is the side tests talk to:
 * replies, hooks and records sit there behind one mutex, since the worker uses them from another
 * thread. Refusing connections and releasing held replies do nothing until start() has made the
 * worker.
 */
#include "support/FakeServiceServer.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>

#include <sys/socket.h>

#include "support/ServerThread.h"

namespace {
constexpr char kHeldReply[] = "heldReply";
} // namespace

// Lives in the server thread; every socket and timer belongs to that thread.
class FakeServiceWorker : public QObject
{
    Q_OBJECT
public:
    explicit FakeServiceWorker(FakeServiceServer *owner) : m_owner(owner) {}

    // Returns true without binding again while already listening. m_port takes the port really
    // bound, so asking for port 0 ends with the number the system picked.
    Q_INVOKABLE bool listen(quint16 port)
    {
        if (!m_server) {
            m_server = new QTcpServer(this);
            connect(m_server, &QTcpServer::newConnection, this, &FakeServiceWorker::onNewConnection);
        }
        if (m_server->isListening())
            return true;
        if (!m_server->listen(QHostAddress::LocalHost, port))
            return false;
        m_port = m_server->serverPort();
        return true;
    }
    // Closes the listener only; connections already accepted live on.
    Q_INVOKABLE void stopListening()
    {
        if (m_server)
            m_server->close();
    }
    Q_INVOKABLE void shutdown()
    {
        stopListening();
        const auto sockets = findChildren<QTcpSocket *>();
        for (QTcpSocket *s : sockets)
            s->abort();
        delete m_server;
        m_server = nullptr;
    }
    quint16 port() const { return m_port; }
    // The replies held by a Stall go out now.
    Q_INVOKABLE void releaseHeld()
    {
        const auto timers = findChildren<QTimer *>(QLatin1String(kHeldReply));
        // A timer that has fired is only waiting for its deletion; starting it again could send
        // the rest twice. Trickle and Endless timers carry no name, so the search passes them by.
        for (QTimer *held : timers)
            if (held->isActive())
                held->start(0);
    }

private:
    void onNewConnection()
    {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            // A pending socket starts as a child of the QTcpServer; taking it over ties its
            // lifetime to the worker instead of the listener.
            s->setParent(this);
            m_owner->countConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
            // Deleting the socket also deletes the fault timers made as its children.
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    // One readyRead may bring part of a frame or several, so bytes collect per socket and the loop
    // runs until less than a whole frame is left. A length field of 20 means 24 bytes: with 30 in
    // the buffer, one frame is taken and 6 bytes stay for the next call.
    void onReadyRead(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        for (;;) {
            if (buf.size() < 4)
                return;
            const quint32 n = qFromLittleEndian<quint32>(buf.constData());
            if (quint32(buf.size()) < 4 + n)
                return;
            const QByteArray raw = buf.left(4 + n);
            buf.remove(0, 4 + n);
            m_owner->record(raw);
            // A request's JSON follows the length directly, without the type and digits a reply
            // has. A body that is not a JSON object gives an empty code, which is looked up like
            // any other.
            const QJsonObject env = QJsonDocument::fromJson(raw.mid(4)).object();
            const QString reqNum = env.value(QStringLiteral("REQNUM")).toString();
            // The hook runs after takeHook() has let go of the mutex and before the reply is
            // looked up, so it may call setReply() or queueReply() and so change the answer to
            // this very request.
            if (const std::function<void()> hook = m_owner->takeHook(reqNum))
                hook();
            answer(s, m_owner->replyFor(reqNum));
        }
    }

    void answer(QTcpSocket *s, const FakeReply &r)
    {
        using Fault = FakeReply::Fault;
        // The number of frames sent intact before the fault: of three frames with faultFrame 1,
        // one goes out. A faultFrame past the end sends them all, and the fault then works on a
        // default frame with empty JSON.
        const int stop = r.fault == Fault::None ? int(r.frames.size()) : qMin(r.faultFrame, int(r.frames.size()));
        for (int i = 0; i < stop; ++i)
            s->write(FakeServiceServer::frameBytes(r.frames.at(i)));
        s->flush();
        if (r.fault == Fault::None)
            return;
        const FakeFrame f = stop < r.frames.size() ? r.frames.at(stop) : FakeFrame{};
        switch (r.fault) {
        case Fault::CloseMidFrame: {
            const QByteArray bytes = FakeServiceServer::frameBytes(f);
            // Nine bytes are the length, the type and the usual four digits. With 20 bytes of
            // JSON, 19 of the frame's 29 bytes leave.
            s->write(bytes.left(9 + f.json.size() / 2));
            s->flush();
            s->disconnectFromHost();
            break;
        }
        case Fault::ShortLength: {
            QByteArray bytes = FakeServiceServer::frameBytes(f);
            // Only the length field is overwritten; the type, digits and JSON follow unchanged.
            qToLittleEndian<quint32>(r.shortLength, bytes.data());
            s->write(bytes);
            s->flush();
            break;
        }
        case Fault::Stall: {
            // No timer is made here, so releaseHeld() cannot bring these frames out either; the
            // connection just stays open.
            if (r.stallMs < 0)
                break;
            // Includes the frame at faultFrame. It is a copy, as the timer fires after the reply
            // passed in may be gone.
            QList<FakeFrame> rest = r.frames.mid(stop);
            // A timer of the socket's: gone with it, and found by releaseHeld().
            auto *held = new QTimer(s);
            held->setObjectName(QLatin1String(kHeldReply));
            held->setSingleShot(true);
            connect(held, &QTimer::timeout, s, [s, held, rest] {
                held->deleteLater();
                if (s->state() != QAbstractSocket::ConnectedState)
                    return;
                for (const FakeFrame &fr : rest)
                    s->write(FakeServiceServer::frameBytes(fr));
                s->flush();
            });
            held->start(r.stallMs);
            break;
        }
        case Fault::Flood: {
            QByteArray head = FakeServiceServer::frameBytes(f).left(9);
            qToLittleEndian<quint32>(r.shortLength, head.data());
            s->write(head);
            const QByteArray filler(64 * 1024, 'x');
            pump(s, [filler] { return filler; });
            break;
        }
        case Fault::Endless: {
            const QByteArray bytes = FakeServiceServer::frameBytes(f);
            // With an interval, one copy goes out at once and the timer sends the others; without
            // one, pump() writes as fast as the client reads. Both count towards closeAfterBytes.
            if (r.stallMs > 0) {
                auto sent = std::make_shared<qint64>(0);
                writeWithin(s, bytes, r.closeAfterBytes, *sent);
                auto *timer = new QTimer(s);
                connect(timer, &QTimer::timeout, s, [s, timer, bytes, limit = r.closeAfterBytes, sent] {
                    if (s->state() != QAbstractSocket::ConnectedState || !writeWithin(s, bytes, limit, *sent)) {
                        timer->stop();
                        return;
                    }
                    s->flush();
                });
                timer->start(r.stallMs);
                break;
            }
            pump(s, [bytes] { return bytes; }, r.closeAfterBytes);
            break;
        }
        case Fault::Trickle: {
            QByteArray rest;
            for (const FakeFrame &fr : r.frames.mid(stop))
                rest += FakeServiceServer::frameBytes(fr);
            auto *timer = new QTimer(s);
            auto sent = std::make_shared<qsizetype>(0);
            // The first piece leaves after stallMs, not at once. Ten bytes in steps of 4 go out as
            // 4, 4 and 2; a step of at least 1 makes sure the end is reached.
            connect(timer, &QTimer::timeout, s, [s, timer, rest, sent, step = qMax(1, r.trickleBytes)] {
                if (*sent >= rest.size() || s->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                s->write(rest.mid(*sent, step));
                *sent += step;
                s->flush();
            });
            timer->start(r.stallMs);
            break;
        }
        case Fault::Drop:
            s->disconnectFromHost();
            break;
        case Fault::Reset: {
            // Closed with a zero linger the socket sends a reset, not a close.
            const linger now{1, 0};
            ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
            s->abort();
            break;
        }
        case Fault::None:
            break;
        }
    }

    // Writes the bytes unless `limit` bytes (when above 0) went out already;
    // then closes the connection instead and gives false.
    static bool writeWithin(QTcpSocket *s, const QByteArray &bytes, qint64 limit, qint64 &sent)
    {
        if (limit > 0 && sent >= limit) {
            s->disconnectFromHost();
            return false;
        }
        sent += s->write(bytes);
        return true;
    }

    // Keeps writing what `next` gives while the peer stays connected, never
    // more than a little ahead of what the socket got rid of; with a limit,
    // closes the connection once that many bytes went out.
    void pump(QTcpSocket *s, const std::function<QByteArray()> &next, qint64 limit = 0)
    {
        // Shared because connect() keeps its own copy of fill: the direct call below and the later
        // calls must add to the same count.
        auto sent = std::make_shared<qint64>(0);
        auto fill = [s, next, limit, sent] {
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 1024 * 1024)
                if (!writeWithin(s, next(), limit, *sent))
                    return;
        };
        // Filling stops at 1 MiB of unsent bytes; each time the socket passes some on, this signal
        // tops it up again.
        connect(s, &QTcpSocket::bytesWritten, s, fill);
        fill();
    }

    FakeServiceServer *m_owner;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

FakeServiceServer::FakeServiceServer()
{
    m_default.frames = {frame('1', QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}"))};
}

FakeServiceServer::~FakeServiceServer()
{
    stop();
}

// A repeated call while the worker exists reuses it and its thread. The port is read back from the
// worker, so port() gives a usable number even when 0 was asked for.
bool FakeServiceServer::start(quint16 port)
{
    if (!m_thread) {
        m_worker = new FakeServiceWorker(this);
        m_thread = server_thread::start(m_worker);
    }
    const bool ok = server_thread::listen(m_worker, port);
    m_port = m_worker->port();
    return ok;
}

void FakeServiceServer::stop()
{
    server_thread::stop(m_thread, m_worker);
    m_worker = nullptr;
}

void FakeServiceServer::setReply(const QString &reqNum, const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_replies.insert(reqNum, reply);
}

void FakeServiceServer::setReply(const QString &reqNum, const QList<FakeFrame> &frames)
{
    FakeReply r;
    r.frames = frames;
    setReply(reqNum, r);
}

void FakeServiceServer::setDefaultReply(const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_default = reply;
}

void FakeServiceServer::releaseHeldReplies()
{
    // From any thread: a test's presser thread lets the request go once the
    // presses it waited for are in.
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, "releaseHeld", Qt::QueuedConnection);
}

// Closing blocks until the worker has done it, so a connection tried after the return already
// meets a closed port. A hook must not call this with true: it runs in the worker's thread, which
// would wait for itself. Listening resumes on the same m_port, so clients keep their address.
void FakeServiceServer::setRefuseConnections(bool refuse)
{
    if (!m_worker)
        return;
    if (refuse) {
        QMetaObject::invokeMethod(m_worker, "stopListening", Qt::BlockingQueuedConnection);
    } else {
        server_thread::listen(m_worker, m_port);
    }
}

QList<QByteArray> FakeServiceServer::rawRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_raw;
}

// Takes no lock of its own: rawRequests() locks and returns a copy, and the parsing works on that.
QList<QJsonObject> FakeServiceServer::requests() const
{
    QList<QJsonObject> list;
    for (const QByteArray &raw : rawRequests())
        list << QJsonDocument::fromJson(raw.mid(4)).object();
    return list;
}

QStringList FakeServiceServer::requestCodes() const
{
    QStringList codes;
    for (const QJsonObject &o : requests())
        codes << o.value(QStringLiteral("REQNUM")).toString();
    return codes;
}

// A field that is absent or not a string adds an empty string, so the list keeps one entry per
// matching request.
QStringList FakeServiceServer::requestFields(const QString &reqNum, const QString &field) const
{
    QStringList out;
    for (const QJsonObject &r : requests())
        if (r.value(QStringLiteral("REQNUM")).toString() == reqNum)
            out << r.value(field).toString();
    return out;
}

int FakeServiceServer::connectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

// The connection count, the replies and the hooks stay.
void FakeServiceServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_raw.clear();
}

FakeFrame FakeServiceServer::frame(char type, const QString &json)
{
    FakeFrame f;
    f.type = type;
    f.json = json.toUtf8();
    return f;
}

// Three texts give frames of type 2, 2 and 1; an empty list gives no frames.
QList<FakeFrame> FakeServiceServer::pages(const QStringList &jsons)
{
    QList<FakeFrame> out;
    for (qsizetype i = 0; i < jsons.size(); ++i)
        out << frame(i + 1 == jsons.size() ? '1' : '2', jsons.at(i));
    return out;
}

// The length counts what follows it, not its own four bytes: 20 bytes of JSON with four digits
// give 25 in the field and 29 bytes in all.
QByteArray FakeServiceServer::frameBytes(const FakeFrame &frame)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(1 + frame.digits.size() + frame.json.size()), out.data());
    out += frame.type;
    out += frame.digits;
    out += frame.json;
    return out;
}

// Uses up a queued reply although it is const, hence the mutable queue. A list that has run empty
// stays in the hash, so emptiness is checked as well as presence.
FakeReply FakeServiceServer::replyFor(const QString &reqNum) const
{
    QMutexLocker lock(&m_mutex);
    auto queued = m_queued.find(reqNum);
    if (queued != m_queued.end() && !queued->isEmpty())
        return queued->takeFirst();
    return m_replies.value(reqNum, m_default);
}

void FakeServiceServer::queueReply(const QString &reqNum, const FakeReply &reply)
{
    QMutexLocker lock(&m_mutex);
    m_queued[reqNum].append(reply);
}

// One hook per code: a second one set before the request arrives replaces the first.
void FakeServiceServer::onNextRequest(const QString &reqNum, std::function<void()> hook)
{
    QMutexLocker lock(&m_mutex);
    m_hooks.insert(reqNum, std::move(hook));
}

// Removes the hook, so it runs once; with none set, the empty function returned tests as false.
std::function<void()> FakeServiceServer::takeHook(const QString &reqNum)
{
    QMutexLocker lock(&m_mutex);
    return m_hooks.take(reqNum);
}

void FakeServiceServer::record(const QByteArray &raw)
{
    QMutexLocker lock(&m_mutex);
    m_raw << raw;
}

void FakeServiceServer::countConnection()
{
    QMutexLocker lock(&m_mutex);
    ++m_connections;
}

#include "FakeServiceServer.moc"
