#pragma once
// The service-server client: one long-lived TCP connection, one request at a
// time, length-prefixed JSON envelopes out, typed reply frames back; server
// discovery over HTTP, connect, reconnect, keep-alive and the one-shot request.
// Everything runs on the user-interface thread and blocks it while it talks.
#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <functional>
#include <stdexcept>

#include "foundation/ugnl2.h"

// A failed blocking call of the connection (refused, timed out, broken).
class TcpClientError : public std::runtime_error
{
public:
    explicit TcpClientError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The connection object: host, port and timeouts, blocking connect, write and
// exact reads, and connect/disconnect notifications for the main window.
class TcpClient : public QObject
{
    Q_OBJECT
public:
    explicit TcpClient(QObject *parent = nullptr);

    QString Host;
    int Port = 0;
    int ConnectTimeout = 0; // ms; 0 waits as long as the system does
    int ReadTimeout = 0;    // ms without any data before a read fails

    // Returns within ConnectTimeout, timers running meanwhile
    // (func_WaitConnected); raises TcpClientError when it cannot connect.
    void Connect();
    bool Connected() const;
    void Disconnect();
    // Why the last connection ended: the socket's error, or that this
    // program closed it.
    QString DisconnectReason() const;
    // One blocking write of the whole buffer; raises on failure.
    void Write(const QByteArray &bytes);
    // Exactly n bytes into out (in place of what it held; its room is used
    // again); raises on read timeout (ReadTimeout without data, or the
    // deadline passed), or a broken connection. onBytes (when set) is told
    // the size of every piece as it arrives, and may raise to give up.
    void ReadExact(qint64 n, QByteArray &out, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                   const std::function<void(qint64 bytes)> &onBytes = nullptr);

    QTcpSocket *socket() { return &m_socket; }

    // A reply the program's own request gave up on (func_OwnReplyWaitMs of
    // silence) while the connection stayed up: the server may still send it.
    // Whatever arrives meanwhile is read and dropped frame by frame; once the
    // last frame is in, the connection is clean again and gOwedReplyCame is
    // told. A request sent while one is owed reconnects first, so that no
    // late reply is ever read as the answer to the next request.
    // WaitedMs: how long ago the request went out.
    void OweReply(const QString &ReqNum, qint64 WaitedMs);
    bool OwesReply() const { return m_owed; }
    QString OwedReqNum() const { return m_owedReqNum; }
    // Since the owed request went out, in ms (0 when none is owed).
    qint64 OwedForMs() const;

signals:
    void OnConnected();
    void OnDisconnected();

private:
    void collectOwedReply();
    void forgetOwedReply();

    QTcpSocket m_socket;
    bool m_closedByUs = false;
    bool m_owed = false;
    QString m_owedReqNum;
    QElapsedTimer m_owedSince;
    QByteArray m_owedBytes;
    bool m_owedBroken = false;
    qint64 m_owedWaitedMs = 0;
    qint64 m_owedFirstByteMs = -1;
};

// ---- waiting on a socket -------------------------------------------------------
// Connect attempts and discovery wait with timers and sockets running, never
// the user's input: a server that does not answer must not stop the window
// for the length of a connect time-out.
// Waits until the socket has news (connected, data, bytes written, closed, an
// error) or the deadline passes.
void proc_WaitSocketNews(QAbstractSocket &Socket, const QDeadlineTimer &Deadline);
// Waits at most TimeoutMs (-1: as long as the system does) for a connect
// started with connectToHost; true when connected. A connect still going at
// the time-out is aborted. Error (when given) says why it failed.
bool func_WaitConnected(QAbstractSocket &Socket, int TimeoutMs, QString *Error = nullptr);

// ---- state of the channel ------------------------------------------------------
extern TcpClient *gTcpClient;   // the shared connection, made after the login
extern bool gbConnected;        // whether the shared connection is up
extern bool gbChannelFree;      // no request is on the connection
extern int giIdleSeconds;       // seconds since the last completed request
extern bool gbReqLog;           // request logs on: gsReqLogDir existed at creation
extern QString gsReqLogDir;     // program folder + "1T/"
extern QDateTime gdtReqStart;   // when the current request took the channel
extern QDateTime gdtReqEnd;     // when the last request finished
extern QString gsDeviceCode;    // "DEVICE" of every request ("CA6")
extern QString gsVersionText;   // program version "1.1.67"
extern QString gsSvrHost;       // service server, from discovery
extern int giSvrPort;

// Whether a request or a connect runs on the window's thread now. Their
// waits run timers (never the user's input): what a timer would send then
// would go under the request that runs, before it is over.
bool func_ChannelWorkRunning();
// Runs Work from the event loop once no request or connect runs (at once
// from the loop's next pass when none runs now), in the order asked; dropped
// when Context is gone by then.
void proc_AfterChannelWork(QObject *Context, std::function<void()> Work);

// gbConnected as the shared connection's socket has it, which is also the
// result. The socket alone says whether the connection is up: a reader whose
// request brought no reply takes the state from here (the request layer has
// reconnected by then, or found the server gone) and never marks a live
// connection lost.
bool func_SyncConnected();

// Closes the main window on the server's closing notice (which ends the
// program). The main window installs its own; the default closes every
// top-level window.
extern std::function<void()> gCloseMainWindow;

// A reply frame's length field above this is a broken or hostile stream, not
// a page: the largest real pages (10000 rows of the 91-field order list) come
// to about 8 MiB.
constexpr quint32 kMaxReplyFrameBytes = 64u * 1024 * 1024;
// All frames of one reply together, headers included. The largest real page
// set (the goods or place names of every store) stays in the tens of MiB; a
// server that keeps sending frames without end is cut off here instead of
// taking the machine's memory.
constexpr qint64 kMaxReplyBytes = qint64(256) * 1024 * 1024;
// The cap the senders hold a reply to: kMaxReplyBytes unless a test lowered it.
extern qint64 giMaxReplyBytes;

// A whole reply, all its frames, must be in by its deadline: the read timeout
// for each page the request asks for (PAGECOUNT), never more than this. A
// server that sends small frames slowly, each within the read timeout, would
// otherwise hold the user-interface thread until the reply cap.
constexpr qint64 kMaxReplyMs = 5 * 60 * 1000;
qint64 func_ReplyDeadlineMs(int ReadTimeout, const QString &PageCount);
// Within that deadline a paged reply must keep coming once it has begun:
// one that brings fewer than kReplyFloorBytes over the last
// kReplyFloorWindowMs (monotonic time, counted from the reply's first byte)
// is given up as one past its deadline. Every byte within the read timeout,
// it would otherwise hold the window for the whole five minutes. How long
// the first byte may take is the read timeout's alone.
constexpr qint64 kReplyFloorBytes = 1024;
constexpr qint64 kReplyFloorWindowMs = 30 * 1000;
// The window the senders hold a reply to: kReplyFloorWindowMs unless a test shortened it.
extern qint64 giReplyFloorWindowMs;
// The longest read timeout a request gets: 0 (none) unless a test shortened
// it, so that a reply that never comes is given up without the whole wait.
extern int giReadTimeoutCapMs;

// Keep-alive after this many idle seconds.
constexpr int kKeepAliveIdleSeconds = 60;

// ---- the program's own requests ----------------------------------------------------
// What the program asks by itself (the board's loads, the dispatch screens'
// feeds, the message poll, the delivery information, the automatic receipts,
// the board's probe) never holds the window for the read timeout: while an
// OwnRequests lives, a request waits at most func_OwnReplyWaitMs() for its
// reply to begin and between its bytes. Silent that long before its first
// byte, the request counts as lost for its caller and its reply stays owed
// on the connection (TcpClient::OweReply); silent in the middle of a reply,
// the connection is dropped as for any failed read. The user's own requests
// keep the read timeout they ask for.
class OwnRequests
{
public:
    OwnRequests();
    ~OwnRequests();
    OwnRequests(const OwnRequests &) = delete;
    OwnRequests &operator=(const OwnRequests &) = delete;
    static bool active();
};
// Ticks from a failure of one of the program's own loads to its next try,
// after failedInRow failures in a row: the next tick after one, then 2, 4,
// 8 ... up to kOwnLoadMaxWaitTicks.
constexpr int kOwnLoadMaxWaitTicks = 30;
int func_FailedLoadWaitTicks(int failedInRow);
// The shortest wait for an own request's reply, and the longest its learning
// may make it.
constexpr int kOwnReplyWaitMs = 4000;
constexpr int kOwnReplyWaitMaxMs = 15000;
// The shortest wait (kOwnReplyWaitMs unless a test changed it).
extern int giOwnReplyWaitMs;
// The wait an own request gets now: the shortest one, or, for a server that
// is slow but answers, half as long again as its slowest recent reply (an
// answered request or an owed reply that came in late) and a second, up to
// kOwnReplyWaitMaxMs. Each answer halves what an earlier slow one taught, so
// a server that is quick again is waited for briefly again.
int func_OwnReplyWaitMs();
// An answer of an own request, or an owed reply, whose first byte came Ms
// after the request went out.
void proc_NoteReplyTime(qint64 Ms);
// Back to the shortest wait (tests).
void proc_ForgetReplyTimes();
// The user's own request (one made outside OwnRequests) keeps its read
// timeout; when kReplyWaitShownMs pass without the first byte of its reply,
// gReplyWaitShown(true) is told, so that the window says it waits for the
// server, and gReplyWaitShown(false) once the request is over, whatever its end.
constexpr int kReplyWaitShownMs = 2000;
extern std::function<void(bool Waiting)> gReplyWaitShown;
// Requests that ended without a reply (not sent, or their reply lost) since
// the program started: a load of several requests tells by it whether the
// server answered each.
int func_UnansweredRequests();
// The owed reply of the shared connection came in whole: its request, and
// how long after it was sent.
extern std::function<void(const QString &ReqNum, qint64 Ms)> gOwedReplyCame;

// ---- envelope and frames ---------------------------------------------------------
// The request envelope as sent (UTF-8, no blanks, members in protocol order).
// ItemCnt/ColCnt are added only when not empty.
QByteArray func_BuildEnvelope(const QString &ReqNum, const QString &CallType, const QString &Val,
                              const QString &PageCount, const QString &ItemCnt = QString(),
                              const QString &ColCnt = QString());
// Four length bytes (least significant first) followed by the envelope.
QByteArray func_RequestFrame(const QByteArray &Envelope);
// The reply JSON with "&quot;" and "&#92;" turned back into a quote and a
// backslash inside its strings, still valid JSON (UTF-8 bytes).
QByteArray func_UnescapeReplyJson(const QByteArray &Json);

// ---- senders -----------------------------------------------------------------------
// What the logs (daily log, request logs) write in place of a secret: the VAL
// of a request or the reply that carries a password, PIN, resident number,
// card or account number.
inline const QString kHiddenInLog = QStringLiteral("(hidden)");
// The VAL of a request as a log may write it.
QString func_LogVal(const QString &ReqNum, const QString &Val);

// The senders check every frame of a reply (the caps, the deadline, "BAD
// REPLY" for a frame that is no reply object with OUT_CODE) by parsing it;
// that one parse is what the reader gets.
// What became of a single request: answered (a refusal is an answer too),
// never sent (no connection), or lost after it went out (dropped, reset,
// unreadable, the closing notice in its place): the server may have acted on
// a lost one, and only reading its state back tells.
enum class TSendOutcome { Answered, NotSent, Lost };
// The single sender: the parsed reply (its first frame, escapes restored), or
// an invalid reply when the request failed. Json (when given) also gets that
// frame's JSON, empty on a failure, for a caller that logs the reply as it came;
// Outcome (when given) what became of the request.
void func_SendRecv(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                   const QString &ItemCnt, const QString &ColCnt, int ReadTimeout, TServerReply &Reply,
                   QByteArray *Json = nullptr, TSendOutcome *Outcome = nullptr);
// The paged sender: every page as received, each the parse its check made,
// or none when the request failed; it holds no frame's bytes beyond its parse.
TReplyPages func_SendRecvReplies(TcpClient *Client, const QString &ReqNum, const QString &CallType,
                                 const QString &Val, const QString &PageCount, int ReadTimeout);

void proc_CreateTcpClient(TcpClient *&Client);
void proc_FreeTcpClient(TcpClient *&Client);

// ---- discovery and connection ----------------------------------------------------------
// The discovery URL of each endpoint, with three %s for device, mode letters
// and version digits. QORVORT_DISCOVERY replaces the hosts (and ports given).
QStringList func_DiscoveryUrls();
// Mode letters of the discovery parameter: "TT", "TS" or "S".
QString func_ConnectModeLetters();
// The HTTP GET that discovery uses; tests wrap it to see what was asked.
using DiscoveryGet = std::function<bool(const QString &url, int connectTimeoutMs, QString &body)>;
extern DiscoveryGet gDiscoveryGet;
// A GET that returns only with its answer, its connect and reads waiting with
// timers and sockets running but no user input (func_WaitConnected); false on
// a connection failure or a status other than 2xx.
bool func_HttpGetBlocking(const QString &url, int connectTimeoutMs, QString &body);
constexpr int kDiscoveryConnectTimeoutMs = 10000;

void proc_GetConnectInfo(const QString &UrlFormat, int Index);
bool func_Connect(TcpClient *Client, const QString &Host, int Port, int Timeout);
void proc_Reconnect(TcpClient *Client, const QString &LogText);
// The keep-alive request; true when the server answered it.
bool proc_KeepAlive();
// One tick of the one-second refresh timer while connected: counts an idle
// second and sends the keep-alive once the count is above 60. A keep-alive
// without a reply leaves the count (the connection is still idle) and backs
// off as the program's own loads do (func_FailedLoadWaitTicks): a server
// that resets every connection is not reconnected at every tick. A request
// that completes (the idle count starts again) ends the back-off; the
// user's own requests never wait for it.
void proc_CountIdleSecond();
// Told after each keep-alive whether it was answered (the connection
// picture's sign counts it).
extern std::function<void(bool Answered)> gKeepAliveDone;
// The request on a connection of its own, made and closed for it (the login):
// the parsed reply, invalid when it failed.
void func_SendOnce(const QString &ReqNum, const QString &CallType, const QString &Val, TServerReply &Reply);

// Back to the start state (tests); frees gTcpClient, which is always a
// heap object made by proc_CreateTcpClient.
void proc_ResetChannelState();
