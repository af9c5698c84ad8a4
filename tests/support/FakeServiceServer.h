#pragma once
// A service server for tests: speaks the real framing on 127.0.0.1 from its own
// thread (the client under test blocks the test thread), answers each request
// code from fixtures, records every request it received, and misbehaves on demand.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

class QThread;
class FakeServiceWorker;

struct FakeFrame
{
    char type = '1';                 // "1" last, "3" closing notice, others ordinary
    QByteArray json;                 // UTF-8 reply JSON
    QByteArray digits = "0000";      // the four header digits
};

struct FakeReply
{
    enum class Fault {
        None,
        CloseMidFrame, // frame faultFrame: header and half the JSON, then the connection is closed
        Stall,         // frames before faultFrame go out, the rest follow after stallMs (if ever)
        ShortLength,   // frame faultFrame carries a length field of shortLength (below 5, or any wrong one)
        Flood,         // frame faultFrame's header carries shortLength, then filler bytes without end
        Endless,       // frame faultFrame is sent again and again without end (one every stallMs when above 0)
        Trickle,       // from frame faultFrame on, trickleBytes bytes every stallMs
        Drop,          // frames before faultFrame go out, then the connection is closed
        Reset,         // frames before faultFrame go out, then the connection is reset (RST)
    };
    QList<FakeFrame> frames;
    Fault fault = Fault::None;
    int faultFrame = 0;
    int stallMs = 0;      // Stall: < 0 never sends the rest
    quint32 shortLength = 3;
    int trickleBytes = 1; // Trickle: bytes each time
    // Endless: the connection is closed once this many bytes went out (0:
    // never), so that a client that lost its reply cap or deadline fails in
    // bounded time and memory instead of reading on.
    qint64 closeAfterBytes = 0;
    // Flood and Endless keep sending only while the client stays, and never
    // far ahead of what it reads: the flood costs the test process no memory.
};

class FakeServiceServer
{
public:
    FakeServiceServer();
    ~FakeServiceServer();

    // Starts listening on 127.0.0.1 (port 0: any free port).
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }

    // Reply to a request code; the default reply answers every other code.
    void setReply(const QString &reqNum, const FakeReply &reply);
    void setReply(const QString &reqNum, const QList<FakeFrame> &frames);
    void setDefaultReply(const FakeReply &reply);
    // A reply for the next request with this code only; queued ones go out
    // in order before the code's standing reply.
    void queueReply(const QString &reqNum, const FakeReply &reply);
    // Runs hook in the server's thread when the next request with this code
    // arrives, before its reply goes out (what the program does meanwhile).
    void onNextRequest(const QString &reqNum, std::function<void()> hook);
    // The replies a Stall holds at this moment go out now (callable from any thread).
    void releaseHeldReplies();
    // While set, the port refuses connections (nothing listens on it).
    void setRefuseConnections(bool refuse);

    // Requests received so far, in order.
    QList<QByteArray> rawRequests() const;   // the whole request frame, length prefix included
    QList<QJsonObject> requests() const;     // the decoded envelopes
    QStringList requestCodes() const;        // their REQNUM values
    // One envelope field (VAL, CALLTYPE, ...) of every request with this code, in order.
    QStringList requestFields(const QString &reqNum, const QString &field) const;
    int connectionCount() const;
    void clearRequests();

    // Helpers for fixtures.
    static FakeFrame frame(char type, const QString &json);
    // The pages of one reply: "2" frames, the last one "1".
    static QList<FakeFrame> pages(const QStringList &jsons);
    static QByteArray frameBytes(const FakeFrame &frame);

private:
    friend class FakeServiceWorker;
    FakeReply replyFor(const QString &reqNum) const;
    std::function<void()> takeHook(const QString &reqNum);
    void record(const QByteArray &raw);
    void countConnection();

    QThread *m_thread = nullptr;
    FakeServiceWorker *m_worker = nullptr;
    quint16 m_port = 0;

    mutable QMutex m_mutex;
    QHash<QString, FakeReply> m_replies;
    mutable QHash<QString, QList<FakeReply>> m_queued;
    QHash<QString, std::function<void()>> m_hooks;
    FakeReply m_default;
    QList<QByteArray> m_raw;
    int m_connections = 0;
};
