// Sending a request: the envelope and its frame, what the logs hide (secret
// VALs and replies), the request logs, the server's closing notice, the
// exchange both senders share, and the single and paged senders.
#include "foundation/uTcpClient.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QThread>
#include <QtEndian>
#include <optional>
#include <utility>

#include "foundation/Clock.h"
#include "foundation/ServersEnd.h"
#include "foundation/WindowPulse.h"
#include "foundation/uLanSet.h"
#include "foundation/uTcpClient_Parts.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"

using namespace tcpclient_parts;

namespace {

const QString kLoginReqNum = QStringLiteral("LN02_01_V01");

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

} // namespace

namespace tcpclient_parts {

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

} // namespace tcpclient_parts

namespace {

void showClosingNotice(const QByteArray &frameJson)
{
    // The server's notice comes whatever the user is typing; the program ends
    // once the user has read it.
    proc_EndOnServersWord(func_ParseReply(frameJson).json.value(QStringLiteral("OUT_MSG")).toString());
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

// Failed: the request never went out whole; Lost: it did, and its reply failed.
enum class Outcome { NotSent, Completed, Failed, Lost, Closing };

// ---- the program's own requests ----------------------------------------------------------

int g_ownDepth = 0;
// The slowest first byte an own request or an owed reply brought lately, in ms.
qint64 g_slowReplyMs = 0;

int g_unanswered = 0;

// While it lives, the window says the user's request waits for the server.
class ReplyWaitShown
{
public:
    ReplyWaitShown()
    {
        if (gReplyWaitShown)
            gReplyWaitShown(true);
    }
    ~ReplyWaitShown()
    {
        if (gReplyWaitShown)
            gReplyWaitShown(false);
    }
    ReplyWaitShown(const ReplyWaitShown &) = delete;
    ReplyWaitShown &operator=(const ReplyWaitShown &) = delete;
};

// Waits for the first byte of the reply at most Ms, the window held as by
// any read (no events run); false when none came. A connection that ends
// meanwhile is the read's to report.
bool firstByteIn(TcpClient *Client, int Ms, qint64 &tookMs)
{
    QTcpSocket *socket = Client->socket();
    QElapsedTimer since;
    since.start();
    const QDeadlineTimer deadline(Ms);
    while (socket->bytesAvailable() == 0 && socket->state() == QAbstractSocket::ConnectedState) {
        if (deadline.hasExpired())
            return false;
        const int left = int(qMax<qint64>(1, deadline.remainingTime()));
        const window_pulse::BlockingWait declared(left);
        socket->waitForReadyRead(left);
    }
    tookMs = since.elapsed();
    return true;
}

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
    // From the first reconnect to the last: what a timer would send meanwhile waits.
    const ChannelWork running;
    if (giReadTimeoutCapMs > 0)
        ReadTimeout = ReadTimeout > 0 ? qMin(ReadTimeout, giReadTimeoutCapMs) : giReadTimeoutCapMs;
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
        if (!isUp(Client)) {
            ++g_unanswered;
            return Outcome::NotSent;
        }
    }
    // A late reply still on its way would be read as this one's: the
    // connection is made anew first.
    if (Client->OwesReply()) {
        proc_WriteLog(ReqNum + QStringLiteral(" Reply Owed To ") + Client->OwedReqNum() + QStringLiteral(": Reconnect"));
        proc_Reconnect(Client, ReqNum + QStringLiteral(" REPLY OWED"));
        if (!isUp(Client)) {
            ++g_unanswered;
            return Outcome::NotSent;
        }
    }
    const bool own = OwnRequests::active() && Client == gTcpClient;
    if (own) {
        const int ownMs = func_OwnReplyWaitMs();
        ReadTimeout = ReadTimeout > 0 ? qMin(ReadTimeout, ownMs) : ownMs;
    }

    // Another request still holds the channel only when events ran during an
    // exchange; it cannot finish while we wait here, so give up after 5 s
    // (Clock time; 500 pauses at the most, should the clock be set back).
    const QDateTime giveUpAt = Clock::now().addSecs(5);
    if (!gbChannelFree) {
        // No events run in this wait either: the window tells how long it is held.
        const window_pulse::BlockingWait declared(500 * 10);
        for (int i = 0; i < 500 && !gbChannelFree && Clock::now() < giveUpAt; ++i)
            QThread::msleep(10);
    }
    gbChannelFree = false;
    gdtReqStart = Clock::now();

    Outcome outcome = Outcome::Completed;
    QList<QByteArray> logFrames;
    bool written = false;
    bool owed = false;
    try {
        Client->Write(func_RequestFrame(envelope));
        written = true;
        Client->ReadTimeout = ReadTimeout;
        qint64 firstByteMs = 0;
        const qint64 replyMs = func_ReplyDeadlineMs(ReadTimeout, PageCount);
        // The user's reply is held to its deadline from the request on,
        // whatever the window shows meanwhile; an own request's from its
        // first byte (its short wait is for that byte alone).
        QDeadlineTimer replyDeadline(replyMs);
        std::optional<ReplyWaitShown> waitShown;
        if (own) {
            if (!firstByteIn(Client, ReadTimeout, firstByteMs)) {
                owed = true;
                throw TcpClientError(QStringLiteral("No reply in %1 ms").arg(ReadTimeout));
            }
            proc_NoteReplyTime(firstByteMs);
            replyDeadline = QDeadlineTimer(replyMs);
        } else if (gReplyWaitShown && (ReadTimeout <= 0 || ReadTimeout > kReplyWaitShownMs)
                   && replyMs > kReplyWaitShownMs && !firstByteIn(Client, kReplyWaitShownMs, firstByteMs)) {
            waitShown.emplace();
            // The wait shown is part of the read timeout, not added to it.
            if (ReadTimeout > 0 && !firstByteIn(Client, ReadTimeout - kReplyWaitShownMs, firstByteMs))
                throw TcpClientError(QStringLiteral("Read timed out."));
        }
        qint64 replyBytes = 0;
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
                takeConnectedState(Client);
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
        outcome = written ? Outcome::Lost : Outcome::Failed;
        const QString message = QString::fromStdString(e.what());
        proc_WriteLog(ReqNum + QStringLiteral(" Send Except ") + kind + QLatin1Char(' ') + logEnvelope);
        if (owed) {
            // Nothing of the reply came: the connection stays, and whatever
            // comes of it later is read and dropped (or the next request
            // reconnects first).
            proc_WriteLog(ReqNum + QStringLiteral(" NO REPLY IN %1ms: OWED").arg(ReadTimeout));
            Client->OweReply(ReqNum, ReadTimeout);
        } else {
            // The reconnect drops the connection first: nothing left of this
            // reply reaches the next request.
            proc_Reconnect(Client, pages ? ReqNum + QLatin1Char(' ') + message : message);
        }
        gbChannelFree = true;
    }

    if (outcome != Outcome::Completed && outcome != Outcome::Closing)
        ++g_unanswered;
    gdtReqEnd = Clock::now();
    WriteTimeGapOver(logEnvelope, 1, gdtReqStart, gdtReqEnd);
    return outcome;
}

} // namespace

// ---- the program's own requests ----------------------------------------------------------

int giOwnReplyWaitMs = kOwnReplyWaitMs;
std::function<void(bool Waiting)> gReplyWaitShown;

int func_UnansweredRequests()
{
    return g_unanswered;
}
std::function<void(const QString &ReqNum, qint64 Ms)> gOwedReplyCame;

OwnRequests::OwnRequests()
{
    ++g_ownDepth;
}

OwnRequests::~OwnRequests()
{
    --g_ownDepth;
}

bool OwnRequests::active()
{
    return g_ownDepth > 0;
}

int func_OwnReplyWaitMs()
{
    const qint64 learned = g_slowReplyMs > 0 ? g_slowReplyMs * 3 / 2 + 1000 : 0;
    const qint64 shortest = giOwnReplyWaitMs;
    const qint64 longest = qMax(giOwnReplyWaitMs, kOwnReplyWaitMaxMs);
    return int(qBound(shortest, learned, longest));
}

int func_FailedLoadWaitTicks(int failedInRow)
{
    return failedInRow < 2 ? 1 : qMin(1 << qMin(failedInRow - 1, 8), kOwnLoadMaxWaitTicks);
}

void proc_NoteReplyTime(qint64 Ms)
{
    g_slowReplyMs = qMax(Ms, g_slowReplyMs / 2);
}

void proc_ForgetReplyTimes()
{
    g_slowReplyMs = 0;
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
      // The login ID is typed by the user: its fields are joined and escaped as VAL's are.
      << jsonMember(QStringLiteral("INFO"),
                    func_JsonEscape(func_JoinVal({gUserInfo.ID, gUserInfo.MC.str(), gsVersionText})));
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

// ---- senders ---------------------------------------------------------------------------

QString func_LogVal(const QString &ReqNum, const QString &Val)
{
    return valIsSecret(ReqNum) ? kHiddenInLog : Val;
}

namespace {

bool failed(Outcome outcome)
{
    return outcome == Outcome::Failed || outcome == Outcome::Lost;
}

// The single sender's exchange (page count 100). Its reply is the first
// frame `keep` gets.
Outcome sendRecvOne(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                    const QString &ItemCnt, const QString &ColCnt, int ReadTimeout, const FrameSink &keep)
{
    const QString pageCount = QStringLiteral("100");
    const auto envelopeWith = [&](const QString &v) {
        return func_BuildEnvelope(ReqNum, CallType, v, pageCount, ItemCnt, ColCnt);
    };
    return exchange(Client, ReqNum, Val, envelopeWith, pageCount, ReadTimeout, false, keep);
}

// The paged sender's exchange; false when it failed.
bool sendRecvPaged(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                   const QString &PageCount, int ReadTimeout, const FrameSink &keep)
{
    const auto envelopeWith = [&](const QString &v) { return func_BuildEnvelope(ReqNum, CallType, v, PageCount); };
    return !failed(exchange(Client, ReqNum, Val, envelopeWith, PageCount, ReadTimeout, true, keep));
}

} // namespace

void func_SendRecv(TcpClient *Client, const QString &ReqNum, const QString &CallType, const QString &Val,
                   const QString &ItemCnt, const QString &ColCnt, int ReadTimeout, TServerReply &Reply,
                   QByteArray *Json, TSendOutcome *SendOutcome)
{
    // A caller that reuses its reply must never read the previous answer.
    Reply = TServerReply();
    if (Json)
        Json->clear();
    TServerReply first;
    QByteArray firstJson;
    bool got = false;
    const Outcome outcome = sendRecvOne(Client, ReqNum, CallType, Val, ItemCnt, ColCnt, ReadTimeout,
                                        [&](const QByteArray &json, TServerReply &r) {
                                            if (std::exchange(got, true))
                                                return;
                                            first = std::move(r);
                                            if (Json)
                                                firstJson = json;
                                        });
    if (!failed(outcome)) {
        Reply = std::move(first);
        if (Json)
            *Json = std::move(firstJson);
    }
    if (SendOutcome) {
        if (Reply.valid)
            *SendOutcome = TSendOutcome::Answered;
        else if (outcome == Outcome::NotSent || outcome == Outcome::Failed)
            *SendOutcome = TSendOutcome::NotSent;
        else
            *SendOutcome = TSendOutcome::Lost;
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
