#pragma once
// A partner program hands this program a code and a block of bytes. On Linux
// it connects to a local socket named after the program and writes frames:
//
//   code (4 bytes, little-endian) | length (4 bytes, little-endian) | bytes
//
// Every frame, and every message a test injects, reaches the receivers of
// copyDataReceived on the user-interface thread through deliver(). The one
// exception is the alive question (kAliveCode): the channel answers it itself
// with the same frame, from the thread that runs it, so a copy whose window
// hangs does not answer.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class QLocalServer;
class QLocalSocket;

class CopyDataChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHeaderBytes = 8;
    // Larger frames are refused and their connection dropped, so a stray
    // writer cannot make us hold gigabytes.
    static constexpr quint32 kMaxFrameBytes = 16u * 1024u * 1024u;
    static QString defaultServerName() { return QStringLiteral("QORVORT"); }
    // Asks a running copy whether its window still runs; never delivered.
    static constexpr quint32 kAliveCode = 0x414C5645; // "EVLA" on the wire
    // How long a copy may take to answer before it counts as hung: a window
    // held this long is not one a user works in.
    static constexpr int kAliveTimeoutMs = 3000;

    explicit CopyDataChannel(QObject *parent = nullptr);
    ~CopyDataChannel() override;

    // Listens under name (a bare name or an absolute socket path). A socket
    // left behind by a crashed copy is replaced; one that answers is not.
    bool listen(const QString &name = defaultServerName());
    void close();
    bool isListening() const;
    QString fullServerName() const;

    // The one way into the receivers: socket frames and test injections.
    void deliver(quint32 code, const QByteArray &data);

    static QByteArray encodeFrame(quint32 code, const QByteArray &data);
    // Moves the complete frames at the front of buffer into frames; leaves a
    // partial frame in buffer. False for a frame above kMaxFrameBytes.
    static bool takeFrames(QByteArray &buffer, QList<QPair<quint32, QByteArray>> &frames);
    // The partner's side: connects, writes one frame and waits until it left.
    static bool send(const QString &name, quint32 code, const QByteArray &data, int timeoutMs = 3000);

    // The channel each running copy listens under besides name (which only
    // the first copy gets): name with the copy's process id.
    static QString processServerName(const QString &name, qint64 pid);
    // Of the copies with these process ids, those whose channel (by
    // processServerName) answers the alive question within timeoutMs. All
    // are asked at once, so the wait is timeoutMs at most in all.
    // With listening, also the ids whose channel took the question (answered or not).
    static QSet<qint64> answeringCopies(const QString &name, const QList<qint64> &pids,
                                        int timeoutMs = kAliveTimeoutMs, QSet<qint64> *listening = nullptr);

signals:
    void copyDataReceived(quint32 code, const QByteArray &data);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    // Forgets a connection and ends it without delivering anything more.
    void drop(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
};

// The program's channel; created on first use, not listening until listen().
CopyDataChannel *copyDataChannel();
// This copy's own channel (processServerName), which answers the alive
// question; created on first use, not listening until listen().
CopyDataChannel *copyProcessChannel();
