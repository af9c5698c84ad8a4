// Framing and reading the replies: the connection's exact read, a paged
// reply's pace and every reply's deadline, one frame's read with its caps, the
// check that a frame is a reply object, a paged reply's frames parsed on
// workers while the next ones are read, and the reply JSON's escapes restored.
#include "foundation/uTcpClient.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QtEndian>
#include <utility>

#include "foundation/WindowPulse.h"
#include "foundation/uTcpClient_Parts.h"
#include "foundation/ufunc.h"

using namespace tcpclient_parts;

namespace {

// How much of a frame that is no reply object its log line shows.
constexpr int kBadReplyLogChars = 200;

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

} // namespace

namespace tcpclient_parts {

bool ReplyPace::keepsPace(qint64 bytes)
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

TServerReply checkedReply(const QString &ReqNum, const QByteArray &raw, const QByteArray &json)
{
    TServerReply reply = func_ParseReply(json);
    checkReply(ReqNum, raw, reply);
    return reply;
}

void FramesParsedAside::add(QByteArray json, bool last)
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

void FramesParsedAside::settle(bool all)
{
    while (m_parsing.size() > (all ? 0u : 1u)) {
        Parsing p = std::move(m_parsing.front());
        m_parsing.pop_front();
        TServerReply reply = p.parse.result();
        checkReply(m_reqNum, p.json, reply);
        m_keep(p.json, reply);
    }
}

} // namespace tcpclient_parts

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
