#include "platform/CopyDataChannel.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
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

QString CopyDataChannel::stateName(CopyState state)
{
    switch (state) {
    case CopyState::NoChannel: return QStringLiteral("no channel");
    case CopyState::Silent: return QStringLiteral("silent");
    case CopyState::Stuck: return QStringLiteral("stuck");
    case CopyState::Running: return QStringLiteral("running");
    case CopyState::Waiting: return QStringLiteral("waiting");
    case CopyState::Closing: return QStringLiteral("closing");
    }
    return QString();
}

QByteArray CopyDataChannel::aliveAnswer(const window_pulse::Facts &facts)
{
    if (!facts.watched)
        return {};
    const QByteArray wait = !facts.waiting  ? QByteArray("none")
                            : facts.unlimited ? QByteArray("unlimited")
                                              : QByteArray::number(facts.waitLeftMs);
    return "still=" + QByteArray::number(facts.stillMs) + " wait=" + wait + " closing=" + (facts.closing ? "1" : "0");
}

CopyDataChannel::CopyState CopyDataChannel::judgeAliveAnswer(const QByteArray &answer)
{
    // Whatever cannot be read counts for the copy: it did answer.
    QHash<QByteArray, QByteArray> said;
    for (const QByteArray &part : answer.split(' ')) {
        const qsizetype eq = part.indexOf('=');
        if (eq > 0)
            said.insert(part.left(eq), part.mid(eq + 1));
    }
    const bool closing = said.value("closing") == "1";
    const QByteArray wait = said.value("wait", "none");
    bool stillRead = false;
    const qint64 still = said.value("still").toLongLong(&stillRead);
    // Whether the window has gone without running for longer than allowedMs.
    const auto stillPast = [&](qint64 allowedMs) { return stillRead && still > allowedMs + kAliveMarginMs; };
    // A wait's beginning marks the window at work, so still counts from there.
    if (wait == "unlimited")
        return stillPast(kUnlimitedWaitAllowanceMs) ? CopyState::Stuck
               : closing                            ? CopyState::Closing
                                                    : CopyState::Waiting;
    if (wait != "none") {
        bool ok = false;
        const qint64 left = wait.toLongLong(&ok);
        if (!ok || left >= -kAliveMarginMs)
            return closing ? CopyState::Closing : CopyState::Waiting;
    }
    if (closing)
        return stillPast(kClosingAllowanceMs) ? CopyState::Stuck : CopyState::Closing;
    // Past its declared end and the margin, a window is held no more harshly
    // than one that declared no wait: a short wait the machine delayed past
    // its end still gets the allowance and the margin.
    return stillPast(kAliveTimeoutMs) ? CopyState::Stuck : CopyState::Running;
}

QHash<qint64, CopyDataChannel::Asked> CopyDataChannel::askCopies(const QString &name, const QList<qint64> &pids,
                                                                 int timeoutMs)
{
    struct Question
    {
        qint64 pid;
        std::unique_ptr<QLocalSocket> socket;
        QByteArray buffer;
    };
    // The asking window waits here without running events.
    const window_pulse::BlockingWait declared(timeoutMs);
    // Every question goes out first; the answers are then awaited together.
    // A stopped process's socket still takes the connection and the bytes
    // (the system queues them), so only an answer counts.
    const QByteArray question = encodeFrame(kAliveCode, {});
    const QDeadlineTimer deadline(timeoutMs);
    const auto remainingMs = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    QHash<qint64, Asked> found;
    std::vector<Question> asked;
    for (qint64 pid : pids) {
        found.insert(pid, {});
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(processServerName(name, pid));
        if (socket->state() == QLocalSocket::ConnectingState)
            socket->waitForConnected(remainingMs());
        if (socket->state() == QLocalSocket::ConnectedState && socket->write(question) == question.size()) {
            socket->flush();
            asked.push_back({pid, std::move(socket), {}});
            found[pid].state = CopyState::Silent;
        }
    }
    for (Question &q : asked) {
        Asked &a = found[q.pid];
        while (a.state == CopyState::Silent && q.socket->state() == QLocalSocket::ConnectedState) {
            if (q.socket->bytesAvailable() == 0 && !q.socket->waitForReadyRead(remainingMs()))
                break;
            q.buffer += q.socket->readAll();
            QList<QPair<quint32, QByteArray>> frames;
            if (!takeFrames(q.buffer, frames))
                break;
            for (const auto &f : frames)
                if (f.first == kAliveCode) {
                    a.answer = f.second;
                    a.state = judgeAliveAnswer(f.second);
                }
        }
        // Closed under the question without an answer: the copy closed its
        // channel, as it does in its last moments (or it is gone). A hung or
        // stopped copy cannot close it, so this one is not hung.
        if (a.state == CopyState::Silent && q.socket->state() != QLocalSocket::ConnectedState)
            a.state = CopyState::NoChannel;
        q.socket->abort();
    }
    return found;
}

QSet<qint64> CopyDataChannel::answeringCopies(const QString &name, const QList<qint64> &pids, int timeoutMs)
{
    QSet<qint64> answering;
    const QHash<qint64, Asked> found = askCopies(name, pids, timeoutMs);
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (it->state != CopyState::NoChannel && !isHung(it->state))
            answering.insert(it.key());
    return answering;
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
                socket->write(encodeFrame(kAliveCode, m_aliveAnswer ? m_aliveAnswer()
                                                                    : aliveAnswer(window_pulse::facts())));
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

// The channel is made as the thread starts and destroyed as its loop ends,
// in the thread: at the application's own end, when the thread is stopped,
// no event reaches the thread any more.
class ProcessChannel::Thread : public QThread
{
public:
    CopyDataChannel *channel = nullptr;
    QSemaphore made;

protected:
    void run() override
    {
        CopyDataChannel own;
        channel = &own;
        made.release();
        exec();
    }
};

ProcessChannel::ProcessChannel(QObject *parent) : QObject(parent), m_thread(std::make_unique<Thread>())
{
    m_thread->setObjectName(QStringLiteral("ProcessChannel"));
    m_thread->start();
    m_thread->made.acquire();
}

ProcessChannel::~ProcessChannel()
{
    m_thread->quit();
    m_thread->wait();
}

bool ProcessChannel::listen(const QString &name)
{
    bool listening = false;
    CopyDataChannel *channel = m_thread->channel;
    QMetaObject::invokeMethod(
        channel, [&] { listening = channel->listen(name); }, Qt::BlockingQueuedConnection);
    return listening;
}

bool ProcessChannel::isListening() const
{
    bool listening = false;
    CopyDataChannel *channel = m_thread->channel;
    QMetaObject::invokeMethod(
        channel, [&] { listening = channel->isListening(); }, Qt::BlockingQueuedConnection);
    return listening;
}

void ProcessChannel::close()
{
    CopyDataChannel *channel = m_thread->channel;
    QMetaObject::invokeMethod(channel, [channel] { channel->close(); }, Qt::BlockingQueuedConnection);
}

ProcessChannel *copyProcessChannel()
{
    static QPointer<ProcessChannel> instance;
    if (!instance)
        instance = new ProcessChannel(QCoreApplication::instance());
    return instance;
}
