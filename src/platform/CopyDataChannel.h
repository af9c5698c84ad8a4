#pragma once
// A partner program hands this program a code and a block of bytes. On Linux
// it connects to a local socket named after the program and writes frames:
//
//   code (4 bytes, little-endian) | length (4 bytes, little-endian) | bytes
//
// Every frame, and every message a test injects, reaches the receivers of
// copyDataReceived through deliver(), on the thread the channel lives in (the
// program's channel: the user-interface thread). The one exception is the
// alive question (kAliveCode): the channel answers it itself with the same
// code and, as bytes, what the window is doing (aliveAnswer), from the thread
// that runs it. A copy's own channel (copyProcessChannel) runs in a thread of
// its own, so a window busy in a long request still answers, and says so.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "foundation/WindowPulse.h"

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
    // How long a copy may take to answer before it counts as hung, and how
    // long its window may go without running outside a wait it declared: a
    // window held this long is not one a user works in.
    static constexpr int kAliveTimeoutMs = 3000;
    // Past that allowance, or past the end of the wait it declared, a window
    // still gets this long: the pulse's own period and a busy machine.
    static constexpr int kAliveMarginMs = 2000;
    // A closing copy runs its whole shutdown on its window's thread without
    // turning its loop (closing the screens, the printers' stop, the sweep of
    // hung copies); one whose window has not run for this long outside a wait
    // it declared hangs in its shutdown.
    static constexpr int kClosingAllowanceMs = 30000;
    // How long a wait declared without a limit may last. The one such wait
    // is for a program the window starts and waits for (the remote support's
    // installer, run shown for the user to click through: a minute or two);
    // the window runs no events meanwhile, so ten minutes on its user has
    // long taken it for frozen.
    static constexpr int kUnlimitedWaitAllowanceMs = 10 * 60 * 1000;

    // What a copy was found doing when asked.
    enum class CopyState {
        NoChannel, // no channel took the question (it could not open one, or closed it unanswered
                   // as it ends): never ended
        Silent,    // took the question but gave no answer in time: the whole copy hangs or is stopped
        Stuck,     // its window has not run past its allowance (closing or not)
        Running,
        Waiting,   // in a blocking wait it declared, within its time
        Closing,   // its own shutdown runs, within its allowance
    };
    static bool isHung(CopyState state) { return state == CopyState::Silent || state == CopyState::Stuck; }
    static QString stateName(CopyState state);
    // The alive answer's bytes for these facts, plain text
    // ("still=MS wait=none|unlimited|MS-LEFT closing=0|1"); empty when no
    // window is watched.
    static QByteArray aliveAnswer(const window_pulse::Facts &facts);
    // What an answer says of the copy that gave it. An empty one (no window
    // watched, or a copy from before answers carried facts) says it runs.
    static CopyState judgeAliveAnswer(const QByteArray &answer);
    // Replaces the window's facts in this channel's alive answer (stand-ins for other copies).
    void setAliveAnswer(std::function<QByteArray()> answer) { m_aliveAnswer = std::move(answer); }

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
    // Asks the copies with these process ids, on their channels (by
    // processServerName), the alive question: what each was found doing,
    // with its answer's bytes. All are asked at once, so the wait is
    // timeoutMs at most in all.
    struct Asked
    {
        CopyState state = CopyState::NoChannel;
        QByteArray answer;
    };
    static QHash<qint64, Asked> askCopies(const QString &name, const QList<qint64> &pids,
                                          int timeoutMs = kAliveTimeoutMs);
    // Of those copies, the ones that answered and are not hung.
    static QSet<qint64> answeringCopies(const QString &name, const QList<qint64> &pids,
                                        int timeoutMs = kAliveTimeoutMs);

signals:
    void copyDataReceived(quint32 code, const QByteArray &data);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    // Forgets a connection and ends it without delivering anything more.
    void drop(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
    std::function<QByteArray()> m_aliveAnswer;
};

// A copy's own channel, in a thread of its own with its own event loop: it
// answers the alive question whatever the window's thread is doing.
class ProcessChannel : public QObject
{
    Q_OBJECT
public:
    explicit ProcessChannel(QObject *parent = nullptr);
    ~ProcessChannel() override;
    // As CopyDataChannel's, run in the channel's thread.
    bool listen(const QString &name);
    bool isListening() const;
    void close();

private:
    class Thread;
    std::unique_ptr<Thread> m_thread;
};

// The program's channel; created on first use, not listening until listen().
CopyDataChannel *copyDataChannel();
// This copy's own channel (processServerName), which answers the alive
// question; created on first use, not listening until listen().
ProcessChannel *copyProcessChannel();
