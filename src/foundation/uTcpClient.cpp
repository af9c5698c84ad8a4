#include "foundation/uTcpClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <deque>
#include <optional>
#include <utility>

#include "foundation/Clock.h"
#include "foundation/RunConfig.h"
#include "foundation/uLanSet.h"
#include "foundation/WindowPulse.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"

TcpClient *gTcpClient = nullptr;
bool gbConnected = false;
bool gbChannelFree = true;
int giIdleSeconds = 0;
bool gbReqLog = false;
QString gsReqLogDir;
QDateTime gdtReqStart;
QDateTime gdtReqEnd;
QString gsDeviceCode;
QString gsVersionText;
QString gsSvrHost;
int giSvrPort = 0;
qint64 giMaxReplyBytes = kMaxReplyBytes;
qint64 giReplyFloorWindowMs = kReplyFloorWindowMs;

namespace {

void closeAllTopLevelWindows()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::closeAllWindows();
}

const QString kLoginReqNum = QStringLiteral("LN02_01_V01");
// How much of a frame that is no reply object its log line shows.
constexpr int kBadReplyLogChars = 200;
constexpr int kDefaultServicePort = 7996;

// Sleeps 10 ms and lets timers and sockets run, but never the user's input:
// a request must not be started by a click in the middle of another.
void sleepAndProcessEvents()
{
    QThread::msleep(10);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Only the shared connection's state is the program's connection state; a
// private one-shot connection must not change it.
void setConnectedFlag(TcpClient *Client, bool connected)
{
    if (Client && Client == gTcpClient)
        gbConnected = connected;
}

bool isUp(TcpClient *Client)
{
    if (!Client)
        return false;
    return Client == gTcpClient ? gbConnected : Client->Connected();
}

QString jsonMember(const QString &key, const QString &value)
{
    return QLatin1Char('"') + key + QStringLiteral("\":\"") + value + QLatin1Char('"');
}

QString fillPercentS(QString format, const QStringList &values)
{
    for (const QString &v : values) {
        const int at = int(format.indexOf(QStringLiteral("%s")));
        if (at < 0)
            break;
        format.replace(at, 2, v);
    }
    return format;
}

// Requests whose VAL carries a password, PIN, resident number or account
// number. No log writes that VAL: kHiddenInLog stands in its place.
bool valIsSecret(const QString &ReqNum)
{
    static const QStringList secret{
        "LN02_01_V01", // login: password
        "LN02_02_V01", // head offices of an administrator: password
        "CS07_27_V01", // program user save: password
        "CS07_18_V03", // rider record, new: password, resident number
        "CS07_19_V03", // rider record, change: password, resident number
        "CS06_52_V01", // employee record, new: password
        "CS06_55_V01", // employee record, change: password
        "CS07_20_V01", // rider pay terms: account, holder
        "CS06_57_V01", // employee pay terms: account, holder
        "CS04_03_V01", // withdrawal: PIN, account, holder
        "CS01_21_V01", // pay transfer: PIN
    };
    return secret.contains(ReqNum);
}

// Requests whose reply carries one of them, or a card number. No log writes
// that reply. The deposit accounts that the login and the base data give
// (the accounts the platform opens for paying money in, shown in the main
// window) are no secret.
bool replyIsSecret(const QString &ReqNum)
{
    static const QStringList secret{
        "LN02_02_V01", // head offices of an administrator: C_3 each one's password
        "CS07_24_V01", // program users: C_3 password
        "CS07_25_V01", // program user: C_3 password
        "CS07_15_V01", // rider record: C_4 password, C_23 resident number
        "CS06_54_V01", // employee record: C_4 password
        "CS07_16_V01", // rider pay terms: C_3 account, C_4 holder
        "CS06_56_V01", // employee pay terms: C_3 account, C_4 holder
        "CS07_03_V01", // rider performance: C_23 resident number
        "CS07_02_V01", // attendance: C_11 account, C_12 holder
        "CS04_02_V01", // withdrawal information: C_5 account, C_6 holder
        "CS01_25_V02", // receipt of an order: C_26 card number
    };
    return secret.contains(ReqNum);
}

struct Frame
{
    char type = 0;
    QByteArray json;
};

// How much of a paged reply came over the last giReplyFloorWindowMs. The
// window opens at the reply's first byte: the wait for it is the read
// timeout's alone (statistics and the start-up loads take their time before
// they send anything). Marks of (time, bytes so far) a sixteenth of the
// window apart: the oldest one kept is the newest at or before the window's
// start, so the window measured is at most a sixteenth longer than the
// floor's. Times are the monotonic clock's: a wall clock set on the way must
// cut nothing.
class ReplyPace
{
public:
    // Counts what arrived; false once a whole window has passed with less
    // than the floor in it.
    bool keepsPace(qint64 bytes)
    {
        if (!m_since.isValid()) {
            m_since.start();
            m_marks.append({0, 0});
        }
        m_total += bytes;
        const qint64 window = giReplyFloorWindowMs;
        const qint64 now = m_since.elapsed();
        const qint64 windowStart = now - window;
        while (m_marks.size() > 1 && m_marks.at(1).first <= windowStart)
            m_marks.removeFirst();
        if (m_marks.first().first <= windowStart && m_total - m_marks.first().second < kReplyFloorBytes)
            return false;
        if (now - m_marks.last().first >= window / 16)
            m_marks.append({now, m_total});
        return true;
    }

private:
    QElapsedTimer m_since;
    QList<QPair<qint64, qint64>> m_marks;
    qint64 m_total = 0;
};

// One reply frame. Its whole frame must arrive within the read timeout from
// its first byte (the wait for that first byte has the read timeout too): a
// server sending a byte now and then must not hold the user-interface thread.
// Nor may one sending whole frames now and then: every read also ends by the
// reply's deadline (replyMs after the request went out), and past it the
// reply fails as a read time-out does; so does a paged reply that falls
// below the floor (pace, when given).
// replyBytes counts the reply's frames so far, this one included. The frame
// read before is overwritten: its JSON's room is used again.
void readFrame(TcpClient *Client, const QString &ReqNum, qint64 &replyBytes, const QDeadlineTimer &replyDeadline,
               qint64 replyMs, ReplyPace *pace, Frame &f)
{
    bool behind = false;
    const auto keepPace = [&](qint64 bytes) {
        if (!pace->keepsPace(bytes)) {
            behind = true;
            throw TcpClientError(QStringLiteral("Read timed out."));
        }
    };
    // Reads n bytes into `into` by the earlier of `by` and the reply's deadline.
    const auto read = [&](qint64 n, QByteArray &into, QDeadlineTimer by) {
        if (replyDeadline < by)
            by = replyDeadline;
        try {
            // Checked before reading too: a server that keeps the socket full never lets a wait expire.
            if (replyDeadline.hasExpired())
                throw TcpClientError(QStringLiteral("Read timed out."));
            Client->ReadExact(n, into, by, pace ? std::function<void(qint64)>(keepPace) : nullptr);
        } catch (const TcpClientError &) {
            if (behind || replyDeadline.hasExpired())
                proc_WriteLog(ReqNum + QStringLiteral(" ERR[REPLY TOO SLOW] ") + QString::number(replyMs));
            throw;
        }
    };
    QByteArray head, rest;
    read(1, head, replyDeadline);
    const QDeadlineTimer deadline(Client->ReadTimeout > 0 ? qint64(Client->ReadTimeout)
                                                          : qint64(QDeadlineTimer::Forever));
    read(8, rest, deadline);
    head += rest;
    const quint32 length = qFromLittleEndian<quint32>(head.constData());
    f.type = head.at(4);
    bool ok = false;
    head.mid(5, 4).toInt(&ok);
    if (!ok)
        throw TcpClientError(QStringLiteral("Reply header digits are not a number: ") + QString::fromLatin1(head.mid(5, 4)));
    // The length counts the type byte and the four digits; less than that
    // cannot be a frame, and the stream is no longer in step.
    if (length < 5)
        throw TcpClientError(QStringLiteral("Reply frame length ") + QString::number(length) + QStringLiteral(" is below 5"));
    if (length > kMaxReplyFrameBytes) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[FRAME TOO LONG] ") + QString::number(length));
        throw TcpClientError(QStringLiteral("Reply frame length ") + QString::number(length) + QStringLiteral(" is above the cap"));
    }
    replyBytes += 4 + qint64(length);
    if (replyBytes > giMaxReplyBytes) {
        proc_WriteLog(ReqNum + QStringLiteral(" ERR[REPLY TOO LONG] ") + QString::number(replyBytes));
        throw TcpClientError(QStringLiteral("Reply length ") + QString::number(replyBytes) + QStringLiteral(" is above the cap"));
    }
    read(qint64(length) - 5, f.json, deadline);
}

// Every frame is one reply object with its result code. Anything else means
// the server or the framing went wrong (a length field too short leaves a cut
// object here and the rest of it on the socket). The parse that checks it is
// the one its reader gets: json is the frame as the sender hands it on, raw
// the frame as received (for the log).
void checkReply(const QString &ReqNum, const QByteArray &raw, const TServerReply &reply)
{
    if (reply.valid && reply.has(QStringLiteral("OUT_CODE")))
        return;
    // The start of a cut secret reply is as secret as the whole one.
    proc_WriteLog(ReqNum + QStringLiteral(" ERR[BAD REPLY] ")
                  + (replyIsSecret(ReqNum) ? kHiddenInLog : QString::fromUtf8(raw).left(kBadReplyLogChars)));
    throw TcpClientError(QStringLiteral("Reply is not a reply object"));
}

TServerReply checkedReply(const QString &ReqNum, const QByteArray &raw, const QByteArray &json)
{
    TServerReply reply = func_ParseReply(json);
    checkReply(ReqNum, raw, reply);
    return reply;
}

// Takes each checked frame of the reply as it arrives: its JSON as the
// sender hands it on and the one parse of that JSON. What a sender keeps of a
// reply that then fails, it drops.
using FrameSink = std::function<void(const QByteArray &json, TServerReply &reply)>;

// A paged reply's frames are parsed on workers while the next ones are read
// (a month of orders is tens of megabytes of JSON). They are still checked and
// handed on one by one in their order, so the first fault in the reply is the
// one reported: a frame that is no reply object is reported before a later
// frame's read fails (a cut object leaves the stream out of step).
class FramesParsedAside
{
public:
    explicit FramesParsedAside(const QString &ReqNum, const FrameSink &keep) : m_reqNum(ReqNum), m_keep(keep) {}
    // A paged frame's JSON is handed on as received. The last one is
    // parsed here when it is the only one: a reply of one page (most are)
    // has nothing to overlap with.
    void add(QByteArray json, bool last)
    {
        if (last && m_parsing.empty()) {
            TServerReply reply = checkedReply(m_reqNum, json, json);
            m_keep(json, reply);
            return;
        }
        QFuture<TServerReply> parse = func_ParseReplyAside(json);
        m_parsing.push_back({std::move(json), std::move(parse)});
        settle(last);
    }
    // Checks and hands on the frames in their order: all of them, or all but
    // the newest (it parses while the next frame is read).
    void settle(bool all)
    {
        while (m_parsing.size() > (all ? 0u : 1u)) {
            Parsing p = std::move(m_parsing.front());
            m_parsing.pop_front();
            TServerReply reply = p.parse.result();
            checkReply(m_reqNum, p.json, reply);
            m_keep(p.json, reply);
        }
    }

private:
    struct Parsing
    {
        QByteArray json;
        QFuture<TServerReply> parse;
    };
    const QString &m_reqNum;
    const FrameSink &m_keep;
    std::deque<Parsing> m_parsing;
};

void showClosingNotice(const QByteArray &frameJson)
{
    const QJsonObject o = func_ParseReply(frameJson).json;
    func_ShowMsg(o.value(QStringLiteral("OUT_MSG")).toString() + QStringLiteral("\r\n")
                     + QStringLiteral("프로그램을 종료합니다."),
                 QStringLiteral("I"));
    if (gCloseMainWindow)
        gCloseMainWindow();
}

void writeRequestLog(const QString &ReqNum, const QString &Val, const QList<QByteArray> &frames, bool pages)
{
    const QString file = gsReqLogDir + ReqNum + QStringLiteral(".log");
    const QString head = ReqNum + QLatin1Char(' ') + Val + QLatin1Char(' ');
    if (!pages) {
        proc_WriteLogFile(head + (frames.isEmpty() ? QString() : QString::fromUtf8(frames.last())) + QStringLiteral("\r\n"),
                          file);
    } else if (frames.size() < 100) {
        QString all;
        for (const QByteArray &f : frames)
            all += QString::fromUtf8(f) + QStringLiteral("\r\n");
        proc_WriteLogFile(head + all + QStringLiteral("\r\n"), file);
    } else {
        for (const QByteArray &f : frames)
            proc_WriteLogFile(head + QString::fromUtf8(f) + QStringLiteral("\r\n"), file);
    }
}

enum class Outcome { NotSent, Completed, Failed, Closing };

// Builds the request's envelope around a VAL.
using EnvelopeWith = std::function<QByteArray(const QString &Val)>;

// The exchange both senders share: connection check, channel, write, frames,
// logs and failure handling. `pages` selects the paged sender's variants: its
// frames go on as received, the single sender's with their escapes restored
// (func_UnescapeReplyJson). A frame is held only until `keep` has it; the
// request log alone keeps the frames as received (every one of a paged
// reply, the last of a single one).
Outcome exchange(TcpClient *Client, const QString &ReqNum, const QString &Val, const EnvelopeWith &envelopeWith,
                 const QString &PageCount, int ReadTimeout, bool pages, const FrameSink &keep)
{
    const QString kind = pages ? QStringLiteral("2") : QStringLiteral("1");
    const QByteArray envelope = envelopeWith(Val);
    // The logs write the envelope as sent, a secret VAL left out.
    const QString logEnvelope = QString::fromUtf8(valIsSecret(ReqNum) ? envelopeWith(kHiddenInLog) : envelope);
    if (gbReqLog)
        proc_WriteLogFile(ReqNum + QStringLiteral("\r\n"), gsReqLogDir + QStringLiteral("CallReqNum.log"));
    proc_WriteLog(ReqNum + QStringLiteral(" Send Start ") + kind);

    if (!isUp(Client)) {
        proc_WriteLog(ReqNum + QStringLiteral(" DisConnect Not Send ") + kind);
        if (Client)
            proc_Reconnect(Client, ReqNum);
        if (!isUp(Client))
            return Outcome::NotSent;
    }

    // Another request still holds the channel only when events ran during an
    // exchange; it cannot finish while we wait here, so give up after 5 s
    // (Clock time; 500 pauses at the most, should the clock be set back).
    const QDateTime giveUpAt = Clock::now().addSecs(5);
    for (int i = 0; i < 500 && !gbChannelFree && Clock::now() < giveUpAt; ++i)
        QThread::msleep(10);
    gbChannelFree = false;
    gdtReqStart = Clock::now();

    Outcome outcome = Outcome::Completed;
    QList<QByteArray> logFrames;
    try {
        Client->Write(func_RequestFrame(envelope));
        Client->ReadTimeout = ReadTimeout;
        qint64 replyBytes = 0;
        const qint64 replyMs = func_ReplyDeadlineMs(ReadTimeout, PageCount);
        const QDeadlineTimer replyDeadline(replyMs);
        std::optional<ReplyPace> pace;
        if (pages)
            pace.emplace();
        Frame f;
        FramesParsedAside aside(ReqNum, keep);
        for (;;) {
            try {
                readFrame(Client, ReqNum, replyBytes, replyDeadline, replyMs, pace ? &*pace : nullptr, f);
            } catch (const TcpClientError &) {
                // A frame read before that is no reply object is the fault to report.
                aside.settle(true);
                throw;
            }
            // The notice itself is no part of the reply; frames read before it stay.
            if (f.type == '3' && (pages || ReqNum != kLoginReqNum)) {
                aside.settle(true);
                // The rest of this reply is still on the way: drop the
                // connection so that the next request (the notice's box runs
                // events) reconnects instead of reading it as its own reply.
                Client->Disconnect();
                setConnectedFlag(Client, false);
                gbChannelFree = true;
                showClosingNotice(f.json);
                outcome = Outcome::Closing;
                break;
            }
            if (gbReqLog) {
                if (!pages)
                    logFrames.clear();
                logFrames << f.json;
            }
            if (pages) {
                // The frame's room goes with it to its parse; the next frame is read into new room.
                aside.add(std::exchange(f.json, QByteArray()), f.type == '1');
            } else {
                const QByteArray json = func_UnescapeReplyJson(f.json);
                TServerReply reply = checkedReply(ReqNum, f.json, json);
                keep(json, reply);
            }
            if (f.type == '1')
                break;
        }
        if (outcome == Outcome::Completed) {
            giIdleSeconds = 0;
            gbChannelFree = true;
            if (gbReqLog)
                writeRequestLog(ReqNum, func_LogVal(ReqNum, Val),
                                replyIsSecret(ReqNum) ? QList<QByteArray>{kHiddenInLog.toUtf8()} : logFrames, pages);
        }
    } catch (const std::exception &e) {
        // The reconnect drops the connection first: nothing left of this
        // reply reaches the next request.
        outcome = Outcome::Failed;
        const QString message = QString::fromStdString(e.what());
        proc_WriteLog(ReqNum + QStringLiteral(" Send Except ") + kind + QLatin1Char(' ') + logEnvelope);
        proc_Reconnect(Client, pages ? ReqNum + QLatin1Char(' ') + message : message);
        gbChannelFree = true;
    }

    gdtReqEnd = Clock::now();
    WriteTimeGapOver(logEnvelope, 1, gdtReqStart, gdtReqEnd);
    return outcome;
}

} // namespace

std::function<void()> gCloseMainWindow = closeAllTopLevelWindows;
DiscoveryGet gDiscoveryGet = func_HttpGetBlocking;

// ---- waiting on a socket --------------------------------------------------------------

void proc_WaitSocketNews(QAbstractSocket &Socket, const QDeadlineTimer &Deadline)
{
    if (Deadline.hasExpired())
        return;
    if (!QCoreApplication::instance()) {
        // No event loop to run: the plain blocking wait.
        const int ms = Deadline.isForever() ? -1 : int(qMax<qint64>(1, Deadline.remainingTime()));
        if (Socket.state() == QAbstractSocket::ConnectedState)
            Socket.waitForReadyRead(ms);
        else
            Socket.waitForConnected(ms);
        return;
    }
    // Nothing reaches the socket's signals but through this loop, so no news
    // can come between the caller's check and the wait.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::bytesWritten, &loop, &QEventLoop::quit);
    QObject::connect(&Socket, &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
    if (!Deadline.isForever())
        deadline.start(int(qMax<qint64>(0, Deadline.remainingTime())));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool func_WaitConnected(QAbstractSocket &Socket, int TimeoutMs, QString *Error)
{
    const QDeadlineTimer deadline = TimeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(TimeoutMs);
    const auto connecting = [&Socket] {
        return Socket.state() == QAbstractSocket::HostLookupState || Socket.state() == QAbstractSocket::ConnectingState;
    };
    while (connecting() && !deadline.hasExpired())
        proc_WaitSocketNews(Socket, deadline);
    QString error;
    if (connecting()) {
        Socket.abort();
        error = QStringLiteral("Socket operation timed out");
    } else if (Socket.state() != QAbstractSocket::ConnectedState) {
        error = Socket.errorString();
    }
    if (Error)
        *Error = error;
    return error.isEmpty() && Socket.state() == QAbstractSocket::ConnectedState;
}

// ---- TcpClient ---------------------------------------------------------------------

TcpClient::TcpClient(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, &TcpClient::OnConnected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpClient::OnDisconnected);
}

void TcpClient::Connect()
{
    if (m_socket.state() != QAbstractSocket::UnconnectedState) {
        m_closedByUs = true;
        m_socket.abort();
    }
    m_closedByUs = false;
    m_socket.connectToHost(Host, quint16(Port));
    QString error;
    if (!func_WaitConnected(m_socket, ConnectTimeout > 0 ? ConnectTimeout : -1, &error)) {
        m_socket.abort();
        throw TcpClientError(error);
    }
}

bool TcpClient::Connected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void TcpClient::Disconnect()
{
    m_closedByUs = true;
    m_socket.disconnectFromHost();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
}

QString TcpClient::DisconnectReason() const
{
    if (m_closedByUs)
        return QStringLiteral("closed by this program");
    return m_socket.errorString();
}

void TcpClient::Write(const QByteArray &bytes)
{
    if (!Connected())
        throw TcpClientError(QStringLiteral("Not Connected"));
    if (m_socket.write(bytes) != bytes.size())
        throw TcpClientError(m_socket.errorString());
    while (m_socket.bytesToWrite() > 0) {
        const int ms = ReadTimeout > 0 ? ReadTimeout : 30000;
        // No events run in these waits: the window tells how long it is held.
        const window_pulse::BlockingWait declared(ms);
        if (!m_socket.waitForBytesWritten(ms))
            throw TcpClientError(m_socket.errorString());
    }
}

void TcpClient::ReadExact(qint64 n, QByteArray &out, QDeadlineTimer deadline,
                          const std::function<void(qint64 bytes)> &onBytes)
{
    // Grows with what arrives: a garbled length field must not reserve
    // gigabytes before the read times out. What arrives is read straight
    // into place, into the room an earlier read left.
    out.resize(0);
    if (out.capacity() < qMin<qint64>(n, 1 << 20))
        out.reserve(qMin<qint64>(n, 1 << 20));
    while (out.size() < n) {
        if (const qint64 available = m_socket.bytesAvailable(); available > 0) {
            const qsizetype at = out.size();
            const qint64 want = qMin(n - at, available);
            if (at + want > out.capacity())
                out.reserve(qMin<qint64>(n, qMax<qint64>(at + want, 2 * out.capacity())));
            out.resize(at + want);
            const qint64 got = m_socket.read(out.data() + at, want);
            if (got <= 0)
                throw TcpClientError(m_socket.errorString());
            out.resize(at + got);
            if (onBytes)
                onBytes(got);
            continue;
        }
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            throw TcpClientError(QStringLiteral("Connection Closed Gracefully."));
        QDeadlineTimer wait = ReadTimeout > 0 ? QDeadlineTimer(ReadTimeout) : QDeadlineTimer(QDeadlineTimer::Forever);
        if (deadline < wait)
            wait = deadline;
        if (wait.hasExpired())
            throw TcpClientError(QStringLiteral("Read timed out."));
        const int ms = wait.isForever() ? -1 : int(qMax<qint64>(1, wait.remainingTime()));
        const window_pulse::BlockingWait declared(ms);
        if (!m_socket.waitForReadyRead(ms) && m_socket.bytesAvailable() == 0) {
            if (m_socket.error() == QAbstractSocket::SocketTimeoutError
                && m_socket.state() == QAbstractSocket::ConnectedState)
                throw TcpClientError(QStringLiteral("Read timed out."));
            throw TcpClientError(m_socket.errorString());
        }
    }
}

// ---- envelope ------------------------------------------------------------------------

QByteArray func_BuildEnvelope(const QString &ReqNum, const QString &CallType, const QString &Val,
                              const QString &PageCount, const QString &ItemCnt, const QString &ColCnt)
{
    QStringList m;
    m << jsonMember(QStringLiteral("LANGUAGE"), gsLanguage)
      << jsonMember(QStringLiteral("VAL"), func_JsonEscape(Val))
      << jsonMember(QStringLiteral("CALLTYPE"), CallType)
      << jsonMember(QStringLiteral("REQNUM"), ReqNum)
      << jsonMember(QStringLiteral("DEVICE"), gsDeviceCode)
      << jsonMember(QStringLiteral("PAGECOUNT"), PageCount)
      << jsonMember(QStringLiteral("INFO"), gUserInfo.ID + gsSep + gUserInfo.MC.str() + gsSep + gsVersionText + gsSep);
    if (!ItemCnt.isEmpty())
        m << jsonMember(QStringLiteral("ITEM_CNT"), ItemCnt);
    if (!ColCnt.isEmpty())
        m << jsonMember(QStringLiteral("COL_CNT"), ColCnt);
    return (QLatin1Char('{') + m.join(QLatin1Char(',')) + QLatin1Char('}')).toUtf8();
}

QByteArray func_RequestFrame(const QByteArray &Envelope)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(Envelope.size()), out.data());
    return out + Envelope;
}

QByteArray func_UnescapeReplyJson(const QByteArray &Json)
{
    // The escapes are plain ASCII, and no byte of a multi-byte UTF-8
    // character is: the bytes need no decoding to be scanned.
    if (!Json.contains('&'))
        return Json;
    static constexpr QByteArrayView quot("&quot;");
    static constexpr QByteArrayView backslash("&#92;");
    QByteArray out;
    out.reserve(Json.size());
    bool inString = false;
    for (qsizetype i = 0; i < Json.size(); ++i) {
        const char c = Json.at(i);
        if (!inString) {
            inString = c == '"';
            out += c;
        } else if (c == '\\') {
            out += c;
            if (i + 1 < Json.size())
                out += Json.at(++i);
        } else if (c == '"') {
            inString = false;
            out += c;
        } else if (c == '&' && QByteArrayView(Json).sliced(i).startsWith(quot)) {
            out += "\\\"";
            i += quot.size() - 1;
        } else if (c == '&' && QByteArrayView(Json).sliced(i).startsWith(backslash)) {
            out += "\\\\";
            i += backslash.size() - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// ---- senders ---------------------------------------------------------------------------

qint64 func_ReplyDeadlineMs(int ReadTimeout, const QString &PageCount)
{
    // A reply never says how many frames are still to come (the header
    // digits carry no count), so the PAGECOUNT the request sent is the only
    // count known before the first frame: the read timeout for each of those
    // pages. Unreadable, it counts as one page.
    if (ReadTimeout <= 0)
        return kMaxReplyMs;
    return qMin(qint64(ReadTimeout) * qMax(1, PageCount.toInt()), kMaxReplyMs);
}

QString func_LogVal(const QString &ReqNum, const QString &Val)
{
    return valIsSecret(ReqNum) ? kHiddenInLog : Val;
}

namespace {

// The single sender's exchange (page count 100); false when it failed. Its
// reply is the first frame `keep` gets.
bool sendRecvOne(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                 const QString &ItemCnt, const QString &ColCnt, int ReadTimeout, const FrameSink &keep)
{
    const QString pageCount = QStringLiteral("100");
    const auto envelopeWith = [&](const QString &v) {
        return func_BuildEnvelope(ReqNum, CallType, v, pageCount, ItemCnt, ColCnt);
    };
    return exchange(Client, ReqNum, Val, envelopeWith, pageCount, ReadTimeout, false, keep) != Outcome::Failed;
}

// The paged sender's exchange; false when it failed.
bool sendRecvPaged(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                   const QString &PageCount, int ReadTimeout, const FrameSink &keep)
{
    const auto envelopeWith = [&](const QString &v) { return func_BuildEnvelope(ReqNum, CallType, v, PageCount); };
    return exchange(Client, ReqNum, Val, envelopeWith, PageCount, ReadTimeout, true, keep) != Outcome::Failed;
}

} // namespace

void func_SendRecv(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                   const QString &ItemCnt, const QString &ColCnt, int ReadTimeout, TServerReply &Reply,
                   QByteArray *Json)
{
    // A caller that reuses its reply must never read the previous answer.
    Reply = TServerReply();
    if (Json)
        Json->clear();
    TServerReply first;
    QByteArray firstJson;
    bool got = false;
    if (sendRecvOne(Client, ReqNum, CallType, Val, ItemCnt, ColCnt, ReadTimeout,
                    [&](const QByteArray &json, TServerReply &r) {
                        if (std::exchange(got, true))
                            return;
                        first = std::move(r);
                        if (Json)
                            firstJson = json;
                    })) {
        Reply = std::move(first);
        if (Json)
            *Json = std::move(firstJson);
    }
}

TReplyPages func_SendRecvReplies(TcpClient *Client, const QString &ReqNum, const QString &CallType,
                                 const QString &Val, const QString &PageCount, int ReadTimeout)
{
    TReplyPages pages;
    if (!sendRecvPaged(Client, ReqNum, CallType, Val, PageCount, ReadTimeout,
                       [&](const QByteArray &, TServerReply &r) { pages << std::move(r); }))
        pages.clear();
    return pages;
}

void proc_CreateTcpClient(TcpClient *&Client)
{
    gsReqLogDir = RunConfig::programDir() + QStringLiteral("1T/");
    gbReqLog = QDir(gsReqLogDir).exists();
    Client = new TcpClient;
}

void proc_FreeTcpClient(TcpClient *&Client)
{
    if (!Client)
        return;
    if (Client->Connected())
        Client->Disconnect();
    TcpClient *c = Client;
    Client = nullptr;
    delete c;
}

// ---- discovery --------------------------------------------------------------------------

QStringList func_DiscoveryUrls()
{
    struct Endpoint
    {
        QString host;
        int port;
        QString path;
    };
    // Production endpoints. The operator supplies the real addresses; the two
    // fixed ones stand in the documentation range until then.
    QList<Endpoint> endpoints = {
        {QStringLiteral("connect.qorvort.co.kr"), 8085, QStringLiteral("/connectInfo.jsp?p=%s,%s,%s")},
        {QStringLiteral("203.0.113.21"), 8091, QStringLiteral("/connectInfo.asp?p=%s,%s,%s")},
        {QStringLiteral("203.0.113.22"), 8091, QStringLiteral("/connectInfo.asp?p=%s,%s,%s")},
    };
    const QStringList hosts = RunConfig::discoveryHosts();
    if (!hosts.isEmpty()) {
        // Configured hosts replace the production ones; endpoints not named
        // are not asked, so a test or sample setup never reaches production.
        while (endpoints.size() > hosts.size())
            endpoints.removeLast();
        for (int i = 0; i < endpoints.size(); ++i) {
            const QString &h = hosts.at(i);
            const int colon = int(h.lastIndexOf(QLatin1Char(':')));
            bool ok = false;
            const int port = colon > 0 ? h.mid(colon + 1).toInt(&ok) : 0;
            endpoints[i].host = ok ? h.left(colon) : h;
            if (ok)
                endpoints[i].port = port;
        }
    }
    QStringList urls;
    for (const Endpoint &e : endpoints)
        urls << QStringLiteral("http://") + e.host + QLatin1Char(':') + QString::number(e.port) + e.path;
    return urls;
}

QString func_ConnectModeLetters()
{
    if (gUserInfo.GUBUN != "R")
        return QStringLiteral("TT");
    return gsProgramCode == gEditionTables[0][0] ? QStringLiteral("TS") : QStringLiteral("S");
}

namespace {

// The header block of an HTTP response: content length (-1 when not given)
// and whether the body is chunked. False while the header is incomplete.
bool httpHead(const QByteArray &response, int &headEnd, qint64 &length, bool &chunked)
{
    headEnd = int(response.indexOf("\r\n\r\n"));
    if (headEnd < 0)
        return false;
    length = -1;
    chunked = false;
    const QList<QByteArray> lines = response.left(headEnd).split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = int(line.indexOf(':'));
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }
    return true;
}

// Far above any "host,port" answer with its header block.
constexpr qsizetype kDiscoveryAnswerMaxBytes = 64 * 1024;

bool httpResponseComplete(const QByteArray &response)
{
    int headEnd = 0;
    qint64 length = -1;
    bool chunked = false;
    if (!httpHead(response, headEnd, length, chunked))
        return false;
    if (chunked)
        return response.endsWith("\r\n0\r\n\r\n"); // the last, empty chunk
    return length >= 0 && response.size() - (headEnd + 4) >= length;
}

} // namespace

bool func_HttpGetBlocking(const QString &url, int connectTimeoutMs, QString &body)
{
    body.clear();
    const QUrl u(url);
    QTcpSocket s;
    s.connectToHost(u.host(), quint16(u.port(80)));
    if (!func_WaitConnected(s, connectTimeoutMs))
        return false;
    QByteArray target = u.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (u.hasQuery())
        target += '?' + u.query(QUrl::FullyEncoded).toUtf8();
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + u.host().toUtf8() + ':'
                               + QByteArray::number(u.port(80)) + "\r\nConnection: close\r\n\r\n";
    s.write(request);
    const QDeadlineTimer written(connectTimeoutMs);
    while (s.bytesToWrite() > 0) {
        if (written.hasExpired() || s.state() != QAbstractSocket::ConnectedState)
            return false;
        proc_WaitSocketNews(s, written);
    }
    // Read to the end: the request asked the server to close after its answer.
    // A server that keeps the connection open anyway has answered in full once
    // its announced length (or the last chunk) is in. The answer is a host and
    // a port: one that keeps trickling in, or grows past any such answer,
    // must not hold the program (which waits on this) for ever.
    const QDeadlineTimer deadline(connectTimeoutMs);
    QByteArray response;
    for (;;) {
        response += s.readAll();
        if (response.size() > kDiscoveryAnswerMaxBytes)
            return false;
        if (s.state() != QAbstractSocket::ConnectedState || httpResponseComplete(response))
            break;
        if (deadline.hasExpired())
            return false; // no answer in time
        proc_WaitSocketNews(s, deadline);
    }
    response += s.readAll();
    int headEnd = 0;
    qint64 length = -1;
    bool chunked = false;
    if (!httpHead(response, headEnd, length, chunked))
        return false;
    const QList<QByteArray> status = response.left(response.indexOf('\n')).trimmed().split(' ');
    const int code = status.value(1).toInt();
    if (code < 200 || code > 299)
        return false;
    QByteArray content = response.mid(headEnd + 4);
    if (chunked) {
        QByteArray plain;
        qsizetype at = 0;
        for (;;) {
            const qsizetype eol = content.indexOf("\r\n", at);
            if (eol < 0)
                break;
            bool ok = false;
            const qint64 size = content.mid(at, eol - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size <= 0)
                break;
            // A chunk that did not arrive whole ends the body: half a port
            // number is a wrong one (and a huge size would overflow below).
            if (size > content.size() - (eol + 2))
                break;
            plain += content.mid(eol + 2, size);
            at = eol + 2 + size + 2;
        }
        content = plain;
    } else if (length >= 0) {
        content.truncate(length);
    }
    body = QString::fromUtf8(content);
    return true;
}

namespace {

// The port of a discovery answer. Not a number: the default port. A number
// outside 1..65535 would wrap to some other port when connecting, so it fails
// the answer (and the next endpoint is asked).
bool takeDiscoveredPort(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(text).hasMatch()) {
        proc_WriteLog(QStringLiteral("Discovery Port Not A Number : ") + text);
        giSvrPort = kDefaultServicePort;
        return true;
    }
    bool ok = false;
    const qlonglong port = text.toLongLong(&ok); // not ok: beyond 64 bits
    if (!ok || port < 1 || port > 65535) {
        proc_WriteLog(QStringLiteral("Discovery Port Out Of Range : ") + text);
        return false;
    }
    giSvrPort = int(port);
    return true;
}

} // namespace

void proc_GetConnectInfo(const QString &UrlFormat, int Index)
{
    const QString url = fillPercentS(UrlFormat, {gsDeviceCode, func_ConnectModeLetters(),
                                                 QString(gsVersionText).remove(QLatin1Char('.'))});
    bool answered = false;
    QString body;
    bool got = false;
    try {
        got = gDiscoveryGet && gDiscoveryGet(url, kDiscoveryConnectTimeoutMs, body);
    } catch (const std::exception &) {
        // Any failure of the request means: ask the next endpoint.
        got = false;
    }
    if (got) {
        body = func_TrimControls(body);
        proc_WriteLog(QStringLiteral("HTTPLog:") + body);
        if (!body.isEmpty()) {
            const QStringList parts = func_Split(QStringLiteral(","), body);
            gsSvrHost = parts.value(0).trimmed();
            if (parts.size() >= 2)
                answered = takeDiscoveredPort(parts.at(1).trimmed());
        }
    }
    if (answered)
        return;
    const QStringList urls = func_DiscoveryUrls();
    if (Index < 2 && Index + 1 < urls.size())
        proc_GetConnectInfo(urls.at(Index + 1), Index + 1);
}

// ---- connection --------------------------------------------------------------------------

namespace {

// Connections with a connect or reconnect under way. The wait for a
// connection runs timers; one that sends on the same connection finds it down
// and must not start a second reconnect inside the first, which would drop the
// connection being made and begin again from the start.
QSet<const TcpClient *> g_connecting;

class ConnectingScope
{
public:
    explicit ConnectingScope(const TcpClient *client) : m_client(client) { g_connecting.insert(client); }
    ~ConnectingScope() { g_connecting.remove(m_client); }
    ConnectingScope(const ConnectingScope &) = delete;
    ConnectingScope &operator=(const ConnectingScope &) = delete;

private:
    const TcpClient *m_client;
};

bool connectNow(TcpClient *Client, const QString &Host, int Port, int Timeout)
{
    Client->Host = Host;
    Client->Port = Port;
    Client->ConnectTimeout = Timeout;
    if (!Client->Connected()) {
        try {
            proc_WriteLog(QStringLiteral("Try Connect : ") + Host);
            Client->Connect();
            for (int i = 0; i < 501; ++i) {
                sleepAndProcessEvents();
                if (Client->Connected()) {
                    proc_WriteLog(QStringLiteral("Connect Success"));
                    setConnectedFlag(Client, true);
                    break;
                }
            }
        } catch (const std::exception &) {
            // The caller sees the False result; the attempt is in the log already.
        }
    }
    return Client->Connected();
}

} // namespace

bool func_Connect(TcpClient *Client, const QString &Host, int Port, int Timeout)
{
    if (!Client)
        return false;
    if (g_connecting.contains(Client))
        return Client->Connected();
    const ConnectingScope connecting(Client);
    return connectNow(Client, Host, Port, Timeout);
}

void proc_Reconnect(TcpClient *Client, const QString &LogText)
{
    if (!Client)
        return;
    if (g_connecting.contains(Client)) {
        proc_WriteLog(QStringLiteral("Reconnect Already Running : ") + LogText);
        return;
    }
    const ConnectingScope connecting(Client);
    bool stillConnected = true;
    try {
        Client->Disconnect();
        for (int i = 0; i < 501; ++i) {
            sleepAndProcessEvents();
            if (!Client->Connected()) {
                stillConnected = false;
                proc_WriteLog(QStringLiteral("Socket DisConnect Succ : ") + LogText);
                break;
            }
        }
    } catch (const std::exception &) {
        // Callers are senders inside their own failure handling: nothing may
        // escape, or the channel would stay taken.
    }
    proc_WriteLog(QStringLiteral("Socket Error : ") + LogText);
    setConnectedFlag(Client, stillConnected);
    try {
        const QStringList urls = func_DiscoveryUrls();
        if (!urls.isEmpty())
            proc_GetConnectInfo(urls.first(), 0);
        connectNow(Client, gsSvrHost, giSvrPort, 10000);
    } catch (const std::exception &e) {
        // Same reason as above: the sender that called us must free its channel.
        proc_WriteLog(QStringLiteral("Reconnect Error : ") + QString::fromStdString(e.what()));
    }
}

void proc_KeepAlive()
{
    try {
        TServerReply reply;
        func_SendRecv(gTcpClient, QStringLiteral("999"), QStringLiteral("DUM"), gsSep, QString(), QString(), 30000,
                      reply);
    } catch (const std::exception &e) {
        proc_WriteLog(QStringLiteral("999 Error ") + QString::fromStdString(e.what()));
    }
}

void proc_CountIdleSecond()
{
    ++giIdleSeconds;
    if (giIdleSeconds > kKeepAliveIdleSeconds) {
        proc_WriteLog(QStringLiteral("Dummy Send"));
        proc_KeepAlive();
    }
}

void func_SendOnce(const QString &ReqNum, const QString &CallType, const QString &Val, TServerReply &Reply)
{
    Reply = TServerReply();
    TcpClient *client = new TcpClient;
    if (func_Connect(client, gsSvrHost, giSvrPort, 10000))
        func_SendRecv(client, ReqNum, CallType, Val, QString(), QString(), 30000, Reply);
    proc_FreeTcpClient(client);
}

void proc_ResetChannelState()
{
    delete gTcpClient;
    gTcpClient = nullptr;
    gbConnected = false;
    gbChannelFree = true;
    giIdleSeconds = 0;
    gbReqLog = false;
    gsReqLogDir.clear();
    gdtReqStart = QDateTime();
    gdtReqEnd = QDateTime();
    gsDeviceCode.clear();
    gsVersionText.clear();
    gsSvrHost.clear();
    giSvrPort = 0;
    giMaxReplyBytes = kMaxReplyBytes;
    gCloseMainWindow = closeAllTopLevelWindows;
    gDiscoveryGet = func_HttpGetBlocking;
}
