#pragma once
// Helpers that two or more files of the request channel (uTcpClient*.cpp)
// share.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>
#include <deque>
#include <functional>

#include "foundation/uTcpClient.h"

namespace tcpclient_parts {

// gbConnected takes what the socket of Client says, when Client is the
// shared connection: only its state is the program's connection state, and a
// private one-shot connection must not change it.
void takeConnectedState(TcpClient *Client);
// Forgets the keep-alives that went unanswered (a channel set up anew).
void forgetKeepAliveFailures();

// While it lives, a request or a connect runs (func_ChannelWorkRunning); the
// last one's end lets the work that waits for it run (proc_AfterChannelWork).
// Counted on the window's thread only.
class ChannelWork
{
public:
    ChannelWork();
    ~ChannelWork();
    ChannelWork(const ChannelWork &) = delete;
    ChannelWork &operator=(const ChannelWork &) = delete;

private:
    const bool m_counted;
};

// Requests whose reply no log writes (the list and why: uTcpClient_Send.cpp).
bool replyIsSecret(const QString &ReqNum);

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
    bool keepsPace(qint64 bytes);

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
               qint64 replyMs, ReplyPace *pace, Frame &f);

// The frame's parse, checked (checkReply in uTcpClient_Replies.cpp).
TServerReply checkedReply(const QString &ReqNum, const QByteArray &raw, const QByteArray &json);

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
    void add(QByteArray json, bool last);
    // Checks and hands on the frames in their order: all of them, or all but
    // the newest (it parses while the next frame is read).
    void settle(bool all);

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

} // namespace tcpclient_parts
