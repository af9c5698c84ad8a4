#include "platform/CopyDataChannel.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QDeadlineTimer>
#include <QPointer>
#include <QtEndian>

#include <memory>
#include <vector>

CopyDataChannel::CopyDataChannel(QObject *parent) : QObject(parent) {}

CopyDataChannel::~CopyDataChannel()
{
    close();
}

bool CopyDataChannel::listen(const QString &name)
{
    close();
    // Another copy answering under this name keeps it. (With access options
    // set, Qt would otherwise rename its socket over the live one.)
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        const bool alive = probe.waitForConnected(200);
        probe.abort();
        if (alive)
            return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption); // only our own user may write
    connect(m_server, &QLocalServer::newConnection, this, &CopyDataChannel::acceptConnections);
    // Nobody answers, so a socket file left there is stale.
    if (m_server->listen(name)
        || (m_server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(name)
            && m_server->listen(name)))
        return true;
    delete m_server;
    m_server = nullptr;
    return false;
}

void CopyDataChannel::close()
{
    const auto sockets = m_pending.keys();
    for (QLocalSocket *s : sockets)
        drop(s);
    delete m_server;
    m_server = nullptr;
}

bool CopyDataChannel::isListening() const
{
    return m_server && m_server->isListening();
}

QString CopyDataChannel::fullServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void CopyDataChannel::deliver(quint32 code, const QByteArray &data)
{
    emit copyDataReceived(code, data);
}

QByteArray CopyDataChannel::encodeFrame(quint32 code, const QByteArray &data)
{
    QByteArray frame(kHeaderBytes, '\0');
    qToLittleEndian<quint32>(code, frame.data());
    qToLittleEndian<quint32>(quint32(data.size()), frame.data() + 4);
    return frame + data;
}

bool CopyDataChannel::takeFrames(QByteArray &buffer, QList<QPair<quint32, QByteArray>> &frames)
{
    qsizetype pos = 0;
    bool ok = true;
    while (buffer.size() - pos >= kHeaderBytes) {
        const quint32 code = qFromLittleEndian<quint32>(buffer.constData() + pos);
        const quint32 len = qFromLittleEndian<quint32>(buffer.constData() + pos + 4);
        if (len > kMaxFrameBytes) {
            ok = false;
            break;
        }
        if (buffer.size() - pos - kHeaderBytes < qsizetype(len))
            break;
        frames.append({code, buffer.mid(pos + kHeaderBytes, len)});
        pos += kHeaderBytes + qsizetype(len);
    }
    buffer.remove(0, pos);
    return ok;
}

bool CopyDataChannel::send(const QString &name, quint32 code, const QByteArray &data, int timeoutMs)
{
    if (quint64(data.size()) > kMaxFrameBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray frame = encodeFrame(code, data);
    if (socket.write(frame) != frame.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

QString CopyDataChannel::processServerName(const QString &name, qint64 pid)
{
    return name + QLatin1Char('.') + QString::number(pid);
}

QSet<qint64> CopyDataChannel::answeringCopies(const QString &name, const QList<qint64> &pids, int timeoutMs,
                                              QSet<qint64> *listening)
{
    struct Asked
    {
        qint64 pid;
        std::unique_ptr<QLocalSocket> socket;
        QByteArray buffer;
    };
    // Every question goes out first; the answers are then awaited together.
    // A stopped process's socket still takes the connection and the bytes
    // (the system queues them), so only an answer counts.
    const QByteArray question = encodeFrame(kAliveCode, {});
    const QDeadlineTimer deadline(timeoutMs);
    const auto remainingMs = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    std::vector<Asked> asked;
    for (qint64 pid : pids) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(processServerName(name, pid));
        if (socket->state() == QLocalSocket::ConnectingState)
            socket->waitForConnected(remainingMs());
        if (socket->state() == QLocalSocket::ConnectedState && socket->write(question) == question.size()) {
            socket->flush();
            asked.push_back({pid, std::move(socket), {}});
            if (listening)
                listening->insert(pid);
        }
    }
    QSet<qint64> answered;
    for (Asked &a : asked) {
        while (!answered.contains(a.pid) && a.socket->state() == QLocalSocket::ConnectedState) {
            if (a.socket->bytesAvailable() == 0 && !a.socket->waitForReadyRead(remainingMs()))
                break;
            a.buffer += a.socket->readAll();
            QList<QPair<quint32, QByteArray>> frames;
            if (!takeFrames(a.buffer, frames))
                break;
            for (const auto &f : frames)
                if (f.first == kAliveCode)
                    answered.insert(a.pid);
        }
        a.socket->abort();
    }
    return answered;
}

void CopyDataChannel::acceptConnections()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket); // frames that arrived together with the close
            m_pending.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void CopyDataChannel::readFrom(QLocalSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    QList<QPair<quint32, QByteArray>> frames;
    const bool ok = takeFrames(*it, frames);
    if (!ok)
        drop(socket);
    // A receiver may close the channel; stop handing out frames then.
    QPointer<CopyDataChannel> self(this);
    for (const auto &f : frames) {
        if (f.first == kAliveCode) {
            if (ok)
                socket->write(encodeFrame(kAliveCode, {}));
            continue;
        }
        deliver(f.first, f.second);
        if (!self)
            return;
    }
}

void CopyDataChannel::drop(QLocalSocket *socket)
{
    m_pending.remove(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

namespace {
CopyDataChannel *channelIn(QPointer<CopyDataChannel> &instance)
{
    if (!instance)
        instance = new CopyDataChannel(QCoreApplication::instance());
    return instance;
}
} // namespace

CopyDataChannel *copyDataChannel()
{
    static QPointer<CopyDataChannel> instance;
    return channelIn(instance);
}

CopyDataChannel *copyProcessChannel()
{
    static QPointer<CopyDataChannel> instance;
    return channelIn(instance);
}
