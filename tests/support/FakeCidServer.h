#pragma once
// A caller-ID server for tests, in list mode, on 127.0.0.1 in its own thread
// (the client blocks the test thread): records every request (up to and
// including its ETX), answers a "101" registration with its registration
// reply and each "102" poll with the next queued reply (an empty list when
// none is queued), every answer ended by ETX unless queued without one.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QQueue>

class QThread;
class FakeCidWorker;

class FakeCidServer
{
public:
    FakeCidServer();
    ~FakeCidServer();
    FakeCidServer(const FakeCidServer &) = delete;
    FakeCidServer &operator=(const FakeCidServer &) = delete;

    // Starts listening on 127.0.0.1 (port 0: any free port); after stop(), a
    // start on the same port is the server coming back.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }

    void queuePollReply(const QByteArray &reply);
    // A poll answer sent as it stands, without the ETX.
    void queueUnendedPollReply(const QByteArray &bytes);
    void setRegisterReply(const QByteArray &reply);
    // Accepts a connection and closes it at once (a server that drops the line).
    void setDropConnections(bool drop);
    // Keeps taking connections and requests but answers none (a server that
    // hangs); set back, it answers what follows, and what it held unless
    // held is Dropped (a server that comes back having lost it).
    enum class Held { Answered, Dropped };
    void setSilent(bool silent, Held held = Held::Answered);

    QList<QByteArray> requests() const;
    int connectionCount() const;

private:
    friend class FakeCidWorker;
    QThread *m_thread = nullptr;
    FakeCidWorker *m_worker = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QQueue<QByteArray> m_polls; // whole answers, ETX included
    QByteArray m_register;
    bool m_drop = false;
    bool m_silent = false;
    QList<QByteArray> m_requests;
    int m_connections = 0;
};
