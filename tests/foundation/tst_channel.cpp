#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "foundation/Clock.h"
#include "foundation/CodePage.h"
#include "foundation/LogWriter.h"
#include "foundation/WindowPulse.h"

#include "foundation/uTcpClient.h"
#include "foundation/ufunc.h"
#include "foundation/ugnl.h"
#include "support/ChannelTestKit.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

using namespace channel_testing;

Q_DECLARE_METATYPE(FakeReply)

namespace {

FakeFrame fr(char type, const char *json)
{
    return FakeServiceServer::frame(type, QString::fromUtf8(json));
}

FakeReply reply(const QList<FakeFrame> &frames, FakeReply::Fault fault = FakeReply::Fault::None, int at = 0)
{
    FakeReply r;
    r.frames = frames;
    r.fault = fault;
    r.faultFrame = at;
    r.stallMs = -1;
    return r;
}

// The reply cap of the tests that reach it (giMaxReplyBytes): frames without
// end get there in a moment, where the program's own cap takes seconds of
// reading.
constexpr qint64 kTestReplyCap = 16 * 1024 * 1024;

// The frame again and again, past the tests' reply cap and a few frames
// more: then the server closes, so that a client that lost its cap fails
// quickly.
FakeReply endlessPast(const FakeFrame &frame)
{
    FakeReply r = reply({frame}, FakeReply::Fault::Endless, 0);
    r.closeAfterBytes = kTestReplyCap + 4 * FakeServiceServer::frameBytes(frame).size();
    return r;
}

enum Outcome { Completed, Failed, Closing };

// What a caller held before a request: a request that fails must not leave it.
TServerReply staleReply()
{
    return func_ParseReply(QByteArray("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"stale\"}"));
}

qint64 residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

// The highest resident size while it lives, above the one at its start
// (sampled every 5 ms from a thread of its own: the test thread is blocked in
// the request).
class ResidentGrowth
{
public:
    ResidentGrowth()
        : m_base(residentKiB()), m_peak(m_base), m_sampler([this] {
              while (!m_stop) {
                  m_peak = std::max<qint64>(m_peak, residentKiB());
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~ResidentGrowth() { stop(); }
    qint64 stopMiB()
    {
        stop();
        return (m_peak - m_base) / 1024;
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_sampler.joinable())
            m_sampler.join();
    }
    const qint64 m_base;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

// A reply object of exactly `bytes` bytes of JSON.
QByteArray paddedReply(int bytes)
{
    const QByteArray head = "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"";
    return head + QByteArray(bytes - head.size() - 2, 'x') + "\"}";
}

// A paged reply of `frames` frames of `bytes` bytes of JSON each.
QList<FakeFrame> pagesOf(int frames, int bytes)
{
    QStringList jsons;
    for (int i = 0; i < frames; ++i)
        jsons << QString::fromUtf8(paddedReply(bytes));
    return FakeServiceServer::pages(jsons);
}

// The floor's window of the tests that reach it (giReplyFloorWindowMs):
// long enough that a steady trickle on a loaded machine stays above the floor.
constexpr qint64 kTestFloorWindowMs = 500;

} // namespace

// The request channel against a fake service server on loopback.
class TestChannel : public QObject
{
    Q_OBJECT
    ServiceSetup *m_setup = nullptr;
    int m_closes = 0;

private slots:
    void init()
    {
        m_setup = new ServiceSetup;
        m_closes = 0;
        gCloseMainWindow = [this] { ++m_closes; };
        gDiscoveryGet = func_HttpGetBlocking;
        QVERIFY(m_setup->connectShared());
        QVERIFY(gbConnected);
        testing_support::messages().clear();
        clearDailyLog();
    }
    void cleanup()
    {
        delete m_setup;
        m_setup = nullptr;
        gbChannelFree = true;
        Clock::reset();
    }

    // The keep-alive of user "abc" on machine "M1" is exactly these bytes.
    void keepAliveGoldenBytes()
    {
        proc_KeepAlive();
        const QList<QByteArray> raw = m_setup->server.rawRequests();
        QCOMPARE(raw.size(), 1);
        const QByteArray envelope = QStringLiteral(
                                        "{\"LANGUAGE\":\"0001\",\"VAL\":\"│\",\"CALLTYPE\":\"DUM\",\"REQNUM\":\"999\","
                                        "\"DEVICE\":\"CA6\",\"PAGECOUNT\":\"100\",\"INFO\":\"abc│M1│1.1.67│\"}")
                                        .toUtf8();
        QCOMPARE(envelope.size(), 126);
        QCOMPARE(raw.first(), QByteArray::fromHex("7E000000") + envelope);
    }

    void envelopeMembers_data()
    {
        QTest::addColumn<QString>("val");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("itemCnt");
        QTest::addColumn<QString>("colCnt");
        QTest::addColumn<QString>("expected");
        const QString head = QStringLiteral("{\"LANGUAGE\":\"0001\",\"VAL\":\"");
        const QString mid = QStringLiteral("\",\"CALLTYPE\":\"CMM1\",\"REQNUM\":\"R1\",\"DEVICE\":\"CA6\",\"PAGECOUNT\":\"100\","
                                           "\"INFO\":\"");
        QTest::newRow("quote and backslash in VAL and INFO")
            << QStringLiteral("a\"b\\c│") << QStringLiteral("x\"y\\z") << QString() << QString()
            << head + QStringLiteral("a&quot;b&#92;c│") + mid + QStringLiteral("x&quot;y&#92;z│M1│1.1.67│\"}");
        QTest::newRow("only COL_CNT") << QStringLiteral("1│") << QStringLiteral("abc") << QString()
                                      << QStringLiteral("9")
                                      << head + QStringLiteral("1│") + mid
                                             + QStringLiteral("abc│M1│1.1.67│\",\"COL_CNT\":\"9\"}");
        QTest::newRow("ITEM_CNT then COL_CNT")
            << QStringLiteral("1│2│") << QStringLiteral("abc") << QStringLiteral("2") << QStringLiteral("1")
            << head + QStringLiteral("1│2│") + mid
                   + QStringLiteral("abc│M1│1.1.67│\",\"ITEM_CNT\":\"2\",\"COL_CNT\":\"1\"}");
        QTest::newRow("only ITEM_CNT") << QString() << QStringLiteral("abc") << QStringLiteral("3") << QString()
                                       << head + mid + QStringLiteral("abc│M1│1.1.67│\",\"ITEM_CNT\":\"3\"}");
    }
    // What the server receives for a multi-row send.
    void envelopeMembers()
    {
        QFETCH(QString, val);
        QFETCH(QString, id);
        QFETCH(QString, itemCnt);
        QFETCH(QString, colCnt);
        QFETCH(QString, expected);
        gUserInfo.ID = id;
        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("R1"), QStringLiteral("CMM1"), val, itemCnt, colCnt, 5000, out);
        const QList<QByteArray> raw = m_setup->server.rawRequests();
        QCOMPARE(raw.size(), 1);
        QCOMPARE(QString::fromUtf8(raw.first().mid(4)), expected);
        QCOMPARE(QString::fromUtf8(raw.first().mid(4)).toUtf8().size(),
                 qFromLittleEndian<qint32>(raw.first().constData()));
    }

    void pagedRequestCarriesPageCount()
    {
        func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), gsSep,
                             QStringLiteral("2000"), 5000);
        const QList<QJsonObject> req = m_setup->server.requests();
        QCOMPARE(req.size(), 1);
        QCOMPARE(req.first().value(QStringLiteral("PAGECOUNT")).toString(), QStringLiteral("2000"));
        QVERIFY(!req.first().contains(QStringLiteral("ITEM_CNT")));
    }

    // The bytes of a single last frame, as the protocol gives them.
    void singleFrameBytes()
    {
        const QByteArray bytes = QByteArray::fromHex("15000000") + "10000" + "{\"OUT_CODE\":\"1\"}";
        QCOMPARE(FakeServiceServer::frameBytes(fr('1', "{\"OUT_CODE\":\"1\"}")), bytes);
    }

    void replies_data()
    {
        using F = FakeReply::Fault;
        QTest::addColumn<QString>("reqNum");
        QTest::addColumn<FakeReply>("fixture");
        QTest::addColumn<int>("recvOutcome");
        QTest::addColumn<QString>("expectedReply");
        QTest::addColumn<int>("pagesOutcome");
        QTest::addColumn<QStringList>("expectedPages");

        const char *one = "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\"}";
        const char *p1 = "{\"OUT_CODE\":\"1\",\"P\":\"1\"}";
        const char *p2 = "{\"OUT_CODE\":\"1\",\"P\":\"2\"}";
        const char *p3 = "{\"OUT_CODE\":\"1\",\"P\":\"3\"}";
        QTest::newRow("one last frame") << "CS00_01_V01" << reply({fr('1', one)}) << int(Completed)
                                        << QString::fromUtf8(one) << int(Completed)
                                        << QStringList{QString::fromUtf8(one)};
        QTest::newRow("pages 2,2,1")
            << "CS00_01_V01" << reply({fr('2', p1), fr('2', p2), fr('1', p3)}) << int(Completed) << QString::fromUtf8(p1)
            << int(Completed) << QStringList{p1, p2, p3};
        // The server escapes quotes and backslashes inside values; the reply
        // stays JSON with them restored, the pages stay as received.
        QTest::newRow("escaped quote and backslash")
            << "CS00_01_V01" << reply({fr('1', "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"a&quot;b&#92;c\"}")})
            << int(Completed) << "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"a\\\"b\\\\c\"}" << int(Completed)
            << QStringList{"{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"a&quot;b&#92;c\"}"};
        QTest::newRow("closing notice") << "CS00_01_V01"
                                        << reply({fr('3', "{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"bye\"}"), fr('1', one)})
                                        << int(Closing) << QString() << int(Closing) << QStringList();
        // Frames read before the notice are the reply; the notice is not.
        QTest::newRow("ordinary frame, then closing notice")
            << "CS00_01_V01"
            << reply({fr('2', p1), fr('3', "{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"bye\"}"), fr('1', one)})
            << int(Closing) << QString::fromUtf8(p1) << int(Closing) << QStringList{p1};
        QTest::newRow("closing notice during login")
            << "LN02_01_V01" << reply({fr('3', "{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"bye\"}"), fr('1', one)})
            << int(Completed) << "{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"bye\"}" << int(Closing) << QStringList();
        QTest::newRow("stall on the 2nd of 3 frames")
            << "CS00_01_V01" << reply({fr('2', one), fr('2', one), fr('1', one)}, F::Stall, 1) << int(Failed)
            << QString() << int(Failed) << QStringList();
        QTest::newRow("close mid-frame") << "CS00_01_V01" << reply({fr('2', one), fr('1', one)}, F::CloseMidFrame, 1)
                                         << int(Failed) << QString() << int(Failed) << QStringList();
        QTest::newRow("length below 5") << "CS00_01_V01" << reply({fr('1', one)}, F::ShortLength, 0) << int(Failed)
                                        << QString() << int(Failed) << QStringList();
        // A garbled length field far beyond anything sent: the read times
        // out like a stall, without reserving the announced size first.
        FakeReply huge = reply({fr('1', one)}, F::ShortLength, 0);
        huge.shortLength = 0xFFFFFFF0u;
        QTest::newRow("length field of 4 GB") << "CS00_01_V01" << huge << int(Failed) << QString() << int(Failed)
                                              << QStringList();
        QTest::newRow("header digits not a number")
            << "CS00_01_V01" << reply({FakeFrame{'1', one, "12x4"}}) << int(Failed) << QString() << int(Failed)
            << QStringList();
    }
    void replies()
    {
        QFETCH(QString, reqNum);
        QFETCH(FakeReply, fixture);
        QFETCH(int, recvOutcome);
        QFETCH(QString, expectedReply);
        QFETCH(int, pagesOutcome);
        QFETCH(QStringList, expectedPages);
        m_setup->server.setReply(reqNum, fixture);

        TServerReply out = staleReply();
        func_SendRecv(gTcpClient, reqNum, QStringLiteral("ADM1"), gsSep, QString(), QString(), 300, out);
        QCOMPARE(out, func_ParseReply(expectedReply));
        checkOutcome(reqNum, recvOutcome, QStringLiteral("1"), QString());

        clearDailyLog();
        // A closing notice leaves the rest of its reply on the connection.
        if (recvOutcome == Closing)
            gTcpClient->Disconnect();
        if (!gTcpClient->Connected())
            QVERIFY(m_setup->connectShared());
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, reqNum, QStringLiteral("ADM1"), gsSep,
                                                       QStringLiteral("2000"), 300);
        QCOMPARE(pages, parsedPages(expectedPages));
        checkOutcome(reqNum, pagesOutcome, QStringLiteral("2"), reqNum + QLatin1Char(' '));
    }

    // A server that misbehaves costs one request at most: it fails in bounded
    // time and memory, and the next request gets its own reply on a new
    // connection.
    void misbehavingServer_data()
    {
        using F = FakeReply::Fault;
        QTest::addColumn<FakeReply>("fixture");
        QTest::addColumn<int>("minMs"); // on the clock: a time-out waited for
        QTest::addColumn<int>("maxMs"); // of the thread's own time: work and its own waits
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<int>("closes");
        QTest::addColumn<bool>("boundMemory");
        const char *bye = "{\"OUT_CODE\":\"9\",\"OUT_MSG\":\"bye\"}";
        const char *stale = "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"stale\"}";
        const QString code = QStringLiteral("CS00_01_V01");

        QTest::newRow("closing notice, then the rest of the reply")
            << reply({fr('3', bye), fr('2', stale), fr('1', stale)}) << 0 << 1000 << QString() << 1 << false;

        FakeReply flood = reply({fr('1', stale)}, F::Flood, 0);
        flood.shortLength = 0x80000000u;
        QTest::newRow("length field 2^31, then data without end")
            << flood << 0 << 1000 << code + QStringLiteral(" ERR[FRAME TOO LONG] 2147483648") << 0 << true;

        QTest::newRow("ordinary frames without end")
            << endlessPast(FakeServiceServer::frame('2', QString::fromUtf8(paddedReply(256 * 1024)))) << 0 << 60000
            << code + QStringLiteral(" ERR[REPLY TOO LONG] ") << 0 << false;

        FakeReply trickle = reply({FakeServiceServer::frame('1', QString::fromUtf8(paddedReply(241 - 9)))}, F::Trickle, 0);
        trickle.stallMs = 200;
        QTest::newRow("one byte every 200 ms") << trickle << 900 << 2000 << code + QStringLiteral(" Send Except 1 ")
                                                << 0 << false;

        const QByteArray whole = "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"a whole reply\"}";
        FakeReply cut = reply({FakeServiceServer::frame('1', QString::fromUtf8(whole))}, F::ShortLength, 0);
        cut.shortLength = quint32(5 + whole.size() - 10);
        QTest::newRow("length field 10 short")
            << cut << 0 << 1000 << code + QStringLiteral(" ERR[BAD REPLY] ") + QString::fromUtf8(whole.left(whole.size() - 10))
            << 0 << false;

        QTest::newRow("not JSON") << reply({fr('1', "<html>busy</html>")}) << 0 << 1000
                                  << code + QStringLiteral(" ERR[BAD REPLY] <html>busy</html>") << 0 << false;
        QTest::newRow("no OUT_CODE") << reply({fr('2', stale), fr('1', "{\"OUT_MSG\":\"m\"}")}) << 0 << 1000
                                     << code + QStringLiteral(" ERR[BAD REPLY] {\"OUT_MSG\":\"m\"}") << 0 << false;
        QTest::newRow("long garbage, first 200 characters logged")
            << reply({FakeServiceServer::frame('1', QString(300, QLatin1Char('y')))}) << 0 << 1000
            << code + QStringLiteral(" ERR[BAD REPLY] ") + QString(200, QLatin1Char('y')) + QStringLiteral("\r\n") << 0
            << false;
    }
    void misbehavingServer()
    {
        QFETCH(FakeReply, fixture);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        QFETCH(QString, logLine);
        QFETCH(int, closes);
        QFETCH(bool, boundMemory);
        testing_support::ScopedHook cap(giMaxReplyBytes, kTestReplyCap);
        m_setup->server.setReply(QStringLiteral("CS00_01_V01"), fixture);
        const QString next = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"next\"}");
        m_setup->server.setReply(QStringLiteral("CS00_02_V01"), {FakeServiceServer::frame('1', next)});

        TServerReply out = staleReply();
        ResidentGrowth memory;
        QElapsedTimer t;
        t.start();
        const OwnTime own;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), gsSep, QString(), QString(),
                      1000, out);
        const qint64 ms = t.elapsed();
        const qint64 ownMs = own.ownMs();
        const qint64 grownMiB = memory.stopMiB();
        QCOMPARE(out, TServerReply());
        QVERIFY2(ms >= minMs && ownMs <= maxMs, qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(ms).arg(ownMs)));
        if (boundMemory)
            QVERIFY2(grownMiB < 100, qPrintable(QString::number(grownMiB)));
        QVERIFY(gbChannelFree);
        QCOMPARE(m_closes, closes);
        const QString log = dailyLog();
        if (!logLine.isEmpty())
            QVERIFY2(log.contains(logLine), qPrintable(log.left(2000)));

        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(), QString(),
                      1000, out);
        QCOMPARE(out, func_ParseReply(next));
        QCOMPARE(m_setup->server.connectionCount(), 2);
        QCOMPARE(m_setup->server.requestCodes(), (QStringList{"CS00_01_V01", "CS00_02_V01"}));
    }

    // The paged sender keeps every frame: frames without end stop at the cap
    // of one reply, not at the machine's memory.
    void pagedReplyStopsAtTheCap()
    {
        testing_support::ScopedHook cap(giMaxReplyBytes, kTestReplyCap);
        const FakeFrame page = FakeServiceServer::frame('2', QString::fromUtf8(paddedReply(1024 * 1024)));
        m_setup->server.setReply(QStringLiteral("CS00_01_V01"), endlessPast(page));
        const OwnTime own;
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_01_V01"),
                                                       QStringLiteral("ADM1"), gsSep, QStringLiteral("2000"), 1000);
        // The cap is reached within seconds of the thread's own work; a client
        // without it reads on until the server gives up just past the cap.
        QVERIFY2(own.ownMs() < 60000, qPrintable(QString::number(own.ownMs())));
        QVERIFY(pages.isEmpty());
        const QString log = dailyLog();
        const QString mark = QStringLiteral("CS00_01_V01 ERR[REPLY TOO LONG] ");
        const qsizetype at = log.indexOf(mark);
        QVERIFY2(at >= 0, qPrintable(log.left(2000)));
        const qint64 total = log.mid(at + mark.size()).section(QStringLiteral("\r\n"), 0, 0).toLongLong();
        const qint64 frameBytes = FakeServiceServer::frameBytes(page).size();
        QVERIFY2(total > kTestReplyCap && total <= kTestReplyCap + frameBytes, qPrintable(QString::number(total)));
        QVERIFY(gbChannelFree);
        QVERIFY(gTcpClient->Connected());
    }

    // Whole frames, each well within the read timeout, still end at the
    // deadline of the whole reply: its read timeout (300 ms) for each page
    // asked for.
    void slowFramesEndAtTheReplyDeadline_data()
    {
        QTest::addColumn<QString>("pageCount");
        QTest::addColumn<int>("deadlineMs");
        QTest::newRow("3 pages asked for") << "3" << 900;
        QTest::newRow("page count not a number: one page") << "x" << 300;
    }
    void slowFramesEndAtTheReplyDeadline()
    {
        QFETCH(QString, pageCount);
        QFETCH(int, deadlineMs);
        const FakeFrame page = fr('2', "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"page\"}");
        FakeReply slow = reply({page}, FakeReply::Fault::Endless, 0);
        slow.stallMs = 100;
        // A client that lost its deadline fails when the server gives up, a
        // few frames after it.
        slow.closeAfterBytes = (deadlineMs / slow.stallMs + 4) * FakeServiceServer::frameBytes(page).size();
        m_setup->server.setReply(QStringLiteral("CS00_01_V01"), slow);
        const QString next = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"next\"}");
        m_setup->server.setReply(QStringLiteral("CS00_02_V01"), {FakeServiceServer::frame('1', next)});

        QElapsedTimer t;
        t.start();
        const OwnTime own;
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_01_V01"),
                                                       QStringLiteral("ADM1"), gsSep, pageCount, 300);
        const qint64 ms = t.elapsed();
        const qint64 ownMs = own.ownMs();
        QVERIFY(pages.isEmpty());
        // Waited for the deadline on the clock, and no more of its own.
        QVERIFY2(ms >= deadlineMs - 20 && ownMs < deadlineMs + 1500,
                 qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(ms).arg(ownMs)));
        const QString log = dailyLog();
        QVERIFY2(log.contains(QStringLiteral("CS00_01_V01 ERR[REPLY TOO SLOW] ") + QString::number(deadlineMs)
                              + QStringLiteral("\r\n")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("CS00_01_V01 Send Except 2 ")));
        QVERIFY(gbChannelFree);

        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(), QString(),
                      1000, out);
        QCOMPARE(out, func_ParseReply(next));
        QCOMPARE(m_setup->server.connectionCount(), 2);
    }

    // Within its deadline a paged reply must keep coming: one that brings
    // less than the floor over a window (shortened to half a second) is given
    // up as one past its deadline, within a few windows of falling below it,
    // far from its read timeout; one that keeps above it runs on, up to the
    // deadline. A byte every 20 ms is under the floor, 128 bytes every 5 ms
    // well above it. Each frame arrives well within the read timeout. What
    // came fast at the start counts for its own window only: a first page
    // whole, then a trickle, is cut as soon as a window of trickle has passed.
    void pagedReplyBelowTheFloorIsGivenUp_data()
    {
        QTest::addColumn<FakeReply>("fixture");
        QTest::addColumn<int>("readTimeout");
        QTest::addColumn<QString>("pageCount");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("minMs"); // a reply cut at its deadline took that long
        QTest::addColumn<int>("maxMs"); // a cut reply ends within this much of its own time
        const int fewWindows = int(6 * kTestFloorWindowMs);
        FakeReply trickle = reply(pagesOf(2, 8 * 1024), FakeReply::Fault::Trickle, 0);
        trickle.stallMs = 20;
        QTest::newRow("a byte at a time") << trickle << 30000 << "3000" << true << 0 << fewWindows;
        FakeReply fastStart = trickle;
        fastStart.faultFrame = 1;
        QTest::newRow("a first page whole, then a byte at a time")
            << fastStart << 30000 << "3000" << true << 0 << fewWindows;
        FakeReply steady = reply(pagesOf(2, 24 * 1024), FakeReply::Fault::Trickle, 0);
        steady.stallMs = 5;
        steady.trickleBytes = 128;
        QTest::newRow("steady above the floor, over many windows") << steady << 30000 << "3000" << false << 0 << 0;
        FakeReply longer = steady;
        longer.frames = pagesOf(32, 2 * 1024);
        QTest::newRow("steady above the floor, past the reply's deadline")
            << longer << 1000 << "1" << true << 980 << 1000 + fewWindows;
    }
    void pagedReplyBelowTheFloorIsGivenUp()
    {
        QFETCH(FakeReply, fixture);
        QFETCH(int, readTimeout);
        QFETCH(QString, pageCount);
        QFETCH(bool, cut);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        m_setup->server.setReply(QStringLiteral("CS00_01_V01"), fixture);
        const QString next = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"next\"}");
        m_setup->server.setReply(QStringLiteral("CS00_02_V01"), {FakeServiceServer::frame('1', next)});
        testing_support::ScopedHook window(giReplyFloorWindowMs, kTestFloorWindowMs);

        QElapsedTimer t;
        t.start();
        const OwnTime own;
        const TReplyPages pages = func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_01_V01"),
                                                       QStringLiteral("ADM1"), gsSep, pageCount, readTimeout);
        const qint64 ms = t.elapsed();
        const qint64 ownMs = own.ownMs();
        const QString log = dailyLog();
        const QString tooSlow = QStringLiteral("CS00_01_V01 ERR[REPLY TOO SLOW] ")
                                + QString::number(func_ReplyDeadlineMs(readTimeout, pageCount)) + QStringLiteral("\r\n");
        if (cut) {
            QVERIFY(pages.isEmpty());
            QVERIFY2(log.contains(tooSlow), qPrintable(log));
            QVERIFY(log.contains(QStringLiteral("CS00_01_V01 Send Except 2 ")));
            QVERIFY(log.contains(QStringLiteral("Socket Error : CS00_01_V01 Read timed out.")));
            QVERIFY2(ms >= minMs && ownMs < maxMs, qPrintable(QStringLiteral("%1 ms, %2 ms its own").arg(ms).arg(ownMs)));
        } else {
            QCOMPARE(pages.size(), 2);
            QVERIFY(pages.last().isSuccess());
            QVERIFY2(!log.contains(QStringLiteral("REPLY TOO SLOW")), qPrintable(log));
        }
        QVERIFY(gbChannelFree);

        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(), QString(),
                      1000, out);
        QCOMPARE(out.outMsg(), QStringLiteral("next"));
        QCOMPARE(m_setup->server.connectionCount(), cut ? 2 : 1);
    }

    // The floor's window opens at the reply's first byte, on the monotonic
    // clock: a reply slow to start (statistics, the start-up loads) is read
    // whole within its read timeout, and a wall clock set forward or back
    // while a reply comes cuts nothing.
    void slowStartOrClockStepIsNoCut_data()
    {
        QTest::addColumn<FakeReply>("fixture");
        QTest::addColumn<int>("clockStepMs"); // every read of the wall clock moves it on by this
        FakeReply late = reply(pagesOf(2, 4 * 1024), FakeReply::Fault::Stall, 0);
        late.stallMs = int(3 * kTestFloorWindowMs);
        QTest::newRow("first byte after three windows") << late << 0;
        FakeReply steady = reply(pagesOf(2, 4 * 1024), FakeReply::Fault::Trickle, 0);
        steady.stallMs = 5;
        steady.trickleBytes = 128;
        QTest::newRow("wall clock an hour on at every read") << steady << 3600 * 1000;
        QTest::newRow("wall clock a day back at every read") << steady << -86400 * 1000;
    }
    void slowStartOrClockStepIsNoCut()
    {
        QFETCH(FakeReply, fixture);
        QFETCH(int, clockStepMs);
        m_setup->server.setReply(QStringLiteral("CS00_01_V01"), fixture);
        testing_support::ScopedHook window(giReplyFloorWindowMs, kTestFloorWindowMs);
        if (clockStepMs != 0)
            advanceClockPerCall(clockStepMs);
        // A stepping clock spreads the lines over the logs of many days.
        const auto failures = [] {
            const QString all = allLogs();
            return all.count(QStringLiteral("REPLY TOO SLOW")) + all.count(QStringLiteral("Send Except"));
        };
        const qsizetype failedBefore = failures();

        const TReplyPages pages = func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_01_V01"),
                                                       QStringLiteral("ADM1"), gsSep, QStringLiteral("3000"),
                                                       int(10 * kTestFloorWindowMs));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.last().isSuccess());
        QCOMPARE(failures(), failedBefore);
        QCOMPARE(m_setup->server.connectionCount(), 1);
        QVERIFY(gbChannelFree);
        // The stepping clock's days are other tests' days too.
        log_writer::flush();
        for (const QString &file : QDir(gsLogDir).entryList({QStringLiteral("*.log")}, QDir::Files))
            QFile::remove(gsLogDir + file);
    }

    // Longer deadlines than a test can wait for: five minutes at the most.
    void replyDeadlineIsCapped_data()
    {
        QTest::addColumn<int>("readTimeout");
        QTest::addColumn<QString>("pageCount");
        QTest::addColumn<qint64>("deadlineMs");
        QTest::newRow("single sender, 30 s") << 30000 << "100" << qint64(300000);
        QTest::newRow("lists, 30 s") << 30000 << "3000" << qint64(300000);
        QTest::newRow("just below the cap") << 29999 << "10" << qint64(299990);
        QTest::newRow("no read timeout") << 0 << "3" << qint64(300000);
    }
    void replyDeadlineIsCapped()
    {
        QFETCH(int, readTimeout);
        QFETCH(QString, pageCount);
        QFETCH(qint64, deadlineMs);
        QCOMPARE(func_ReplyDeadlineMs(readTimeout, pageCount), deadlineMs);
    }

    // A server machine that is down answers no connect: a discovery request
    // or a connect to it runs to its time-out (here 1 s), and the window's
    // thread answers all the while.
    void silentServerKeepsTheWindowAnswering_data()
    {
        QTest::addColumn<bool>("discovery");
        QTest::newRow("discovery") << true;
        QTest::newRow("connect") << false;
    }
    void silentServerKeepsTheWindowAnswering()
    {
        QFETCH(bool, discovery);
        SilentPort silent;
        QVERIFY(silent.isReady());
        Heartbeat heartbeat;
        QElapsedTimer took;
        took.start();
        bool answered = true;
        if (discovery) {
            QString body;
            answered = func_HttpGetBlocking(QStringLiteral("http://%1/connectInfo.jsp").arg(silent.hostPort()), 1000, body);
        } else {
            TcpClient client;
            answered = func_Connect(&client, QStringLiteral("127.0.0.1"), silent.port(), 1000);
        }
        QVERIFY(!answered);
        QVERIFY2(took.elapsed() >= 950, qPrintable(QString::number(took.elapsed()))); // its time-out, no refusal
        QVERIFY2(heartbeat.longestOwnHoldMs() < 250, qPrintable(QString::number(heartbeat.longestOwnHoldMs())));
    }

    // The hold measure the window tests use finds each way the window's
    // thread can be held (work, a sleep, a socket wait, a lock another thread
    // holds, a condition, a read, a write to disk, many short waits back to
    // back) and, with the window's loop running free, none.
    void heartbeatFindsEveryHold_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<int>("waits"); // the hold cut into that many waits
        QTest::newRow("work") << QStringLiteral("work") << 1;
        QTest::newRow("sleep") << QStringLiteral("sleep") << 1;
        QTest::newRow("socket wait") << QStringLiteral("poll") << 1;
        QTest::newRow("lock") << QStringLiteral("lock") << 1;
        QTest::newRow("many short sleeps") << QStringLiteral("sleep") << 30;
        QTest::newRow("many short socket waits") << QStringLiteral("poll") << 30;
        QTest::newRow("many short lock waits") << QStringLiteral("lock") << 300;
        QTest::newRow("many short condition waits") << QStringLiteral("condition") << 300;
        QTest::newRow("many blocking reads") << QStringLiteral("read") << 300;
        // Syncs of a file until the hold is reached (a disk's pace is its own).
        QTest::newRow("disk sync") << QStringLiteral("sync") << 0;
        QTest::newRow("none") << QString() << 0;
    }
    void heartbeatFindsEveryHold()
    {
        QFETCH(QString, hold);
        QFETCH(int, waits);
        constexpr int kHoldMs = 300;
        std::mutex lock;
        std::thread other;
        Heartbeat heartbeat;
        QTest::qWait(50);
        if (hold == QLatin1String("work")) {
            const qint64 from = channel_testing::threadCpuUs();
            while (channel_testing::threadCpuUs() - from < kHoldMs * 1000) {
            }
        } else if (hold == QLatin1String("sleep")) {
            for (int n = 0; n < waits; ++n)
                ::usleep(kHoldMs * 1000 / waits);
        } else if (hold == QLatin1String("poll")) {
            pollfd nothing{-1, POLLIN, 0}; // nothing comes: the poll runs to its timeout
            for (int n = 0; n < waits; ++n)
                ::poll(&nothing, 1, kHoldMs / waits);
        } else if (hold == QLatin1String("lock") && waits > 1) {
            // Held by the other thread all along: each try waits out its time.
            std::timed_mutex shortLock;
            std::atomic_bool taken{false};
            std::atomic_bool done{false};
            other = std::thread([&] {
                const std::lock_guard held(shortLock);
                taken = true;
                while (!done)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            while (!taken)
                std::this_thread::yield();
            bool got = false;
            for (int n = 0; n < waits; ++n)
                if (shortLock.try_lock_for(std::chrono::milliseconds(kHoldMs / waits))) {
                    got = true;
                    shortLock.unlock();
                }
            done = true;
            other.join();
            QVERIFY(!got);
        } else if (hold == QLatin1String("condition")) {
            std::mutex m;
            std::condition_variable never;
            std::unique_lock locked(m);
            for (int n = 0; n < waits; ++n)
                never.wait_for(locked, std::chrono::milliseconds(kHoldMs / waits));
        } else if (hold == QLatin1String("read")) {
            // A timer's file: each read blocks until the timer set before it runs out.
            const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
            QVERIFY(timer >= 0);
            const itimerspec each{{0, 0}, {0, long(kHoldMs / waits) * 1000000}};
            for (int n = 0; n < waits; ++n) {
                quint64 expired = 0;
                QCOMPARE(::timerfd_settime(timer, 0, &each, nullptr), 0);
                QCOMPARE(::read(timer, &expired, sizeof expired), ssize_t(sizeof expired));
            }
            ::close(timer);
        } else if (hold == QLatin1String("sync")) {
            // Next to the build (a disk), not in a folder that may be in memory.
            QFile file(QDir::current().filePath(QStringLiteral("heartbeat-sync.tmp")));
            QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            const qint64 from = heartbeat.asleepUs();
            for (int n = 0; n < 5000 && heartbeat.asleepUs() - from < kHoldMs * 1000; ++n) {
                file.seek(0);
                file.write(QByteArray(4096, char('a' + n % 26)));
                file.flush();
                QCOMPARE(::fsync(file.handle()), 0);
            }
            file.remove();
        } else if (hold == QLatin1String("lock")) {
            // The other thread lets go once the window's thread has slept on
            // the lock for the hold (or after 10 s, which fails the test).
            std::atomic_bool taken{false};
            other = std::thread([&] {
                const std::lock_guard held(lock);
                const qint64 from = heartbeat.asleepUs();
                taken = true;
                for (int n = 0; n < 10000 && heartbeat.asleepUs() - from < kHoldMs * 1000; ++n)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            while (!taken)
                std::this_thread::yield();
            const std::lock_guard waited(lock);
        }
        QTest::qWait(50);
        const qint64 held = heartbeat.longestOwnHoldMs();
        if (other.joinable())
            other.join();
        qInfo("held %lld ms: work %lld ms, asleep %lld ms in %lld waits", held, heartbeat.longestWorkMs(),
              heartbeat.longestSleepMs(), heartbeat.longestSleepWaits());
        if (hold.isEmpty())
            QVERIFY2(held < 100, qPrintable(QString::number(held)));
        else
            QVERIFY2(held >= kHoldMs * 8 / 10, qPrintable(QString::number(held)));
        // A hold made of waits is found in the waits, not in the work between them.
        if (!hold.isEmpty() && hold != QLatin1String("work"))
            QVERIFY2(heartbeat.longestSleepMs() >= kHoldMs * 8 / 10, qPrintable(QString::number(heartbeat.longestSleepMs())));
    }

    // A timer that sends while the connection is being made (the wait runs
    // timers) finds it down: it sends nothing and starts no second reconnect,
    // which would drop the connection being made.
    void sendDuringConnectStartsNoSecondReconnect()
    {
        SilentPort silent;
        QVERIFY(silent.isReady());
        proc_FreeTcpClient(gTcpClient);
        proc_CreateTcpClient(gTcpClient);
        gbConnected = false;
        gbChannelFree = true;
        channel_testing::clearDailyLog();
        TServerReply nestedReply = staleReply();
        bool nestedRan = false;
        Heartbeat heartbeat;
        QTimer::singleShot(100, [&] {
            func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                          QString(), 300, nestedReply);
            nestedRan = true;
        });
        QElapsedTimer took;
        took.start();
        QVERIFY(!func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), silent.port(), 1000));
        QVERIFY2(took.elapsed() >= 950, qPrintable(QString::number(took.elapsed())));
        QVERIFY(nestedRan);
        // The nested send held the window no more than its moment (a second
        // connect would have waited its 300 ms).
        QVERIFY2(heartbeat.longestOwnHoldMs() < 250, qPrintable(QString::number(heartbeat.longestOwnHoldMs())));
        QCOMPARE(nestedReply, TServerReply());
        const QStringList log = channel_testing::dailyLogLines();
        QVERIFY(log.contains(QStringLiteral("Reconnect Already Running : CS00_02_V01")));
        QCOMPARE(log.filter(QStringLiteral("Try Connect : ")).size(), 1);
        QCOMPARE(m_setup->server.rawRequests().size(), 0);
    }

    // Down, and the reconnect cannot reach the server: nothing is sent and no
    // earlier answer survives.
    void notConnectedSendsNothing()
    {
        m_setup->server.setRefuseConnections(true);
        proc_FreeTcpClient(gTcpClient);
        proc_CreateTcpClient(gTcpClient);
        gbConnected = false;
        gbChannelFree = false;
        advanceClockPerCall(2000);
        TServerReply out = staleReply();
        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                      QString(), 300, out);
        QCOMPARE(out, TServerReply());
        QVERIFY(!gbChannelFree);
        QVERIFY(!gbConnected);
        QVERIFY(func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_03_V01"), QStringLiteral("ADM1"), gsSep,
                                     QStringLiteral("2000"), 300)
                    .isEmpty());
        QCOMPARE(m_setup->server.rawRequests().size(), 0);
        const QString log = dailyLog();
        QVERIFY(log.contains(QStringLiteral("CS00_02_V01 DisConnect Not Send 1")));
        QVERIFY(log.contains(QStringLiteral("CS00_03_V01 DisConnect Not Send 2")));
        QVERIFY(log.contains(QStringLiteral("Socket Error : CS00_02_V01")));
        QVERIFY(!log.contains(QStringLiteral("WriteTimeGapOver(")));
    }

    // A request that held the channel for more than a second leaves its
    // envelope in the daily log; a quick one does not.
    void slowRequestIsLogged_data()
    {
        QTest::addColumn<int>("secondsPerClockRead");
        QTest::addColumn<bool>("logged");
        QTest::newRow("quick") << 0 << false;
        QTest::newRow("slow") << 2 << true;
    }
    void slowRequestIsLogged()
    {
        QFETCH(int, secondsPerClockRead);
        QFETCH(bool, logged);
        advanceClockPerCall(secondsPerClockRead * 1000);
        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_07_V01"), QStringLiteral("ADM1"), QStringLiteral("x│"),
                      QString(), QString(), 3000, out);
        QVERIFY(out.has(QStringLiteral("OUT_CODE")));
        const QString line = QStringLiteral("WriteTimeGapOver(1):{\"LANGUAGE\":\"0001\",\"VAL\":\"x│\"");
        QCOMPARE(dailyLog().contains(line), logged);
    }

    // After a connect the flag is what the socket says, whatever it said
    // before: a connection found up (the board's tick connects while the flag
    // says down) is up without a new connection; one that cannot be made is down.
    void connectTakesTheSocketsWord_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("flagBefore");
        QTest::newRow("connection up, flag down") << true << false;
        QTest::newRow("server refusing, flag up") << false << true;
    }
    void connectTakesTheSocketsWord()
    {
        QFETCH(bool, reachable);
        QFETCH(bool, flagBefore);
        if (!reachable) {
            m_setup->server.setRefuseConnections(true);
            proc_FreeTcpClient(gTcpClient);
            proc_CreateTcpClient(gTcpClient);
        }
        gbConnected = flagBefore;
        QCOMPARE(func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), m_setup->server.port(), 10000), reachable);
        QCOMPARE(gbConnected, reachable);
        QCOMPARE(gTcpClient->Connected(), reachable);
        QCOMPARE(dailyLogLines().filter(QStringLiteral("Try Connect : ")).size(), reachable ? 0 : 1);
        m_setup->server.setRefuseConnections(false);
    }

    // Down, but the reconnect finds the server: the request goes through.
    void notConnectedReconnectsAndSends()
    {
        gbConnected = false;
        gTcpClient->Disconnect();
        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                      QString(), 3000, out);
        QVERIFY(gbConnected);
        QCOMPARE(m_setup->server.requestCodes(), QStringList{QStringLiteral("CS00_02_V01")});
        QVERIFY(out.has(QStringLiteral("OUT_CODE")));
        QCOMPARE(gTcpClient->ConnectTimeout, 10000);
    }

    // A timer that runs inside a request's or a connect's wait (they run
    // timers) finds it running, and what it leaves for the channel's end runs
    // once that request or connect is over, from the event loop, never under it.
    void workLeftForTheChannelRunsAfterIt_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::newRow("a request's reconnect after its reply was lost") << false;
        QTest::newRow("a connect") << true;
    }
    void workLeftForTheChannelRunsAfterIt()
    {
        QFETCH(bool, connect);
        QObject context;
        QStringList happened;
        bool timerRan = false;
        bool foundRunning = false;
        QTimer::singleShot(0, &context, [&] {
            timerRan = true;
            foundRunning = func_ChannelWorkRunning();
            proc_AfterChannelWork(&context, [&happened] { happened << QStringLiteral("work"); });
        });
        if (connect) {
            gbConnected = false;
            gTcpClient->Disconnect();
            QVERIFY(func_Connect(gTcpClient, QStringLiteral("127.0.0.1"), m_setup->server.port(), 10000));
        } else {
            m_setup->server.setReply(QStringLiteral("CS00_02_V01"), reply({fr('1', "{}")}, FakeReply::Fault::Reset, 0));
            TServerReply out;
            TSendOutcome outcome = TSendOutcome::Answered;
            func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                          QString(), 3000, out, nullptr, &outcome);
            QCOMPARE(outcome, TSendOutcome::Lost);
        }
        happened << QStringLiteral("over");
        QVERIFY(timerRan);
        QVERIFY(foundRunning);
        QVERIFY(!func_ChannelWorkRunning());
        QTRY_COMPARE(happened, (QStringList{QStringLiteral("over"), QStringLiteral("work")}));
    }

    // A discovery that raises during the reconnect of a failed exchange stays
    // inside the request layer: the caller gets an empty reply, the channel is free.
    void failingRediscoveryStaysInside()
    {
        m_setup->server.setReply(QStringLiteral("CS00_01_V01"),
                                 reply({fr('1', "{}")}, FakeReply::Fault::ShortLength, 0));
        int asked = 0;
        testing_support::ScopedHook discoveryHook(gDiscoveryGet, [&asked](const QString &, int, QString &) -> bool {
            ++asked;
            throw std::runtime_error("discovery broke");
        });
        TServerReply out = staleReply();
        bool escaped = false;
        try {
            func_SendRecv(gTcpClient, QStringLiteral("CS00_01_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                          QString(), 300, out);
        } catch (...) {
            escaped = true;
        }
        QVERIFY(!escaped);
        QCOMPARE(asked, func_DiscoveryUrls().size());
        QCOMPARE(out, TServerReply());
        QVERIFY(gbChannelFree);
        const QString log = dailyLog();
        QVERIFY(log.contains(QStringLiteral("CS00_01_V01 Send Except 1 ")));
        QVERIFY(log.contains(QStringLiteral("Socket Error : ")));
    }

    // A request that finds the channel taken waits 5 s, then sends anyway on
    // the same connection. Each read of the clock moves it on by 250 ms: the
    // wait passes in some twenty pauses. The window runs no events while it
    // waits, and says so: the pulse, read at each of those pauses, shows a
    // declared wait (a copy asked meanwhile is not taken for a stuck one).
    void takenChannelWaitsThenSends()
    {
        QObject window;
        window_pulse::watch(&window);
        struct Reading
        {
            QDateTime at;
            window_pulse::Facts facts;
        };
        auto readings = std::make_shared<QList<Reading>>();
        auto t = std::make_shared<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        Clock::setSource([t, readings] {
            *t = t->addMSecs(250);
            readings->append({*t, window_pulse::facts()});
            return *t;
        });
        gbChannelFree = false;
        const QDateTime asked = Clock::now();
        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(),
                      QString(), 3000, out);
        window_pulse::reset();
        QVERIFY2(asked.msecsTo(gdtReqStart) >= 5000, qPrintable(QString::number(asked.msecsTo(gdtReqStart))));
        // The pauses' readings: those of the 5 s before the request began.
        int inTheWait = 0;
        for (const Reading &r : std::as_const(*readings)) {
            if (r.at <= gdtReqStart.addSecs(-5) || r.at >= gdtReqStart)
                continue;
            ++inTheWait;
            QVERIFY2(r.facts.waiting && !r.facts.unlimited && r.facts.waitLeftMs > 0 && r.facts.waitLeftMs <= 5000,
                     qPrintable(r.at.toString(Qt::ISODateWithMs) + QStringLiteral(" left ")
                                + QString::number(r.facts.waitLeftMs)));
        }
        QVERIFY2(inTheWait >= 15, qPrintable(QString::number(inTheWait)));
        QCOMPARE(m_setup->server.requestCodes(), QStringList{QStringLiteral("CS00_02_V01")});
        QCOMPARE(m_setup->server.connectionCount(), 1);
        QVERIFY(out.has(QStringLiteral("OUT_CODE")));
        QVERIFY(gbChannelFree);
    }

    void keepAliveAfterSixtyIdleTicks()
    {
        giIdleSeconds = 0;
        for (int i = 0; i < kKeepAliveIdleSeconds; ++i)
            proc_CountIdleSecond();
        QCOMPARE(m_setup->server.rawRequests().size(), 0);
        QCOMPARE(giIdleSeconds, 60);
        proc_CountIdleSecond();
        QCOMPARE(m_setup->server.requestCodes(), QStringList{QStringLiteral("999")});
        QCOMPARE(giIdleSeconds, 0);
        QVERIFY(dailyLog().contains(QStringLiteral("Dummy Send")));
    }

    // A keep-alive without a reply leaves the idle count (the connection is
    // still idle) and backs off: a server that resets every connection gets
    // a second try at the next tick, then ever fewer (a minute of ticks
    // brings a handful, not one a tick), and each is told to the sign. The
    // user's next request reconnects at once all the same, and once a
    // request completes the keep-alive goes again after a minute idle, with
    // no wait left from the failures.
    void failedKeepAliveBacksOff()
    {
        FakeServiceServer &server = m_setup->server;
        server.setReply(QStringLiteral("999"), reply({fr('1', "{}")}, FakeReply::Fault::Reset, 0));
        QList<bool> told;
        testing_support::ScopedHook sign(gKeepAliveDone, [&told](bool answered) { told << answered; });
        giIdleSeconds = kKeepAliveIdleSeconds;
        const int connections = server.connectionCount();
        QList<int> triedAt;
        for (int tick = 1; tick <= 60; ++tick) {
            const qsizetype before = server.requestCodes().size();
            proc_CountIdleSecond();
            if (server.requestCodes().size() > before)
                triedAt << tick;
            QVERIFY(gbChannelFree);
        }
        QCOMPARE(triedAt, (QList<int>{1, 2, 4, 8, 16, 32}));
        QCOMPARE(told, QList<bool>(triedAt.size(), false));
        QCOMPARE(giIdleSeconds, kKeepAliveIdleSeconds + 60);
        QVERIFY2(server.connectionCount() - connections <= triedAt.size(),
                 qPrintable(QString::number(server.connectionCount() - connections)));
        QVERIFY(dailyLog().contains(QStringLiteral("999 NO REPLY: 6 in a row, next in 30 ticks")));

        // The user's request goes out at once, and completes.
        server.clearRequests();
        TServerReply out;
        func_SendRecv(gTcpClient, QStringLiteral("CS00_02_V01"), QStringLiteral("ADM1"), gsSep, QString(), QString(),
                      3000, out);
        QCOMPARE(server.requestCodes(), QStringList{QStringLiteral("CS00_02_V01")});
        QVERIFY(out.has(QStringLiteral("OUT_CODE")));
        QCOMPARE(giIdleSeconds, 0);

        // The server answers the keep-alive again: after a minute idle it goes at once.
        server.setReply(QStringLiteral("999"), reply({fr('1', "{\"OUT_CODE\":\"1\"}")}));
        told.clear();
        for (int i = 0; i < kKeepAliveIdleSeconds; ++i)
            proc_CountIdleSecond();
        QCOMPARE(server.requestCodes().count(QStringLiteral("999")), 0);
        proc_CountIdleSecond();
        QCOMPARE(server.requestCodes().count(QStringLiteral("999")), 1);
        QCOMPARE(told, QList<bool>{true});
        QCOMPARE(giIdleSeconds, 0);
    }

    void requestLogFolder()
    {
        QDir().mkpath(testing_support::programDir() + QStringLiteral("1T"));
        proc_FreeTcpClient(gTcpClient);
        QVERIFY(m_setup->connectShared());
        QVERIFY(gbReqLog);
        QCOMPARE(gsReqLogDir, testing_support::programDir() + QStringLiteral("1T/"));
        m_setup->server.setReply(QStringLiteral("CS00_05_V01"),
                                 {fr('2', "{\"OUT_CODE\":\"1\",\"P\":1}"), fr('1', "{\"OUT_CODE\":\"1\",\"P\":2}")});
        func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_05_V01"), QStringLiteral("ADM1"), QStringLiteral("v│"),
                             QStringLiteral("2000"), 3000);
        log_writer::flush();
        QFile calls(gsReqLogDir + QStringLiteral("CallReqNum.log"));
        QVERIFY(calls.open(QIODevice::ReadOnly));
        QVERIFY(calls.readAll().endsWith(") CS00_05_V01\r\n\r\n"));
        QFile entry(gsReqLogDir + QStringLiteral("CS00_05_V01.log"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = cp949::decode(entry.readAll());
        QVERIFY2(text.endsWith(QStringLiteral(
                     ") CS00_05_V01 v│ {\"OUT_CODE\":\"1\",\"P\":1}\r\n{\"OUT_CODE\":\"1\",\"P\":2}\r\n\r\n\r\n")),
                 qPrintable(text));
        QDir(gsReqLogDir).removeRecursively();
    }

    // Below 100 frames one entry holds every frame; from 100 on, one entry a frame.
    void pagedRequestLogEntries_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("entries");
        QTest::newRow("99 frames, one entry") << 99 << 1;
        QTest::newRow("100 frames, one entry each") << 100 << 100;
    }
    void pagedRequestLogEntries()
    {
        QFETCH(int, frames);
        QFETCH(int, entries);
        QDir().mkpath(testing_support::programDir() + QStringLiteral("1T"));
        proc_FreeTcpClient(gTcpClient);
        QVERIFY(m_setup->connectShared());
        QList<FakeFrame> pages;
        for (int i = 0; i < frames; ++i)
            pages << fr(i + 1 == frames ? '1' : '2', "{\"OUT_CODE\":\"1\"}");
        m_setup->server.setReply(QStringLiteral("CS00_06_V01"), pages);
        QCOMPARE(func_SendRecvReplies(gTcpClient, QStringLiteral("CS00_06_V01"), QStringLiteral("ADM1"),
                                      QStringLiteral("v│"), QStringLiteral("2000"), 3000)
                     .size(),
                 frames);
        log_writer::flush();
        QFile entry(gsReqLogDir + QStringLiteral("CS00_06_V01.log"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = cp949::decode(entry.readAll());
        QCOMPARE(int(text.count(QStringLiteral(") CS00_06_V01 v│ "))), entries);
        QCOMPARE(int(text.count(QStringLiteral("{\"OUT_CODE\":\"1\"}\r\n"))), frames);
        QDir(gsReqLogDir).removeRecursively();
    }

    void sendOnceLeavesSharedStateAlone_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("sharedUp");
        QTest::newRow("reachable, shared down") << true << false;
        QTest::newRow("unreachable, shared up") << false << true;
    }
    void sendOnceLeavesSharedStateAlone()
    {
        QFETCH(bool, reachable);
        QFETCH(bool, sharedUp);
        gsSvrHost = QStringLiteral("127.0.0.1");
        giSvrPort = m_setup->server.port();
        m_setup->server.setRefuseConnections(!reachable);
        m_setup->server.setReply(QStringLiteral("LN02_01_V01"), {fr('1', "{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"hi\"}")});
        gbConnected = sharedUp;
        TServerReply out = func_ParseReply(QByteArray("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"stale\"}"));
        func_SendOnce(QStringLiteral("LN02_01_V01"), QStringLiteral("SLG1"), QStringLiteral("sample│"), out);
        QCOMPARE(gbConnected, sharedUp);
        QCOMPARE(out.valid, reachable);
        QCOMPARE(out.outMsg(), reachable ? QStringLiteral("hi") : QString());
        QCOMPARE(m_setup->server.requestCodes().size(), reachable ? 1 : 0);
        m_setup->server.setRefuseConnections(false);
    }

private:
    // Every read of the clock moves it on by the given milliseconds.
    static void advanceClockPerCall(int ms)
    {
        auto t = std::make_shared<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        Clock::setSource([t, ms] {
            *t = t->addMSecs(ms);
            return *t;
        });
    }

    // What every outcome leaves behind: log lines, reconnect, channel, boxes.
    void checkOutcome(const QString &reqNum, int outcome, const QString &kind, const QString &reconnectPrefix)
    {
        const QString log = dailyLog();
        QVERIFY(log.contains(reqNum + QStringLiteral(" Send Start ") + kind));
        switch (outcome) {
        case Completed:
            QVERIFY(gbChannelFree);
            QCOMPARE(giIdleSeconds, 0);
            QVERIFY(!log.contains(QStringLiteral("Send Except")));
            break;
        case Failed: {
            QVERIFY(gbChannelFree);
            QVERIFY2(log.contains(reqNum + QStringLiteral(" Send Except ") + kind + QStringLiteral(" {\"LANGUAGE\"")),
                     qPrintable(log));
            QVERIFY(log.contains(QStringLiteral("Socket Error : ") + reconnectPrefix));
            QVERIFY(log.contains(QStringLiteral("HTTPLog:127.0.0.1,")));
            QVERIFY(gbConnected);
            QVERIFY(gTcpClient->Connected());
            break;
        }
        case Closing:
            // The rest of the reply is dropped with the connection; the
            // channel is free for the request that reconnects.
            QVERIFY(gbChannelFree);
            QVERIFY(!gbConnected);
            QVERIFY(!gTcpClient->Connected());
            QCOMPARE(m_closes, 1);
            QCOMPARE(testing_support::messages().texts(),
                     QStringList{QStringLiteral("bye\r\n프로그램을 종료합니다.")});
            QCOMPARE(testing_support::messages().shown.first().kind, QStringLiteral("I"));
            // It comes whatever the user is typing: raised by the program.
            QCOMPARE(testing_support::messages().raisedByProgram(), QList<bool>{true});
            m_closes = 0;
            testing_support::messages().clear();
            break;
        }
    }
};

QORVORT_TEST(TestChannel)
#include "tst_channel.moc"
